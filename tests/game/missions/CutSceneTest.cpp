#include "engine/audio/SoundClip.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/crime/PlayerOnFoot.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

using namespace KelsaMissaoMotoca;

namespace {

/// The player on foot in an empty city, watched by his camera.
class CutSceneTest : public PlayerOnFoot {
protected:
    void SetUp() override {
        PlayerOnFoot::SetUp();
        m_Principal = Camera::main();
        ASSERT_TRUE(m_Principal);
    }

    static Routine Falar(Ref<CenaDaMissao> cena, std::string texto) {
        auto fala = cena->Falar(Falante("VOZOZU ROVO", Color(0.29f, 0.9f, 0.79f, 1), 0.8f, nullptr), texto, 0);
        co_await fala;
    }
    static RoutineHandle Falando(const Ref<CenaDaMissao>& cena, std::string texto) {
        return cena->startRoutine(Falar(cena, std::move(texto)));
    }
    static Routine Esperar(Ref<CenaDaMissao> cena, float s) {
        auto espera = cena->Esperar(s);
        co_await espera;
    }
    /// Seconds until the routine ends, at most `ate`.
    static float Duracao(const RoutineHandle& h, float ate) {
        float t = 0;
        for (; h.isRunning() && t < ate; t += float(kFrame)) frame();
        return t;
    }

    Ref<Camera> m_Principal;
};

/// The same, on a desktop played by keyboard and mouse.
class CutSceneOnADesktop : public CutSceneTest {
protected:
    void SetUp() override {
        SimulatedDevice::install(PlatformKind::Desktop);
        CutSceneTest::SetUp();
    }
};

TEST_F(CutSceneTest, TheSceneTakesTheScreenAndGivesEverythingBack) {
    const Ref<Canvas> hud = ui::overlay("HUD de teste", 500);
    const Ref<Canvas> porCima = ui::overlay("Por cima", 980);
    const Ref<Canvas> noMundo = ui::worldCanvas(nullptr, "No mundo", {100, 100});
    const Ref<Canvas> apagado = ui::overlay("Apagado", 100);
    apagado->object()->add<UiGroup>()->setOpacity(0);
    const LayerMask camadas = m_Principal->layerMask;

    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("teste");
    EXPECT_EQ(CenaDaMissao::Comecar("outra"), cena); // one at a time, nothing built twice
    EXPECT_EQ(cena->object()->name(), "Cena da missao: teste");
    EXPECT_TRUE(CenaDaMissao::Rodando());
    EXPECT_TRUE(KelsaUI::TelaEmTransicao::Ativa());
    EXPECT_FALSE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    ASSERT_TRUE(hud->get<UiGroup>());
    EXPECT_EQ(hud->get<UiGroup>()->opacity(), 0);
    EXPECT_FALSE(porCima->get<UiGroup>());
    EXPECT_FALSE(noMundo->get<UiGroup>());

    // Its own camera, drawn over the silenced main one, which draws nothing until a shot is set.
    const Ref<Camera> camera = cena->CameraDaCena();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->depth, m_Principal->depth + 5);
    EXPECT_FLOAT_EQ(camera->nearPlane, 0.05f);
    EXPECT_GE(camera->farPlane, 300);
    EXPECT_EQ(m_Principal->layerMask, 0u);
    EXPECT_FALSE(CenaDaMissao::CameraNaTela());
    cena->Plano({0, 2, -3}, {0, 1, 0}, 40);
    EXPECT_TRUE(CenaDaMissao::CameraNaTela());

    // Ended any way at all, it gives back what it took, and a group it found invisible stays so.
    destroyNow(cena->object().get());
    EXPECT_FALSE(CenaDaMissao::Rodando());
    EXPECT_FALSE(KelsaUI::TelaEmTransicao::Ativa());
    EXPECT_TRUE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    EXPECT_EQ(m_Principal->layerMask, camadas);
    frame();
    EXPECT_FALSE(hud->get<UiGroup>()); // the group it added is gone
    EXPECT_EQ(apagado->get<UiGroup>()->opacity(), 0);
}

