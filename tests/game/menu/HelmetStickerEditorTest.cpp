/*
 * Exercises the helmet tab's sticker editor: its angle and size maths, its list of at most twelve
 * stickers, its touch gestures, and its import and export of helmet files. The fixture opens the
 * tab and enters the editor, then feeds pointer events straight into AoTocar, placed by mapping
 * sticker points to the screen. Changes go to a working list and are projected onto the helmet a
 * little later, or at once when a gesture ends or Recompor is called. File tests answer the picker
 * and let time pass, since reading and writing finish later. Applying is a separate step, so
 * imports and exports must leave the stored helmet alone.
 */
#include "support/GameTest.h"

#include "allocations/AllocationCounter.h"

#include "engine/core/Text.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/Idioma.h"
#include "game/character/outfit/ArquivoDeCapacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/showcase/PreviaDeCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/screen/ToqueDosAdesivos.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

#include <sys/stat.h>

#include <filesystem>

namespace KelsaMenu {
namespace {

using KelsaPersonagem::AdesivosDoCapacete;
using KelsaPersonagem::ArquivoDeCapacete;
using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::PacoteDeCapacete;
using Dono = CatalogoDeCapacetes::Dono;
using Fase = KelsaVadarez::ToqueDosAdesivos::Fase;
using Papel = KelsaVadarez::ToqueDosAdesivos::Papel;
using Gesto = AbaDeCapacetes::Gesto;
using Vista = AbaDeCapacetes::Vista;

TEST(HelmetStickerMath, AnglesSnapOnlyNearQuarterTurnsAndSizesFollowTheLogScale) {
    struct Caso {
        // The angle, how near to a quarter turn it must be to snap, and the result, in degrees.
        float graus, folga, esperado;
    };
    // -91.8 lies 1.8 from -90 and snaps, while -86.4 lies 3.6 away and stays. 86 is 4 away, so it
    // snaps with a slack of 4 but not of 3. Results are also brought into range: -178 snaps to
    // 180, not -180, and 359 to 0.
    for (const Caso& caso : std::initializer_list<Caso>{{-91.8f, 3, -90},
                                                        {-86.4f, 3, -86.4f},
                                                        {88, 3, 90},
                                                        {86, 3, 86},
                                                        {86, 4, 90},
                                                        {183, 3, 180},
                                                        {-178, 3, 180},
                                                        {45, 3, 45},
                                                        {359, 3, 0}}) {
        EXPECT_NEAR(AbaDeCapacetes::Imantar(caso.graus, caso.folga), caso.esperado, 1e-3f)
            << caso.graus << " with " << caso.folga;
    }
    // One full turn is taken off: 183 - 360 = -177.
    EXPECT_FLOAT_EQ(AbaDeCapacetes::Normalizar(183), -177);
    EXPECT_FLOAT_EQ(AbaDeCapacetes::Normalizar(-180), 180) << "the range is (-180, 180]";
    EXPECT_FLOAT_EQ(AbaDeCapacetes::Normalizar(540), 180);

    // The bar runs from 0.03 to 0.35 in equal ratios, so its middle is the geometric mean,
    // sqrt(0.03 × 0.35) = 0.1025, not the average 0.19. Positions outside 0 to 1 are held at the
    // ends.
    EXPECT_NEAR(AbaDeCapacetes::BarraParaTamanho(0.5f), 0.1025f, 1e-4f);
    EXPECT_FLOAT_EQ(AbaDeCapacetes::BarraParaTamanho(-1), 0.03f);
    EXPECT_NEAR(AbaDeCapacetes::BarraParaTamanho(1), 0.35f, 1e-5f);
    EXPECT_FLOAT_EQ(AbaDeCapacetes::TamanhoParaBarra(0.35f), 1);
    // The inverse: ln(0.08 / 0.03) / ln(0.35 / 0.03) = 0.399. A size under 0.03 gives the bar's
    // start.
    EXPECT_NEAR(AbaDeCapacetes::TamanhoParaBarra(0.08f), 0.399f, 1e-3f);
    EXPECT_FLOAT_EQ(AbaDeCapacetes::TamanhoParaBarra(0.01f), 0);
}

class HelmetStickerEditorTest : public GameTest {
protected:
    // The tab has to be configured and open before the editor is entered, and a frame follows each
    // step so that the layout and the preview are in place for the tests' coordinates.
    HelmetStickerEditorTest() {
        const Ref<UiRect> aba = ui::node(ui::overlay("Tela"), "Aba Capacetes");
        m_Aba = SceneObject::create("Personagens")->add<AbaDeCapacetes>();
        m_Aba->Configurar(aba, nullptr);
        m_Aba->Abrir();
        frame();
        m_Aba->EntrarNosAdesivos();
        frame();
    }

