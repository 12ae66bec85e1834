// An exhaust with recordings of its own.

#include "engine/audio/Audio.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"

namespace KelsaBikeIntegration {

using namespace clip_engine;

namespace {

constexpr float k_MenorDistancia = 0.1f;
/// Seconds ahead, so that the mixer has all the loops before the first starts.
constexpr double k_AvancoDaSincronia = 0.05;

} // namespace

void EscapamentosDaMoto::AplicarRoncoGravado(Asset<PerfilDeRoncoDaMoto> perfil, bool canoDireto) {
    if (!perfil || !perfil->Utilizavel()) {
        Log::error("[Escapamento] Perfil de ronco incompleto em {}{}. A troca de audio foi cancelada.", name(),
                   perfil ? " (" + perfil->name() + ")" : "");
        return;
    }
    // A profile with only exterior recordings uses the same clips in both views, so a change of
    // view alone needs no rebuild.
    const bool mesmosClipes = m_HelmetAplicado == fnx->interior || perfil->somenteExterior;
    if (perfil == m_PerfilAplicado && canoDireto == m_SomDireto && mesmosClipes) {
        m_HelmetAplicado = fnx->interior;
        return;
    }
    // If this bike owns the shared mixer parameters, it gives them back before the output group
    // may change.
    Soltar();
    // A refused calibration leaves here, before the clips and the record of what is applied
    // change.
    if (!Calibrar(perfil)) return;

    const ClipesDeRoncoDaMoto& clipes = perfil->Clipes(fnx->interior);
    clipes.Aplicar(*fnx);
    // Needs both the bike's own setting and a limiter recording in this set.
    fnx->useLimiter = m_Originais.corte && clipes.TemLimitador();
    DevolverAgressividade(false);
    fnx->minDistance = math::max(perfil->distanciaMinima, k_MenorDistancia);
    // In these cases SuavizarEntradaDoCorte lowers the top layer along the limiter's curve, so the
    // ducking is set to 1 in place of the bike's own value.
    const bool semDegrau = perfil->transicaoSuaveNoCorte || perfil->UsarContinuidade(*fnx);
    fnx->limiterDucking = semDegrau ? 1 : m_Originais.reducaoDoLimitador;
    fnx->audioMixer = perfil->mixerDeSaida ? perfil->mixerDeSaida : m_Originais.mixer;
    fnx->drivesMixer = false;

    m_PerfilAplicado = perfil;
    m_SomDireto = canoDireto;
    m_HelmetAplicado = fnx->interior;
    // Reads `m_PerfilAplicado`, so it must come after that is set.
    EntregarClipesDeIgnicao();
    Estalos(false);
    Partida(canoDireto);
    FontesDaPonteira();
    if (fnx->isActiveAndEnabled()) fnx->rebuild();
}

/// From the bike's own curves, so that a profile never inherits the calibration of the one before.
bool EscapamentosDaMoto::Calibrar(const Asset<PerfilDeRoncoDaMoto>& perfil) {
    for (int degrau = 0; degrau < kSteadyStepCount; ++degrau)
        fnx->pitchCurve(Step(degrau)) = m_Originais.curvasDeTom[degrau];
    fnx->limiterVolumeCurve = m_Originais.curvaDoCorte;
    fnx->pauseWhenFar = m_Originais.otimizacao;
    // Forgetting the voice makes the next synchronisation restart the loops, even if the engine
    // keeps its sources.
    m_PrimeiraVozSincronizada = nullptr;
    if (perfil->AplicarTomAlinhado(*fnx)) return true;

    // Remembers the last refused profile, so that repeated tries with it log only once.
    if (std::exchange(m_PerfilRecusado, perfil) != perfil)
        Log::error("[Escapamento] Calibracao de pitch invalida em {}", perfil->name());
    return false;
}

void EscapamentosDaMoto::EntregarClipesDeIgnicao() {
    const Ref<LqmBikeEngineSound> motor = get<LqmBikeEngineSound>();
    if (!motor) return;
    const ClipesDeRoncoDaMoto& clipes = m_PerfilAplicado->Clipes(fnx->interior);
    // Each clip falls back by itself, so a profile may bring its own start and borrow the stop.
    // With no original profile the fallback is the profile itself, and a missing clip stays
    // missing.
    const ClipesDeRoncoDaMoto& reserva = roncoOriginal ? roncoOriginal->Clipes(fnx->interior) : clipes;
    motor->DefinirClipesDeIgnicao(clipes.partida ? clipes.partida : reserva.partida,
                                  clipes.desligamento ? clipes.desligamento : reserva.desligamento);
}

void EscapamentosDaMoto::ManterRoncoGravado() {
    if (!fnx) return;
    if (fnx->interior != m_HelmetAplicado) {
        AplicarRoncoGravado(m_PerfilAplicado, m_SomDireto);
        // Also when it failed: it is not tried every frame, and going back to the other view calibrates that anew.
        m_HelmetAplicado = fnx->interior;
    }
    if (!fnx->isActiveAndEnabled()) return;
    const bool continuidade = m_PerfilAplicado->UsarContinuidade(*fnx);
    if (continuidade) SincronizarFaixasContinuas();
    if (continuidade || m_PerfilAplicado->transicaoSuaveNoCorte) SuavizarEntradaDoCorte();
}

void EscapamentosDaMoto::SincronizarFaixasContinuas() {
    const Ref<SoundSource> lenta = fnx->source(Layer::Idle);
    // The idle's source stands for the whole set: while it is the one last synchronised, nothing
    // is restarted.
    if (!lenta || lenta == m_PrimeiraVozSincronizada) return;
    for (int camada = 0; camada < kSteadyLayerCount; ++camada) {
        const Ref<SoundSource> voz = fnx->source(Layer(camada));
        // The voice is not remembered yet, so the next call tries again; a partial start would
        // leave the late layers out of step.
        if (!voz || !voz->clip()) return;
    }
    const double quando = Audio::clock() + k_AvancoDaSincronia;
    for (int camada = 0; camada < kSteadyLayerCount; ++camada) RecomecarLaco(*fnx->source(Layer(camada)), quando);
    m_PrimeiraVozSincronizada = lenta;
}

void EscapamentosDaMoto::SuavizarEntradaDoCorte() {
    const Ref<SoundSource> maisAlta = fnx->source(Layer::VeryHighOn);
    const Curve& curva = fnx->limiterVolumeCurve;
    if (!fnx->useLimiter || !fnx->clip(Layer::Limiter) || !maisAlta || fnx->maxRPMLimit <= 0 || curva.empty()) return;
    const float giro = fnx->rpmRatio();
    // Below the curve's first key the top layer is left as it is. From there on, a limiter curve
    // at 0.3 leaves it 0.7 of its volume.
    if (giro >= curva.keys().front().time)
        maisAlta->setVolume(maisAlta->volume() * (1 - math::clamp01(curva.evaluate(giro))));
}

} // namespace KelsaBikeIntegration
