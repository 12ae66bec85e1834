#include "RidingYard.h"

#include "engine/render/Camera.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/jobs/car_wash/VeiculoDoCliente.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace {

using Mounting = RidingYard;

TEST_F(Mounting, AParkedBikeLeansOnItsStandAndStopsAWalker) {
    EXPECT_NEAR(lean(), 8, 0.1f);
    player->place({-2, 0, 0}, Quat::euler(0, 90, 0));
    hold(Key::W);
    run(2);
    EXPECT_EQ(bike->MotivoDoBloqueador(), "ligado");
    EXPECT_NEAR(player->position().x, -0.65f, 0.25f);
    EXPECT_TRUE(isNear(bike->transform()->position(), {}, 0.02f));
}

TEST_F(Mounting, GetsOnAndOffByEitherSide) {
    for (const int side : {-1, 1}) {
        getOn(side);
        EXPECT_TRUE(bike->CameraNaMoto());
        EXPECT_EQ(LqmBikeDriveSource::Montada(), bike);
        tap(Key::F);
        ASSERT_TRUE(reaches(RideState::OnFoot, 1.3));
        EXPECT_TRUE(isNear(player->position(), bike->MountPointGround(side), 0.03f));
        EXPECT_FALSE(bike->CameraNaMoto());
        EXPECT_TRUE(player->camera->enabled());
        run(1);
        EXPECT_TRUE(isNear(body()->transform()->localPosition(), {}));
    }
}

TEST_F(Mounting, GettingOnAndOffAndStandingBesideItHisLegsStayOutOfTheRearWheel) {
    // About a leg's bones: the jeans, and the shoe round the foot.
    constexpr float kLegRadius = 0.06f;
    constexpr std::pair<HumanBone, HumanBone> kLegs[] = {
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg}, {HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {HumanBone::LeftFoot, HumanBone::LeftToes},         {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg},
        {HumanBone::RightLowerLeg, HumanBone::RightFoot},   {HumanBone::RightFoot, HumanBone::RightToes}};
    for (const content::BikeDimensions& each : content::allBikes()) {
        park(each.id);
        const Ref<Transform> wheel = controller().bikeReferences.RearWheel;
        ASSERT_TRUE(wheel) << each.id;
        // How far the nearest bit of leg is from the tyre, which is a disc of its radius and width about the axle.
        const auto clearance = [&] {
            float nearest = math::kInfinity;
            for (const auto& [from, to] : kLegs)
                for (float along = 0; along <= 1.001f; along += 0.125f) {
                    const Vec3 offset = lerp(at(from), at(to), along) - wheel->position();
                    const float across = dot(offset, wheel->right());
                    const float out = (offset - wheel->right() * across).length();
                    nearest = std::min(
                        nearest, std::max(std::abs(across) - each.rear.width / 2, out - each.rear.radius) - kLegRadius);
                }
            return nearest;
        };
        for (const int side : {-1, 1}) {
            SCOPED_TRACE(fmt::format("{} from the {}", each.id, side < 0 ? "left" : "right"));
            float nearest = math::kInfinity;
            const auto watch = [&](double seconds, auto done) {
                runUntil(
                    [&] {
                        if (bike->State() != RideState::Riding) nearest = std::min(nearest, clearance());
                        return done();
                    },
                    seconds);
            };
            askToGetOn(side);
            watch(5, [&] { return bike->State() == RideState::Riding; });
            ASSERT_EQ(bike->State(), RideState::Riding);
            run(0.5);
            tap(Key::F);
            watch(2, [&] { return bike->State() == RideState::OnFoot; });
            // Standing where he got off while the bike settles on its stand.
            watch(2, [] { return false; });
            EXPECT_GT(nearest, 0);
            player->place({-3, 0, 0}, {});
            run(0.5);
        }
        // Walked into it beside the rear wheel and from behind, he stops with his legs clear of it.
        for (const auto& [from, heading] :
             {std::pair{Vec3(-1.6f, 0, each.rear.z), 90.f}, std::pair{Vec3(1.6f, 0, each.rear.z), -90.f},
              std::pair{Vec3(0.3f, 0, each.rear.z - 1.6f), 0.f}}) {
            player->place(from, Quat::euler(0, heading, 0));
            run(0.3);
            float nearest = math::kInfinity;
            hold(Key::W);
            runUntil(
                [&] {
                    nearest = std::min(nearest, clearance());
                    return false;
                },
                2.5);
            hold(Key::W, false);
            run(0.5);
            nearest = std::min(nearest, clearance());
            EXPECT_GT(nearest, 0) << each.id << " walked in heading " << heading;
        }
    }
}

TEST_F(Mounting, AStalledWalkIsFinishedOrCalledOff) {
    player->get<onfoot::MoveTowardsAbility>()->speed = 0;
    player->get<onfoot::MoveTowardsAbility>()->stuckTimeout = 100;
    player->place(bike->MountPointGround(-1) + Vec3::left() * 0.55f, {});
    run(0.3);
    tap(Key::F);
    run(1);
    addBlock(bike->MountPointGround(-1) + Vec3(0, 1.4f, 0.5f), {0.2f, 0.2f, 0.2f});
    run(4);
    EXPECT_FALSE(player->isActive<onfoot::MoveTowardsAbility>());
    EXPECT_EQ(bike->State(), RideState::OnFoot);

    askToGetOn(1);
    EXPECT_TRUE(reaches(RideState::Mounting, 2.5));
}

