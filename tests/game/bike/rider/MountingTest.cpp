#include "RidingYard.h"

#include "engine/render/Camera.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/model/ModelManager.h"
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

/// What the get-on button shows for: F would get him on this bike now.
class Reach : public RidingYard {
protected:
    bool offered() const {
        const Ref<KelsaBikeIntegration::BikeDrive> drive = player->get<KelsaBikeIntegration::BikeDrive>();
        return drive->isAvailable() && drive->Fonte() == bike->object();
    }

    /// Stands him there, metres to the bike's right and ahead of its middle, facing it.
    void standAt(float right, float ahead) {
        const Transform& frame = *bike->LevelFrame();
        const Vec3 across = frame.right().flat().normalized(), along = frame.forward().flat().normalized();
        const Vec3 at = bike->transform()->position().withY(0) + across * right + along * ahead;
        player->place(at, Quat::look(-(across * right + along * ahead).normalized()));
        run(0.4);
    }

    /// The least distance of his feet from the bike's middle line, tyre to tyre, while he holds W that long; a lying
    /// bike's line runs halfway out from its wheels to its seat.
    float nearestWalkingOn(double seconds) {
        const Brivo_Pro::BikeReferences& parts = controller().bikeReferences;
        const Brivo_Pro::BikeGeometry& size = controller().bikeGeometry;
        float nearest = math::kInfinity;
        hold(Key::W);
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            frame();
            const Vec3 rear = parts.RearWheel->position(), front = parts.FrontWheel->position();
            const Vec3 out = (bike->SeatWorld() - closestOnSegment(bike->SeatWorld(), rear, front)).flat() / 2;
            const Vec3 along = (front - rear).flat().normalized();
            const Vec3 feet = player->position().flat();
            nearest = math::min(nearest,
                                distance(feet, closestOnSegment(feet, rear.flat() + out - along * size.RearWheelRadius,
                                                                front.flat() + out + along * size.FrontWheelRadius)));
        }
        hold(Key::W, false);
        return nearest;
    }
};

TEST_F(Reach, FromWhereverHeStandsByAStandingOrALyingBikeFGetsHimOn) {
    struct Stand {
        const char* where;
        float right, ahead;
    };
    struct Case {
        const char* bike;
        float wall; ///< The face of a wall to its side, metres to its right; 0 for none.
        int lies;   ///< The side it lies on, 0 standing.
        std::vector<Stand> stands;
    };
    const Stand behind{"behind it", 0, -1.25f}, ahead{"ahead of it", 0, 1.3f};
    for (const Case& c :
         {Case{"standing",
               0,
               0,
               {behind, ahead, {"by the back of the rear tyre", -0.6f, -1.1f}, {"by the front tyre", 0.6f, 0.9f}}},
          Case{"standing by a wall", -0.65f, 0, {{"behind it, on the wall's side", -0.3f, -1.25f}}},
          Case{"lying on its wheels' side of a wall",
               0.45f,
               1,
               {behind, {"at its seat side", -1, -0.2f}, {"by its front wheel", -0.9f, 0.9f}}},
          Case{"lying with its seat to a wall",
               -0.45f,
               1,
               {behind, {"by its rear wheel", 0.7f, -1.1f}, {"by its wheels", 0.8f, 0}}}}) {
        for (const Stand& stand : c.stands) {
            SCOPED_TRACE(fmt::format("{}, {}", c.bike, stand.where));
            park("Vevir");
            Ref<SceneObject> wall;
            if (c.wall != 0) wall = addBlock({c.wall + math::sign(c.wall) * 0.3f, 1.2f, 0}, {0.6f, 2.4f, 6});
            if (c.lies != 0) {
                player->place({4, 0, -6}, {});
                ASSERT_TRUE(bike->DeitarParada(c.lies));
                run(3);
            }
            standAt(stand.right, stand.ahead);
            EXPECT_TRUE(offered());
            tap(Key::F);
            EXPECT_TRUE(reaches(RideState::Riding, 8));
            if (wall) destroyNow(wall);
        }
    }
}

