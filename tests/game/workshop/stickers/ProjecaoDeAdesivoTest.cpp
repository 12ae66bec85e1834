/*
 * Checks how a sticker placed in a flat view of a vehicle is cut out of the vehicle's surfaces.
 * Small walls with known corners stand in for the bodywork, so areas, texture coordinates and
 * triangle counts can be worked out by hand. Gerar takes the surfaces and one sticker, fills one
 * output piece for each surface, and can also report the part it used and the parts lying under
 * the sticker. The output pieces and the surfaces' scratch maps are reused between calls, so
 * several tests check that each call clears what the last one left.
 */
#include "game/workshop/stickers/ProjecaoDeAdesivo.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"
#include "support/EngineTest.h"

#include <cmath>

namespace {

using namespace KelsaVadarez;
using Superficie = ProjecaoDeAdesivo::Superficie;

/// A unit-high, two-metre-long wall at x, seen from the left side (looking along +x) when `deFrente`.
std::unique_ptr<Superficie> Parede(float x, bool deFrente, std::optional<std::string> chave, int indice) {
    // The winding decides which way the wall faces. For triangle 0, 3, 1 the edges are (0, 0, 2)
    // and (0, 1, 0), whose cross product is (-2, 0, 0), so it points at a viewer looking along +x.
    // The other order points away.
    auto superficie = std::make_unique<Superficie>();
    superficie->Indice = indice;
    superficie->Vertices =
        std::make_shared<const std::vector<Vec3>>(std::vector<Vec3>{{x, 0, -1}, {x, 1, -1}, {x, 1, 1}, {x, 0, 1}});
    superficie->Triangulos =
        deFrente ? std::vector<uint32_t>{0, 3, 1, 1, 3, 2} : std::vector<uint32_t>{0, 1, 3, 1, 2, 3};
    superficie->ChaveBase = "i:parede" + std::to_string(indice) + "#0";
    superficie->ChaveDaPeca = std::move(chave);
    return superficie;
}

// By default the sticker is a 0.4 m square centred on z = 0, y = 0.5, so on a wall from Parede it
// covers z from -0.2 to 0.2 and y from 0.3 to 0.7, clear of the wall's edges.
AdesivoDaMoto Adesivo(float tamanho = 0.4f) {
    AdesivoDaMoto adesivo;
    adesivo.Imagem = "cat:teste";
    adesivo.Vista = 0;
    adesivo.Centro = {0, 0.5f};
    adesivo.Tamanho = tamanho;
    return adesivo;
}

float Area(const ProjecaoDeAdesivo::Pedaco& pedaco) {
    float area = 0;
    // Testing t + 2 against the size, rather than subtracting from an unsigned size, keeps an
    // empty piece at area 0 and skips an incomplete last triple.
    for (size_t t = 0; t + 2 < pedaco.Triangulos.size(); t += 3) {
        const Vec3 a = pedaco.Posicoes[pedaco.Triangulos[t]], b = pedaco.Posicoes[pedaco.Triangulos[t + 1]],
                   c = pedaco.Posicoes[pedaco.Triangulos[t + 2]];
        area += 0.5f * cross(b - a, c - a).length();
    }
    return area;
}

TEST(ProjecaoDeAdesivo, GridFollowsTheStickersShapeWithinItsBounds) {
    struct Caso {
        float hw, hh;
        int gx, gy;
    };
    for (const Caso caso :
         {Caso{1, 1, 64, 64}, Caso{0.4f, 0.1f, 64, 16}, Caso{4, 0.1f, 64, 4}, Caso{0.1f, 0.4f, 16, 64}})
        EXPECT_EQ(ProjecaoDeAdesivo::Grade(caso.hw, caso.hh), std::pair(caso.gx, caso.gy)) << caso.hw << " " << caso.hh;
}

TEST(ProjecaoDeAdesivo, LiesOnTheNearFaceLiftedAndMappedOntoTheWholeImage) {
    ProjecaoDeAdesivo::Superficies superficies;
    superficies.push_back(Parede(0, true, "p:perto", 0));
    std::vector<ProjecaoDeAdesivo::Pedaco> saida(1);
    AdesivoDaMoto adesivo = Adesivo();

    const int triangulos = ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida);
    // This is a reference into saida, so the comparisons with it have to come before saida is
    // filled again with the larger sticker below.
    const ProjecaoDeAdesivo::Pedaco& pedaco = saida[0];
    EXPECT_EQ(triangulos * 3, static_cast<int>(pedaco.Triangulos.size()));
    // The wall's two triangles, cut to the 0.4 m square.
    EXPECT_NEAR(Area(pedaco), 0.16f, 1e-4f);
    // Each vertex must carry its own normal and texture coordinate. At z = -0.2 the first
    // coordinate is 1 and at z = 0.2 it is 0; the second runs from 0 at y = 0.3 to 1 at y = 0.7.
    for (size_t i = 0; i < pedaco.Posicoes.size(); ++i) {
        const Vec3 p = pedaco.Posicoes[i];
        EXPECT_NEAR(p.x, -ProjecaoDeAdesivo::k_Descolar, 1e-6f) << "lifted toward the viewer";
        EXPECT_TRUE(isNear(pedaco.Normais[i], {-1, 0, 0}));
        // Seen from the left, the view's right runs along -z.
        EXPECT_NEAR(pedaco.Uvs[i].x, -p.z / 0.4f + 0.5f, 1e-4f);
        EXPECT_NEAR(pedaco.Uvs[i].y, (p.y - 0.3f) / 0.4f, 1e-4f);
    }