    // A new sticker goes to the end of the list and becomes the selected one, which several tests
    // rely on.
    std::shared_ptr<AbaDeCapacetes::Adesivo> novo(std::string imagem = "imp:teste.png") {
        m_Aba->CriarAdesivo(imagem);
        return m_Aba->Adesivos().back();
    }
    /// Where a point of the side shown lies on the screen.
    Vec2 naTela(Vec2 ponto) const {
        // The touch area lies exactly over the picture.
        const Ref<UiRect> area = m_Aba->Moldura()->get<UiRect>()->parentRect();
        // Goes from sticker point to the picture's local point and then to the screen, so it holds
        // only for the side now shown.
        return area->toScreen(m_Aba->Previa()->VistaParaLocal(ponto));
    }
    // Sends an event as the touch component would, with phase and role as plain integers. The role
    // tells a press on the picture from one on the size or rotation handle.
    void toque(Fase fase, int id, Vec2 tela, Papel papel = Papel::Area) {
        PointerEvent e;
        e.id = id;
        e.position = tela;
        m_Aba->AoTocar(int(papel), int(fase), e);
    }
    void rodinha(Vec2 tela, float passos) {
        PointerEvent e;
        e.position = tela;
        e.wheel = {0, passos};
        m_Aba->AoTocar(int(Papel::Area), int(Fase::Rodinha), e);
    }

    Ref<AbaDeCapacetes> m_Aba;
};

TEST_F(HelmetStickerEditorTest, NewStickersStartCentredAndTheThirteenthIsRefused) {
    ASSERT_TRUE(m_Aba->Editando());
    EXPECT_EQ(m_Aba->TextoDaNota(), "NENHUM ADESIVO: TOQUE EM + NOVO");
    const auto primeiro = novo();
    EXPECT_FLOAT_EQ(primeiro->Tamanho, 0.08f);
    EXPECT_EQ(primeiro->Vista, int(m_Aba->VistaAtual()));
    Rect caixa;
    ASSERT_TRUE(m_Aba->Previa()->CaixaNaVista(caixa));
    EXPECT_NEAR(primeiro->Centro.x, caixa.x + caixa.width / 2, 1e-5f);
    EXPECT_NEAR(primeiro->Centro.y, caixa.y + caixa.height / 2, 1e-5f);
    EXPECT_EQ(m_Aba->AdesivoAtual(), primeiro);
    EXPECT_EQ(m_Aba->TextoDaNota(), "ARRASTE O ADESIVO");

    while (m_Aba->Adesivos().size() < 12) novo();
    // At the limit both kinds of copy leave the list alone. The notice is checked for the
    // new-sticker button alone, which opens no picker here.
    m_Aba->AoDuplicar();
    m_Aba->AoOutroLado();
    EXPECT_EQ(m_Aba->Adesivos().size(), 12u) << "no copy past twelve";
    m_Aba->AoNovoAdesivo();
    EXPECT_EQ(m_Aba->TextoDoAviso(), "MÁXIMO DE 12 ADESIVOS");

    // Leaving the editor is not applying: the list stays in the tab, the main button offers to
    // apply it, and the stored stickers are still empty.
    m_Aba->SairDosAdesivos();
    EXPECT_FALSE(m_Aba->Editando());
    EXPECT_EQ(m_Aba->Adesivos().size(), 12u) << "the tab keeps the working list";
    EXPECT_EQ(m_Aba->TextoDoPrincipal(), "APLICAR");
    EXPECT_TRUE(AdesivosDoCapacete::Ler(Dono::Piloto, m_Aba->Vendo()).empty()) << "leaving stores nothing";
}

/// The strip scrolls to the newest sticker; the new tile stays where a tap reaches it, so the twelfth sticker's
/// refusal is one tap away rather than behind a scroll back.
TEST_F(HelmetStickerEditorTest, TheNewTileStaysInReachWhenTheStripScrollsToTheLast) {
    // Asks the interface what a tap at the object's centre would hit. It counts if the hit is the
    // object or something inside it, so a tile that is scrolled out or covered fails.
    const auto tocavel = [](const Ref<SceneObject>& objeto) {
        const Ref<UiRect> caixa = objeto->get<UiRect>();
        const Ref<SceneObject> tocado = Pointers::objectAt(caixa->toScreen(caixa->rect().center()));
        return tocado && tocado->transform()->isChildOf(objeto->transform().get());
    };
    while (m_Aba->Adesivos().size() < 12) novo();
    // The strip has to lay itself out and scroll before the tiles' places mean anything.
    frame();
    ASSERT_TRUE(m_Aba->NovoAdesivo());
    EXPECT_TRUE(tocavel(m_Aba->NovoAdesivo())) << "the new tile is scrolled out of reach";
    EXPECT_TRUE(tocavel(m_Aba->MiniaturaDe(m_Aba->Adesivos().back()))) << "the newest sticker is in view";
}

TEST_F(HelmetStickerEditorTest, CopiesStayOnTheHelmetAndViewsAndDeletionDropTheSelection) {
    const auto adesivo = novo();
    Rect caixa;
    ASSERT_TRUE(m_Aba->Previa()->CaixaNaVista(caixa));
    // The original is set on the box's lower right corner, so that the copy's offset would carry
    // it past the edge.
    adesivo->Centro = {caixa.x + caixa.width, caixa.y};
    m_Aba->AoDuplicar();
    const auto copia = m_Aba->AdesivoAtual();
    ASSERT_NE(copia, adesivo);
    // A copy's centre may pass the box by half of the sticker's half measure, a band that keeps
    // part of it over the helmet.
    const Vec2 h = copia->MeiaMedida() * 0.5f;
    EXPECT_FLOAT_EQ(copia->Centro.x, caixa.x + caixa.width + h.x) << "pulled back into the band";
    EXPECT_FLOAT_EQ(copia->Centro.y, caixa.y - h.y);

    // The side view on the left has its partner on the right, so this makes a third sticker there
    // and selects it.
    m_Aba->AoOutroLado();
    const auto outro = m_Aba->AdesivoAtual();
    EXPECT_EQ(outro->Vista, int(Vista::Direita));
    EXPECT_EQ(m_Aba->VistaAtual(), Vista::Direita) << "the editor follows the selection to its side";
    EXPECT_EQ(m_Aba->Previa()->Vista(), Vista::Direita);
    m_Aba->TrocarVista(Vista::Frente);
    EXPECT_FALSE(m_Aba->AdesivoAtual()) << "a sticker of another side is let go";

    // Selecting works across sides: the view turns back to the left, where this sticker lies.
    m_Aba->Selecionar(adesivo);
    EXPECT_EQ(m_Aba->VistaAtual(), Vista::Esquerda);
    m_Aba->AoApagarAdesivo();
    EXPECT_FALSE(m_Aba->AdesivoAtual());
    // There were three stickers: the original, its copy and the one on the other side. One has
    // gone.
    EXPECT_EQ(m_Aba->Adesivos().size(), 2u);
    m_Aba->AoTirarTodos();
    EXPECT_TRUE(m_Aba->Adesivos().empty());
    EXPECT_EQ(m_Aba->TextoDaNota(), "NENHUM ADESIVO: TOQUE EM + NOVO");
}

TEST_F(HelmetStickerEditorTest, ABurstOfChangesProjectsOnceAfterItsFirstChange) {
    const auto adesivo = novo();
    // Creating the sticker may have left a projection waiting. Doing it now means that the pending
    // one seen below comes from the bar.
    m_Aba->Recompor();
    frame();
    // The bar covers a full turn from -180, so 0.245 × 360 - 180 = -91.8, which snaps to -90.
    m_Aba->AoMudarABarraDoGiro(0.245f);
    EXPECT_FLOAT_EQ(adesivo->Giro, -90);
    EXPECT_TRUE(m_Aba->RecomporPendente());
    run(0.04);
    m_Aba->AoMudarABarraDoTamanho(0.5f);
    EXPECT_NEAR(adesivo->Tamanho, 0.1025f, 1e-4f);
    run(0.02);
    EXPECT_TRUE(m_Aba->RecomporPendente()) << "a later change does not move the due time";
    // The projection ran between 0.06 and 0.09 seconds after the first change. Had the second
    // change, at 0.04, restarted the wait, only 0.05 would have passed by now and it would still
    // be pending.
    run(0.03);
    EXPECT_FALSE(m_Aba->RecomporPendente());
    EXPECT_FALSE(m_Aba->ForaDoCapacete()) << "the sticker lies on the helmet";

    // Far off the box on both axes it misses the helmet, and the note says so.
    adesivo->Centro += Vec2(1, 1);
    // The centre was written straight into the record, so the tab has to be told before it plans a
    // new projection.
    m_Aba->MudouOAdesivo();
    run(0.1);
    EXPECT_TRUE(m_Aba->ForaDoCapacete());
    EXPECT_EQ(m_Aba->TextoDaNota(), "FORA DO CAPACETE: ARRASTE PARA CIMA DELE");
    EXPECT_EQ(m_Aba->Adesivos().size(), 1u) << "the record stays";
}

TEST_F(HelmetStickerEditorTest, OneFingerDragsPastItsDeadZoneAndATapElsewhereLetsGo) {
    const auto adesivo = novo();
    const Vec2 inicio = adesivo->Centro;
    const Vec2 tela = naTela(inicio);

    toque(Fase::Desceu, 0, tela);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Mover);
    // A move of 8 pixels is still inside the dead zone, so the press counts as a tap on the
    // sticker and keeps it selected.
    toque(Fase::Arrastou, 0, tela + Vec2(8, 0));
    toque(Fase::Subiu, 0, tela + Vec2(8, 0));
    EXPECT_EQ(adesivo->Centro, inicio) << "8 pixels move nothing";
    EXPECT_EQ(m_Aba->AdesivoAtual(), adesivo);