TEST_F(Mounting, AStanceBehindATallRailingIsNoRoom) {
    // Taller than where the ground probes start, so only the way out to the stance finds it.
    struct Case {
        const char* what;
        float x;
        bool offered;
    };
    const float stance = bike->MountPointGround(-1).x;
    for (const Case& c : {Case{"between the seat and the stance", stance + 0.08f, false},
                          Case{"a step beyond the stance", stance - 0.7f, true}}) {
        SCOPED_TRACE(c.what);
        const Ref<SceneObject> railing = addBlock({c.x, 1.1f, 0}, {0.06f, 2.2f, 3});
        run(0.6);
        EXPECT_EQ(bike->MountPoint(-1)->object()->activeSelf(), c.offered);
        EXPECT_TRUE(bike->MountPoint(1)->object()->activeSelf());
        EXPECT_TRUE(isNear(bike->transform()->position(), {}, 0.02f));
        // Standing on the side with no room he is told where to go instead; where there is room, no word.
        player->place({stance * 0.6f, 0, 0}, {});
        run(0.2);
        EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual().starts_with("SEM ESPAÇO AQUI"), !c.offered);
        // Walked round to where there is room, the word goes before its time is up.
        player->place({-stance * 0.6f, 0, 0}, {});
        run(0.2);
        EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "");
        player->place({-3, 0, 0}, {});
        destroyNow(railing);
        run(0.6);
    }
}

TEST_F(Mounting, GettingOffIsRefusedAtSpeedInAWheelieAndBetweenWalls) {
    const auto refused = [this] {
        bike->PedirDescer();
        return bike->Montado();
    };
    getOn();
    holdWheelie(0, 2.5f, 0.2);
    EXPECT_TRUE(refused());
    holdWheelie(20, 0, 0.5);
    EXPECT_TRUE(refused());
    controller().externalWheelieMin = 0;
    run(2);

    const Vec3 middle = bike->transform()->position() + Vec3::up();
    addBlock(middle + Vec3::left() * 0.9f, {0.2f, 2, 6});
    const Ref<SceneObject> right = addBlock(middle + Vec3::right() * 0.9f, {0.2f, 2, 6});
    run(0.6);
    EXPECT_TRUE(refused());

    destroyNow(right);
    hold(Key::D);
    run(0.6);
    const Quat bars = controller().bikeReferences.BikeSteering->localRotation();
    ASSERT_GT(angle(bars, Quat()), 5);
    EXPECT_FALSE(refused());
    hold(Key::D, false);
    run(3);
    EXPECT_GT(player->position().x, middle.x + 0.4f) << "he leaves by the free side";
    EXPECT_LT(angle(controller().bikeReferences.BikeSteering->localRotation(), bars), 0.1f);
}

TEST_F(Mounting, ACustomersBikeRefusesAndSaysWhy) {
    bike->add<KelsaLavaRapido::VeiculoDoCliente>();
    askToGetOn(-1);
    run(1.5);
    EXPECT_EQ(bike->State(), RideState::OnFoot);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "Esse veículo é do cliente. Aqui você só lava.");
    run(1);
    EXPECT_FALSE(KelsaTrabalhos::AvisoDeAcao::Segurando());
}

TEST_F(Mounting, TheRiderIsGivenBackHoweverTheBikeGoes) {
    for (const bool falling : {false, true}) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(fmt::format("falling {}, destroyed {}", falling, destroyed));
            park("Vevir");
            getOn();
            if (falling) bike->TriggerFall();
            bike->object()->setActive(false);
            if (destroyed) destroy(bike->object());
            frame(2);
            ASSERT_TRUE(player);
            EXPECT_TRUE(player->object()->activeInHierarchy());
            EXPECT_FALSE(player->isActive<KelsaBikeIntegration::BikeDrive>());
            EXPECT_TRUE(player->camera->enabled());
            EXPECT_TRUE(isNear(body()->transform()->localPosition(), {}));
            EXPECT_TRUE(LqmBikeDriveSource::Ativas().empty());
        }
    }
}

TEST_F(Mounting, ABikeMadeBeforeAnyCharacterFinishesItsSetUpLater) {
    destroyNow(bike->object());
    player->object()->setActive(false);
    bike = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")))->get<LqmBikeDriveSource>();
    EXPECT_TRUE(LqmBikeDriveSource::Ativas().empty());

    player->object()->setActive(true);
    bike->setEnabled(true);
    run(1);
    getOn();
    EXPECT_EQ(bike->AnimadorDoPiloto(), body());
}

TEST_F(Mounting, AnNpcRidesItWithoutThePlayer) {
    ASSERT_TRUE(bike->ComecarPilotoNpc());
    bike->ComandarNpc(2, -3, 0);
    run(2);
    EXPECT_GT(bike->transform()->position().z, 3);
    EXPECT_EQ(bike->State(), RideState::OnFoot);
    EXPECT_FALSE(bike->AnyClearMountLocation(player->object()));

    bike->PararPilotoNpc();
    run(0.1);
    const Vec3 stopped = bike->transform()->position();
    run(1);
    EXPECT_TRUE(isNear(bike->transform()->position(), stopped, 0.02f));
}

} // namespace
