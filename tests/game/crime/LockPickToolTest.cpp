/*
 * Exercises the T-shaped lock tool at two levels: the model, built from the "T/T" template and
 * lined up on its marker objects, and the animation that carries it, seats it in an ignition,
 * sinks it tap by tap, turns it and leaves it on the bike. The fixture builds a player with bones
 * and a bike with a handlebar, and the animation tests then move game time on with run() and
 * frame() and read back stage, depth, wobble and callbacks. Taps count only once seating and
 * gripping are both over, so the tests of taps and of the turn go through Pronto() first. The
 * model tests may redefine the template, which has to happen before ModeloDoT::Criar().
 */
#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"
#include "support/GameTest.h"

namespace {

using KelsaXJ6::AnimacaoDoT;
using KelsaXJ6::ModeloDoT;
using Etapa = AnimacaoDoT::Etapa;

/// A model with the three markers, authored in axes of its own: the stem along `haste`, "Lado" on `lado`.
Ref<SceneObject> ModeloTorto(Vec3 haste, Vec3 lado, Vec3 origem) {
    // The markers are children of this root, so origem shifts all three together. With haste {0,
    // 0, 1}, lado {-1, 0, 0} and origem {0.3, -0.1, 2}, "Topo" lies at {0.3, -0.1, 2 +
    // Comprimento} and "Lado" MeiaBarra further towards -x.
    const Ref<SceneObject> raiz = SceneObject::create("T torto");
    const auto marca = [&](const char* nome, Vec3 onde) {
        SceneObject::create(nome, raiz.get())->transform()->setLocalPosition(onde);
    };
    marca("Ponta", origem);
    marca("Topo", origem + haste * ModeloDoT::Comprimento);
    marca("Lado", origem + haste * ModeloDoT::Comprimento + lado * ModeloDoT::MeiaBarra);
    return raiz;
}

class LockPickToolTest : public GameTest {
protected:
    /// A player with a humanoid body, standing at the origin facing +z, and a bike's handlebar 0.9 m ahead.
    void SetUp() override {
        m_Jogador = SceneObject::create("Jogador");
        const Ref<SceneObject> corpo = SceneObject::create("Corpo", m_Jogador.get());
        const auto esqueleto = makeAsset<HumanSkeleton>("corpo", HumanShape::standard());
        esqueleto->createBones(*corpo->transform());
        corpo->add<Animator>()->setSkeleton(esqueleto);
        m_Moto = SceneObject::create("Moto");
        m_Moto->transform()->setPosition({0.2f, 0, 1.4f});
        m_Guidao = SceneObject::create("Guidao", m_Moto.get())->transform();
        m_Guidao->setLocalPosition({0, 0.95f, 0.1f});
        m_T = AnimacaoDoT::Garantir();
    }

    // The offset is added in world axes, which suits a bike that has not been turned. With the
    // handlebar at {0.2, 0.95, 1.5} the ignition comes out at {0.2, 1.0, 1.42}.
    Vec3 Ignicao() const { return m_Guidao->position() + Vec3(0, 0.05f, -0.08f); }

    // With no place given, the tool works out for itself where the player should step. The lock's
    // axis is passed unnormalised, and the seated pose is later checked against its normalised
    // direction.
    void Encaixar(std::optional<Vec3> lugar = std::nullopt) {
        m_T->Encaixar(m_Jogador, m_Guidao, Ignicao(), Vec3(0, 1, -0.4f), Vec3::forward(), lugar);
    }

    /// Seated and taking taps.
    void Pronto() {
        Encaixar();
        // Two waits add up here: after k_Encaixe the T is seated but still refuses to be ready,
        // and k_Pegar more is needed for the grip. The extra 0.05 s keeps the check off the exact
        // boundary.
        run(AnimacaoDoT::k_Encaixe + AnimacaoDoT::k_Pegar + 0.05);
        // A fatal assertion leaves only this helper, so the calling test would still carry on
        // after a failure here.
        ASSERT_TRUE(m_T->Pronto());
    }

