#pragma once

#include "engine/Prelude.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"

#include <array>
#include <string>
#include <vector>

/// A test scene's end-to-end check of a car's damage: each run records named checks and reports them. Nothing in the
/// game creates it.
class Vekt_DamageProbe : public Behaviour {
public:
    struct CheckResult {
        std::string name;
        bool pass = false;
        std::string detail;
    };

    static constexpr float LaneXOffset = 15;
    static constexpr float WallDistance = 12;

    std::vector<CheckResult> results;

    void Check(std::string name, bool pass, std::string detail);
    /// The budget's tiering rules on hand-built tables; needs no scene and does not wait.
    void RunBudgetArithmetic();

private:
    /// Reused by every step, as the budget's own recompute reuses its tables.
    std::array<Vekt_DeformationCandidate, 8> m_candidates{};
    std::array<Vekt_DeformationTier, 8> m_tiers{};
};
