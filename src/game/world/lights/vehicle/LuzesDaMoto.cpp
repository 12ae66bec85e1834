/*
 * Turns the rider's keys and on-screen taps into a bike's headlight and signal state, and tells
 * the base class which lamps are still whole. Every late update notices mounting, reads or
 * releases the controls, refreshes the front's state and only then runs the base update, so lamp
 * levels follow the same frame's input. Bikes share two statics: which of them holds the on-screen
 * buttons, and the linked-signal setting, loaded on first use.
 */
#include "game/world/lights/vehicle/LuzesDaMoto.h"

#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/boot/ui/Vibracao.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/workshop/Vadarez.h"
#include "game/world/Botoes.h"
#include "game/world/lights/LuzesNoturnas.h"
#include "game/world/lights/buttons/BotaoDoFarol.h"
#include "game/world/lights/buttons/BotoesDoPisca.h"
#include "game/world/lights/buttons/TeclasDasLuzes.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"

namespace KelsaLuzes {
namespace {

using namespace KelsaBikeIntegration;

constexpr const char* k_ChaveDaConjugada = "KelsaLuzes.SetaConjugada";
constexpr float k_SegurarParaConjugar = 2;
constexpr float k_BrilhoConjugado = 0.3f;
constexpr float kFreioSolto = 0.05f;

// The last bike to read the controls. Only that one may hide the buttons; otherwise parked bikes,
// which release theirs every frame, would hide those of the ridden one.
Static<Ref<LuzesDaMoto>> s_DonoDoBotao;
Static<std::optional<bool>> s_Conjugada;

/// Where there is no part, there is nothing to lose.
bool PecaNaMoto(const Renderer* peca) {
    return !peca || (peca->isActiveAndEnabled() && !peca->isForcedOff());
}

/// The tap is consumed even when the key was pressed too.
bool TeclaOuToque(TeclaDoFarol tecla, bool toque) {
    return toque || TeclasDasLuzes::Apertou(tecla);
}

} // namespace

void LuzesDaMoto::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    if (m_Ponte) m_Moto = m_Ponte->Controlador();
    if (!m_Moto) m_Moto = getInChildren<Brivo_Pro::BrivoBikeController>(Inactive::Include);
    m_ParaBarro = getInChildren<ParaBarroDanificavel>(Inactive::Include);
    if (m_Moto) m_RL = m_Moto->get<RLDaMoto>();
}

void LuzesDaMoto::onDisable() {
    LuzesDoVeiculo::onDisable();
    SoltarControles();
}

void LuzesDaMoto::onLateUpdate() {
    const bool montado = Montado();
    // True only on the frame of getting on or off. Both clear the high beam, and getting on at
    // night lights the headlight; getting off leaves the headlight as it was.
    if (std::exchange(m_EstavaMontado, montado) != montado) {
        m_Alto = false;
        if (montado && LuzesNoturnas::FatorDeNoite() > 0.5f) m_Farol = true;
    }
    // Read only while mounted, so a parked bike keeps the glow it had when last ridden, even if
    // the setting changes on another bike.
    if (montado) m_ConjugadaAcesa = SetaConjugada();
    if (montado && !KelsaMundo::JogoBloqueado() && !KelsaEletricista::EscadaDriveSource::Ativa()) {
        LerControles();
    } else {
        SoltarControles();
    }
    m_FrenteInteira = LerFrente();
    LuzesDoVeiculo::onLateUpdate();
}

void LuzesDaMoto::LerControles() {
    *s_DonoDoBotao = this;
    if (TeclaOuToque(TeclaDoFarol::Farol, BotaoDoFarol::ConsumirToque())) m_Farol = !m_Farol;
    if (TeclasDasLuzes::Apertou(TeclaDoFarol::Alto)) m_Alto = !m_Alto;
    // The high beam cannot outlive the headlight: pressing its key with the headlight off is
    // undone here in the same frame.
    if (!m_Farol) m_Alto = false;
    if (TeclaOuToque(TeclaDoFarol::SetaEsquerda, BotoesDoPisca::ConsumirEsquerda())) Alternar(Pisca::Esquerda);
    if (TeclaOuToque(TeclaDoFarol::SetaDireita, BotoesDoPisca::ConsumirDireita())) Alternar(Pisca::Direita);
    LerAlerta();
    BotaoDoFarol::Mostrar(true, m_Farol);
    BotoesDoPisca::Mostrar(this, true, true, EstadoDoPisca(), PiscaAceso(), SetaConjugada());
}

/// A short press switches the hazard on release; a long one switches the linked signals instead.
void LuzesDaMoto::LerAlerta() {
    if (TeclasDasLuzes::Apertou(TeclaDoFarol::Alerta)) {
        m_AlertaDaTeclaDesde = Time::unscaledNow();
        m_AlertaDaTeclaLongo = false;
    }
    if (m_AlertaDaTeclaDesde >= 0) {
        if (!TeclasDasLuzes::Segurando(TeclaDoFarol::Alerta)) {
            if (!m_AlertaDaTeclaLongo) Alternar(Pisca::Alerta);
            m_AlertaDaTeclaDesde = -1;
        } else if (!m_AlertaDaTeclaLongo && Time::unscaledNow() - m_AlertaDaTeclaDesde >= k_SegurarParaConjugar) {
            // Marks the press as spent: held for 3 seconds, it switches the linked signals once at
            // 2 seconds, and the release then leaves the hazard alone.
            m_AlertaDaTeclaLongo = true;
            AlternarConjugada();
        }
    }
    if (BotoesDoPisca::ConsumirAlertaSegurado(k_SegurarParaConjugar)) AlternarConjugada();
    if (BotoesDoPisca::ConsumirAlerta()) Alternar(Pisca::Alerta);
}

