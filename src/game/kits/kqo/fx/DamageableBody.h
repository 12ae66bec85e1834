#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace engine {
class Animator;
}

namespace KqoTPS::ArmorSystem {

class DamageableBodyPart;

/// Turns the colliders of a character's skeleton into hit zones, weighted by the bone each sits on.
class DamageableBody : public Behaviour {
public:
    /// The layer of the skeleton's hit colliders.
    static constexpr int kBodyPartLayer = 15;

    float HeadDamageIntensity = 5;
    float TorsoDamageIntensity = 1;
    float LegsDamageIntensity = 0.8f;
    float ArmsDamageIntensity = 0.5f;
    std::vector<Ref<DamageableBodyPart>> AllParts;
    /// Which layer holds the hit colliders, for a body whose project calls another one so.
    int BodyPartLayer = kBodyPartLayer;

    static std::vector<Ref<DamageableBodyPart>>
    DistributeDamageableComponentsInTheBody(const engine::Animator& animator, float HeadValue, float TorsoValue,
                                            float LegValue, float ArmValue, int layer = kBodyPartLayer);

    void onCreate();
};

} // namespace KqoTPS::ArmorSystem
