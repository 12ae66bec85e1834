/*
 * Checks how a chosen livery reaches the police cars, is remembered and is refused. Escolher takes
 * an id, or "imp:" plus a file name for an imported picture, and returns nullopt on success or the
 * reason as text. The tests then read the result back from the name of the paint material's base
 * map, on templates as well as on clones. The choice lives in Settings and the paint on shared
 * templates, so a restart is played out by restartGame and then startInEmptyCity. One test works
 * on the car model and the catalogue's pictures directly, matching texture coordinates with
 * pixels.
 */
#include "content/cars/CarDimensions.h"
#include "content/cars/CarModels.h"
#include "content/policecar/PoliceCars.h"
#include "content/policecar/PoliceLiveries.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/police/vehicles/SkinDaViatura.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "support/GameTest.h"

namespace ZavivuvAzuv {
namespace {

class Livery : public GameTest {
protected:
    Livery() { startInEmptyCity(); }

    /// The paint material of a police car, template or copy.
    static Asset<Material> pintura(const SceneObject& carro) {
        // Inactive children count too, so a car whose painted part is switched off still yields
        // its paint. The first match wins.
        for (const Ref<MeshRenderer>& r : carro.getAllInChildren<MeshRenderer>(Inactive::Include))
            for (const Asset<Material>& m : r->materials())
                if (SkinDaViatura::EhPintura(m.get())) return m;
        return nullptr;
    }

