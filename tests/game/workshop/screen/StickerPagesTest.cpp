/*
 * Exercises the sticker pages from the slider arithmetic to gestures on the bike. The fixture
 * gives a one-box bike to the workshop camera and opens the sticker page, which puts the camera in
 * its flat view. Sticker positions are in metres of that view, while fingers and mouse work in
 * screen pixels, so tests convert between the two through the camera. A picture may become a
 * sticker some frames after it is chosen, so tests wait for the page to come back before they read
 * the list. The screen, the bike's configuration and the tests share the same sticker objects.
 */
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/controls/AcharNaUI.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/camera/CameraDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/screen/PainelDaVadarez.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;
using Pagina = PainelDaVadarez::Pagina;
using Gesto = PainelDaVadarez::GestoDoAdesivo;

constexpr std::string_view k_Imagem = "cat:TexturasDaMoto/chamas";

/// A bike that is one long tank, 1 x 1 x 3 m, framed by the workshop camera, with the screen open on it.
class StickerPagesTest : public GameTest {
protected:
    Ref<PecasDaMoto> moto;
    Ref<CameraDaVadarez> camera;
    Ref<PainelDaVadarez> painel;

    void SetUp() override {
        // The pan check further down divides by 1080, so this height must stay in step with it.
        Window::setSize(1920, 1080);
        const Ref<SceneObject> eye = SceneObject::create("Camera de teste");
        eye->setTag(engine::Camera::kMainTag);
        eye->add<engine::Camera>();
        eye->transform()->setPosition({-6, 1.5f, 0});

        const Ref<SceneObject> raiz = SceneObject::create("moto de teste");
        raiz->setActive(false);
        const Ref<SceneObject> tanque = SceneObject::create("tanque", raiz.get());
        // Centred 1 m up and 1 m high, the body spans 0.5 to 1.5 m in height; seen from the side
        // its 3 m run along the view's horizontal axis. The expected centres and limits below rest
        // on these numbers.
        tanque->transform()->setLocalPosition({0, 1, 0});
        tanque->transform()->setLocalScale({1, 1, 3});
        const Ref<Renderer> corpo =
            MeshRenderer::addTo(*tanque, primitives::cube(), {Material::lit("azul", Color(0.1f, 0.3f, 0.9f))});
        moto = raiz->add<PecasDaMoto>();
        moto->SemCustomizacao = true;
        moto->Pecas = {{.Id = "tanque", .Nome = "Tanque", .Alvos = {{corpo, 0}}}};
        raiz->setActive(true);

        const Ref<SceneObject> oficina = SceneObject::create("Vadarez de teste");
        camera = oficina->add<CameraDaVadarez>();
        painel = oficina->add<PainelDaVadarez>();
        frame();
        // The sticker page needs the flat view of a camera that already holds the bike, so the
        // order is camera first, then the screen, then the page.
        ASSERT_TRUE(camera->AssumirMoto(moto));
        painel->AbrirMoto(nullptr, moto);
        painel->Ir(Pagina::MotoAdesivos);
        frame();
    }

    // The live list, not a copy: what a test adds or changes here is what the screen and the bike
    // work with.
    ListaDeAdesivos& lista() { return moto->Config().Adesivos; }

    Ref<Transform> botao(std::string_view texto) const {
        return painel->Conteudo()->transform()->findDeep("Botao " + std::string(texto));
    }
    void tocar(std::string_view texto) {
        const Ref<Transform> achado = botao(texto);
        ASSERT_TRUE(achado) << texto;
        achado->get<Button>()->click();
        frame();
    }
    // False for a disabled button and for a missing one alike. A test that means disabled has to
    // check botao as well.
    bool habilitado(std::string_view texto) const {
        const Ref<Transform> achado = botao(texto);
        return achado && achado->get<Button>()->interactable();
    }

    /// A new sticker from the catalogue, as the image page makes it.
    std::shared_ptr<AdesivoDaMoto> novo() {
        // The picture is used from its own page, because leaving that page before it is ready
        // cancels the sticker.
        painel->Ir(Pagina::MotoAdesivoImagem);
        painel->UsarImagem(std::string(k_Imagem));
        EXPECT_TRUE(
            runUntil([&] { return painel->PaginaAtual() == Pagina::MotoAdesivos && painel->AdesivoAtual(); }, 5));
        frame();
        // New stickers go to the end of the list, so the last one is the one just made. An empty
        // list gives null, which callers assert on.
        return lista().empty() ? nullptr : lista().back();
    }