    toque(Fase::Desceu, 0, tela);
    // Crossing the dead zone makes this position the start of the drag, so the sticker does not
    // jump by the 12 pixels already travelled.
    toque(Fase::Arrastou, 0, tela + Vec2(12, 0));
    EXPECT_EQ(adesivo->Centro, inicio) << "the event past the dead zone only takes hold";
    toque(Fase::Arrastou, 0, tela + Vec2(40, 0));
    const float pixels = m_Aba->Previa()->PixelsPorMetro();
    // Counted from where the drag took hold: 40 - 12 = 28 pixels, turned from sticker units into
    // pixels by the preview's scale.
    EXPECT_NEAR(std::abs(adesivo->Centro.x - inicio.x) * pixels, 28, 1);
    toque(Fase::Subiu, 0, tela + Vec2(40, 0));
    EXPECT_FALSE(m_Aba->RecomporPendente()) << "the release projects at once";

    // Empty helmet: a tap lets go, a drag does not.
    const Vec2 longe = naTela(adesivo->Centro + Vec2(0, 0.12f));
    toque(Fase::Desceu, 1, longe);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Fora);
    // This press moves 20 pixels, so its release is not a tap and the selection stays.
    toque(Fase::Arrastou, 1, longe + Vec2(0, 20));
    toque(Fase::Subiu, 1, longe + Vec2(0, 20));
    EXPECT_EQ(m_Aba->AdesivoAtual(), adesivo);
    toque(Fase::Desceu, 1, longe);
    toque(Fase::Subiu, 1, longe);
    EXPECT_FALSE(m_Aba->AdesivoAtual());

