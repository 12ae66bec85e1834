/*
 * Puts the real player on the game's bikes and checks where his hips, hands and feet end up while
 * he mounts, rides, leans and wheelies. A test drives the bike with the yard's helpers, lets
 * frames run, and then reads bone positions from the active skin's skeleton. Seat, grip and peg
 * distances are judged against the dimensions of the bike in use, so the same limits serve each of
 * them. The later tests cover the kickstand, the foot put down in a slow wheelie, and the
 * conversion of the foot targets.
 */
#include "RidingYard.h"

#include "framework/onfoot/model/ModelManager.h"

using enum HumanBone;

namespace {

class RiderPose : public RidingYard {
protected:
    /// The middle of what the fist is closed round: the index and middle fingers lie on the lever.
    Vec3 fist(int arm) const {
        // Five finger bones and the palm make six points, hence the division by 6: a bone added to
        // the list changes the divisor too. The palm is dereferenced unchecked, so arm must be 0
        // or 1.
        Vec3 sum;
        for (const HumanBone bone :
             {LeftRingProximal, LeftRingIntermediate, LeftRingDistal, LeftLittleIntermediate, LeftMiddleProximal})
            sum += at(onSide(bone, arm));
        return (sum + LqmBikeDriveSource::QuadroDaPalma(body(), arm)->position) / 6;
    }

    void expectSeated(const content::BikeDimensions& size, bool feetDown, const char* moment) {
        SCOPED_TRACE(moment);
        const Transform& model = *controller().bikeReferences.BikeModel;
        const Transform& bars = *model.findDeep(content::bikeNode::kHandlebar);
        // Taken in the model's own space, so the limits still hold when the bike is leaning or
        // standing on its rear wheel.
        const Vec3 hips = model.inverseTransformPoint(at(Hips)) - size.seat;
        EXPECT_NEAR(hips.y, 0.11f, 0.06f);
        EXPECT_LT(hips.flat().length(), 0.2f);
        for (const int side : {0, 1}) {
            // The grip and the peg are given for the positive x side; side 0 flips x to get the
            // left one.
            const Vec3 mirror(side == 0 ? -1 : 1, 1, 1);
            EXPECT_LT(distance(fist(side), bars.transformPoint(size.grip * mirror)), 0.03f);
            const Vec3 ankle = at(onSide(LeftFoot, side));
            // With feet down the ankle's world height counts, 0.11 to 0.29 above a ground at y =
            // 0. Otherwise it is the distance to the peg, which moves with the bike.
            if (feetDown)
                EXPECT_NEAR(ankle.y, 0.2f, 0.09f);
            else
                EXPECT_LT(distance(ankle, model.transformPoint(size.peg * mirror)), 0.18f);
        }
    }

    /// The furthest that the hips, the head, a hand or a foot moves in one frame.
    float biggestStep(double seconds) {
        constexpr std::array kWatched{Hips, Head, LeftHand, RightHand, LeftFoot, RightFoot};
        float biggest = 0;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            std::array<Vec3, kWatched.size()> before;
            std::ranges::transform(kWatched, before.begin(), [this](HumanBone bone) { return at(bone); });
            frame();
            for (size_t j = 0; j < kWatched.size(); ++j)
                biggest = math::max(biggest, distance(before[j], at(kWatched[j])));
        }
        return biggest;
    }
};

