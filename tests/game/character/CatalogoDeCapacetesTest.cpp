/*
 * Tests the helmet catalogue from two sides: small catalogues defined in memory pin down lookup,
 * fallback and the separate choices of rider and partner, while the shipped one is built model by
 * model and measured. A test that does not call DefinirCatalogo works on the shipped catalogue.
 * Choices and paints go through static functions, so the checks inside a test build on one another
 * and their order matters. The model tests build the pieces from a catalogue entry and hold them
 * against what that entry declares.
 */
#include "support/GameTest.h"

#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"
#include "engine/scene/TemplateUse.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/ForroDoCapacete.h"

namespace {

using namespace KelsaPersonagem;
using Dono = CatalogoDeCapacetes::Dono;
using Parte = Capacete::Parte;

class CatalogoDeCapacetesTest : public GameTest {
protected:
    /// Ids in order; those starting with '-' have no template.
    static void DefinirCatalogo(std::vector<std::string> ids) {
        // The factory captures its own copy of the ids, so it does not depend on the caller's list
        // being alive when it runs.
        Resources::define<CatalogoDeCapacetes>(std::string(CatalogoDeCapacetes::Caminho), [ids] {
            Asset<CatalogoDeCapacetes> catalogo = makeAsset<CatalogoDeCapacetes>();
            for (size_t i = 0; i < ids.size(); ++i) {
                ModeloDeCapacete& modelo = catalogo->Capacetes.emplace_back();
                const bool semMolde = ids[i].starts_with('-');
                modelo.Id = semMolde ? ids[i].substr(1) : ids[i];
                // The position goes into the name so that equal ids can be told apart: {"-Aberto",
                // "Pista", "Pista"} gives "Aberto 0", "Pista 1" and "Pista 2".
                modelo.Nome = fmt::format("{} {}", modelo.Id, i);
                if (!semMolde) modelo.Molde = Resources::buildTemplate([] { return SceneObject::create("Molde"); });
            }
            return catalogo;
        });
    }
};

// Builds each model twice, once ahead through Adiantar and once by a plain load after the first
// result was released. The two are separate objects, so they are compared by value.
TEST_F(CatalogoDeCapacetesTest, EveryHelmetModelledAheadOnAWorkerIsTheOneModelledOnTheSpot) {
    using Summary = std::tuple<std::string, int, int, Vec3, Vec3>;
    // Reduces a model to values that compare with ==: name, counts and bounds of each mesh,
    // inactive objects included, plus the raw bytes of its liner.
    const auto made = [](const std::string& id) {
        std::vector<Summary> meshes;
        for (const Ref<MeshRenderer>& part :
             Resources::loadTemplate("Capacete/Modelos/" + id)->getAllInChildren<MeshRenderer>(Inactive::Include))
            meshes.emplace_back(part->object()->name(), part->mesh()->vertexCount(), part->mesh()->triangleCount(),
                                part->mesh()->bounds().center, part->mesh()->bounds().extents);
        return std::pair{meshes, Resources::load<ByteFile>(std::string(ForroDoCapacete::Pasta) + id)->bytes};
    };
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo && !catalogo->Capacetes.empty());
    for (const ModeloDeCapacete& modelo : catalogo->Capacetes) {
        SCOPED_TRACE(modelo.Id);
        const std::string molde = "Capacete/Modelos/" + modelo.Id;
        // Has to come before the first made call; otherwise both rounds would be modelled on the
        // spot and the comparison would prove nothing.
        modelo.Molde.Adiantar();
        const auto ahead = made(modelo.Id);
        // Two empty results would compare equal, so both halves must hold something first.
        ASSERT_FALSE(ahead.first.empty());
        ASSERT_FALSE(ahead.second.empty());
        // The release must succeed, or the second made could be handed the same template and
        // compare it with itself. The liner bytes are a resource of their own and are forgotten
        // separately.
        ASSERT_TRUE(Resources::releaseTemplate(molde));
        Resources::forget<ByteFile>(std::string(ForroDoCapacete::Pasta) + modelo.Id);
        frame();
        EXPECT_EQ(made(modelo.Id), ahead);
    }
}

