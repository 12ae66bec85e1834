/*
 * Takes the player up and down the electrician's ladder and checks how he carries a loose one. For
 * the climb, stand() builds a pole, a leaning ladder and its EscadaDriveSource; Subir starts the
 * walk to the foot, and the tests run the game until the anchor reaches the phase they want. The
 * carrying tests hang EscadaNasMaos on a job object and show, hide or release the ladder through
 * it. The ladder in use is held statically, so a test that enters an anchor by hand has to call
 * ExitedVehicle before it goes on.
 */
#include "JobsTest.h"

#include "content/jobs/Escada.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/KnockdownAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/electrician/EscadaEventosDoAnimator.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/EscadaNosDegraus.h"

namespace {

using Fase = KelsaEletricista::EscadaDriveSource::FaseDaEscada;
using KelsaEletricista::EscadaDriveSource;
using KelsaEletricista::EscadaEventosDoAnimator;
using KelsaEletricista::EscadaNasMaos;
using KelsaPersonagem::JogadorAtivo;

// How far the foot stands out from where the top leans. Against the ladder's 6.40 m it gives a
// lean of about 14 degrees.
constexpr float kFootOut = 1.55f;

// The foot is kept as it was asked for, so that the landing is judged apart from what the anchor
// measured.
struct Stand {
    Ref<EscadaDriveSource> anchor;
    Ref<Transform> ladder;
    Vec3 foot;
};

/// A pole along +z from `foot`, with the extended ladder leaning on it and its anchor built as a pole builds one.
Stand stand(Vec3 foot, bool armed = true, float footOut = kFootOut) {
    const Ref<SceneObject> root = SceneObject::create("Poste de teste");
    root->transform()->setPosition(foot);
    const Ref<SceneObject> pole = SceneObject::create("Poste", root.get());
    // The pole's axis lies half its 0.28 m width beyond the lean, so that the ladder's top meets
    // its surface and not its middle.
    pole->transform()->setLocalPosition({0, 4.5f, footOut + 0.14f});
    pole->transform()->setLocalScale({0.28f, 4.5f, 0.28f});
    MeshRenderer::addTo(*pole, primitives::cylinder(), {});
    pole->add<CapsuleCollider>();
    const Ref<SceneObject> ladder = content::buildExtensionLadder("Escada", root.get(), true);
    // The length is the long side of the triangle and footOut the side opposite the lean, hence
    // the arcsine. Turning about the right axis tips the top towards +z, where the pole is.
    ladder->transform()->setLocalRotation(
        Quat::angleAxis(math::asinDeg(footOut / content::ladder::kExtendedLength), Vec3::right()));

    const Ref<SceneObject> anchorObject = SceneObject::create("Escada (ancora)");
    // Held inactive until Configurar has handed over the ladder, the cursor, the foot and the
    // pole's collider. An anchor that wakes without foot or cursor cannot be climbed.
    anchorObject->setActive(false);
    anchorObject->transform()->setPosition(ladder->transform()->position());
    const Ref<Transform> cursor = SceneObject::create("Cursor", anchorObject.get())->transform();
    const Ref<SceneObject> footObject = SceneObject::create("Pe da Escada", anchorObject.get());
    const Ref<BoxCollider> trigger = footObject->add<BoxCollider>();
    // Raised by half its height, the trigger reaches from the foot up to 1.8 m.
    trigger->setCenter({0, 0.9f, 0});
    trigger->setSize({1.2f, 1.8f, 1.2f});
    trigger->setTrigger(true);
    const Ref<EscadaDriveSource> anchor = anchorObject->add<EscadaDriveSource>();
    anchor->Configurar(ladder->transform(), cursor, footObject->add<onfoot::ApproachPoint>(), {pole->get<Collider>()});
    anchorObject->setActive(true);
    anchor->Armar(armed);
    return {anchor, ladder->transform(), foot};
}

// Needs the player in the scene, so start() comes first; there is no check for a missing one.
onfoot::CharacterMotor& motor() {
    return *JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>();
}

Ref<onfoot::DriveAbility> drive() {
    return motor().ability<onfoot::DriveAbility>();
}

/// He stands on the ground within a step of the foot of the ladder, with no ability holding him.
testing::AssertionResult onFootAtTheFoot(const Stand& at) {
    const Vec3 him = motor().position();
    // Height is left out here and judged on its own below: 0.8 m to the side passes, but no more
    // than 5 cm up or down, so a man still standing on a rung fails.
    const float across = distance(Vec3{him.x, 0, him.z}, Vec3{at.foot.x, 0, at.foot.z});
    if (across > 0.8f) return testing::AssertionFailure() << "he is " << across << " m from the foot";
    if (math::abs(him.y - at.foot.y) > 0.05f) return testing::AssertionFailure() << "he is at height " << him.y;
    if (drive()->isActive()) return testing::AssertionFailure() << "the drive still holds him";
    if (motor().carrier()) return testing::AssertionFailure() << "the ladder still carries him";
    if (EscadaDriveSource::Ativa()) return testing::AssertionFailure() << "a ladder is still in use";
    return testing::AssertionSuccess();
}

class LadderTest : public JobsTest {
protected:
    /// Climbs the stand to the top, the real way.
    void climbToTop(const Stand& at) {
        // Subir merely begins the walk to the foot, so the wait covers the walk, the mount and the
        // climb. A failed ASSERT leaves this helper alone, and the calling test carries on.
        ASSERT_TRUE(at.anchor->Subir(JogadorAtivo::Objeto()));
        ASSERT_TRUE(runUntil([&] { return at.anchor->NoTopo(); }, 12)) << int(at.anchor->Fase());
    }
};

TEST(LadderMeasures, WithoutAMeshItStandsStraightUpAndTheWorkingHeightFollowsTheSettings) {
    // This test has no fixture and no city, so it resets the loop itself.
    engine::Loop::reset();
    struct Case {
        const char* what;
        float workingHeight, topGap;
        float expected;
    };
    // Without a mesh the length is 3.3 m. The default gap leaves 3.3 - 1.7 = 1.6 and the short one
    // 3.3 - 0.3 = 3.0. A gap of 5 would go below zero, so a lower limit of 0.694 takes over, and a
    // height set by hand is used as it is.
    const Case cases[] = {
        {"the defaults", 0, 1.7f, 1.6f},
        {"a short gap keeps the length less the gap", 0, 0.3f, 3.0f},
        {"a gap past the length keeps the pose's height and 0.3", 0, 5, 0.694f},
        {"a set working height wins", 2.2f, 1.7f, 2.2f},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> bare = SceneObject::create("Ancora sem malha");
        // The two settings have to be in place before the anchor wakes.
        bare->setActive(false);
        // Off the origin and turned by 90 degrees, so that a result given in local space would
        // show. The front becomes world right, and the top lies 3.3 m above the foot, at 4.3.
        bare->transform()->setPose({3, 1, 2}, Quat::angleAxis(90, Vec3::up()));
        const Ref<EscadaDriveSource> anchor = bare->add<EscadaDriveSource>();
        anchor->m_AlturaDoTrabalho = c.workingHeight;
        anchor->m_FolgaDoTopo = c.topGap;
        bare->setActive(true);
        EXPECT_TRUE(isNear(anchor->PeDaEscada(), {3, 1, 2})) << c.what;
        EXPECT_TRUE(isNear(anchor->TopoDaEscada(), {3, 4.3f, 2})) << c.what;
        EXPECT_NEAR(anchor->AlturaMaxima(), c.expected, 1e-4f) << c.what;
        EXPECT_TRUE(isNear(anchor->Frente(), Vec3::right())) << c.what;
        EXPECT_NE(anchor->Relatorio().find("escada NAO medida (sem malha; valores padrao)"), std::string::npos);
    }
}

TEST_F(LadderTest, TheLeaningLadderIsMeasuredFromItsMeshTowardsThePoleAndItsFootStandsOnTheGround) {
    start();
    const Stand at = stand({0, 0, 3});
    EscadaDriveSource& anchor = *at.anchor;
    EXPECT_NEAR(anchor.Comprimento(), content::ladder::kExtendedLength, 0.01f);
    EXPECT_NEAR(angle(anchor.Eixo(), Vec3::up()), math::asinDeg(kFootOut / content::ladder::kExtendedLength), 0.2f);
    EXPECT_TRUE(isNear(anchor.Frente(), Vec3::forward()));
    EXPECT_NEAR(anchor.PeDaEscada().y, 0, 0.02f);
    // The length of 6.40 m less the default gap of 1.7 m leaves 4.70 m to climb.
    EXPECT_NEAR(anchor.AlturaMaxima(), content::ladder::kExtendedLength - 1.7f, 0.01f);
    // The start location sits on the ground behind the foot, facing the pole, as strict as a precise start is.
    const onfoot::ApproachPoint& start = *anchor.LocalDePartida();
    EXPECT_TRUE(
        isNear(start.transform()->position(), anchor.PeDaEscada() - Vec3::forward() * 0.45f + Vec3::up() * 0, 0.03f));
    EXPECT_TRUE(isNear(start.transform()->forward(), Vec3::forward()));
    EXPECT_EQ(start.distanceTolerance, 0.1f);
    EXPECT_EQ(start.angleTolerance, 5);
    EXPECT_TRUE(start.requiresGround && start.precise);
    EXPECT_NE(anchor.Relatorio().find("escada medida: comprimento 6.40 m"), std::string::npos) << anchor.Relatorio();

    // Laid flat on the ground it is not stood up by the ground's correction.
    at.ladder->setRotation(Quat::angleAxis(90, Vec3::right()));
    // The ladder was turned after it had been measured, so the anchor has to measure again.
    anchor.Preparar();
    EXPECT_LT(math::abs(anchor.Eixo().y), 0.1f);
    EXPECT_NEAR(anchor.Comprimento(), content::ladder::kExtendedLength, 0.01f);
}

TEST_F(LadderTest, TheFootIsOfferedOnlyWhenArmedAndIdleOrToLeaveAtTheFoot) {
    start();
    const Stand at = stand({0, 0, 3}, false);
    EscadaDriveSource& anchor = *at.anchor;
    // Unarmed, the anchor offers nothing for either value of the argument. Armed and idle it
    // offers the foot for false alone, and in use on the way up it offers nothing again.
    EXPECT_FALSE(anchor.LocalDeArranque(false));
    EXPECT_FALSE(anchor.LocalDeArranque(true));
    anchor.Armar(true);
    EXPECT_EQ(anchor.LocalDeArranque(false), anchor.m_Pe);
    EXPECT_FALSE(anchor.LocalDeArranque(true));
    // There is nobody on the ladder to bring down yet.
    EXPECT_FALSE(anchor.Descer());

    // A bare anchor refuses with its warning, and a second call while under way is refused.
    const Ref<SceneObject> bare = SceneObject::create("Ancora nua");
    const Ref<EscadaDriveSource> lacking = bare->add<EscadaDriveSource>();
    EXPECT_FALSE(lacking->Subir(JogadorAtivo::Objeto()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "esta sem o pe ou sem o cursor"), 1);
    EXPECT_TRUE(anchor.Subir(JogadorAtivo::Objeto()));
    // The refusals below concern a ladder in use, so the test waits until the walk is over.
    ASSERT_TRUE(runUntil([&] { return anchor.EmUso(); }, 4));
    EXPECT_FALSE(anchor.Subir(JogadorAtivo::Objeto()));
    EXPECT_FALSE(anchor.LocalDeArranque(false));
    EXPECT_FALSE(anchor.LocalDeArranque(true));
}

TEST_F(LadderTest, TheCursorStartsWhereHeIsAndClimbsOnALineBetweenATenthAndHalfAMetreBehindTheAxis) {
    start();
    const Stand at = stand({0, 0, 3});
    EscadaDriveSource& anchor = *at.anchor;
    const float lean = angle(anchor.Eixo(), Vec3::up()) * math::kDegToRad;
    // Each pair is the distance behind the axis at which he starts and the one the climb must
    // settle on: 0.05 is raised to 0.12, 1.0 is drawn in to 0.45, and 0.3 lies between the limits
    // and is kept.
    for (const auto& [from, expected] : {std::pair{0.05f, 0.12f}, {1.0f, 0.45f}, {0.3f, 0.3f}}) {
        const Vec3 onAxis = anchor.PeDaEscada() + anchor.Eixo() * 0.5f;
        // Square to the leaning axis and pointing away from the pole, so that moving him along it
        // does not change his height on the ladder.
        const Vec3 across = projectOnPlane(Vec3::back(), anchor.Eixo()).normalized();
        movePlayer(onAxis + across * from);
        // Calling both steps by hand skips the walk and the mount, which would move him from the
        // exact distance under test.
        anchor.EnterVehicle(drive());
        anchor.EnteredVehicle(drive());
        EXPECT_EQ(anchor.Fase(), Fase::Subindo);
        EXPECT_TRUE(isNear(anchor.m_Cursor->position(), onAxis + across * from, 0.001f));
        ASSERT_TRUE(runUntil([&] { return anchor.NoTopo(); }, 10)) << from;
        const Vec3 gap = anchor.m_Cursor->position() - anchor.PeDaEscada();
        // Taking away the part along the axis leaves the distance square to it. The expected
        // offset is horizontal, so it shrinks by the cosine of the lean: 0.45 m becomes about
        // 0.437.
        const float behind = (gap - anchor.Eixo() * dot(gap, anchor.Eixo())).length();
        EXPECT_NEAR(behind, expected * std::cos(lean), 0.002f) << from;
        // Frees the ladder for the next distance; the static one in use must be empty again.
        anchor.ExitedVehicle(nullptr);
        EXPECT_FALSE(EscadaDriveSource::Ativa());
    }
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Eletricista]"), 0);
}

