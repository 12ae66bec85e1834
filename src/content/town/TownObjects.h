#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class BoxCollider;
class Light;
class Material;
class MeshRenderer;
} // namespace engine

namespace content::town {

struct TownModel;

/// The objects that the game's components are attached to. Each list runs parallel to the plan's list of that name.
struct TownObjects {
    struct Signal {
        Ref<SceneObject> object;
        /// Red, yellow and green. Each has its own material, for the light to give an `_EmissionColor`.
        std::array<Ref<MeshRenderer>, 3> lenses;
        /// Solid, on the layer that stops only rays; disabled until a light drives it.
        Ref<BoxCollider> stopBox;
    };

    /// "MapaNq2".
    Ref<SceneObject> map;
    /// Holds a "PontoDeLuz" under each post.
    Ref<SceneObject> lampPosts;
    /// Leaves and arms, closed: each has its mesh, a box collider and a kinematic body.
    std::vector<Ref<SceneObject>> gates;
    std::vector<Ref<SceneObject>> barriers;
    std::vector<Signal> trafficLights;
    Ref<MeshRenderer> sea;
    Ref<MeshRenderer> surf;
    Ref<Light> sun;
    /// Its `_EmissionColor` lights the windows and the signs.
    Asset<Material> windows;
};

/// Creates the town, its named places, and the sun under `world`. Main thread.
TownObjects addTown(const TownModel& model, SceneObject& world);

} // namespace content::town
