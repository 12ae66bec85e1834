#pragma once

#include "engine/Prelude.h"

namespace engine {
struct Probe;
}

namespace KelsaCarIntegration {

/// Asks the physics about the ground and the room around a car. Neither the car nor its driver is ever in the way.
class Sondas {
public:
    /// The driver may be null.
    Sondas(const Transform& carro, Ref<SceneObject> piloto);

    /// Whether he can stand on the ground there.
    bool VagaLivre(Vec3 ponto);
    /// Whether he can walk from one point to the other, with the floor at those heights.
    bool CaminhoLivreEntre(Vec3 de, Vec3 ate, float chaoDeY, float chaoAteY);
    /// What made the last of those two false.
    std::string NomeDoBloqueio() const;

    /// The highest ground under a point that is not above `teto`.
    std::optional<Vec3> ChaoReal(Vec3 origem, float teto = math::kInfinity) const;
    std::optional<Vec3> AcharChaoSob(const Transform& piloto) const;
    /// Nothing when the foot is over the car itself.
    std::optional<Vec3> ChaoForaDoCarro(Vec3 pe) const;

private:
    bool DoCarro(const Collider& colisor) const;
    bool DoPiloto(const Collider& colisor) const;
    bool Alheio(const Collider& colisor) const { return !DoCarro(colisor) && !DoPiloto(colisor); }
    std::optional<Vec3> PrimeiroChao(Vec3 origem, Vec3 baixo, float alcance, float teto) const;
    bool Desocupado(const Probe& forma, std::string_view seSaturar);

    const Transform& m_Carro;
    Ref<SceneObject> m_Piloto;
    LayerMask m_Camadas;
    Ref<Collider> m_Bloqueio;
};

} // namespace KelsaCarIntegration