TEST_F(CutSceneOnADesktop, ThePointerIsFreeForPularWhileItRunsAndLockedAgainAfter) {
    ASSERT_TRUE(KelsaControles::ModoPC::Ativo());
    ASSERT_FALSE(KelsaControles::CursorComF1::Livre());
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("pular");
    cena->Faixas(1);
    run(0.5);
    EXPECT_TRUE(KelsaControles::CursorComF1::Livre());

    // The system's mouse clicks PULAR, as a player at a desktop does.
    SimulatedInput::moveMouse(cena->Pular()->uiRect()->screenRect().center());
    frame();
    SimulatedInput::mouseButton(MouseButton::Left, true);
    frame();
    SimulatedInput::mouseButton(MouseButton::Left, false);
    frame();
    EXPECT_TRUE(cena->PediuPular);

    const RoutineHandle fim = cena->startRoutine(cena->Terminar(0.1f, 0.1f));
    run(0.5);
    EXPECT_FALSE(fim.isRunning());
    EXPECT_FALSE(KelsaControles::CursorComF1::Livre());
    EXPECT_TRUE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
}

TEST_F(CutSceneTest, BarsSlideInWhileTheSkipButtonShowsAtOnce) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("faixas");
    frame();
    EXPECT_FALSE(cena->FaixaDeCima()->enabled());
    cena->Faixas(1);
    EXPECT_TRUE(cena->Pular()->object()->activeSelf());
    run(0.225);
    const float metade = cena->FaixaDeCima()->uiRect()->anchorMin().y;
    EXPECT_GT(metade, 0.88f + 0.01f); // part of the way
    EXPECT_LT(metade, 0.99f);
    run(0.3);
    EXPECT_NEAR(cena->FaixaDeCima()->uiRect()->anchorMin().y, 1 - CenaDaMissao::k_Faixa, 1e-5f);
    EXPECT_NEAR(cena->FaixaDeBaixo()->uiRect()->anchorMax().y, CenaDaMissao::k_Faixa, 1e-5f);
    cena->Faixas(0);
    EXPECT_FALSE(cena->Pular()->object()->activeSelf());
    cena->Encerrar();
}

TEST_F(CutSceneTest, ALineWithoutVoiceIsTypedReadAndEndedByTaps) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("fala");
    const std::string linha(50, 'a');
    RoutineHandle fala = Falando(cena, linha);
    EXPECT_TRUE(cena->Legenda()->object()->activeSelf());
    EXPECT_EQ(cena->Nome()->text(), "VOZOZU ROVO");
    EXPECT_EQ(cena->Nome()->color(), Color(0.29f, 0.9f, 0.79f, 1));
    EXPECT_EQ(cena->TotalDaFala(), 50);
    EXPECT_LT(cena->Mostrados(), 2);
    // 42 characters a second; then the reading time, 50 × 0.032 + 1.4 s.
    run(0.6);
    EXPECT_NEAR(cena->Mostrados(), 25, 2);
    EXPECT_EQ(cena->Texto()->shownText(), linha); // the rest keeps its room, unseen
    EXPECT_NE(cena->Texto()->text(), linha);
    const float resto = Duracao(fala, 10);
    EXPECT_NEAR(0.6f + resto, 50 / 42.0f + 3.0f, 0.05f);
    EXPECT_EQ(cena->Texto()->text(), linha);

    // A tap shows the whole line, a second one ends it.
    fala = Falando(cena, "Aí sim, chegou! Encosta aí que a história é comprida.");
    frame(3);
    cena->Tocar();
    frame();
    EXPECT_EQ(cena->Mostrados(), cena->TotalDaFala());
    EXPECT_TRUE(fala.isRunning());
    cena->Tocar();
    frame();
    EXPECT_FALSE(fala.isRunning());

    // After PULAR every line and wait returns at once, the box left as it was.
    cena->PediuPular = true;
    fala = Falando(cena, linha);
    EXPECT_FALSE(fala.isRunning());
    EXPECT_FALSE(cena->startRoutine(Esperar(cena, 5)).isRunning());
    cena->Encerrar();
}