    adesivo.Espelhar = true;
    std::vector<ProjecaoDeAdesivo::Pedaco> espelhada(1);
    ProjecaoDeAdesivo::Gerar(superficies, &adesivo, espelhada);
    ASSERT_EQ(espelhada[0].Posicoes, pedaco.Posicoes) << "mirroring leaves the geometry alone";
    // Mirroring only turns the image round: a vertex that had u = 0.25 now has 0.75.
    for (size_t i = 0; i < pedaco.Uvs.size(); ++i) EXPECT_FLOAT_EQ(espelhada[0].Uvs[i].x, 1 - pedaco.Uvs[i].x);

    // Uncut, the two triangles share their corners.
    AdesivoDaMoto grande = Adesivo(2.4f);
    // At 2.4 m the sticker overhangs the 2 m by 1 m wall on every side, so no triangle is clipped
    // and no vertex is added.
    EXPECT_EQ(ProjecaoDeAdesivo::Gerar(superficies, &grande, saida), 2);
    EXPECT_EQ(saida[0].Posicoes.size(), 4u);

    // Turned 45 degrees, the square still covers its area.
    adesivo.Giro = 45;
    // The turned square's corners lie 0.283 m from its centre, still inside the wall, so none of
    // the area is lost to the edges.
    ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida);
    EXPECT_NEAR(Area(saida[0]), 0.16f, 1e-4f);
    for (const int valor : superficies[0]->Mapa) EXPECT_EQ(valor, -1) << "the vertex map is given back";
}

TEST(ProjecaoDeAdesivo, InvalidOrMissingStickersLayNothingAndEmptyThePieces) {
    ProjecaoDeAdesivo::Superficies superficies;
    superficies.push_back(Parede(0, true, "p:perto", 0));
    std::vector<ProjecaoDeAdesivo::Pedaco> saida(1);
    // At {3, 3} the sticker starts 2.8 m out along both axes, while the wall ends at 1, so a valid
    // sticker can still miss everything.
    AdesivoDaMoto semTamanho = Adesivo(0), semCentro = Adesivo(), longe = Adesivo();
    semCentro.Centro.x = std::nanf("");
    longe.Centro = {3, 3};
    for (const AdesivoDaMoto* adesivo :
         std::initializer_list<const AdesivoDaMoto*>{&semTamanho, &semCentro, &longe, nullptr}) {
        // The piece and the used key start with stale contents, so the checks below fail if Gerar
        // returns early without clearing them.
        saida[0].Triangulos = {0, 1, 2};
        std::string usada = "antiga";
        EXPECT_EQ(ProjecaoDeAdesivo::Gerar(superficies, adesivo, saida, nullptr, &usada), 0);
        EXPECT_TRUE(saida[0].Vazio());
        EXPECT_EQ(usada, "");
    }
}

/// A near wall, a wall 0.2 m behind it, and the far side of the vehicle, which faces away.
class TresParedes : public testing::Test {
protected:
    ProjecaoDeAdesivo::Superficies superficies;
    // One piece for each surface, matched by position: saida[1] holds what was laid on the surface
    // whose Indice is 1.
    std::vector<ProjecaoDeAdesivo::Pedaco> saida{3};

