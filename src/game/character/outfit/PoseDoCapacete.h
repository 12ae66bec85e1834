#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
} // namespace engine

namespace KelsaPersonagem {

/// The recorded gesture of putting a helmet on with both hands.
class PoseDoCapacete : public Resource {
public:
    /// Null while the game has none at that resource path.
    static Asset<PoseDoCapacete> Carregar(const std::string& caminho);
    bool Valida() const;
};

/// That gesture baked on one avatar.
class PoseGravadaDoCapacete {
public:
    /// Null when it cannot be baked on that avatar; may throw.
    static std::shared_ptr<PoseGravadaDoCapacete> Gravar(const Ref<Animator>& anim, const PoseDoCapacete& pose);
    /// `lado` 0 left, 1 right.
    void AplicarBraco(int lado, float tempo, float ombro, float braco, float mao);
    void Inclinar(Vec3 eixo, float graus);
};

} // namespace KelsaPersonagem