    Ref<SceneObject> m_Jogador, m_Moto;
    Ref<Transform> m_Guidao;
    Ref<AnimacaoDoT> m_T;
};

// Four authored frames must all end up as one: tip at the origin, stem along +y, bar along +x. The
// first is already straight, the second and third are turned and shifted, and the fourth stands
// upside down.
TEST_F(LockPickToolTest, TheModelIsReseatedOnItsMarkersWhateverItsAxes) {
    struct Caso {
        Vec3 haste, lado, origem;
    };
    for (const Caso& c : {Caso{{0, 1, 0}, {1, 0, 0}, {}}, Caso{{0, 0, 1}, {-1, 0, 0}, {0.3f, -0.1f, 2}},
                          Caso{{1, 0, 0}, {0, 0, -1}, {0, 0.5f, 0}}, Caso{{0, -1, 0}, {0, 0, 1}, {}}}) {
        // The case is captured by value, so the stored factory does not depend on the loop's
        // variable.
        Resources::defineTemplate("T/T", [c] { return ModeloTorto(c.haste, c.lado, c.origem); });
        const Ref<ModeloDoT> t = ModeloDoT::Criar();
        // An arbitrary world pose shows that the reseating holds in the tool's own space and not
        // merely at the world origin. Topo() is checked below in world space for the same reason.
        t->transform()->setPose({1, 2, 3}, Quat::euler(10, 40, 0));
        const Transform& eu = *t->transform();
        const auto local = [&](const char* nome) {
            return eu.inverseTransformPoint(ModeloDoT::Achar(t->transform().get(), nome)->position());
        };
        EXPECT_TRUE(isNear(local("Ponta"), {}, 1e-4f));
        EXPECT_TRUE(isNear(local("Topo"), {0, ModeloDoT::Comprimento, 0}, 1e-4f));
        EXPECT_TRUE(isNear(local("Lado"), {ModeloDoT::MeiaBarra, ModeloDoT::Comprimento, 0}, 1e-4f));
        EXPECT_TRUE(isNear(t->Topo(), eu.transformPoint({0, ModeloDoT::Comprimento, 0})));
        destroyNow(t->object().get());
    }
}

// Criar() still returns a usable object when the template yields nothing: it has no sound source,
// and Tocar() has to cope with that. Each of the two failures logs its own warning exactly once.
TEST_F(LockPickToolTest, AModelWithoutItsMarkersOrWithoutAModelSaysSo) {
    Resources::defineTemplate("T/T", [] { return SceneObject::create("Sem marcas"); });
    ModeloDoT::Criar();
    EXPECT_EQ(takeLog(LogLevel::Warning, "[T] o modelo nao tem os vazios Ponta/Topo/Lado"), 1);
    Resources::defineTemplate("T/T", [] { return Ref<SceneObject>(); });
    const Ref<ModeloDoT> vazio = ModeloDoT::Criar();
    EXPECT_EQ(takeLog(LogLevel::Warning, "[T] sem o modelo em Resources/T/T."), 1);
    EXPECT_FALSE(vazio->Som());
    vazio->Tocar("t_batida", 1); // silent, and no failure
}

TEST_F(LockPickToolTest, TheGamesOwnTIsBuiltStraightWithItsSoundsAndNoColliders) {
    const Ref<ModeloDoT> t = ModeloDoT::Criar();
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    const Ref<Transform> modelo = t->transform()->find("Modelo");
    ASSERT_TRUE(modelo);
    // A zero offset on the "Modelo" child means that reseating had nothing to shift, so this
    // model's tip already sits at its own origin.
    EXPECT_TRUE(isNear(modelo->localPosition(), {}, 1e-5f));
    EXPECT_TRUE(t->object()->getAllInChildren<Collider>(Inactive::Include).empty());
    for (const Ref<Renderer>& r : t->object()->getAllInChildren<Renderer>(Inactive::Include))
        EXPECT_EQ(r->shadowMode(), ShadowMode::Off);
    const Ref<SoundSource> fonte = t->Som();
    ASSERT_TRUE(fonte);
    EXPECT_FLOAT_EQ(fonte->spatialBlend(), 1);
    EXPECT_EQ(fonte->rolloff(), Rolloff::Linear);
    EXPECT_FLOAT_EQ(fonte->minDistance(), 1.2f);
    EXPECT_FLOAT_EQ(fonte->maxDistance(), 25);
    // Pitches are gathered in a set, where equal values collapse. Five plays must leave more than
    // one entry, so Tocar() has to vary the pitch, within 0.94 to 1.06.
    std::set<float> tons;
    for (const char* clipe : {"t_encaixe", "t_batida", "t_erro", "t_giro", "t_pegar"}) {
        const Asset<SoundClip> som = Resources::load<SoundClip>(std::string("T/Sons/") + clipe);
        ASSERT_TRUE(som) << clipe;
        // Heard, and not clipped.
        float pico = 0;
        for (const float x : som->samples()) pico = std::max(pico, std::abs(x));
        EXPECT_GT(pico, 0.2f) << clipe;
        EXPECT_LE(pico, 1.0f) << clipe;
        t->Tocar(clipe, 1);
        EXPECT_GE(fonte->pitch(), 0.94f);
        EXPECT_LE(fonte->pitch(), 1.06f);
        tons.insert(fonte->pitch());
    }
    EXPECT_GT(tons.size(), 1u);
}

TEST_F(LockPickToolTest, TheGamesOwnTIsNoThickerWhereItIsHeldThanTheHandsCloseOn) {
    // The hands close 1 mm off a stem of RaioDaHaste and a bar of RaioDaBarra: a tape or a ring standing proud of
    // them would take the fingertips in.
    const Ref<ModeloDoT> t = ModeloDoT::Criar();
    const Transform& eu = *t->transform();
    float haste = 0, barra = 0;
    int vistos = 0;
    for (const Ref<MeshRenderer>& r : t->object()->getAllInChildren<MeshRenderer>()) {
        const Transform& malha = *r->transform();
        for (const Vec3 v : r->mesh()->data().positions) {
            // Vertices go from mesh space through the world into the tool's space, where the stem
            // is the y axis and the bar runs along x at height Comprimento. The radius is
            // therefore the length of (x, z) for the stem and of (y - Comprimento, z) for the bar.
            const Vec3 p = eu.inverseTransformPoint(malha.transformPoint(v));
            // The taped stem under the left hand, between the blade and the weld under the bar.
            if (p.y > 0.035f && p.y < ModeloDoT::Comprimento - 0.02f) haste = std::max(haste, Vec2(p.x, p.z).length());
            // The bar where the right hand holds it and both turn it, past the weld to its ends.
            if (std::abs(p.x) > 0.03f && std::abs(p.x) < ModeloDoT::MeiaBarra - 0.003f)
                barra = std::max(barra, Vec2(p.y - ModeloDoT::Comprimento, p.z).length());
            ++vistos;
        }
    }
    ASSERT_GT(vistos, 100);
    EXPECT_LE(haste, ModeloDoT::RaioDaHaste + 1e-5f);
    // The lower bound ties the constant to the mesh: the widest vertex must come within 0.5 mm of
    // it, or the hands would close on air.
    EXPECT_GT(haste, ModeloDoT::RaioDaHaste - 0.0005f);
    EXPECT_LE(barra, ModeloDoT::RaioDaBarra + 1e-5f);
    EXPECT_GT(barra, ModeloDoT::RaioDaBarra - 0.0005f);
}

TEST_F(LockPickToolTest, ItCarriesSeatsAndTakesTapsOnlyOnceReady) {
    m_T->Carregar(m_Jogador);
    EXPECT_EQ(m_T->Agora, Etapa::NaMao);
    ASSERT_TRUE(m_T->Modelo());
    const Ref<ModeloDoT> naMao = m_T->Modelo();
    frame();
    bool chamado = false;
    // With the T merely in the hand there is nothing to turn, so the callback runs inside the call
    // itself and the stage stays as it was. A caller must be ready for that immediate call.
    m_T->Girar([&] { chamado = true; });
    EXPECT_TRUE(chamado);
    EXPECT_EQ(m_T->Agora, Etapa::NaMao);

    // From the hand it is the same T that goes in, from where it was carried.
    const Vec3 carregado = naMao->transform()->position();
    Encaixar();
    EXPECT_EQ(m_T->Modelo(), naMao);
    EXPECT_EQ(m_T->Agora, Etapa::Encaixando);
    // No frame has passed since Encaixar(), so this catches a jump at the start of the seating
    // movement.
    EXPECT_TRUE(isNear(naMao->transform()->position(), carregado));
    // A tap during seating is dropped and not queued: the last impact's error keeps its -1, the
    // value it has before any impact.
    m_T->Bater(true);
    frame();
    EXPECT_FLOAT_EQ(m_T->ErroDoUltimoImpacto, -1);

    run(AnimacaoDoT::k_Encaixe);
    EXPECT_EQ(m_T->Agora, Etapa::Batendo);
    EXPECT_FALSE(m_T->Pronto());
    Vec3 eixo, barra;
    // PoseNoMiolo() also fills in the axis and the bar's direction. The axis points out of the
    // lock, so the tip sits at the ignition minus k_FundoInicial along it, and the bar is square
    // to it.
    const AnimacaoDoT::PoseDoT sentado = m_T->PoseNoMiolo(0, eixo, barra);
    EXPECT_TRUE(isNear(sentado.pos, Ignicao() - eixo * AnimacaoDoT::k_FundoInicial, 1e-4f));
    EXPECT_TRUE(isNear(sentado.rot.up(), Vec3(0, 1, -0.4f).normalized(), 1e-4f));
    EXPECT_NEAR(dot(barra, eixo), 0, 1e-4f);
    run(AnimacaoDoT::k_Pegar);
    EXPECT_TRUE(m_T->Pronto());
}

TEST_F(LockPickToolTest, SixHitsSinkTheTipAndAMissOnlyWobblesIt) {
    Pronto();
    m_T->Bater(false);
    run(0.1);
    EXPECT_NEAR(m_T->Fundo(), AnimacaoDoT::k_FundoInicial, 1e-6f);
    EXPECT_NE(m_T->Balanco(), 0);
    EXPECT_GE(m_T->ErroDoUltimoImpacto, 0);
    run(0.6);
    EXPECT_EQ(m_T->Balanco(), 0);
    for (int i = 0; i < 6; ++i) {
        m_T->Bater(true);
        // Half a second lets the palm land before the next tap. A tap given during the fall would
        // replace the one before it, and fewer than six hits would count.
        run(0.5);
    }
    EXPECT_NEAR(m_T->Fundo(), 0.036f, 1e-5f);
}

TEST_F(LockPickToolTest, ATapBeforeTheLastLandsStartsItsFallFromWhereThePalmIs) {
    Pronto();
    m_T->Bater(true);
    run(0.2); // rising again
    const float rising = m_T->AlturaDaPalma(Time::now());
    ASSERT_GT(rising, 0.01f);
    ASSERT_LT(rising, 0.99f);
    m_T->Bater(true);
    // Both heights are read at the same game time, so any difference would be a visible jump of
    // the palm.
    EXPECT_NEAR(m_T->AlturaDaPalma(Time::now()), rising, 1e-4f);
    // A second tap within the fall restarts it: only one impact is played.
    Pronto();
    m_T->Bater(true);
    run(0.03);
    m_T->Bater(true);
    run(0.2);
    // Seating again put the depth back to k_FundoInicial, so the earlier taps do not show here.
    // Two taps 0.03 s apart add a single k_PorAcerto.
    EXPECT_NEAR(m_T->Fundo(), AnimacaoDoT::k_FundoInicial + AnimacaoDoT::k_PorAcerto, 1e-6f);
}

TEST_F(LockPickToolTest, TheTurnCallsBackOnceAndLeavesTheTRidingWithTheBike) {
    Pronto();
    const Ref<ModeloDoT> t = m_T->Modelo();
    int chamadas = 0;
    // The callback falls between 0.6 s and 0.75 s, with the turn at 90 degrees. The tool then lets
    // go, and by 1.15 s its stage is Nada and its model reference is empty, hence the separate
    // reference taken above.
    m_T->Girar([&] { ++chamadas; });
    EXPECT_EQ(m_T->Agora, Etapa::Girando);
    run(0.6);
    EXPECT_EQ(chamadas, 0);
    run(0.15);
    EXPECT_EQ(chamadas, 1);
    EXPECT_NEAR(m_T->Girado, 90, 1e-3f);
    run(0.4);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(m_T->Agora, Etapa::Nada);
    EXPECT_EQ(m_T->Deixados(), 1);
    EXPECT_FALSE(m_T->Modelo());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->object()->name(), "T no miolo");
    const Ref<Transform> deixado = t->transform();
    // The place is stored relative to the handlebar before the bike moves, so the same local point
    // afterwards proves that the T rode along.
    const Vec3 noGuidao = m_Guidao->inverseTransformPoint(deixado->position());