    // Takes metres in the flat view to screen pixels. The result holds for the present zoom and
    // pan only, so it has to be computed again after either changes.
    Vec2 naTela(Vec2 vista) const { return camera->VistaParaTela(vista); }

    // Moves in four equal steps with a frame after each, so the screen sees a drag and not a jump:
    // 110 px arrive as 27.5 px at a time. With both ends equal the finger stays put and the
    // gesture is a tap.
    void dedo(int id, Vec2 de, Vec2 para) {
        SimulatedInput::fingerDown(id, de);
        frame();
        for (int passo = 1; passo <= 4; ++passo) {
            SimulatedInput::fingerMove(id, lerp(de, para, passo / 4.0f));
            frame();
        }
        SimulatedInput::fingerUp(id, para);
        frame(2);
    }
};

TEST_F(StickerPagesTest, SlidersMapLogarithmicallyAndRotationsSnap) {
    // The ends of the slider are 3 cm and 1.4 m. On a logarithmic scale the middle is their
    // geometric mean, sqrt(0.03 x 1.4) = 0.205 m, not the 0.715 m halfway between them.
    EXPECT_NEAR(painel->BarraParaTamanho(0), 0.03f, 1e-5f);
    EXPECT_NEAR(painel->BarraParaTamanho(1), 1.4f, 1e-4f);
    EXPECT_NEAR(painel->TamanhoParaBarra(painel->BarraParaTamanho(0.37f)), 0.37f, 1e-4f);
    // A size beyond the range is held at the end of the slider.
    EXPECT_FLOAT_EQ(painel->TamanhoParaBarra(5), 1);
    // Positions close to the middle stick to the natural width. Unsnapped, 0.524 would give 4^(2 x
    // 0.524 - 1) = 1.069.
    for (const float v : {0.476f, 0.5f, 0.524f}) EXPECT_FLOAT_EQ(PainelDaVadarez::BarraParaLargura(v), 1) << v;
    // The first position checked outside that band follows the plain curve: 4^0.06 = 1.087.
    EXPECT_NEAR(PainelDaVadarez::BarraParaLargura(0.53f), std::exp(0.53f * std::log(16.0f) - std::log(4.0f)), 1e-5f);
    EXPECT_NEAR(PainelDaVadarez::BarraParaLargura(0), 0.25f, 1e-5f);
    EXPECT_NEAR(PainelDaVadarez::BarraParaLargura(1), 4, 1e-4f);
    EXPECT_NEAR(PainelDaVadarez::LarguraParaBarra(1), 0.5f, 1e-6f);
    struct Case {
        float in, folga, out;
    };
    // The angle is brought within half a turn first, then pulled to the nearest multiple of 45 if
    // that lies within the tolerance. 358 becomes -2 and so 0; -200 becomes 160, which is 20 away
    // from 180 and stays. 49 is 4 away from 45 and stays at tolerance 3, while 41.5 is 3.5 away
    // and snaps at tolerance 4. A half turn may come out with either sign: -178 gives -180, 540
    // gives 180.
    const Case snaps[] = {{47, 3, 45},   {49, 3, 49},    {-178, 3, -180}, {358, 3, 0},      {92.5f, 3, 90},
                          {540, 3, 180}, {-200, 3, 160}, {41.5f, 4, 45},  {22.5f, 3, 22.5f}};
    for (const Case& each : snaps)
        EXPECT_NEAR(PainelDaVadarez::Imantar(each.in, each.folga), each.out, 1e-4f) << each.in;
    // One full turn is added or taken away: -190 + 360 = 170 and 190 - 360 = -170.
    EXPECT_FLOAT_EQ(PainelDaVadarez::Normalizar(-190), 170);
    EXPECT_FLOAT_EQ(PainelDaVadarez::Normalizar(190), -170);
}

