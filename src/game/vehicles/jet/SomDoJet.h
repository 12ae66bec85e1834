#pragma once

#include "engine/Prelude.h"

namespace engine {
class SoundSource;
class SoundClip;
} // namespace engine

namespace KelsaJet {

class JetSki;

/// The jet ski's engine, cross-faded over four loops by engine speed, the water rushing under it, the winch and its
/// splashes. Silent without the recipe.
class SomDoJet : public Behaviour {
public:
    /// The engine speed at which each loop is loudest: idle, low, middle, high.
    static constexpr std::array<float, 4> k_Centros = {0.1f, 0.38f, 0.66f, 0.95f};
    static constexpr float k_EntreRespingos = 0.4f;

    /// A landing, 0..1.
    void Baque(float forca);
    void Guincho(bool ligar);

    /// What a loop's volume heads for, and its pitch, at that engine speed; `f` is the effects level.
    static float VolumeDoMotor(int camada, float rotacao, float f);
    static float TomDoMotor(int camada, float rotacao, bool bicoNaAgua);

    const std::array<Ref<SoundSource>, 4>& Motor() const { return m_Motor; }
    Ref<SoundSource> Agua() const { return m_Agua; }
    Ref<SoundSource> FonteDoGuincho() const { return m_Guincho; }
    Ref<SoundSource> Efeitos() const { return m_Efeitos; }

    void onStart();
    void onUpdate() { NoQuadro(); }

private:
    void NoQuadro();
    Ref<SoundSource> Fonte(Asset<SoundClip> clipe, bool repete);

    std::array<Ref<SoundSource>, 4> m_Motor;
    Ref<SoundSource> m_Agua;
    Ref<SoundSource> m_Guincho;
    Ref<SoundSource> m_Efeitos;
    Ref<JetSki> m_Jet;
    bool m_Ligado = false;
    float m_Proximo = 0;
};

} // namespace KelsaJet