TEST_F(CutSceneTest, AVoicedLineIsTypedAheadOfItsVoiceMufflesTheGameAndGoesFromMemory) {
    const std::string linha(60, 'b');
    const std::string caminho =
        std::string(VozesDaMissao::k_Pasta) + KelsaIdioma::Idioma::Codigo() + "/" + VozesDaMissao::Nome(linha);
    Resources::define<SoundClip>(
        caminho, [] { return SoundClip::fromSamples("voz de teste", std::vector<float>(44100, 0.1f), 1, 22050); });
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("voz");
    const RoutineHandle fala = Falando(cena, linha);
    EXPECT_TRUE(cena->FalandoComVoz());
    // 60 characters over 0.9 of 2 s: 33.3 a second.
    run(0.9);
    EXPECT_NEAR(cena->Mostrados(), 30, 2);
    EXPECT_NEAR(cena->Abafamento(), CenaDaMissao::k_Abafado, 1e-3f);
    EXPECT_NEAR(KelsaUI::ConfiguracoesAudio::Abafamento(), CenaDaMissao::k_Abafado, 1e-3f);
    // The voice ends at 2 s, the line 0.6 s later; then the muffling lifts within 0.2 s.
    const float resto = Duracao(fala, 5);
    EXPECT_NEAR(0.9f + resto, 2.6f, 0.1f);
    EXPECT_FALSE(cena->FalandoComVoz());
    run(0.25);
    EXPECT_FLOAT_EQ(KelsaUI::ConfiguracoesAudio::Abafamento(), 1);
    EXPECT_FALSE(Resources::made<SoundClip>(caminho)); // unloaded after its line
    cena->Encerrar();
}

TEST_F(CutSceneTest, EndingFadesToBlackRestoresBehindItAndClears) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("fim");
    cena->Faixas(1);
    cena->Plano({0, 2, -3}, {0, 1, 0}, 40);
    run(0.5);
    const RoutineHandle fim = cena->startRoutine(cena->Terminar(0.3f, 0.3f));
    run(0.15);
    EXPECT_NEAR(cena->PretoDaTela()->color().a, 0.5f, 0.07f);
    EXPECT_FALSE(cena->Legenda()->object()->activeSelf());
    EXPECT_FALSE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    run(0.2);
    // Black: the game is given back behind it.
    EXPECT_TRUE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    EXPECT_FALSE(cena->CameraDaCena());
    EXPECT_FALSE(cena->FaixaDeCima()->enabled());
    EXPECT_TRUE(CenaDaMissao::Rodando());
    run(0.4);
    EXPECT_FALSE(fim.isRunning());
    EXPECT_FALSE(CenaDaMissao::Rodando());
    EXPECT_FALSE(KelsaUI::TelaEmTransicao::Ativa());
}

TEST_F(CutSceneTest, AMovingShotEasesInAndOut) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("plano");
    cena->SetTremor(0);
    EXPECT_EQ(cena->Tremor(), 0);
    cena->SetTremor(-1);
    EXPECT_EQ(cena->Tremor(), 0);
    const Ref<Camera> camera = cena->CameraDaCena();
    cena->Plano({0, 3, -10}, {0, 3, -4}, {0, 1, 0}, {0, 1, 0}, 40, 2, 60);
    EXPECT_TRUE(isNear(camera->transform()->position(), {0, 3, -10}));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    run(0.7667);
    EXPECT_NEAR(camera->transform()->position().z, -10 + 6.0f / 3, 0.05f);
    run(0.2333);
    EXPECT_NEAR(camera->transform()->position().z, -7, 0.02f);
    EXPECT_NEAR(camera->fieldOfView, 50, 0.2f);
    EXPECT_TRUE(isNear(camera->transform()->forward(), (Vec3(0, 1, 0) - camera->transform()->position()).normalized()));

    // Too short a shot takes 0.05 s; a final field of view of 0 keeps the first.
    cena->Plano({0, 3, -10}, {0, 3, -4}, {0, 1, 0}, {0, 1, 0}, 40, 0, 0);
    frame(4);
    EXPECT_NEAR(camera->transform()->position().z, -4, 1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    // A shake of 12 mm moves it by no more than that, and is over in a quarter of a second.
    const Vec3 parada = camera->transform()->position();
    cena->Sacudir(0.012f);
    float maior = 0;
    for (int i = 0; i < 15; ++i) {
        frame();
        maior = std::max(maior, distance(camera->transform()->position(), parada));
    }
    EXPECT_GT(maior, 0.005f);
    EXPECT_LE(maior, 0.0121f);
    frame(2);
    EXPECT_TRUE(isNear(camera->transform()->position(), parada, 1e-5f));
    cena->Encerrar();
}

