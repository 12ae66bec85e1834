/*
 * Checks the granular engine sound from two ends. The fixture puts a listener and a vehicle's
 * RoncoGranular into a scene and measures what is recorded there, partly by asking how strong a
 * chosen frequency is. Other tests drive MotorGranular or Renderizador directly with a bank made
 * from an engine voice, so that samples and events can be counted exactly. In the scene start must
 * come before listenAt, which reads the model start chose; on a bare motor, commands are set
 * before the render that should obey them.
 */
#include "allocations/AllocationCounter.h"
#include "content/sounds/GrainEngines.h"
#include "content/sounds/grains/GrainBank.h"
#include "engine/audio/SoundListener.h"
#include "engine/core/Json.h"
#include "game/bike/engine/granular/MotorGranular.h"
#include "game/bike/engine/granular/RegistroDoMotor.h"
#include "game/bike/engine/granular/Renderizador.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/bike/engine/granular/synth/AnaliseDosGraos.h"
#include "support/GameTest.h"
#include "support/Recording.h"

#include <complex>

namespace {

using namespace KelsaBikeIntegration;
using namespace content::sounds;

constexpr int kRate = 48000;

std::shared_ptr<const BancoGranular> bankOf(const char* id) {
    return std::make_shared<const BancoGranular>(makeGrainBank(engineVoice(id)));
}

// Renders the whole time in one call and returns the sum of the two outputs. The motor keeps its
// state, so a second call goes on where the first ended.
std::vector<float> render(MotorGranular& motor, float seconds) {
    std::vector<float> block(size_t(seconds * kRate)), exhaust(block.size());
    motor.Renderizar(block, exhaust);
    std::ranges::transform(block, exhaust, block.begin(), std::plus());
    return block;
}

void hold(MotorGranular& motor, float rpm, float load) {
    motor.Comandos.Ligado = true;
    motor.Comandos.RpmLenta = 1200;
    motor.Comandos.RpmTeto = 9000;
    motor.Comandos.Rpm = rpm;
    motor.Comandos.Carga = load;
}

// Measures one frequency, which need not fit the length a whole number of times. Each step turns
// the sum by one sample's phase and adds the new sample, giving a single Fourier term up to a
// phase that abs drops. Divided by the length, a sine of amplitude 0.5 gives about 0.25 whatever
// its duration; the sound must not be empty.
float strengthAt(std::span<const float> sound, double hertz) {
    const std::complex<double> turn = std::polar(1.0, math::kTau * hertz / kRate);
    std::complex<double> sum;
    for (const float sample : sound) sum = sum * turn + double(sample);
    return float(std::abs(sum) / double(sound.size()));
}

/// The strongest note within a fifth of `hertz` either way.
float noteNear(std::span<const float> sound, float hertz) {
    std::vector<float> notes;
    // Steps of 0.4 % make about a hundred candidates. At zero hertz the list would stay empty and
    // max would have nothing to choose from.
    for (float note = 0.8f * hertz; note < 1.2f * hertz; note *= 1.004f) notes.push_back(note);
    return std::ranges::max(notes, {}, [&](float note) { return strengthAt(sound, note); });
}

class Ronco : public GameTest {
protected:
    Recording heard;
    Ref<Transform> ears;
    Ref<RoncoGranular> sound;
    const EngineModel* model = nullptr;

    // May be called again within a test: the listener is kept and moved back, while the old
    // vehicle is destroyed first so that two engines are not recorded together.
    void start(std::string_view id) {
        if (!ears) ears = SceneObject::create("Ears")->add<SoundListener>()->transform();
        ears->setPosition({0, 2, -4});
        if (sound) destroyNow(sound->object().get());
        const Ref<SceneObject> vehicle = SceneObject::create("Vehicle");
        // Kept inactive while the component is added and fitted, so it first becomes active with
        // its pack in place.
        vehicle->setActive(false);
        sound = vehicle->add<RoncoGranular>();
        fitGrainEngine(*sound, id);
        vehicle->setActive(true);
        model = &engineVoice(id).model;
        sound->LigarDireto();
    }