    // The sticker now lies 28 pixels along, so this point is 12 pixels from its centre and still
    // on it.
    toque(Fase::Desceu, 2, tela + Vec2(40, 0));
    EXPECT_EQ(m_Aba->AdesivoAtual(), adesivo) << "a finger on a sticker selects it";
}

// A sticker dragged among twelve: once its pieces have been cut a few times, a further drag and its projections,
// between the places already passed, allocate nothing.
TEST_F(HelmetStickerEditorTest, DraggingAStickerSoonStopsAllocating) {
    while (m_Aba->Adesivos().size() < 12) novo();
    const auto adesivo = m_Aba->AdesivoAtual();
    const Vec2 centro = adesivo->Centro;
    toque(Fase::Desceu, 0, naTela(centro));
    // Gets past the dead zone first, so that each step of the laps below really moves the sticker.
    toque(Fase::Arrastou, 0, naTela(centro) + Vec2(20, 0));
    ASSERT_EQ(m_Aba->GestoAtual(), Gesto::Mover);
    constexpr int k_Passos = 96;
    // One lap goes round a circle of radius 0.03 in 96 steps of 3.75 degrees and projects at every
    // fourth step, 24 times a lap. The half-step argument shifts the whole lap by 1.875 degrees.
    const auto volta = [&](float meioPasso) {
        for (int i = 0; i < k_Passos; ++i) {
            const float angulo = (float(i) + meioPasso) * math::kTau / k_Passos;
            toque(Fase::Arrastou, 0, naTela(centro + Vec2(std::cos(angulo), std::sin(angulo)) * 0.03f));
            if (i % 4 == 0) m_Aba->Recompor();
        }
    };
    // The first lap lets the buffers grow to what this path needs. The second falls between its
    // points, so the zero below cannot come from repeating the same positions.
    volta(0);
    const uint64_t antes = allocationCount();
    volta(0.5f);
    EXPECT_EQ(allocationCount() - antes, 0u);
    // These last checks show that the laps did real work: a sticker off the helmet would have no
    // pieces to cut and would allocate nothing either.
    EXPECT_FALSE(m_Aba->ForaDoCapacete());
    const auto* montado = m_Aba->Decalques()->MontadoDe(adesivo.get());
    ASSERT_TRUE(montado);
    EXPECT_FALSE(montado->Pedacos.empty()) << "the drag cut the sticker out of the helmet";
}

TEST_F(HelmetStickerEditorTest, TwoFingersAnywherePinchAndTheWheelSizesOrTurns) {
    const auto adesivo = novo();
    const Vec2 centro = naTela(adesivo->Centro);
    // Both fingers land well away from the sticker, 100 pixels apart on a level line, so the
    // starting angle is 0.
    const Vec2 a = centro + Vec2(-300, 100), b = centro + Vec2(-200, 100);
    toque(Fase::Desceu, 0, a);
    toque(Fase::Desceu, 1, b);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Pinca);
    // Twice as far apart and turned by 88 degrees.
    const Vec2 d = Vec2(math::cosDeg(88), math::sinDeg(88)) * 200;
    toque(Fase::Arrastou, 1, a + d);
    // The distance between the fingers goes from 100 to 200 pixels, so the size doubles from 0.08
    // to 0.16.
    EXPECT_NEAR(adesivo->Tamanho, 0.16f, 1e-4f);
    EXPECT_FLOAT_EQ(adesivo->Giro, 90) << "88 snaps to 90";
    // Lifting one finger of a pinch hands over to dragging with the other. The gesture ends when
    // that one lifts too.
    toque(Fase::Subiu, 1, a + d);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Mover) << "the finger left drags on";
    toque(Fase::Subiu, 0, a);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Nenhum);

    adesivo->Giro = 178;
    SimulatedInput::key(Key::LeftShift, true);
    // The key is seen as held from the next frame on, so the wheel must not turn before it. The
    // same holds for its release further down.
    frame();
    rodinha(centro, 1);
    // A wheel step with Shift turns by 5 degrees: 178 + 5 = 183, which is -177 in range.
    EXPECT_FLOAT_EQ(adesivo->Giro, -177);
    rodinha(centro, -1);
    rodinha(centro, -1);
    // Two steps back go from -177 to 178 and then to 173. 178 is within 3 degrees of 180, so
    // snapping would have caught the sticker there.
    EXPECT_FLOAT_EQ(adesivo->Giro, 173) << "no snapping with the wheel";
    SimulatedInput::key(Key::LeftShift, false);
    frame();
    rodinha(centro, 2);
    // Each wheel step multiplies the size by 1.08, so two steps in one event give 1.08 squared.
    EXPECT_NEAR(adesivo->Tamanho, 0.16f * 1.08f * 1.08f, 1e-4f);
    rodinha(centro + Vec2(400, 0), 2);
    EXPECT_NEAR(adesivo->Tamanho, 0.16f * 1.08f * 1.08f, 1e-4f) << "outside the sticker the wheel does nothing";
}

