/*
 * Puts a player on a whole bike and drives it by keys, then checks the revs, gears, rev limiter,
 * exhaust heat and sound that result. mount() clones the bike, fills the shared references and
 * gets the player on, so it must come before a test touches them; start() also chooses manual or
 * automatic gears and turns the key. Tests then hold keys over simulated time and read the engine,
 * gearbox and limiter. The last one listens to a recording and compares its strongest note with
 * the one the revs call for.
 */
#include "../TestTrack.h"
#include "allocations/AllocationCounter.h"
#include "content/player/Player.h"
#include "content/sounds/grains/EngineVoice.h"
#include "engine/audio/SoundEffects.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/EscapamentoQuente.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/engine/granular/VozDoRonco.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/ConfigDoZevova.h"
#include "game/boot/ambience/AmbienteSonoro.h"
#include "game/boot/ambience/ZonaDoJogador.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "support/Recording.h"

#include <complex>

namespace {

using namespace KelsaBikeIntegration;

/// The player on a whole bike, on the flat field.
class Motor : public TestTrack {
protected:
    Ref<LqmBikeDriveSource> ponte;
    Ref<LqmBikeEngineSound> motor;
    Ref<CambioDaMoto> cambio;
    Ref<CorteDeGiro> corte;

    void mount(const std::string& id = "Vevir") {
        const Ref<SceneObject> player = content::addPlayer(nullptr, {{-2.5f, 0.1f, 0}, Quat::identity()});
        frame();
        bike = clone(Resources::loadTemplate("Veiculos/" + id).get())->get<Brivo_Pro::BrivoBikeController>();
        ponte = bike->get<LqmBikeDriveSource>();
        motor = bike->get<LqmBikeEngineSound>();
        cambio = bike->get<CambioDaMoto>();
        corte = bike->get<CorteDeGiro>();
        run(1);
        player->get<onfoot::CharacterMotor>()->place(bike->getInChildren<onfoot::ApproachPoint>()->targetPosition(),
                                                     Quat::identity());
        run(0.2);
        tap(Key::F);
        ASSERT_TRUE(runUntil([&] { return ponte->Montado(); }, 10));
        run(1);
    }

    void start(const std::string& id = "Vevir", bool manual = false) {
        // Written on each start, in both directions, so a manual test does not leave its choice to
        // the next.
        KelsaUI::ConfiguracoesControles::Aplicar({.MarchaAutomaticaMoto = !manual});
        mount(id);
        turnKey();
        ASSERT_TRUE(runUntil([&] { return motor->Ligada(); }, 1));
    }

    // The second frame lets the game see the key up, so a later tap of it is a fresh press.
    static void tap(Key key) {
        hold(key);
        frame();
        hold(key, false);
        frame();
    }

    /// Presses the key, and waits for the rider's hand to turn it.
    void turnKey() {
        // Cranking counts as on, so the wait ends as soon as the key has acted in either
        // direction. Running out of time is not reported here; the caller's checks must catch it.
        const auto on = [&] { return motor->Ligada() || motor->Partindo(); };
        const bool before = on();
        tap(Key::R);
        runUntil([&] { return on() != before; }, 1);
    }

    float highestWheelie(double seconds) {
        float highest = 0;
        ride(seconds, [&] { highest = math::max(highest, bike->wheelieAngle); });
        return highest;
    }