    TresParedes() {
        superficies.push_back(Parede(0, true, "p:perto", 0));
        superficies.push_back(Parede(0.2f, true, "p:atras", 1));
        superficies.push_back(Parede(0.5f, false, "p:outroLado", 2));
    }
};

TEST_F(TresParedes, AWholeVehicleStickerKeepsToWhatIsNearestAndNeverShowsThroughTheFarSide) {
    AdesivoDaMoto adesivo = Adesivo();
    // This value spreads the sticker over the whole vehicle. Left at its default, as in the other
    // tests, the sticker goes on a single part and the used key names it; here the key comes back
    // empty.
    adesivo.Onde = 1;
    std::string usada = "antiga";
    EXPECT_GT(ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida, nullptr, &usada), 0);
    EXPECT_FALSE(saida[0].Vazio());
    EXPECT_TRUE(saida[1].Vazio()) << "hidden behind the near wall";
    EXPECT_TRUE(saida[2].Vazio()) << "the far side faces away";
    EXPECT_EQ(usada, "");
}

// With no part asked for, or one that can't take the sticker, the most visible part is used. The
// far side counts as not under the sticker because it faces away, although it lies behind the same
// square.
TEST_F(TresParedes, AOnePartStickerTakesItsPartOrTheMostVisibleOne) {
    struct Caso {
        std::string pedida;
        std::string usada;
        int pedaco;
    };
    // A part asked for is covered even where another part hides it; one not under the sticker gives way.
    for (const Caso& caso : {Caso{"p:atras", "p:atras", 1}, Caso{"", "p:perto", 0}, Caso{"p:nenhuma", "p:perto", 0},
                             Caso{"p:outroLado", "p:perto", 0}}) {
        AdesivoDaMoto adesivo = Adesivo();
        adesivo.Peca = caso.pedida;
        std::string usada;
        EXPECT_GT(ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida, nullptr, &usada), 0) << caso.pedida;
        EXPECT_EQ(usada, caso.usada);
        // The same pieces serve every case, so this also proves that the piece filled by the
        // previous case was emptied.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(saida[i].Vazio(), i != caso.pedaco) << caso.pedida << " piece " << i;
    }
}

TEST_F(TresParedes, ListsThePartsUnderTheStickerMostVisibleFirst) {
    AdesivoDaMoto adesivo = Adesivo();
    adesivo.Peca = "p:atras";
    std::vector<ProjecaoDeAdesivo::PecaSob> pecas;
    std::string usada;
    ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida, &pecas, &usada);
    // The far side is left out of the list as it faces away; the hidden wall is listed, since it
    // faces the viewer.
    ASSERT_EQ(pecas.size(), 2u);
    EXPECT_EQ(pecas[0].Chave, "p:perto");
    // A square sticker has a 64 by 64 grid, and a cell counts for the part nearest the viewer in
    // it. The near wall wins all 4096 cells, which leaves the wall behind it with 0.
    EXPECT_EQ(pecas[0].Celulas, 64 * 64);
    EXPECT_EQ(pecas[1].Chave, "p:atras");
    EXPECT_EQ(pecas[1].Celulas, 0);
    EXPECT_EQ(usada, "p:atras") << "the asked part stays, though hidden";
    EXPECT_FALSE(saida[1].Vazio());
    // The lookup tables kept on the surfaces must be back at -1 after the call, or the next
    // sticker would meet entries from this one.
    for (const auto& superficie : superficies)
        for (const int global : superficie->Global) EXPECT_EQ(global, -1);
}

TEST(ProjecaoDeAdesivo, FacingIsTestedWithTheNormalAMirrorFlips) {
    ProjecaoDeAdesivo::Superficies superficies;
    superficies.push_back(Parede(0, true, "p:perto", 0));
    // The vertices and winding are unchanged; the flag alone reverses the normal, so a wall that
    // faced the viewer now counts as facing away.
    superficies[0]->Espelhada = true;
    std::vector<ProjecaoDeAdesivo::Pedaco> saida(1);
    AdesivoDaMoto adesivo = Adesivo();
    EXPECT_EQ(ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida), 0);

    // A wall turned 85 degrees from the view is too steep to take the sticker; one at 80 degrees takes it.
    for (const auto& [graus, espera] : {std::pair{85.0f, 0}, std::pair{80.0f, 2}}) {
        ProjecaoDeAdesivo::Superficies inclinada;
        inclinada.push_back(Parede(0, true, "p:perto", 0));
        inclinada[0]->MotoDoLocal = Mat4::trs({0, 0, 0}, Quat::euler({0, graus, 0}));
        // Three metres is wider than the wall at either angle, so only the steepness decides the
        // outcome. The expected 2 is compared only as more than none, not as an exact count.
        AdesivoDaMoto largo = Adesivo(3);
        EXPECT_EQ(ProjecaoDeAdesivo::Gerar(inclinada, &largo, saida) > 0, espera > 0) << graus;
    }
}

