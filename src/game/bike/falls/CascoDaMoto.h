#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// A bike's visible body as a few points and two wheels, in the space of its lean transform. Indices run over the
/// points and then the wheels.
class CascoDaMoto {
public:
    /// Every point of the body, and the wheels on their extended suspension.
    static CascoDaMoto DeApoio(const Brivo_Pro::BrivoBikeController& moto, float meiaLarguraDoPneu);
    /// `apoio`, then the body as it was posed, cut off where it was under the ground.
    static CascoDaMoto DeQueda(const Brivo_Pro::BrivoBikeController& moto, float meiaLarguraDoPneu, Vec3 apoio,
                               const Pose& pose, const Plane& chao);

    int Tamanho() const { return int(m_Pontos.size() + m_Rodas.size()); }
    /// In the world. A wheel answers where it would touch ground with that normal; a negative index, the pose itself.
    Vec3 PontoDoCasco(int indice, const Pose& pose, Vec3 normal) const;
    /// How far under the ground it started: zero or less.
    float Piso(int indice) const;
    /// The height of the lowest of them; nothing for an empty hull.
    std::optional<float> Folga(const Pose& pose, const Plane& chao) const;
    Vec3 PontoDaRodaEm(Vec3 centro, float raio, const Pose& pose, Vec3 normal) const;

private:
    struct Ponto {
        Vec3 lugar;
        float piso = 0;
        float raio = 0; ///< Of a wheel.
    };

    explicit CascoDaMoto(float meiaLarguraDoPneu) : m_MeiaLarguraDoPneu(meiaLarguraDoPneu) {}
    void PorRodas(const Brivo_Pro::BrivoBikeController& moto, Ref<Transform> frente, Ref<Transform> tras);
    void PorPecasCortadas(std::span<const std::vector<Vec3>> pecas, const Pose& pose, const Plane& chao);

    float m_MeiaLarguraDoPneu;
    std::vector<Ponto> m_Pontos;
    std::vector<Ponto> m_Rodas;
};

} // namespace KelsaBikeIntegration
