/*
 * Times the start-up show of a bike's display. Acompanhar, called each frame, opens a cycle when a
 * bike is mounted and notes each engine start; the other methods turn those two moments into a rev
 * sweep, a shift flash and an opening logo. They read the state Acompanhar left, so it should run
 * before them in a frame.
 */
#include "game/hud/panels/CicloDeIgnicao.h"

#include "game/bike/engine/Comum.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/hud/panels/PainelDaMoto.h"

namespace KelsaPainel {

namespace {

constexpr float k_Abertura = 2;
constexpr float k_VelocidadeDoAbs = 10, k_VelocidadeDoTc = 5;
constexpr float k_PontoDaTroca = 0.95f, k_PiscaDaTroca = 8;

// A bike without a sound counts as running, which also keeps the Som-> call in Acompanhar from
// meeting a null.
bool MotorRodando(Ref<SomDoMotor> som) {
    return !som || som->Ligada();
}

} // namespace

bool CicloDeIgnicao::Acompanhar(Ref<Moto> montada) {
    const bool comecou = montada && montada != DaMoto;
    if (comecou) {
        const Ref<SomDoMotor> som = PainelDaMoto::RodaDoGiro(montada);
        *this = {.DaMoto = montada, .Som = som, .IgnicaoEm = Time::now(), .Rodando = MotorRodando(som)};
    }
    if (!DaMoto || (!montada && !MotorRodando(Som) && !Som->Partindo())) {
        *this = {};
        return false;
    }
    // Either change clears both latches, but only a start renews PartidaEm and with it the sweep.
    if (Rodando != MotorRodando(Som)) {
        Rodando = !Rodando;
        AbsApagou = TcApagou = false;
        if (Rodando) PartidaEm = Time::now();
    }
    const float kmh = PainelDaMoto::Kmh(DaMoto);
    AbsApagou |= Rodando && kmh > k_VelocidadeDoAbs;
    TcApagou |= Rodando && kmh > k_VelocidadeDoTc;
    return comecou;
}

float CicloDeIgnicao::Giro(float atual, float fimDaEscala) const {
    return DesdeAVarredura() < k_Varredura ? Varredura(DesdeAVarredura())
                                           : SeguirGiro(atual, FracaoDoGiro(Som, fimDaEscala));
}

bool CicloDeIgnicao::Troca() const {
    if (!DaMoto || !Som || !Rodando || DesdeAVarredura() < k_Varredura) return false;
    const auto corte = DaMoto->get<KelsaBikeIntegration::CorteDeGiro>();
    const float limite = KelsaBikeIntegration::EmUso(corte) ? corte->Limite() : Som->Teto();
    // With a limit of 10000 rpm this flashes from 9500, true for the later half of each 125 ms.
    return limite > 0 && Som->Rpm() >= k_PontoDaTroca * limite && math::repeat(Time::now() * k_PiscaDaTroca, 1) >= 0.5f;
}

void CicloDeIgnicao::MostrarAbertura(Graphic& fundo, Graphic& logo) const {
    // At 0.225 s the logo is at half strength; at 1.85 s, with 0.15 s left, both are at half.
    const float falta = IgnicaoEm + k_Abertura - Time::now();
    const float opacidade = math::clamp01(falta / 0.3f);
    fundo.setEnabled(falta > 0);
    logo.setEnabled(falta > 0);
    fundo.setAlpha(opacidade);
    logo.setAlpha(opacidade * math::clamp01((k_Abertura - falta) / 0.45f));
}

} // namespace KelsaPainel