TEST_F(LadderTest, AClimbWalksToTheFootGoesUpAtItsSpeedStaysAtTheTopAndComesDownOnFoot) {
    start();
    const Stand at = stand({0, 0, 3});
    EscadaDriveSource& anchor = *at.anchor;
    // The events are written down as they come, so the comparison at the end checks their order
    // and that none fires twice.
    std::vector<std::string> said;
    anchor.AoComecar.add(&anchor, [&] { said.push_back("comecar"); });
    anchor.AoSentar.add(&anchor, [&] { said.push_back("sentar"); });
    anchor.AoChegarNoTopo.add(&anchor, [&] { said.push_back("topo"); });
    anchor.AoTerminar.add(&anchor, [&](bool completo) { said.push_back(completo ? "pelo pe" : "interrompida"); });

    ASSERT_TRUE(anchor.Subir(JogadorAtivo::Objeto()));
    EXPECT_TRUE(anchor.Indo());
    ASSERT_TRUE(runUntil([&] { return anchor.Fase() == Fase::Entrando; }, 6));
    EXPECT_EQ(EscadaDriveSource::Ativa(), at.anchor);
    // The mount's own watcher ends it, long before the drive's fallback would.
    ASSERT_TRUE(runUntil([&] { return anchor.Fase() == Fase::Subindo; }, 2.5));

    // Height is measured along the leaning axis, not straight up, because that is how the climb
    // advances: 0.9 m in one second.
    const float from = dot(anchor.m_Cursor->position() - anchor.PeDaEscada(), anchor.Eixo());
    run(1);
    const float rose = dot(anchor.m_Cursor->position() - anchor.PeDaEscada(), anchor.Eixo()) - from;
    EXPECT_NEAR(rose, 0.9f, 0.03f);
    EXPECT_TRUE(motor().carrier());
    ASSERT_TRUE(runUntil([&] { return anchor.NoTopo(); }, 8));
    EXPECT_NEAR(dot(motor().position() - anchor.PeDaEscada(), anchor.Eixo()), anchor.AlturaMaxima(), 0.05f);
    // He must stay at the top until told to come down.
    run(2);
    EXPECT_TRUE(anchor.NoTopo());

    ASSERT_TRUE(anchor.Descer());
    // A second call while he is already on the way down is refused.
    EXPECT_FALSE(anchor.Descer());
    ASSERT_TRUE(runUntil([&] { return !anchor.EmUso(); }, 10));
    run(0.5);
    EXPECT_TRUE(onFootAtTheFoot(at));
    // A finished climb disarms the ladder, so it has to be armed again before the foot is offered.
    EXPECT_FALSE(anchor.Armada());
    // The last entry also shows that AoTerminar reported a complete descent.
    EXPECT_EQ(said, (std::vector<std::string>{"comecar", "sentar", "topo", "pelo pe"}));
}