    m_Moto->transform()->setPose({5, 0, -3}, Quat::euler(0, 70, 0));
    frame();
    EXPECT_TRUE(isNear(m_Guidao->inverseTransformPoint(deixado->position()), noGuidao, 1e-4f));
    m_Moto->setActive(false);
    frame();
    EXPECT_FALSE(deixado->object()->activeSelf());
    m_Moto->setActive(true);
    frame();
    EXPECT_TRUE(deixado->object()->activeSelf());
    destroyNow(m_Moto.get());
    frame(2);
    EXPECT_FALSE(deixado);
    EXPECT_EQ(m_T->Deixados(), 0);
}

TEST_F(LockPickToolTest, PuttingItAwayMidTurnNeverCallsBack) {
    Pronto();
    bool chamado = false;
    m_T->Girar([&] { chamado = true; });
    // Stopping at 0.4 s comes before the moment the callback is due, and the further second runs
    // well past it. A T put away this way is not counted among those left on bikes.
    run(0.4);
    m_T->Guardar();
    run(1);
    EXPECT_FALSE(chamado);
    EXPECT_EQ(m_T->Agora, Etapa::Nada);
    EXPECT_EQ(m_T->Deixados(), 0);
}

TEST_F(LockPickToolTest, TheBikeGoingAwayPutsTheToolAway) {
    Pronto();
    const Ref<ModeloDoT> t = m_T->Modelo();
    destroyNow(m_Moto.get());
    frame(2);
    EXPECT_EQ(m_T->Agora, Etapa::Nada);
    EXPECT_FALSE(t);
}

TEST_F(LockPickToolTest, TheBodyStepsTowardsTheIgnitionNoFartherThanItsLimit) {
    Encaixar(Vec3(0, 0, 3));
    // The player stands at the origin, so the target equals the step itself. A place 3 m ahead is
    // cut to k_PassoMaximo, while {0.2, 0.5, 0.3} only loses its height, being about 0.36 m long
    // on the ground.
    EXPECT_TRUE(isNear(m_T->m_PassoAlvo, {0, 0, AnimacaoDoT::k_PassoMaximo}));
    Encaixar(Vec3(0.2f, 0.5f, 0.3f));
    EXPECT_TRUE(isNear(m_T->m_PassoAlvo, {0.2f, 0, 0.3f}));
    // Without a place he steps to half his height's scale from the ignition, and not at all when already that close.
    m_Jogador->transform()->setPosition(Ignicao().flat() - Vec3(0, 0, 0.3f));
    Encaixar();
    EXPECT_TRUE(isNear(m_T->m_PassoAlvo, {}));
}

} // namespace
