#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class Collider;
class Texture;
} // namespace engine

// Trigger props of the demo scenes. Each acts only on the car whose collider is in its trigger: the car is the
// controller on the collider's object or above it.

/// Refuels a car that stands in it, if the car has a fuel tank and a damage part.
class Vekt_GasStation : public Vekt_GenericComponent {
public:
    float refillSpeed = 1; ///< litres a second

    void onTriggerStay(Ref<Collider> other);
};

/// Sets a car that drives into it down at its target, stopped, with its trailer.
class Vekt_Teleporter : public Vekt_GenericComponent {
public:
    Ref<Transform> spawnPoint;

    void onTriggerEnter(Ref<Collider> other);
};

/// Opens the car package's customisation panel for a car that can be customised.
class Vekt_CustomizationStation : public Vekt_GenericComponent {
public:
    void onTriggerEnter(Ref<Collider> other);
};

/// Repairs a car that drives into it.
class Vekt_RepairStation : public Vekt_GenericComponent {
public:
    void onTriggerEnter(Ref<Collider> other);
};

/// Jumps to a random spot whenever anything enters it.
class RandomTargetPosition : public Behaviour {
public:
    void setRandomPos();
    void onTriggerEnter(Ref<Collider> other);
};

/// The text of the demo content's read-me; nothing reads it while the game runs.
class Readme : public Resource {
public:
    struct Section {
        std::string heading, text, linkText, url;
    };

    Asset<Texture> icon;
    std::string title;
    std::vector<Section> sections;
    bool loadedLayout = false;
};