// The unusable model stands first on purpose: a fallback that simply took entry 0 would give
// "Aberto" instead of "Pista".
TEST_F(CatalogoDeCapacetesTest, AModelWithoutATemplateIsAbsentAndTheRiderFallsBackWhileThePartnerDoesNot) {
    DefinirCatalogo({"-Aberto", "Pista", "Pista", "Trilha"});
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo);
    EXPECT_FALSE(catalogo->Achar("Aberto"));
    EXPECT_FALSE(catalogo->Achar(""));
    EXPECT_FALSE(catalogo->Achar("pista")) << "ids compare case-sensitively";
    ASSERT_TRUE(catalogo->Achar("Pista"));
    EXPECT_EQ(catalogo->Achar("Pista")->Nome, "Pista 1") << "the first of two equal ids wins";

    int avisos = 0;
    // Counts one notice for each Escolher and EscolherPintura below, whichever owner it names and
    // even when the id is unusable or empty: four choices give 4, two paints bring it to 6.
    CatalogoDeCapacetes::AoMudar.add([&] { ++avisos; });
    EXPECT_EQ(CatalogoDeCapacetes::Escolhido()->Id, "Pista") << "nothing stored: the first usable model";
    CatalogoDeCapacetes::Escolher(Dono::Parceiro, "Trilha");
    EXPECT_EQ(CatalogoDeCapacetes::Escolhido()->Id, "Pista") << "the partner's choice leaves the rider's";
    EXPECT_EQ(CatalogoDeCapacetes::EscolhidoDe(Dono::Parceiro)->Id, "Trilha");
    CatalogoDeCapacetes::Escolher("Trilha");
    EXPECT_EQ(CatalogoDeCapacetes::EscolhidoDe(Dono::Piloto)->Id, "Trilha");
    // "Aberto" is in the list but has no template, so the choice is accepted and then resolves to
    // nothing.
    CatalogoDeCapacetes::Escolher(Dono::Parceiro, "Aberto");
    EXPECT_FALSE(CatalogoDeCapacetes::EscolhidoDe(Dono::Parceiro)) << "the partner gets no fallback";
    CatalogoDeCapacetes::Escolher("");
    // The default "x" tells a stored empty string from a missing key: clearing the choice writes
    // "" and does not remove the entry.
    EXPECT_EQ(Settings::getString(CatalogoDeCapacetes::k_Escolhido, "x"), "");
    EXPECT_EQ(CatalogoDeCapacetes::Escolhido()->Id, "Pista");
    EXPECT_EQ(avisos, 4);

    // Paint is kept per owner and per model, so the two values for "Pista" stay apart and
    // "Trilha", never painted, reads as empty.
    CatalogoDeCapacetes::EscolherPintura("Pista", "orig:2");
    CatalogoDeCapacetes::EscolherPintura(Dono::Parceiro, "Pista", "arq:a.png");
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe("Pista"), "orig:2");
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe(Dono::Parceiro, "Pista"), "arq:a.png");
    EXPECT_EQ(CatalogoDeCapacetes::PinturaDe("Trilha"), "");
    EXPECT_EQ(avisos, 6);
}

// Covers both ways of having no usable model: no entries, and entries without templates. In the
// second list "A" exists and is chosen, yet the lookup must still give null.
TEST_F(CatalogoDeCapacetesTest, EmptyOrTemplatelessCataloguesGiveNothing) {
    for (const std::vector<std::string>& ids : {std::vector<std::string>{}, {"-A", "-B"}}) {
        DefinirCatalogo(ids);
        CatalogoDeCapacetes::Escolher("A");
        EXPECT_FALSE(CatalogoDeCapacetes::Escolhido());
        EXPECT_FALSE(CatalogoDeCapacetes::Carregar()->Achar("A"));
        restartGame();
    }
}