TEST_F(HelmetStickerEditorTest, TheHandlesSizeAndTurnAndKeepTheAreaOut) {
    const auto adesivo = novo();
    adesivo->Giro = 0;
    const Vec2 centro = naTela(adesivo->Centro);
    // The size handle, at the frame's corner; its first move past 6 pixels only takes hold.
    const Vec2 canto = centro + Vec2(40, -40);
    toque(Fase::Desceu, 5, canto, Papel::Tamanho);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Tamanho);
    // A second finger on the picture would normally begin a drag or a pinch. While a handle is
    // held it has no effect, so the two cannot change the sticker together.
    toque(Fase::Desceu, 6, centro + Vec2(-300, 0));
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Tamanho) << "the area waits for the handle";
    // This moves about 11 pixels and takes hold, which leaves the size at 0.08 and fixes the
    // distance that later moves are measured against.
    toque(Fase::Arrastou, 5, canto + Vec2(8, -8), Papel::Tamanho);
    const float tamanho = adesivo->Tamanho;
    EXPECT_FLOAT_EQ(tamanho, 0.08f);
    // Twice as far from the centre as the point where the handle took hold, so the size doubles.
    const Vec2 longe = centro + (canto + Vec2(8, -8) - centro) * 2;
    toque(Fase::Arrastou, 5, longe, Papel::Tamanho);
    EXPECT_NEAR(adesivo->Tamanho, 0.16f, 2e-3f);
    toque(Fase::Subiu, 5, longe, Papel::Tamanho);
    EXPECT_EQ(m_Aba->GestoAtual(), Gesto::Nenhum);

    // The rotation handle turns on its first move past 6 pixels, snapping within 4 degrees.
    const Vec2 acima = centro + Vec2(0, 100);
    // The press lies straight above the centre, at 90 degrees, and this is the angle that later
    // moves are compared with.
    toque(Fase::Desceu, 7, acima, Papel::Giro);
    const Vec2 giro = centro + Vec2(math::cosDeg(176), math::sinDeg(176)) * 100;
    toque(Fase::Arrastou, 7, giro, Papel::Giro);
    // The slack of 4 matters here: with the pinch test's slack of 3, 86 would stay as it is.
    EXPECT_FLOAT_EQ(adesivo->Giro, 90) << "176 - 90 = 86 snaps to 90";
    toque(Fase::Subiu, 7, giro, Papel::Giro);
}

/// A small PNG, as a share file carries it.
std::vector<uint8_t> Figura(Color32 cor) {
    // Should encoding fail, the result is an empty list of bytes instead of a picture.
    return Image(8, 4, cor).encodePng().valueOr({});
}

TEST_F(HelmetStickerEditorTest, AFileOfAnotherHelmetIsRefusedAndOnlyTwelveStickersWithPicturesCome) {
    m_Aba->SairDosAdesivos();
    const std::string vendo = m_Aba->Vendo();
    PacoteDeCapacete estranho;
    estranho.Dados.Capacete = "Capacete de Marte";
    estranho.Dados.NomeDoCapacete = "MARCIANO";
    // The file is judged by its helmet id, which the catalogue does not have. The name it carries
    // serves for the notice alone, and neither the helmet in view nor its stickers change.
    m_Aba->AplicarPacote(estranho);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "ESTE ARQUIVO É DO CAPACETE MARCIANO, QUE NÃO EXISTE AQUI");
    EXPECT_EQ(m_Aba->Vendo(), vendo);
    EXPECT_FALSE(m_Aba->AdesivosMudaram());

    // Stored beforehand, so the import has a paint of his own to fall back on when the file's
    // paint is missing.
    CatalogoDeCapacetes::EscolherPintura(Dono::Piloto, vendo, "orig:1");
    PacoteDeCapacete pacote;
    pacote.Dados.Capacete = vendo;
    pacote.Dados.Pintura = "arq:sumiu.png";
    for (int i = 0; i < 15; ++i) {
        auto adesivo = std::make_shared<AbaDeCapacetes::Adesivo>();
        // Of 15 records, number 1 names a picture that the file does not carry. The others share
        // three pictures, so 14 are usable and the first 12 of them are kept.
        adesivo->Imagem = i == 1 ? "imp:sem-figura" : "imp:figura" + std::to_string(i % 3);
        adesivo->Tamanho = 0.05f + 0.01f * float(i);
        // Sizes grow with the index, which lets the checks tell which records came through: the
        // second one kept has 0.07, so it is record 2.
        adesivo->Onde = 1;
        pacote.Dados.Adesivos.push_back(adesivo);
    }
    for (int i = 0; i < 3; ++i)
        pacote.Imagens.Por("imp:figura" + std::to_string(i), Figura(Color32(255, 40 * i, 0, 255)));
    m_Aba->AplicarPacote(pacote);
    ASSERT_EQ(m_Aba->Adesivos().size(), 12u);
    EXPECT_FLOAT_EQ(m_Aba->Adesivos()[0]->Tamanho, 0.05f);
    EXPECT_FLOAT_EQ(m_Aba->Adesivos()[1]->Tamanho, 0.07f) << "the one without its picture is dropped";
    EXPECT_NE(m_Aba->Adesivos()[0]->Imagem, "imp:figura0") << "stored under the image store's own id";
    EXPECT_EQ(m_Aba->PinturaVista(), "orig:1") << "a paint missing from the file leaves his own";
    EXPECT_TRUE(m_Aba->AdesivosMudaram());
    // Just the record without a picture is counted as lost. The two usable ones past the limit of
    // twelve are not mentioned.
    EXPECT_EQ(m_Aba->TextoDoAviso(), "IMPORTADO SEM A PINTURA E 1 ADESIVO, QUE NÃO ABRIRAM: TOQUE EM APLICAR");
    EXPECT_TRUE(AdesivosDoCapacete::Ler(Dono::Piloto, vendo).empty()) << "nothing is stored before the main button";
}