TEST_F(CutSceneTest, TheCameraKeepsClearOfWallsCeilingsAndGround) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("paredes");
    cena->SetTremor(0);
    const Ref<Camera> camera = cena->CameraDaCena();
    const Vec3 alvo{0, 1, 20};

    // A wall 2 m behind the target pulls the camera in at once to 0.15 m before it.
    const Ref<SceneObject> parede = SceneObject::create("Parede");
    parede->transform()->setPosition({0, 1, 17.5f});
    parede->add<BoxCollider>()->setSize({10, 10, 1});
    frame();
    cena->Plano({0, 1, 14}, alvo, 45);
    EXPECT_NEAR(camera->transform()->position().z, 18 + 0.15f, 0.01f);
    // Moved away, it lets the camera back out at 1.2 m a second.
    parede->transform()->setPosition({0, 1, 5});
    frame();
    run(1);
    EXPECT_NEAR(camera->transform()->position().z, 18.15f - 1.2f, 0.05f);
    destroyNow(parede.get());

    // A ceiling 2 m above the target holds the camera 1.65 m above it, even a roof seen from below its one face.
    const Ref<SceneObject> teto = SceneObject::create("Teto");
    teto->transform()->setPosition({0, 3, 20});
    teto->add<MeshCollider>()->setMesh(primitives::plane());
    frame();
    cena->Plano({0, 4, 17}, alvo, 45);
    EXPECT_NEAR(camera->transform()->position().y, 1 + 1.65f, 0.01f);
    destroyNow(teto.get());
    frame();

    // A solid box round the target does not pull the camera into it.
    const Ref<SceneObject> caixa = SceneObject::create("Caixa");
    caixa->transform()->setPosition(alvo);
    caixa->add<BoxCollider>()->setSize({1, 1, 1});
    frame();
    cena->Plano({0, 1, 16}, alvo, 45);
    EXPECT_NEAR(camera->transform()->position().z, 16, 0.01f);
    destroyNow(caixa.get());
    frame();

    // Inside a hill with nothing below, it comes up to 0.35 m above the hill; never below the sea's 0.4 m.
    const Ref<SceneObject> morro = SceneObject::create("Morro");
    morro->transform()->setPosition({80, 9.5f, 80});
    morro->add<BoxCollider>()->setSize({4, 1, 4});
    frame();
    cena->Plano({80, 8, 80}, {80, 5, 84}, 45);
    EXPECT_NEAR(camera->transform()->position().y, 10.35f, 0.01f);
    cena->Plano({0, -2, 0}, {0, -3, 4}, 45);
    EXPECT_NEAR(camera->transform()->position().y, 0.4f, 0.01f);
    cena->Encerrar();
}

TEST_F(CutSceneTest, TheTrafficFreeZoneFollowsOnlyMovesOfMoreThanTwoMetres) {
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("trafego");
    cena->Plano({0, 2, -5}, {0, 1, 0}, 45);
    const Ref<KelsaVeiculos::ZonaSemTrafego> zona = cena->ZonaSemTrafego();
    ASSERT_TRUE(zona);
    EXPECT_FLOAT_EQ(zona->Raio(), CenaDaMissao::k_RaioSemTrafego);
    cena->Plano({0, 2, -5}, {1.5f, 1, 0}, 45);
    EXPECT_TRUE(isNear(zona->transform()->position(), {0, 1, 0}));
    cena->Plano({0, 2, -5}, {3, 1, 0}, 45);
    EXPECT_TRUE(isNear(zona->transform()->position(), {3, 1, 0}));
    cena->Encerrar();
    frame();
    EXPECT_FALSE(zona);
}

} // namespace
