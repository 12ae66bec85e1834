#pragma once

#include "framework/clip_engine/FnxEngineSound.h"

namespace KelsaBikeIntegration {

/// Sits on a clip engine and restarts all its loops on one sample whenever any is rebuilt. A moment later it checks
/// that they still play.
class LayerContinuity : public Behaviour {
public:
    /// After the clip engine has built its sources.
    static constexpr int kOrder = 100;

    Ref<clip_engine::FnxEngineSound> fnx;
    Ref<SoundSource> shutdown;

    void StartEngineAudio();
    void StopEngineAudio();

    void onCreate();
    void onLateUpdate();

protected:
    /// Watches the first `layers` loops, and starts them `leadSeconds` ahead. `label` heads its warning.
    LayerContinuity(const char* label, int layers, double leadSeconds)
        : m_label(label), m_layers(layers), m_leadSeconds(leadSeconds) {}

    virtual void prepare(SoundSource& voice, int index) const {}

private:
    void restart();
    void verify();

    const char* m_label;
    int m_layers;
    double m_leadSeconds;
    std::array<Ref<SoundSource>, clip_engine::kLayerCount> scheduledVoices;
    std::array<Asset<SoundClip>, clip_engine::kLayerCount> scheduledClips;
    double scheduledAt = 0;
    bool warned = false;
};

} // namespace KelsaBikeIntegration
