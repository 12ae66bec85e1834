// Set-up and ignition.

#include "game/bike/engine/LqmBikeEngineSound.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Camera.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/BotaoDeIgnicao.h"

namespace KelsaBikeIntegration {
namespace {

// Seconds of cranking before a start that cannot catch is given up.
constexpr float k_ArranqueQueNaoPega = 1.35f;
constexpr float k_PartidaSemClipe = 0.8f;
constexpr float k_MenorPartida = 0.15f;
/// The engine catches while the end of the starter's clip still plays.
constexpr float k_FimDoClipeDePartida = 0.35f;
constexpr float k_GasEmRepouso = 0.02f;
constexpr float k_TetoSemFnx = 7000;
constexpr float k_MenorTeto = 1000;

} // namespace

void LqmBikeEngineSound::ConfigurarPecas(Ref<clip_engine::FnxEngineSound> fnx, Ref<SoundSource> starter,
                                         Asset<SoundClip> partida, Asset<SoundClip> desligamento) {
    // Parts handed over before onCreate are kept, as it only searches for an Fnx or a starter
    // source that is still null.
    m_Fnx = fnx;
    m_StarterSource = starter;
    DefinirClipesDeIgnicao(std::move(partida), std::move(desligamento));
}

void LqmBikeEngineSound::DefinirClipesDeIgnicao(Asset<SoundClip> partida, Asset<SoundClip> desligamento) {
    m_StartupClip = std::move(partida);
    m_StopClip = std::move(desligamento);
}

void LqmBikeEngineSound::onCreate() {
    m_Ponte = get<LqmBikeDriveSource>();
    m_Moto = get<Brivo_Pro::BrivoBikeController>();
    m_Corte = get<CorteDeGiro>();
    m_Granular = get<RoncoGranular>();
    if (!m_Fnx) m_Fnx = getInChildren<clip_engine::FnxEngineSound>(Inactive::Include);
    m_LimitadorGravadoDeFabrica = LimitadorGravadoLigado();
    // A starter clip alone is enough to go on, so m_Fnx may stay null for the component's whole
    // life and its users here test for it.
    if (!m_Fnx && !m_StartupClip && !m_Granular) {
        Log::warning(
            "[KelsaBike] {}: sem som de motor nem clipe de partida, a ignicao fica desligada. Rode Tools/Moto/Preparar TODAS as motos.",
            name());
        setEnabled(false);
        return;
    }
    if (!m_StarterSource) EncontrarStarter();
    if (m_Fnx) {
        // The Fnx stays off until the ignition; LigarOFnx turns it back on with the current rpm.
        m_Fnx->engineCurrentRPM = 0;
        m_Fnx->gasPedalPressing = false;
        m_Fnx->setEnabled(false);
    }
    m_Rpm = 0;
    if (m_CriarBotao || m_BotaoLigar) CriarBotao();
}

void LqmBikeEngineSound::EncontrarStarter() {
    const Ref<Transform> pai = m_Fnx ? m_Fnx->transform() : transform();
    // EscapamentosDaMoto::Partida looks for a child of this same name under the Fnx to set the
    // starter's volume and range. Renaming it in one place only would cut that link.
    Ref<Transform> filho = pai->find("Starter");
    if (!filho) filho = SceneObject::create("Starter", pai.get())->transform();
    m_StarterSource = filho->get<SoundSource>();
    if (m_StarterSource) return;
    m_StarterSource = filho->add<SoundSource>();
    SoarComoOMotor(*m_StarterSource, m_Fnx);
}

void LqmBikeEngineSound::CriarBotao() {
    m_Botao = std::make_shared<KelsaVeiculos::BotaoDeIgnicao>(
        "Botao Ligar Moto", m_BotaoTexto, Callback<>{this, &LqmBikeEngineSound::GirarChave}, m_BotaoAncora,
        m_BotaoPosicao, m_BotaoTamanho, m_BotaoCor);
    m_Botao->UsarBotaoExistente(m_BotaoLigar);
}

void LqmBikeEngineSound::onEnable() {
    // Removing first keeps the subscription single, so one change of output cannot rebuild the
    // sound twice.
    Audio::outputChanged.remove(this, &LqmBikeEngineSound::AoMudarOAudio);
    Audio::outputChanged.add(this, &LqmBikeEngineSound::AoMudarOAudio);
}

void LqmBikeEngineSound::onDisable() {
    Audio::outputChanged.remove(this, &LqmBikeEngineSound::AoMudarOAudio);
    Desligar(false);
    if (m_Botao) m_Botao->Atualizar(false);
}

void LqmBikeEngineSound::onDestroy() {
    if (m_Botao) m_Botao->Destruir();
}

void LqmBikeEngineSound::onUpdate() {
    // Without a usable bridge there is no key, button or cranking: the engine is put straight into
    // its running state, and again on the next update if something stops it.
    if (!PonteViva()) {
        // Nobody could turn the key of such a bike.
        if (!m_Ligada) LigarDireto();
        AlimentarFnx();
        if (m_Botao) m_Botao->Atualizar(false);
        return;
    }
    // Goes before AlimentarFnx, so an engine that catches in this frame is already fed as a
    // running one.
    if (m_Partindo) AcompanharPartida();
    AlimentarFnx();

    const bool mostrar =
        m_IgnicaoObrigatoria && (PodeLigar() || PodeDesligar() || m_Partindo || ChaveDaMoto::GirandoNa(m_Ponte));
    // Not while time stands still, as under the pause: the key would stop the frozen bike.
    if (mostrar && Time::scale() > 0 && Keyboard::pressed(m_TeclaDeLigar)) GirarChave();
    PartidaPeloAcelerador();
    if (m_Botao) AtualizarBotao(mostrar);
}

void LqmBikeEngineSound::AtualizarBotao(bool mostrar) {
    m_Botao->SemCursor = !Parada();
    const bool semComoClicar = m_Botao->Atualizar(mostrar, m_Ponte->Piloto());
    m_Botao->MostrarLigado(m_Ligada);
    // With m_NaoPega the automatic start is left out: it would only crank for 1.35 s, die and be
    // tried again.
    if (!semComoClicar || m_NaoPega) return;
    Log::warning(
        "[KelsaBike] {}: nao consegui por o botao de ligar na tela, entao liguei o motor sozinho para a moto nao ficar parada. Confira se a cena tem um Canvas em Screen Space - Overlay e um EventSystem.",
        name());
    Ligar();
}

void LqmBikeEngineSound::onLateUpdate() {
    if (!m_SilenciarSomOriginal || !m_Fnx || !m_Moto) return;
    const Brivo_Pro::BikeAudio& sons = m_Moto->bikeAudio;
    // Set again each frame, so an unmute from elsewhere lasts only until the next late update.
    // Nothing here lifts the mute when the option is turned off.
    if (sons.engineSound) sons.engineSound->setMuted(true);
    if (sons.gearShiftSound && m_SilenciarTrocaDeMarcha) sons.gearShiftSound->setMuted(true);
}

bool LqmBikeEngineSound::UsaGranular() const {
    if (!EmUso(m_Granular)) return false;
    // Readiness is asked for until it is first true and then remembered. Whether the component is
    // in use is still checked on each call, so disabling it falls back to the Fnx path.
    if (!m_GranularPronto) m_GranularPronto = m_Granular->Pronto();
    return m_GranularPronto;
}

float LqmBikeEngineSound::Teto() const {
    // A positive m_MaxRpm wins. Otherwise the Fnx limit is used, but at least 1000: a limit of 0
    // gives 1000, and 9000 stays 9000. Without an Fnx the answer is 7000.
    if (m_MaxRpm > 0) return m_MaxRpm;
    return m_Fnx ? math::max(m_Fnx->maxRPMLimit, k_MenorTeto) : k_TetoSemFnx;
}

bool LqmBikeEngineSound::PonteViva() const {
    return EmUso(m_Ponte);
}

bool LqmBikeEngineSound::PilotoEmPe() const {
    return PonteViva() && m_Ponte->Montado() && !m_Ponte->Caida();
}

void LqmBikeEngineSound::AoMontar() {
    // The key that walked him to the bike is the throttle's too: still held, it must not start the engine.
    m_GasSolto = !GasApertado();
    if (m_Ligada && m_Ponte) m_Ponte->AplicarIgnicao(true);
    if (!m_IgnicaoObrigatoria) Ligar();
}

void LqmBikeEngineSound::Ligar() {
    if (isActiveAndEnabled() && PodeLigar()) Arrancar();
}

void LqmBikeEngineSound::LigarSemPiloto() {
    // Cranks like Ligar, but asks only for a stopped engine instead of PodeLigar.
    if (isActiveAndEnabled() && Parada()) Arrancar();
}

void LqmBikeEngineSound::LigarPeloParceiro() {
    if (isActiveAndEnabled() && Parada()) LigarDireto();
}

void LqmBikeEngineSound::GirarChave() {
    // One key turn at a time. The action runs as a callback of the turn, and both callbacks test
    // again whether it is allowed, since the bike's state can change in between.
    if (!isActiveAndEnabled() || ChaveDaMoto::Girando()) return;
    if (PodeDesligar())
        ChaveDaMoto::Girar(m_Ponte, {this, &LqmBikeEngineSound::DesligarNaChave});
    else if (PodeLigar())
        ChaveDaMoto::Girar(m_Ponte, {this, &LqmBikeEngineSound::Ligar});
}

void LqmBikeEngineSound::LigarDireto() {
    m_Ligada = true;
    m_Partindo = false;
    // Raises the rpm to idle but keeps a higher one. Unlike a normal start, this path plays no
    // starter clip and does not call AplicarIgnicao on the bridge.
    m_Rpm = math::max(m_Rpm, m_IdleRpm);
    if (UsaGranular()) return m_Granular->LigarDireto();
    GarantirOuvinte();
    LigarOFnx();
}

void LqmBikeEngineSound::LigarOFnx() {
    if (!m_Fnx) return;
    // The rpm goes in before the Fnx is enabled, so it does not wake up with the value left from
    // its last run.
    m_Fnx->engineCurrentRPM = m_Rpm;
    m_Fnx->setEnabled(true);
}

void LqmBikeEngineSound::GarantirOuvinte() {
    if (!m_Fnx || m_Fnx->audioListener) return;
    // The main camera's listener is preferred; the search through the scene is only for when it
    // has none.
    if (const Ref<Camera> camera = Camera::main()) m_Fnx->audioListener = camera->get<SoundListener>();
    if (!m_Fnx->audioListener) m_Fnx->audioListener = Find::first<SoundListener>();
}

float LqmBikeEngineSound::TempoDePartida() const {
    if (m_TempoDePartida > 0) return m_TempoDePartida;
    if (UsaGranular()) return m_Granular->DuracaoDaPartida();
    if (!m_StartupClip) return k_PartidaSemClipe;
    // The engine catches 0.35 s before the clip ends, but not sooner than 0.15 s: a 2 s clip gives
    // 1.65 s, and a 0.4 s clip gives 0.15 s and not 0.05 s.
    return math::max(m_StartupClip->length() - k_FimDoClipeDePartida, k_MenorPartida);
}

void LqmBikeEngineSound::Arrancar() {
    // Only starts the cranking. The engine counts as running once AcompanharPartida sees that
    // m_PartidaAte has passed, or is shut down there at m_MorreNaPartida if it must not catch.
    m_Partindo = true;
    m_MorreNaPartida = m_NaoPega ? Time::now() + k_ArranqueQueNaoPega : k_Nunca;
    m_PartidaAte = Time::now() + TempoDePartida();
    if (UsaGranular()) {
        if (m_StarterSource) m_StarterSource->stop();
        m_Granular->Partida();
        return;
    }
    GarantirOuvinte();
    // Without a source or clip the start is silent, but it still completes, because the times are
    // already set.
    if (!m_StarterSource || !m_StartupClip) return;
    m_StarterSource->stop();
    m_StarterSource->setClip(m_StartupClip);
    m_StarterSource->play();
}

void LqmBikeEngineSound::AcompanharPartida() {
    // A positive time marks a start that will fail. The return keeps it from catching even when
    // m_PartidaAte comes first.
    if (m_MorreNaPartida > 0) {
        if (Time::now() >= m_MorreNaPartida) Desligar(false);
        return;
    }
    if (Time::now() < m_PartidaAte) return;
    m_Partindo = false;
    m_Ligada = true;
    // Must be set before LigarOFnx, which hands this value to the Fnx.
    m_Rpm = m_IdleRpm;
    if (UsaGranular()) {
        m_Granular->Pegou();
        m_FlareComecou = m_FlareNaPartida > 0 ? Time::now() : k_Nunca;
    } else {
        LigarOFnx();
    }
    // No null test here: the call relies on onUpdate having checked PonteViva first.
    m_Ponte->AplicarIgnicao(true);
}

void LqmBikeEngineSound::DesligarNaChave() {
    if (PodeDesligar()) DesligarMotor(true, true);
}

void LqmBikeEngineSound::DesligarMotor(bool comSom, bool soOAcelerador) {
    // Read before the flags are cleared, since it decides below whether there is a stop to be
    // heard and reported to the bridge.
    const bool estavaAtivo = !Parada();
    // Clearing m_GasSolto means that a throttle still held does not restart the engine; it has to
    // be released first.
    m_Ligada = m_Partindo = m_GasSolto = false;
    m_MorreNaPartida = m_FlareComecou = k_Nunca;
    FecharJanelas();
    if (m_Fnx) {
        m_Emprestimo.DevolverACarga(*m_Fnx);
        m_Emprestimo.DevolverOTom(*m_Fnx);
        m_Fnx->setEnabled(false);
    }
    // Ends the cranking before the stop clip is played on the same source.
    if (m_StarterSource) m_StarterSource->stop();
    if (!estavaAtivo) return;

    if (UsaGranular())
        m_Granular->Desligou(comSom);
    else if (comSom && m_StarterSource && m_StopClip)
        m_StarterSource->playOnce(m_StopClip);

    if (!m_Ponte) return;
    // Turning the key off takes the first branch and leaves AplicarIgnicao uncalled.
    if (soOAcelerador)
        m_Ponte->AplicarMotorDesligadoAndando(true);
    else
        m_Ponte->AplicarIgnicao(false);
}

/// Looked up once, on first use: the provider may be fitted after the engine.
Ref<Brivo_Pro::BikeInputProvider> LqmBikeEngineSound::Entrada() {
    // A failed search is remembered too: a provider added after the first call is not found.
    if (!std::exchange(m_ProcurouEntrada, true)) m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    return m_Entrada;
}

bool LqmBikeEngineSound::GasApertado() {
    const Ref<Brivo_Pro::BikeInputProvider> entrada = Entrada();
    return entrada && (entrada->ToqueAcelerar > k_GasEmRepouso || Keyboard::held(entrada->AccelerateKey));
}

void LqmBikeEngineSound::PartidaPeloAcelerador() {
    if (!GasApertado()) {
        // Letting go arms the throttle start, and the start disarms it, so holding the throttle
        // cranks once. A press that comes while starting is not allowed stays armed and starts the
        // engine as soon as it is.
        m_GasSolto = true;
    } else if (m_GasSolto && PodeLigar() && !ChaveDaMoto::Girando() && !ChaveDaMoto::Travada()) {
        m_GasSolto = false;
        Ligar();
    }
}

void LqmBikeEngineSound::AoMudarOAudio(bool trocouODispositivo) {
    // Only a running Fnx needs this. With the engine off, the layers come up on the next
    // LigarOFnx, and the granular sound is not handled here.
    if (!m_Fnx || !m_Ligada || !m_Fnx->enabled() || UsaGranular()) return;
    LogDoSom(trocouODispositivo ? "outro aparelho de som, refazendo as camadas"
                                : "saida reaberta, refazendo as camadas");
    // Switching off and on again restarts the Fnx at the current rpm without touching m_Ligada, so
    // for the bike the engine never stopped.
    m_Fnx->setEnabled(false);
    LigarOFnx();
}

void LqmBikeEngineSound::LogDoSom(std::string_view texto) const {
    Log::info("[Som] {}: {}", name(), texto);
}

} // namespace KelsaBikeIntegration
