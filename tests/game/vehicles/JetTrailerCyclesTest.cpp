/*
 * Rides bikes onto the game's own jet trailer with simulated keys and checks that it takes them,
 * holds them in place and lets them go again. The fixture builds and opens one trailer on flat
 * ground; each test then fills the left bay, so that the free ramp and the bay a ridden bike ends
 * in are the right ones. One test repeats the whole round of mounting, riding up, braking, being
 * held and being rolled down, and the other drives at the chock at four speeds. Ridden bikes go
 * into the shared list MotosDeFora, without which the trailer would not take them by itself.
 */
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "content/trailers/JetTrailer.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/MotoNaCarretinha.h"
#include "support/GameTest.h"

namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using KelsaJet::MotoNaCarretinha;
using RideState = LqmBikeDriveSource::RideState;

/// The game's trailer standing open on flat ground, and a bike of the player's at the foot of its free ramp.
class JetTrailerCyclesTest : public GameTest {
protected:
    JetTrailerCyclesTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -1, 0});
            chao->add<BoxCollider>()->setSize({400, 2, 400});
            content::addPlayer(nullptr, {{-8, 0, -8}});
        });
        const Ref<SceneObject> modelo =
            clone(Resources::loadTemplate(content::kJetTrailerTemplate), Vec3{0, 0.05f, 0}, Quat::identity());
        // Switched off while the two components are added, so that both are in place when the
        // object wakes.
        modelo->setActive(false);
        modelo->add<KelsaReboque::CarretinhaAvulsa>();
        m_Carretinha = modelo->add<CarretinhaDoJet>();
        modelo->setActive(true);
        EXPECT_TRUE(m_Carretinha->Montar());
        run(2);
        m_Carretinha->AlternarRampa();
        // The ramps' own travel time, then 1.5 s more for the bed to finish tilting and come to
        // rest.
        run(CarretinhaDoJet::k_TempoDaRampa + 1.5);
    }

    // Sets a bike 0.4 m above the foot of the free ramp, heading the way the trailer gives, and
    // lets it settle for a second. It is registered because the trailer watches only the garage's
    // bikes and those in MotosDeFora.
    Ref<LqmBikeDriveSource> motoNoPeDaRampa() {
        Vec3 pe, frente;
        // An ASSERT would not compile here: it returns without a value, and this helper has to
        // return the bike.
        EXPECT_TRUE(m_Carretinha->PeDaRampaLivre({}, pe, frente));
        const Ref<LqmBikeDriveSource> b =
            clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")), pe + Vec3(0, 0.4f, 0), Quat::look(frente))
                ->get<LqmBikeDriveSource>();
        b->setEnabled(true);
        (*CarretinhaDoJet::MotosDeFora).push_back({b, "XRE"});
        run(1);
        return b;
    }

    // Holds the key for two frames before letting go, so that the press lasts long enough to be
    // seen.
    static void apertar(Key tecla) {
        SimulatedInput::key(tecla, true);
        frame(2);
        SimulatedInput::key(tecla, false);
    }

    /// Gets on from its left, as a player walking up to it does.
    static bool subir(const LqmBikeDriveSource& b) {
        const Ref<onfoot::CharacterMotor> jogador = Find::first<onfoot::CharacterMotor>();
        jogador->place(b.MountPointGround(-1) - b.LevelFrame()->right() * 0.3f, b.transform()->rotation());
        run(0.3);
        apertar(Key::F);
        // False if the rider is not in the saddle within 4 s; the tests assert on it.
        return runUntil([&] { return b.State() == RideState::Riding; }, 4);
    }

    // The bike's place in the bed's own frame, where z grows towards the chocks, so the limits
    // below hold however the bed is tilted.
    Vec3 noQuadro(const LqmBikeDriveSource& b) const {
        return m_Carretinha->Quadro()->inverseTransformPoint(b.transform()->position());
    }

    Ref<CarretinhaDoJet> m_Carretinha;
};

