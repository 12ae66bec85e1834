#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
}

namespace Brivo_Pro {

class BikeSwitcher;

/// Two buttons for a switcher's current bike: one picks it up after a crash, the other also takes it back to the start.
class ResetBike : public Behaviour {
public:
    Ref<BikeSwitcher> bikeSwitcher;
    Ref<Button> UnRagdollBikeButton;
    Ref<Button> resetBikeButton;

    void onStart();

    void UnRagdollBike();
    void ResetCurrentBike();
};

} // namespace Brivo_Pro
