/*
 * Holds a wheelie and tips the bike over its tail, then follows the fall until it rests on its
 * side. A small behaviour checks that the tip-over is possible, requests it and throws the rider
 * within one update. The second test covers refusals, and a request that no fall follows.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/bike/falls/TomboDaMoto.h"

namespace {

using KelsaBikeIntegration::TomboDaMoto;

/// Asks for a tip-over and throws the rider in the same frame, in the order the fender does.
class PedidoDeTombo : public Behaviour {
public:
    static constexpr int kOrder = 14900;
    Ref<LqmBikeDriveSource> ponte;
    bool pedir = false;
    bool pedido = false;
    std::string porque;
    void onUpdate() {
        if (!pedir || !ponte) return;
        // Cleared before the checks, so a refused request is not tried again next frame; `porque`
        // keeps the reason for the assertion.
        pedir = false;
        const Ref<TomboDaMoto> tombo = ponte->get<TomboDaMoto>();
        const Transform& rotator = *ponte->Controlador()->bikeReferences.Rotator;
        const Vec3 rabeta =
            ponte->Controlador()->bikeReferences.RearWheel->position().flat() - rotator.forward() * 0.5f;
        if (!tombo->TemPoseGravada() || !tombo->PodeTombar(1, rabeta, porque)) return;
        // The request has to come before the fall: alone it starts nothing, as the last test
        // shows.
        tombo->PedirTombo(rabeta);
        ponte->TriggerFall();
        pedido = true;
    }
};

using TipOver = RidingYard;

TEST_F(TipOver, TheBikeGoesOverItsTailAndLandsOnItsSideFacingBack) {
    getOn();
    const Ref<TomboDaMoto> tombo = bike->get<TomboDaMoto>();
    holdWheelie(60, 1, 0.5);
    const float heading = bike->Rumo();

    const Ref<PedidoDeTombo> pedido = SceneObject::create("Fender")->add<PedidoDeTombo>();
    pedido->ponte = bike;
    pedido->pedir = true;
    frame();
    ASSERT_TRUE(pedido->pedido) << pedido->porque;
    EXPECT_EQ(tombo->FaseAtual(), TomboDaMoto::Fase::Caindo);
    EXPECT_TRUE(tombo->ApoiadoNaRabeta());
    EXPECT_TRUE(tombo->Tombando());

    ASSERT_TRUE(runUntil([&] { return tombo->FaseAtual() == TomboDaMoto::Fase::Pousada; }, 2));
    EXPECT_EQ(tombo->Teta(), 180);
    ASSERT_TRUE(runUntil([&] { return !tombo->Tombando(); }, 4));
    EXPECT_TRUE(bike->Caida());
    // Going over the tail turns the bike end for end, so its heading comes out reversed.
    EXPECT_NEAR(math::abs(math::deltaAngle(heading, bike->Rumo())), 180, 10);
    EXPECT_NEAR(math::abs(lean()), 84, 3);
}

TEST_F(TipOver, AWallBehindRefusesItAndARequestWithoutAFallStartsNothing) {
    getOn();
    const Ref<TomboDaMoto> tombo = bike->get<TomboDaMoto>();
    holdWheelie(60, 1, 0.5);
    const Vec3 tail = bike->transform()->position() - bike->BikeFlatForward() * 1.2f;
    const Ref<SceneObject> wall = addBlock(tail - bike->BikeFlatForward() * 0.8f + Vec3::up() * 1.5f, {8, 3, 0.4f});
    std::string porque;
    EXPECT_FALSE(tombo->PodeTombar(1, tail.flat(), porque));
    EXPECT_EQ(porque, "'Block' no caminho");
    // The wall still stands here, yet the answer is about the raised tail: height is judged before
    // obstacles.
    EXPECT_FALSE(tombo->PodeTombar(1, tail.flat() + Vec3::up() * 0.5f, porque));
    EXPECT_EQ(porque, "rabeta no ar");
    destroyNow(wall);

    tombo->PedirTombo(tail.flat());
    frame(3);
    EXPECT_FALSE(tombo->Tombando());
    EXPECT_EQ(bike->State(), RideState::Riding);
}

} // namespace
