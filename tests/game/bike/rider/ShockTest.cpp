/*
 * Checks the component that turns the two halves of a shock absorber so that both point along the
 * line between their eyelets. A small rig of bare transforms tests the geometry, the return to
 * rest and the refusal of bad setups; then real bikes cross a kerb while the alignment is measured
 * on each frame. The component checks its setup when it becomes active, so the rig fills in its
 * fields on an inactive object first.
 */
#include "RidingYard.h"

#include "game/bike/hands/AmortecedoresDaMoto.h"

using KelsaBikeIntegration::AmortecedoresDaMoto;

namespace {

/// A frame with the shock's body hung at its top, and a swing arm carrying the rod at its bottom.
class ShockRig : public EngineTest {
protected:
    // The halves hang from different parents, so turning the arm moves the rod's eyelet and not
    // the body's. At rest the body is at (0, 0.6, 0) and the rod at (0, 0.3, -0.5), about 0.58
    // apart.
    ShockRig() {
        frameRoot = SceneObject::create("Quadro")->transform();
        body = SceneObject::create("Corpo")->transform();
        body->setParent(frameRoot);
        body->setLocalPosition({0, 0.6f, 0});
        arm = SceneObject::create("Balanca")->transform();
        arm->setParent(frameRoot);
        arm->setLocalPosition({0, 0.3f, -0.2f});
        rod = SceneObject::create("Haste")->transform();
        rod->setParent(arm);
        rod->setLocalPosition({0, 0, -0.3f});
    }

    Ref<AmortecedoresDaMoto> fit() {
        const Ref<SceneObject> holder = SceneObject::create("Amortecedor");
        // Kept inactive until the fields are set, or the check made on activation would find no
        // body or rod.
        holder->setActive(false);
        const Ref<AmortecedoresDaMoto> shock = holder->add<AmortecedoresDaMoto>();
        shock->corpo = body;
        shock->haste = rod;
        // Zero offsets put each eyelet at its half's own origin, so the distance between the
        // transforms is the shock's length.
        shock->olhalDoCorpo = shock->olhalDaHaste = Vec3();
        // A world direction stored as a local one: it holds only because neither half is turned
        // yet, so call this with the arm at rest.
        const Vec3 line = (rod->position() - body->position()).normalized();
        shock->direcaoDoCorpo = shock->direcaoDaHaste = line;
        holder->setActive(true);
        return shock;
    }

    /// How far each half's rest direction, as posed now, is from the line between the eyelets.
    float misalignment(const AmortecedoresDaMoto& shock) const {
        const Vec3 line = rod->position() - body->position();
        return math::max(angle(body->rotation() * shock.direcaoDoCorpo, line),
                         angle(rod->rotation() * shock.direcaoDaHaste, line));
    }