TEST_F(Reach, BetweenTheBikeAndAWallTheButtonOrTheWayRoundShows) {
    // Nearer than these the way out to the stance finds the wall; from them on the stance is there, but a wall may
    // still crowd the room that standing at it takes.
    struct Case {
        int lies;
        float wall; ///< The face of a wall to its left, metres from its middle.
    };
    for (const Case& c :
         {Case{0, 0.75f}, Case{0, 0.9f}, Case{0, 1.05f}, Case{-1, 1.2f}, Case{-1, 1.4f}, Case{-1, 1.6f}}) {
        // Beside the seat, and by the front wheel.
        for (const float ahead : {-0.2f, 1.0f}) {
            SCOPED_TRACE(fmt::format("lying {}, a wall {} m to its left, {} m ahead", c.lies, c.wall, ahead));
            park("Vevir");
            const Ref<SceneObject> wall = addBlock({-c.wall - 0.3f, 1.2f, 0}, {0.6f, 2.4f, 6});
            if (c.lies != 0) {
                player->place({4, 0, -6}, {});
                ASSERT_TRUE(bike->DeitarParada(c.lies));
                run(3);
            }
            KelsaTrabalhos::AvisoDeAcao::Limpar();
            player->place({0.33f - c.wall, 0, ahead}, Quat::euler(0, 90, 0));
            run(0.6);
            const bool told = KelsaTrabalhos::AvisoDeAcao::MensagemAtual().starts_with("SEM ESPAÇO AQUI");
            EXPECT_NE(offered(), told);
            // Told to, he goes round, and there F gets him on.
            if (told) player->place({bike->SeatWorld().x + 1, 0, ahead}, Quat::euler(0, -90, 0));
            run(0.6);
            EXPECT_TRUE(offered());
            tap(Key::F);
            EXPECT_TRUE(reaches(RideState::Riding, 8));
            player->place({4, 0, -6}, {});
            destroyNow(wall);
            run(0.5);
        }
    }
}

