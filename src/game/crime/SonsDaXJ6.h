#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KelsaXJ6 {

/// The stolen-bike mission's sounds: the lock-pick's taps and the success on the interface source, the chop shop's
/// metal and looping torch on a source moved to where they happen.
class SonsDaXJ6 : public Behaviour {
public:
    Ref<SoundSource> m_UI;
    Ref<SoundSource> m_Vadarez;
    Asset<SoundClip> m_Acerto;
    Asset<SoundClip> m_Erro;
    Asset<SoundClip> m_Metal;
    Asset<SoundClip> m_Solda;
    Asset<SoundClip> m_Concluiu;

    /// One tap of the lock-pick.
    void Clique(bool acerto);
    void Concluiu();
    /// A part comes off, or the battery out.
    void Metal(Vec3 posicao);
    /// The torch, looping while on.
    void Solda(Vec3 posicao, bool ligar);
};

/// Two materials of the chop shop's scenery, kept with the scene; nothing reads them.
class VadarezDaXJ6 : public Behaviour {
public:
    Asset<Material> m_Metal;
    Asset<Material> m_Ambar;
};

} // namespace KelsaXJ6
