#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;
class Vekt_TrailerController;

namespace engine {
class Collider;
class Joint;
class RigidBody;
class WheelCollider;
} // namespace engine

namespace KelsaReboque {

/// Placed on the root of a plain trailer model (four wheel dummies and a hitch node), it turns the model into a
/// trailer that a car can tow: a new root with a body on wheel colliders, a body box, a support leg under the hitch
/// and the car package's trailer controller with its joint.
class CarretinhaAvulsa : public Behaviour {
public:
    /// After the car package's trailer controller, whose own parking brake its brake replaces.
    static constexpr int kOrder = 1;
    static constexpr std::array<std::string_view, 4> k_Dummies{"wheel_rf_dummy", "wheel_lf_dummy", "wheel_lb_dummy",
                                                               "wheel_rb_dummy"};

    struct Roda {
        Ref<WheelCollider> Colisor;
        Ref<Transform> Malha; ///< Null for a wheel without a mesh.
        Quat Rotacao;         ///< The mesh's, in the root's frame at build time.
        Vec3 Deslocamento;    ///< The mesh pivot from the wheel centre, in the root's frame at build time.
    };

    std::string m_NomeDoEngate = "hookup";
    float m_Massa = 450;       ///< kg, at least 50
    float m_Curso = 0.18f;     ///< m of suspension travel, 0.05..0.5
    float m_FreioSolta = 3000; ///< brake torque on every wheel while unhitched
    float m_Inclinacao = 25;   ///< degrees of pitch at the hitch, both ways
    float m_Rolagem = 15;      ///< degrees of roll at the hitch
    bool m_Logar = false;

    static const std::vector<Ref<CarretinhaAvulsa>>& Todas();

    bool Pronta() const { return m_Pronta; }
    bool Engatada() const;
    Ref<Vekt_CarController> CarroQuePuxa() const;
    /// The hitch node in the world; the component's own position without one.
    Vec3 PontoDoEngate() const;
    /// As the log names it.
    std::string Nome() const;
    Ref<Transform> Raiz() const { return m_Raiz; }
    Ref<RigidBody> Corpo() const { return m_Corpo; }
    Ref<Joint> Junta() const;
    Ref<Vekt_TrailerController> Reboque() const { return m_Reboque; }
    const std::vector<Roda>& Rodas() const { return m_Rodas; }

    /// Puts its hitch node on `engateMundo`, the car's hitch, and couples it. On a refusal `motivo` says why.
    bool Engatar(Ref<Vekt_CarController> carro, Vec3 engateMundo, std::optional<std::string>& motivo);
    void Soltar();

    void onCreate();
    void onEnable();
    void onDisable();
    void onPhysicsStep();
    void onLateUpdate();

private:
    void Montar();
    float RaioDaRoda(const Transform& malha) const;
    /// In the root's frame, over the visible meshes that are not wheels; none without any.
    std::optional<Bounds> LimitesDoCorpo(const Transform& modelo,
                                         const std::function<bool(const Transform&)>& ehRoda) const;
    void GarantirEngateNoCarro(Vekt_CarController& carro) const;
    void IgnorarColisoes(const Vekt_CarController& carro);
    void RestaurarColisoes();

    /// Found while building, before the root exists.
    struct Achada {
        Ref<Transform> Dummy;
        Ref<Transform> Malha;
    };

    static Static<std::vector<Ref<CarretinhaAvulsa>>> s_Todas;

    Transient<std::vector<Roda>> m_Rodas;
    Transient<std::vector<std::pair<Ref<Collider>, Ref<Collider>>>> m_Ignorados;
    Ref<Transform> m_Raiz;
    Ref<RigidBody> m_Corpo;
    Ref<Vekt_TrailerController> m_Reboque;
    Ref<Transform> m_Hookup;
    Ref<Vekt_CarController> m_CarroDoEngate;
    bool m_Pronta = false;
};

} // namespace KelsaReboque

namespace KelsaJet {
// The jet ski's own trailer is built on this one.
using KelsaReboque::CarretinhaAvulsa;
} // namespace KelsaJet
