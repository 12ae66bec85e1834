#pragma once

#include "engine/Prelude.h"

#include <optional>

namespace engine {
class Animator;
}

namespace KelsaLavaRapido {

/// The paying customer stretches its right arm towards the player with a green banknote, holds it while the pay card
/// shows, lets the note vanish when the money is handed over, and lowers the arm. Posed over the animation.
class GestoDoCliente : public Behaviour {
public:
    static constexpr int kOrder = 15600; // after the bodies have posed

    /// None for no animator or a rig that is not humanoid.
    static Ref<GestoDoCliente> De(Ref<Animator> anim);

    Ref<SceneObject> Para;
    float Quer = 0;
    bool Entregou = false;
    /// The customer will not pay: he holds nothing out, so the arm stays down and no note shows.
    bool SemPagar = false;

    float Peso() const { return m_Peso; }
    Ref<SceneObject> Nota() const { return m_Nota; }
    /// Where the hand holds the note out, whatever the weight; none without the shoulders' bones.
    std::optional<Vec3> PontoDaEntrega() const;

    void onLateUpdate();

private:
    void Posar(float dt);
    Vec3 Alcance(Vec3 ombros) const;

    Ref<Animator> m_Anim;
    Ref<Transform> m_Braco, m_Antebraco, m_Mao, m_BracoE, m_Medio, m_Indicador, m_Minimo;
    Ref<SceneObject> m_Nota;
    float m_Peso = 0;
};

} // namespace KelsaLavaRapido
