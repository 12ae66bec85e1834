/*
 * Checks how graphics settings and the device together decide what is drawn. A test installs a
 * simulated device, sets the window size, calls NoBoot or Aplicar and reads the resulting quality
 * level, cameras, fog and probes. Restarting the engine separates what was stored from what was
 * merely in force. The later tests make sure that lowered values can be raised again to what was
 * authored.
 */
#include "game/boot/settings/ConfiguracoesGraficas.h"

#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Quality.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/TextureStreaming.h"
#include "framework/camera_rig/VirtualCamera.h"
#include "game/boot/settings/graphics/Aparelho.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaUI;

class ConfiguracoesGraficasTest : public EngineTest {
protected:
    template <class T> static Ref<T> make() { return SceneObject::create("object")->add<T>(); }
};

TEST_F(ConfiguracoesGraficasTest, DeviceTiers) {
    struct Case {
        PlatformKind kind;
        const char* chip;
        int memoryMb, cores, tier;
    };
    constexpr PlatformKind android = PlatformKind::Android;
    // Three tiers, 0 to 2. A weak chip, or three cores, gives 0 even with 8000 MB, and the same
    // 4000 MB gives 1 on Android but 2 on iOS. A desktop gets 2 even with 1 MB and one core,
    // unless its graphics name is that of a software renderer.
    const Case cases[] = {
        {android, "Adreno (TM) 610", 8000, 8, 0},
        {android, "mali-g52 MC2", 8000, 8, 0},
        {android, "Mali-G510", 8000, 8, 2},
        {android, "", 4000, 8, 1},
        {android, "", 8000, 3, 0},
        {PlatformKind::Ios, "", 4000, 8, 2},
        {PlatformKind::Desktop, "PowerVR", 1, 1, 2},
        {PlatformKind::Desktop, "llvmpipe (LLVM 15.0.6, 256 bits)", 16000, 8, 0},
        {PlatformKind::Desktop, "SwiftShader Device (Subzero)", 16000, 8, 0},
    };
    for (const auto& [kind, chip, memoryMb, cores, tier] : cases) {
        const DeviceFacts facts{.kind = kind, .memoryMb = memoryMb, .processorCount = cores, .graphicsName = chip};
        EXPECT_EQ(Aparelho::Medir(facts).Nivel, tier) << chip << ' ' << memoryMb;
    }
}

TEST_F(ConfiguracoesGraficasTest, ASmallDeviceStartsTurnedDownWithoutForgettingTheChoice) {
    // Stores the default choice on the ordinary device before the small one takes its place.
    ConfiguracoesGraficas::Aplicar({});
    restartEngine();
    SimulatedDevice::install(PlatformKind::Android).facts.memoryMb = 3000;
    Window::setSize(2400, 1080);
    ConfiguracoesGraficas::NoBoot();
    EXPECT_EQ(Quality::current().name, "Baixo");
    EXPECT_EQ(Quality::current().textureMipLimit, 1);
    EXPECT_FLOAT_EQ(TextureStreaming::budgetMb(), 128);
    EXPECT_EQ(TextureStreaming::maxReduction(), 3);
    // Half of the 1080 rows, the 540 that a device this small is allowed.
    EXPECT_FLOAT_EQ(Quality::current().renderScale, 0.5f);
    EXPECT_NEAR(ConfiguracoesGraficas::AlcanceDeVisao(), 216.8f, 0.01f);

    restartEngine();
    // The reduction belonged to the device and was not saved, so the stored choice is still the
    // default.
    EXPECT_EQ(ConfiguracoesGraficas::Atual(), EstadoGrafico());
}

