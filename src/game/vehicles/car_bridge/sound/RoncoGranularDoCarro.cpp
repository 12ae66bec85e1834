/*
 * Turns a car's engine, gearbox and throttle readings into the rpm, load and limiter flag fed to
 * the granular synthesiser. onUpdate first settles whether the synthesiser sleeps and which voices
 * are heard, then runs the ignition, shift, rpm and limiter steps, each building on what the
 * earlier ones left in m_Estado. Shift requests come in through input events and wait there with
 * their time until a shift begins. The gear a shift will end in is guessed at its start and
 * corrected once the gearbox has engaged it.
 */
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

#include "engine/audio/SoundSource.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/vehicles/car_bridge/sound/BordaDaTrocaDoCarro.h"

namespace KelsaCarIntegration {
namespace {

// Seconds.
constexpr float k_Assentar = 0.3f;
// The longest wait, once a gear is engaged, for the engine's rpm to come within k_Encontro of the
// sound's.
constexpr float k_EsperaDepoisDeEngatar = 0.75f;
constexpr float k_ConfirmarLigado = 0.1f;
// A player's request older than this when a shift begins is not taken as its cause.
constexpr float k_JanelaDoPedido = 0.15f;

constexpr float k_Encontro = 150;              ///< rpm
constexpr float k_RampaDaSaidaDoCorte = 9000;  ///< rpm a second
constexpr float k_FimDaRampa = 25;             ///< rpm
constexpr float k_VelocidadeMinimaDaTroca = 5; ///< km/h

bool Frente(const Vekt_Gearbox& cambio) {
    return cambio.currentGearState.gearState == Vekt_Gearbox::GearState::InForwardGear;
}

bool TemAMarcha(const Vekt_Gearbox& cambio, int marcha) {
    return marcha >= 0 && marcha < int(cambio.gearRatios.size());
}

// Picks the first gear whose target speed is above the car's, but at least one below the current.
// With targets 40, 80 and 120, index 2 at 70 km/h gives index 1. From index 0 the result is -1,
// which TemAMarcha rejects in PreverAMarcha.
int ReduzidaDoAutomatico(Vekt_Gearbox& cambio, int marcha, float velocidade) {
    const std::vector<float>& alvos = cambio.TargetSpeeds();
    const auto acima = std::ranges::find_if(alvos, [&](float alvo) { return alvo > velocidade; });
    return math::min(acima == alvos.end() ? 0 : int(acima - alvos.begin()), marcha - 1);
}

} // namespace

bool RoncoGranularDoCarro::Pronto() const {
    return m_Ronco && m_Ronco->isActiveAndEnabled() && m_Ronco->Pronto();
}

void RoncoGranularDoCarro::onCreate() {
    if (!m_Carro) m_Carro = get<Vekt_CarController>();
    if (!m_Ronco) m_Ronco = get<KelsaBikeIntegration::RoncoGranular>();
    if (!m_Carro || !m_Ronco) {
        engine::Log::warning(
            "[RoncoGranular] {}: sem Vekt_CarController ou sem RoncoGranular; o carro fica com o som antigo.", name());
        // onUpdate uses both references without testing them, so the component must not run
        // lacking either.
        return setEnabled(false);
    }
    m_AudioDoVkt.audio = m_Carro->getInChildren<Vekt_Audio>(Inactive::Include);
    m_PonteFnx = get<VektEngineSound>();
    m_Ponte = get<VektDriveSource>();
    m_Borda = getOrAdd<BordaDaTrocaDoCarro>();
    m_Borda->Carro = m_Carro;
}

void RoncoGranularDoCarro::onEnable() {
    // Fresh state on each enable: the settling time starts again, and no old shift or request
    // survives.
    m_Estado = {.ativouEm = Time::now()};
    Vekt_InputManager::OnGearShiftedUp.add(this, &RoncoGranularDoCarro::AoPedirSubir);
    Vekt_InputManager::OnGearShiftedDown.add(this, &RoncoGranularDoCarro::AoPedirReduzir);
    Vekt_InputManager::OnGearShiftedTo.add(this, &RoncoGranularDoCarro::AoPedirMarcha);
}

void RoncoGranularDoCarro::onDisable() {
    Vekt_InputManager::OnGearShiftedUp.remove(this, &RoncoGranularDoCarro::AoPedirSubir);
    Vekt_InputManager::OnGearShiftedDown.remove(this, &RoncoGranularDoCarro::AoPedirReduzir);
    Vekt_InputManager::OnGearShiftedTo.remove(this, &RoncoGranularDoCarro::AoPedirMarcha);
    Devolver();
}

void RoncoGranularDoCarro::onUpdate() {
    const Ref<Vekt_Engine> real = m_Carro->Engine();
    if (m_Ronco->isActiveAndEnabled() && m_Ronco->Adormecido()) {
        // Asleep it still stands in for the old voices, as it will once awake.
        if (!Querido(real.get())) return Tomar();
        // A bank not made yet is made on a worker first: the engine is heard a few frames late, and no frame waits.
        if (m_Ronco->EsperariaOPacote()) return Tomar();
        m_Ronco->Acordar();
    } else if (m_Ronco->criarAoAcordar && !m_Ronco->Adormecido() && !m_Ronco->Tocando() && !Querido(real.get())) {
        // Silent with nobody at the wheel, as when parked: its bank goes with the last car that plays it.
        m_Ronco->Adormecer();
        return Tomar();
    }
    // The old voices return whenever the synthesiser cannot play, and Tomar takes them again once
    // it can.
    if (!Pronto()) return Devolver();
    Tomar();
    if (!real) return;
    const Ref<Vekt_Gearbox> cambio = m_Carro->Gearbox();
    // Keeps the range usable: an engine reporting 0 for both limits gets 100 and 600, so the later
    // clamps never see a ceiling below the floor.
    const float lenta = math::max(real->minEngineRPM, 100);
    Motor motor{real->engineRPM, lenta, math::max(real->maxEngineRPM, lenta + 500)};

    // A new car's engine may run for a moment before it is parked.
    if (Time::now() - m_Estado.ativouEm < k_Assentar) {
        m_Estado.giroDoSom = motor.rpm;
        // A start already under way is remembered, so AcompanharAIgnicao does not play it from the
        // beginning after the settling time.
        m_Estado.partindo = real->engineStarting && !real->engineRunning;
        if (cambio && !cambio->shiftingNow) m_Estado.frenteForaDaTroca = Frente(*cambio);
        return m_Ronco->Alimentar(motor.rpm, motor.lenta, motor.teto, 0, false);
    }
    // Ignition goes first because rodando gates the pedal, the shift and the limiter. The limiter
    // goes last because it overrides the rpm that AtualizarGiroDoSom has just set.
    AcompanharAIgnicao(*real);
    if (m_Estado.rodando) motor.pedal = math::clamp01(m_Carro->throttleInput_P);
    if (cambio) AcompanharATroca(*cambio, motor);
    AtualizarGiroDoSom(motor);
    AtualizarOCorte(motor, real->cutFuel);
    const float carga = Time::now() < m_Estado.alivioAte ? 0 : motor.pedal;
    m_Ronco->Alimentar(m_Estado.giroDoSom, motor.lenta, motor.teto, carga, false, 1, false, m_Estado.noCorte, false);
}

void RoncoGranularDoCarro::onLateUpdate() {
    // Repeated late in every frame, to override whatever the updates wrote to the old voices.
    if (m_Tomou && m_CalarSomAntigo) Mudo(true);
}

/// Someone drives it, or its engine runs once the new car has settled.
bool RoncoGranularDoCarro::Querido(const Vekt_Engine* motor) const {
    if (m_Ponte && m_Ponte->Dirigindo()) return true;
    if (!motor || Time::now() - m_Estado.ativouEm < k_Assentar) return false;
    return motor->engineRunning || motor->engineStarting;
}

// The other voices

void RoncoGranularDoCarro::Tomar() {
    // m_Tomou is set even when the old voices are to be left alone, so the work below runs once
    // per takeover.
    if (std::exchange(m_Tomou, true) || !m_CalarSomAntigo) return;
    // Remembered so that Devolver turns back on only a bridge that was turned off here.
    m_DesligouAPonte = m_PonteFnx && m_PonteFnx->enabled();
    if (m_DesligouAPonte) m_PonteFnx->setEnabled(false);
    if (m_CalarCliqueDaTroca) m_AudioDoVkt.TomarOsCliquesDaTroca();
    m_AudioDoVkt.TomarOsCliquesDoLimitador();
    Log("ronco granular no ar (Fnx e motor do Vkt calados)");
}

void RoncoGranularDoCarro::Devolver() {
    if (!std::exchange(m_Tomou, false)) return;
    m_AudioDoVkt.DevolverOsCliques();
    Mudo(false);
    if (std::exchange(m_DesligouAPonte, false) && m_PonteFnx) m_PonteFnx->setEnabled(true);
}

void RoncoGranularDoCarro::Mudo(bool calar) {
    m_AudioDoVkt.CalarAsCamadas(calar);
    m_AudioDoVkt.CalarAPartida(calar);
}

// Starting and stopping

void RoncoGranularDoCarro::AcompanharAIgnicao(const Vekt_Engine& motor) {
    if (motor.engineRunning) {
        if (!m_Estado.rodando) AoVerOMotorRodando(motor);
        m_Estado.partindo = false;
        return;
    }
    // True tells of an engine that had been running; the call below passes false for a start that
    // never caught.
    if (std::exchange(m_Estado.rodando, false)) {
        m_Ronco->Desligou(true);
        Log("desligou");
    } else if (m_Estado.partindo && !motor.engineStarting) {
        m_Ronco->Desligou(false);
        Log("partida interrompida");
    }
    if (motor.engineStarting && !m_Estado.partindo) {
        m_Ronco->Partida();
        Log("partida");
    }
    // Any frame with the engine off restarts the confirmation time in AoVerOMotorRodando.
    m_Estado.ligadoSemPartidaDesde.reset();
    m_Estado.partindo = motor.engineStarting;
}

void RoncoGranularDoCarro::AoVerOMotorRodando(const Vekt_Engine& motor) {
    // Running with no start seen may be a passing state, so it must last 0.1 s before the sound
    // comes on. Until then rodando stays false and this is called again each frame.
    if (!motor.engineStarting && !m_Estado.partindo) {
        if (!m_Estado.ligadoSemPartidaDesde) m_Estado.ligadoSemPartidaDesde = Time::now();
        if (Time::now() - *m_Estado.ligadoSemPartidaDesde < k_ConfirmarLigado) return;
        m_Ronco->LigarDireto();
        Log("ligado direto");
    } else if (m_Ponte && !m_Ponte->Dirigindo()) {
        // Returns with rodando still false, and the caller then clears partindo. If the engine
        // keeps running without its starter, the next frames take the confirmation path above.
        m_Ronco->Desligou(false);
        return Log("partida interrompida (ninguem dirigindo)");
    } else {
        m_Ronco->Pegou();
        Log("pegou");
    }
    m_Estado.giroDoSom = motor.engineRPM;
    m_Estado.rodando = true;
}

// Shifts

void RoncoGranularDoCarro::AoPedirSubir() {
    if (m_Carro && m_Carro->Gearbox()) AoPedirMarcha(m_Carro->Gearbox()->currentGear + 1);
}

void RoncoGranularDoCarro::AoPedirReduzir() {
    if (m_Carro && m_Carro->Gearbox()) AoPedirMarcha(m_Carro->Gearbox()->currentGear - 1);
}

/// Every car hears the request.
void RoncoGranularDoCarro::AoPedirMarcha(int marcha) {
    // Without this test, one key press would be noted as a request by cars the player does not
    // control.
    if (!m_Carro || !m_Carro->IsControllableByPlayer()) return;
    m_Estado.pedidoMarcha = marcha;
    m_Estado.pedidoEm = Time::now();
}

void RoncoGranularDoCarro::AcompanharATroca(Vekt_Gearbox& cambio, const Motor& motor) {
    const bool trocava = std::exchange(m_Estado.trocando, cambio.shiftingNow);
    if (cambio.shiftingNow) {
        // A changed currentGear while still shifting means a second shift has followed without a
        // gap, so the sound is shaped anew.
        if (!trocava || cambio.currentGear != m_Estado.marchaDaTroca) ComecarATroca(cambio, motor);
        return;
    }
    m_Estado.frenteForaDaTroca = Frente(cambio);
    // Nothing to correct unless the shift ended in this very frame and its sound is still being
    // shaped.
    if (!trocava || !m_Estado.assentando) return;
    // The gear really engaged replaces the guess.
    if (!Frente(cambio))
        m_Estado.assentando.reset();
    else if (TemAMarcha(cambio, cambio.currentGear))
        m_Estado.assentando->giroDepois = GiroDaMarcha(cambio, cambio.currentGear);
}

/// The gearbox only tells its new gear when the shift is over.
int RoncoGranularDoCarro::PreverAMarcha(Vekt_Gearbox& cambio, float giro, float velocidade, bool pedida) const {
    const int marcha = cambio.currentGear;
    // Returning the current gear means no change to the sound: ComecarATroca then shapes nothing.
    // That covers a near standstill and shifts out of neutral or reverse.
    if (math::abs(velocidade) < k_VelocidadeMinimaDaTroca || !m_Estado.frenteForaDaTroca || !TemAMarcha(cambio, marcha))
        return marcha;
    // Up is the default. A request names its own gear; otherwise rpm under the midpoint of the two
    // shift points means down. With points at 6000 and 2500 the midpoint is 4250, so 5800 goes up
    // and 2600 goes down.
    int alvo = marcha + 1;
    if (pedida)
        alvo = m_Estado.pedidoMarcha;
    else if (giro < (cambio.shiftUpRPM + cambio.shiftDownRPM) / 2)
        alvo = ReduzidaDoAutomatico(cambio, marcha, velocidade);
    return TemAMarcha(cambio, alvo) ? alvo : marcha;
}

void RoncoGranularDoCarro::ComecarATroca(Vekt_Gearbox& cambio, const Motor& motor) {
    Estado& estado = m_Estado;
    const int marcha = cambio.currentGear;
    // The shift starts from the rpm being heard, which at the limiter is the ceiling, and from the
    // engine's own only when no sound rpm is set.
    const float giro = estado.noCorte ? motor.teto : estado.giroDoSom > 0 ? estado.giroDoSom : motor.rpm;
    const bool daBorda = m_Borda && m_Borda->QuadroDaBorda() == Time::frameCount();
    // The exchange spends the request, so it cannot explain a later shift too. A shift that began
    // in this frame's physics step is the gearbox's own, even right after a key press.
    const bool pedida = Time::now() - std::exchange(estado.pedidoEm, -10) <= k_JanelaDoPedido && !daBorda;
    const float velocidade = daBorda ? m_Borda->Velocidade() : m_Carro->speed;
    const int alvo = PreverAMarcha(cambio, giro, velocidade, pedida);
    // Stored before the early return, so that a shift with no shaped sound is not begun again on
    // every frame.
    estado.marchaDaTroca = marcha;
    estado.assentando.reset();
    if (alvo == marcha || !estado.rodando || !m_TrocaComoDsg) return;

    const bool sobe = alvo > marcha;
    // Indexing is in range: a target other than marcha comes only after PreverAMarcha has checked
    // both gears.
    estado.assentando = Troca{sobe ? 1 : -1, giro, math::abs(cambio.gearRatios[marcha]), math::abs(velocidade)};
    // GiroDaMarcha reads the shift from m_Estado.assentando, so that must be filled first.
    estado.assentando->giroDepois = GiroDaMarcha(cambio, alvo);
    estado.giroDoSom = math::clamp(estado.assentando->giroDepois, motor.lenta, motor.teto);
    // A shift ends the limiter and its ramp at once, or they would fight the jump to the new rpm.
    estado.noCorte = estado.saindoDoCorte = false;
    if (sobe) estado.alivioAte = Time::now() + m_AlivioNaSubida;
    if (sobe && motor.pedal >= m_PedalDoDsg && math::abs(m_Carro->speed) >= m_VelocidadeDoDsg) TocarODsg();
    if (!m_Logar) return;
    const char* quem = daBorda ? " (automatico)" : pedida ? " (pedido do jogador)" : "";
    Log(fmt::format("{}{}a para a {}a{}: giro do som {:.0f} -> {:.0f} a {:.0f} km/h", sobe ? "sobe da " : "reduz da ",
                    marcha + 1, alvo + 1, quem, giro, estado.giroDoSom, velocidade));
}

/// Going down, by the road speed, as the engine may be idling; going up, by the ratios.
float RoncoGranularDoCarro::GiroDaMarcha(const Vekt_Gearbox& cambio, int marcha) const {
    // Needs a shift in assentando; both callers make sure of it.
    const Troca& troca = *m_Estado.assentando;
    const float relacao = math::abs(cambio.gearRatios[marcha]), ultima = math::abs(cambio.gearRatios.back());
    // At 60 km/h, with a top speed of 240, a maximum of 6000 rpm and a last ratio of 0.8, a gear
    // of ratio 1.6 gives 1.6 * 1500 / 0.8 = 3000 rpm.
    if (troca.sentido < 0 && m_Carro->maximumSpeed >= 1 && ultima >= 0.01f)
        return relacao * (troca.velocidade * m_Carro->Engine()->maxEngineRPM / m_Carro->maximumSpeed) / ultima;
    // From 6000 rpm in a ratio of 2.0, a gear of 1.5 gives 4500. A ratio near zero cannot be
    // divided by, so the rpm is then kept.
    return troca.relacaoVelha > 0.01f ? relacao * troca.giroAntes / troca.relacaoVelha : troca.giroAntes;
}

void RoncoGranularDoCarro::AtualizarGiroDoSom(const Motor& motor) {
    Estado& estado = m_Estado;
    if (!estado.assentando) {
        // After the limiter the sound falls from the ceiling at a fixed rate, so a gap of 300 rpm
        // takes about a thirtieth of a second instead of one jump.
        estado.giroDoSom = estado.saindoDoCorte
                               ? math::moveTowards(estado.giroDoSom, motor.rpm, k_RampaDaSaidaDoCorte * Time::delta())
                               : motor.rpm;
        estado.saindoDoCorte &= math::abs(estado.giroDoSom - motor.rpm) >= k_FimDaRampa;
        return;
    }
    Troca& troca = *estado.assentando;
    // The held rpm follows the road speed: a shift begun at 50 km/h and now at 55 turns 4000 rpm
    // into 4400. At very low speeds the quotient would be erratic, so 1 is used.
    const float ganhou =
        troca.velocidade >= k_VelocidadeMinimaDaTroca ? math::abs(m_Carro->speed) / troca.velocidade : 1;
    const float alvo = math::clamp(troca.giroDepois * ganhou, motor.lenta, motor.teto);
    if (!estado.trocando) {
        troca.tempoEngatado += Time::delta();
        // The blend waits for the engine to come near the held rpm, or for the time limit. The max
        // below lifts mistura from -1 to 0 and leaves a blend in progress alone.
        if (math::abs(motor.rpm - alvo) < k_Encontro || troca.tempoEngatado >= k_EsperaDepoisDeEngatar)
            troca.mistura = math::max(troca.mistura, 0);
    }
    // Grows from 0 to 1 over the blend time; the lower bound avoids dividing by zero.
    if (troca.mistura >= 0) troca.mistura += Time::delta() / math::max(m_MisturaDepoisDaTroca, 0.02f);
    estado.giroDoSom = math::smoothLerp(alvo, motor.rpm, troca.mistura);
    if (troca.mistura >= 1) estado.assentando.reset();
}

void RoncoGranularDoCarro::AtualizarOCorte(const Motor& motor, bool cortaCombustivel) {
    Estado& estado = m_Estado;
    const bool estava = estado.noCorte, emTroca = estado.trocando || estado.assentando;
    const bool noTeto = motor.rpm >= motor.teto - math::max(m_EntradaDoCorte, 0);
    const bool perto = motor.rpm >= motor.teto - math::max(m_EntradaDoCorte, m_SaidaDoCorte);
    // The limiter has hysteresis. With a ceiling of 7000 and the default margins it starts at 6850
    // and holds down to 6300. Between the two it can start only while fuel is cut, and once on, a
    // fuel cut holds it even lower. Releasing the pedal or shifting ends it.
    estado.noCorte = estado.rodando && motor.pedal >= m_PedalNoCorte && !emTroca &&
                     (noTeto || (estava ? perto || cortaCombustivel : perto && cortaCombustivel));
    // During a shift the rpm belongs to the shift.
    if (emTroca || (!estado.noCorte && !estava)) return;
    estado.giroDoSom = motor.teto;
    // On the first frame out, the rpm is still the ceiling, and AtualizarGiroDoSom ramps down from
    // there.
    estado.saindoDoCorte = !estado.noCorte;
}

// The crack

void RoncoGranularDoCarro::TocarODsg() {
    const int quantos = int(m_SonsDoDsg.size());
    if (quantos == 0 || m_VolumeDoDsg <= 0) return;
    int qual = Random::rangeInt(0, quantos);
    // An offset of 1 to quantos - 1 never lands on the same sound: with three sounds and 1 just
    // played, the result is 2 or 0.
    if (quantos > 1 && qual == m_UltimoDsg) qual = (qual + Random::rangeInt(1, quantos)) % quantos;
    // An empty slot plays nothing and leaves m_UltimoDsg as it was.
    if (!m_SonsDoDsg[qual]) return;
    // The source is made on the first crack and reused for later ones.
    if (!m_FonteDoDsg) CriarFonteDoDsg();
    m_UltimoDsg = qual;
    m_FonteDoDsg->setPitch(Random::range(0.97f, 1.03f));
    m_FonteDoDsg->playOnce(m_SonsDoDsg[qual], m_VolumeDoDsg * math::clamp01(KelsaUI::ConfiguracoesAudio::FatorMotor()));
}

void RoncoGranularDoCarro::CriarFonteDoDsg() {
    const Ref<Transform> escape = m_Ronco->pontoDoEscape ? m_Ronco->pontoDoEscape : transform();
    m_FonteDoDsg = SceneObject::create("Estalo do DSG", escape)->add<SoundSource>();
    SoundSource& fonte = *m_FonteDoDsg;
    fonte.setSpatialBlend(1);
    fonte.setDopplerLevel(0);
    fonte.setRolloff(m_Ronco->atenuacao);
    fonte.setMinDistance(math::max(m_Ronco->distanciaMinimaDoEscape, 0.01f));
    // Keeps the maximum distance above the minimum even when the synthesiser's settings have them
    // equal or reversed.
    fonte.setMaxDistance(math::max(fonte.minDistance() + 0.01f, m_Ronco->distanciaMaximaDoEscape));
    fonte.setPriority(m_Ronco->prioridade);
    fonte.setGroup(m_Ronco->saidaEscape);
}

void RoncoGranularDoCarro::Log(std::string_view texto) const {
    if (m_Logar) engine::Log::info("[RoncoGranular] {}: {}", name(), texto);
}

} // namespace KelsaCarIntegration
