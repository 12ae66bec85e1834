#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "game/bike/rider/MotoCongelada.h"

#include <array>
#include <vector>

namespace engine {
class RigidBody;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

class Vekt_WheelCollider;

namespace KelsaGuincho {

/// The player's vehicle, a bike or a car, seen as the flatbed's load: measured once (axles, ends, front wheel, the
/// ground point between the axles), frozen so that the impound scene can move it by hand, posed from that base point
/// and a heading, its wheels spun by the distance rolled, and given back as it was.
class CargaDoGuincho {
public:
    explicit CargaDoGuincho(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);

    /// Measures again: axles, base point, ends, the pose relative to the base and the rest pose.
    void Medir();
    /// Freezes physics and controllers, once until `Soltar`.
    void Congelar();
    bool Congelado() const { return m_Gelo.Congelada(); }
    /// Unfreezes; with `noChao` the vehicle first goes back to its pose of the last measuring.
    void Soltar(bool noChao);
    /// Places the vehicle so that its base frame has that pose.
    void Posar(Vec3 basePos, Quat baseRot);
    /// Spins the wheels by a distance rolled, negative backwards.
    void Rolar(float metros);

    /// Looking along `FrenteAgora` with world up.
    Quat RotacaoDaBaseAgora() const;

    Ref<KelsaVeiculos::VeiculoDaGaragem> Veiculo;
    bool EhMoto = false;
    Ref<SceneObject> Raiz;
    /// From the base point forward to the front axle.
    float EntreFrente = 0.7f;
    /// From the rear axle forward to the base point.
    float EntreTras = 0.7f;
    float PontaDaFrente = 1.1f;
    float PontaDeTras = 1.1f;
    float RaioDaFrente = 0.3f;
    /// On the ground, midway between the axles.
    Vec3 BaseAgora;
    /// Flat and of unit length.
    Vec3 FrenteAgora = Vec3::forward();

private:
    bool Rodas(Vec3& frente, Vec3& centroDaFrente, Vec3& centroDeTras, float& raioDaFrente, float& raioDeTras);
    Bounds Caixa() const;
    void Pontas(Vec3 base, Vec3 frente, float& aFrente, float& atras) const;
    static float ChaoEstatico(Vec3 de, float reserva);
    static void GirarRoda(Transform* roda, Transform* pai, float raio, float metros);

    Vec3 m_RelPos;
    Quat m_RelRot;
    Vec3 m_Pos0;
    Quat m_Rot0;
    Ref<RigidBody> m_Corpo;
    KelsaBikeIntegration::MotoCongelada m_Gelo;
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    std::vector<Ref<Vekt_WheelCollider>> m_RodasVekt;
    std::vector<bool> m_RodasLigadas;
};

} // namespace KelsaGuincho
