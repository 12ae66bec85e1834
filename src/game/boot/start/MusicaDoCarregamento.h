#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundClip;
class SoundSource;
} // namespace engine

namespace KelsaInicio {

/// The loading music. Each time it starts in another quarter of the track, and fades in.
class MusicaDoCarregamento : public Behaviour {
public:
    /// Null without a track.
    static Ref<MusicaDoCarregamento> Criar(const SceneEntity* pai, Asset<SoundClip> faixa);

    /// Fades out, across a change of scene if need be, and removes itself. Only the first call counts.
    void Finalizar(float duracao);

    Routine onStart();
    void onUpdate();

private:
    Routine Sair(float duracao);
    void AplicarVolume();

    Ref<SoundSource> m_Fonte;
    float m_Entrada = 0; ///< Seconds since it began to play.
    float m_Ganho = 0;
    bool m_Iniciou = false;
    bool m_Saindo = false;
};

} // namespace KelsaInicio
