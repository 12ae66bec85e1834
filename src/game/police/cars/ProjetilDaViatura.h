#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// A shot from a police vehicle: it flies straight along its forward axis, stops at the first thing it meets and
/// is gone after a while.
class ProjetilDaViatura : public Behaviour {
public:
    float Velocidade = 160;
    float Vida = 1.5f;
    LayerMask Mascara = ~LayerMask(0);
    /// What it hit, or null while it flies.
    Ref<Collider> Acertou;

    void onEnable();
    void onUpdate();

private:
    float m_Ate = 0;
};

} // namespace ZavivuvAzuv