TEST_F(StickerPagesTest, APictureBecomesASelectedStickerInTheMiddleOfTheView) {
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoAdesivos);
    EXPECT_TRUE(camera->Em2D());
    // The count is part of the label and so of the object's name; a lookup has to spell the
    // present count, with its three spaces.
    ASSERT_TRUE(botao("+ NOVO ADESIVO   0/20"));
    tocar("+ NOVO ADESIVO   0/20");
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoAdesivoImagem);
    EXPECT_TRUE(painel->Conteudo()->transform()->findDeep("Imagem Chamas")) << "the catalogue's pictures are offered";

    const auto adesivo = novo();
    ASSERT_TRUE(adesivo);
    EXPECT_EQ(painel->AdesivoAtual(), adesivo.get());
    EXPECT_EQ(adesivo->Imagem, k_Imagem);
    EXPECT_EQ(adesivo->Vista, 0);
    // 0.45 of the smaller side of the body (1 m), within the bike's 0.35 m.
    EXPECT_FLOAT_EQ(adesivo->Tamanho, 0.35f);
    // The middle of the free screen is the middle of the body, seen from the left.
    EXPECT_NEAR(adesivo->Centro.x, 0, 0.01f);
    // The tank's centre is 1 m above the ground.
    EXPECT_NEAR(adesivo->Centro.y, 1, 0.01f);
    EXPECT_EQ(painel->TextoDoAviso(), "Arraste o adesivo na moto. Toque em SALVAR para gravar.");
    // Pieces are what the sticker leaves on the body; at least one shows that it was really laid
    // on the tank and not just listed.
    EXPECT_GT(moto->Adesivos()->PedacosVisiveis(), 0);
    EXPECT_TRUE(painel->Pendente());

    // Replacing keeps the place, size and layer.
    const auto outro = novo();
    ASSERT_EQ(lista().size(), 2u);
    EXPECT_EQ(painel->AdesivoAtual(), outro.get());
    // Moved off the default middle, so that a replacement which set the place anew would be
    // noticed.
    outro->Centro = {0.4f, 1.2f};
    tocar("TROCAR IMAGEM");
    ASSERT_EQ(painel->PaginaAtual(), Pagina::MotoAdesivoImagem);
    painel->UsarImagem("cat:TexturasDaMoto/raio");
    ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoAdesivos; }, 5));
    EXPECT_EQ(lista().size(), 2u);
    // The pointer is compared, not the contents: the sticker is changed in place, and whoever
    // holds it sees the new picture.
    EXPECT_EQ(lista().back(), outro);
    EXPECT_EQ(outro->Imagem, "cat:TexturasDaMoto/raio");
    EXPECT_TRUE(isNear(Vec3(outro->Centro, 0), {0.4f, 1.2f, 0}));
}

TEST_F(StickerPagesTest, OneFingerMovesTheStickerAndATapElsewhereLetsItGo) {
    const auto adesivo = novo();
    ASSERT_TRUE(adesivo);
    const Vec2 inicio = adesivo->Centro;
    const float ppm = camera->PixelsPorMetro();
    // The distances below are divided by this scale, so a view that is not set up yet has to stop
    // the test here.
    ASSERT_GT(ppm, 10);

    // Within the dead zone nothing moves.
    dedo(0, naTela(inicio), naTela(inicio) + Vec2(6, 0));
    EXPECT_TRUE(isNear(Vec3(adesivo->Centro, 0), Vec3(inicio, 0)));
    EXPECT_EQ(painel->AdesivoAtual(), adesivo.get());

    // The sticker follows from where the finger left its dead zone (the first step, 29 px out): no jump.
    dedo(0, naTela(inicio), naTela(inicio) + Vec2(-110, 40));
    // Each of the four steps is (-27.5, 10) px. The first is 29 px long and leaves the dead zone,
    // which uses it up; the other three move the sticker by 82.5 px left and 30 px up.
    EXPECT_NEAR(adesivo->Centro.x - inicio.x, -(110 - 27.5f) / ppm, 1e-3f);
    EXPECT_NEAR(adesivo->Centro.y - inicio.y, (40 - 10) / ppm, 1e-3f);
    EXPECT_EQ(painel->AdesivoAtual(), adesivo.get());

    // Dragged far off, it stops 0.5 m outside the body.
    dedo(0, naTela(adesivo->Centro), naTela(adesivo->Centro) + Vec2(0, 900));
    const Rect lataria = moto->Adesivos()->LatariaNaVista(0);
    // The body's top is at 1.5 m, so the centre is held at 2 m however far the finger goes on.
    EXPECT_NEAR(adesivo->Centro.y, lataria.yMax() + 0.5f, 1e-3f);

    // A tap where there is no sticker lets it go; a tap on it takes it again.
    dedo(0, naTela({lataria.x + 0.1f, lataria.y + 0.1f}), naTela({lataria.x + 0.1f, lataria.y + 0.1f}));
    // The point is on the body, 10 cm in from its lower left corner, and the sticker is now far
    // above it. Touching bare bodywork is enough to deselect.
    EXPECT_FALSE(painel->AdesivoAtual());
    // The centre is now half a metre above the body, yet the tap finds it: picking goes by the
    // sticker's own area, not by what is visible on the bike.
    dedo(0, naTela(adesivo->Centro), naTela(adesivo->Centro));
    EXPECT_EQ(painel->AdesivoAtual(), adesivo.get());
    EXPECT_EQ(painel->VistaDosAdesivos(), VistaDoAdesivo::Esquerda);
}

