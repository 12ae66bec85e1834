#pragma once

#include "engine/Prelude.h"

namespace engine {
class MeshRenderer;
}

namespace KelsaXJ6 {

/// A small blinking, bobbing sphere in the world where the player must stand and work.
class PontoPiscando : public Behaviour {
public:
    static constexpr float k_Tamanho = 0.075f;

    static Ref<PontoPiscando> Criar();
    void Mostrar(bool mostrar, Vec3 lugar);

    bool Visivel() const { return m_Visivel && object()->activeInHierarchy(); }
    Vec3 Lugar() const { return m_Lugar; }
    /// Whether the sphere is drawn in this frame's blink.
    bool Aceso() const;

    void onLateUpdate();

private:
    Ref<MeshRenderer> m_Bola;
    Vec3 m_Lugar;
    bool m_Visivel = false;
};

} // namespace KelsaXJ6