    Ref<Transform> frameRoot, body, arm, rod;
};

TEST_F(ShockRig, BothHalvesFollowTheSwingArmAboutTheirOwnEyeletsAndGoBackAtRest) {
    const Ref<AmortecedoresDaMoto> shock = fit();
    ASSERT_TRUE(shock->Pronto());
    frame();
    EXPECT_NEAR(shock->AnguloDoCorpo, 0, 1e-3f);
    EXPECT_NEAR(shock->AnguloDaHaste, 0, 1e-3f);

    const float restLength = distance(body->position(), rod->position());
    // Swings both ways, and ends raised because the length check after the loop uses the last
    // angle: at 15 degrees the eyelets are about 0.54 apart, against 0.58 at rest.
    for (const float degrees : {8.0f, -6.0f, 15.0f}) {
        arm->setLocalRotation(Quat::angleAxis(degrees, Vec3::right()));
        frame();
        EXPECT_LT(misalignment(*shock), 0.01f) << degrees;
        EXPECT_TRUE(isNear(body->localPosition(), {0, 0.6f, 0}, 1e-5f)) << "the eyelets never move";
        EXPECT_TRUE(isNear(rod->localPosition(), {0, 0, -0.3f}, 1e-5f));
    }
    // Raised, the arm brings the eyelets closer: the rod slides into the body.
    EXPECT_LT(distance(body->position(), rod->position()), restLength);

    // Disabling puts the rotations back at once; no frame runs before the checks.
    shock->setEnabled(false);
    EXPECT_EQ(body->localRotation(), Quat::identity());
    EXPECT_EQ(rod->localRotation(), Quat::identity());
    EXPECT_EQ(shock->AnguloDoCorpo, 0);
}

TEST_F(ShockRig, AShockItCannotAimSwitchesItselfOffButAFarEyeletIsOnlyReported) {
    struct Case {
        const char* what;
        // Breaks one thing in an otherwise complete setup, after the fields are filled and before
        // activation.
        std::function<void(AmortecedoresDaMoto&)> spoil;
        const char* warning;
    };
    const std::vector<Case> cases{
        {"no rod", [](AmortecedoresDaMoto& s) { s.haste = nullptr; }, "falta o corpo ou a haste"},
        {"one piece", [this](AmortecedoresDaMoto& s) { s.haste = body; }, "sao o mesmo objeto"},
        {"no axis", [](AmortecedoresDaMoto& s) { s.eixoDaHaste = Vec3(); }, "eixo lateral ou direcao zerados"},
        {"along its axis", [](AmortecedoresDaMoto& s) { s.direcaoDoCorpo = Vec3::right(); },
         "direcao esta no proprio eixo lateral"},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> holder = SceneObject::create(c.what);
        holder->setActive(false);
        const Ref<AmortecedoresDaMoto> shock = holder->add<AmortecedoresDaMoto>();
        shock->corpo = body;
        shock->haste = rod;
        shock->olhalDoCorpo = shock->olhalDaHaste = Vec3();
        c.spoil(*shock);
        holder->setActive(true);
        // The holder is active by now, so a false here means that the component disabled itself.
        EXPECT_FALSE(shock->isActiveAndEnabled()) << c.what;
        EXPECT_EQ(takeLog(LogLevel::Warning, c.warning), 1) << c.what;
        // With the expected warning taken, no other may be left: one bad setup is reported once.
        EXPECT_EQ(takeLog(LogLevel::Warning, "Desligado."), 0) << c.what;
    }

    // Eyelets that coincide in the world leave the shock where it is.
    rod->setPosition(body->position());
    const Ref<AmortecedoresDaMoto> shock = fit();
    frame();
    EXPECT_EQ(body->localRotation(), Quat::identity());
    EXPECT_EQ(shock->AnguloDoCorpo, 0);
}

} // namespace

// Adds nothing to the yard; TEST_F names the suite after its fixture class.
class ShockOnTheBike : public RidingYard {};

TEST_F(ShockOnTheBike, EveryBikesShockStaysOnOneLineOverAKerb) {
    for (const char* id : {"Vevir", "XRE", "R1250", "ZJ6"}) {
        park(id);
        const Ref<AmortecedoresDaMoto> shock = bike->get<AmortecedoresDaMoto>();
        ASSERT_TRUE(shock && shock->isActiveAndEnabled()) << id;
        // Half a degree is allowed, since the suspension has settled under the bike's own weight.
        EXPECT_NEAR(shock->AnguloDoCorpo, 0, 0.5f) << id << ": parked, it rests as modelled";
        // A kerb 0.1 high across the path, from z = 3.8 to 4.2, with the bike starting at the
        // origin and facing it.
        addBlock({0, 0.05f, 4}, {4, 0.1f, 0.4f});
        getOn();
        launch(5);
        float worst = 0, swing = 0;
        for (int i = 0; i < 90; ++i) {
            frame();
            const Vec3 line = shock->haste->position() - shock->corpo->position();
            // Keeps the worst frame of either half, so a brief misalignment during the bump isn't
            // hidden by the good frames around it.
            worst = math::max(worst, angle(shock->corpo->rotation() * shock->direcaoDoCorpo, line));
            worst = math::max(worst, angle(shock->haste->rotation() * shock->direcaoDaHaste, line));
            swing = math::max(swing, math::abs(shock->AnguloDoCorpo));
        }
        EXPECT_LT(worst, 0.05f) << id;
        // Guards the check above: a shock that never moved would be perfectly aligned and prove
        // nothing.
        EXPECT_GT(swing, 0.01f) << id << ": the kerb moved the swing arm";
    }
}