TEST_F(StickerPagesTest, TwoFingersScaleAndTurnTheStickerAndOneLeftGoesOnDragging) {
    const auto adesivo = novo();
    ASSERT_TRUE(adesivo);
    const Vec2 meio = naTela(adesivo->Centro);
    SimulatedInput::fingerDown(0, meio - Vec2(40, 0));
    // The fingers come down in separate frames, so the screen first sees a one-finger touch and
    // has to turn it into a pinch when the second arrives.
    frame();
    SimulatedInput::fingerDown(1, meio + Vec2(40, 0));
    frame();
    // Twice as far apart and turned a quarter, counter-clockwise.
    SimulatedInput::fingerMove(0, meio - Vec2(0, 80));
    // The distance goes from 80 to 160 px, which doubles 0.35 m to 0.7 m. The line from finger 0
    // to finger 1 turns from pointing right to pointing up, which is 90 degrees.
    SimulatedInput::fingerMove(1, meio + Vec2(0, 80));
    frame(2);
    EXPECT_NEAR(adesivo->Tamanho, 0.7f, 0.01f);
    EXPECT_NEAR(adesivo->Giro, 90, 0.01f);
    // The slider follows without telling.
    SimulatedInput::fingerUp(0, meio - Vec2(0, 80));
    frame();
    // Read after a frame with one finger left, so that the end of the pinch is not counted as part
    // of the drag.
    const Vec2 antes = adesivo->Centro;
    SimulatedInput::fingerMove(1, meio + Vec2(50, 80));
    frame();
    SimulatedInput::fingerUp(1, meio + Vec2(50, 80));
    frame(2);
    // The remaining finger went 50 px to the right from where the pinch left it; the size must not
    // react to it any more.
    EXPECT_NEAR(adesivo->Centro.x - antes.x, 50 / camera->PixelsPorMetro(), 0.02f);
    EXPECT_NEAR(adesivo->Tamanho, 0.7f, 0.01f);

    // Without a sticker of this view two fingers zoom the view.
    tocar("PRONTO");
    // This is the zoom the camera is heading for, not the one on screen, so it can be compared
    // right after the gesture.
    const float meia = camera->MeiaAlvo2D();
    SimulatedInput::fingerDown(0, meio - Vec2(40, 0));
    frame();
    SimulatedInput::fingerDown(1, meio + Vec2(40, 0));
    frame();
    SimulatedInput::fingerMove(0, meio - Vec2(80, 0));
    SimulatedInput::fingerMove(1, meio + Vec2(80, 0));
    frame();
    // Fingers twice as far apart show things twice as large, so half the view's height is halved.
    EXPECT_NEAR(camera->MeiaAlvo2D(), meia / 2, 1e-3f);
    // Gives the camera time to reach its target. The pan below is worked out with the current
    // zoom, which must have stopped changing.
    run(1);
    // The finger left of a zoom pans.
    SimulatedInput::fingerUp(0, meio - Vec2(80, 0));
    frame();
    const Vec2 vista = camera->CentroAlvo2D();
    SimulatedInput::fingerMove(1, meio + Vec2(120, 0));
    frame();
    SimulatedInput::fingerUp(1, meio + Vec2(120, 0));
    frame();
    // The 1080 px of the window's height cover twice Meia2D in metres. The finger goes from 80 to
    // 120 px, so the content follows by 40 px and the view's centre goes the other way; with a
    // half height of 1 m that is 0.074 m.
    EXPECT_NEAR(camera->CentroAlvo2D().x - vista.x, -40 * 2 * camera->Meia2D() / 1080, 0.01f);
    EXPECT_FALSE(painel->AdesivoAtual());

    // A pinch turned across the line where the pair's angle wraps turns the sticker on smoothly.
    painel->Selecionar(adesivo, true);
    adesivo->Giro = 0;
    const Vec2 agora = naTela(adesivo->Centro);
    // The line from finger 0 to finger 1 starts at -175.2 degrees and ends at 175.2. The plain
    // difference is 350.5, which has to be wrapped to -9.5.
    SimulatedInput::fingerDown(0, agora + Vec2(60, 5));
    frame();
    SimulatedInput::fingerDown(1, agora - Vec2(60, 5));
    frame();
    SimulatedInput::fingerMove(0, agora + Vec2(60, -5));
    SimulatedInput::fingerMove(1, agora - Vec2(60, -5));
    frame();
    // The right finger went down: a small clockwise turn, not most of a turn the other way.
    EXPECT_NEAR(adesivo->Giro, -2 * std::atan2(5.0f, 60.0f) * 57.29578f, 0.01f);
    SimulatedInput::fingerUp(0, agora + Vec2(60, -5));
    SimulatedInput::fingerUp(1, agora - Vec2(60, -5));
    frame();
}

