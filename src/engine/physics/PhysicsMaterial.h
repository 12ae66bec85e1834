#pragma once

#include "engine/core/Asset.h"

namespace engine {

/// How two materials' values make one. When they disagree, the mode listed later wins.
enum class Combine { Average, Minimum, Multiply, Maximum };

/// How a surface slides and bounces. Its name tells the game what kind of ground it is.
class PhysicsMaterial : public Resource {
public:
    static Asset<PhysicsMaterial> create(std::string name, float friction = 0.6f, float bounciness = 0) {
        Asset<PhysicsMaterial> material = makeAsset<PhysicsMaterial>();
        material->setName(std::move(name));
        material->staticFriction = material->slidingFriction = friction;
        material->bounciness = bounciness;
        return material;
    }

    float staticFriction = 0.6f;
    float slidingFriction = 0.6f;
    float bounciness = 0; ///< 0..1
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;
};

} // namespace engine
