#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/Pausa.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/crime/AnelDaMicha.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/CloseDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/roubo/DesafioDaMicha.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaXJ6;

class LockPickScreenTest : public GameTest {
protected:
    /// A main camera, a humanoid player at the origin facing +z and the T seated in an ignition 0.9 m ahead.
    void SetUp() override {
        const Ref<SceneObject> olho = SceneObject::create("Camera principal");
        olho->setTag(Camera::kMainTag);
        m_Principal = olho->add<Camera>();
        m_Jogador = SceneObject::create("Jogador");
        const Ref<SceneObject> corpo = SceneObject::create("Corpo", m_Jogador.get());
        const auto esqueleto = makeAsset<HumanSkeleton>("corpo", HumanShape::standard());
        esqueleto->createBones(*corpo->transform());
        corpo->add<Animator>()->setSkeleton(esqueleto);
        m_Guidao = SceneObject::create("Guidao")->transform();
        m_Guidao->setPosition({0, 1, 0.9f});
        AnimacaoDoT::Garantir()->Encaixar(m_Jogador, m_Guidao, m_Guidao->position(), Vec3::up(), Vec3::forward(), {});
        run(1.1);
    }

    Vec3 Topo() const { return AnimacaoDoT::Instancia()->Modelo()->Topo(); }
    /// Where the close-up ends up, without walls or jolts: beyond the T from the player, right of it and above.
    Vec3 Final() const {
        const Vec3 olhar = Topo() - Vec3::forward() * 0.16f - Vec3::up() * 0.02f;
        return olhar + Vec3(0.38f, 0.4f, 0.95f);
    }

    Ref<Camera> m_Principal;
    Ref<SceneObject> m_Jogador;
    Ref<Transform> m_Guidao;
};

TEST_F(LockPickScreenTest, TheCloseUpSwoopsInOverTheSilencedMainCamera) {
    const LayerMask camadas = m_Principal->layerMask;
    const Ref<CloseDoT> close = CloseDoT::Ligar(m_Jogador->transform());
    ASSERT_TRUE(close);
    EXPECT_TRUE(CloseDoT::Ativo());
    // First person counts the body as seen from outside while it shows; the main camera stays the main one.
    EXPECT_TRUE(KelsaPersonagem::PrimeiraPessoa::VendoOCorpoDeFora());
    EXPECT_EQ(Camera::main(), m_Principal);
    const Ref<Camera> camera = close->CameraDoClose();
    EXPECT_FLOAT_EQ(camera->depth, m_Principal->depth + 5);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 48);
    EXPECT_FLOAT_EQ(camera->nearPlane, 0.03f);
    EXPECT_EQ(m_Principal->layerMask, 0u);

    // Half again as far out along the same line at first, and at its place 0.6 s later, looking at the T.
    const Vec3 olhar = Topo() - Vec3::forward() * 0.16f - Vec3::up() * 0.02f;
    EXPECT_TRUE(isNear(camera->transform()->position(), olhar + (Final() - olhar) * 1.5f, 1e-3f));
    run(0.65);
    EXPECT_TRUE(isNear(camera->transform()->position(), Final(), 1e-3f));
    EXPECT_TRUE(isNear(camera->transform()->forward(), (olhar - Final()).normalized(), 1e-3f));

    // A jolt moves it by at most about a centimetre, and is over after 0.12 s.
    CloseDoT::Tremer(0.012f);
    float maior = 0;
    for (int i = 0; i < 9; ++i) {
        frame();
        maior = std::max(maior, distance(camera->transform()->position(), Final()));
    }
    EXPECT_GT(maior, 0.004f);
    EXPECT_LT(maior, 0.0125f);
    EXPECT_TRUE(isNear(camera->transform()->position(), Final(), 1e-4f));

    // The main camera gets its own back even when the close-up goes without being switched off.
    destroyNow(close->object().get());
    EXPECT_FALSE(CloseDoT::Ativo());
    EXPECT_FALSE(KelsaPersonagem::PrimeiraPessoa::VendoOCorpoDeFora());
    EXPECT_EQ(m_Principal->layerMask, camadas);
}