TEST_F(HelmetStickerEditorTest, WhatDoesNotReadIsRefusedWithItsNoticeAndALateReplyAppliesNothing) {
    const std::string falsa = Files::cachePath("falsa.png");
    // The name ends in .png but the content is plain text, so the refusal has to come from the
    // content.
    ASSERT_TRUE(Files::writeText(falsa, "isto não é uma imagem"));
    m_Aba->AoNovoAdesivo();
    ASSERT_TRUE(FilePicker::open()) << "the picture picker opens";
    ASSERT_TRUE(FilePicker::answer(falsa));
    // The picked file is handled after the answer, so time has to pass before the notice is there.
    run(0.5);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "SÓ DÁ PARA USAR IMAGEM PNG OU JPG.");
    EXPECT_TRUE(m_Aba->Adesivos().empty());
    // Where the picture cannot be stored, the system's reason is said in the player's words, without its path.
    const std::string pasta = KelsaVadarez::ImagensDaVadarez::Pasta();
    // The store's folder is replaced by a plain file of the same name, so no picture can be
    // written inside it. Its parent folder must exist for that file to be made.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(std::filesystem::path(pasta).parent_path());
    ASSERT_TRUE(Files::writeText(pasta, "um arquivo onde as imagens ficariam"));
    const std::string boa = Files::cachePath("boa.png");
    ASSERT_TRUE(Files::writeBytes(boa, Figura(Color32(0, 90, 200, 255))));
    m_Aba->AoNovoAdesivo();
    ASSERT_TRUE(FilePicker::answer(boa));
    run(0.5);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "O ARQUIVO NÃO FOI ENCONTRADO.");
    EXPECT_TRUE(m_Aba->Adesivos().empty());
    // Frees the name again, so the store can make its folder later.
    std::filesystem::remove(pasta);

    const std::string vendo = m_Aba->Vendo();
    const std::string danificado = Files::cachePath("danificado.nq2capacete");
    // The text begins with letters a helmet file could begin with but has nothing valid after
    // them, and it is refused as no helmet file.
    ASSERT_TRUE(Files::writeText(danificado, "NQ2C e mais nada"));
    m_Aba->AoImportarArquivo();
    EXPECT_TRUE(m_Aba->AbrindoArquivo());
    ASSERT_TRUE(FilePicker::answer(danificado));
    run(0.5);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "ESSE ARQUIVO NÃO SERVE: NÃO É UM ARQUIVO DE CAPACETE.");
    EXPECT_FALSE(m_Aba->AbrindoArquivo());
    EXPECT_EQ(m_Aba->Vendo(), vendo);
    EXPECT_FALSE(m_Aba->AdesivosMudaram());

    // A good file that arrives after the tab closed is dropped.
    std::optional<PacoteDeCapacete> pacote = ArquivoDeCapacete::Montar(CatalogoDeCapacetes::Escolhido(), "orig:1", {});
    ASSERT_TRUE(pacote);
    const std::string bom = Files::cachePath("bom.nq2capacete");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCapacete::Gravar(*pacote, bom, erro)) << erro;
    m_Aba->AoImportarArquivo();
    // The tab closes between the request and the answer, so the reply finds it closed. Nothing may
    // be applied, and the tab must not stay marked as opening a file.
    m_Aba->Fechar();
    ASSERT_TRUE(FilePicker::answer(bom));
    run(0.5);
    EXPECT_FALSE(m_Aba->AbrindoArquivo());
    m_Aba->Abrir();
    // Reopening shows the paint that is stored, with no trace of the late file.
    EXPECT_EQ(m_Aba->PinturaVista(), CatalogoDeCapacetes::PinturaDe(Dono::Piloto, vendo));
    EXPECT_FALSE(m_Aba->AdesivosMudaram());
}

