// The limiter's physics step: which situation holds, the climb to its ceiling, and the beats on it.

#include "engine/physics/RigidBody.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/tuning/ConfigDoZevova.h"

namespace KelsaBikeIntegration {

using KelsaZevova::ConfigDoZevova;

namespace {

constexpr float k_SubidaDaLenta = 8000;
constexpr float k_QuedaDaLenta = 4000;
constexpr float k_PlatoDaLenta = 0.12f;
constexpr Vec2 k_BatidasDaLenta{1.5f, 6};
constexpr float k_MaiorQuedaNaLenta = 1200;
constexpr float k_EsperaDaLenta = 1;
constexpr float k_MenorQueda = 90;
constexpr float k_MenorParteCortada = 0.2f;
constexpr float k_TravadoAcimaDaLenta = 500;

// m/s. Each limit lets go further down than it takes hold, or every cut would end it.
constexpr float k_Parada = 0.5f;
constexpr float k_LimitadorPega = 0.1f;
constexpr float k_LimitadorSolta = 0.8f;
constexpr float k_LimitadorAbaixoDaMaxima = 0.5f;
constexpr float k_MaximaPega = 0.25f;
constexpr Vec2 k_MaximaSolta{0.5f, 1.5f};
constexpr float k_SoltaPorVelocidade = 0.06f;
constexpr float k_DeVoltaAMaxima = 0.05f;

} // namespace

bool CorteDeGiro::DoZevova(Situacao situacao) {
    return situacao == Situacao::TwoStep || situacao == Situacao::Velocidade || situacao == Situacao::Lenta;
}

// The situation is chosen first because the ceiling, the rates and the drive cut all read
// m_Situacao. Entering or leaving one of the Zevova's situations drops ownership, so Assumir
// starts again from the sound's current rpm. A change between Segurando and Estrada keeps the rpm
// and the phase of the beat.
void CorteDeGiro::onPhysicsStep() {
    if (!m_Moto || !m_Som) return;
    const Situacao nova = EscolherSituacao();
    if (nova != m_Situacao && (DoZevova(nova) || DoZevova(m_Situacao))) Soltar();
    m_Situacao = nova;
    if (nova == Situacao::Nenhuma) {
        Soltar();
        m_Moto->driveCut = false;
        return;
    }

    if (!m_Dono) Assumir();
    const float teto = LimiteDaSituacao();
    if (m_NoTeto)
        Bater(teto);
    else
        SubirAoTeto(teto);
    // The idle floor is applied last, so it wins over a ceiling that lies below idle.
    m_Rpm = math::max(math::min(m_Rpm, teto), m_Som->IdleRpm());
    CortarATracao();
}

CorteDeGiro::Situacao CorteDeGiro::EscolherSituacao() {
    // NaVelocidadeMaxima still reads the previous m_NaEstrada here, and that old value decides
    // between the narrow margin for taking hold and the wide one for letting go.
    m_NaEstrada = !m_Ativo && limitarNaUltimaMarcha && PodeCortar() && NaVelocidadeMaxima();
    if (!m_Ativo && !m_NaEstrada) return m_Zevova ? SituacaoDoZevova() : Situacao::Nenhuma;
    // A held or road cut outranks the Zevova's situations, so the speed limit's wider margin and
    // the wait at idle both start afresh after it.
    m_EmVelocidade = false;
    m_ParadoDesde = k_Nunca;
    if (m_NaEstrada) return Situacao::Estrada;
    return m_TwoStepTravado ? Situacao::TwoStep : Situacao::Segurando;
}

CorteDeGiro::Situacao CorteDeGiro::SituacaoDoZevova() {
    // Asked before anything else, even if the speed limit wins, because the call also keeps the
    // standstill timer running or resets it.
    const bool naLenta = ParadaNaLenta();
    const bool pilotada = PodeCortar() && Montado();
    const bool podeAgir = (pilotada || EstacionadaLigada()) && !Bloqueado() && !m_Som->AgulhaDeFora();
    // VelocidadeLimitada reads the old m_EmVelocidade before this assignment replaces it, which
    // gives the limit its hysteresis.
    m_EmVelocidade = podeAgir && pilotada && VelocidadeLimitada();
    if (m_EmVelocidade) return Situacao::Velocidade;
    return podeAgir && naLenta ? Situacao::Lenta : Situacao::Nenhuma;
}

bool CorteDeGiro::ParadaNaLenta() {
    const Brivo_Pro::BikeInput& pedido = m_Moto->bikeInput;
    const bool parada = m_Moto->bikeIsGrounded && !FrenteNoAr() && m_Moto->localBikeVelocity.length() < k_Parada &&
                        pedido.Accelerate <= k_GasFechado && pedido.Reverse <= k_GasFechado;
    if (!m_Zevova->Lenta || !parada || !MotorVivo() || !(Montado() || EstacionadaLigada()) || m_Som->AgulhaDeFora()) {
        m_ParadoDesde = k_Nunca;
        return false;
    }
    // The first step that meets the conditions stamps the time, and a broken condition resets it,
    // so the one second of waiting has to be unbroken. The test relies on k_Nunca being negative.
    if (m_ParadoDesde < 0) m_ParadoDesde = Time::now();
    return Time::now() - m_ParadoDesde >= k_EsperaDaLenta;
}

bool CorteDeGiro::VelocidadeLimitada() const {
    const float limite = AlvoDaVelocidade();
    // A limit of zero or less is off, and so is one too near the bike's own top speed: with a top
    // speed of 50 m/s, 49.5 is ignored and 49.4 holds.
    if (limite <= 0 || limite >= m_Moto->bikeSettings.maxSpeed - k_LimitadorAbaixoDaMaxima) return false;
    // A limit of 20 m/s takes hold at 19.9 and then stays until the speed drops below 19.2.
    return !m_Moto->isDoingBurnout && m_Moto->bikeInput.Accelerate >= k_GasAberto &&
           Velocidade() >= limite - (m_EmVelocidade ? k_LimitadorSolta : k_LimitadorPega);
}

bool CorteDeGiro::NaVelocidadeMaxima() const {
    const Brivo_Pro::BrivoBikeController& moto = *m_Moto;
    const float maxima = moto.VelocidadeDoTeto();
    const bool pelaMarcha = moto.TetoDaMarcha();
    if (moto.gearSpeeds.empty() || maxima <= 0 || !moto.bikeIsGrounded || moto.isDoingBurnout) return false;
    if (moto.bikeInput.Accelerate < k_GasAberto) return false;
    // Unless the current gear sets the ceiling, only the last gear counts, and only with the front
    // wheel down: with six gear speeds, gear 5 is refused.
    if (!pelaMarcha && (moto.currentGear < int(moto.gearSpeeds.size()) || FrenteNoAr())) return false;

    if (!m_NaEstrada) return Velocidade() >= maxima - k_MaximaPega;
    // A gear's own ceiling lets go after a loss of 6 percent, kept between 0.5 and 1.5 m/s: a
    // ceiling of 15 m/s holds down to 14.1.
    const float margem =
        pelaMarcha ? math::clamp(k_SoltaPorVelocidade * maxima, k_MaximaSolta.x, k_MaximaSolta.y) : k_MaximaSolta.y;
    return Velocidade() >= maxima - margem;
}

bool CorteDeGiro::VoltouAMaxima() const {
    return Velocidade() >= m_Moto->VelocidadeDoTeto() - k_DeVoltaAMaxima;
}

float CorteDeGiro::LimiteDaSituacao() const {
    switch (m_Situacao) {
    case Situacao::TwoStep: return RpmDoTwoStep();
    case Situacao::Velocidade: return m_RpmTravado;
    case Situacao::Lenta: return RpmDaLenta();
    default: return Limite();
    }
}

float CorteDeGiro::TaxaDeSubida() const {
    if (m_Situacao == Situacao::Lenta) return k_SubidaDaLenta;
    return m_Situacao == Situacao::Segurando || m_Situacao == Situacao::TwoStep ? subidaEmPontoMorto : subidaEngatada;
}

float CorteDeGiro::TaxaDeQueda() const {
    if (m_Situacao == Situacao::Lenta) return k_QuedaDaLenta;
    return m_Situacao == Situacao::Segurando || m_Situacao == Situacao::TwoStep ? quedaEmPontoMorto : quedaEngatada;
}

CorteDeGiro::Batida CorteDeGiro::BatidaDaSituacao(Situacao situacao) const {
    if (!m_Zevova) {
        const float porSegundo = math::clamp(batidasDoLimitador, k_BatidaMaisLenta, k_BatidaMaisRapida);
        // The mean of the two cut lengths, times the beats, gives the share of a beat without
        // spark: 10 beats a second and a mean of 0.03 s give 0.3 before the clamp.
        const float corte = math::max((duracaoDoCorte.x + duracaoDoCorte.y) / 2, 0.005f);
        return {porSegundo, math::clamp(porSegundo * corte, k_MenorParteCortada, k_MaiorParteCortada)};
    }
    if (situacao == Situacao::Lenta) {
        const float histerese = math::max(m_Zevova->HistereseDaLenta, 1);
        // These are the rates that TaxaDeQueda and TaxaDeSubida return for this situation, so the
        // beat is timed for the movement that Bater makes.
        const float porSegundo = ConfigDoZevova::Batidas(histerese, k_QuedaDaLenta, k_SubidaDaLenta, k_PlatoDaLenta,
                                                         k_BatidasDaLenta.x, k_BatidasDaLenta.y);
        return {porSegundo, ConfigDoZevova::Parte(histerese, k_QuedaDaLenta, porSegundo)};
    }
    const float histerese =
        math::max(situacao == Situacao::TwoStep ? m_Zevova->HistereseDoTwoStep : m_Zevova->Histerese, 1);
    const float porSegundo = ConfigDoZevova::Batidas(histerese, quedaEmPontoMorto, subidaEmPontoMorto, PlatoDoCorte,
                                                     k_BatidaMaisLenta, k_BatidaMaisRapida);
    return {porSegundo, ConfigDoZevova::Parte(histerese, quedaEmPontoMorto, porSegundo)};
}

/// A cut shorter than a physics step could fall between two of them.
float CorteDeGiro::ParteVisivel(Batida batida) const {
    if (!m_Zevova) return batida.parte;
    // The cut is stretched to 1.05 physics steps: 15 beats a second with a step of 0.02 s need a
    // share of at least 0.315. The upper clamp still has the last word.
    return math::min(math::max(batida.porSegundo * Time::physicsStep() * 1.05f, batida.parte), k_MaiorParteCortada);
}

CorteDeGiro::Batida CorteDeGiro::BatidaDoCorte() const {
    const Batida batida = BatidaDaSituacao(Situacao::Segurando);
    return {batida.porSegundo, ParteVisivel(batida)};
}

float CorteDeGiro::QuedaPorBatida(Batida batida, float taxaDeQueda, float maior) {
    // The cut's length times the fall rate: a share of 0.3 at 10 beats a second lasts 0.03 s,
    // which at 10000 rpm a second drops 300 rpm.
    return math::clamp(batida.parte * taxaDeQueda / batida.porSegundo, k_MenorQueda, maior);
}

// Needs m_Situacao to be set already. The speed limit locks the revs where they are and beats at
// once, while the others climb to their ceiling from the current rpm.
void CorteDeGiro::Assumir() {
    m_Dono = true;
    if (m_Situacao == Situacao::Velocidade) {
        // The floor above idle counts last: at an idle of 1200, revs of 1500 are locked at 1700.
        m_RpmTravado = math::max(math::min(m_Som->Rpm(), Limite()), m_Som->IdleRpm() + k_TravadoAcimaDaLenta);
        ComecarABater(m_RpmTravado);
    } else {
        m_Rpm = math::min(m_Som->Rpm(), LimiteDaSituacao());
    }
}

// Leaves m_Rpm and the drive cut as they are; onPhysicsStep clears the drive cut itself when no
// situation holds.
void CorteDeGiro::Soltar() {
    m_Dono = m_Cortada = m_NoTeto = false;
    m_Fase = 0;
}

void CorteDeGiro::SubirAoTeto(float teto) {
    m_Rpm += TaxaDeSubida() * Time::delta();
    if (m_Rpm < teto) return;
    if (m_Situacao == Situacao::Estrada && !VoltouAMaxima())
        m_Rpm = teto - 1;
    else
        ComecarABater(teto);
}

void CorteDeGiro::ComecarABater(float teto) {
    m_Rpm = teto;
    m_Fase = 0;
    // A beat opens with its cut, so the revs fall first.
    m_Cortada = m_NoTeto = true;
    m_UltimaBatida = Time::now();
}

void CorteDeGiro::Bater(float teto) {
    const Batida batida = BatidaDaSituacao(m_Situacao);
    m_Fase += Time::delta() * batida.porSegundo;
    if (m_Fase >= 1) {
        // Keeping the fraction holds the average rate when steps don't divide a beat evenly: 15
        // beats a second add 0.3 each 0.02 s, so 0.9 becomes 1.2 and then 0.2.
        m_Fase -= std::floor(m_Fase);
        m_UltimaBatida = Time::now();
    }
    // The exchange exposes the moment when the spark returns, so a pop is drawn once as a cut ends
    // and not on each lit step.
    const bool estavaCortada = std::exchange(m_Cortada, m_Fase < ParteVisivel(batida));
    if (estavaCortada && !m_Cortada) {
        m_QuadroQueAcendeu = Time::frameCount();
        if (m_Zevova) SortearPipocoDoCorte(m_Situacao);
    }

    if (m_Cortada) {
        const float maior = m_Situacao == Situacao::Lenta ? k_MaiorQuedaNaLenta : k_MaiorQueda;
        const float fundo = teto - QuedaPorBatida(batida, TaxaDeQueda(), maior);
        m_Rpm = math::moveTowards(m_Rpm, fundo, TaxaDeQueda() * Time::delta());
    } else {
        m_Rpm = math::moveTowards(m_Rpm, teto, TaxaDeSubida() * Time::delta());
    }
}

/// In a wheelie the drive follows the spark, so that the limiter can hold the front up.
void CorteDeGiro::CortarATracao() {
    // Stays true in a held cut or two-step with the front wheel down, so the drive is cut there
    // through the whole beat.
    bool corta = true;
    if (m_Situacao == Situacao::Lenta)
        corta = false;
    else if (m_Situacao == Situacao::Estrada || FrenteNoAr())
        corta = m_Cortada;
    else if (m_Situacao == Situacao::Velocidade)
        corta = Velocidade() > AlvoDaVelocidade();
    m_Moto->driveCut = corta;

    const bool andando = m_Situacao == Situacao::Estrada || m_Situacao == Situacao::Velocidade;
    if (andando && corta && !FrenteNoAr() && freioMotorNoCorte > 0 && m_Corpo && m_Moto->bikeIsGrounded)
        FrearPeloMotor(*m_Moto, *m_Corpo, freioMotorNoCorte);
}

} // namespace KelsaBikeIntegration