    // The gear text is given km/h, while speed() is in metres per second: 10 becomes 36.
    std::string gearText() const { return CambioDaMoto::TextoDaMarcha(bike, speed() * 3.6f); }
};

TEST_F(Motor, StartsOnAFreshThrottleAndCoastsAfterTheKey) {
    mount();
    EXPECT_EQ(motor->Rpm(), 0);
    hold(Key::W);
    run(0.6);
    EXPECT_TRUE(motor->Partindo());
    EXPECT_LT(speed(), 0.1f);
    run(3);
    ASSERT_GT(speed(), 8);

    turnKey();
    const float before = speed();
    // W stays held from before, so only a fresh press may start the engine again.
    hold(Key::A);
    run(1);
    EXPECT_FALSE(motor->Ligada() || motor->Partindo()) << "a throttle held since the stop restarted it";
    EXPECT_LT(speed(), before);
    EXPECT_LT(heading(), -10);
    hold(Key::A, false);
    hold(Key::W, false);
    frame(2);
    tap(Key::W);
    EXPECT_TRUE(motor->Partindo());

    hold(Key::Space);
    ASSERT_TRUE(runUntil([&] { return speed() < 0.1f; }, 5));
    hold(Key::Space, false);
    run(1);
    ponte->PedirDescer();
    run(5);
    EXPECT_FALSE(ponte->Montado());
    EXPECT_EQ(motor->Rpm(), 1200);
}

TEST_F(Motor, OneThatNeverCatchesDies) {
    Recording heard;
    mount();
    motor->SetNaoPega(true);
    turnKey();
    run(1.25);
    EXPECT_TRUE(motor->Partindo());
    const float cranking = heard.level();
    run(0.15);
    EXPECT_TRUE(motor->PodeLigar());
    run(0.2);
    heard.clear();
    run(0.5);
    EXPECT_LT(heard.level(), 0.05f * cranking) << "it dies without the shut-off";

    // The throttle stays cut: a fresh press only cranks it again, to die again.
    hold(Key::W);
    run(3);
    hold(Key::W, false);
    EXPECT_FALSE(motor->Ligada());
    EXPECT_LT(math::abs(speed()), 0.1f);
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

TEST_F(Motor, ManualGearsCapTheSpeedAndRefuseAnOverRev) {
    start("Vevir", true);
    tap(Key::G);
    EXPECT_EQ(gearText(), "N");
    hold(Key::W);
    run(1);
    EXPECT_LT(speed(), 0.2f);
    EXPECT_TRUE(corte->NoLimitador());
    for (int gear = 1; gear <= 3; ++gear) {
        tap(Key::T);
        run(6);
        EXPECT_EQ(gearText(), std::to_string(gear));
        EXPECT_NEAR(speed(), cambio->Topo(gear), 0.8f);
        EXPECT_EQ(corte->SituacaoAgora(), CorteDeGiro::Situacao::Estrada);
    }

    // At third gear's top speed second would over-rev, so the request is refused and the notice is
    // gone 1.3 seconds later.
    tap(Key::G);
    EXPECT_TRUE(CambioDaMoto::AcabouDeRecusar(bike));
    run(1.3);
    hold(Key::W, false);
    EXPECT_FALSE(CambioDaMoto::AcabouDeRecusar(bike));
    EXPECT_EQ(cambio->Marcha(), 3);

    tap(Key::G);
    hold(Key::S);
    // G was pressed just once: the brake has 1.1 seconds to bring the speed down to where second
    // is taken.
    ASSERT_TRUE(runUntil([&] { return cambio->Marcha() == 2; }, 1.1));
    hold(Key::S, false);
    EXPECT_TRUE(motor->ReduzindoNoLimite());
    EXPECT_TRUE(runUntil([&] { return !motor->ReduzindoNoLimite(); }, 1.3));
}

TEST_F(Motor, ShiftsAndJumpsAreHeardInTheRevs) {
    start();
    hold(Key::W);
    ASSERT_TRUE(runUntil([&] { return bike->currentGear == 3; }, 8));
    float deepest = 0;
    // Overwritten each frame, it ends as the revs 0.2 seconds in, when the shift still has to be
    // under way.
    ride(0.2, [&] { deepest = motor->Rpm(); });
    EXPECT_TRUE(motor->Fnx()->isShifting);
    EXPECT_LT(deepest, motor->Teto() - 800);
    run(0.1);
    EXPECT_FALSE(motor->Fnx()->isShifting);

    hold(Key::W, false);
    // The rider's throttle is shut, so an opening above half can only be the engine's own blip on
    // a downshift.
    EXPECT_TRUE(runUntil([&] { return motor->Acelerada() > 0.5f; }, 10)) << "no blip on the way down";

    run(0.5);
    hold(Key::W);
    // A fall from 8 metres lasts over a second, and 3 m/s is too slow to explain high revs, so the
    // open throttle alone must raise them.
    bike->bikeReferences.BikeRb->setPosition(bike->transform()->position() + Vec3::up() * 8);
    bike->bikeReferences.BikeRb->setVelocity({0, 0, 3});
    run(1);
    ASSERT_FALSE(bike->bikeIsGrounded);
    EXPECT_GE(motor->Rpm(), 0.8f * motor->Teto() - 1);
}

/// Low in second gear the revs would settle on the throttle's free rev, so the upshift's dip below it shows.
TEST_F(Motor, AnUpshiftCutsTheRevsForAQuarterOfASecond) {
    start("XRE", true);
    hold(Key::W);
    ASSERT_TRUE(runUntil([&] { return speed() > 2.5f; }, 3));
    tap(Key::T);
    float lowest = motor->Rpm();
    ride(0.25, [&] { lowest = math::min(lowest, motor->Rpm()); });
    // Reads the revs 0.4 seconds after the shift, when the quarter-second cut is over.
    run(0.15);
    const float settled = motor->Rpm();
    EXPECT_NEAR(settled, 2400, 40);
    EXPECT_LT(lowest, settled - 150);
}

TEST_F(Motor, AHeldClutchLaunchesAWheelieAndATapOnlyHops) {
    start("MT07", true);
    hold(Key::W);
    run(0.3);
    hold(Key::B);
    run(0.1);
    hold(Key::B, false);
    const float hop = highestWheelie(0.6);
    EXPECT_GT(hop, 1);
    EXPECT_LT(hop, 5.5f);

    hold(Key::B);
    run(0.4);
    hold(Key::B, false);
    EXPECT_GT(highestWheelie(1), 15);
}

TEST_F(Motor, TheHeldCutBouncesWithoutDriveAndHeatsTheExhaust) {
    start();
    const auto glow = bike->get<EscapamentoQuente>();
    const auto glowing = [&] { return !glow->escapamento->overrides(glow->material).empty(); };
    hold(Key::LeftCtrl);
    run(0.4);
    EXPECT_GT(motor->Rpm(), motor->Teto() - 900);
    int cuts = 0;
    bool wasCut = corte->FaiscaCortada();
    // Counts only changes from spark to cut: exchange() gives the previous state and stores the
    // new one, which the right side then reads. Uncut, cut, cut, uncut, cut makes 2.
    ride(2, [&] { cuts += !std::exchange(wasCut, corte->FaiscaCortada()) && wasCut; });
    EXPECT_NEAR(cuts, 19, 1);
    // Together with the time above, the cut has then been held for 3.7 seconds, still too short to
    // glow; at 4.2 it must.
    run(1.3);
    EXPECT_FALSE(glowing());
    run(0.5);
    EXPECT_TRUE(glowing());
    EXPECT_LT(math::abs(speed()), 0.1f);

    run(45);
    hold(Key::LeftCtrl, false);
    run(35);
    EXPECT_TRUE(glowing());
    run(3);
    EXPECT_FALSE(glowing());
}

/// The revs, the gearbox and the limiter run on every bike every frame, so once warm they must not allocate. Each is
/// run once more between frames, where nothing else can allocate.
TEST_F(Motor, RevsShiftsAndCutsWithoutAllocating) {
    start("XRE");
    corte->pipoco = CorteDeGiro::ModoDePipoco::NaReduzida;
    uint64_t allocations = 0;
    int highestGear = 0;
    float highestRpm = 0;
    const auto ridden = [&](bool counted) {
        const auto step = [&] {
            const uint64_t before = allocationCount();
            cambio->onUpdate();
            corte->onUpdate();
            motor->onUpdate();
            if (counted) allocations += allocationCount() - before;
            highestGear = std::max(highestGear, bike->currentGear);
            highestRpm = std::max(highestRpm, motor->Rpm());
        };
        hold(Key::W);
        ride(4, step);
        hold(Key::W, false);
        ride(2, step);
        hold(Key::LeftCtrl);
        ride(1, step);
        hold(Key::LeftCtrl, false);
        ride(1, step);
    };
    // The first pops make their source, and the first cut gathers the crackles.
    ridden(false);
    ridden(true);
    // Zero allocations would mean little if the ride had not shifted up and come near the limiter,
    // so that is checked first.
    EXPECT_GE(highestGear, 3);
    EXPECT_GT(highestRpm, motor->Teto() - 900);
    EXPECT_EQ(allocations, 0u);
}

TEST_F(Motor, TheModuleAddsATwoStepAndASpeedLimit) {
    start();
    const auto setting = std::make_shared<KelsaZevova::ConfigDoZevova>();
    *setting = {
        .RpmDoCorte = 20000, .TwoStep = KelsaZevova::ModoDoTwoStep::Injecao, .RpmDoTwoStep = 5000, .LimitadorKmh = 60};
    corte->LigarZevova(setting, nullptr);
    // The 20000 asked for above is capped at 10900.
    EXPECT_EQ(corte->Limite(), 10900);
    const auto banged = [&] { return bool(corte->ponteira->find("Estouros do Corte")); };
    // The short hold comes first, since an object left by the long one's bangs would be found.
    // Only a hold over 0.25 seconds bangs when the throttle opens.
    for (const double held : {0.15, 0.5}) {
        hold(Key::LeftCtrl);
        run(held);
        EXPECT_EQ(corte->SituacaoAgora(), CorteDeGiro::Situacao::TwoStep);
        EXPECT_NEAR(motor->Rpm(), 4800, 500);
        hold(Key::LeftCtrl, false);
        frame(3);
        hold(Key::W);
        run(0.2);
        hold(Key::W, false);
        EXPECT_EQ(banged(), held > 0.25);
    }
    hold(Key::W);
    run(12);
    // 60 km/h divided by 3.6 is 16.67 m/s.
    EXPECT_NEAR(speed(), 16.67f, 0.3f);
    corte->DesligarZevova();
    run(2);
    EXPECT_GT(speed(), 19);
}

TEST_F(Motor, ShuttingTheThrottleAtHighRevsPopsOnlyInAPopMode) {
    using Modo = CorteDeGiro::ModoDePipoco;
    start("ZJ6");
    for (const Modo modo : {Modo::Desligado, Modo::NaReduzida}) {
        corte->pipoco = modo;
        hold(Key::W);
        ASSERT_TRUE(runUntil([&] { return motor->Rpm() > 0.8f * motor->Teto(); }, 8));
        hold(Key::W, false);
        // Nothing pops in the first 0.45 seconds in either mode; by 0.85 seconds the pop mode has.
        run(0.45);
        EXPECT_FALSE(corte->ponteira->find("Estouros do Corte"));
        run(0.4);
        EXPECT_EQ(bool(corte->ponteira->find("Estouros do Corte")), modo == Modo::NaReduzida);
    }
}

TEST_F(Motor, EchoesOnlyWhileInATunnel) {
    Recording heard;
    start("XRE");
    SceneObject::create("Zona")->add<KelsaSom::ZonaDoJogador>();
    SceneObject::create("Ambiente")->add<KelsaSom::AmbienteSonoro>();
    const Ref<SceneObject> ceiling = addBlock({0, 6, 0}, {20, 1, 20});
    ceiling->setName("T");
    run(2);
    const auto echo = bike->get<RoncoGranular>()->VozDoEscape()->get<ReverbEffect>();
    ASSERT_TRUE(echo);
    EXPECT_TRUE(echo->enabled());
    EXPECT_EQ(echo->settings.dryLevel, -200);

    destroyNow(ceiling);
    run(2);
    EXPECT_FALSE(echo->enabled());
}

/// The strongest note within a fifth of `hertz` either way.
float noteNear(std::span<const float> sound, float hertz) {
    std::pair<double, float> best;
    // Steps of 0.4 percent try about a hundred notes and stay well inside the 3 percent the caller
    // allows.
    for (float note = 0.8f * hertz; note < 1.2f * hertz; note *= 1.004f) {
        const std::complex<double> turn = std::polar(1.0, double(math::kTau) * note / Audio::kSampleRate);
        std::complex<double> sum;
        // Turning the running sum before adding each sample gives the strength of that one
        // frequency, as a single Fourier term would, without a sine call per sample.
        for (const float sample : sound) sum = sum * turn + double(sample);
        // Pairs compare by strength first; on a tie the higher note wins, so silence returns the
        // top of the range and fails the caller's check.
        best = std::max(best, {std::abs(sum), note});
    }
    return best.second;
}

class Ride : public Motor, public testing::WithParamInterface<const char*> {};

TEST_P(Ride, FiresInTuneWithItsRevsThroughEveryExhaust) {
    Recording heard;
    start(GetParam());
    const auto cylinders = content::sounds::engineVoice(GetParam()).model.firings.size();
    for (int exhaust = 0; exhaust < 3; ++exhaust) {
        bike->get<EscapamentosDaMoto>()->Aplicar(exhaust);
        // The three exhausts run at 40, 65 and 90 percent of first gear's top speed, so each meets
        // other revs.
        const float held = cambio->Topo(1) * (0.4f + 0.25f * exhaust);
        const auto holdSpeed = [&] { bike->bikeReferences.BikeRb->setVelocity({0, 0, held}); };
        hold(Key::W);
        ride(1.5, holdSpeed);
        heard.clear();
        ride(0.6, holdSpeed);
        // A four-stroke cylinder fires once in two turns, so 6000 rpm is 50 firings a second per
        // cylinder, or 100 for two.
        const float firing = motor->Rpm() / 120 * cylinders;
        EXPECT_GT(heard.level(), 0.01f);
        EXPECT_NEAR(noteNear(heard.left, firing), firing, 0.03f * firing) << "exhaust " << exhaust;
    }
}

// Each name is both a vehicle template and a key for engineVoice(), so an added one must exist in
// both.
INSTANTIATE_TEST_SUITE_P(Motor, Ride, testing::Values("Vevir", "XRE", "R1250", "ZJ6"));

} // namespace