    // A car without paint or without a base map reads as "-", so the comparison fails with a
    // readable text instead of a null access.
    static std::string textura(const SceneObject& carro) {
        const Asset<Material> m = pintura(carro);
        return m && m->baseMap() ? m->baseMap()->name() : "-";
    }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    static void importar(const std::string& nome, Color cor) {
        const std::string pasta = KelsaVadarez::ImagensDaVadarez::Pasta();
        ASSERT_TRUE(Files::createFolder(pasta));
        ASSERT_TRUE(Files::writeBytes(Files::join(pasta, nome), *Image(8, 8, Color32(cor)).encodePng()));
    }
};

TEST_F(Livery, EveryPoliceCarWearsTheChosenLiveryAtOnceAndAfterARestart) {
    // Cloned before the choice is made, so it can only show the new livery if cars already out are
    // repainted along with the templates.
    const Ref<SceneObject> correndo = clone(Resources::loadTemplate(content::kChaseCar).get());
    const Ref<SceneObject> patrulha = Resources::loadTemplate(content::kPatrolCar);
    ASSERT_TRUE(pintura(*correndo));
    ASSERT_TRUE(pintura(*patrulha));
    EXPECT_EQ(SkinDaViatura::Atual(), "original");

    EXPECT_EQ(SkinDaViatura::Escolher("guarda"), std::nullopt);
    EXPECT_EQ(textura(*correndo), "guarda") << "a car already out is repainted";
    EXPECT_EQ(textura(*patrulha), "guarda");
    EXPECT_EQ(textura(*clone(Resources::loadTemplate(content::kChaseCar).get())), "guarda") << "and every new one";
    EXPECT_EQ(Settings::getString(SkinDaViatura::k_Chave), "guarda");

    restartGame();
    startInEmptyCity();
    EXPECT_EQ(SkinDaViatura::Atual(), "guarda");
    EXPECT_EQ(textura(*Resources::loadTemplate(content::kChaseCar)), "guarda") << "applied again on entering";

    EXPECT_EQ(SkinDaViatura::Escolher(""), std::nullopt);
    EXPECT_EQ(SkinDaViatura::Atual(), "original");
    // The original's texture is not named after its id, unlike "guarda" or "tatica", so the two
    // are compared with different words.
    EXPECT_EQ(textura(*Resources::loadTemplate(content::kChaseCar)), "remapblazer");
}

// A livery is the car's whole look: the band and the lettering lie on the picture, each side on its own half.
TEST_F(Livery, EachLiveryPaintsTheMarkingsAsWellAsTheBody) {
    content::VehicleModel model = content::modelCar(content::policeCar());
    content::layLiveryMould(model);
    const auto paint = static_cast<size_t>(content::VehicleSlot::Paint);
    // The paint's points on the front doors at the band's height, right and left, and the roof's top.
    const content::Vertex *right = nullptr, *left = nullptr, *roof = nullptr;
    // With no best yet any vertex is taken, and on a tie the earlier one stays. For a height of
    // 0.75, a vertex at 0.77 (0.02 off) replaces one at 0.70 (0.05 off).
    const auto nearer = [](const content::Vertex* best, const content::Vertex& v, float y) {
        return !best || std::abs(v.position.y - y) < std::abs(best->position.y - y);
    };
    // Each painted triangle lies on its own side's half, the distant model's too.
    const auto noSeuLado = [&](std::string_view nome, const content::MeshBuilder& mesh) {
        // A mesh with no paint slot passes silently, which is why the distant mesh's slot is also
        // asserted to hold something.
        if (mesh.slots.size() <= paint) return;
        const std::vector<content::MeshBuilder::Index>& slot = mesh.slots[paint];
        for (size_t k = 0; k + 2 < slot.size(); k += 3) {
            const content::Vertex* corners[] = {&mesh.vertices[slot[k]], &mesh.vertices[slot[k + 1]],
                                                &mesh.vertices[slot[k + 2]]};
            // The sum has the sign of the triangle's centre, so corners on the middle plane follow
            // the rest: x of 0, 0 and -0.3 gives -0.3, and all three must have uv.y below 0.5. A
            // sum of exactly 0 counts as the right side.
            const float x = corners[0]->position.x + corners[1]->position.x + corners[2]->position.x;
            for (const content::Vertex* c : corners)
                ASSERT_EQ(c->uv.y >= 0.5f, x >= 0) << nome << ": a triangle spans both sides of the picture";
        }
    };
    noSeuLado("far", model.farMesh());
    ASSERT_GT(model.farMesh().slots.at(paint).size(), 0u);
    for (const content::VehiclePart& part : model.parts()) {
        const content::MeshBuilder& mesh = part.mesh;
        noSeuLado(part.name, mesh);
        if (mesh.slots.size() <= paint) continue;
        const std::vector<content::MeshBuilder::Index>& slot = mesh.slots[paint];
        // The vertices picked here are kept as pointers into the parts' meshes, so those meshes
        // must not change before the last colour is read.
        for (const content::MeshBuilder::Index i : slot) {
            const content::Vertex& v = mesh.vertices[i];
            // Right is +x. A normal within about 26 degrees of straight sideways keeps the outer
            // panel and drops edges and inner faces.
            if (part.name == content::carNode::kRightDoor && v.normal.x > 0.9f && nearer(right, v, 0.75f)) right = &v;
            if (part.name == content::carNode::kLeftDoor && v.normal.x < -0.9f && nearer(left, v, 0.75f)) left = &v;
            // A height of 2 serves as a target above the car: among upward-facing vertices below
            // it, the nearest is also the highest. Any part may supply it.
            if (v.normal.y > 0.9f && nearer(roof, v, 2)) roof = &v;
        }
    }
    ASSERT_TRUE(right && left && roof);

    const Asset<SkinsDaViatura> catalogo = SkinsDaViatura::Catalogo();
    ASSERT_TRUE(catalogo);
    // Reads the pixel under a vertex. A coordinate of 1 would land one past the edge, as 1.0 on a
    // picture 1024 wide gives 1024, so it is clamped to 1023. The id must be in the catalogue,
    // since the result of Achar is used unchecked.
    const auto cor = [&](std::string_view id, const content::Vertex& v) {
        const Image& imagem = catalogo->Achar(id)->Textura->editImage();
        return Color(imagem.at(math::clamp(int(v.uv.x * imagem.width()), 0, imagem.width() - 1),
                               math::clamp(int(v.uv.y * imagem.height()), 0, imagem.height() - 1)));
    };
    struct Caso {
        std::string_view id;
        bool faixaAzul, faixaBranca, corpoBranco;
    };
    for (const Caso& caso : {Caso{"original", true, false, true}, Caso{"guarda", false, true, false},
                             Caso{"descaracterizada", false, false, false}}) {
        SCOPED_TRACE(caso.id);
        for (const content::Vertex* porta : {right, left}) {
            const Color faixa = cor(caso.id, *porta);
            // Blue has to exceed red by more than 0.3, so white, with both at 1, does not pass as
            // blue. The white band instead needs both above 0.8, and the plain car must fail both
            // tests.
            EXPECT_EQ(faixa.b > faixa.r + 0.3f, caso.faixaAzul) << "the band on the door";
            EXPECT_EQ(faixa.r > 0.8f && faixa.b > 0.8f, caso.faixaBranca);
        }
        EXPECT_EQ(cor(caso.id, *roof).r > 0.8f, caso.corpoBranco) << "the roof is the body's";
    }
}

TEST_F(Livery, TheTemplatesGetTheirOwnPaintBackWhenTheGameEnds) {
    ASSERT_EQ(SkinDaViatura::Escolher("tatica"), std::nullopt);
    // Held across the quit, so the same template is examined before and after. Raising the event
    // runs its listeners while the test carries on.
    const Ref<SceneObject> molde = Resources::loadTemplate(content::kChaseCar);
    ASSERT_EQ(textura(*molde), "tatica");
    Loop::quitting.raise();
    EXPECT_EQ(textura(*molde), "remapblazer");
    EXPECT_EQ(SkinDaViatura::Atual(), "tatica") << "the choice stays for the next run";
}

TEST_F(Livery, AFailedChoiceChangesNothing) {
    // Starts from a livery other than the original, so a failure that fell back to the default
    // would show.
    ASSERT_EQ(SkinDaViatura::Escolher("tatica"), std::nullopt);
    struct Caso {
        std::string_view id, erro;
    };
    // An id without the prefix is looked up as a livery, one with it as a file; a path leading out
    // of the folder and an empty name get the same answer as a missing file.
    for (const Caso caso :
         {Caso{"nenhuma", "skin desconhecida"}, Caso{"imp:apagada.png", "a imagem não existe mais"},
          Caso{"imp:../fora.png", "a imagem não existe mais"}, Caso{"imp:", "a imagem não existe mais"}}) {
        EXPECT_EQ(SkinDaViatura::Escolher(caso.id), std::string(caso.erro)) << caso.id;
        EXPECT_EQ(SkinDaViatura::Atual(), "tatica");
        EXPECT_EQ(textura(*Resources::loadTemplate(content::kChaseCar)), "tatica");
    }
    const std::string pasta = KelsaVadarez::ImagensDaVadarez::Pasta();
    ASSERT_TRUE(Files::createFolder(pasta));
    // Five bytes are shorter than a PNG signature, so the file exists but cannot be decoded, which
    // has an error of its own.
    const std::vector<uint8_t> lixo{1, 2, 3, 4, 5};
    ASSERT_TRUE(Files::writeBytes(Files::join(pasta, "lixo.png"), lixo));
    EXPECT_EQ(SkinDaViatura::Escolher("imp:lixo.png"), std::string("a imagem não abriu"));
    EXPECT_EQ(SkinDaViatura::Atual(), "tatica");
}

TEST_F(Livery, AnImportedPictureIsReadOnceAndLetGoForAnother) {
    importar("minha.png", Color(0.9f, 0.2f, 0.6f));
    ASSERT_EQ(SkinDaViatura::Escolher("imp:minha.png"), std::nullopt);
    // The material is fetched once and its base map changes under it, so a switch of livery must
    // alter this material and not put another in its place.
    const Asset<Material> m = pintura(*Resources::loadTemplate(content::kChaseCar));
    // Kept only to compare addresses. It owns nothing, so it must not be read once another livery
    // has been chosen.
    const Texture* primeira = m->baseMap().get();
    EXPECT_EQ(primeira->name(), "Skin da viatura: minha.png");
    ASSERT_EQ(SkinDaViatura::Escolher("imp:minha.png"), std::nullopt);
    EXPECT_EQ(m->baseMap().get(), primeira) << "decoded once";
    ASSERT_EQ(SkinDaViatura::Escolher("descaracterizada"), std::nullopt);
    EXPECT_EQ(m->baseMap()->name(), "descaracterizada");
}

TEST_F(Livery, RubbishStoredReadsAsTheOriginalWithOneWarning) {
    // Written straight to Settings because Escolher would refuse it. It must be there before the
    // restart, as the stored choice is applied on entering.
    Settings::setString(SkinDaViatura::k_Chave, "imp:sumiu.png");
    restartGame();
    startInEmptyCity();
    EXPECT_EQ(takeLog(LogLevel::Warning, "skin da viatura 'imp:sumiu.png' nao aplicada (a imagem não existe mais)"), 1);
    EXPECT_EQ(SkinDaViatura::Atual(), "original");
    EXPECT_EQ(textura(*Resources::loadTemplate(content::kChaseCar)), "remapblazer");
}

} // namespace
} // namespace ZavivuvAzuv