TEST_F(StickerPagesTest, HandlesTurnAndResizeAndTheWheelResizesOrTurnsOrZooms) {
    const auto adesivo = novo();
    ASSERT_TRUE(adesivo);
    // Looked up at each call, because the handle moves with the sticker and an old position would
    // miss it.
    const auto centro = [&] { return KelsaControles::AcharNaUI::PorNome("Alca do giro")->screenRect().center(); };
    const Vec2 meio = naTela(adesivo->Centro);

    // The rotation handle points the sticker's top at the finger, snapping within 4 degrees of a multiple of 45.
    const Vec2 giro = centro();
    const float raio = (giro - meio).length();
    // With the sticker upright the handle is above the middle; ending to the left of it is a
    // quarter turn counter-clockwise.
    dedo(0, giro, meio + Vec2(-raio, 0));
    EXPECT_NEAR(adesivo->Giro, 90, 1e-3f);
    const float quase = 45 + 3.5f;
    const Vec2 alca = centro();
    // The handle sits at the sticker's top, 90 degrees ahead of its rotation, hence the added 90.
    // The finger ends at 48.5 degrees, 3.5 from 45 and so within the snap.
    dedo(0, alca, meio + Vec2(std::cos((quase + 90) / 57.29578f), std::sin((quase + 90) / 57.29578f)) * raio);
    EXPECT_NEAR(adesivo->Giro, 45, 1e-3f);

    // The size handle ignores its first 6 pixels, then scales with the distance from the middle.
    adesivo->Giro = 0;
    // The rotation was written straight into the sticker; the screen has to be refreshed before
    // the handle's new place can be read.
    painel->Refazer(true);
    frame();
    const Vec2 canto = KelsaControles::AcharNaUI::PorNome("Alca do tamanho")->screenRect().center();
    const float antes = adesivo->Tamanho;
    // This moves 5 px in all, since 4 and 3 are the sides of a right triangle with hypotenuse 5,
    // so it stays inside the 6.
    dedo(0, canto, canto + Vec2(4, -3));
    EXPECT_FLOAT_EQ(adesivo->Tamanho, antes);
    // One and a half times the corner's distance from the middle. The bounds below leave room for
    // the part of the drag that the dead zone takes.
    const Vec2 fora = canto + (canto - meio) * 0.5f;
    dedo(0, canto, fora);
    EXPECT_GT(adesivo->Tamanho, antes * 1.3f);
    EXPECT_LT(adesivo->Tamanho, antes * 1.6f);

    // The wheel over it resizes by 1.08 a notch; with Shift it turns 5 degrees without snapping; elsewhere it zooms.
    const float tamanho = adesivo->Tamanho;
    SimulatedInput::moveMouse(meio);
    frame();
    SimulatedInput::turnWheel(1);
    frame();
    EXPECT_NEAR(adesivo->Tamanho, tamanho * 1.08f, 1e-4f);
    SimulatedInput::key(Key::LeftShift, true);
    frame();
    SimulatedInput::turnWheel(-1);
    frame();
    SimulatedInput::key(Key::LeftShift, false);
    EXPECT_NEAR(adesivo->Giro, -5, 1e-4f);
    const float meia = camera->MeiaAlvo2D();
    // Near a corner of the window and away from the sticker, so the same wheel now reaches the
    // view.
    SimulatedInput::moveMouse({80, 80});
    frame();
    SimulatedInput::turnWheel(1);
    frame();
    // One notch forward divides half the view's height by 1.15, which brings the bike closer.
    EXPECT_NEAR(camera->MeiaAlvo2D(), meia / 1.15f, 1e-4f);

    // The right button pans, and lifting it selects nothing.
    const Vec2 vista = camera->CentroAlvo2D();
    SimulatedInput::mouseButton(MouseButton::Right, true);
    frame();
    SimulatedInput::moveMouse({180, 80});
    frame();
    SimulatedInput::mouseButton(MouseButton::Right, false);
    frame();
    // The content follows the mouse to the right, so the view's centre goes left.
    EXPECT_LT(camera->CentroAlvo2D().x, vista.x - 0.05f);
    EXPECT_EQ(painel->AdesivoAtual(), adesivo.get());
}

