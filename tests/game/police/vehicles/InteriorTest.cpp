/*
 * Builds small interior files in memory, hands them to InteriorDaViatura and checks what is
 * attached to a patrol car. Ler is tested straight on the bytes; Ativar gets them through the
 * resource that Instalar defines, which therefore has to come before the first activation. The car
 * is six cubes named after the expected parts, and a piece goes in only if the vertex and submesh
 * counts in the file match its part. The last test installs nothing and runs the game's own file
 * against the real chase car.
 */
#include "content/policecar/PoliceCars.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/ByteFile.h"
#include "game/police/vehicles/InteriorDaViatura.h"
#include "support/GameTest.h"

#include <cstring>

namespace ZavivuvAzuv {
namespace {

/// Writes interior files piece by piece.
struct Arquivo {
    std::vector<uint8_t> bytes;

    // Appends the value's raw bytes, so the argument's type sets the field's width. That is why
    // callers spell out int32_t or uint8_t: a plain literal of another size would shift everything
    // after it.
    template <class T> Arquivo& Por(T valor) {
        const auto* p = reinterpret_cast<const uint8_t*>(&valor);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }

    /// A triangle's worth of piece: three vertices, so many indices (all below 3 unless told).
    Arquivo& Peca(std::string_view nome, int32_t vertices, int32_t submalhas, int32_t v = 3, int32_t i = 3,
                  uint16_t indiceMaior = 2) {
        // The name is stored as a one-byte length and its characters without a terminator, so it
        // has to stay below 256 characters.
        Por(uint8_t(nome.size()));
        bytes.insert(bytes.end(), nome.begin(), nome.end());
        // The first two counts describe the car part the piece belongs to; v and i describe the
        // piece's own geometry that follows.
        Por(vertices).Por(submalhas).Por(v).Por(i);
        // Eight floats, or 32 bytes, per vertex, with only the first changing from one to the
        // next.
        for (int32_t k = 0; k < v; ++k)
            for (float f : {float(k), 0.f, 0.f, 0.f, 1.f, 0.f, 0.5f, 0.5f}) Por(f);
        // Only the last index takes indiceMaior: three indices come out as 0, 1, 2 by default, and
        // as 0, 1, 3 when it is 3, one past the three vertices.
        for (int32_t k = 0; k < i; ++k) Por(uint16_t(k == i - 1 ? indiceMaior : k % 3));
        return *this;
    }

    // A complete file for the cube car, whose parts have 24 vertices and one submesh. Another
    // count for boot_ok makes that single part fail to match, and comExtra adds a seventh piece
    // that belongs to no part.
    static Arquivo Inteiro(int32_t verticesDoPortaMalas = 24, bool comExtra = false) {
        Arquivo a;
        a.Por(InteriorDaViatura::k_Cabecalho).Por(int32_t(comExtra ? 7 : 6));
        for (std::string_view nome : InteriorDaViatura::k_Pecas)
            a.Peca(nome, nome == "boot_ok" ? verticesDoPortaMalas : 24, 1);
        if (comExtra) a.Peca("banco_extra", 5, 1);
        return a;
    }
};

class Interior : public GameTest {
protected:
    Interior() { startInEmptyCity(); }

    static void Instalar(const Arquivo& arquivo) {
        // The bytes are copied into the loader, which may run after the Arquivo passed in is gone.
        Resources::define<ByteFile>(InteriorDaViatura::k_Dados, [bytes = arquivo.bytes] {
            Asset<ByteFile> file = makeAsset<ByteFile>();
            file->bytes = bytes;
            return file;
        });
    }