    // Leaves 0.3 s for the new speed and load to settle, then clears the recording, so that only
    // the 0.7 s after it is measured.
    void listenAt(float rpm, float load) {
        sound->Alimentar(rpm, model->idleRpm, model->limitRpm, load, false);
        run(0.3);
        heard.clear();
        run(0.7);
    }
};

TEST_F(Ronco, EveryVehicleFiresInStepWithItsRpm) {
    for (const EngineVoice& voice : allEngineVoices()) {
        start(voice.id);
        for (const auto& [share, load] : {std::pair(0.0f, 0.0f), {0.3f, 1.0f}, {0.6f, 0.0f}, {0.97f, 1.0f}}) {
            const float rpm = std::lerp(model->idleRpm, model->limitRpm, share);
            SCOPED_TRACE(fmt::format("{} at {}", voice.id, rpm));
            listenAt(rpm, load);
            // Unevenly spaced firings repeat only once a cycle; the triple's and the twins' strongest order is 3.
            const bool uneven = model->firings.size() > 1 && (model->firings[1] == 270 || model->firings.back() == 450);
            // A cycle takes two turns, hence 120: at 6000 rpm there are 50 cycles a second, so
            // four firings give 200 Hz and an uneven engine's third order 150 Hz.
            const float firing = rpm / 120 * (uneven ? 3 : float(model->firings.size()));
            // Near idle a single fires too slowly to be a note, so its beat is found among the overtones.
            const float note = firing < 20 ? 4 * firing : firing;
            if (model->firings.size() <= 4) {
                EXPECT_NEAR(noteNear(heard.left, note), note, 0.03f * note);
            }
            EXPECT_NEAR(sound->Estado()->GiroSom, rpm, 0.03f * rpm);
            EXPECT_GT(heard.level(), 0.025f);
            EXPECT_LT(heard.level(), 0.35f);
        }
    }
}

// At 7200 rpm a cycle lasts 1/60 s, so order n lies at 60 n Hz. The single must still be strong in
// order 3, while the twin's firings favour order 2 and the four's order 4.
TEST_F(Ronco, ASingleATwinAndAFourStressDifferentOrders) {
    const auto orders = [&](const char* id) {
        start(id);
        listenAt(7200, 1);
        std::array<float, 5> strength{};
        for (int order = 1; order <= 4; ++order)
            strength[order] = strengthAt(heard.left, noteNear(heard.left, 60.0f * order));
        return strength;
    };
    const auto single = orders("XRE"), twin = orders("R1250"), four = orders("s1000rr");
    EXPECT_GT(single[3], 0.25f * single[2]);
    EXPECT_GT(twin[2], 3 * twin[1]);
    EXPECT_GT(twin[2], 3 * twin[3]);
    EXPECT_GT(four[4], 5 * four[2]);
}

TEST_F(Ronco, FallsSilentFarAwayAndStopsAfterTheShutOff) {
    start("MT07");
    ears->setPosition({0, 0, 170});
    listenAt(4000, 1);
    // Read after a second out of earshot. That it then stands still shows that rendering has
    // stopped, not just been turned down.
    const int64_t cycles = sound->Estado()->Ciclos;
    run(3);
    EXPECT_EQ(heard.level(), 0);
    EXPECT_EQ(sound->Estado()->Ciclos, cycles);

    ears->setPosition({0, 2, -4});
    sound->Desligou(true);
    // The source must outlast the shut-off sound without lingering: still playing after 1.9 s,
    // stopped by 2.1 s.
    run(1.9);
    EXPECT_GT(heard.level(), 0.001f);
    EXPECT_TRUE(sound->getInChildren<SoundSource>()->isPlaying());
    run(0.2);
    EXPECT_FALSE(sound->getInChildren<SoundSource>()->isPlaying());
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

TEST_F(Ronco, BikesCarryItAndOneWithoutAPackStaysIdle) {
    startInEmptyCity();
    const Ref<SceneObject> bike = clone(Resources::loadTemplate("Veiculos/XRE"));
    EXPECT_TRUE(bike->get<RoncoGranular>()->Pronto());
    EXPECT_EQ(bike->transform()->findDeep("Ronco Granular (escape)")->parent()->name(), "Saida do Escape");
    const Ref<RoncoGranular> idle = SceneObject::create("Moto")->add<RoncoGranular>();
    idle->Pegou();
    frame();
    EXPECT_FALSE(idle->Pronto());
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem pacote de ronco valido"), 1);
}

TEST_F(Ronco, ASweepNeitherClicksNorDropsOutNorAllocatesUnderAnyTuning) {
    const auto bank = bankOf("XRE");
    const AjustesDoRonco tunings[] = {
        {},
        {.usarMotorDaVevir = true},
        {.contiguoSoNoSentido = true,
         .sorteioAcimaDoTopo = true,
         .voltasSorteadasNoGiroParado = true,
         .chanceDeVoltaInvertida = 0.5f,
         .lentaEmSequencia = true},
        {.graosPorCicloDasRampas = 2, .passeioCorridoNoGiroParado = false, .saturarASoma = false, .lentaEmLaco = true},
    };
    for (const AjustesDoRonco& tuning : tunings) {
        MotorGranular motor(bank, tuning, kRate, 7);
        std::vector<float> block(kRate / 10), exhaust(kRate / 10);
        float last = 0, largestStep = 0, quietest = 1;
        const uint64_t allocations = allocationCount();
        for (int step = 0; step < 100; ++step) {
            // The speed changes every second block: step 10 gives 3000 rpm and step 50 the peak of
            // 10200, above the 9000 that hold sets as the top. The climb is under full load, the
            // way down under none.
            hold(motor, 1200 + math::pingPong(float(step / 2 * 2), 50) * 180, step < 50 ? 1 : 0);
            motor.Renderizar(block, exhaust);
            // The last sample carries over from one block to the next, so a jump at the seam
            // counts as a click too.
            for (const float sample : exhaust)
                largestStep = std::max(largestStep, std::abs(sample - std::exchange(last, sample)));
            if (step > 0) quietest = std::min(quietest, Recording::rms(exhaust));
        }
        EXPECT_EQ(allocationCount(), allocations);
        EXPECT_GT(quietest, 0.012f);
        EXPECT_LT(largestStep, 0.16f);
    }
}

TEST_F(Ronco, TheLimiterCutsItsAllowanceUntilRearmed) {
    MotorGranular motor(bankOf("XRE"), {}, kRate, 1);
    RegistroDoMotor events(400);
    motor.Registro = &events;
    hold(motor, 7200, 1);
    motor.Comandos.NoLimitador = true;
    motor.Comandos.CortesNoLimitador = 2;
    render(motor, 1);
    // An allowance of two cuts leaves four entries, and entries 0 and 2 lie 0.1 s apart, which is
    // 4800 samples. The limiter flag stays set, yet nothing more is cut until the rearm counter
    // changes.
    ASSERT_EQ(events.QuantosCortes, 4);
    EXPECT_NEAR(events.Cortes[2] - events.Cortes[0], kRate / 10, 100);
    ++motor.Comandos.LimitadorRearmado;
    render(motor, 1);
    EXPECT_EQ(events.QuantosCortes, 8);
}

TEST_F(Ronco, IgnitionEventsPlayInTheOrderPostedAndNotAfterAReset) {
    MotorGranular motor(bankOf("XRE"), {}, kRate, 1);
    // Ligado is not set in this test, so the sound comes from the posted events. Two posted before
    // one render are both taken in order, and the later one decides Partindo; a reset drops what
    // is still waiting.
    motor.Comandos.PostarDesligamento(true);
    motor.Comandos.PostarPartida();
    EXPECT_GT(Recording::rms(render(motor, 1)), 0.005f);
    EXPECT_TRUE(motor.Estado.Partindo);
    motor.Comandos.PostarPartida();
    motor.Comandos.PostarDesligamento(false);
    render(motor, 0.1f);
    EXPECT_FALSE(motor.Estado.Partindo);
    motor.Comandos.PostarPartida();
    motor.Reiniciar();
    EXPECT_EQ(Recording::rms(render(motor, 0.1f)), 0);
}

TEST_F(Ronco, BothVoicesShareOneRenderAndASwapTakes120Ms) {
    const auto bank = bankOf("XRE");
    const auto motor = std::make_shared<MotorGranular>(bank, AjustesDoRonco(), kRate, 1);
    hold(*motor, 6000, 1);
    Renderizador renderer(motor);
    renderer.Ativo = true;
    const auto read = [&](int bus, int block) {
        // Filled with ones, so that silence has to be written by Ler: a buffer left untouched
        // would read as loud. A block is 960 stereo frames, or 0.02 s, which is how far the time
        // moves on.
        std::vector<float> samples(2 * 960, 1);
        renderer.Ler(bus, samples, 2, 5 + block * 0.02);
        return Recording::rms(samples);
    };
    for (int block = 0; block < 10; ++block) EXPECT_GT(read(0, block) * read(1, block), 0);
    // Ten blocks of 960 make 9600 samples; a render for each bus would make 19200.
    EXPECT_EQ(motor->AmostrasRenderizadas(), 9600);

    renderer.TrocarMotor(std::make_shared<MotorGranular>(bank, AjustesDoRonco(), kRate, 1));
    // Blocks 10 to 15 cover the 0.12 s of the swap, in which the old engine is still heard.
    for (int block = 10; block < 16; ++block) EXPECT_GT(read(1, block), 0);
    EXPECT_EQ(read(1, 16), 0) << "the new engine is off";

    // An output blown up by an absurd gain must become silence and raise the error, not reach the
    // listener.
    const auto absurd = std::make_shared<MotorGranular>(bank, AjustesDoRonco{.ganhoGeral = 1e9f}, kRate, 1);
    hold(*absurd, 6000, 1);
    renderer.TrocarMotor(absurd);
    EXPECT_EQ(read(1, 17), 0);
    EXPECT_TRUE(renderer.Erro());
}

TEST_F(Ronco, TheTuningSurvivesItsJsonForm) {
    const AjustesDoRonco tuning{.ganhoGeral = -3.5f, .inverterPolaridadePorCanal = {false, true}, .passaBaixaHz = 900};
    Json stored = Json::object();
    JsonFields writer = JsonFields::writing(stored);
    // The same fields call reads and writes, so it needs an object it may change; the constant
    // tuning is copied for it.
    AjustesDoRonco(tuning).fields(writer);
    AjustesDoRonco copy;
    JsonFields reader = JsonFields::reading(stored);
    copy.fields(reader);
    EXPECT_EQ(copy.ganhoGeral, tuning.ganhoGeral);
    EXPECT_EQ(copy.inverterPolaridadePorCanal, tuning.inverterPolaridadePorCanal);
    EXPECT_EQ(copy.passaBaixaHz, tuning.passaBaixaHz);
}

TEST_F(Ronco, RefusesABankWhoseTablesOrLevelsPointAstray) {
    const auto good = bankOf("s1000rr");
    // Each entry spoils one thing in a bank that is otherwise accepted. INT32_MAX as a start or
    // length also catches a range check whose 32-bit sum would overflow.
    const std::function<void(BancoGranular&)> faults[] = {
        [](auto& bank) { bank.Canais.pop_back(); },
        [](auto& bank) { bank.Canais[5].Comprimento = INT32_MAX; },
        [](auto& bank) { bank.Canais[1].GraoInicio[3] = -1; },
        [](auto& bank) { bank.Canais[1].GraoHz.pop_back(); },
        [](auto& bank) { bank.Canais[2].OrdemPorHz[0] = 9999; },
        [](auto& bank) { bank.Canais[2].LacoInicio = {0}; },
        [](auto& bank) { bank.Pipocos[0].Inicio = INT32_MAX; },
        // Gains that overflow would fill the mix with infinities.
        [](auto& bank) { bank.Zoz->ExhaustVolume_PreSubmix = 7'864'320; },
        [](auto& bank) { bank.Canais[4].VolumeMb = -20'000; },
        [](auto& bank) { bank.Zoz->GearChangeWobblePitch = NAN; },
        [](auto& bank) { bank.Desligamento.TomCents = 1'000'000; },
    };
    for (const auto& fault : faults) {
        const auto bank = std::make_shared<BancoGranular>(*good);
        fault(*bank);
        EXPECT_THROW(MotorGranular(bank, {}, kRate, 1), std::invalid_argument);
    }
}

/// The synthesiser avoids a grain whose level or treble stands out from its neighbours, so a bank full of them
/// would leave it little to choose from. Each pack of each vehicle must pass nearly whole.
TEST_F(Ronco, EveryGeneratedGrainPassesForOrdinary) {
    const AjustesDoRonco defaults;
    for (const EngineVoice& voice : allEngineVoices()) {
        for (const Exhaust exhaust : {Exhaust::Stock, Exhaust::Sport, Exhaust::Straight}) {
            const BancoGranular bank = makeGrainBank(withExhaust(voice, exhaust));
            for (int role = 0; role < k_Canais; ++role) {
                const CanalGranular& channel = bank.Canais[role];
                const MedidasDosGraos& measures = AnaliseDosGraos::Obter(bank.Pcm, channel, bank.TaxaDaFonte);
                int odd = 0;
                for (int grain = 0; grain < channel.Graos(); ++grain)
                    odd += std::abs(measures.Nivel[grain]) > defaults.limiteDeNivelDb ||
                           measures.Agudo[grain] > defaults.limiteDeAgudoDb;
                // One grain in a hundred may stand out, and at least one in a short channel: 250
                // grains allow 2, and 80 allow 1.
                EXPECT_LE(odd, std::max(1, channel.Graos() / 100)) << voice.id << " " << int(exhaust) << " " << role;
            }
        }
    }
}

} // namespace