TEST_F(HelmetStickerEditorTest, APickedFileRefusedUnreadSaysWhyAndAnImportThatChangesNothingAsksForNoTap) {
    m_Aba->SairDosAdesivos();
    const std::string vendo = m_Aba->Vendo();
    // The helmet is put in use with a known paint, which the import checks at the end of this test
    // compare against.
    CatalogoDeCapacetes::Escolher(Dono::Piloto, vendo);
    CatalogoDeCapacetes::EscolherPintura(Dono::Piloto, vendo, "orig:1");
    const std::string vista = m_Aba->PinturaVista();
    const std::string pipe = Files::cachePath("pipe.nq2capacete");
    // Opening a pipe for reading would wait for a writer that does not exist here, so it has to be
    // refused by its kind before being opened.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string grande = Files::cachePath("grande.nq2capacete");
    ASSERT_TRUE(Files::writeText(grande, ""));
    // Makes a file of 49 MiB, too large for the reader, without writing its content.
    std::filesystem::resize_file(grande, 49 << 20);
    struct Caso {
        std::string arquivo, aviso, english;
    };
    for (const Caso& caso : {Caso{pipe, "NÃO DEU PARA ABRIR O ARQUIVO: ISSO NÃO É UM ARQUIVO COMUM",
                                  "COULD NOT OPEN THE FILE: THAT IS NOT AN ORDINARY FILE"},
                             Caso{grande, "ESSE ARQUIVO NÃO SERVE: O ARQUIVO É GRANDE DEMAIS.",
                                  "THAT FILE WON'T DO: THE FILE IS TOO LARGE."}}) {
        m_Aba->AoImportarArquivo();
        ASSERT_TRUE(FilePicker::answer(caso.arquivo));
        run(0.5);
        EXPECT_EQ(m_Aba->TextoDoAviso(), caso.aviso);
        // The notice itself stays in Portuguese, and T() translates it on request. The language is
        // changed just for that check and put back before the next notice is compared.
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
        EXPECT_EQ(KelsaIdioma::Idioma::T(m_Aba->TextoDoAviso()), caso.english);
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
        EXPECT_EQ(m_Aba->PinturaVista(), vista) << "nothing read, nothing changed";
    }

    // Read and refused: rubbish, a file cut short and one of a newer game each say why, in every language.
    std::optional<PacoteDeCapacete> bom = ArquivoDeCapacete::Montar(m_Aba->ModeloVisto(), "orig:2", {});
    ASSERT_TRUE(bom);
    const std::string caminho = Files::cachePath("bom.nq2capacete");
    std::string erro;
    ASSERT_TRUE(ArquivoDeCapacete::Gravar(*bom, caminho, erro)) << erro;
    const std::vector<uint8_t> gravado = *Files::readBytes(caminho);
    // Drops the last 9 bytes, 5 of content and the 4 of the checksum, and then puts the original
    // checksum back. The file ends like a whole one, but its sum no longer fits its shorter
    // content.
    std::vector<uint8_t> cortado(gravado.begin(), gravado.end() - 9);
    cortado.insert(cortado.end(), gravado.end() - 4, gravado.end());
    std::vector<uint8_t> novo = gravado;
    // Raising byte 4 to 2 makes the reader take the file for one from a newer game.
    novo[4] = 2;
    // The checksum covers everything before its own four bytes and is written lowest byte first,
    // so 0x11223344 becomes 44 33 22 11. Without this correction the file would be reported as
    // damaged, not as newer.
    const uint32_t soma = ArquivoDeCapacete::Soma(novo, novo.size() - 4);
    for (int i = 0; i < 4; ++i) novo[novo.size() - 4 + i] = uint8_t(soma >> (8 * i));
    // Writes one case's bytes to the cache and returns the path, so each case can be built in
    // place.
    const auto gravar = [](const std::string& nome, std::span<const uint8_t> bytes) {
        const std::string arquivo = Files::cachePath(nome);
        EXPECT_TRUE(Files::writeBytes(arquivo, bytes));
        return arquivo;
    };
    const std::string texto = "isto não é um capacete, é um texto qualquer";
    struct Lido {
        std::string arquivo, razao, espanhol, english;
    };
    for (const Lido& caso :
         {Lido{gravar("texto.nq2capacete", std::vector<uint8_t>(texto.begin(), texto.end())),
               "NÃO É UM ARQUIVO DE CAPACETE", "NO ES UN ARCHIVO DE CASCO", "THIS IS NOT A HELMET FILE"},
          Lido{gravar("cortado.nq2capacete", cortado), "O ARQUIVO CHEGOU INCOMPLETO OU ESTRAGADO",
               "EL ARCHIVO LLEGÓ INCOMPLETO O DAÑADO", "THE FILE ARRIVED INCOMPLETE OR DAMAGED"},
          Lido{gravar("novo.nq2capacete", novo), "O ARQUIVO É DE UMA VERSÃO MAIS NOVA DO JOGO: ATUALIZE O JOGO",
               "EL ARCHIVO ES DE UNA VERSIÓN MÁS NUEVA DEL JUEGO: ACTUALIZA EL JUEGO",
               "THE FILE IS FROM A NEWER VERSION OF THE GAME: UPDATE THE GAME"}}) {
        m_Aba->AoImportarArquivo();
        ASSERT_TRUE(FilePicker::answer(caso.arquivo));
        run(0.5);
        // The notice joins a fixed opening and the reader's reason, and both halves have to be
        // translated for the checks below to hold.
        EXPECT_EQ(m_Aba->TextoDoAviso(), "ESSE ARQUIVO NÃO SERVE: " + caso.razao + ".");
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Espanhol);
        EXPECT_EQ(KelsaIdioma::Idioma::T(m_Aba->TextoDoAviso()), "ESE ARCHIVO NO SIRVE: " + caso.espanhol + ".");
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Ingles);
        EXPECT_EQ(KelsaIdioma::Idioma::T(m_Aba->TextoDoAviso()), "THAT FILE WON'T DO: " + caso.english + ".");
        KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
        EXPECT_EQ(m_Aba->PinturaVista(), vista) << caso.arquivo;
    }
    // Every reason the reader gives reads in capitals as it does in its own case.
    for (const std::string razao :
         {"o arquivo não existe", "isso não é um arquivo comum", "o arquivo é grande demais",
          "o arquivo está estragado", "uma imagem do arquivo está estragada",
          "o arquivo chegou incompleto ou estragado", "o arquivo é de uma versão mais nova do jogo: atualize o jogo",
          "não é um arquivo de capacete", "o arquivo não diz de que capacete ele é",
          "o aparelho não deixou ler o arquivo"})
        for (const KelsaIdioma::Lingua lingua : {KelsaIdioma::Lingua::Espanhol, KelsaIdioma::Lingua::Ingles}) {
            KelsaIdioma::Idioma::Mudar(lingua);
            const std::string propria = KelsaIdioma::Idioma::T(razao);
            // T() must give back something different from the Portuguese, which shows that the
            // reason has a translation at all.
            EXPECT_NE(propria, razao);
            // Translating the capitals must equal the capitals of the translation, because the
            // notices show the reasons in upper case.
            EXPECT_EQ(KelsaIdioma::Idioma::T(text::upper(razao)), text::upper(propria)) << razao;
            KelsaIdioma::Idioma::Mudar(KelsaIdioma::Lingua::Portugues);
        }

    // The helmet in use with its own paint: a file whose paint did not open, or one that holds only what he wears,
    // leaves the main button at EM USO, so the notice asks for no tap.
    PacoteDeCapacete quebrado;
    quebrado.Dados.Capacete = vendo;
    quebrado.Dados.Pintura = "arq:sumiu.png";
    // The paint cannot be found and there are no stickers, so his own orig:1 stays in view and the
    // helmet is as it was.
    m_Aba->AplicarPacote(quebrado);
    EXPECT_EQ(m_Aba->PinturaVista(), "orig:1");
    EXPECT_EQ(m_Aba->TextoDoAviso(), "IMPORTADO SEM A PINTURA, QUE NÃO ABRIU: NADA MUDOU NO CAPACETE");
    PacoteDeCapacete igual;
    igual.Dados.Capacete = vendo;
    igual.Dados.Pintura = "orig:1";
    m_Aba->AplicarPacote(igual);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "O ARQUIVO NÃO MUDA NADA NO CAPACETE");
    // With orig:2 the file differs from the orig:1 in use, so this time there is something to
    // apply and the notice asks for the tap.
    igual.Dados.Pintura = "orig:2";
    m_Aba->AplicarPacote(igual);
    EXPECT_EQ(m_Aba->TextoDoAviso(), "CAPACETE IMPORTADO: TOQUE EM APLICAR");
}