TEST_F(LadderTest, ThroughoutTheClimbAFootAndAHandHoldARungAndAtTheTopAllFourWhateverTheLean) {
    // The three distances give leans of about 14, 7 and 20 degrees.
    for (const float footOut : {kFootOut, 0.8f, 2.2f}) {
        start();
        const Stand at = stand({0, 0, 3}, true, footOut);
        EscadaDriveSource& anchor = *at.anchor;
        ASSERT_TRUE(anchor.Subir(JogadorAtivo::Objeto()));
        ASSERT_TRUE(runUntil([&] { return anchor.Fase() == Fase::Subindo; }, 8));
        // Leaves the mount's last pose time to blend into the climb before the limbs are measured.
        run(0.3);
        const Ref<Animator> animator = motor().animator();
        // How far a bone's hold lies from the nearest rung, along the ladder and across its depth.
        const auto offRung = [&](HumanBone bone, float above, float behind) {
            const Vec3 at = animator->bone(bone)->position() - anchor.PeDaEscada();
            const Vec3 depth = projectOnPlane(anchor.Frente(), anchor.Eixo()).normalized();
            // A bone is an ankle or a wrist, not the point that touches the rung, so its offset
            // from that point is taken off first.
            const float along = dot(at, anchor.Eixo()) - above;
            // Rounding to whole pitches finds the nearest rung, whichever one the limb is on.
            const float rung = std::round(along / content::ladder::kRungPitch) * content::ladder::kRungPitch;
            const float inDepth = dot(at, depth) + behind;
            // The rungs lie in two planes: up to 3.65 m at -0.032 and above that at 0.053, so a
            // limb has to change depth by 8.5 cm on the way up.
            const float rungDepth = rung <= 3.65f ? -0.032f : 0.053f;
            // The worse of the two errors counts; being right along the ladder does not excuse a
            // hand that floats in front of it.
            return std::max(math::abs(along - rung), math::abs(inDepth - rungDepth));
        };
        using KelsaEletricista::EscadaNosDegraus;
        // Ends with the climb itself, so that the pose at the top is not judged by the looser rule
        // for moving limbs.
        for (int i = 0; i < 90 && anchor.Fase() == Fase::Subindo; ++i) {
            frame(2);
            // One foot may be in the air between rungs, so the better of the two is tested. The
            // hands follow the same rule.
            const float foot = std::min(
                offRung(HumanBone::LeftFoot, EscadaNosDegraus::k_TornozeloAcima, EscadaNosDegraus::k_TornozeloAtras),
                offRung(HumanBone::RightFoot, EscadaNosDegraus::k_TornozeloAcima, EscadaNosDegraus::k_TornozeloAtras));
            const float hand =
                std::min(offRung(HumanBone::LeftHand, EscadaNosDegraus::k_PulsoAcima, EscadaNosDegraus::k_PulsoAtras),
                         offRung(HumanBone::RightHand, EscadaNosDegraus::k_PulsoAcima, EscadaNosDegraus::k_PulsoAtras));
            EXPECT_LT(foot, 0.03f) << "frame " << i << ", foot " << footOut << " m out";
            EXPECT_LT(hand, 0.03f) << "frame " << i << ", foot " << footOut << " m out";
        }
        // At the top, wherever the climb stopped between two rungs, both feet and both hands hold one.
        ASSERT_TRUE(runUntil([&] { return anchor.NoTopo(); }, 10));
        // The last step has to come to rest, because from here each limb is tested by itself.
        run(1);
        for (const HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot})
            EXPECT_LT(offRung(foot, EscadaNosDegraus::k_TornozeloAcima, EscadaNosDegraus::k_TornozeloAtras), 0.03f)
                << footOut;
        for (const HumanBone hand : {HumanBone::LeftHand, HumanBone::RightHand})
            EXPECT_LT(offRung(hand, EscadaNosDegraus::k_PulsoAcima, EscadaNosDegraus::k_PulsoAtras), 0.03f) << footOut;
    }
}

