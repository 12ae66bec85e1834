/*
 * Checks the wear component of a motorcycle's engine guard: preparing it tells the guard's two
 * sides apart, samples points on each and remembers the materials a repair goes back to. The
 * fixture builds guards from plain triangle strips left and right of x = 0, in one sub-mesh or
 * two, and hands their renderer to the component. The component may replace the mesh and materials
 * on that shared renderer, so the tests read both objects after preparing, repairing and meeting
 * an unreadable mesh.
 */
#include "game/workshop/accessories/DesgasteDoProtetorDeMotor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaVadarez;

/// A strip of triangles over that many vertices, all at one side of x = 0.
void Faixa(MeshData& dados, std::vector<uint32_t>& triangulos, int vertices, float lado) {
    // Both strips share one vertex list, so indices start at the count already there; otherwise
    // the second strip would point at the first one's vertices.
    const auto primeiro = uint32_t(dados.positions.size());
    // x stays between 0.1 and 0.106 times the side and never reaches 0, so no triangle straddles
    // the middle.
    for (int i = 0; i < vertices; ++i) dados.positions.push_back({lado * (0.1f + 0.001f * float(i % 7)), 0.01f * i, 0});
    // Adding 2 to i, rather than taking 2 from the unsigned count, keeps the loop from wrapping
    // when there are fewer than two vertices.
    for (uint32_t i = 0; i + 2 < uint32_t(vertices); ++i)
        triangulos.insert(triangulos.end(), {primeiro + i, primeiro + i + 1, primeiro + i + 2});
}

class Protetor : public GameTest {
protected:
    Asset<Material> aco = Material::lit("aco", Color::grey());
    Asset<Material> preto = Material::lit("preto", Color::black());

    /// A guard of one or two sub-meshes whose halves run over so many vertices, on a bike object of its own.
    Ref<DesgasteDoProtetorDeMotor> Montar(int esquerda, int direita, bool dividido = false) {
        MeshData dados;
        dados.subMeshes.resize(dividido ? 2 : 1);
        Faixa(dados, dados.subMeshes[0], esquerda, -1);
        // Undivided, both strips land in sub-mesh 0 and the component has to find the sides
        // itself.
        Faixa(dados, dados.subMeshes[dividido ? 1 : 0], direita, 1);
        const Ref<SceneObject> moto = SceneObject::create("moto");
        const Ref<SceneObject> guarda = SceneObject::create("protetor", moto.get());
        m_Renderer = MeshRenderer::addTo(*guarda, Mesh::create("guarda", std::move(dados)),
                                         dividido ? std::vector{aco, preto} : std::vector{aco});
        const Ref<DesgasteDoProtetorDeMotor> desgaste = moto->add<DesgasteDoProtetorDeMotor>();
        desgaste->Montar(m_Renderer);
        return desgaste;
    }

    Ref<MeshRenderer> m_Renderer;
};

TEST_F(Protetor, AOnePieceGuardIsSplitIntoItsTwoSidesAndSampledAboutAHundredAndSixtyPointsEach) {
    struct Caso {
        int esquerda, direita;
        size_t pontosEsquerda, pontosDireita;
    };
    // 1000 vertices step by 6, fewer than 320 by 1.
    for (const Caso& caso : {Caso{1000, 319, 167, 319}, Caso{100, 1000, 100, 167}}) {
        const Ref<DesgasteDoProtetorDeMotor> desgaste = Montar(caso.esquerda, caso.direita);
        const Asset<Mesh> lados = m_Renderer->mesh();
        EXPECT_EQ(lados->name(), "guarda (lados)");
        ASSERT_EQ(lados->subMeshCount(), 2);
        // 1000 vertices make 998 triangles, or 2994 indices: the left sub-mesh holds its whole
        // strip and nothing of the right one.
        EXPECT_EQ(lados->triangles(0).size(), size_t(caso.esquerda - 2) * 3);
        // The single material is repeated, as each of the two new sub-meshes needs one.
        EXPECT_EQ(m_Renderer->materials(), (std::vector{aco, aco}));
        EXPECT_EQ(desgaste->Pontos(0).size(), caso.pontosEsquerda);
        EXPECT_EQ(desgaste->Pontos(1).size(), caso.pontosDireita);
        EXPECT_TRUE(desgaste->Esquerda(0));
        EXPECT_FALSE(desgaste->Esquerda(1));
        EXPECT_EQ(desgaste->Peca(), m_Renderer);
        EXPECT_GT(desgaste->VersaoDoQueSeVe(), 0);
        // Preparing the same renderer again changes nothing.
        const int versao = desgaste->VersaoDoQueSeVe();
        desgaste->Montar(m_Renderer);
        EXPECT_EQ(desgaste->VersaoDoQueSeVe(), versao);
        EXPECT_EQ(m_Renderer->mesh(), lados);
    }
}

TEST_F(Protetor, AGuardOfTwoPiecesKeepsThemAndItsMaterialsAndRepairsToThem) {
    const Ref<DesgasteDoProtetorDeMotor> desgaste = Montar(200, 200, true);
    EXPECT_EQ(m_Renderer->mesh()->name(), "guarda");
    EXPECT_EQ(m_Renderer->materials(), (std::vector{aco, preto}));
    EXPECT_EQ(desgaste->Pontos(0).size(), 200u);

    // A foreign material on the second piece gives the repair something to undo.
    m_Renderer->setMaterial(Material::lit("riscado", Color::red()), 1);
    const int versao = desgaste->VersaoDoQueSeVe();
    desgaste->Consertar();
    EXPECT_EQ(m_Renderer->materials(), (std::vector{aco, preto}));
    EXPECT_EQ(desgaste->Gasto(0), 0);
    EXPECT_FALSE(desgaste->MaterialCriado(1));
    // A repair changes what is seen, so it has to raise the version too.
    EXPECT_GT(desgaste->VersaoDoQueSeVe(), versao);
}

TEST_F(Protetor, AMeshThatCannotBeReadNeverWears) {
    MeshData dados;
    Faixa(dados, dados.triangles(0), 10, -1);
    const Asset<Mesh> malha = Mesh::create("fechada", std::move(dados));
    // Without its vertices the mesh cannot be sampled: the component warns once, keeps no points
    // and leaves the renderer's mesh alone.
    malha->releaseVerticesOnUpload();
    const Ref<SceneObject> moto = SceneObject::create("moto");
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*SceneObject::create("protetor", moto.get()), malha, {aco});
    const Ref<DesgasteDoProtetorDeMotor> desgaste = moto->add<DesgasteDoProtetorDeMotor>();
    desgaste->Montar(renderer);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao e legivel"), 1);
    EXPECT_TRUE(desgaste->Pontos(0).empty());
    EXPECT_EQ(renderer->mesh(), malha);
}

} // namespace