TEST_F(StickerPagesTest, APictureThatArrivesAfterThePlayerLeftItsPageMakesNoSticker) {
    // Twice as wide as high, which the proportion at the end of the test relies on.
    const Image imagem(64, 32, Color32(200, 30, 30));
    std::string erro;
    const std::optional<std::string> id =
        ImagensDaVadarez::GuardarBytes(*imagem.encodePng(), erro, ImagensDaVadarez::SecaoAdesivo, true);
    ASSERT_TRUE(id) << erro;
    painel->Ir(Pagina::MotoAdesivoImagem);
    painel->UsarImagem(*id);
    // The test means nothing if the picture is ready at once: the page has to be left while it is
    // still loading.
    ASSERT_FALSE(ImagensDaVadarez::AdesivoPronto(*id)) << "an imported picture loads later";
    painel->Ir(Pagina::MotoAdesivos);
    EXPECT_TRUE(botao("CARREGANDO A IMAGEM...")) << "a second picture waits for the first";
    // The button gets its usual label back when loading ends. The count is still 0, and the empty
    // list confirms that the late picture was dropped.
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(botao("+ NOVO ADESIVO   0/20")); }, 5));
    EXPECT_TRUE(lista().empty());
    // Once loaded, the same picture makes a sticker of its own proportion.
    painel->Ir(Pagina::MotoAdesivoImagem);
    painel->UsarImagem(*id);
    ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoAdesivos && painel->AdesivoAtual(); }, 5));
    // 64 / 32 pixels.
    EXPECT_FLOAT_EQ(painel->AdesivoAtual()->Proporcao, 2);
}

TEST_F(StickerPagesTest, ButtonsCopyOrderAndDeleteWithASecondTap) {
    const auto a = novo();
    ASSERT_TRUE(a);
    tocar("DUPLICAR");
    ASSERT_EQ(lista().size(), 2u);
    const auto copia = lista().back();
    EXPECT_EQ(painel->AdesivoAtual(), copia.get()) << "the copy is selected, drawn over the others";
    const float d = a->MeiaMedida().y / 2 + 0.02f;
    // The copy is set off to the right and down by the same amount, so it does not lie exactly
    // over its source.
    EXPECT_TRUE(isNear(Vec3(copia->Centro, 0), Vec3(a->Centro + Vec2(d, -d), 0)));

    tocar("OUTRO LADO");
    ASSERT_EQ(lista().size(), 3u);
    EXPECT_EQ(lista().back()->Vista, 1);
    // The copy for the other side goes to the end of the list but is not selected; the buttons
    // below still act on the sticker in the current view.
    EXPECT_EQ(painel->AdesivoAtual(), copia.get());
    EXPECT_EQ(painel->TextoDoAviso(), "Copiado no outro lado da moto. Seta ou chama? Use ESPELHAR na cópia.");
    EXPECT_FALSE(habilitado("CENTRALIZAR")) << "not in a side view";

    tocar("POR BAIXO");
    // The list order is the drawing order: the front is the lowest layer, and a sticker already
    // there cannot go lower.
    EXPECT_EQ(lista().front(), copia);
    EXPECT_FALSE(habilitado("POR BAIXO"));

    tocar("APAGAR");
    // The first tap only changes the button into a question.
    EXPECT_EQ(lista().size(), 3u);
    ASSERT_TRUE(botao("CONFIRMAR?"));
    run(3.1);
    EXPECT_TRUE(botao("APAGAR")) << "the confirmation closes by itself";
    tocar("APAGAR");
    tocar("CONFIRMAR?");
    EXPECT_EQ(lista().size(), 2u);
    // The selection is cleared with the sticker, so the screen does not go on pointing at a
    // deleted one.
    EXPECT_FALSE(painel->AdesivoAtual());

    tocar("TIRAR TODOS OS ADESIVOS");
    tocar("CONFIRMAR: TIRAR TODOS?");
    EXPECT_TRUE(lista().empty());
    EXPECT_EQ(moto->Adesivos()->PedacosVisiveis(), 0);
}