TEST_F(LadderTest, WhateverStopsAClimbLeavesHimOnTheGroundAtTheFootOnFoot) {
    // Each entry ends the climb from a different side: the anchor's own call, the drive ability,
    // another ability that takes over, and the component being disabled.
    const std::pair<const char*, std::function<void(EscadaDriveSource&)>> stops[] = {
        {"the shift cleared", [](EscadaDriveSource& anchor) { anchor.Interromper(); }},
        {"the police", [](EscadaDriveSource&) { drive()->forceStop(); }},
        {"a fall", [](EscadaDriveSource&) { motor().ability<onfoot::KnockdownAbility>()->tryStart(); }},
        {"the anchor switched off", [](EscadaDriveSource& anchor) { anchor.setEnabled(false); }},
    };
    for (const auto& [what, stop] : stops) {
        start();
        const Stand at = stand({0, 0, 3});
        // Starts as true, so that an event that never fires fails the test as surely as one that
        // reports a full descent.
        bool completo = true;
        at.anchor->AoTerminar.add(at.anchor.get(), [&](bool ended) { completo = ended; });
        climbToTop(at);
        stop(*at.anchor);
        EXPECT_FALSE(completo) << what;
        // A fall plays its own animation, so where he stands is judged after that has ended.
        ASSERT_TRUE(runUntil([] { return !motor().animatedAbility(); }, 6)) << what;
        run(0.5);
        EXPECT_TRUE(onFootAtTheFoot(at)) << what;
        EXPECT_EQ(at.anchor->Fase(), Fase::Livre) << what;
    }
}

