/*
 * Checks how solver time is shared out among cars, each described by a score, an awake particle
 * count, a current tier and the seconds spent in it. The allocation tests pass their own cost
 * figures through allocate(), so they do not depend on the fit. The last test feeds measured solve
 * times into the statics behind that fit, and resets them before and after so that no other test
 * sees its samples.
 */
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"

#include <gtest/gtest.h>

namespace {

using Budget = Vekt_DeformationBudget;
using Tier = Vekt_DeformationTier;
using Candidate = Vekt_DeformationCandidate;

// A car of 1 ms at Full: 2000 awake particles at 0.00027 ms each and 0.46 ms fixed.
constexpr float kFixed = 0.46f, kMarginal = 0.00027f;
constexpr int kOneMillisecond = 2000;

// Results start as Dormant, a tier no test here expects back, so an entry that Allocate left
// unwritten would fail.
std::vector<Tier> allocate(const std::vector<Candidate>& candidates, float budget) {
    std::vector<Tier> results(candidates.size(), Tier::Dormant);
    Budget::Allocate(candidates, int(candidates.size()), budget, kFixed, kMarginal, results);
    return results;
}

Candidate awake(float score, Tier tier = Tier::Full, float seconds = 10) {
    return {score, kOneMillisecond, tier, false, true, seconds};
}

TEST(DeformationBudgetTest, PricesEachTierFromTheFit) {
    EXPECT_NEAR(Budget::CandidateCostMs(1000, Tier::Full, 1, 0.0001f), 1.1f, 1e-6f);
    // Softened costs 0.368 of Full: 1.1 x 0.368 = 0.4048 ms.
    EXPECT_NEAR(Budget::CandidateCostMs(1000, Tier::Softened, 1, 0.0001f), 0.4048f, 1e-6f);
    EXPECT_EQ(Budget::CandidateCostMs(1000, Tier::Legacy, 1, 0.0001f), 0);
    EXPECT_EQ(Budget::CandidateCostMs(0, Tier::Full, 1, 0.0001f), 0); // a settled car costs nothing
    EXPECT_NEAR(Budget::CandidateCostMs(kOneMillisecond, Tier::Full, kFixed, kMarginal), 1, 1e-3f);
}

TEST(DeformationBudgetTest, DemotesTheLowestScoredFirstAndNeverThePlayer) {
    const std::vector<Candidate> three{awake(30), awake(10), awake(20)};
    EXPECT_EQ(allocate(three, 6), (std::vector<Tier>{Tier::Full, Tier::Full, Tier::Full}));
    // At Full the three need 3 ms. Softening the car scored 10 saves 0.632 ms, and 2.368 ms fits
    // into 2.5, so the other two are left alone.
    EXPECT_EQ(allocate(three, 2.5f), (std::vector<Tier>{Tier::Full, Tier::Softened, Tier::Full}));

    Candidate player = awake(0);
    player.awakeParticles = kOneMillisecond * 10;
    player.exempt = true;
    // The player alone costs 20000 x 0.00027 + 0.46 = 5.86 ms, far over the 2 ms. It keeps Full
    // all the same, and the others drop to Legacy, which costs nothing.
    EXPECT_EQ(allocate({player, awake(5), awake(6)}, 2), (std::vector<Tier>{Tier::Full, Tier::Legacy, Tier::Legacy}));
    player.currentTier = Tier::Legacy;
    EXPECT_EQ(allocate({player}, 2)[0], Tier::Full);
    player.currentTier = Tier::Dormant;
    // An exempt car goes from Legacy straight to Full, but from Dormant only as far as Legacy.
    EXPECT_EQ(allocate({player}, 2)[0], Tier::Legacy);
}

TEST(DeformationBudgetTest, PromotesOneRungAfterItsDwellAndWithHeadroom) {
    // Settled cars cost nothing and go straight back to Full.
    Candidate settled = awake(1, Tier::Softened);
    settled.awakeParticles = 0;
    EXPECT_EQ(allocate({settled, settled}, 0.01f), (std::vector<Tier>{Tier::Full, Tier::Full}));

    EXPECT_EQ(allocate({awake(1, Tier::Legacy, 0.4f)}, 10)[0], Tier::Legacy);
    EXPECT_EQ(allocate({awake(1, Tier::Legacy, 0.6f)}, 10)[0], Tier::Softened);
    // Four of 1 ms against 3 ms all climb one rung: 4 x 0.368 ms is within 75 % of it.
    const std::vector<Tier> four = allocate(std::vector<Candidate>(4, awake(1, Tier::Legacy, 1)), 3);
    EXPECT_EQ(four, std::vector<Tier>(4, Tier::Softened));

    // Settled cars come back from standing down one a recompute, the best scored first.
    Candidate low = awake(1, Tier::Legacy, 1), high = awake(9, Tier::Legacy, 1);
    low.awakeParticles = high.awakeParticles = 0;
    EXPECT_EQ(allocate({low, high, low}, 10), (std::vector<Tier>{Tier::Legacy, Tier::Softened, Tier::Legacy}));
    high.secondsAtCurrentTier = 0.2f;
    // At 0.2 s the better car has not served its dwell, so the single promotion passes to the
    // first low one.
    EXPECT_EQ(allocate({low, high}, 10), (std::vector<Tier>{Tier::Softened, Tier::Legacy}));
}

TEST(DeformationBudgetTest, FitsSolveTimesOnlyFromFullSolvesOfEnoughParticles) {
    Budget::ResetStatics();
    Budget::SubmitSolveSample(3, 400, Tier::Full);
    Budget::SubmitSolveSample(3, 4000, Tier::Softened);
    EXPECT_EQ(Budget::LastMeasuredSolveMs(), 3);
    for (int i = 0; i < 20; ++i) Budget::SubmitSolveSample(2, 1000, Tier::Full); // one particle count: no fit
    EXPECT_EQ(Budget::FixedOverheadMs(), Budget::SeedFixedOverheadMs);
    for (int i = 0; i < 20; ++i) {
        // Counts of 1000, 1500, 2000 and 2500 give times of 1.5, 2, 2.5 and 3 ms. Only differing
        // counts let a line be split into a fixed part and a part per particle.
        const int particles = 1000 + 500 * (i % 4);
        Budget::SubmitSolveSample(0.5f + 0.001f * float(particles), particles, Tier::Full);
    }
    EXPECT_NE(Budget::FixedOverheadMs(), Budget::SeedFixedOverheadMs);
    EXPECT_GE(Budget::MarginalCostPerParticleMs(), Budget::MinMarginalCostPerParticleMs);
    EXPECT_LE(Budget::MarginalCostPerParticleMs(), Budget::MaxMarginalCostPerParticleMs);
    Budget::ResetStatics();
    EXPECT_EQ(Budget::FixedOverheadMs(), Budget::SeedFixedOverheadMs);
}

} // namespace
