/*
 * Runs the probe's budget arithmetic once on a scene object holding nothing but the probe, then
 * reads back the list of results it leaves behind. The order of the results is part of the
 * contract: names are compared as one sequence, and some details are then picked out by position.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"
#include "support/EngineTest.h"

namespace {

class DamageProbeTest : public EngineTest {};

TEST_F(DamageProbeTest, BudgetArithmeticPassesTwentyChecksInOrder) {
    const auto probe = SceneObject::create("Probe")->add<Vekt_DamageProbe>();
    probe->RunBudgetArithmetic();
    const std::vector<std::string> expected{"budget-under-budget-all-full",
                                            "budget-demotes-lowest-score-first",
                                            "budget-exempt-pinned-full",
                                            "budget-exempt-overrun-reported",
                                            "budget-settled-never-demoted",
                                            "budget-promote-requires-dwell",
                                            "budget-promotes-after-dwell",
                                            "budget-promotes-one-rung-at-a-time",
                                            "budget-charges-fixed-overhead",
                                            "budget-settled-costs-nothing-not-even-overhead",
                                            "budget-exempt-promotes-straight-to-full",
                                            "budget-settled-promotes-straight-to-full",
                                            "budget-exempt-dormant-routes-via-legacy",
                                            "budget-promotes-out-of-a-fully-demoted-scene",
                                            "budget-settled-legacy-stays-legacy",
                                            "budget-settled-legacy-exits-on-dwell",
                                            "budget-settled-legacy-exit-needs-headroom",
                                            "budget-settled-dormant-has-no-exit",
                                            "budget-settled-legacy-exit-throttled",
                                            "budget-settled-legacy-exit-serialises"};
    std::vector<std::string> names;
    for (const auto& result : probe->results) {
        // Names are gathered in the order the probe recorded them, so a check that is added,
        // dropped or moved fails the comparison below even when it passes itself.
        names.push_back(result.name);
        EXPECT_TRUE(result.pass) << result.name << ": " << result.detail;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(probe->results[0].detail, "3 x 1.0 ms against a 6 ms budget: Full/Full/Full");
    // Three vehicles at 1.0 ms need 3.0 ms, which is 0.5 ms too much; softening a single one is
    // enough, so two stay Full.
    EXPECT_EQ(probe->results[1].detail, "3 x 1.0 ms against 2.5 ms: Full/Full/Softened");
    EXPECT_EQ(probe->results[9].detail, "a settled vehicle must cost exactly zero, got 0");
    // Six vehicles compete here and one alone climbs, from Legacy to Softened, while the other
    // five wait. Only the end of the text is compared.
    EXPECT_TRUE(
        probe->results[18].detail.ends_with("got 1 promoted, first=Softened/Legacy/Legacy/Legacy/Legacy/Legacy"));
}

} // namespace