void LuzesDaMoto::SoltarControles() {
    // Drops a key press in progress, so one interrupted by a block or by getting off does nothing
    // on release. It comes before the owner check because the press belongs to this bike alone.
    m_AlertaDaTeclaDesde = -1;
    if (s_DonoDoBotao.id() != id()) return;
    *s_DonoDoBotao = nullptr;
    BotaoDoFarol::Mostrar(false, false);
    BotoesDoPisca::Esconder(this);
}

bool LuzesDaMoto::SetaConjugada() {
    if (!s_Conjugada.has_value()) s_Conjugada.emplace(Settings::getBool(k_ChaveDaConjugada));
    return s_Conjugada.value();
}

void LuzesDaMoto::AlternarConjugada() {
    // The old value is read before it is replaced, and that read loads the stored setting if
    // nothing has yet.
    const bool ligada = s_Conjugada.emplace(!SetaConjugada());
    Settings::setBool(k_ChaveDaConjugada, ligada);
    Settings::save();
    guarded("LuzesDaMoto", [&] {
        KelsaUI::Vibracao::Tocar();
        KelsaTrabalhos::AvisoDeAcao::Segurar(ligada ? "SETA CONJUGADA LIGADA" : "SETA CONJUGADA DESLIGADA", 2);
    });
}

void LuzesDaMoto::ZerarMoto() {
    *s_DonoDoBotao = nullptr;
    s_Conjugada.reset();
}

bool LuzesDaMoto::Operante() const {
    return m_Ponte && m_Ponte->isActiveAndEnabled() && !m_Ponte->Caida();
}

bool LuzesDaMoto::Montado() const {
    return Operante() && m_Ponte->Montado();
}

bool LuzesDaMoto::Freando() const {
    if (!Montado() || !m_Moto || KelsaVadarez::Vadarez::Aberta()) return false;
    // Reverse only brakes while the bike still rolls forward.
    const bool pedal = m_Moto->bikeInput.Reverse > kFreioSolto && m_Moto->localBikeVelocity.z > 0.3f;
    // The hand brake and m_RL count at any speed. With Reverse at 1 and a forward speed of 0.2,
    // the pedal alone lights nothing.
    return pedal || m_Moto->bikeInput.HandBrake > kFreioSolto ||
           (m_RL && (m_RL->Pedindo() || m_RL->Pressao() > kFreioSolto));
}

float LuzesDaMoto::BrilhoConjugado() const {
    return m_ConjugadaAcesa && Operante() ? k_BrilhoConjugado : 0;
}

void LuzesDaMoto::DesligarSeta() {
    // The hazard stays on; only a left or right signal is cleared.
    if (m_Pisca != Pisca::Alerta) m_Pisca = Pisca::Nenhum;
}

bool LuzesDaMoto::ParaBarroFora() const {
    return m_ParaBarro && m_ParaBarro->ForaDaMoto();
}

bool LuzesDaMoto::SetasTraseirasInteiras() const {
    if (m_SetasNoParaBarro && ParaBarroFora()) return false;
    // One scraped signal puts out the whole rear pair.
    return !m_ParaBarro || std::ranges::none_of(m_SetasTraseiras, [&](const Ref<LampadaDeVeiculo>& seta) {
        return seta && m_ParaBarro->PontoRaspado(seta->transform()->position());
    });
}

bool LuzesDaMoto::LanternaInteira() const {
    if (m_LanternaNoParaBarro && ParaBarroFora()) return false;
    // The lens is kept in the body's space and converted at each call, since the bike moves.
    return !m_ParaBarro || !m_Corpo || !m_ParaBarro->PontoRaspado(m_Corpo->transformPoint(m_MeioDaLente));
}

bool LuzesDaMoto::SetasDianteirasInteiras() const {
    return (m_FrenteInteira || !m_SetasSeguemAFrente) && PecaNaMoto(m_PecaDasSetasDaFrente);
}

bool LuzesDaMoto::LerFrente() const {
    // A watched lens that no longer exists counts as lost. The null test is needed because
    // PecaNaMoto takes a missing part as whole.
    return !m_FrenteFora && (!m_VigiaAFrente || (m_LenteDaFrente && PecaNaMoto(m_LenteDaFrente)));
}

void LuzesDaMoto::FrenteForaDaMoto(bool fora) {
    m_FrenteFora = fora;
    // Refreshed at once, so a caller that asks before the next late update gets the new answer.
    m_FrenteInteira = LerFrente();
}

LayerMask LuzesDaMoto::MascaraBase() const {
    return m_Moto ? m_Moto->bikeSettings.drivableLayerMask : LuzesDoVeiculo::MascaraBase();
}

Ref<Transform> LuzesDaMoto::RaizDoVeiculo() const {
    return m_Moto ? m_Moto->transform() : transform();
}

Ref<Transform> LuzesDaMoto::RumoDoVeiculo() const {
    return m_Moto && m_Moto->bikeReferences.BikeModel ? m_Moto->bikeReferences.BikeModel : RaizDoVeiculo();
}

} // namespace KelsaLuzes
