/*
 * Checks the dismantling of a bike into a floor pile, driven by hand instead of by a player. A
 * test stores how many parts are already off, builds a pile and calls Preparar, which lays those
 * parts down and leaves the rest assembled. Comecar then opens a cut, Avancar feeds it seconds
 * until it returns true, and the part falls while frames run. The stored count is shared state
 * outside the pile, so it has to be set before Preparar. The last test repeats the layout checks
 * on the shipped models.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "support/GameTest.h"

using namespace KelsaXJ6;

namespace {

constexpr int k_N = DesmancheDaXJ6::k_Grupos;

/// A pile of eight half-metre cubes in a row along the bike, with its bench point at `ponto`.
class ChopShopPileTest : public GameTest {
protected:
    // Only wires up the pile: the groups get their assembled places in m_Local, but are not moved
    // there until Preparar runs. The test must call Pecas first and Preparar afterwards.
    Ref<DesmancheDaXJ6> Pilha(Vec3 ponto = {10, 2, 10}, float rumo = 90) {
        const Ref<SceneObject> raiz = SceneObject::create("Pilha");
        const Ref<DesmancheDaXJ6> p = raiz->add<DesmancheDaXJ6>();
        p->m_Ponto = ponto;
        p->m_Rumo = rumo;
        for (int g = 0; g < k_N; ++g) {
            const Ref<SceneObject> grupo = SceneObject::create("Grupo " + std::to_string(g), raiz.get());
            const Ref<SceneObject> cubo = SceneObject::create("Cubo", grupo.get());
            MeshRenderer::addTo(*cubo, primitives::cube(), {Material::lit("Cubo", Color::white())});
            cubo->transform()->setLocalScale(Vec3::one() * 0.5f);
            p->m_Grupos[size_t(g)] = grupo->transform();
            // Spaces the centres 0.25 m apart along z, from -0.9 for group 0 to 0.85 for group 7.
            // The cubes are 0.5 m wide, so neighbours overlap.
            p->m_Local[size_t(g)] = {0, 0.5f, -0.9f + 0.25f * float(g)};
            p->m_LocalGiro[size_t(g)] = Quat::identity();
        }
        return p;
    }

    static void Pecas(int n) { RegistroDaXJ6::GuardarPecas(n); }
};

// A cut takes 2.8 s in total. Pausar keeps the seconds gathered, so 1.5 + 1.3 finishes the part,
// while Interromper throws them away.
TEST_F(ChopShopPileTest, APausedPartResumesWhereItStoppedAndABrokenOffOneStartsAgain) {
    Pecas(0);
    const Ref<DesmancheDaXJ6> p = Pilha();
    p->Preparar(nullptr);
    ASSERT_TRUE(p->Comecar());
    EXPECT_FALSE(p->Comecar()); // already cutting
    EXPECT_FALSE(p->Avancar(1.5f));
    p->Pausar();
    EXPECT_FALSE(p->Avancar(1)); // paused: no time gathers
    EXPECT_FALSE(p->Avancar(0));
    ASSERT_TRUE(p->Comecar());
    EXPECT_NEAR(p->Progresso(), 1.5f / 2.8f, 1e-4f);
    EXPECT_TRUE(p->Avancar(1.3f));
    EXPECT_EQ(RegistroDaXJ6::Pecas(), 1);
    EXPECT_EQ(p->Etapa(), 1);
    EXPECT_FALSE(p->Trabalhando());

    ASSERT_TRUE(p->Comecar());
    EXPECT_FALSE(p->Avancar(1.5f));
    p->Interromper();
    ASSERT_TRUE(p->Comecar());
    EXPECT_FLOAT_EQ(p->Progresso(), 0);
    // Had the interrupted 1.5 s survived, 2.7 more would pass 2.8 and finish the part here.
    // Returning false shows the count restarted, and the next 0.1 completes it.
    EXPECT_FALSE(p->Avancar(2.7f));
    EXPECT_TRUE(p->Avancar(0.1f));
    EXPECT_EQ(RegistroDaXJ6::Pecas(), 2);
}

TEST_F(ChopShopPileTest, APartFallsOntoThePileInItsTimeAndTheNextPutsItDownAtOnce) {
    Pecas(0);
    const Ref<DesmancheDaXJ6> p = Pilha();
    p->Preparar(nullptr);
    // Read before the cut ends, because the finished part leaves this place as soon as frames run.
    const Vec3 origem = p->m_Grupos[0]->position();
    ASSERT_TRUE(p->Comecar());
    ASSERT_TRUE(p->Avancar(2.8f));
    EXPECT_EQ(p->Caindo(), 0);
    run(0.4);
    // Halfway through its time, the eased fall is halfway there.
    const Vec3 meio = origem + (p->Destino(0) - origem) * 0.5f;
    EXPECT_TRUE(isNear(p->m_Grupos[0]->position(), meio, 0.05f));

    ASSERT_TRUE(p->Comecar());
    // No frame runs between the two cuts, so part 0 is still about halfway down when part 1 comes
    // off. It must be put down at once, as only one falling part is reported at a time.
    ASSERT_TRUE(p->Avancar(2.8f)); // before the first has landed
    EXPECT_EQ(p->Caindo(), 1);
    const Bounds caiu = DesmancheDaXJ6::BoundsDe(p->m_Grupos[0].get());
    EXPECT_NEAR(caiu.min().y, p->m_Ponto.y + 0.001f, 1e-3f);
    run(0.9);
    EXPECT_EQ(p->Caindo(), -1);
    // Each part rests 0.08 m above the one before, over a 0.001 m clearance from the floor: 0.001
    // + 0.08 * 1 = 0.081 for part 1.
    EXPECT_NEAR(DesmancheDaXJ6::BoundsDe(p->m_Grupos[1].get()).min().y, p->m_Ponto.y + 0.081f, 1e-3f);
}

TEST_F(ChopShopPileTest, AFinishedPileIsLaidDownWholeAndOffersNothingMoreToCut) {
    // Eight equals k_N, so no part is left to cut and Preparar lays all of them down without any
    // fall.
    Pecas(8);
    const Ref<DesmancheDaXJ6> p = Pilha();
    p->Preparar(nullptr);
    EXPECT_TRUE(p->Pronto());
    EXPECT_EQ(p->Caindo(), -1);
    for (int g = 0; g < k_N; ++g) {
        const Bounds b = DesmancheDaXJ6::BoundsDe(p->m_Grupos[size_t(g)].get());
        EXPECT_NEAR(b.min().y, p->m_Ponto.y + 0.001f + 0.08f * float(g), 1e-3f) << g;
    }
    EXPECT_FALSE(p->Comecar());
    // With no current part, the target falls back to a point 0.7 m above the bench point, here
    // (10, 2.7, 10), and the part's box to a 0.2 m cube around it.
    EXPECT_TRUE(isNear(p->Alvo(), p->m_Ponto + Vec3(0, 0.7f, 0)));
    const Bounds vez = p->PecaDaVez();
    EXPECT_TRUE(isNear(vez.center, p->Alvo()));
    EXPECT_TRUE(isNear(vez.size(), Vec3::one() * 0.2f));
    // The default pile reaches farthest at its fourth part, so the bench area grows to 3.666 m.
    EXPECT_NEAR(p->AlcanceDaPilha(p->m_Ponto), 2.866f, 1e-3f);
    std::vector<Ref<Renderer>> montados;
    p->RenderersMontados(montados);
    EXPECT_TRUE(montados.empty());
}

TEST_F(ChopShopPileTest, TheBoxAndTouchOfTheCurrentPartAndItsPlaceOnThePile) {
    Pecas(2);
    // Bench point at the origin and heading 0, so the pile offsets expected below can be read
    // directly as world coordinates.
    const Ref<DesmancheDaXJ6> p = Pilha({0, 0, 0}, 0);
    p->Preparar(nullptr);
    const Bounds b = p->PecaDaVez();
    // Two parts off makes group 2 the current one: z = -0.9 + 0.25 * 2 = -0.4.
    EXPECT_TRUE(isNear(b.center, {0, 0.5f, -0.4f}));
    // The touch is on the side facing the given point, at x = 0.25, but at the height of the box's
    // centre. A plain closest point would give y = 0.25, the cube's bottom edge.
    EXPECT_TRUE(isNear(p->Contato({3, 0, -0.4f}), {0.25f, 0.5f, -0.4f}));
    std::vector<Ref<Renderer>> montados;
    p->RenderersMontados(montados);
    EXPECT_EQ(montados.size(), 6u);
    // The two parts already off lie on the pile, the rest stand assembled.
    EXPECT_TRUE(
        isNear(Vec3(p->m_Grupos[0]->position().x, 0, p->m_Grupos[0]->position().z), {-0.18f - 2.05f, 0, 1.65f}));
    EXPECT_TRUE(isNear(p->m_Grupos[3]->localPosition(), p->m_Local[3]));
    // The wheels lie flat, the fork on its side.
    EXPECT_LT(angle(p->GiroDoChao(1), Quat::euler(90, 41, 0)), 0.01f);
    EXPECT_LT(angle(p->GiroDoChao(5), Quat::euler(0, 205, 80)), 0.01f);
}

TEST_F(ChopShopPileTest, MergedLooksSwapByActivationAndLoosePiecesFollowTheirGroup) {
    Pecas(0);
    const Ref<DesmancheDaXJ6> p = Pilha();
    p->m_PilhaPreparada = true;
    for (int g = 0; g < k_N; ++g) {
        p->m_PilhaLocal[size_t(g)] = {-2, 0.1f * float(g), 1};
        p->m_PilhaGiro[size_t(g)] = Quat::euler(0, 10.0f * float(g), 0);
        const Ref<SceneObject> montado = SceneObject::create("~Junto montado", p->m_Grupos[size_t(g)].get());
        const Ref<SceneObject> pilha = SceneObject::create("~Junto pilha", p->m_Grupos[size_t(g)].get());
        // Pushed in group order, so index g in both lists belongs to group g.
        p->m_JuntoMontado.push_back(montado);
        p->m_JuntoPilha.push_back(pilha);
    }
    const Ref<SceneObject> pedaco = SceneObject::create("Pedaco", p->m_Grupos[0].get());
    // The piece lists run in parallel: entry i of each describes the same piece, its group and its
    // two poses.
    p->m_Pedacos = {pedaco->transform()};
    p->m_GrupoDoPedaco = {0};
    p->m_PedacoOriginal = {{0, 0, 0}};
    p->m_PedacoGiroOriginal = {Quat::identity()};
    p->m_PedacoNaPilha = {{0.4f, 0, 0}};
    p->m_PedacoGiroNaPilha = {Quat::euler(0, 90, 0)};
    p->Preparar(nullptr);

    const Ref<Renderer> solto = p->Soltos(0).front();
    EXPECT_EQ(p->Soltos(0).size(), 1u); // the merged objects hold no loose renderer
    EXPECT_TRUE(p->m_JuntoMontado[0]->activeSelf());
    EXPECT_FALSE(p->m_JuntoPilha[0]->activeSelf());
    // The merged object stands in for the loose renderers, which are forced off so the part is not
    // drawn twice. Starting the cut swaps them back.
    EXPECT_TRUE(solto->isForcedOff());
    ASSERT_TRUE(p->Comecar());
    EXPECT_FALSE(solto->isForcedOff());
    EXPECT_FALSE(p->m_JuntoMontado[0]->activeSelf());

    // The second argument blends from the assembled pose to the pile pose: halfway from 0 to 0.4
    // is 0.2.
    p->PosicionarPedacos(0, 0.5f);
    EXPECT_TRUE(isNear(pedaco->transform()->localPosition(), {0.2f, 0, 0}));
    ASSERT_TRUE(p->Avancar(2.8f));
    run(1);
    EXPECT_TRUE(p->m_JuntoPilha[0]->activeSelf());
    EXPECT_TRUE(isNear(pedaco->transform()->localPosition(), {0.4f, 0, 0}));
    EXPECT_TRUE(isNear(p->m_Grupos[0]->position(), p->Destino(0)));

    // Piece arrays of unequal lengths move nothing.
    p->m_PedacoNaPilha.push_back({});
    // A blend of 0 would bring the piece back to x = 0 if the lists still matched, so staying at
    // 0.4 proves the call did nothing.
    p->PosicionarPedacos(0, 0);
    EXPECT_TRUE(isNear(pedaco->transform()->localPosition(), {0.4f, 0, 0}));
}

TEST_F(ChopShopPileTest, AModelWithoutAllItsGroupsIsNotPrepared) {
    Pecas(0);
    const Ref<DesmancheDaXJ6> p = Pilha();
    // Destroyed immediately, since Completo is asked before any frame runs.
    destroyNow(p->m_Grupos[4]->object().get());
    EXPECT_FALSE(p->Completo());
    p->Preparar(nullptr);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[XJ6] desmanche de"), 1);
}

} // namespace

namespace {

using ChopShopModelsTest = ChopShopPileTest;

TEST_F(ChopShopModelsTest, EveryStolenBikeHasAWholePileLaidOutFromTheTownsBench) {
    for (const char* id : {"Roubada_XRE", "Roubada_Tiger", "Roubada_R1250", "XJ6Roubada"}) {
        SCOPED_TRACE(id);
        const Ref<SceneObject> molde = Resources::loadTemplate(std::string("XJ6/Desmanche/") + id);
        ASSERT_TRUE(molde);
        // Works on a clone, so laying the parts down does not alter the loaded template.
        const Ref<DesmancheDaXJ6> p = clone(molde.get())->get<DesmancheDaXJ6>();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Modelo, id);
        EXPECT_TRUE(p->Completo());
        EXPECT_TRUE(isNear(p->m_Ponto, {551.46f, 23.03f, 569.55f}));
        EXPECT_FLOAT_EQ(p->m_Rumo, 90);
        for (int g = 0; g < k_N; ++g) EXPECT_FALSE(p->Soltos(g).empty()) << g;

        Pecas(8);
        p->Preparar(nullptr);
        // Every part lies on the floor or on another, none sunk into the ground, all within reach of the bench.
        for (int g = 0; g < k_N; ++g) {
            const Bounds b = DesmancheDaXJ6::BoundsDe(p->m_Grupos[size_t(g)].get());
            EXPECT_GT(b.min().y, p->m_Ponto.y - 0.01f) << g;
            EXPECT_LT(b.min().y, p->m_Ponto.y + 0.6f) << g;
        }
        EXPECT_LT(p->AlcanceDaPilha(p->m_Ponto), 3.1f);
        // Removed before the next model is cloned, so two piles never share the scene.
        destroyNow(p->object().get());
    }
    EXPECT_FALSE(Resources::loadTemplate("XJ6/Desmanche/ZJ6"));
    EXPECT_TRUE(Resources::loadTemplate("Macarico/Faiscas"));
    EXPECT_TRUE(Resources::loadTemplate("Macarico/Luz"));
}

} // namespace