TEST_F(LockPickScreenTest, ASecondCloseUpSeesTheWorldAndTheMainCameraComesBackAfterBoth) {
    const LayerMask camadas = m_Principal->layerMask;
    const Ref<CloseDoT> primeiro = CloseDoT::Ligar(m_Jogador->transform());
    const Ref<CloseDoT> segundo = CloseDoT::Ligar(m_Jogador->transform());
    ASSERT_TRUE(primeiro && segundo);
    EXPECT_EQ(segundo->CameraDoClose()->layerMask, camadas);
    EXPECT_TRUE(segundo->CameraDoClose()->postProcessing);
    EXPECT_FLOAT_EQ(segundo->CameraDoClose()->depth, m_Principal->depth + 5);
    primeiro->Desligar();
    EXPECT_TRUE(CloseDoT::Ativo());
    EXPECT_EQ(m_Principal->layerMask, 0u);
    segundo->Desligar();
    frame();
    EXPECT_FALSE(CloseDoT::Ativo());
    EXPECT_EQ(m_Principal->layerMask, camadas);
}

TEST_F(LockPickScreenTest, ClearingTheCountAtStartUpForgetsTheCloseUpsAndWhomAJoltGoesTo) {
    const LayerMask camadas = m_Principal->layerMask;
    const Ref<CloseDoT> close = CloseDoT::Ligar(m_Jogador->transform());
    run(0.7);
    const Vec3 parada = close->CameraDoClose()->transform()->position();
    CloseDoT::Zerar();
    EXPECT_FALSE(CloseDoT::Ativo());
    CloseDoT::Tremer(0.012f);
    frame(3);
    EXPECT_TRUE(isNear(close->CameraDoClose()->transform()->position(), parada, 1e-5f)) << "no one to jolt";
    destroyNow(close->object().get());
    EXPECT_FALSE(CloseDoT::Ativo()) << "the count never goes below 0";
    EXPECT_EQ(m_Principal->layerMask, camadas);
}

TEST_F(LockPickScreenTest, AWallBringsTheCloseUpInButNeitherTheBikeNorThePlayerDo) {
    const Vec3 olhar = Topo() - Vec3::forward() * 0.16f - Vec3::up() * 0.02f;
    const Vec3 direcao = (Final() - olhar).normalized();
    const auto parede = [&](float a, const SceneEntity* pai) {
        const Ref<SceneObject> p = SceneObject::create("Parede", pai);
        p->transform()->setPosition(olhar + direcao * a);
        p->transform()->setRotation(Quat::look(direcao));
        p->add<BoxCollider>()->setSize({3, 3, 0.05f});
        return p;
    };
    const Ref<SceneObject> perto = parede(0.3f, nullptr);
    const Ref<CloseDoT> close = CloseDoT::Ligar(m_Jogador->transform());
    run(0.7);
    // Never nearer than 0.25 m to what it looks at.
    EXPECT_NEAR(distance(close->CameraDoClose()->transform()->position(), olhar), 0.25f, 1e-3f);
    destroyNow(perto.get());
    const Ref<SceneObject> longe = parede(0.8f, nullptr);
    frame();
    EXPECT_NEAR(distance(close->CameraDoClose()->transform()->position(), olhar), 0.8f - 0.025f - 0.12f, 2e-3f);
    destroyNow(longe.get());
    parede(0.8f, m_Jogador.get());
    const Ref<SceneObject> moto = parede(0.6f, nullptr);
    moto->add<RigidBody>()->setKinematic(true);
    frame();
    EXPECT_TRUE(isNear(close->CameraDoClose()->transform()->position(), Final(), 1e-3f));
}

TEST_F(LockPickScreenTest, WithoutAMainCameraOrAPlayerThereIsNoCloseUp) {
    EXPECT_FALSE(CloseDoT::Ligar(nullptr));
    destroyNow(m_Principal->object().get());
    EXPECT_FALSE(CloseDoT::Ligar(m_Jogador->transform()));
    EXPECT_FALSE(CloseDoT::Ativo());
}