TEST_F(RiderPose, EverySkinSitsOnEveryBike) {
    const Ref<onfoot::ModelManager> skins = player->get<onfoot::ModelManager>();
    for (const content::BikeDimensions& size : content::allBikes()) {
        for (const Ref<SceneObject>& skin : skins->models()) {
            SCOPED_TRACE(std::string(size.id) + " " + skin->name());
            // Parking first takes away the bike that the last round left him on, before his skin
            // is changed.
            park(size.id);
            skins->setActiveModel(skin);
            askToGetOn(-1);
            ASSERT_TRUE(reaches(RideState::Mounting, 2));
            // Stops short of the mount's end, so that the half second watched next spans the
            // change to the seated pose.
            run(0.85);
            EXPECT_LT(biggestStep(0.5), 0.02f) << "the pose jumps as the mount ends";
            ASSERT_TRUE(bike->Montado());
            bike->IgnicaoAtiva()->Ligar();
            run(2);
            expectSeated(size, true, "stopped");

            launch(15);
            run(1);
            expectSeated(size, false, "riding");
            hold(Key::A);
            run(1);
            ASSERT_GT(lean(), 15);
            expectSeated(size, false, "leaning");
            hold(Key::A, false);
            holdWheelie(55, 12, 2);
            expectSeated(size, false, "in a wheelie");
        }
    }
}

TEST_F(RiderPose, KicksTheStandUpOnceSeated) {
    // Read while the bike still stands parked; the raised stand is the identity rotation.
    const Quat down = bike->m_Kickstand->localRotation();
    askToGetOn(-1);
    ASSERT_TRUE(runUntil([&] { return bike->PesoDoPiloto() >= 1; }, 4));
    const Vec3 resting = at(LeftFoot);
    run(0.25);
    EXPECT_LT(angle(bike->m_Kickstand->localRotation(), down), 1) << "it waits for the foot";
    EXPECT_GT(distance(at(LeftFoot), resting), 0.05f);
    run(0.5);
    EXPECT_LT(angle(bike->m_Kickstand->localRotation(), Quat()), 1);
}

TEST_F(RiderPose, PutsTheLeftFootDownInASlowWheelie) {
    getOn();
    // The angle is the same in both halves and only the speed differs: at 8 he keeps the foot up,
    // at 1.2 he puts it down.
    holdWheelie(40, 8, 1.5);
    EXPECT_FALSE(bike->PeEsquerdoNoChao());
    holdWheelie(40, 1.2f, 1.5);
    EXPECT_TRUE(bike->PeEsquerdoNoChao());
    EXPECT_LT(at(LeftFoot).y, 0.2f);
    EXPECT_GT(at(RightFoot).y, 0.5f);

    // The order matters, as each angle starts from the state the last one left. The foot is down
    // at 40, lifts by 81, is still up on the way back at 77, and is down again at 74.
    for (const auto& [degrees, down] : {std::pair{81.f, false}, {77.f, false}, {74.f, true}}) {
        holdWheelie(degrees, 1.2f, 1);
        EXPECT_EQ(bike->PeEsquerdoNoChao().has_value(), down) << degrees;
    }
}

TEST_F(RiderPose, ConvertingTheFeetLeavesThemWhereTheyWere) {
    getOn();
    // Moves the foot 5 cm off its usual place, so that a conversion which merely restored the
    // default would fail the 2 cm check.
    bike->m_LeftFootTarget->translate({-0.05f, 0, 0}, Space::World);
    frame();
    const Vec3 before = at(LeftFoot);
    std::string refusal;
    ASSERT_TRUE(bike->ComecarAConverterOsPes(refusal)) << refusal;
    ASSERT_TRUE(runUntil([&] { return !bike->ConvertendoOsPes(); }, 10));
    EXPECT_EQ(bike->ResultadoDaConversao(), "ok");
    run(1);
    EXPECT_TRUE(isNear(at(LeftFoot), before, 0.02f));
    EXPECT_FALSE(bike->ComecarAConverterOsPes(refusal));
}

TEST_F(RiderPose, RefusesAnArmThatIsNotThere) {
    getOn();
    // Tries one index beyond each end: those must give an empty result, not a bone of the other
    // arm.
    for (const int arm : {-1, 0, 1, 2}) {
        const bool real = arm == 0 || arm == 1;
        EXPECT_EQ(bike->MaoNaManoplaIdeal(arm).has_value(), real);
        EXPECT_EQ(bike->PalmaNaManoplaPara(arm, "kelsa").has_value(), real);
        EXPECT_EQ(LqmBikeDriveSource::QuadroDaPalma(body(), arm).has_value(), real);
    }
}

} // namespace
