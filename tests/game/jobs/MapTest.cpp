/*
 * Checks how places, vehicles and the current objective become icons on the job minimap. The tests
 * put a few objects in the world, let frames or seconds pass, then read the result on two sides:
 * the point list of IconesDoMapa and the pictures that stand on the minimap. The two can differ,
 * since a point may exist without an icon. The icon catalogue, the navigator and the fixed weather
 * and hour are shared and reached through static calls, so they are set before time is allowed to
 * run.
 */
#include "JobsTest.h"

#include "content/jobs/MinimapScreen.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/gps/ImagemDoMinimapa.h"
#include "game/jobs/map/CatalogoDeIconesDoMapa.h"
#include "game/jobs/map/IconesDoMapa.h"
#include "game/jobs/map/MarcaNoMapa.h"
#include "game/jobs/map/ObjetivoDoMapa.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/Navegador.h"
#include "game/world/weather/SistemaClimatico.h"

namespace {

using namespace KelsaMapa;
using enum CategoriaDoMapa;

class MapTest : public JobsTest {
protected:
    // Gives the first match in list order, or null. The pointer is borrowed from the list's own
    // smart pointer, so use it at once and do not hold it over a frame.
    static const PontoDoMapa* point(CategoriaDoMapa category) {
        for (const auto& point : IconesDoMapa::Pontos())
            if (point->Categoria == category) return point.get();
        return nullptr;
    }