TEST(ProjecaoDeAdesivo, WeldedIslandsKeepTheirKeysAndCanBeAskedFor) {
    // Two squares, the first drawn with its own copy of each corner: a welded mesh splits into them.
    auto superficie = std::make_unique<Superficie>();
    superficie->ChaveBase = "i:corpo#0";
    superficie->Vertices =
        std::make_shared<const std::vector<Vec3>>(std::vector<Vec3>{{0, 0, -1},
                                                                    {0, 0, -0.2f},
                                                                    {0, 1, -1},
                                                                    {0, 1, -1},
                                                                    {0, 0, -0.2f},
                                                                    {0, 1, -0.2f}, // behind, on the left
                                                                    {0, 0, 0.2f},
                                                                    {0, 0, 1},
                                                                    {0, 1, 0.2f},
                                                                    {0, 1, 1}});
    superficie->Triangulos = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 9};
    // Triangles 0 and 1 share no vertex index, only equal positions, so islands have to be joined
    // by position.
    ProjecaoDeAdesivo::CalcularIlhas(*superficie);
    // Each key ends in the number of the island's first triangle: the second square starts at
    // triangle 2, hence "#2" and not "#1".
    EXPECT_EQ(superficie->ChaveDaIlha, (std::vector<std::string>{"i:corpo#0#0", "i:corpo#0#2"}));
    EXPECT_EQ(superficie->IlhaDoTriangulo, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(superficie->Pecas(), 2);

    ProjecaoDeAdesivo::Superficies superficies;
    superficies.push_back(std::move(superficie));
    std::vector<ProjecaoDeAdesivo::Pedaco> saida(1);
    AdesivoDaMoto adesivo = Adesivo(2.4f);
    adesivo.Centro = {0, 0.5f};
    adesivo.Peca = "i:corpo#0#2";
    std::string usada;
    // The sticker is large enough to cover both squares, so the two triangles show that the asked
    // key keeps the other island out.
    EXPECT_EQ(ProjecaoDeAdesivo::Gerar(superficies, &adesivo, saida, nullptr, &usada), 2);
    EXPECT_EQ(usada, "i:corpo#0#2");
    for (const Vec3& p : saida[0].Posicoes) EXPECT_GE(p.z, 0.2f - 1e-5f) << "only the asked island";

    Vec2 centro;
    ASSERT_TRUE(ProjecaoDeAdesivo::CentroNaVista(superficies, "i:corpo#0#0", 0, centro));
    // The first island runs from z = -1 to -0.2 with its middle at -0.6, and since the view's
    // right is -z, that reads as 0.6.
    EXPECT_NEAR(centro.x, 0.6f, 1e-4f);
    EXPECT_NEAR(centro.y, 0.5f, 1e-4f);
    EXPECT_FALSE(ProjecaoDeAdesivo::CentroNaVista(superficies, "i:corpo#0#0", 1, centro)) << "its back in this view";
    EXPECT_TRUE(isNear(ProjecaoDeAdesivo::CentroDaIlha(superficies[0].get(), 1), {0, 0.5f, 0.6f}));
    // The mesh has only islands 0 and 1; an index past them gives a default vector instead of
    // reading beyond the list.
    EXPECT_TRUE(isNear(ProjecaoDeAdesivo::CentroDaIlha(superficies[0].get(), 5), {}));

    Vec3 minimo, maximo;
    // The box is in the view's axes: z from -1 to 1 becomes x from -1 to 1, height stays y, and
    // the flat mesh at x = 0 has no depth.
    ASSERT_TRUE(ProjecaoDeAdesivo::Caixa(superficies, 0, minimo, maximo));
    EXPECT_TRUE(isNear(minimo, {-1, 0, 0}));
    EXPECT_TRUE(isNear(maximo, {1, 1, 0}));
}

} // namespace
