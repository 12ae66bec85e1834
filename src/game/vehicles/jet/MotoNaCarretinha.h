#pragma once

#include "engine/Prelude.h"
#include "game/bike/rider/MotoCongelada.h"

namespace engine {
class Collider;
class RigidBody;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace KelsaJet {

/// A bike held by the jet trailer: measured once by its wheel contacts, frozen while it rides and given back as it
/// was, placed by a base pose or by where its two wheels touch, its wheels spun as it rolls.
class MotoNaCarretinha {
public:
    explicit MotoNaCarretinha(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo);
    MotoNaCarretinha(Ref<Transform> raiz, Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte, std::string id);

    Ref<KelsaVeiculos::VeiculoDaGaragem> Veiculo;
    std::string Id;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> Ponte;
    Ref<Transform> Raiz;

    float EntreFrente() const { return m_EntreFrente; }
    void SetEntreFrente(float metros) { m_EntreFrente = metros; }
    float EntreTras() const { return m_EntreTras; }
    void SetEntreTras(float metros) { m_EntreTras = metros; }
    float RaioDaFrente() const { return m_RaioDaFrente; }
    void SetRaioDaFrente(float metros) { m_RaioDaFrente = metros; }
    float RaioDeTras() const { return m_RaioDeTras; }
    void SetRaioDeTras(float metros) { m_RaioDeTras = metros; }
    bool Congelada() const { return m_Gelo.Congelada(); }

    void Rodas(Vec3& contatoF, Vec3& contatoT, Vec3& frente, Vec3& cima) const;
    void BaseAtual(Vec3& basePos, Vec3& frente, Vec3& cima) const;
    void Medir();
    void Congelar(std::span<const Ref<Collider>> naoBaterEm);
    void IgnorarColisoes(std::span<const Ref<Collider>> outros);
    void Soltar();
    void Posar(Vec3 basePos, Quat rot);
    void PosarPelasRodas(Vec3 contatoFrente, Vec3 contatoTras, Vec3 lateral);
    void Rolar(float metros);
    static void GirarRoda(Transform* roda, Transform* pai, float raio, float metros);

private:
    Ref<Brivo_Pro::BrivoBikeController> m_Lqm;
    Ref<RigidBody> m_Corpo;
    float m_EntreFrente = 0.65f;
    float m_EntreTras = 0.65f;
    float m_RaioDaFrente = 0.3f;
    float m_RaioDeTras = 0.3f;
    Vec3 m_RelPos;
    Quat m_RelRot = Quat::identity();
    KelsaBikeIntegration::MotoCongelada m_Gelo;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> m_Ignorados;
};

} // namespace KelsaJet