class LockPickWheelTest : public GameTest {
protected:
    void SetUp() override {
        m_Roda = RodaDoT::Criar();
        m_Roda->Mostrar(Callback<>([this] { ++m_Batidas; }), Callback<>([this] { ++m_Desistencias; }));
        frame();
    }
    Ref<CirculoDoT> Botao() const { return m_Roda->Botao()->object()->get<CirculoDoT>(); }
    std::string Rotulo() const {
        return m_Roda->Botao()->transform()->find("Rotulo bater")->object()->get<Label>()->text();
    }
    Color CorDoRotulo() const {
        return m_Roda->Botao()->transform()->find("Rotulo bater")->object()->get<Label>()->color();
    }
    Color Erro(int i) const {
        return m_Roda->transform()->findDeep("Erro " + std::to_string(i))->object()->get<CirculoDoT>()->color();
    }

    Ref<RodaDoT> m_Roda;
    int m_Batidas = 0, m_Desistencias = 0;
};

TEST_F(LockPickWheelTest, ItWaitsUntilTheToolIsReadyThenShowsTheWindow) {
    DesafioDaMicha d(7, false);
    // Not ready: grey and waiting, even with the needle in the window, and the ring shows no target.
    while (!d.NaFaixa()) d.Avancar(0.005f);
    m_Roda->Atualizar(&d, false);
    EXPECT_EQ(Botao()->color(), RodaDoT::Cartao);
    EXPECT_EQ(Rotulo(), "ESPERE");
    EXPECT_EQ(CorDoRotulo(), RodaDoT::Cinza);
    const Ref<AnelDaMicha> anel = m_Roda->Anel()->object()->get<AnelDaMicha>();
    EXPECT_FALSE(anel->NoAlvo);
    m_Roda->Atualizar(&d, true);
    EXPECT_EQ(Botao()->color(), RodaDoT::Verde);
    EXPECT_EQ(Rotulo(), "BATER");
    EXPECT_EQ(CorDoRotulo(), RodaDoT::Fundo);
    EXPECT_TRUE(anel->NoAlvo);
    EXPECT_FLOAT_EQ(anel->Angulo, d.Angulo());
    EXPECT_FLOAT_EQ(anel->Janela, d.Janela());
    while (d.NaFaixa()) d.Avancar(0.005f);
    m_Roda->Atualizar(&d, true);
    EXPECT_EQ(Botao()->color(), RodaDoT::Ambar);
}

TEST_F(LockPickWheelTest, AnAnswerFlashesThenTheButtonGoesBackToBater) {
    DesafioDaMicha d(3, false);
    m_Roda->Atualizar(&d, true);
    m_Roda->Resposta(true, 0);
    EXPECT_EQ(Rotulo(), "BOA!");
    EXPECT_EQ(Botao()->color(), RodaDoT::Verde);
    // During the flash the ring moves and the dots follow, but the button keeps its answer.
    while (d.Erros() == 0)
        if (d.Clicar() == DesafioDaMicha::Toque::Nada) d.Avancar(0.3f);
    d.Avancar(0.05f);
    m_Roda->Atualizar(&d, true);
    EXPECT_EQ(Rotulo(), "BOA!");
    EXPECT_EQ(Erro(1), RodaDoT::Vermelho);
    EXPECT_EQ(Erro(2), RodaDoT::Cartao);
    EXPECT_TRUE(m_Roda->Anel()->object()->get<AnelDaMicha>()->Flash);
    run(0.35);
    m_Roda->Atualizar(&d, true);
    EXPECT_EQ(Rotulo(), "BATER");
    EXPECT_EQ(CorDoRotulo(), RodaDoT::Fundo);
    m_Roda->Resposta(false, 1);
    EXPECT_EQ(Rotulo(), "ERROU");
    EXPECT_EQ(Botao()->color(), RodaDoT::Vermelho);
}

