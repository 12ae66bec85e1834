/*
 * Checks how a modular wheel is assembled from a catalogue and a choice: tyre, rim, disc and
 * caliper, with their scale, facing and materials. The fixture builds a small catalogue in memory,
 * and the tests change one entry or one field of the choice, call RodaModular::Montar and look at
 * the named children it made. Montar gives back null when it cannot build. The last test covers
 * Medir, which reads the centre, radius and width of a wheel from its renderers.
 */
#include "game/workshop/car/rodas/RodaModular.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/workshop/PincaDeFreio.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaRodas;

/// Two sizes, the first with three rim designs told apart by their meshes.
class RodaModularTest : public EngineTest {
protected:
    // The catalogue holds just enough to be valid, so a test can take one piece away and know that
    // this piece is the reason for a refusal.
    RodaModularTest() {
        catalogo = makeAsset<CatalogoDeRodas>();
        catalogo->MaterialDoAro = Material::lit("aro", Color::white());
        catalogo->MateriaisDoPneu = {Material::lit("pneu", Color::black())};
        catalogo->Disco = primitives::cylinder();
        catalogo->Pinca = primitives::cube();
        catalogo->MaterialDaPinca = Material::lit("pinca", Color::red());
        catalogo->MaterialDaPincaSecundario = Material::lit("parafusos", Color::black());
        catalogo->CentroDaPinca = {0, 0.1f, 0.1f}; // modelled ahead of the axle: it must end up behind
        // Each rim is a copy of the same cube, so the shapes are equal but the assets differ, and
        // a comparison of mesh pointers tells which design was picked.
        for (int i = 0; i < 3; ++i) aros.push_back(primitives::cube()->copy());
        MedidaDePneu grande{.Nome = "225/40R18", .Largura = 225, .Perfil = 40, .Aro = 18};
        grande.Pneu = primitives::cylinder();
        grande.Raio = 0.33f;
        grande.MeiaLargura = 0.11f;
        for (const Asset<Mesh>& aro : aros) grande.Modelos.push_back({"desenho", aro, Vec3::one()});
        // Copied after the designs were added, so both sizes offer the same three rims. Radius is
        // what tells them apart: 0.33 against 0.32.
        MedidaDePneu pequena = grande;
        pequena.Nome = "195/65R16";
        pequena.Raio = 0.32f;
        catalogo->Medidas = {grande, pequena};
        pai = SceneObject::create("Pivo")->transform();
    }

    // A raio or largura of 0 means there is no old wheel to fit to, so the size follows from the
    // choice alone.
    Ref<RodaModular> montar(const EscolhaDeRodas& escolha, float raio = 0, float largura = 0, int lado = 1) {
        return RodaModular::Montar(catalogo.get(), &escolha, pai, nullptr, lado, true, false, {}, pai->position(),
                                   pai->rotation(), raio, largura);
    }
    // Looks a part up by its name under the wheel and gives null when the wheel was built without
    // it.
    static Ref<MeshRenderer> peca(const RodaModular& roda, std::string_view nome) {
        const Ref<Transform> filho = roda.transform()->find(nome);
        return filho ? filho->get<MeshRenderer>() : nullptr;
    }

    Asset<CatalogoDeRodas> catalogo;
    std::vector<Asset<Mesh>> aros;
    Ref<Transform> pai;
};

