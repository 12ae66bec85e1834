#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}
namespace onfoot {
class CharacterMotor;
}
namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}
namespace KelsaCarIntegration {
class VektDriveSource;
}
class Vekt_CarController;

namespace KelsaVeiculos {

class VeiculoDaGaragem;

/// A vehicle that goes with the player when he is moved.
struct VeiculoNoRespawn {
    Ref<Transform> Raiz;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> Moto;
    Ref<KelsaCarIntegration::VektDriveSource> Carro;
    Ref<RigidBody> Corpo;

    /// The one he is in or on.
    static std::optional<VeiculoNoRespawn> DoJogador(Ref<SceneObject> jogador);
    static VeiculoNoRespawn De(Ref<KelsaCarIntegration::VektDriveSource> carro);
    static VeiculoNoRespawn De(Ref<KelsaBikeIntegration::LqmBikeDriveSource> moto);
    static std::optional<VeiculoNoRespawn> DaGaragem(Ref<VeiculoDaGaragem> veiculo);
    /// Drops the car there with its trailers, and carries or places the player.
    void MoverCarro(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 chao, Quat rotacao) const;
    /// Sets the root of the car that this controller drives at that pose, and each trailer it tows behind it at its
    /// hitch, all at rest.
    static void PorComReboques(Ref<Vekt_CarController> carro, Transform& raiz, Vec3 onde, Quat rotacao);
};

} // namespace KelsaVeiculos