TEST_F(CatalogoDeCapacetesTest, ASkinFitMatchesTheRigOrObjectNamePrefixIgnoringCase) {
    ModeloDeCapacete modelo;
    // The empty prefix comes first because it would match any name if it were compared like the
    // others; the lookups below show that it is passed over. Results are compared by address to
    // tell which entry was returned.
    modelo.PorSkin = {{"", {1, 0, 0}, 2}, {"drake", {0, 0.01f, 0}, 0.97f}, {"Kel", {0, 0.02f, 0}, 0}};
    EXPECT_FALSE(ModeloDeCapacete().AjusteNaSkin("Drake", "Drake"));
    EXPECT_EQ(modelo.AjusteNaSkin("DrakeAvatar", ""), &modelo.PorSkin[1]);
    EXPECT_EQ(modelo.AjusteNaSkin("", "kelsa (jogador)"), &modelo.PorSkin[2]);
    EXPECT_EQ(modelo.AjusteNaSkin("Outro", "Drak"), nullptr) << "a prefix longer than the name never matches";
    EXPECT_EQ(modelo.AjusteNaSkin("", ""), nullptr);
    // A part value made by a cast, outside those used elsewhere here, still yields a valid
    // reference, the one to Oculos.
    EXPECT_EQ(&modelo.PecaDe(static_cast<Parte>(7)), &modelo.Oculos);
}

// The models the hand-tuned gesture points are made for carry the parts those points touch, and every model builds
// with all its parts found and a liner inside.
TEST_F(CatalogoDeCapacetesTest, TheShippedModelsBuildWholeWithTheirPartsAndLiners) {
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo);
    ASSERT_GE(catalogo->Capacetes.size(), 4u);
    struct Esperado {
        const char* id;
        bool queixeira, oculos;
    };
    // Absent parts are checked as strictly as present ones: AGV has to have a visor and must
    // report neither of the other two parts.
    for (const Esperado e : {Esperado{"AGV", false, false}, {"LS2", true, true}, {"Force2", true, true}}) {
        const ModeloDeCapacete* modelo = catalogo->Achar(e.id);
        ASSERT_TRUE(modelo) << e.id;
        EXPECT_TRUE(modelo->Tem(Parte::Viseira)) << e.id;
        EXPECT_EQ(modelo->Tem(Parte::Queixeira), e.queixeira) << e.id;
        EXPECT_EQ(modelo->Tem(Parte::Oculos), e.oculos) << e.id;
    }
    for (const ModeloDeCapacete& modelo : catalogo->Capacetes) {
        ASSERT_TRUE(modelo.Molde) << modelo.Id;
        EXPECT_FALSE(modelo.Nome.empty());
        EXPECT_GE(modelo.Texturas.size(), 3u) << modelo.Id;
        const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(modelo, nullptr);
        ASSERT_TRUE(pecas) << modelo.Id;
        // Compares in both directions: a part declared but not found in the built model fails, and
        // so does one found but not declared.
        for (const Parte parte : {Parte::Viseira, Parte::Queixeira, Parte::Oculos})
            EXPECT_EQ(pecas->Tem(parte), modelo.Tem(parte)) << modelo.Id;
        EXPECT_TRUE(pecas->MaterialDaPintura()) << modelo.Id;
        EXPECT_TRUE(pecas->transform()->findDeep("Forro Interno")) << modelo.Id;
        // The shell wraps a head 0.166 m wide with room for padding.
        EXPECT_GT(pecas->MeiaLargura(), 0.12f) << modelo.Id;
        // Half the width lies between 0.12 and 0.14, so the shell is 0.24 to 0.28 m wide and
        // leaves 0.037 to 0.057 m on each side of the head.
        EXPECT_LT(pecas->MeiaLargura(), 0.14f) << modelo.Id;
    }
    // Asked after the loop, so a warning logged while building any of the models fails the test.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    EXPECT_TRUE(Resources::loadTemplate("Capacete/Capacete")) << "the fallback that keeps the placeholder cube away";
}

