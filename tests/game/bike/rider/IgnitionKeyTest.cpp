#include "RidingYard.h"

#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/hands/ManetesDaMoto.h"

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::ManetesDaMoto;

class IgnitionKey : public RidingYard {
protected:
    float handToKey() {
        Vec3 centre, axis;
        EXPECT_TRUE(ChaveDaMoto::PontoDaChave(bike, centre, axis));
        return distance(at(HumanBone::LeftHand), centre);
    }
    bool running() const { return bike->IgnicaoAtiva()->Ligada(); }
    /// Runs the frames until that many seconds after the press, the press's own frame included.
    void until(double seconds) {
        while (Time::now() - pressed < seconds - 1e-4) frame();
    }

    double pressed = 0;
};

TEST_F(IgnitionKey, TheEngineStopsAtTheTurnAndTheHandIsBackAfterIt) {
    getOn();
    ASSERT_TRUE(running());
    const float onGrip = handToKey();
    bike->IgnicaoAtiva()->GirarChave();
    pressed = Time::now();
    EXPECT_TRUE(ChaveDaMoto::GirandoNa(bike));

    // A second press while the key turns is ignored.
    bike->IgnicaoAtiva()->GirarChave();
    until(0.46);
    EXPECT_TRUE(running());
    EXPECT_NEAR(ChaveDaMoto::PesoDaMaoNaChave(bike), 1, 1e-4);
    EXPECT_LT(handToKey(), 0.5f * onGrip);
    until(0.48);
    EXPECT_FALSE(running());
    // Curled round the grip, the fingers once went 2 cm through it and the clutch blade as the hand lifted off and came
    // back; they open where they would instead.
    float gap = std::numeric_limits<float>::max();
    while (Time::now() - pressed < 0.91 - 1e-4) {
        frame();
        gap = math::min(gap, bike->get<ManetesDaMoto>()->FolgaDosDedos(0));
    }
    EXPECT_GE(gap, 0);
    EXPECT_TRUE(ChaveDaMoto::Girando());
    until(0.93);
    EXPECT_FALSE(ChaveDaMoto::Girando());
    EXPECT_EQ(ChaveDaMoto::PesoDaMaoNaChave(bike), 0);
    EXPECT_NEAR(handToKey(), onGrip, 0.01f);

    // And on again, the same way: the starter catches at the turn.
    bike->IgnicaoAtiva()->GirarChave();
    pressed = Time::now();
    until(0.46);
    EXPECT_FALSE(running() || bike->IgnicaoAtiva()->Partindo());
    until(0.48);
    EXPECT_TRUE(running() || bike->IgnicaoAtiva()->Partindo());
}

TEST_F(IgnitionKey, AnArrestDropsTheGestureAndLeavesTheEngineAsItWas) {
    getOn();
    bike->IgnicaoAtiva()->GirarChave();
    pressed = Time::now();
    until(0.3);
    ChaveDaMoto::Cancelar(false);
    ChaveDaMoto::SetTravada(true);
    EXPECT_FALSE(ChaveDaMoto::Girando());
    run(1);
    EXPECT_TRUE(running());

    // Locked, the key does not turn at all; freed, it turns again.
    bike->IgnicaoAtiva()->GirarChave();
    EXPECT_FALSE(ChaveDaMoto::Girando());
    run(1);
    EXPECT_TRUE(running());
    ChaveDaMoto::SetTravada(false);
    bike->IgnicaoAtiva()->GirarChave();
    EXPECT_TRUE(ChaveDaMoto::Girando());
    run(1);
    EXPECT_FALSE(running());
}

TEST_F(IgnitionKey, WithoutAGestureTheActionRunsAtOnceAndADismountStillRunsIt) {
    int runs = 0;
    const Callback<> count = [&] { ++runs; };
    // Nobody on the bike.
    ChaveDaMoto::Girar(bike, count);
    ChaveDaMoto::Girar(nullptr, count);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(ChaveDaMoto::Girando());

    getOn();
    ChaveDaMoto::Girar(bike, count);
    EXPECT_EQ(runs, 2);
    run(0.2);
    bike->PedirDescer();
    run(0.2);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(ChaveDaMoto::Girando());
}

TEST_F(IgnitionKey, TheKeyTurnsFortyDegreesAboutTheMarkersAxis) {
    struct Case {
        float t;
        bool on;
        float degrees;
    };
    for (const Case c : {Case{0, true, -20}, Case{0.32f, true, -20}, Case{0.47f, true, 0}, Case{0.62f, true, 20},
                         Case{0.9f, true, 20}, Case{0.32f, false, 20}, Case{0.62f, false, -20}})
        EXPECT_NEAR(ChaveDaMoto::AnguloNoTempo(c.t, c.on), c.degrees, 1e-3) << c.t << " " << c.on;
    EXPECT_NEAR(ChaveDaMoto::PesoNoTempo(0.16f), 0.5f, 1e-4);
    EXPECT_NEAR(ChaveDaMoto::PesoNoTempo(0.77f), 0.5f, 1e-4);

    // Every bike carries a marker: the key is there, and turns about its tilted y.
    for (const char* id : {"Vevir", "ZJ6"}) {
        park(id);
        Vec3 centre, axis;
        ASSERT_TRUE(ChaveDaMoto::PontoDaChave(bike, centre, axis)) << id;
        const Ref<Transform> marker = bike->transform()->findDeep("PointT");
        ASSERT_TRUE(marker) << id;
        EXPECT_TRUE(ChaveDaMoto::TemPointT(bike)) << id;
        EXPECT_FLOAT_EQ(ChaveDaMoto::CabecaDaChave(bike), 0.005f) << id;
        EXPECT_LT(distance(centre, marker->position()), 1e-4f) << id;
        EXPECT_GT(dot(axis, marker->up()), 0.9999f) << id;
    }
}