TEST_F(JetTrailerCyclesTest, ABikeRiddenUpHeldRolledDownAndRiddenAgainAHundredTimesNeverEndsInsideTheBed) {
    CarretinhaDoJet& c = *m_Carretinha;
    // Beside another held in the left bay.
    const Ref<LqmBikeDriveSource> outra =
        clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")), Vec3{8, 0.5f, -8}, Quat::identity())
            ->get<LqmBikeDriveSource>();
    outra->setEnabled(true);
    frame();
    ASSERT_TRUE(c.PrenderJa(outra->transform(), outra, "XRE", "E"));
    run(1);
    const Ref<LqmBikeDriveSource> b = motoNoPeDaRampa();
    const Ref<RigidBody> corpo = b->Controlador()->bikeReferences.BikeRb;
    // Where the trailer stood before the first lap. Each lap is compared with this and not with
    // the lap before, so a small creep on every lap would add up and show.
    const Vec3 casa = c.Raiz()->position();
    for (int volta = 0; volta < 100; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(subir(*b)) << "mounted where it was left";
        // Up the ramp at a walk, as one rides onto a trailer, until both wheels are on the bed; then braked to a
        // stand and left there.
        const bool subiu = runUntil(
            [&] {
                // Throttle on below 1.8 m/s (about 6.5 km/h) and off above it, decided anew at
                // each check, which holds a walking pace up the slope.
                SimulatedInput::key(Key::W, corpo->velocity().length() < 1.8f);
                return noQuadro(*b).z > c.TraseiraZ() + 1.6f;
            },
            10);
        SimulatedInput::key(Key::W, false);
        ASSERT_TRUE(subiu) << "it rides up the ramp";
        SimulatedInput::key(Key::S, true);
        // The outcome is not checked: if the bike is still moving after 3 s, the checks on getting
        // off and being held decide.
        runUntil([&] { return corpo->velocity().length() < 0.1f; }, 3);
        SimulatedInput::key(Key::S, false);
        apertar(Key::F);
        ASSERT_TRUE(runUntil([&] { return b->State() == RideState::OnFoot; }, 4));

        // Being held is not enough, since a bike is already held while it is being moved; it must
        // also have arrived in its bay.
        ASSERT_TRUE(runUntil([&] { return CarretinhaDoJet::Presa(b.get()) && c.NaVaga(b.get()); }, 4));
        EXPECT_EQ(c.LadoDa(b.get()), "D");
        Vec3 f, t, frente, cima;
        MotoNaCarretinha(b->transform(), b, "XRE").Rodas(f, t, frente, cima);
        for (const Vec3 contato : {f, t})
            EXPECT_NEAR(c.Quadro()->inverseTransformPoint(contato).y, c.PisoY(), 0.03f) << "its tyres on the floor";
        // A cosine over 0.99 allows a lean of about 8 degrees from the bed's own upright.
        EXPECT_GT(dot(b->transform()->up(), c.Quadro()->up()), 0.99f);

        ASSERT_TRUE(c.TirarEssa(b.get()));
        // The hold ends only once the bike has been rolled all the way down, hence the long limit
        // of 12 s.
        ASSERT_TRUE(runUntil([&] { return !CarretinhaDoJet::Presa(b.get()); }, 12));
        run(0.3);
        EXPECT_GT(b->transform()->position().y, -0.05f) << "on the ground, not under it";
        EXPECT_GT(b->transform()->up().y, 0.9f);
        EXPECT_FALSE(corpo->isKinematic()) << "its controls are its own again";
        EXPECT_TRUE(b->Controlador()->enabled());
        EXPECT_LT(distance(c.Raiz()->position(), casa), 0.05f) << "the trailer never creeps";
        // EXPECT failures do not stop a test, so this keeps one bad lap from being reported again
        // in all the laps after it.
        if (HasFailure()) break;
    }
    // 700 kg empty plus 150 kg for the bike still in the left bay. A lap that added or removed
    // weight unevenly would show here.
    EXPECT_NEAR(c.Corpo()->mass(), 850, 1e-3f);
    EXPECT_TRUE(c.NaVaga(outra.get()));
}

