#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;
class Vekt_Camera;
class Vekt_CarController;
class Vekt_SceneManager;

namespace KelsaVeiculos {

/// The registry of the live cars, so that no system searches the scene for them. The lists are the live ones: do not
/// enable or disable a car while walking them.
class Frota {
public:
    /// Changes whenever a car comes or goes.
    static int Versao();
    static const std::vector<Ref<Qzt_CarController>>& Trafego();
    /// The cars with a full drivetrain: the player's, parked ones and those with an AI driver.
    static const std::vector<Ref<Vekt_CarController>>& Vekt();
    /// Null unless it is active.
    static Ref<Vekt_SceneManager> GerenteVkt();
    static Ref<Vekt_Camera> CameraVkt();

    static void NoBoot();
    static void AssinarOQzt();
};

} // namespace KelsaVeiculos