TEST_F(RodaModularTest, TheSizeIsHeldAndFittedToTheWheelItReplaces) {
    struct Case {
        float diametro, largura, raioOriginal, larguraOriginal;
        Vec3 escala; // of the tyre: width x diameter, diameter, diameter
    };
    // A diameter factor of 2, times the fit of the 0.33 tyre to an original radius of 0.30, is
    // about 1.818.
    const float ajuste = 2 * 0.30f / 0.33f;
    const Case cases[] = {
        {1, 1, 0, 0, {1, 1, 1}},
        {3, 1, 0.30f, 0, {ajuste, ajuste, ajuste}}, // 3 is held to 2 before the fit
        {1, 1, 0, 0.11f, {0.7f, 1, 1}},             // a ratio of 0.5 is raised to 0.7
        {1, 0.1f, 0, 0, {0.55f, 1, 1}},             // 0.5 at least, then 0.55 at least
        {1, 1.9f, 0, 0.44f, {2, 1, 1}},             // a ratio of 2 is held to 1.4, then 2 at most
        {0.2f, 1, 0.04f, 0, {0.5f, 0.5f, 0.5f}},    // a radius under 5 cm does not count
    };
    for (const Case& each : cases) {
        EscolhaDeRodas escolha{.Diametro = each.diametro, .Largura = each.largura};
        const Ref<RodaModular> roda = montar(escolha, each.raioOriginal, each.larguraOriginal);
        ASSERT_TRUE(roda);
        // The x scale is the width factor times the diameter factor. In the last case that is 1 x
        // 0.5 = 0.5, below 0.55, so the minimum applies to the width factor and not to the
        // product. In the third case the tyre is 0.22 wide, and 0.11 / 0.22 gives the ratio of
        // 0.5.
        EXPECT_TRUE(isNear(peca(*roda, "Pneu")->transform()->localScale(), each.escala, 1e-4f))
            << each.diametro << " " << each.largura;
        // The reported radius includes the fit: in the second case 1.818 x 0.33 is 0.60, twice the
        // original 0.30.
        EXPECT_NEAR(roda->Raio(), each.escala.y * 0.33f, 1e-4f);
        destroyNow(roda->object().get());
    }
}

TEST_F(RodaModularTest, SizesAndDesignsAreFoundLeniently) {
    EscolhaDeRodas escolha{.Medida = "195/65r16", .Modelo = 99};
    Ref<RodaModular> roda = montar(escolha);
    EXPECT_FLOAT_EQ(roda->Raio(), 0.32f) << "the letter case does not matter";
    EXPECT_EQ(peca(*roda, "Aro")->mesh(), aros[2]) << "past the last design, the last";
    // A design number below zero is held to the first design, just as one past the end is held to
    // the last.
    escolha = {.Medida = "999/99R99", .Modelo = -4};
    roda = montar(escolha);
    EXPECT_FLOAT_EQ(roda->Raio(), 0.33f) << "an unknown size falls back to the first";
    EXPECT_EQ(peca(*roda, "Aro")->mesh(), aros[0]);
}

TEST_F(RodaModularTest, NothingIsBuiltWithAPieceMissingOrUnderAMirror) {
    // The default choice lands on the first size and its design 0, so breaking that one entry is
    // enough to stop the build.
    const EscolhaDeRodas escolha;
    catalogo->Medidas[0].Modelos[0].Malha = nullptr;
    EXPECT_FALSE(montar(escolha)) << "design 0 has no mesh";
    // Each fault is undone before the next is tried, so every refusal has a single cause.
    catalogo->Medidas[0].Modelos[0].Malha = aros[0];
    // A negative scale on one axis mirrors everything below the pivot.
    pai->setLocalScale({-1, 1, 1});
    EXPECT_FALSE(montar(escolha));
    pai->setLocalScale(Vec3::one());
    catalogo->MateriaisDoPneu.clear();
    EXPECT_FALSE(montar(escolha)) << "a catalogue without a tyre material is not valid";
}

TEST_F(RodaModularTest, TheMeshesTurnForTheSideTheyWereNotModelledFor) {
    // SinalDaFace names the side the meshes were modelled for. With -1 the wheel on side -1 keeps
    // its rotation, and the one on side 1 is turned by half a turn.
    catalogo->Medidas[0].SinalDaFace = -1;
    const EscolhaDeRodas escolha;
    const Ref<RodaModular> esquerda = montar(escolha, 0, 0, -1), direita = montar(escolha, 0, 0, 1);
    EXPECT_LT(angle(peca(*esquerda, "Pneu")->transform()->localRotation(), Quat::identity()), 0.01f);
    EXPECT_NEAR(angle(peca(*direita, "Aro")->transform()->localRotation(), Quat::identity()), 180, 0.01f);
    EXPECT_EQ(esquerda->Lado(), -1);
}

