#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}
namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
}
namespace KelsaCarIntegration {
class VektDriveSource;
}

namespace KelsaVeiculos {

/// Marks the root of a vehicle spawned for the player, and lists them all.
class VeiculoDaGaragem : public Behaviour {
public:
    /// Its id in the catalogue.
    std::string m_Id;

    /// The enabled ones, in the order they were enabled.
    static const std::vector<Ref<VeiculoDaGaragem>>& Todos();
    static Ref<VeiculoDaGaragem> Achar(std::string_view id);
    static Ref<KelsaBikeIntegration::LqmBikeDriveSource> MotoMontada();
    static bool AlgumPilotado();
    static void Reiniciar();

    void Preencher(std::string id, Ref<SceneObject> modelo);
    const std::string& Id() const { return m_Id; }
    /// The template it was made from.
    Ref<SceneObject> Modelo() const { return m_Modelo; }

    // Looked up once, so parts added later are not seen. Each may be null.
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> Moto();
    Ref<KelsaCarIntegration::VektDriveSource> Carro();
    Ref<RigidBody> Corpo();
    /// Its centre of mass.
    Vec3 Centro();
    /// Mounting, dismounting and falling do not count.
    bool Pilotado();

    void onEnable();
    void onDisable();

private:
    void Procurar();

    Ref<SceneObject> m_Modelo;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Moto;
    Ref<KelsaCarIntegration::VektDriveSource> m_Carro;
    Ref<RigidBody> m_Corpo;
    bool m_Procurou = false;
};

} // namespace KelsaVeiculos