// A computer that draws in software starts at "Baixo"; one that drew a slow first minute goes there and stays, unless
// the player chose the graphics, whose choice is never overruled.
TEST_F(ConfiguracoesGraficasTest, SoftwareDrawingOrASlowFirstMinuteStartsAtTheLowestLevel) {
    SimulatedDevice::install(PlatformKind::Desktop).facts.graphicsName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    ConfiguracoesGraficas::NoBoot();
    EXPECT_EQ(Quality::current().name, "Baixo");
    // Already at the lowest level, there is nothing left to lower.
    EXPECT_FALSE(ConfiguracoesGraficas::PodeBaixarSozinho());

    restartEngine();
    ConfiguracoesGraficas::NoBoot();
    EXPECT_EQ(Quality::current().name, "Alto");
    // The first argument decides here: 20 is quick enough to keep the level, 1.4 is not.
    EXPECT_FALSE(ConfiguracoesGraficas::BaixarSeLento(20, 20));
    EXPECT_EQ(Quality::current().name, "Alto");
    EXPECT_TRUE(ConfiguracoesGraficas::BaixarSeLento(1.4f, 20));
    EXPECT_EQ(Quality::current().name, "Baixo");
    restartEngine();
    // The lowering outlasts the restart, unlike the one made for a small device, and needs no
    // second measurement.
    ConfiguracoesGraficas::NoBoot();
    EXPECT_EQ(Quality::current().name, "Baixo");

    // Applying a level counts as the player's own choice, so the same slow 1.4 no longer changes
    // it.
    ConfiguracoesGraficas::Aplicar(ConfiguracoesGraficas::Preset(EstadoGrafico::k_Alto));
    EXPECT_FALSE(ConfiguracoesGraficas::BaixarSeLento(1.4f, 20));
    EXPECT_EQ(Quality::current().name, "Alto");
}

// The cap is on the screen's shorter side: "Baixo" 720 rows, or 540 on a blocked chip or in the light mode, "Médio"
// 900, "Alto" none; the resolution setting then halves it at most.
TEST_F(ConfiguracoesGraficasTest, EachLevelCapsTheRowsItDraws) {
    struct Case {
        const char* chip;
        int memoryMb, width, height, qualidade, resolucao;
        float scale;
    };
    // The scale is the row cap over the shorter side, at most 1, times a factor that runs from 0.5
    // at resolution 0 to 1 at 100. So 1080 rows at level 0 and resolution 0 give 720 / 1080 * 0.5
    // = 360 / 1080, and level 2 at resolution 50 gives 0.75. Turning the screen upright changes
    // nothing, and 720 rows are not scaled up to a cap of 900.
    const Case cases[] = {
        {"", 8000, 1080, 2400, 0, 100, 720.0f / 1080},
        {"", 8000, 2400, 1080, 0, 0, 360.0f / 1080},
        {"Adreno (TM) 610", 8000, 2400, 1080, 0, 100, 0.5f},
        {"", 3000, 2400, 1080, 0, 100, 0.5f},
        {"", 3000, 2400, 1080, 2, 100, 1},
        {"", 8000, 1280, 720, 0, 100, 1},
        {"", 8000, 1280, 720, 1, 100, 1},
        {"", 8000, 2400, 1080, 1, 100, 900.0f / 1080},
        {"", 8000, 2400, 1080, 2, 50, 0.75f},
    };
    for (const auto& [chip, memoryMb, width, height, qualidade, resolucao, scale] : cases) {
        // Starts afresh for each case, so no stored choice or level carries over from the one
        // before.
        restartEngine();
        DeviceFacts& facts = SimulatedDevice::install(PlatformKind::Android).facts;
        facts.memoryMb = memoryMb;
        // Enough cores that the count does not lower the device's tier; memory and chip alone make
        // the difference.
        facts.processorCount = 8;
        facts.graphicsName = chip;
        Window::setSize(width, height);
        ConfiguracoesGraficas::Aplicar({.Qualidade = qualidade, .Resolucao = resolucao});
        EXPECT_NEAR(Quality::current().renderScale, scale, 1e-5f)
            << chip << ' ' << memoryMb << ' ' << width << 'x' << height << ' ' << qualidade << ' ' << resolucao;
    }
}

// A window made larger at "Baixo" keeps drawing 720 rows, and one made smaller again draws them all.
TEST_F(ConfiguracoesGraficasTest, AResizedWindowKeepsItsLevelsCap) {
    SimulatedDevice::install(PlatformKind::Android).facts.memoryMb = 8000;
    Window::setSize(1280, 720);
    ConfiguracoesGraficas::NoBoot();
    ConfiguracoesGraficas::Aplicar({.Qualidade = EstadoGrafico::k_Baixo});
    EXPECT_FLOAT_EQ(Quality::current().renderScale, 1);
    // The settings are not applied again here: the resize alone must bring the scale to 720 /
    // 1080.
    Window::setSize(1920, 1080);
    EXPECT_NEAR(Quality::current().renderScale, 720.0f / 1080, 1e-5f);
    Window::setSize(1280, 720);
    EXPECT_FLOAT_EQ(Quality::current().renderScale, 1);
}

