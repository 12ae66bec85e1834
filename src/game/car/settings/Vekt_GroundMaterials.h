#pragma once

#include "engine/Prelude.h"

namespace engine {
class PhysicsMaterial;
class SoundClip;
} // namespace engine

/// How tyres grip, sound and mark on each kind of ground.
class Vekt_GroundMaterials : public Resource {
public:
    struct GroundMaterialFrictions {
        Asset<PhysicsMaterial> groundMaterial;
        float forwardStiffness = 1;
        float sidewaysStiffness = 1;
        float slip = 0.25f; ///< The total slip from which a tyre skids.
        float damp = 1;     ///< N·m for each rad/s of a free wheel.
        float volume = 1;
        Ref<SceneObject> groundParticles; ///< A template.
        Asset<SoundClip> groundSound;
        Ref<SceneObject> skidmark; ///< The template of this ground's layer of marks.
    };

    struct SplatmapIndexes {
        int index = 0; ///< Into `frictions`.
    };

    struct TerrainFrictions {
        Asset<PhysicsMaterial> groundMaterial;        ///< That of the terrain's collider.
        std::vector<SplatmapIndexes> splatmapIndexes; ///< One for each layer of the terrain.
    };

    static Asset<Vekt_GroundMaterials> Instance();

    /// Materials of one name are one kind of ground, whoever made them.
    static bool IsSameGround(const Asset<PhysicsMaterial>& a, const Asset<PhysicsMaterial>& b);
    /// Null for an index out of range.
    const GroundMaterialFrictions* At(int index) const;
    /// Gives each entry's particles the component that drives them, where it is missing.
    void CheckWheelSlipParticles();

    /// The first is used when no other matches.
    std::vector<GroundMaterialFrictions> frictions;
    std::vector<TerrainFrictions> terrainFrictions;
};