TEST_F(LadderTest, AWalkToTheLadderCanBeCalledOff) {
    start();
    // Six metres away, so that after five frames he is still walking and there is a walk to call
    // off.
    const Stand at = stand({0, 0, 6});
    ASSERT_TRUE(at.anchor->Subir(JogadorAtivo::Objeto()));
    frame(5);
    ASSERT_TRUE(at.anchor->Indo());
    at.anchor->Interromper();
    EXPECT_FALSE(at.anchor->Indo());
    EXPECT_FALSE(motor().isActive<onfoot::MoveTowardsAbility>());
    EXPECT_EQ(at.anchor->Fase(), Fase::Livre);
}

TEST_F(LadderTest, TheMountEndsWhenItsStateReachesItsMomentOrIsLeftPastHalfway) {
    start();
    const Stand at = stand({0, 0, 3});
    const Ref<Animator> animator = motor().animator();
    ASSERT_TRUE(animator);
    // The test calls this watcher's state methods itself, so the exact progress values do not
    // depend on the animation being played.
    const Ref<EscadaEventosDoAnimator> watcher = animator->object()->add<EscadaEventosDoAnimator>();
    watcher->Evento = "Teste";
    int heard = 0;
    // The motor passes other moments through the same event, so the name is compared before
    // counting.
    motor().animationEvent.add(&motor(), [&](const std::string& name) { heard += name == "Teste"; });
    struct Case {
        const char* what;
        float reached;
        bool leave;
        int fires;
    };
    // The moment fires once when it is reached. Leaving early still fires it at 0.6, past the
    // middle, but not at 0.4, and leaving after it has fired must not fire it a second time.
    const Case cases[] = {{"played to its moment", 0.95f, false, 1},
                          {"left at 0.6", 0.6f, true, 1},
                          {"left at 0.4", 0.4f, true, 0},
                          {"played on past its moment", 0.99f, true, 1}};
    at.anchor->EnterVehicle(drive()); // a ladder in use, as the watcher asks
    for (const Case& c : cases) {
        heard = 0;
        watcher->AoEntrarNoEstado();
        // A first update at half the value stays below 0.5 in each case, so what fires comes from
        // the second update or from leaving.
        watcher->AoAtualizarEstado(c.reached * 0.5f);
        watcher->AoAtualizarEstado(c.reached);
        if (c.leave) watcher->AoSairDoEstado(c.reached);
        EXPECT_EQ(heard, c.fires) << c.what;
    }
    // With no ladder in use the same full play must stay silent.
    at.anchor->ExitedVehicle(nullptr);
    heard = 0;
    watcher->AoEntrarNoEstado();
    watcher->AoAtualizarEstado(1);
    EXPECT_EQ(heard, 0) << "no ladder in use";

    // One put on a state with nothing set ends the mount.
    const Ref<EscadaEventosDoAnimator> plain = animator->object()->add<EscadaEventosDoAnimator>();
    int seated = 0;
    motor().animationEvent.add(&motor(), [&](const std::string& name) { seated += name == onfoot::moment::kSeated; });
    at.anchor->EnterVehicle(drive());
    // This watcher was given no event name and falls back on the seated moment, which is what ends
    // the mount.
    plain->AoEntrarNoEstado();
    plain->AoAtualizarEstado(0.95f);
    EXPECT_EQ(seated, 1);
    at.anchor->ExitedVehicle(nullptr);
}

