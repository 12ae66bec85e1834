/*
 * Exercises the rider's helpers without a bike: the limb solver and forearm roll on bare
 * transforms, the hip point lookup on generated skeletons, work put off by a frame, and the
 * telemetry log. Several of these keep static or stored state, so the tests clear it, restore it
 * or step frames explicitly where the result depends on it.
 */
#include "support/GameTest.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/AdiarUmFrame.h"
#include "game/bike/rider/KelsaBikeTelemetry.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/MedidasDosClipes.h"

using namespace KelsaBikeIntegration;

namespace {

class RiderTools : public EngineTest {
protected:
    /// From the origin, with its two bones as given.
    static Membro arm(Vec3 upperBone, Vec3 lowerBone) {
        // Each joint is a child of the one before, so a bone is the local offset of the next
        // joint: upperBone places lower, and lowerBone places end.
        Membro made{SceneObject::create("upper")->transform()};
        made.lower = SceneObject::create("lower", made.upper)->transform();
        made.end = SceneObject::create("end", made.lower)->transform();
        made.lower->setLocalPosition(upperBone);
        made.end->setLocalPosition(lowerBone);
        return made;
    }

    // The skin's name goes to the skeleton asset, and size scales the whole body, hip height
    // included.
    static Ref<Animator> person(std::string skin, float size = 1) {
        const auto skeleton = makeAsset<HumanSkeleton>(std::move(skin), HumanShape::standard().scaled(size));
        const Ref<SceneObject> model = SceneObject::create("model");
        skeleton->createBones(*model->transform());
        const Ref<Animator> animator = model->add<Animator>();
        animator->setSkeleton(skeleton);
        return animator;
    }
};

TEST_F(RiderTools, ALimbReachesItsGoalBendingTheWayItWasBent) {
    const Membro bent = arm({0, -0.1f, 0.3f}, {0, 0.1f, 0.3f});
    // Both bones are about 0.316 long. With the end 0.4 away, the middle joint sits sqrt(0.1 -
    // 0.04), about 0.245, off the line, and must stay on the negative y side where it began.
    bent.Levar({0, 0, 0.4f}, 1);
    EXPECT_TRUE(isNear(bent.end->position(), {0, 0, 0.4f}));
    EXPECT_LT(bent.lower->position().y, -0.2f);
    // Half weight goes half the way from where the end is now: x from 0 to 0.2 stops at 0.1.
    bent.Levar({0.2f, 0, 0.4f}, 0.5f);
    EXPECT_TRUE(isNear(bent.end->position(), {0.1f, 0, 0.4f}));
    // Out of reach, the limb stretches straight towards the goal and ends at its full length.
    bent.Levar({5, 0, 0}, 1);
    EXPECT_TRUE(isNear(bent.end->position(), {bent.Comprimento(), 0, 0}));

    // A straight limb shows no bend to follow, yet has to fold from 0.6 to 0.4.
    const Membro straight = arm({0, 0, 0.3f}, {0, 0, 0.3f});
    straight.Levar({0, 0, 0.4f}, 1);
    EXPECT_TRUE(isNear(straight.end->position(), {0, 0, 0.4f}));
}

TEST_F(RiderTools, ALimbWithABoneOfNoLengthStaysAsItIs) {
    // Either bone may be the empty one. A NaN from a division by its length would fail these
    // comparisons too.
    for (const Membro& broken : {arm({}, {0, 0, 0.3f}), arm({0, 0, 0.3f}, {})}) {
        broken.Levar({0.2f, 0.1f, 0}, 1);
        EXPECT_EQ(broken.upper->rotation(), Quat());
        EXPECT_EQ(broken.lower->rotation(), Quat());
    }
}

TEST_F(RiderTools, TheForearmTakesTheRollThatTheWristCannot) {
    const Membro straight = arm({0, 0, 0.3f}, {0, 0, 0.3f});
    // Of the 50 degrees asked of the hand, the forearm takes 15 and leaves 35 to the wrist.
    LqmBikeDriveSource::DestorcerOAntebraco(straight.upper, straight.lower, straight.end, Quat::euler(0, 0, -50), 1);
    EXPECT_NEAR(LqmBikeDriveSource::TorcaoEmVolta(straight.lower->rotation(), Vec3::forward()), -15, 0.1f);
}

TEST_F(RiderTools, HipPointsComeFromTheSkinsRowOrTheScaledReference) {
    std::string_view source;
    EXPECT_TRUE(isNear(MedidasDosClipes::QuadrilFinalDaMontada(person("DRAKE Avatar(Clone)"), &source),
                       {0.4453, 0.9025, -0.1317}));
    EXPECT_EQ(source, "tabela");
    const Vec3 reference = MedidasDosClipes::QuadrilFinalDaMontadaNoKelsa;
    // A skin without a row gets the reference scaled by its size, here 1.1; with no animator there
    // is no size, and the reference comes back as it is.
    EXPECT_TRUE(isNear(MedidasDosClipes::QuadrilFinalDaMontada(person("stranger", 1.1f)), reference * 1.1f));
    EXPECT_TRUE(isNear(MedidasDosClipes::QuadrilFinalDaMontada(nullptr), reference));
}

TEST_F(RiderTools, AMeasuredHipPointIsKeptForTheNextRunUnlessItIsNonsense) {
    const Ref<Animator> kelsa = person("kelsa");
    const Vec3 measured(0.5f, 0.93f, -0.2f);
    EXPECT_TRUE(MedidasDosClipes::GuardarQuadrilFinalDaMontada(kelsa, measured));
    // Refused for its x alone. The stored text checked below is still the first point, so a
    // refusal writes nothing.
    EXPECT_FALSE(MedidasDosClipes::GuardarQuadrilFinalDaMontada(kelsa, measured.withX(0.75f)));
    const std::string key = "FN.QuadrilDaMontada.v2.kelsa@1.1616";
    EXPECT_EQ(Settings::getString(key), "0.5;0.93;-0.2");

    std::string_view source;
    // Only the first text is usable. A missing number, decimal commas and a height of 9 each fall
    // back to the table.
    for (const auto& [stored, from] : {std::pair{"0.5;0.93;-0.2", "medido (partida anterior)"},
                                       {"0.5;0.93", "tabela"},
                                       {"0,5;0,93;-0,2", "tabela"},
                                       {"0.5;9;-0.2", "tabela"}}) {
        // Forgets what this run has in memory, as a new start would, so that the lookup has to
        // read the setting.
        MedidasDosClipes::Reiniciar();
        Settings::setString(key, stored);
        MedidasDosClipes::QuadrilFinalDaMontada(kelsa, &source);
        EXPECT_EQ(source, from) << stored;
    }
}

TEST_F(RiderTools, DeferredWorkOutlivesAFailureAndRunsOnce) {
    int runs = 0;
    AdiarUmFrame::Fazer([] { throw std::runtime_error("first"); });
    // Work queued from within deferred work waits for a later frame: runs is still 0 after the
    // first. The extra frames then show that it isn't repeated.
    AdiarUmFrame::Fazer([&] { AdiarUmFrame::Fazer([&] { ++runs; }); });
    frame();
    EXPECT_EQ(takeLog(LogLevel::Exception, "first"), 1);
    EXPECT_EQ(runs, 0);
    frame(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(RiderTools, TheRidingLogIsRotatedWhenLargeAndGivenUpWhenUnwritable) {
    const std::string profile = Files::dataFolder();
    // Restored on any way out, including an ASSERT that leaves the test early.
    const Finally restore([&] { Files::setDataFolder(profile); });
    Files::setDataFolder(Files::join(profile, "data"));
    const std::string log = KelsaBikeTelemetry::Caminho();
    // One byte over the limit, so the next write moves this file aside and starts a new one with a
    // header.
    ASSERT_TRUE(Files::writeText(log, std::string(KelsaBikeTelemetry::k_MaiorArquivo + 1, 'x')));
    KelsaBikeTelemetry::Write("S st=Riding");
    EXPECT_TRUE(Files::readText(log)->starts_with("=== KelsaBike telemetry | "));
    EXPECT_TRUE(Files::readText(log)->ends_with("\n0.000 S st=Riding\n"));
    EXPECT_TRUE(Files::exists(Files::join(profile, "KelsaBikeTelemetry.1.log")));

    Files::remove(log);
    // A folder in the log's place makes it impossible to open as a file. Two writes give one
    // warning, since the first failure turns the log off.
    Files::createFolder(log);
    KelsaBikeTelemetry::Write("one");
    KelsaBikeTelemetry::Write("two");
    EXPECT_EQ(takeLog(LogLevel::Warning, "telemetria desligada"), 1);
}

} // namespace
