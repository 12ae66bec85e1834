#include "RidingYard.h"

#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/hands/EmbreagemEFreioDoPiloto.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/hands/PedaisDaMoto.h"

using KelsaBikeIntegration::ManetesDaMoto;

TEST(LeverSignalEnvelope, RisesHoldsAndFallsSmoothly) {
    struct Case {
        float t, value;
    };
    // The clutch blip: 0.07 s up, 0.12 s held, 0.22 s down.
    for (const Case c : {Case{0, 0}, Case{0.035f, 0.5f}, Case{0.07f, 1}, Case{0.19f, 1}, Case{0.30f, 0.5f},
                         Case{0.41f, 0}, Case{1, 0}})
        EXPECT_NEAR(ManetesDaMoto::Envelope(c.t, 0, 0.07f, 0.12f, 0.22f), c.value, 1e-4) << c.t;
    // The foot's kick waits 0.06 s first.
    EXPECT_EQ(ManetesDaMoto::Envelope(0.05f, 0.06f, 0.05f, 0.05f, 0.13f), 0);
    EXPECT_NEAR(ManetesDaMoto::Envelope(0.085f, 0.06f, 0.05f, 0.05f, 0.13f), 0.5f, 1e-4);
    for (const float y : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        const float x = ManetesDaMoto::InversoDoSuave(y);
        EXPECT_NEAR(x * x * (3 - 2 * x), y, 1e-4) << y;
    }
    EXPECT_EQ(ManetesDaMoto::InversoDoSuave(-1), 0);
}

class LeverSignals : public RidingYard {
protected:
    Ref<ManetesDaMoto> hands() const { return bike->get<ManetesDaMoto>(); }
};

TEST_F(LeverSignals, EveryBikeGetsItsHandsAndAShiftBlipsTheClutchAndKicksTheFoot) {
    ASSERT_TRUE(KelsaBikeIntegration::EmbreagemEFreioDoPiloto::Instancia());
    getOn();
    ASSERT_TRUE(hands());
    EXPECT_EQ(hands()->Embreagem, 0);

    // Up through the gears: each change blips the clutch and kicks the foot up, and nothing jumps.
    hold(Key::W);
    float clutch = 0, foot = 0, lastFoot = 0, steepest = 0;
    int gear = controller().currentGear, changes = 0;
    for (int i = 0; i < 600 && changes < 2; ++i) {
        frame();
        clutch = math::max(clutch, hands()->Embreagem);
        foot = math::max(foot, hands()->PeNoCambio);
        steepest = math::max(steepest, math::abs(hands()->PeNoCambio - lastFoot));
        lastFoot = hands()->PeNoCambio;
        if (controller().currentGear != gear) {
            gear = controller().currentGear;
            ++changes;
        }
    }
    hold(Key::W, false);
    ASSERT_GE(changes, 1);
    EXPECT_GT(clutch, 0.99f);
    EXPECT_GT(foot, 0.99f);
    EXPECT_GE(hands()->PeNoCambio, -0.001f);
    EXPECT_LE(steepest, 40 * kFrame + 1e-4);

    // Rolling, the lever pulls the front brake to 0.8 of its travel.
    launch(8);
    hold(Key::S);
    run(0.3);
    EXPECT_NEAR(hands()->Freio, 0.8f, 0.01f);
    hold(Key::S, false);
    run(0.3);
    EXPECT_EQ(hands()->Freio, 0);

    // A forced pull wins, and NaN gives the computed one back.
    *ManetesDaMoto::EmbreagemForcada = 0.5f;
    frame();
    EXPECT_EQ(hands()->Embreagem, 0.5f);
    *ManetesDaMoto::EmbreagemForcada = std::numeric_limits<float>::quiet_NaN();
    frame();
    EXPECT_EQ(hands()->Embreagem, 0);
}

TEST_F(LeverSignals, LockedControlsLetGoOfTheLeversWithinTheHandsTime) {
    getOn();
    launch(8);
    hold(Key::S);
    run(0.3);
    ASSERT_GT(hands()->Freio, 0.5f);
    KelsaBikeIntegration::ChaveDaMoto::SetTravada(true);
    frame();
    EXPECT_GT(hands()->Freio, 0.5f) << "it eases, never jumps";
    run(0.12);
    EXPECT_EQ(hands()->Freio, 0);
    EXPECT_EQ(hands()->LivreE(), 0);
    hold(Key::S, false);
}

TEST_F(LeverSignals, ThePedalFollowsTheBrakeAndTheGearLeverTheFoot) {
    using KelsaBikeIntegration::PedaisDaMoto;
    for (const char* id : {"Vevir", "R1250"}) {
        park(id);
        getOn();
        const Ref<PedaisDaMoto> pedals = bike->get<PedaisDaMoto>();
        ASSERT_TRUE(pedals && pedals->isActiveAndEnabled() && pedals->pedalDoFreio && pedals->alavancaDoCambio) << id;
        const Quat pedalAtRest = pedals->pedalDoFreio->localRotation();
        const Quat leverAtRest = pedals->alavancaDoCambio->localRotation();

        // Full hand brake at a standstill: 10 degrees over a tenth of a second, and back a little faster.
        hold(Key::Space);
        run(0.05);
        EXPECT_NEAR(pedals->GestoDoFreio(), 0.5f, 0.1f) << id;
        run(0.1);
        EXPECT_NEAR(angle(pedals->pedalDoFreio->localRotation(), pedalAtRest), 10, 0.01f) << id;
        hold(Key::Space, false);
        run(0.09);
        EXPECT_EQ(pedals->GestoDoFreio(), 0) << id;
        EXPECT_LT(angle(pedals->pedalDoFreio->localRotation(), pedalAtRest), 0.01f) << id;

        // An upshift tips the gear lever as far as the foot kicks it.
        hold(Key::W);
        float tipped = 0;
        ASSERT_TRUE(runUntil(
            [&] {
                tipped = math::max(tipped, angle(pedals->alavancaDoCambio->localRotation(), leverAtRest));
                return tipped > 9.9f;
            },
            10))
            << id;
        hold(Key::W, false);
    }
}