TEST_F(HelmetStickerEditorTest, AnExportWritesWhatIsOnScreenAndLeavesTheEditor) {
    std::string falha;
    // A real picture goes into the image store first, since the exported file has to carry the
    // sticker's image and not just its id.
    const std::optional<std::string> imagem = KelsaVadarez::ImagensDaVadarez::GuardarBytes(
        Figura(Color32(20, 200, 90, 255)), falha, KelsaVadarez::ImagensDaVadarez::SecaoCapacete, false);
    ASSERT_TRUE(imagem) << falha;
    const auto adesivo = novo(*imagem);
    adesivo->Giro = 45;
    m_Aba->VerPintura("orig:1");
    m_Aba->AoExportar();
    // The editor is left at once, while the file is still being written. That is why the exporting
    // state is checked after the wait.
    EXPECT_FALSE(m_Aba->Editando());
    run(0.5);
    EXPECT_FALSE(m_Aba->Exportando());
    EXPECT_EQ(m_Aba->TextoDoAviso(), "ARQUIVO SALVO NA PASTA DOCUMENTOS");

    const KelsaPersonagem::ModeloDeCapacete& modelo = *CatalogoDeCapacetes::Carregar()->Achar(m_Aba->Vendo());
    const std::string caminho = Files::join(KelsaVadarez::ArquivosDoAparelho::PastaNoComputador(),
                                            ArquivoDeCapacete::NomeDoArquivo(modelo.Nome));
    std::string erro;
    // The written file is read back with the game's own reader, so this covers the round trip of
    // helmet, paint and sticker.
    const std::optional<PacoteDeCapacete> lido = ArquivoDeCapacete::Ler(caminho, erro);
    ASSERT_TRUE(lido) << erro;
    EXPECT_EQ(lido->Dados.Capacete, modelo.Id);
    EXPECT_EQ(lido->Dados.Pintura, "orig:1") << "the paint looked at, not the stored one";
    ASSERT_EQ(lido->Dados.Adesivos.size(), 1u);
    EXPECT_FLOAT_EQ(lido->Dados.Adesivos[0]->Giro, 45);
    // No paint was stored for this helmet, and the one merely looked at during the export must not
    // become the stored one.
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo.Id), "") << "exporting stores nothing";
}

} // namespace
} // namespace KelsaMenu