// The ladder in the hands

Ref<EscadaNasMaos> handsWith(Ref<SceneObject> ladder) {
    const Ref<SceneObject> job = SceneObject::create("Eletricista");
    job->setActive(false);
    const Ref<EscadaNasMaos> hands = job->add<EscadaNasMaos>();
    // Set while the job is inactive, so the component knows its ladder when it wakes; from then on
    // the loose ladder is hidden until it is shown in the hands.
    hands->m_Escada = ladder;
    job->setActive(true);
    return hands;
}

Ref<SceneObject> plank(Vec3 size, Quat rotation = Quat::identity()) {
    // The root keeps scale one and the size goes on the child, so a test can choose which axis is
    // the long one. The position (4, 0, 4) is where the ladder has to return.
    const Ref<SceneObject> root = SceneObject::create("Escada solta");
    root->transform()->setPose({4, 0, 4}, rotation);
    const Ref<SceneObject> mesh = SceneObject::create("Malha", root.get());
    mesh->transform()->setLocalScale(size);
    MeshRenderer::addTo(*mesh, primitives::cube(), {});
    mesh->add<BoxCollider>();
    return root;
}

TEST_F(LadderTest, TheCarriedLadderStandsUprightBeforeHimWithTheHandsOnItsRails) {
    start();
    const Ref<Transform> root = JogadorAtivo::Raiz();
    // He is turned and the ladder lies tipped by 70 degrees, so the two do not line up until the
    // code lines them up.
    root->setRotation(Quat::angleAxis(40, Vec3::up()));
    const Ref<SceneObject> ladder = content::buildExtensionLadder("Escada solta", nullptr, false);
    ladder->transform()->setPose({6, 0, 6}, Quat::angleAxis(70, Vec3::right()));
    const Ref<EscadaNasMaos> hands = handsWith(ladder);
    EXPECT_FALSE(ladder->activeSelf());
    hands->Mostrar(true);
    ASSERT_TRUE(hands->Segurando());
    EXPECT_TRUE(ladder->activeSelf());
    EXPECT_EQ(ladder->transform()->parent(), root);

    const Ref<Transform> mesh = ladder->transform()->child(0);
    EXPECT_GT(dot(mesh->up(), root->up()), 0.999f) << "its length along his up";
    EXPECT_GT(dot(mesh->forward(), root->forward()), 0.999f) << "its face towards him";
    const float scale = hands->EscalaDaVez();
    const Bounds bounds = mesh->get<MeshRenderer>()->mesh()->bounds();
    // The middle of the mesh's lower edge, expressed in the player's own space, where it belongs
    // 0.25 m up and 0.55 m ahead, both times the scale in use.
    const Vec3 bottom = root->inverseTransformPoint(mesh->transformPoint(bounds.center - Vec3{0, bounds.extents.y, 0}));
    EXPECT_TRUE(isNear(bottom, {0, 0.25f * scale, 0.55f * scale}, 0.002f));
    EXPECT_NEAR(hands->MeiaLargura(), content::ladder::kWidth / 2, 0.015f);

    const Ref<SceneObject> left = Find::byName("Mão na Escada E"), right = Find::byName("Mão na Escada D");
    ASSERT_TRUE(left && right);
    const Vec3 at = right->transform()->localPosition();
    // Each hand sits 4 cm inside the rail's outer edge and 2 cm on his side of the ladder's near
    // face; the left one mirrors the right.
    EXPECT_NEAR(at.x, hands->MeiaLargura() - 0.04f, 1e-4f);
    EXPECT_NEAR(at.y, 1.05f * scale, 1e-3f);
    EXPECT_NEAR(at.z, 0.55f * scale - hands->MeiaEspessura() - 0.02f, 1e-4f);
    EXPECT_NEAR(left->transform()->localPosition().x, -at.x, 1e-5f);

    // Showing what is already shown must change nothing, or the place to return to would be
    // overwritten by the one in his hands.
    hands->Mostrar(true); // kept
    EXPECT_EQ(ladder->transform()->parent(), root);
    hands->Mostrar(false);
    EXPECT_FALSE(ladder->activeSelf());
    EXPECT_FALSE(ladder->transform()->parent());
    EXPECT_TRUE(isNear(ladder->transform()->position(), {6, 0, 6}));
    // Tipped by 70 degrees, its up axis keeps cos 70 = 0.34 of the world's, just over the limit.
    EXPECT_GT(dot(ladder->transform()->up(), Vec3::up()), 0.3f) << "back as it lay";
    EXPECT_FALSE(Find::byName("Mão na Escada E"));
}

