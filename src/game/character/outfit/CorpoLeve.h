#pragma once

#include "engine/Prelude.h"

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
} // namespace engine

namespace KelsaPersonagem {

/// On each of the player's models: draws his body lighter at the lowest quality level (`PecasDoBase::CorpoLeve`),
/// where the rider is a few hundred pixels tall and his triangles cost more than they show. The model that wears the
/// wardrobe's pieces swaps its own body (`VestirAsPecas::SetLeveNoBaixo`); on the others the body's own mesh and
/// its light copy take turns, and another system's mesh on the body stays. Where the level says so
/// (`QualityLevel::lightCasters`), the light copy casts the full body's shadow.
class CorpoLeve : public Behaviour {
public:
    void onEnable();
    void onUpdate();

    bool Leve() const { return m_Leve; }

private:
    void Escolher();

    Ref<SkinnedMeshRenderer> m_Corpo;
    Asset<Mesh> m_Completo;
    bool m_Leve = false;
    bool m_Sombra = false;
};

} // namespace KelsaPersonagem