TEST_F(Reach, WalkingIntoTheBikeHeNeverEndsInsideIt) {
    // Right after getting off, beside it.
    getOn(-1);
    tap(Key::F);
    ASSERT_TRUE(reaches(RideState::OnFoot, 2));
    player->place(player->position(), Quat::euler(0, 90, 0));
    EXPECT_GT(nearestWalkingOn(2), 0.35f);
    // The whole of it would take him in; it is on, thinner.
    EXPECT_EQ(bike->MotivoDoBloqueador(), "ligado");

    // Beside it as it goes down on his side.
    park("Vevir");
    player->place({-1.2f, 0, -0.2f}, Quat::euler(0, 90, 0));
    ASSERT_TRUE(bike->DeitarParada(1));
    run(1.5);
    EXPECT_GT(nearestWalkingOn(3), 0.35f);

    // Straight at its tail, and at its rear wheel from behind and to the side, from a step off.
    for (const auto& [right, ahead, heading] : {std::tuple{0.f, -2.f, 0.f}, std::tuple{-1.2f, -1.6f, 45.f}}) {
        park("Vevir");
        standAt(right, ahead);
        player->place(player->position(), Quat::euler(0, heading, 0));
        EXPECT_GT(nearestWalkingOn(3), 0.35f);
    }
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

/// How far the nearest bit of his legs is from the rear tyre, a disc of its radius and width about the axle.
class LegsBesideTheWheel : public RidingYard {
protected:
    float clearance(const content::BikeDimensions& size) const {
        // About a leg's bones: the jeans, and the shoe round the foot.
        constexpr float kLegRadius = 0.06f;
        constexpr std::pair<HumanBone, HumanBone> kLegs[] = {
            {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg}, {HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
            {HumanBone::LeftFoot, HumanBone::LeftToes},         {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg},
            {HumanBone::RightLowerLeg, HumanBone::RightFoot},   {HumanBone::RightFoot, HumanBone::RightToes}};
        const Ref<Transform> wheel = controller().bikeReferences.RearWheel;
        float nearest = math::kInfinity;
        for (const auto& [from, to] : kLegs)
            for (float along = 0; along <= 1.001f; along += 0.125f) {
                const Vec3 offset = lerp(at(from), at(to), along) - wheel->position();
                const float across = dot(offset, wheel->right());
                const float out = (offset - wheel->right() * across).length();
                nearest = std::min(nearest, std::max(std::abs(across) - size.rear.width / 2, out - size.rear.radius) -
                                                kLegRadius);
            }
        return nearest;
    }

    /// The nearest his legs come while he is not riding, over so many seconds or until `done`.
    template <class Done> float watch(const content::BikeDimensions& size, double seconds, Done done) {
        float nearest = math::kInfinity;
        runUntil(
            [&] {
                if (bike->State() != RideState::Riding) nearest = std::min(nearest, clearance(size));
                return done();
            },
            seconds);
        return nearest;
    }

    /// Gets on from that side and off again, and stands where he got off while the bike settles on its stand.
    float onAndOff(const content::BikeDimensions& size, int side) {
        askToGetOn(side);
        float nearest = watch(size, 5, [&] { return bike->State() == RideState::Riding; });
        EXPECT_EQ(bike->State(), RideState::Riding);
        run(0.5);
        tap(Key::F);
        nearest = std::min(nearest, watch(size, 2, [&] { return bike->State() == RideState::OnFoot; }));
        return std::min(nearest, watch(size, 2, [] { return false; }));
    }
};

TEST_F(LegsBesideTheWheel, GettingOnAndOffAndStandingBesideItHisLegsStayOutOfTheRearWheel) {
    for (const content::BikeDimensions& each : content::allBikes()) {
        park(each.id);
        const Ref<Transform> wheel = controller().bikeReferences.RearWheel;
        ASSERT_TRUE(wheel) << each.id;
        const auto clearance = [&] { return this->clearance(each); };
        for (const int side : {-1, 1}) {
            SCOPED_TRACE(fmt::format("{} from the {}", each.id, side < 0 ? "left" : "right"));
            EXPECT_GT(onAndOff(each, side), 0);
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

TEST_F(LegsBesideTheWheel, EveryCharacterGetsOffOnAKerbAndASlopeWithHisLegsClearOfTheRearWheel) {
    const content::BikeDimensions& vevir =
        *std::ranges::find(content::allBikes(), "Vevir", &content::BikeDimensions::id);
    const Ref<onfoot::ModelManager> models = player->get<onfoot::ModelManager>();
    const Ref<Transform> yard = Find::byName("Block")->transform();
    for (const char* character : {"kelsa", "base", "drake", "mandraka", "skinframengo", "vozozurovo"}) {
        const Ref<Transform> model = models->transform()->find(character);
        ASSERT_TRUE(model) << character;
        models->setActiveModel(model->object());
        // The road tilted to either side, and a kerb on his usual side a hand beyond the footpeg. Past 6 degrees the
        // leg he swings over on the uphill side brushes the tyre as he gets on.
        for (const float tilt : {0.f, -6.f, 6.f}) {
            yard->setEulerAngles({0, 0, tilt});
            park("Vevir");
            for (const int side : {-1, 1}) {
                SCOPED_TRACE(fmt::format("{} tilted {} from the {}", character, tilt, side < 0 ? "left" : "right"));
                EXPECT_GT(onAndOff(vevir, side), 0);
                player->place({-3, 0, 0}, {});
                run(0.5);
            }
        }
        yard->setEulerAngles({});
        park("Vevir");
        const Ref<SceneObject> kerb = addBlock({-1.6f, 0.075f, 0}, {2.2f, 0.15f, 6});
        run(0.2);
        EXPECT_GT(onAndOff(vevir, -1), 0) << character << " onto a kerb";
        destroyNow(kerb);
        player->place({-3, 0, 0}, {});
        run(0.5);

        // Thrown off in a loop-out, he gets up and stands by the bike where it lies.
        park("Vevir");
        getOn();
        launch(8);
        hold(Key::W);
        hold(Key::LeftShift);
        ASSERT_TRUE(reaches(RideState::Falling, 10)) << character;
        hold(Key::W, false);
        hold(Key::LeftShift, false);
        ASSERT_TRUE(reaches(RideState::OnFoot, 6)) << character;
        EXPECT_GT(watch(vevir, 3, [] { return false; }), 0) << character << " up after a fall";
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
    // Asked in a standing wheelie, he is not left on for good: once the front is down he gets off.
    controller().externalWheelieMin = 0;
    EXPECT_TRUE(reaches(RideState::OnFoot, 4));
    getOn();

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