TEST_F(LadderTest, NarrowLaddersKeepTheHandsApartAndALyingOneIsStoodUp) {
    start();
    struct Case {
        const char* what;
        Vec3 size;
        Quat rotation;
        float spread;
    };
    // The spread is half the width less 4 cm: 0.15 - 0.04 = 0.11 and 0.2 - 0.04 = 0.16. At 0.2 m
    // wide it would be 0.06, so the lower limit of 0.08 applies.
    const Case cases[] = {
        {"0.3 m wide", {0.3f, 3, 0.1f}, Quat::identity(), 0.11f},
        {"0.2 m wide", {0.2f, 3, 0.1f}, Quat::identity(), 0.08f},
        {"modelled lying along forward", {0.4f, 0.1f, 3}, Quat::identity(), 0.16f},
        {"upside down", {0.4f, 3, 0.1f}, Quat::angleAxis(180, Vec3::forward()), 0.16f},
    };
    for (const Case& c : cases) {
        const Ref<SceneObject> ladder = plank(c.size, c.rotation);
        const Ref<EscadaNasMaos> hands = handsWith(ladder);
        hands->Pegar();
        const Ref<Transform> mesh = ladder->transform()->child(0);
        // The third plank is long along its forward axis, the others along up.
        const Vec3 length = mesh->transformDirection(c.size.z > 1 ? Vec3::forward() : Vec3::up());
        // The sign is ignored, so the ladder may be held either end up.
        EXPECT_GT(math::abs(dot(length, JogadorAtivo::Raiz()->up())), 0.999f) << c.what;
        EXPECT_NEAR(Find::byName("Mão na Escada D")->transform()->localPosition().x, c.spread, 1e-4f) << c.what;
        // Its collider is off while he holds it, so it cannot push against him, and comes back
        // when he lets go.
        EXPECT_FALSE(ladder->getInChildren<Collider>()->enabled()) << c.what;
        hands->Largar();
        // The search includes inactive objects, since a ladder put back may be switched off.
        EXPECT_TRUE(ladder->getInChildren<Collider>(Inactive::Include)->enabled()) << c.what;
        // The next case builds its own job object, and the hand points are looked up by name.
        destroyNow(hands->object().get());
    }
}

