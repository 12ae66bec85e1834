/*
 * Feeds hand-built candidate cars to the deformation budget allocator and checks the tier each one
 * gets back. Nothing is simulated: scores, particle counts, tiers and dwell times are typed in, so
 * each expected result follows from arithmetic. Candidates sit in one member array and results in
 * another, and both outlive each pass. Many checks change a field or two of the previous setup, so
 * their order matters.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include <cmath>
#include <limits>

namespace {

using Tier = Vekt_DeformationTier;

constexpr float kMarginalMs = 0.0001f; // 10000 awake particles cost 1.0 ms at Full

using Probe = Vekt_DamageProbe;

/// Not earlier in the order Full, Softened, Legacy, Dormant.
bool AtLeastAsLow(Tier tier, Tier other) {
    // Rests on the enum being declared in that order, so that a larger number means a lower tier.
    return static_cast<int>(tier) >= static_cast<int>(other);
}

// The tolerance is a millionth of the larger magnitude, about 0.0000011 for 1.1. The tiny floor
// lets two zeros compare equal, since the test is a strict less-than.
bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

// Both arrays need room for six entries, the largest pass below. A result is read only within the
// count of the pass just run, as entries past it may be left from an earlier one.
void Vekt_DamageProbe::RunBudgetArithmetic() {
    auto& c = m_candidates;
    auto& r = m_tiers;
    const auto allocate = [&](int count, float budget) {
        Vekt_DeformationBudget::Allocate(c, count, budget, 0, kMarginalMs, r);
    };
    const auto joined = [&](int first, int last) {
        std::string text;
        for (int i = first; i <= last; ++i) {
            if (i > first) text += '/';
            text += Probe::TierName(r[i]);
        }
        return text;
    };
    // Giving the score alone puts every other field back to its default, so an exempt flag or
    // particle count from an earlier check can't leak into the next.
    const auto clear = [&](int index, float score) { c[index] = Vekt_DeformationCandidate{score}; };
    const auto awake = [&](int index, float score, int particles, Tier tier, bool exempt, float dwell) {
        c[index] = {score, particles, tier, exempt, false, dwell};
    };
    const auto allAre = [&](int count, Tier tier) {
        for (int i = 0; i < count; ++i)
            if (r[i] != tier) return false;
        return true;
    };

    // 1-2: plain demotion by score.
    for (int i = 0; i < 3; ++i) awake(i, 10.0f - i, 10000, Tier::Full, false, 0);
    allocate(3, 6);
    Check("budget-under-budget-all-full", allAre(3, Tier::Full), "3 x 1.0 ms against a 6 ms budget: " + joined(0, 2));
    // The total of 3.0 ms is now over budget. Softening the last car, at 0.368 ms, already brings
    // it to 2.368. The middle car's tier is left open, provided it is no lower than the last
    // one's.
    allocate(3, 2.5f);
    Check("budget-demotes-lowest-score-first", r[0] == Tier::Full && r[2] != Tier::Full && AtLeastAsLow(r[2], r[1]),
          "3 x 1.0 ms against 2.5 ms: " + joined(0, 2));

    // 3: an exempt car over the whole budget.
    c[0].exempt = true;
    // Costs 100000 x 0.0001 = 10 ms. Cars 1 and 2 are still the awake, non-exempt ones set up for
    // the first checks.
    c[0].awakeParticles = 100000;
    allocate(3, 2);
    Check("budget-exempt-pinned-full", r[0] == Tier::Full,
          std::string("exempt candidate costing 10 ms against a 2 ms budget: ") + Probe::TierName(r[0]));
    Check("budget-exempt-overrun-reported", r[1] != Tier::Full && r[2] != Tier::Full,
          "everything demotable must be demoted when the exempt set alone exceeds budget: " + joined(1, 2));

    // 4: settled cars cost nothing.
    for (int i = 0; i < 3; ++i) clear(i, 10.0f - i);
    // A single awake car at Full would cost a hundred times this budget, so the check passes only
    // if settled cars are charged nothing.
    allocate(3, 0.01f);
    Check("budget-settled-never-demoted", allAre(3, Tier::Full),
          "3 settled vehicles against a 0.01 ms budget must all stay Full: " + joined(0, 2));

    // 5-7: promotion needs dwell and climbs one rung.
    clear(0, 10);
    c[0].awakeParticles = 10000;
    c[0].currentTier = Tier::Softened;
    // At 1.0 ms of a 10 ms budget there is ample headroom, which leaves the short dwell as the one
    // thing holding the car back.
    c[0].secondsAtCurrentTier = 0.1f;
    allocate(1, 10);
    Check("budget-promote-requires-dwell", r[0] == Tier::Softened,
          std::string("promotion before the 0.5 s dwell elapsed: ") + Probe::TierName(r[0]));
    c[0].secondsAtCurrentTier = 1;
    allocate(1, 10);
    Check("budget-promotes-after-dwell", r[0] == Tier::Full,
          std::string("no promotion after 1 s at 10 % of budget: ") + Probe::TierName(r[0]));
    c[0].currentTier = Tier::Legacy;
    c[0].secondsAtCurrentTier = 1;
    allocate(1, 10);
    Check("budget-promotes-one-rung-at-a-time", r[0] == Tier::Softened,
          std::string("Legacy must step to Softened, not jump to Full: ") + Probe::TierName(r[0]));

    // 8: the cost rule.
    float cost = Vekt_DeformationBudget::CandidateCostMs(1000, Tier::Full, 1.0f, kMarginalMs);
    Check("budget-charges-fixed-overhead", Approximately(1.1f, cost),
          fmt::format("1000 particles at 1.0 ms fixed + 0.0001 ms/particle must cost 1.1 ms, got {}", cost));
    cost = Vekt_DeformationBudget::CandidateCostMs(0, Tier::Full, 1.0f, kMarginalMs);
    // Compared exactly, not approximately: the fixed 1.0 ms must be skipped altogether when no
    // particle is awake.
    Check("budget-settled-costs-nothing-not-even-overhead", cost == 0,
          fmt::format("a settled vehicle must cost exactly zero, got {}", cost));

    // 9-10: exempt and settled cars skip the ladder, but an exempt Dormant one is only raised to Legacy.
    clear(0, 10);
    // Zero dwell on both cars rules out an ordinary promotion, so reaching Full can come only from
    // being exempt or settled.
    awake(0, 10, 10000, Tier::Legacy, true, 0);
    awake(1, 5, 0, Tier::Softened, false, 0);
    allocate(2, 10);
    Check("budget-exempt-promotes-straight-to-full", r[0] == Tier::Full,
          std::string("an exempt vehicle at Legacy with zero dwell must reach Full in ONE recompute, got ") +
              Probe::TierName(r[0]));
    Check("budget-settled-promotes-straight-to-full", r[1] == Tier::Full,
          std::string("a settled vehicle at Softened with zero dwell must reach Full in ONE recompute — the "
                      "one-rung-plus-dwell rule alone would have held it at Softened, got ") +
              Probe::TierName(r[1]));
    c[0].currentTier = Tier::Dormant;
    allocate(1, 10);
    Check("budget-exempt-dormant-routes-via-legacy", r[0] == Tier::Legacy,
          std::string("an exempt vehicle at Dormant must be raised to Legacy, never force-woken to Full, got ") +
              Probe::TierName(r[0]));

    // 11: a scene wholly at Legacy spends nothing, so all of it may climb.
    for (int i = 0; i < 4; ++i) awake(i, 10.0f - i, 10000, Tier::Legacy, false, 1);
    // The climb has to be priced at Softened. At Full the four would cost 4.0 ms, over the whole
    // budget.
    allocate(4, 3);
    Check("budget-promotes-out-of-a-fully-demoted-scene", allAre(4, Tier::Softened),
          "4 x Legacy (spending 0) against a 3 ms budget must all climb one rung — 4 x 0.368 = 1.472 ms, under the "
          "2.25 ms threshold — got " +
              joined(0, 3));

    // 12-15: the way out of the stand-down tier.
    clear(0, 10);
    // This exempt car stays at Full through the next four checks and keeps the committed cost at
    // 1.0 ms, while the settled car beside it adds nothing.
    awake(0, 10, 10000, Tier::Full, true, 1);
    awake(1, 5, 0, Tier::Legacy, false, 0);
    allocate(2, 10);
    Check("budget-settled-legacy-stays-legacy", r[1] == Tier::Legacy,
          std::string("a settled vehicle at Legacy with zero dwell must STAY at Legacy — raising it undoes the "
                      "stand-down one step after it happens — got ") +
              Probe::TierName(r[1]));
    c[1].secondsAtCurrentTier = 1;
    allocate(2, 10);
    Check("budget-settled-legacy-exits-on-dwell", r[1] == Tier::Softened,
          std::string("preservation must not be a one-way trap: a settled vehicle at Legacy with the dwell elapsed "
                      "and the scene committing 1.0 ms of a 7.5 ms promote threshold must climb one rung, got ") +
              Probe::TierName(r[1]));
    // The 1.0 ms still fits the 1.2 ms budget, so nothing calls for a demotion. It is promotion
    // that stops earlier, at three quarters of the budget: 0.9 ms.
    allocate(2, 1.2f);
    Check("budget-settled-legacy-exit-needs-headroom", r[1] == Tier::Legacy,
          std::string("a settled vehicle at Legacy must NOT climb while the scene has already committed 1.0 ms of a "
                      "0.9 ms promote threshold, however long its dwell, got ") +
              Probe::TierName(r[1]));
    c[1].currentTier = Tier::Dormant;
    c[1].secondsAtCurrentTier = 60;
    // The budget is back at 10 ms, so neither headroom nor dwell can explain the car staying put;
    // its tier alone must.
    allocate(2, 10);
    Check("budget-settled-dormant-has-no-exit", r[1] == Tier::Dormant,
          std::string("a settled vehicle at Dormant must stay Dormant however much dwell and headroom it has — the "
                      "stand-down exit is Legacy-only, got ") +
              Probe::TierName(r[1]));

    // 16-17: settled Legacy cars leave one at a time, best score first.
    for (int i = 0; i < 6; ++i) awake(i, 10.0f - i, 0, Tier::Legacy, false, 1);
    // Settled cars add no cost, so the budget can't be what limits them here. The awake Legacy
    // cars of check 11 climbed all together; these must go singly.
    allocate(6, 10);
    int promoted = 0;
    for (int i = 0; i < 6; ++i) promoted += r[i] == Tier::Softened;
    Check("budget-settled-legacy-exit-throttled", promoted == 1 && r[0] == Tier::Softened,
          fmt::format("six settled Legacy vehicles clearing the dwell together must yield exactly ONE promotion, and "
                      "it must be the highest-scored — each promotion costs a ~9 ms rebind, so an unthrottled pass "
                      "spends ~54 ms in one fixed step — got {} promoted, first={}",
                      promoted, joined(0, 5)));
    // The first pass's winner is moved up by hand, and the others keep their dwell of 1 s. Its own
    // result is not checked this time: a settled car at Softened may go on to Full in the same
    // pass, as in check 10, without using up the single Legacy exit.
    c[0].currentTier = Tier::Softened;
    allocate(6, 10);
    bool restLegacy = true;
    for (int i = 2; i < 6; ++i) restLegacy = restLegacy && r[i] == Tier::Legacy;
    Check("budget-settled-legacy-exit-serialises", r[1] == Tier::Softened && restLegacy,
          "the throttle must serialise rather than starve: with the winner promoted, the next recompute must take "
          "the next-highest-scored vehicle and still only one — got " +
              joined(1, 5));
}