TEST_F(LockPickWheelTest, PressesCountOnlyWhileTheGameRunsAndTheLockIsShut) {
    m_Roda->Tocar();
    EXPECT_EQ(m_Batidas, 1);
    KelsaControles::Pausa::Pausar();
    m_Roda->Tocar();
    KelsaControles::Pausa::Despausar();
    Time::setScale(0);
    m_Roda->Tocar();
    Time::setScale(1);
    EXPECT_EQ(m_Batidas, 1);
    m_Roda->Desistir();
    EXPECT_EQ(m_Desistencias, 1);
    m_Roda->Concluir();
    EXPECT_EQ(Rotulo(), "ABRIU!");
    m_Roda->Tocar();
    m_Roda->Desistir();
    EXPECT_EQ(m_Batidas, 1);
    EXPECT_EQ(m_Desistencias, 1);
    run(0.6);
    EXPECT_FALSE(m_Roda->Aberta());

    // Shown again it starts clean.
    DesafioDaMicha d(1, false);
    m_Roda->Mostrar(nullptr, nullptr);
    frame();
    m_Roda->Atualizar(&d, false);
    EXPECT_EQ(m_Roda->Anel()->transform()->find("Batidas")->object()->get<Label>()->text(), "0/6");
    EXPECT_EQ(Erro(1), RodaDoT::Cartao);
    EXPECT_EQ(Rotulo(), "ESPERE");
    // A fresh pop-in: a frame after showing it has grown a quarter of the way from 0.9.
    EXPECT_NEAR(m_Roda->transform()->findDeep("Roda")->localScale().x,
                0.9f + 0.1f * (1 - std::pow(1 - 1 / 60.0f / 0.18f, 3.0f)), 1e-3f);
}

TEST_F(LockPickWheelTest, CirclesArePillsOfTwoHalfCircles) {
    struct Caso {
        Vec2 tamanho;
        float borda;
        int vertices;
    };
    for (const Caso& c :
         {Caso{{16, 16}, 0, 42}, Caso{{148, 148}, 5, 84}, Caso{{96, 36}, 0, 42}, Caso{{20, 60}, 0, 42}}) {
        const Ref<UiRect> r = ui::node(m_Roda.get(), "Forma", Placement::centered({}, c.tamanho));
        const Ref<CirculoDoT> circulo = r->object()->add<CirculoDoT>();
        circulo->Borda = Color(0, 0, 0, 0.35f);
        circulo->LarguraDaBorda = c.borda;
        const UiMesh& mesh = circulo->mesh();
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), size_t(c.vertices / 42 * 40 * 3));
        const Rect limites = mesh.bounds();
        EXPECT_NEAR(limites.width, c.tamanho.x, 1e-3f);
        EXPECT_NEAR(limites.height, c.tamanho.y, 1e-3f);
        // The face sits inside the border by its width.
        const Rect face = Rect(mesh.vertices[size_t(c.vertices - 42)].position - c.tamanho / 2 + Vec2(c.borda, c.borda),
                               c.tamanho - Vec2(2 * c.borda, 2 * c.borda));
        for (size_t i = size_t(c.vertices - 41); i < size_t(c.vertices); ++i) {
            EXPECT_GE(mesh.vertices[i].position.x, face.x - 1e-3f);
            EXPECT_LE(mesh.vertices[i].position.x, face.xMax() + 1e-3f);
        }
        destroyNow(r->object().get());
    }
}