TEST_F(CatalogoDeCapacetesTest, EachShippedModelHasALightStandInOfOneDrawWithinItsShell) {
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    ASSERT_TRUE(catalogo);
    for (const ModeloDeCapacete& modelo : catalogo->Capacetes) {
        const Ref<PecasDoCapacete> pecas = PecasDoCapacete::Criar(modelo, nullptr);
        ASSERT_EQ(pecas->RenderersDoLeve().size(), 1u) << modelo.Id;
        const Ref<Renderer> leve = pecas->RenderersDoLeve().front();
        const Asset<Mesh> malha = leve->mesh();
        ASSERT_EQ(malha->subMeshCount(), 1) << modelo.Id;
        ASSERT_EQ(leve->materials().size(), 1u) << modelo.Id;
        // One material draws painted and unpainted areas alike, so the mesh has to carry the
        // difference in its vertex alpha, which is checked at the end.
        EXPECT_TRUE(leve->material()->hasKeyword(PropertyId("_MAP_BY_VERTEX_ALPHA"))) << modelo.Id;
        EXPECT_EQ(leve->material()->baseMap(), pecas->MaterialDaPintura()->baseMap()) << modelo.Id;

        int completos = 0;
        std::optional<Bounds> casca;
        // Mesh bounds are local to each part; this matrix, multiplied by a part's localToWorld,
        // brings them all into the helmet's own space, where they can be joined and compared.
        const Mat4 paraOCapacete = pecas->transform()->worldToLocal();
        for (const Ref<Renderer>& r : pecas->Renderers()) {
            if (r == leve || !r->mesh()) continue;
            completos += r->mesh()->triangleCount();
            const Bounds b = r->mesh()->bounds().transformed(paraOCapacete * r->transform()->localToWorld());
            // The box starts as the first part's own, since a default one could stretch the result
            // towards the origin.
            if (!casca)
                casca = b;
            else
                casca->encapsulate(b);
        }
        // Fewer than a sixth of the triangles: a full helmet of 60,000 allows at most 9,999.
        EXPECT_LT(malha->triangleCount() * 6, completos) << modelo.Id;
        // Inside the full one, so that stickers laid on the full shell still show over it.
        const Bounds b = malha->bounds().transformed(paraOCapacete * leve->transform()->localToWorld());
        EXPECT_LE(b.max().x, casca->max().x + 1e-3f) << modelo.Id;
        EXPECT_GE(b.min().y, casca->min().y - 1e-3f) << modelo.Id;
        EXPECT_LE(b.max().y, casca->max().y + 1e-3f) << modelo.Id;
        EXPECT_LE(b.max().z, casca->max().z + 1e-3f) << modelo.Id;
        EXPECT_GE(b.min().z, casca->min().z - 1e-3f) << modelo.Id;

        // Trim and liner keep their own dark colours with none of the paint; the shell shows the paint whole.
        const std::vector<Color>& cores = malha->data().colors;
        ASSERT_EQ(cores.size(), static_cast<size_t>(malha->vertexCount())) << modelo.Id;
        // A vertex is either unpainted, with alpha near 0, or painted, with alpha and red near 1.
        // One with alpha 0.5 falls in neither group and leaves the sum below short of the vertex
        // count.
        const auto semPintura = std::ranges::count_if(cores, [](Color c) { return c.a < 0.01f; });
        const auto pintados = std::ranges::count_if(cores, [](Color c) { return c.a > 0.99f && c.r > 0.99f; });
        EXPECT_GT(semPintura, 0) << modelo.Id;
        EXPECT_GT(pintados, 0) << modelo.Id;
        EXPECT_EQ(semPintura + pintados, std::ssize(cores)) << modelo.Id;
    }
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

} // namespace
