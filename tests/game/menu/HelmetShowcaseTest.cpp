/*
 * Builds the helmet stage on a picture of 1490 by 430 units and checks its two modes: a turning
 * view and a flat view used for placing stickers. Mostrar sets the model and its paint, Mostrar2D
 * switches to a flat side and frames it, and Sair2D goes back to turning. In the flat view, points
 * travel from screen to sticker coordinates through TelaParaVista and on to the picture through
 * VistaParaLocal, and the tests compare both ends.
 */
#include "support/GameTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/menu/showcase/PreviaDeCapacete.h"

namespace KelsaMenu {
namespace {

using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::ModeloDeCapacete;

class HelmetShowcaseTest : public GameTest {
protected:
    HelmetShowcaseTest() {
        m_Imagem->uiRect()->place(Placement::topLeft(200, 100, 1490, 430));
        m_Previa = PreviaDeCapacete::Criar(m_Imagem, Color::white());
        frame();
    }
    static const ModeloDeCapacete& modelo(int indice) {
        const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
        EXPECT_TRUE(catalogo && int(catalogo->Capacetes.size()) > indice);
        return catalogo->Capacetes[indice];
    }
    Camera& camera() const { return *m_Previa->getInChildren<Camera>(); }
    /// The picture's height share, from its bottom, at which a sticker point shows.
    float alturaNaImagem(Vec2 ponto) const {
        const Rect area = m_Imagem->uiRect()->rect();
        // 0 is the picture's bottom edge and 1 its top, whatever the rectangle's origin is.
        return (m_Previa->VistaParaLocal(ponto).y - area.y) / area.height;
    }

    Ref<RawPicture> m_Imagem = ui::node(ui::overlay("Tela"), "Render")->add<RawPicture>();
    Ref<PreviaDeCapacete> m_Previa;
};

TEST_F(HelmetShowcaseTest, ANewPaintOnlyRepaintsAndNoModelTakesTheHelmetAway) {
    EXPECT_TRUE(isNear(m_Previa->transform()->position(), {520, -3000, 40}));
    m_Previa->Mostrar(&modelo(0), nullptr);
    const Ref<KelsaPersonagem::PecasDoCapacete> capacete = m_Previa->Capacete();
    ASSERT_TRUE(capacete);
    EXPECT_EQ(capacete->object()->layer(), Vitrine::Camada);
    const Vec3 onde = camera().transform()->localPosition();

    const Asset<Texture> pintura = Texture::create(4, 4);
    m_Previa->Mostrar(&modelo(0), pintura);
    EXPECT_EQ(m_Previa->Capacete(), capacete) << "the same model is not built again";
    EXPECT_TRUE(isNear(camera().transform()->localPosition(), onde));

    m_Previa->Mostrar(nullptr, nullptr);
    frame();
    // This reference was taken before the removal, so it turning false shows that the helmet
    // object itself was destroyed, not just let go by the stage.
    EXPECT_FALSE(capacete);
    EXPECT_FALSE(m_Previa->Capacete());
    m_Previa->Mostrar(&modelo(1), nullptr);
    EXPECT_TRUE(m_Previa->Capacete());
    EXPECT_EQ(m_Previa->Capacete()->Modelo().Id, modelo(1).Id);
}

TEST_F(HelmetShowcaseTest, TheFlatViewStandsStillKeepsItsTopBandFreeAndMapsPointsBothWays) {
    m_Previa->Mostrar(&modelo(0), nullptr);
    EXPECT_EQ(m_Previa->UnidadesPorMetro(), 0) << "the turning view has no scale";
    EXPECT_EQ(m_Previa->PixelsPorMetro(), 0);

    // The side view of a helmet is decided by its height.
    Rect caixa;
    m_Previa->Mostrar2D(VistaDoAdesivo::Esquerda);
    ASSERT_TRUE(m_Previa->CaixaNaVista(caixa));
    EXPECT_TRUE(camera().orthographic);
    const float topo = alturaNaImagem({caixa.x + caixa.width / 2, caixa.yMax()});
    const float pe = alturaNaImagem({caixa.x + caixa.width / 2, caixa.y});
    // The view is 1.1 times the helmet's height, so the helmet fills 1 / 1.1 = 0.909 of the
    // picture.
    EXPECT_NEAR(topo - pe, 1 / 1.1f, 1e-3f) << "the whole height, with a tenth to spare";
    m_Previa->MargemDeCima2D = 100.f / 430;
    // A new top margin takes effect when the flat view is framed again, so each change is followed
    // by this call.
    m_Previa->Mostrar2D(VistaDoAdesivo::Esquerda);
    EXPECT_LT(alturaNaImagem({caixa.x, caixa.yMax()}), 1 - 100.f / 430);
    // The band leaves 1 - 100 / 430 = 0.767 of the height. The helmet takes 0.909 of that, and
    // half of the rest lies below it: 0.767 × 0.0909 / 2 = 0.035.
    EXPECT_NEAR(alturaNaImagem({caixa.x, caixa.y}), 0.035f, 0.002f) << "the band is taken from above the helmet";
    const float comMetade = [&] {
        m_Previa->MargemDeCima2D = 0.5f;
        m_Previa->Mostrar2D(VistaDoAdesivo::Esquerda);
        return camera().orthographicSize;
    }();
    m_Previa->MargemDeCima2D = 3;
    m_Previa->Mostrar2D(VistaDoAdesivo::Esquerda);
    EXPECT_FLOAT_EQ(camera().orthographicSize, comMetade) << "more than half acts as half";

    m_Previa->MargemDeCima2D = 100.f / 430;
    m_Previa->Mostrar2D(VistaDoAdesivo::Frente);
    // A local point is sent to the screen, read back as a sticker point and returned to local, so
    // an error in either direction shows as a shift from (300, -50).
    const Vec2 dentro = m_Imagem->uiRect()->toScreen({300, -50});
    Vec2 ponto;
    ASSERT_TRUE(m_Previa->TelaParaVista(dentro, ponto));
    EXPECT_NEAR(m_Previa->VistaParaLocal(ponto).x, 300, 0.5f);
    EXPECT_NEAR(m_Previa->VistaParaLocal(ponto).y, -50, 0.5f);
    // orthographicSize is half the visible height, so the picture's 430 units cover twice that
    // size.
    EXPECT_NEAR(m_Previa->UnidadesPorMetro(), 430 / (2 * camera().orthographicSize), 1e-3f);
    EXPECT_GT(m_Previa->PixelsPorMetro(), 0);

    const float angulo = m_Previa->Angulo();
    m_Previa->ComecarArraste();
    m_Previa->Arrastar(200, 0.016f);
    m_Previa->TerminarArraste();
    run(1);
    EXPECT_EQ(m_Previa->Angulo(), angulo) << "flat, it neither spins nor follows the finger";

    m_Previa->Sair2D();
    EXPECT_FALSE(camera().orthographic);
    run(0.5);
    // 14 degrees a second for half a second is 7.
    EXPECT_NEAR(m_Previa->Angulo() - angulo, 7, 0.3f) << "back at 14 degrees a second at once";
}

} // namespace
} // namespace KelsaMenu
