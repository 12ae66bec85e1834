#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"

namespace KelsaBikeIntegration {

/// Keeps thin poles and vehicles from covering the player: on the main camera, on foot and on a bike, it cuts a
/// screen-door hole along the line from the lens to him through what stands on it, which the cameras' own pull-in
/// lets by. Walls still pull the cameras in.
class VistaDesimpedida : public Behaviour {
public:
    /// After every camera has been placed for the frame, the first-person one too.
    static constexpr int kOrder = 32000;

    /// The hole: from near the lens to short of him, widening on the way.
    struct Corte {
        Vec3 De;
        Vec3 Ate;
        float RaioDe = 0;
        float RaioAte = 0;
        /// The share of the pixels on its axis left out, 0..1.
        float Quanto = 0;
    };

    /// The hole as it is cut now.
    static const Corte& Atual();
    /// The share of the player's body (his head, chest and hips as lines from the main camera) that something drawn
    /// whole covers; the hole's pixels count as open where it leaves out at least half. Null without a player or a
    /// camera, or in first person.
    static std::optional<float> Tapado();

    void onLateUpdate();
    void onDisable();

private:
    float m_Visto = -1;
    /// Round the lines from the lens to his head, chest and hips, cast every frame. They run above the road, whose
    /// mesh they mostly clear without a walk of its tree.
    std::array<Physics::NearbyStatics, 3> m_PertoDasLinhas{
        Physics::NearbyStatics{3, Physics::NearbyStatics::Leaves::Above},
        Physics::NearbyStatics{3, Physics::NearbyStatics::Leaves::Above},
        Physics::NearbyStatics{3, Physics::NearbyStatics::Leaves::Above}};
};

} // namespace KelsaBikeIntegration
