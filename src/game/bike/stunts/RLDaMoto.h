#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The front-brake stunt, which lifts the rear wheel.
class RLDaMoto : public Behaviour {
public:
    bool Pedindo() const;
    /// On the front brake, 0 to 1.
    float Pressao() const;
    /// While true, the rider's throttle and brakes are the stunt's.
    bool DonoDoFreio() const;
};

} // namespace KelsaBikeIntegration