TEST_F(RodaModularTest, TheCaliperSitsAboveAndBehindTheAxleInItsChosenMaterial) {
    EscolhaDeRodas escolha{.CorDaPinca = Color(0, 0, 1)};
    const Asset<Material> azul = Material::lit("azul", Color(0, 0, 1));
    std::optional<Color> pedida;
    // The function passed here supplies the caliper's material for a colour. It notes the colour
    // it was asked for, so the test can see that the choice's own colour reached it.
    const Ref<RodaModular> roda = RodaModular::Montar(
        catalogo.get(), &escolha, pai, nullptr, 1, true, false, [&](Color cor) { return pedida = cor, azul; },
        pai->position(), pai->rotation(), 0, 0);
    ASSERT_TRUE(roda && roda->Pinca());
    EXPECT_EQ(pedida, Color(0, 0, 1));
    const Ref<Renderer> desenho = roda->Pinca()->get<Renderer>();
    ASSERT_EQ(desenho->materials().size(), 1u) << "a caliper mesh of one part takes only the main material";
    EXPECT_EQ(desenho->material(0), azul);
    // Turning the modelled centre by the caliper's rotation shows where it ends up around the
    // axle: (0, 0.1, 0.1) comes out near (0, 0.1, -0.1), as high as before but behind.
    const Vec3 centro = roda->Pinca()->transform()->rotation() * catalogo->CentroDaPinca;
    EXPECT_GT(centro.y, 0.05f);
    EXPECT_LT(centro.z, -0.05f);
    EXPECT_NEAR(centro.y, -centro.z, 1e-4f) << "at the elevation it was modelled at";

    MeshData duas = primitives::cube()->data();
    // The single part is listed twice, which gives the mesh a second material slot for the
    // secondary material to fill.
    duas.subMeshes.push_back(duas.subMeshes.front());
    catalogo->Pinca = Mesh::create("duas", duas);
    escolha.DiscoEPinca = true;
    const Ref<RodaModular> outra = montar(escolha);
    const auto& materiais = outra->Pinca()->get<Renderer>()->materials();
    ASSERT_EQ(materiais.size(), 2u);
    EXPECT_EQ(materiais[0], catalogo->MaterialDaPinca) << "without a function, the catalogue's";
    EXPECT_EQ(materiais[1], catalogo->MaterialDaPincaSecundario);

    // One switch governs both parts, so the disc disappears along with the caliper.
    escolha.DiscoEPinca = false;
    const Ref<RodaModular> sem = montar(escolha);
    EXPECT_FALSE(sem->Pinca());
    EXPECT_FALSE(sem->transform()->find("Disco"));
}

TEST_F(RodaModularTest, AWheelIsMeasuredFromWhatItDraws) {
    // The cube has sides of 1, so the scale given is also the size of the box that gets measured.
    const auto desenho = [](Vec3 escala) {
        const Ref<SceneObject> objeto = SceneObject::create("roda");
        objeto->transform()->setLocalScale(escala);
        return Ref<Renderer>(MeshRenderer::addTo(*objeto, primitives::cube(), {}));
    };
    Vec3 centro;
    // Both start at 1, so a radius of 0 after the failed call shows that Medir clears it rather
    // than leaving the old value.
    float raio = 1, largura = 1;
    const std::vector<Ref<Renderer>> plana{desenho(Vec3::zero())};
    EXPECT_FALSE(RodaModular::Medir(plana, Quat::identity(), centro, raio, largura));
    EXPECT_EQ(raio, 0);
    // 0.03 high and long gives a radius of 0.015, under the limit of 0.02, even though the box is
    // 0.2 wide.
    const std::vector<Ref<Renderer>> pequena{desenho({0.2f, 0.03f, 0.03f})};
    EXPECT_FALSE(RodaModular::Medir(pequena, Quat::identity(), centro, raio, largura)) << "2 cm or less";
    const Ref<Renderer> pneu = desenho({0.22f, 0.6f, 0.66f});
    // Moved off the origin, so the centre has to come from the renderer's place. Width is read
    // along x, the axle when the rotation is identity.
    pneu->transform()->setPosition({1, 0.3f, 0});
    const std::vector<Ref<Renderer>> roda{pneu};
    ASSERT_TRUE(RodaModular::Medir(roda, Quat::identity(), centro, raio, largura));
    EXPECT_NEAR(raio, 0.33f, 1e-4f) << "half the larger of height and length";
    EXPECT_NEAR(largura, 0.22f, 1e-4f);
    EXPECT_TRUE(isNear(centro, {1, 0.3f, 0}));
}

} // namespace