/// Ridden onto the level bed (the other bay's bike keeps it level) from a run-up, at a walk and at the speeds a
/// player rides on at: the front tyre stops dead at the chock, neither over it nor back down the ramp, and the bike
/// is held once he gets off.
TEST_F(JetTrailerCyclesTest, ABikeRiddenOnAtSpeedStopsAtTheChockAndIsHeld) {
    CarretinhaDoJet& c = *m_Carretinha;
    const Ref<LqmBikeDriveSource> outra =
        clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")), Vec3{8, 0.5f, -8}, Quat::identity())
            ->get<LqmBikeDriveSource>();
    outra->setEnabled(true);
    frame();
    ASSERT_TRUE(c.PrenderJa(outra->transform(), outra, "XRE", "E"));
    run(1);
    Vec3 pe, frente;
    ASSERT_TRUE(c.PeDaRampaLivre({}, pe, frente));
    // Twelve metres back from the ramp's foot, which gives room to reach the highest speed before
    // the climb.
    const Ref<LqmBikeDriveSource> b = clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")),
                                            pe - frente * 12 + Vec3(0, 0.4f, 0), Quat::look(frente))
                                          ->get<LqmBikeDriveSource>();
    b->setEnabled(true);
    (*CarretinhaDoJet::MotosDeFora).push_back({b, "XRE"});
    run(1);
    const Ref<RigidBody> corpo = b->Controlador()->bikeReferences.BikeRb;
    const Vec3 largada = b->transform()->position();
    const float face = c.CalcoDaCanaleta(noQuadro(*b).x) - 0.08f;
    const float raio = b->Controlador()->bikeGeometry.FrontWheelRadius;
    // The foremost point of the front tyre along the bed: the wheel's centre plus its radius, to
    // be compared with the chock's face.
    const auto frenteDoPneu = [&] {
        return c.Quadro()->inverseTransformPoint(b->Controlador()->bikeReferences.FrontWheel->position()).z + raio;
    };

    for (const float kmh : {6.f, 13.f, 20.f, 30.f}) {
        SCOPED_TRACE(kmh);
        ASSERT_TRUE(subir(*b));
        // The farthest point starts at minus infinity because z in the bed's frame can be
        // negative. Left unset it would pass its check, so reaching the chock is asserted first.
        float maisRapido = 0, maisLonge = -math::kInfinity, voltando = 0;
        bool noCalco = false;
        // Throttle held at that speed until the tyre meets the chock; then let go, as one does.
        runUntil(
            [&] {
                const float v = corpo->velocity().length();
                // Once set it stays set, so the throttle is not opened again if the bike rolls
                // back from the chock.
                noCalco = noCalco || frenteDoPneu() > face - 0.05f;
                SimulatedInput::key(Key::W, !noCalco && v < kmh / 3.6f);
                // Counted only ahead of the bed's rear edge, so speed reached in the run-up alone
                // does not pass for speed on the trailer.
                if (noQuadro(*b).z > c.TraseiraZ()) maisRapido = math::max(maisRapido, v);
                if (noCalco) {
                    maisLonge = math::max(maisLonge, frenteDoPneu());
                    // Speed against the bed's forward direction: positive only while the bike
                    // rolls back towards the ramp.
                    voltando = math::max(voltando, -dot(corpo->velocity(), c.Quadro()->forward()));
                }
                return noCalco && v < 0.05f;
            },
            15);
        SimulatedInput::key(Key::W, false);
        ASSERT_TRUE(noCalco) << "it reaches the chock";
        // At 30 km/h, or 8.33 m/s, it must have reached 5.83 m/s on the bed, which leaves room for
        // what the ramp takes off.
        EXPECT_GT(maisRapido, kmh / 3.6f * 0.7f) << "it was ridden on at about that speed";
        EXPECT_LT(maisLonge, face + 0.05f) << "never over the chock";
        EXPECT_LT(voltando, 0.5f) << "no bounce back down the ramp";
        apertar(Key::F);
        ASSERT_TRUE(runUntil([&] { return b->State() == RideState::OnFoot; }, 4));
        ASSERT_TRUE(runUntil([&] { return c.NaVaga(b.get()); }, 4)) << "held once he is off";
        EXPECT_EQ(c.LadoDa(b.get()), "D");

        // Back to the run-up for the next speed.
        ASSERT_TRUE(c.SoltarSemDescer(b.get()));
        // Letting go leaves the bike on the bed, so the body and the transform are both put back
        // at the start, and the speed is cleared so that nothing carries over into the next run.
        corpo->moveTo(largada);
        corpo->setVelocity({});
        b->transform()->setPosition(largada);
        run(1);
        if (HasFailure()) break;
    }
}

} // namespace
