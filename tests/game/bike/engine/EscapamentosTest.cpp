/*
 * Runs a bike's clip engine at revs the test dictates and checks what the exhaust options do to
 * its loops, its mixer parameters and its log. start() clones a bike, disables the granular voice
 * and makes a Dyno the owner of the revs. A test then fits an exhaust, changes the revs or the
 * interior flag, lets frames pass and reads the result.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/SoundListener.h"
#include "game/bike/engine/EscapamentosDaMoto.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaBikeIntegration;
using clip_engine::Layer;
using clip_engine::Step;

constexpr int kFactory = 0, kStraightPipe = 2;

// Load, volume and throttle stay full and no shift is reported, so rpm alone changes the sound.
struct Dyno : Behaviour, LqmBikeEngineSound::IDonoDoGiro {
    float rpm = 0;

    bool DonoDoGiro() const override { return true; }
    float Rpm() const override { return rpm; }
    float CargaDoMotor() const override { return 1; }
    float VolumeDoMotor() const override { return 1; }
    bool TrocandoMarcha() const override { return false; }
    bool AceleradorApertado() const override { return true; }
};

/// A bike that runs on its clip engine, at the revs that the test dictates.
class Escapamentos : public GameTest {
protected:
    Ref<EscapamentosDaMoto> exhausts;
    Ref<clip_engine::FnxEngineSound> loops;
    Ref<Dyno> dyno;

    void start(const std::string& id) {
        const Ref<SceneObject> bike = clone(Resources::loadTemplate("Veiculos/" + id).get());
        bike->get<RoncoGranular>()->setEnabled(false);
        const auto motor = bike->get<LqmBikeEngineSound>();
        exhausts = bike->get<EscapamentosDaMoto>();
        loops = motor->Fnx();
        loops->add<SoundListener>();
        dyno = bike->add<Dyno>();
        motor->donoDoGiro = dyno.get();
        motor->LigarPeloParceiro();
        frame(2);
    }
};

TEST_F(Escapamentos, AStraightPipeIsKeptUnderTheCeilingAndLeavesNoTrace) {
    start("XRE");
    Audio::setVolume(0.8f);
    SoundGroup& group = *exhausts->mixerDoCanoDireto;
    const float boost = *group.parameter("CanoDiretoGrave");
    exhausts->Aplicar(kStraightPipe);
    dyno->rpm = loops->maxRPMLimit;
    frame(2);
    EXPECT_TRUE(loops->source(Layer::AggressionOn));
    EXPECT_FLOAT_EQ(*group.parameter("CanoDiretoGrave"), 1);
    EXPECT_NEAR(*group.parameter("CanoDiretoVolume"), -1, 0.01f);

    // Off the limit the boost comes back gradually: it is still short after 0.5 seconds and exact
    // by 0.7.
    dyno->rpm = 1200;
    run(0.5);
    EXPECT_LT(*group.parameter("CanoDiretoGrave"), boost);
    run(0.2);
    EXPECT_EQ(*group.parameter("CanoDiretoGrave"), boost);

    // The pipe is swapped while the ceiling is pulling the volume down, so a leftover would show.
    dyno->rpm = loops->maxRPMLimit;
    frame(2);
    exhausts->Aplicar(kFactory);
    EXPECT_EQ(*group.parameter("CanoDiretoVolume"), 0);
    EXPECT_FALSE(loops->useAggression || loops->audioMixer);
}

TEST_F(Escapamentos, AnUnknownOptionFallsBackOnItsPositionAndWarnsOnce) {
    start("XRE");
    const KelsaVadarez::PecaDaMoto part{.Id = "escapamento",
                                        .Opcoes = {{.Id = "a"}, {.Id = "b"}, {.Id = "c"}, {.Id = "d"}}};
    exhausts->AoMudarOpcao(nullptr, &part, &part.Opcoes[1]);
    // Position 1 exists among the exhaust's own options and is used; position 3 then leaves that
    // one mounted and adds no second warning.
    exhausts->AoMudarOpcao(nullptr, &part, &part.Opcoes[3]);
    EXPECT_EQ(exhausts->Montada(), &exhausts->opcoes[1]);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao esta nas opcoes"), 1);
}

TEST_F(Escapamentos, ACalibrationInvalidInTheHelmetIsReportedOnceAndKeptOutside) {
    start("ZJ6");
    PerfilDeRoncoDaMoto& profile = *exhausts->roncoOriginal;
    profile.helmet = profile.exterior;
    profile.somenteExterior = profile.continuidadeExterior = false;
    profile.alinharTomEntreFaixas = profile.continuidadeHelmet = true;
    profile.frequenciaPorGiro = Curve::linear(0, 0, 1, 400);
    profile.frequenciasNativas.assign(7, 100);
    exhausts->Aplicar(kFactory);
    // Entering the helmet twice gives the error two chances to be logged. Ending outside makes the
    // curve read below the exterior one.
    for (const bool interior : {true, false, true, false}) {
        loops->interior = interior;
        frame(10);
    }
    EXPECT_EQ(takeLog(LogLevel::Error, "Calibracao de pitch invalida"), 1);
    // Halfway up the curve the frequency is 200, and every native frequency is 100, hence a pitch
    // of 2.
    EXPECT_NEAR(loops->pitchCurve(Step::Mid).evaluate(0.5f), 2, 1e-4f);
}

TEST_F(Escapamentos, ALayerThatStopsIsReportedOnce) {
    start("s1000rr");
    run(1);
    // No warning in normal running shows that the one below comes from the layer that is taken out
    // of its loop.
    EXPECT_EQ(takeLog(LogLevel::Warning, "uma camada parou"), 0);
    loops->source(Layer::AggressionOff)->setLooping(false);
    frame(10);
    EXPECT_EQ(takeLog(LogLevel::Warning, "uma camada parou"), 1);
}

} // namespace
