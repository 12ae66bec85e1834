/*
 * Checks how a helmet is put together from a model description, using a made-up model built of
 * plain boxes. The fixture's Modelo returns a ModeloDeCapacete, and each test passes one to
 * PecasDoCapacete::Criar, some after changing a field, then reads back the tree, materials, detail
 * levels or hinge angles. Animated hinges advance only while run moves the game clock, so a test
 * sets a target, runs for part or all of the duration and looks again. Quality and time scale are
 * global, so the tests that depend on them set them themselves.
 */
#include "support/GameTest.h"

#include "content/outfit/helmets/HelmetLiner.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

namespace {

using namespace KelsaPersonagem;
using Parte = Capacete::Parte;

/// A box mesh of that size round that centre, in the reference character's space.
Ref<SceneObject> Caixa(const std::string& nome, const Ref<SceneObject>& pai, Vec3 centro, Vec3 tamanho,
                       Asset<Material> material) {
    // All eight corners become vertices, while the triangles cover just corners 0 to 3 and 4 to 7,
    // enough for a part to be measured by its positions. The offset lives in the vertices and the
    // object stays at its parent's origin, so later checks of an object's z start from 0.
    MeshData dados;
    for (int i = 0; i < 8; ++i) dados.positions.push_back(Bounds(centro, tamanho).corner(i));
    dados.subMeshes = {{0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7}};
    const Ref<SceneObject> objeto = SceneObject::create(nome, pai.get());
    MeshRenderer::addTo(*objeto, Mesh::create(nome, std::move(dados)), {std::move(material)});
    return objeto;
}

class PecasDoCapaceteTest : public GameTest {
protected:
    Asset<Texture> m_Original = Texture::create(4, 4);
    Asset<Material> m_Pintura = Material::lit("casca", Color::white());
    Asset<Material> m_Vidro = Material::lit("vidro", Color(0.1f, 0.1f, 0.1f, 0.5f));

    Asset<Material> m_Leve = Material::lit("leve", Color::white());

    PecasDoCapaceteTest() {
        m_Pintura->setBaseMap(m_Original);
        m_Leve->setBaseMap(m_Original);
    }