TEST_F(LadderTest, StartingToClimbPutsTheCarriedLadderBackWhereItLay) {
    start();
    const Stand at = stand({0, 0, 3});
    const Ref<SceneObject> loose = plank({0.4f, 3, 0.1f});
    const Ref<EscadaNasMaos> hands = handsWith(loose);
    hands->Mostrar(true);
    ASSERT_TRUE(hands->Segurando());
    ASSERT_TRUE(at.anchor->Subir(JogadorAtivo::Objeto()));
    // Walking to the foot is not enough; the hands have to be empty once the anchor is in use.
    ASSERT_TRUE(runUntil([&] { return at.anchor->EmUso(); }, 6));
    EXPECT_FALSE(hands->Segurando());
    EXPECT_FALSE(loose->activeSelf());
    EXPECT_TRUE(isNear(loose->transform()->position(), {4, 0, 4}));
}

TEST_F(LadderTest, ACopyOfTheTemplateIsMadeOnceAndOnlyTheFirstWarningIsWritten) {
    start();
    const Ref<SceneObject> nothing = SceneObject::create("Eletricista");
    const Ref<EscadaNasMaos> empty = nothing->add<EscadaNasMaos>();
    empty->Mostrar(true);
    EXPECT_FALSE(empty->Segurando());
    // A second try with nothing to hold must not write the warning again.
    empty->Mostrar(true);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Eletricista] EscadaNasMaos: nao ha escada para pegar"), 1);

    const Ref<SceneObject> templateLadder = plank({0.4f, 3, 0.1f});
    // An uneven scale shows whether the copy keeps the template's size.
    templateLadder->transform()->setLocalScale({2, 1, 1});
    // Set after the failed tries, which must not stop the template from being used later.
    empty->m_Molde = templateLadder;
    const Ref<SceneObject> copy = empty->Escada();
    ASSERT_TRUE(copy && copy != templateLadder);
    EXPECT_EQ(copy->name(), "Escada (nas mãos)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(isNear(copy->transform()->worldScale(), {2, 1, 1}));
    // Asking again returns the same copy; a new one each time would leave spare ladders in the
    // scene.
    EXPECT_EQ(empty->Escada(), copy);
    empty->Mostrar(true);
    empty->Mostrar(false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Eletricista]"), 0);
}

} // namespace
