#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
}

namespace Brivo_Pro {

class BrivoBikeController;

/// Cycles through several bikes, keeping one active with its cameras.
class BikeSwitcher : public Behaviour {
public:
    std::vector<Ref<BrivoBikeController>> bikes;
    Ref<Button> nextBikeButton;
    Ref<Button> previousBikeButton;
    int currentBikeIndex = 0;

    void onCreate();

    void SwitchToNextBike() { SwitchBy(1); }
    void SwitchToPreviousBike() { SwitchBy(-1); }
    /// An index out of range is ignored.
    void EnableBike(int index);
    void DisableBike(int index);
    Ref<BrivoBikeController> GetCurrentBike() const { return BikeAt(currentBikeIndex); }

private:
    Ref<BrivoBikeController> BikeAt(int index) const;
    void SwitchBy(int places);
};

} // namespace Brivo_Pro