// On a screen short for its width SAIR would cover the HUD's two-line strip: the wheel rises clear of it, and where
// there is room it stays where it is laid out.
TEST_F(LockPickScreenTest, WhereTheWheelReachesTheMiddleTheViewTurnsTheTClearOfItAndKeepsThatTurn) {
    const Vec2 antes = Window::size();
    const Ref<RodaDoT> roda = RodaDoT::Criar();
    roda->Mostrar(Callback<>([] {}), Callback<>([] {}));
    const Ref<CloseDoT> close = CloseDoT::Ligar(m_Jogador->transform());
    ASSERT_TRUE(close);
    const Ref<Camera> camera = close->CameraDoClose();
    const Vec3 olhar = Topo() - Vec3::forward() * 0.16f - Vec3::up() * 0.02f;
    // As wide as a phone, the wheel stands well right of the T's head: the view looks straight at it.
    Window::setSize(2200, 1080);
    run(0.65);
    EXPECT_TRUE(isNear(camera->transform()->forward(), (olhar - Final()).normalized(), 1e-3f));
    // At 4:3 the wheel comes over the middle of the screen, where the head and the slapping hand were.
    Window::setSize(1440, 1080);
    run(0.1);
    const float borda = roda->BordaEsquerda() / 1440;
    ASSERT_LT(borda, 0.62f);
    EXPECT_NEAR(camera->worldToViewport(olhar).x, borda - 0.12f, 0.01f);
    EXPECT_TRUE(isNear(camera->transform()->position(), Final(), 1e-3f));
    // Closed once the lock opens, the wheel leaves the view as it was, not swinging back under the turning T.
    roda->Fechar();
    run(0.1);
    EXPECT_NEAR(camera->worldToViewport(olhar).x, borda - 0.12f, 0.01f);
    Window::setSize(int(antes.x), int(antes.y));
}

using LockPickWheelOnTheScreen = GameTest;

TEST_F(LockPickWheelOnTheScreen, SairNeverSitsOnTheStrip) {
    const Vec2 antes = Window::size();
    startInCity();
    KelsaTrabalhos::AvisoDeAcao::Dizer(
        "T NA IGNIÇÃO\nBata quando o ponto passar na marca. Três erros chamam a polícia.");
    const Ref<RodaDoT> roda = RodaDoT::Criar();
    roda->Mostrar(Callback<>([] {}), Callback<>([] {}));
    const Ref<UiRect> grupo = roda->transform()->findDeep("Roda")->object()->get<UiRect>();
    const Ref<UiRect> sair = roda->transform()->findDeep("Sair")->object()->get<UiRect>();
    for (const Vec2i tela : {Vec2i{2200, 1080}, Vec2i{2400, 1080}, Vec2i{1440, 1080}, Vec2i{1920, 1080}}) {
        Window::setSize(tela.x, tela.y);
        frame(20);
        const Rect faixa = KelsaTrabalhos::AvisoDeAcao::Faixa();
        ASSERT_GT(faixa.width, 0);
        EXPECT_FALSE(sair->screenRect().overlaps(faixa)) << tela.x << "x" << tela.y;
        EXPECT_TRUE(roda->transform()->findDeep("Dica")->object()->get<UiRect>()->screenRect().yMax() <= tela.y)
            << tela.x << "x" << tela.y;
        if (tela.x == 1440) {
            EXPECT_EQ(grupo->position(), Vec2(-330, 10)) << "room enough: as laid out";
        }
    }
    Window::setSize(int(antes.x), int(antes.y));
}

TEST_F(LockPickWheelOnTheScreen, EveryOpeningIsDrawnWaitingAndClearOfTheStripBeforeItsFirstRefresh) {
    const Vec2 antes = Window::size();
    Window::setSize(2200, 1080);
    startInCity();
    KelsaTrabalhos::AvisoDeAcao::Dizer(
        "T NA IGNIÇÃO\nBata quando o ponto passar na marca. Três erros chamam a polícia.");
    frame(20);
    const Ref<RodaDoT> roda = RodaDoT::Criar();
    const Ref<UiRect> sair = roda->transform()->findDeep("Sair")->object()->get<UiRect>();
    const Ref<Label> rotulo = roda->Botao()->transform()->find("Rotulo bater")->object()->get<Label>();
    // The mission opens it after its own refresh in that frame: what is drawn then is what Mostrar left.
    roda->Mostrar(Callback<>([] {}), Callback<>([] {}));
    EXPECT_FALSE(sair->screenRect().overlaps(KelsaTrabalhos::AvisoDeAcao::Faixa()));
    EXPECT_EQ(rotulo->text(), "ESPERE");
    roda->Concluir();
    run(0.7);
    ASSERT_FALSE(roda->Aberta());
    roda->Mostrar(Callback<>([] {}), Callback<>([] {}));
    EXPECT_EQ(rotulo->text(), "ESPERE") << "not the last go's ABRIU!";
    Window::setSize(int(antes.x), int(antes.y));
}

} // namespace