    /// A shell 0.26 m wide centred on the anchor, a visor and a chin bar in front, and goggles.
    ModeloDeCapacete Modelo(float larguraDaCasca = 0.26f, Vec3 centroDaCasca = AjusteNaCabeca::Ancora,
                            bool comLeve = false) {
        // The defaults give five renderers: three of paint (two shell boxes and the chin bar) and
        // two of glass (visor and goggles). The counts in the tests rest on these numbers, and
        // comLeve adds a sixth.
        ModeloDeCapacete modelo;
        modelo.Id = "Teste";
        // Local copies let the [=] lambda hold the materials by value; naming the members inside
        // it would capture the fixture's this pointer instead.
        const Asset<Material> pintura = m_Pintura, vidro = m_Vidro, leve = m_Leve;
        modelo.Molde = Resources::buildTemplate([=] {
            const Ref<SceneObject> raiz = SceneObject::create("Molde Teste");
            Caixa("Casca", raiz, centroDaCasca, {larguraDaCasca, 0.28f, 0.3f}, pintura);
            Caixa("Casca de tras", raiz, centroDaCasca, {larguraDaCasca, 0.2f, 0.2f}, pintura);
            Caixa("Viseira", raiz, {0, 1.77f, 0.15f}, {0.2f, 0.08f, 0.02f}, vidro);
            Caixa("Queixeira", raiz, {0, 1.67f, 0.14f}, {0.2f, 0.08f, 0.04f}, pintura);
            Caixa("Oculos", raiz, {0, 1.78f, 0.12f}, {0.16f, 0.06f, 0.01f}, vidro);
            // Wider than the shell, to show that it is not measured as the shell.
            if (comLeve) Caixa("Leve", raiz, centroDaCasca, {0.4f, 0.3f, 0.32f}, leve);
            return raiz;
        });
        // After the object name come the hinge's pivot, full angle in degrees, scale at that angle
        // and duration in seconds. The pivot's x of 5 is far off the head, so a hinge that used it
        // would be caught.
        modelo.Viseira = {"Viseira", {5, 1.8f, 0.01f}, -50, 1, 0.35f};
        modelo.Queixeira = {"Queixeira", {0, 1.78f, 0}, -110, 1, 0};
        modelo.Oculos = {"Oculos", {0, 1.84f, 0.05f}, -40, 0.9f, 0.3f};
        if (comLeve) modelo.Leve = "Leve";
        return modelo;
    }
};

TEST_F(PecasDoCapaceteTest, BuildsTheTreeWithHingesAndOwnMaterials) {
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(Modelo(), nullptr);
    ASSERT_TRUE(pecas);
    EXPECT_EQ(pecas->name(), "Capacete Teste");
    const Ref<Transform> raiz = pecas->transform()->find("Espaco do FBX");
    ASSERT_TRUE(raiz);
    // Lowering the model by 1.79 brings the point at that height to the helmet's own origin, so
    // the visor's pivot at y 1.8 reads as 0.01 in helmet space.
    EXPECT_TRUE(isNear(raiz->localPosition(), {0, -1.79f, 0}));
    const Ref<Transform> viseira = raiz->find("Dobradica Viseira");
    ASSERT_TRUE(viseira && viseira->find("Viseira"));
    EXPECT_TRUE(isNear(viseira->localPosition(), {0, 1.8f, 0.01f})) << "only y and z of the pivot count";
    EXPECT_TRUE(isNear(pecas->DobradicaNoCapacete(Parte::Viseira), {0, 0.01f, 0.01f}));
    EXPECT_NEAR(pecas->MeiaLargura(), 0.13f, 1e-4f);

    Bounds caixa;
    // The closed box is measured from the part's hinge, not from the helmet's origin: 1.77 - 1.8 =
    // -0.03 in y and 0.15 - 0.01 = 0.14 in z.
    ASSERT_TRUE(pecas->CaixaFechada(Parte::Viseira, caixa));
    EXPECT_TRUE(isNear(caixa.center, {0, -0.03f, 0.14f}));

    // One copy of the shared paint; the glass gets a see-through copy.
    EXPECT_EQ(pecas->MaterialDaPintura()->name(), "casca (pintura)");
    EXPECT_EQ(pecas->TexturaOriginal(), m_Original);
    // Exact counts catch a part left out as well as paint copied once per renderer: a second copy
    // would not equal MaterialDaPintura(), and the count would fall below 3.
    int pinturas = 0, fumes = 0;
    for (const Ref<Renderer>& r : pecas->Renderers()) {
        const Asset<Material> m = r->material();
        if (m == pecas->MaterialDaPintura()) ++pinturas;
        if (m->name() == "vidro (fume)") {
            ++fumes;
            EXPECT_EQ(m->queue(), 3000);
            EXPECT_FALSE(m->state().depthWrite);
        }
        EXPECT_NE(m, m_Pintura);
    }
    EXPECT_EQ(pinturas, 3);
    EXPECT_EQ(fumes, 2);

    const Asset<Texture> outra = Texture::create(2, 2);
    // Painting changes the base map of the helmet's copy, and null means back to the model's
    // texture, not no texture.
    pecas->Pintar(outra);
    EXPECT_EQ(pecas->MaterialDaPintura()->baseMap(), outra);
    pecas->Pintar(nullptr);
    EXPECT_EQ(pecas->MaterialDaPintura()->baseMap(), m_Original);
    EXPECT_EQ(m_Pintura->baseMap(), m_Original) << "the model's own material is never touched";
}

TEST_F(PecasDoCapaceteTest, TheLightStandInTakesThePaintAndGivesWayToTheFullHelmetWhileAPartIsOpen) {
    Quality::select(0);
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(Modelo(0.26f, AjusteNaCabeca::Ancora, true), nullptr);
    ASSERT_EQ(pecas->RenderersDoLeve().size(), 1u);
    const Ref<Renderer> leve = pecas->RenderersDoLeve().front();
    EXPECT_NEAR(pecas->MeiaLargura(), 0.13f, 1e-4f) << "the shell alone is measured";

    const Ref<LodGroup> niveis = pecas->object()->get<LodGroup>();
    ASSERT_TRUE(niveis);
    ASSERT_EQ(niveis->levels().size(), 2u);
    const std::vector<Ref<Renderer>>& completos = niveis->levels()[0].renderers;
    EXPECT_EQ(completos.size(), pecas->Renderers().size() - 1);
    EXPECT_EQ(std::ranges::count(completos, leve), 0);
    EXPECT_EQ(niveis->levels()[1].renderers, pecas->RenderersDoLeve());
    EXPECT_FLOAT_EQ(niveis->levels()[0].screenHeight, PecasDoCapacete::AlturaDoLeve(0));
    EXPECT_GT(PecasDoCapacete::AlturaDoLeve(0), 5 * PecasDoCapacete::AlturaDoLeve(1))
        << "at the lowest level only a close look gets the full helmet";

    // A copy of its own, painted with the shell.
    EXPECT_NE(leve->material(), m_Leve);
    EXPECT_NE(leve->material(), pecas->MaterialDaPintura());
    const Asset<Texture> outra = Texture::create(2, 2);
    pecas->Pintar(outra);
    EXPECT_EQ(leve->material()->baseMap(), outra);
    pecas->Pintar(nullptr);
    EXPECT_EQ(leve->material()->baseMap(), m_Original);

    // It cannot swing a visor: the full helmet shows from the moment one starts to open until it has shut.
    EXPECT_EQ(niveis->forcedLevel(), -1);
    // The last argument asks for the end pose at once; false lets the hinge swing over its
    // duration.
    pecas->Definir(Parte::Viseira, true, false);
    run(0.05);
    EXPECT_EQ(niveis->forcedLevel(), 0);
    pecas->Definir(Parte::Viseira, false, false);
    run(0.05);
    EXPECT_EQ(niveis->forcedLevel(), 0) << "still closing";
    // Half a second outlasts the visor's whole 0.35 s, so by now it has shut and the size on
    // screen decides again.
    run(0.5);
    EXPECT_EQ(niveis->forcedLevel(), -1);
    pecas->SempreCompleto = true;
    run(0.05);
    EXPECT_EQ(niveis->forcedLevel(), 0) << "a showcase's helmet";
    pecas->SempreCompleto = false;

    Quality::select(1);
    run(0.05);
    EXPECT_FLOAT_EQ(niveis->levels()[0].screenHeight, PecasDoCapacete::AlturaDoLeve(1));
}

// The liner inside the shell is left out where the helmet is small, at every level: from the riding camera no pixel
// of it shows. With its visor open the helmet is whole again, and the stand-in still casts for it.
TEST_F(PecasDoCapaceteTest, TheLinerIsLeftOutOfTheHelmetWhereItIsSmall) {
    // One triangle is enough to give the liner a renderer. The resource path ends in the model's
    // Id, "Teste", and the piece's Nome returns in the object name "Forro Interno".
    ForroDoCapacete::Peca interno;
    interno.Nome = "Interno";
    interno.V = {{0, 1.7f, 0}, {0, 1.8f, 0}, {0.1f, 1.7f, 0}};
    interno.N = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    interno.Uv = {{0, 0}, {0, 1}, {1, 0}};
    interno.Tipo = {ForroDoCapacete::k_Tecido};
    interno.Indices = {{0, 1, 2}};
    const std::vector<uint8_t> bytes = content::outfit::writeLiner({.Pecas = {interno}});
    Resources::define<ByteFile>("Capacete/Forro/Teste", [bytes] {
        Asset<ByteFile> arquivo = makeAsset<ByteFile>();
        arquivo->bytes = bytes;
        return arquivo;
    });
    ForroDoCapacete::Esquecer();
    Quality::select(1);
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(Modelo(0.26f, AjusteNaCabeca::Ancora, true), nullptr);
    const Ref<Transform> forro = pecas->transform()->find("Forro Interno");
    ASSERT_TRUE(forro);
    const Ref<Renderer> doForro = forro->object()->get<Renderer>();
    const Ref<LodGroup> niveis = pecas->object()->get<LodGroup>();
    ASSERT_EQ(niveis->levels().size(), 3u);
    const auto tem = [&](int nivel, const Ref<Renderer>& renderer) {
        return std::ranges::count(niveis->levels()[static_cast<size_t>(nivel)].renderers, renderer) == 1;
    };
    EXPECT_TRUE(tem(0, doForro));
    EXPECT_FALSE(tem(1, doForro));
    EXPECT_EQ(niveis->levels()[2].renderers, pecas->RenderersDoLeve());
    EXPECT_EQ(niveis->levels()[0].renderers.size(), niveis->levels()[1].renderers.size() + 1);
    EXPECT_EQ(niveis->shadowLevel(), 2);
    const float semForro = niveis->levels()[0].screenHeight;
    EXPECT_GT(semForro, 3 * PecasDoCapacete::AlturaDoLeve(1));
    EXPECT_LT(semForro, 0.2f) << "a close look still sees it";
    EXPECT_FLOAT_EQ(niveis->levels()[1].screenHeight, PecasDoCapacete::AlturaDoLeve(1));

    pecas->Definir(Parte::Viseira, true, false);
    run(0.05);
    EXPECT_EQ(niveis->forcedLevel(), 0) << "open, the liner shows round the face";

    // Where the stand-in takes over sooner than the liner goes, the liner goes with the rest.
    Quality::select(0);
    run(0.05);
    EXPECT_FLOAT_EQ(niveis->levels()[0].screenHeight, PecasDoCapacete::AlturaDoLeve(0));
    EXPECT_FLOAT_EQ(niveis->levels()[1].screenHeight, PecasDoCapacete::AlturaDoLeve(0));
}

TEST_F(PecasDoCapaceteTest, AMissingPartIsWarnedOfAndHasNoHinge) {
    ModeloDeCapacete modelo = Modelo();
    // No box has this name, so Criar warns once and still builds the rest. The queries below then
    // answer as for a closed, motionless part, and Alternar has no effect.
    modelo.Viseira.Objeto = "Viseira Que Falta";
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(modelo, nullptr);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao achei a peca 'Viseira Que Falta' no FBX"), 1);
    EXPECT_FALSE(pecas->Tem(Parte::Viseira));
    EXPECT_FALSE(pecas->ViseiraVaiComQueixeira());
    EXPECT_FALSE(pecas->Aberta(Parte::Viseira));
    EXPECT_EQ(pecas->MatrizDaDobradicaEm(Parte::Viseira, 1), Mat4::identity());
    pecas->Alternar(Parte::Viseira);
    EXPECT_FALSE(pecas->Mexendo());
}

TEST_F(PecasDoCapaceteTest, TheVisorRidesUpWithTheChinBarAndClosesWithIt) {
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(Modelo(), nullptr);
    ASSERT_TRUE(pecas->ViseiraVaiComQueixeira());
    pecas->Definir(Parte::Queixeira, true, true);
    // While the chin bar carries it, the visor's own target stays shut, so AlvoDe says no where
    // Aberta says yes. Its angle at amount 0 is then the chin bar's -110, not 0.
    EXPECT_FALSE(pecas->AlvoDe(Parte::Viseira));
    EXPECT_TRUE(pecas->Aberta(Parte::Viseira));
    EXPECT_NEAR(pecas->AnguloEm(Parte::Viseira, 0), -110, 1e-3f);
    const Ref<Transform> viseira = pecas->transform()->findDeep("Dobradica Viseira");
    EXPECT_NEAR(angle(viseira->localRotation(), Quat::angleAxis(-110, Vec3::right())), 0, 0.01f);

    // Toggling a carried visor shuts the chin bar instead of opening the visor by itself.
    pecas->Alternar(Parte::Viseira);
    EXPECT_FALSE(pecas->AlvoDe(Parte::Queixeira));
    EXPECT_FALSE(pecas->AlvoDe(Parte::Viseira));
    EXPECT_TRUE(pecas->Mexendo()) << "they close together, animated";
    run(0.1);
    EXPECT_FALSE(pecas->Mexendo()) << "a duration of 0 is taken as 0.05 s";
}

TEST_F(PecasDoCapaceteTest, HingesTakeTheirDurationAndGogglesRunBackwards) {
    const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(Modelo(), nullptr);
    pecas->Definir(Parte::Viseira, true, false);
    // At 0.2 s of 0.35 s an even swing would be 0.57 of the way, inside the bounds. Another 0.2 s
    // goes past the end, where the amount stops at exactly 1.
    run(0.2);
    EXPECT_GT(pecas->AtualDe(Parte::Viseira), 0.4f);
    EXPECT_LT(pecas->AtualDe(Parte::Viseira), 0.7f);
    run(0.2);
    EXPECT_EQ(pecas->AtualDe(Parte::Viseira), 1);
    float angulo, escala;
    pecas->AnguloEEscala(Parte::Viseira, 0.5f, angulo, escala);
    EXPECT_NEAR(angulo, -25, 1e-3f);

    // Modelled lowered: the modelled pose at 1, the full angle and scale at 0.
    pecas->AnguloEEscala(Parte::Oculos, 1, angulo, escala);
    EXPECT_EQ(angulo, 0);
    EXPECT_EQ(escala, 1);
    pecas->AnguloEEscala(Parte::Oculos, 0, angulo, escala);
    EXPECT_NEAR(angulo, -40, 1e-4f);
    EXPECT_NEAR(escala, 0.9f, 1e-5f);

    pecas->TempoReal = true;
    Time::setScale(0);
    pecas->Definir(Parte::Oculos, true, false);
    run(0.5);
    EXPECT_EQ(pecas->AtualDe(Parte::Oculos), 1) << "real time moves the hinges while the game is paused";
    // The scale is global, so it is put back for whatever runs next. The check above is an EXPECT,
    // which does not return early and so cannot skip this line.
    Time::setScale(1);
}

TEST_F(PecasDoCapaceteTest, AShellOffItsCentreIsMovedOnlyPastFiveMillimetres) {
    struct Caso {
        float desvio;
        int linhas;
    };
    // 4 mm is under the limit and leaves the shell where it came; 6 mm is over it, is logged once
    // and is undone in full, not merely brought down to 5 mm.
    for (const Caso caso : {Caso{0.004f, 0}, {0.006f, 1}}) {
        ModeloDeCapacete modelo = Modelo(0.26f, AjusteNaCabeca::Ancora + Vec3(0, 0, caso.desvio));
        modelo.CentroDaCasca = AjusteNaCabeca::Ancora;
        const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(modelo, nullptr);
        EXPECT_EQ(takeLog(LogLevel::Info, "Teste: o casco veio 0.6 cm fora do lugar do arquivo; alinhado."),
                  caso.linhas);
        const Ref<Transform> copia = pecas->transform()->findDeep("Molde Teste");
        EXPECT_NEAR(copia->localPosition().z, caso.linhas ? -caso.desvio : 0, 1e-5f);
        // The parts move with the shell.
        const float z = pecas->transform()->findDeep("Dobradica Viseira")->find("Viseira")->position().z;
        EXPECT_NEAR(z, caso.linhas ? -caso.desvio : 0, 1e-5f);
    }
}

TEST_F(PecasDoCapaceteTest, HalfWidthIsHeldBetweenNineAndSixteenCentimetres) {
    // Half of 0.1 is 0.05, raised to 0.09; half of 0.26 passes as 0.13; half of 0.5 is 0.25,
    // lowered to 0.16.
    for (const auto& [largura, esperado] : {std::pair{0.1f, 0.09f}, {0.26f, 0.13f}, {0.5f, 0.16f}})
        EXPECT_NEAR(PecasDoCapacete::Criar(Modelo(largura), nullptr)->MeiaLargura(), esperado, 1e-5f);
}

} // namespace
