/*
 * Checks the helmet liner from bytes to scene. Pieces built in memory go through writeLiner and
 * back through Forro::Ler, whole or with single bytes overwritten at known offsets. Later tests
 * load a liner by helmet name with Forro::De and hang pieces on a small scene with Forro::Aplicar,
 * looking at where they land and which way they face. The offsets follow the writer's layout, so a
 * new field there moves them.
 */
#include "support/GameTest.h"

#include "content/outfit/helmets/HelmetLiner.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

namespace {

using namespace KelsaPersonagem;
using Forro = ForroDoCapacete;

Forro::Peca Triangulo(std::string nome, std::string alvo, std::string substitui = {}) {
    Forro::Peca peca;
    peca.Nome = std::move(nome);
    peca.Alvo = std::move(alvo);
    peca.Substitui = std::move(substitui);
    // Taken in the order 0, 1, 2, the edges' cross product points along (0, 0, -1), as the normals
    // do. The second index list runs the other way round.
    peca.V = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    peca.N = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    peca.Uv = {{0, 0}, {0, 1}, {1, 0}};
    peca.Tipo = {Forro::k_Tecido, Forro::k_Borracha};
    peca.Indices = {{0, 1, 2}, {0, 2, 1}};
    return peca;
}

std::vector<uint8_t> Arquivo(std::vector<Forro::Peca> pecas, Vec3 escala = Vec3::one(), Vec3 desloca = {}) {
    Forro::Dados dados;
    dados.Escala = escala;
    dados.Deslocamento = desloca;
    dados.Pecas = std::move(pecas);
    return content::outfit::writeLiner(dados);
}

// Turns the outcome of a read into text that can be compared: the exception's message, or an empty
// string when the bytes were accepted.
std::string Falha(std::span<const uint8_t> bytes) {
    try {
        Forro::Ler(bytes);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

using ForroDoCapaceteTest = GameTest;

TEST_F(ForroDoCapaceteTest, ReadsWhatIsWrittenAndRefusesDamage) {
    const std::vector<uint8_t> bom =
        Arquivo({Triangulo("Interno", ""), Triangulo("Queixo", "Queixeira")}, {1.02f, 1, 0.98f}, {0, 0.004f, -0.003f});
    const Forro::Dados dados = Forro::Ler(bom);
    EXPECT_TRUE(isNear(dados.Escala, {1.02f, 1, 0.98f}));
    EXPECT_TRUE(isNear(dados.Deslocamento, {0, 0.004f, -0.003f}));
    ASSERT_EQ(dados.Pecas.size(), 2u);
    EXPECT_EQ(dados.Pecas[1].Alvo, "Queixeira");
    EXPECT_EQ(dados.Pecas[1].Substitui, "");
    EXPECT_EQ(dados.Pecas[1].Tipo, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(dados.Pecas[1].Indices[1], (std::vector<int32_t>{0, 2, 1}));

    std::vector<uint8_t> magica = bom, versao = bom, indice = bom;
    magica[3] = '2';
    versao[4] = 2;
    // The file ends with a four-byte index, low byte first, so this turns the final 1 of {0, 2, 1}
    // into 3, while the vertices run from 0 to 2.
    indice[indice.size() - 4] = 3; // the last index names a fourth vertex
    EXPECT_EQ(Falha(std::span(bom).first(3)), "cabecalho");
    EXPECT_EQ(Falha(magica), "cabecalho");
    EXPECT_EQ(Falha(versao), "versao 2");
    EXPECT_NE(Falha(std::span(bom).first(bom.size() - 5)), "") << "cut short";
    EXPECT_NE(Falha(indice), "");
}

TEST_F(ForroDoCapaceteTest, NoPiecesOrEmptyTextsConsumeNothing) {
    std::vector<uint8_t> bytes = Arquivo({}, {2, 2, 2});
    for (const uint8_t n : {0x00, 0xFF}) {
        // With no pieces the count is the file's last four bytes, so filling them with 0xFF gives
        // -1 and leaves nothing after it to read.
        std::fill(bytes.end() - 4, bytes.end(), n); // a piece count of 0, then -1
        const Forro::Dados dados = Forro::Ler(bytes);
        EXPECT_TRUE(dados.Pecas.empty());
        EXPECT_TRUE(isNear(dados.Escala, {2, 2, 2}));
    }
    // A text length of -1 reads as empty and is followed at once by the next field.
    std::vector<uint8_t> semNome = Arquivo({Triangulo("", "")});
    // The name's length sits after 4 bytes of magic, 4 of version, 12 of scale, 12 of offset and 4
    // of piece count, hence byte 36. It was written as 0 with no text behind it, so making it -1
    // shifts no later field.
    std::fill(semNome.begin() + 36, semNome.begin() + 40, 0xFF);
    EXPECT_EQ(Forro::Ler(semNome).Pecas.at(0).V.size(), 3u);
}

TEST_F(ForroDoCapaceteTest, ADamagedFileIsLoggedOnceAndTheHelmetBuildsWithout) {
    std::vector<uint8_t> estragado = Arquivo({Triangulo("Interno", "")});
    estragado[4] = 2;
    Resources::define<ByteFile>("Capacete/Forro/Quebrado", [estragado] {
        Asset<ByteFile> arquivo = makeAsset<ByteFile>();
        arquivo->bytes = estragado;
        return arquivo;
    });
    EXPECT_FALSE(Forro::De("Quebrado"));
    EXPECT_FALSE(Forro::De("Quebrado"));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Capacete] forro de Quebrado estragado: versao 2"), 1);
    EXPECT_FALSE(Forro::De("NaoExiste"));
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

TEST_F(ForroDoCapaceteTest, PiecesFollowTheirHingeOrTheRootAndKeepFacingOutWhenMirrored) {
    const Ref<SceneObject> raiz = SceneObject::create("Capacete");
    const Ref<SceneObject> espaco = SceneObject::create("Espaco do FBX", raiz.get());
    const Ref<SceneObject> viseira = SceneObject::create("Dobradica Viseira", espaco.get());
    // Lifts the hinge 0.1 above the root, so the piece's point (0, 1, 0) must become (0, 0.9, 0)
    // in the hinge's space.
    viseira->transform()->setLocalPosition({0, 0.1f, 0});
    const Ref<SceneObject> casca = SceneObject::create("Casca", espaco.get());
    MeshRenderer::addTo(*casca, Mesh::create("casca"), {});
    auto dados = std::make_shared<Forro::Dados>(
        Forro::Ler(Arquivo({Triangulo("Viseira", "Viseira"), Triangulo("Oculos", "Oculos"),
                            Triangulo("Casca", "", "Casca"), Triangulo("Falta", "", "Nada")})));
    Forro::Aplicar(dados, raiz->transform(), espaco->transform(),
                   [&](std::string_view parte) { return parte == "Viseira" ? viseira->transform() : nullptr; });
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Capacete] forro: nao achei 'Nada' para limpar a casca."), 1);
    const Ref<Transform> naViseira = viseira->transform()->find("Forro Viseira");
    ASSERT_TRUE(naViseira);
    // The file's points are in the root's space: under the hinge they are carried into its space.
    EXPECT_TRUE(isNear(naViseira->object()->get<MeshRenderer>()->mesh()->positions()[1], {0, 0.9f, 0}));
    EXPECT_TRUE(raiz->transform()->find("Forro Oculos")) << "a missing hinge leaves the piece on the root";
    EXPECT_EQ(casca->get<MeshRenderer>()->mesh()->name(), "Casca limpa Casca");

    Forro::Peca espelhada = Triangulo("Espelho", "");
    // Mirroring x turns a triangle inside out, so its last two indices are swapped to face the
    // same way again; a normal along z has no x to flip.
    const Asset<Mesh> malha = Forro::MalhaDe(espelhada, Mat4::scale({-1, 1, 1}));
    EXPECT_EQ(malha->triangles(0), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_TRUE(isNear(malha->data().normals[0], {0, 0, -1}));
    EXPECT_EQ(espelhada.Indices[0], (std::vector<int32_t>{0, 1, 2})) << "the piece's own arrays stay";
    // The mesh is kept from the first call, so a later matrix changes nothing: asking with the
    // identity still gives the mirrored mesh.
    EXPECT_EQ(Forro::MalhaDe(espelhada, Mat4::identity()), malha) << "built once";
}

} // namespace