    /// The disc of that category's icon on the minimap, while it shows.
    static Ref<Picture> icon(CategoriaDoMapa category) {
        // The search goes from the drawing up to its parent: the sprite tells the category, while
        // the parent disc has the colour and position the tests read. It compares with the
        // catalogue's present row, so it follows a row that was replaced.
        for (const Ref<Picture>& glyph : Find::all<Picture>())
            if (glyph->name() == "Desenho" &&
                glyph->sprite() == CatalogoDeIconesDoMapa::Atual().Pegar(category).Desenho)
                return glyph->transform()->parent()->get<Picture>();
        return nullptr;
    }
};

TEST_F(MapTest, EveryCategoryHasItsArtAndAnyNumberARow) {
    CatalogoDeIconesDoMapa& catalogue = CatalogoDeIconesDoMapa::Atual();
    EXPECT_TRUE(catalogue.Fundo() && catalogue.SetaDaBorda());
    for (const CategoriaDoMapa category : CatalogoDeIconesDoMapa::Categorias())
        EXPECT_TRUE(catalogue.Pegar(category).Desenho) << int(category);
    // Number 13 gets a row named by the number itself, and -1 is answered with a row that has no
    // drawing.
    EXPECT_EQ(catalogue.Pegar(CategoriaDoMapa(13)).Nome, "13");
    EXPECT_FALSE(catalogue.Pegar(CategoriaDoMapa(-1)).Desenho);
}

TEST_F(MapTest, AWaypointsOwnerAndNameGiveItsIcon) {
    // The owner's case matters: Encomendas with the warehouse waypoint gives Coleta, while
    // encomendas with the same name falls to Entrega.
    const std::tuple<const char*, const char*, CategoriaDoMapa> cases[] = {
        {"Eletricista", "Waypoint - Escada", VeiculoDoTrabalho},
        {"BancoRuv", "GARAGEM", Garagem},
        {"BancoRuv", "anything", DestinoMarcado},
        {"Frutas", "Autoescola: point 3", PontoDaAula},
        {"Encomendas", "Waypoint - Galpão", Coleta},
        {"", "", Entrega},
        {"encomendas", "Waypoint - Galpão", Entrega},
        {"encomendas", "Waypoint - Galpão", Entrega}};
    for (const auto& [owner, name, category] : cases)
        EXPECT_EQ(ObjetivoDoMapa::Resolver(owner, name), category) << name;
    // The last two rows are the same pair, so one warning for the whole table means that a
    // repeated miss is not logged again.
    EXPECT_EQ(takeLog(LogLevel::Warning, "alvo sem categoria"), 1);
}

TEST_F(MapTest, TheScanLooksTwoLevelsIntoTheRootGroupsAndReportsWhatIsMissing) {
    // The third argument is the parent. The group hangs under a root, so its children are two
    // levels down and within reach; Cavalo, under the second DelegaciaPoint, is one level too
    // deep.
    const Ref<SceneObject> group = put("Group", {}, put("--- MUNDO ---", {}));
    put(" DelegaciaPoint ", {1, 0, 0}, group);
    put("Cavalo", {}, put("DelegaciaPoint", {2, 0, 0}, group));
    put("ArvoreLenha", {10, 0, 0}, group);
    put("ArvoreLenha (2)", {30, 0, 0}, group);

    PontosDoMapa places;
    std::vector<std::string> missing;
    VarreduraDoMapa::Varrer(places, &missing);
    std::map<CategoriaDoMapa, float> found;
    for (const auto& place : places) found[place->Categoria] = place->Posicao.x;
    // Of the two police points the one at x = 1 is taken, although its name has blanks around it.
    // The trees at 10 and 30 become one place at their middle, 20. A category not found would read
    // 0 here.
    EXPECT_EQ(found[Delegacia], 1);
    EXPECT_EQ(found[TrabalhoLenhador], 20);
    EXPECT_EQ(std::ranges::count(missing, "Cavalo"), 1);
    EXPECT_TRUE(VarreduraDoMapa::AcharNosGrupos("delegaciapoint"));
    EXPECT_FALSE(VarreduraDoMapa::AcharPorNome("delegaciapoint"));
}

TEST_F(MapTest, PlacesDimOutOfHoursAndGiveWayToTheObjective) {
    start([] {
        put("Ponto de Fruta", {50, 0, 0});
        put("DelegaciaPoint", {0, 0, 50});
    });
    KelsaClima::SistemaClimatico::FixarClima(KelsaClima::TipoDeClima::Limpo);
    KelsaClima::SistemaClimatico::FixarHora(22);
    run(1.3);
    EXPECT_FLOAT_EQ(icon(TrabalhoFrutas)->color().a, 0.45f);
    EXPECT_FLOAT_EQ(icon(Delegacia)->color().a, 1);

    // The objective lands 10 m from the police point at z = 50, near enough for that place's icon
    // to give way.
    KelsaTrabalhos::Navegador::Apontar("EntregaJa", {0, 0, 60}, Color::red(), "Waypoint - Restaurante");
    frame();
    EXPECT_FALSE(icon(Delegacia));
    EXPECT_TRUE(point(Coleta));
    EXPECT_FALSE(icon(Coleta)) << "inside the window the needle stands for it";
    EXPECT_TRUE(Find::byName("Agulha do GPS"));
}

TEST_F(MapTest, AParcelsDepotThatComesLateIsFoundByTheSecondSearch) {
    start();
    // Seventy steps of 0.1 s are 7 s. The depot comes at 7 s, is still unknown at 14 s and known
    // by 16 s, which puts the second search between those two.
    frame(70, 0.1);
    put("PointEncomendas", {100, 0, 0});
    frame(70, 0.1);
    EXPECT_FALSE(point(TrabalhoEncomendas));
    frame(20, 0.1);
    EXPECT_TRUE(point(TrabalhoEncomendas));
}

TEST_F(MapTest, AFarThingIsPinnedToTheMinimapsEdgeOnItsOwnSideAndSirensBlink) {
    start();
    const Ref<MarcaNoMapa> car = put("Road block", {20, 0, 0})->add<MarcaNoMapa>();
    car->m_Segue = true;
    car->DefinirCategoria(Blitz);
    CatalogoDeIconesDoMapa& catalogue = CatalogoDeIconesDoMapa::Atual();
    IconeDoMapa row = catalogue.Pegar(Blitz);
    catalogue.Substituir(CatalogoDeIconesDoMapa::Borda(row));
    catalogue.Avisar();
    run(0.3);
    const Ref<Picture> disc = icon(Blitz);
    ASSERT_TRUE(disc);
    const Ref<SceneObject> arrow = disc->transform()->find("Seta")->object();
    // At this zoom 20 m east is about 22 units, well inside the window, so no arrow shows.
    EXPECT_NEAR(disc->uiRect()->position().x, 22, 1);
    EXPECT_FALSE(arrow->activeSelf());

    const Color before = disc->color();
    car->transform()->setPosition({0, 0, -900});
    frame(15);
    EXPECT_NE(disc->color(), before);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_LT(disc->uiRect()->position().y, -50);
    // With the icon on the bottom side, the arrow's lowest corner is the part most likely to be
    // cut off by the mask.
    const Rect window = minimap::HalvikMarksCanvas::Instance()->Minimap.MaskImage->uiRect()->screenRect();
    EXPECT_TRUE(window.contains(arrow->get<UiRect>()->screenRect().min()));

    // An arrow that keeps pointing one way along its side is left where it stands: it must still follow the icon's
    // size when the icon is dressed again, and turn when the point goes round to another side.
    const Ref<UiRect> tip = arrow->get<UiRect>();
    const float reach = -tip->position().y;
    EXPECT_GT(reach, 0);
    car->transform()->setPosition({40, 0, -900});
    frame(3);
    EXPECT_NEAR(tip->position().y, -reach, 0.01f);
    row.Tamanho *= 2;
    catalogue.Substituir(row);
    catalogue.Avisar();
    frame(3);
    EXPECT_LT(tip->position().y, -reach - 5);
    car->transform()->setPosition({900, 0, 0});
    frame(3);
    EXPECT_NEAR(tip->position().y, 0, 0.01f);
    EXPECT_GT(math::abs(tip->position().x), reach);
    EXPECT_NEAR(math::abs(math::deltaAngle(0, tip->transform()->localRotation().eulerAngles().z)), 90, 0.5f);

    // In a corner the arrow turns to point from the icon to where the thing is.
    car->transform()->setPosition({900, 0, -900});
    frame(3);
    const Vec2 out = tip->position().normalized();
    EXPECT_GT(math::abs(out.x), 0.1f);
    EXPECT_GT(math::abs(out.y), 0.1f);
    // The arrow's art points up at zero rotation while atan2 counts from the right, hence the 90
    // degrees taken off: straight down is -90 - 90 = -180.
    const Quat pointing = Quat::euler(0, 0, math::atan2Deg(out.y, out.x) - 90);
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped.
    EXPECT_GT(math::abs(dot(tip->transform()->localRotation(), pointing)), 0.99999f);
}

// The window's icons are placed through one change of space found each frame: it must stay the one that the
// picture's and the window's ancestors give, as the minimap turns and zooms under him.
TEST_F(MapTest, AMovingIconStandsOverItsPointAsTheMinimapTurns) {
    start();
    const Ref<MarcaNoMapa> car = put("Patrol", {12, 0, 18})->add<MarcaNoMapa>();
    car->m_Segue = true;
    car->DefinirCategoria(Blitz);
    run(0.3);
    const Ref<Picture> disc = icon(Blitz);
    ASSERT_TRUE(disc);
    const Ref<UiRect> layer = disc->transform()->parent()->get<UiRect>();
    ASSERT_EQ(layer->name(), "Icones do Mapa (moveis)");
    const minimap::HmkMapProfile& profile = *ImagemDoMinimapa::Perfil();
    const Ref<Picture> city = ImagemDoMinimapa::Achar(profile);
    for (const float heading : {0.0f, 35.0f, 200.0f}) {
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place({3, 0, -2},
                                                                                      Quat::euler(0, heading, 0));
        // The car moves half a metre on each pass as well, so a position kept from the pass before
        // would miss the tolerance.
        car->transform()->translate({0.5f, 0, 0});
        frame(3);
        // The expected place is found the long way: world to the city picture's rectangle, out
        // through the picture's transform, then into the layer's space. The centre is taken off
        // because the icon's position counts from there.
        const Vec2 inPicture = GpsDoMapa::NoRetangulo(city->rect(), profile.MapBounds, car->transform()->position());
        const Vec3 onScreen = city->transform()->transformPoint(Vec3(inPicture));
        const Vec2 expected = layer->transform()->inverseTransformPoint(onScreen).xy() - layer->rect().center();
        EXPECT_LT(distance(disc->uiRect()->position(), expected), 0.01f) << heading;
    }
}

TEST_F(MapTest, AMissingMinimapIsLookedForLessAndLessOften) {
    start();
    run(0.3);
    ASSERT_TRUE(Find::byName("Icones do Mapa (lugares)"));
    destroyNow(Find::byName("Minimapa").get());
    destroyNow(Find::byName("Halvik Marks").get());
    // Searches now at 0, 0.5, 1.5, 3.5 and 7.5 s.
    run(3.7);
    // The minimap returns at 3.7 s, just after the search at 3.5 s has failed. At 7.2 s the icons
    // are still missing, and at 7.8 s the search at 7.5 s has found it.
    content::addMinimap();
    run(3.5);
    EXPECT_FALSE(Find::byName("Icones do Mapa (lugares)"));
    run(0.6);
    EXPECT_TRUE(Find::byName("Icones do Mapa (lugares)"));
}

} // namespace