// Shadows and post-processing belong to each game camera, at every level; one authored without keeps without.
TEST_F(ConfiguracoesGraficasTest, ShadowsAndPostProcessingFollowTheSwitchesOnEveryCamera) {
    const Ref<Camera> camera = make<Camera>(), plain = make<Camera>();
    plain->shadows = plain->postProcessing = false;
    for (int qualidade = 0; qualidade <= 2; ++qualidade) {
        for (const bool ligado : {false, true}) {
            // Shadows and post-processing are given opposite values, so a switch wired to the
            // wrong one would show.
            ConfiguracoesGraficas::Aplicar({.Qualidade = qualidade, .Sombras = ligado, .PosProcessamento = !ligado});
            EXPECT_EQ(Quality::index(), qualidade);
            EXPECT_EQ(camera->shadows, ligado) << qualidade;
            EXPECT_EQ(camera->postProcessing, !ligado) << qualidade;
            EXPECT_FALSE(plain->shadows || plain->postProcessing) << qualidade;
        }
    }
}

TEST_F(ConfiguracoesGraficasTest, TheShortestDistanceIsHiddenByFog) {
    const Ref<Camera> camera = make<Camera>(), closeUp = make<Camera>();
    // A camera authored to see less far than the shortest setting keeps its 30: the setting
    // shortens a view but does not lengthen it.
    closeUp->farPlane = 30;
    // A reference, so the checks below see the fog as each call leaves it.
    const Fog& fog = Environment::current().fog;

    // A distance below the range is taken as 0, which gives the shortest view of 120.
    ConfiguracoesGraficas::Aplicar({.Distancia = -7});
    EXPECT_EQ(camera->farPlane, 120);
    EXPECT_EQ(closeUp->farPlane, 30);
    EXPECT_EQ(ConfiguracoesGraficas::AlcanceDeVisao(), 120);
    EXPECT_TRUE(fog.enabled);
    // The fog is complete at 95% of the view, 120 * 0.95 = 114, and so hides the edge where
    // drawing stops. It begins at 55% of that, 62.7.
    EXPECT_FLOAT_EQ(fog.end, 114);
    EXPECT_FLOAT_EQ(fog.start, 114 * 0.55f);

    ConfiguracoesGraficas::Aplicar({.Distancia = 0, .Neblina = 0});
    EXPECT_FALSE(fog.enabled);
}

TEST_F(ConfiguracoesGraficasTest, RaisingASettingRestoresWhatWasAuthoredEvenAfterOthersWereDestroyed) {
    const auto lens = make<camera_rig::VirtualCamera>(), doomedLens = make<camera_rig::VirtualCamera>();
    const auto probe = make<ReflectionProbe>(), doomedProbe = make<ReflectionProbe>(), unused = make<ReflectionProbe>();
    lens->lens.farPlane = 800;
    // Authored switched off: turning reflections back on must not switch it on.
    unused->setEnabled(false);
    // A copy, taken before any setting is applied, because the level itself is changed below.
    const QualityLevel authored = Quality::levels()[2];

    ConfiguracoesGraficas::Aplicar(
        {.Reflexos = false, .Distancia = 0, .Oclusao = false, .Antisserrilhado = 1, .QualidadeSombra = 0});
    EXPECT_EQ(lens->lens.farPlane, 120);
    EXPECT_FALSE(probe->enabled() || Quality::current().ambientOcclusion);
    EXPECT_EQ(Quality::current().multisamples, 2);
    EXPECT_EQ(Quality::current().shadowMapSize, authored.shadowMapSize / 4);

    // These two were lowered along with the others and are gone before the values are raised, so
    // restoring has to pass over them.
    destroyNow(doomedLens->object());
    destroyNow(doomedProbe->object());
    // Applying the low settings again, twice, must not take the lowered 120 for the authored
    // distance, or the 800 below would be lost.
    ConfiguracoesGraficas::Reaplicar();
    ConfiguracoesGraficas::Reaplicar();
    ConfiguracoesGraficas::Aplicar({});
    EXPECT_EQ(lens->lens.farPlane, 800);
    EXPECT_TRUE(probe->enabled() && Quality::current().ambientOcclusion);
    EXPECT_FALSE(unused->enabled());
    EXPECT_EQ(Quality::current().multisamples, authored.multisamples);
    EXPECT_EQ(Quality::current().shadowDistance, authored.shadowDistance);
}

} // namespace
