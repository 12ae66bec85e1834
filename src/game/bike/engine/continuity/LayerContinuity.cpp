/*
 * Keeps a clip engine's loops in step by starting them all at one moment of the audio clock. Each
 * late update compares the watched sources and clips with those last scheduled, and any difference
 * restarts the whole set. With no difference, and once the start has had time to settle, it checks
 * that the loops still play, and warns at most once per restart. Turning the engine's audio on or
 * off enables or disables the clip engine and stops or plays the shutdown sound.
 */
#include "game/bike/engine/continuity/LayerContinuity.h"

#include "engine/audio/Audio.h"
#include "game/bike/engine/Comum.h"

namespace KelsaBikeIntegration {

using clip_engine::Layer;

namespace {

constexpr double kSecondsToSettle = 0.25;

} // namespace

void LayerContinuity::onCreate() {
    if (!fnx) fnx = get<clip_engine::FnxEngineSound>();
    // A layer paused by distance would fall out of step.
    if (fnx) fnx->pauseWhenFar = false;
}

void LayerContinuity::StartEngineAudio() {
    if (!fnx) return;
    if (shutdown) shutdown->stop();
    fnx->setEnabled(true);
}

void LayerContinuity::StopEngineAudio() {
    if (!fnx || !fnx->enabled()) return;
    fnx->setEnabled(false);
    if (shutdown && shutdown->clip()) shutdown->play();
}

void LayerContinuity::onLateUpdate() {
    if (!EmUso(fnx)) return;
    bool changed = false;
    // Nothing is scheduled until every watched layer has a source and a clip, so restart() can use
    // them without checking.
    for (int index = 0; index < m_layers; ++index) {
        const Ref<SoundSource> voice = fnx->source(Layer(index));
        if (!voice || !voice->clip()) return;
        changed = changed || voice != scheduledVoices[index] || voice->clip() != scheduledClips[index];
    }
    if (changed)
        restart();
    else if (!warned && Audio::clock() >= scheduledAt + kSecondsToSettle)
        verify();
}

void LayerContinuity::restart() {
    scheduledAt = Audio::clock() + m_leadSeconds;
    warned = false;
    for (int index = 0; index < m_layers; ++index) {
        const Ref<SoundSource> voice = scheduledVoices[index] = fnx->source(Layer(index));
        scheduledClips[index] = voice->clip();
        prepare(*voice, index);
        RecomecarLaco(*voice, scheduledAt);
    }
}

void LayerContinuity::verify() {
    warned = std::any_of(scheduledVoices.begin(), scheduledVoices.begin() + m_layers,
                         [](const Ref<SoundSource>& voice) { return !voice->isPlaying() || !voice->looping(); });
    if (!warned) return;
    Log::warning(
        "{}: uma camada parou ou perdeu loop. Verifique outro controlador/otimizacao antes de avaliar as transicoes.",
        m_label);
}

} // namespace KelsaBikeIntegration