    /// A car of six cube parts under a level-of-detail group that holds the body.
    static Ref<SceneObject> Carro() {
        const Ref<SceneObject> carro = SceneObject::create("Viatura");
        const Ref<SceneObject> modelo = SceneObject::create("Modelo", carro.get());
        std::vector<Ref<Renderer>> nivel;
        for (std::string_view nome : InteriorDaViatura::k_Pecas) {
            const Ref<SceneObject> parte = SceneObject::create(std::string(nome), modelo.get());
            nivel.push_back(MeshRenderer::addTo(*parte, primitives::cube(), {}).get());
        }
        // The level starts with the first part alone, so whatever is added to it later can be
        // counted.
        modelo->add<LodGroup>()->setLevels({LodLevel{.renderers = {nivel[0]}}});
        return carro;
    }
};

TEST_F(Interior, ReadsOnlyWholeFilesWithEverySixPieces) {
    struct Caso {
        const char* nome;
        Arquivo arquivo;
        std::string_view motivo; // empty: it reads
    };
    Arquivo semUma;
    // The count says five and five pieces follow, so the file is well formed and only the missing
    // sixth can be the complaint.
    semUma.Por(InteriorDaViatura::k_Cabecalho).Por(int32_t(5));
    for (size_t k = 0; k < 5; ++k) semUma.Peca(InteriorDaViatura::k_Pecas[k], 24, 1);
    Arquivo cabecalho = Arquivo::Inteiro();
    cabecalho.bytes[3] = 'X';
    Arquivo curto = Arquivo::Inteiro();
    // Each piece ends in 6 bytes of indices, so losing 20 also takes 14 bytes of the last one's
    // vertices.
    curto.bytes.resize(curto.bytes.size() - 20);
    Arquivo indice;
    // The file holds this one piece, so the bad index has to be reported before the five missing
    // ones.
    indice.Por(InteriorDaViatura::k_Cabecalho).Por(int32_t(1)).Peca("body_dexh_0", 24, 1, 3, 3, 3);
    // A vertex count whose size, counted in 32 bits, would wrap round to a few bytes.
    Arquivo enorme;
    enorme.Por(InteriorDaViatura::k_Cabecalho).Por(int32_t(1)).Por(uint8_t(0)).Por(int32_t(0)).Por(int32_t(0));
    // 0x08000000 vertices of 32 bytes make exactly 2^32, which is 0 in 32 bits and would seem to
    // fit.
    enorme.Por(int32_t(0x08000000)).Por(int32_t(0));
    Arquivo negativo;
    negativo.Por(InteriorDaViatura::k_Cabecalho).Por(int32_t(-1));
    const Caso casos[] = {
        {"whole", Arquivo::Inteiro(), ""},
        {"with a piece of no part, left out", Arquivo::Inteiro(24, true), ""},
        {"bad magic", cabecalho, "cabecalho"},
        {"five pieces", semUma, "falta door_rr_ok"},
        {"cut short", curto, "fim do arquivo"},
        {"index past its vertices", indice, "indice fora da malha"},
        {"a piece larger than the file", enorme, "fim do arquivo"},
        {"negative count", negativo, "contagem negativa"},
        {"empty", Arquivo(), "fim do arquivo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::array<InteriorDaViatura::Peca, 6> pecas;
        std::string motivo;
        EXPECT_EQ(InteriorDaViatura::Ler(caso.arquivo.bytes, pecas, motivo), caso.motivo.empty());
        // Searching for an empty reason succeeds at once, so for files that read this line checks
        // nothing.
        EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << motivo;
        if (caso.motivo.empty()) {
            // This is the count of the part to be matched, not of the piece, which has only three
            // vertices; its three indices make the one triangle below.
            EXPECT_EQ(pecas[1].VerticesDaMalha, 24);
            EXPECT_EQ(pecas[1].Tris, 1);
            EXPECT_EQ(pecas[5].Malha->name(), "Interior door_rr_ok");
        }
    }
}

TEST_F(Interior, AnUnreadableFileWarnsOnceAndLeavesTheCarAsItIs) {
    Arquivo curto = Arquivo::Inteiro();
    // Counts, vertices and indices of one piece already take 118 bytes, so not even the first is
    // whole.
    curto.bytes.resize(100);
    Instalar(curto);
    const Ref<SceneObject> carro = Carro();
    EXPECT_FALSE(InteriorDaViatura::Ativar(carro));
    // The second attempt fails as well but must not add a warning, so the count below is taken
    // after both.
    EXPECT_FALSE(InteriorDaViatura::Ativar(carro));
    EXPECT_EQ(takeLog(LogLevel::Warning, "interior ilegivel"), 1);
    EXPECT_FALSE(carro->transform()->findDeep(InteriorDaViatura::k_Filho));
}

TEST_F(Interior, FitsEachPieceIntoItsPartAndHidesThemAgain) {
    Instalar(Arquivo::Inteiro());
    const Ref<SceneObject> carro = Carro();
    ASSERT_TRUE(InteriorDaViatura::Ativar(carro));
    for (const Ref<Transform>& parte : InteriorDaViatura::AcharPecas(*carro)) {
        const Ref<Transform> interior = parte->find(InteriorDaViatura::k_Filho);
        ASSERT_TRUE(interior);
        EXPECT_TRUE(interior->object()->activeSelf());
        const Ref<MeshRenderer> r = interior->object()->get<MeshRenderer>();
        EXPECT_EQ(r->shadowMode(), ShadowMode::Off);
        // Each part has to get the piece of its own name, not just the next one in the file.
        EXPECT_EQ(r->mesh()->name(), "Interior " + parte->object()->name());
    }
    // Only the body's level holds the interior.
    const Ref<LodGroup> lod = carro->getInChildren<LodGroup>();
    // The body that was there plus the six interior pieces.
    EXPECT_EQ(lod->levels()[0].renderers.size(), 7u);

    // Again: the same children, nothing new.
    ASSERT_TRUE(InteriorDaViatura::Ativar(carro));
    // Six parts and six pieces; building the children anew would give 18.
    EXPECT_EQ(carro->getAllInChildren<MeshRenderer>().size(), 12u);
    EXPECT_EQ(lod->levels()[0].renderers.size(), 7u);

    // Hiding only deactivates the children. They stay under their parts, which is why find still
    // returns them here and the next Ativar can show them again.
    InteriorDaViatura::Desativar(carro);
    for (const Ref<Transform>& parte : InteriorDaViatura::AcharPecas(*carro))
        EXPECT_FALSE(parte->find(InteriorDaViatura::k_Filho)->object()->activeSelf());
    ASSERT_TRUE(InteriorDaViatura::Ativar(carro));
    EXPECT_TRUE(InteriorDaViatura::AcharPecas(*carro)[2]->find(InteriorDaViatura::k_Filho)->object()->activeSelf());
}

TEST_F(Interior, RefusesAnotherModelWholeAndSaysWhy) {
    // The cube has 24 vertices, so 25 makes boot_ok, the second part, fail after the first has
    // matched.
    Instalar(Arquivo::Inteiro(25));
    const Ref<SceneObject> carro = Carro();
    EXPECT_FALSE(InteriorDaViatura::Ativar(carro));
    EXPECT_EQ(
        takeLog(LogLevel::Info, "boot_ok nao e a malha cortada da copcarla (24 vertices/1 submalhas, esperado 25/1)."),
        1);
    // All the parts have to be checked before the first child is created, or the body would keep
    // its piece.
    EXPECT_FALSE(carro->transform()->findDeep(InteriorDaViatura::k_Filho)) << "not even the parts that passed";

    // Destroyed at once, so the next call already finds the part gone. The missing part is then
    // reported instead of the count that still does not match.
    destroyNow(InteriorDaViatura::AcharPecas(*carro)[1]->object().get());
    EXPECT_FALSE(InteriorDaViatura::Ativar(carro));
    EXPECT_EQ(takeLog(LogLevel::Info, "falta a peca boot_ok (nao e a copcarla)"), 1);
}

TEST_F(Interior, TheGamesFileFitsTheChaseCarItWasWrittenFrom) {
    // A clone, so that the children are added to this car and not to the shared template.
    const Ref<SceneObject> carro = clone(Resources::loadTemplate(content::kChaseCar).get(), Vec3(), Quat::identity());
    ASSERT_TRUE(InteriorDaViatura::Ativar(carro));
    for (const Ref<Transform>& parte : InteriorDaViatura::AcharPecas(*carro)) {
        const Ref<Transform> interior = parte->find(InteriorDaViatura::k_Filho);
        ASSERT_TRUE(interior) << parte->object()->name();
        // The pieces written by these tests have three vertices, so this also shows that the
        // game's own file was read.
        EXPECT_GT(interior->object()->get<MeshRenderer>()->mesh()->vertexCount(), 20);
    }
    // The doors' pieces move with the doors.
    const Ref<Transform> porta = InteriorDaViatura::AcharPecas(*carro)[2];
    EXPECT_TRUE(
        porta->find(InteriorDaViatura::k_Filho)->isChildOf(carro->transform()->findDeep("door_lf_dummy").get()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Viatura]"), 0) << "file and texture are there";
    InteriorDaViatura::Desativar(carro);
    // The piece is still found under the door after hiding, only inactive.
    EXPECT_FALSE(porta->find(InteriorDaViatura::k_Filho)->object()->activeSelf());
}

} // namespace
} // namespace ZavivuvAzuv
