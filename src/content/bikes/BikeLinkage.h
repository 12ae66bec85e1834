#pragma once

#include "engine/Prelude.h"

namespace content {

/// Keeps the fork legs and the swing arm on the wheels, wherever the bike's controller has put those.
class BikeLinkage : public Behaviour {
public:
    /// After the wheels have been placed, and before the shock is aimed at the swing arm.
    static constexpr int kOrder = 15008;

    /// Finds its nodes below this object, and takes their present pose as the one at rest.
    void bind();
    void onLateUpdate();

private:
    Vec3 frontAxle() const;
    Vec3 rearAxleFromPivot() const;

    Ref<Transform> m_frontWheel;
    Ref<Transform> m_forkLegs;
    Ref<Transform> m_rearWheel;
    Ref<Transform> m_swingArm;
    Vec3 m_restArm;
};

} // namespace content