TEST_F(StickerPagesTest, TwentyStickersAreTheMostButEachCanStillBeChanged) {
    // Filled directly, past the limit the screen sets itself, to show that a list which is already
    // too long is kept and can still be edited. The centres run from -1 to 1 m in steps of 0.1.
    for (int i = 0; i < 21; ++i) {
        auto adesivo = std::make_shared<AdesivoDaMoto>();
        adesivo->Imagem = k_Imagem;
        adesivo->Centro = {-1 + 0.1f * float(i), 1};
        lista().push_back(adesivo);
    }
    painel->Redesenhar();
    ASSERT_TRUE(botao("+ NOVO ADESIVO   21/20"));
    EXPECT_FALSE(habilitado("+ NOVO ADESIVO   21/20"));
    // Called without the disabled button, so the limit has to be checked where the sticker is made
    // too. The list stays as it was.
    painel->UsarImagem(std::string(k_Imagem));
    EXPECT_EQ(painel->TextoDoAviso(), "Esta moto já tem 20 adesivos.");
    EXPECT_EQ(lista().size(), 21u);

    painel->Selecionar(lista()[3], true);
    EXPECT_FALSE(habilitado("DUPLICAR"));
    EXPECT_FALSE(habilitado("OUTRO LADO"));
    EXPECT_TRUE(habilitado("TROCAR IMAGEM"));
    tocar("TROCAR IMAGEM");
    painel->UsarImagem("cat:TexturasDaMoto/raio");
    ASSERT_TRUE(runUntil([&] { return painel->PaginaAtual() == Pagina::MotoAdesivos; }, 5));
    // A replacement adds nothing to the count, so the limit does not stop it, and the sticker
    // keeps its index.
    EXPECT_EQ(lista()[3]->Imagem, "cat:TexturasDaMoto/raio");
}

TEST_F(StickerPagesTest, WhenTheCameraLeavesTheFlatViewThePagesGiveUp) {
    // Takes the flat view away behind the screen's back; the page has to notice by itself in the
    // next frame.
    camera->Sair2D();
    frame();
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
    EXPECT_EQ(painel->TextoDoAviso(), "Não deu para abrir os adesivos agora. Tente de novo.");
    // Exactly one warning: the page gives up once and does not repeat it.
    EXPECT_EQ(takeLog(LogLevel::Warning, "a camera saiu da vista 2D"), 1);

    // A body that takes no sticker says so.
    const Ref<PecasDaMoto> vazia = SceneObject::create("moto sem lataria")->add<PecasDaMoto>();
    vazia->SemCustomizacao = true;
    // The camera lets go of the first bike before it is given the next.
    camera->Devolver();
    ASSERT_TRUE(camera->AssumirMoto(vazia));
    painel->AbrirMoto(nullptr, vazia);
    painel->Ir(Pagina::MotoAdesivos);
    // No frame has passed since the call, so the page is refused at once and not opened and then
    // left.
    EXPECT_EQ(painel->PaginaAtual(), Pagina::MotoPrincipal);
    EXPECT_EQ(painel->TextoDoAviso(), "Não achei lataria nesta moto para colar adesivo.");
    takeLog(LogLevel::Warning);
}

} // namespace
