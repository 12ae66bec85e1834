#include "Fingers.h"
#include "PlayerOnFoot.h"
#include "allocations/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "game/crime/lockpick/AnimacaoDoT.h"
#include "game/crime/lockpick/ModeloDoT.h"

using namespace KelsaXJ6;

namespace {

/// The player beside a bike's handlebar whose ignition is 0.55 m ahead of him.
class LockPickHands : public PlayerOnFoot {
protected:
    void SetUp() override {
        PlayerOnFoot::SetUp();
        if (HasFatalFailure()) return;
        m_Guidao = SceneObject::create("guidao")->transform();
        m_Guidao->setPosition({0, 0.98f, 0.62f});
        m_T = AnimacaoDoT::Garantir();
    }

    Vec3 ignicao() const { return m_Guidao->position() + Vec3(0, 0.01f, -0.07f); }
    static Vec3 eixo() { return Vec3(0, 1, -0.45f).normalized(); }

    void encaixar() {
        m_T->Carregar(m_Jogador);
        frame();
        m_T->Encaixar(m_Jogador, m_Guidao, ignicao(), eixo(), Vec3::right(), std::nullopt);
    }

    /// The deepest any finger of either hand lies in the T.
    float dedosNoT() const {
        return std::max(deepestFinger(m_T->m_D.dedos, m_T->m_CapsT, m_T->m_Escala),
                        deepestFinger(m_T->m_E.dedos, m_T->m_CapsT, m_T->m_Escala));
    }

    Ref<Transform> m_Guidao;
    Ref<AnimacaoDoT> m_T;
};

TEST_F(LockPickHands, NoFingerGoesIntoTheTWhileTheHandsHoldIt) {
    encaixar();
    float pior = -1;
    const auto segurar = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
            pior = std::max(pior, dedosNoT());
        }
    };
    // Seating, then hammering with hits and misses.
    segurar(75);
    ASSERT_TRUE(m_T->Pronto());
    for (const bool certo : {true, false, true, true}) {
        m_T->Bater(certo);
        segurar(30);
    }
    // The quarter turn, up to the moment the hands let go.
    bool girou = false;
    m_T->Girar([&] { girou = true; });
    segurar(46);
    EXPECT_TRUE(girou);
    EXPECT_LE(pior, 0.0002f);
    // Letting go, the fingers stay closed while the hands drift back to the animation: they may graze the bar for a
    // frame or two, no more.
    pior = -1;
    for (int i = 0; i < 30 && m_T->Agora == AnimacaoDoT::Etapa::Girando; ++i) segurar(1);
    EXPECT_LE(pior, 0.003f);
    EXPECT_EQ(m_T->Agora, AnimacaoDoT::Etapa::Nada);
    EXPECT_EQ(m_T->Deixados(), 1);
}

TEST_F(LockPickHands, TheRightPalmSlapsTheHeadAndTheLeftHandHoldsTheStem) {
    encaixar();
    run(1.2);
    ASSERT_EQ(m_T->Agora, AnimacaoDoT::Etapa::Batendo);
    // The left hand wraps the stem: its middle knuckle rests by it.
    const Transform& t = *m_T->Modelo()->transform();
    const Vec3 haste = t.transformPoint({0, AnimacaoDoT::k_MaoNaHaste, 0});
    EXPECT_LT(MaoNoCilindro::Afastamento(m_T->m_E.dedos[6]->position(), haste, t.up()), 0.05f);
    EXPECT_LT(distance(m_T->m_E.dedos[6]->position(), haste), 0.08f);

    for (const bool certo : {true, false}) {
        m_T->Bater(certo);
        run(0.09); // the palm falls for 0.08 s
        ASSERT_GE(m_T->ErroDoUltimoImpacto, 0);
        EXPECT_LT(m_T->ErroDoUltimoImpacto, 0.02f) << certo;
        run(0.4);
        EXPECT_GT(distance(m_T->BaseDaPalma(m_T->m_D), m_T->Modelo()->Topo()), 0.08f); // raised again
    }
    // The posed arms are neither locked straight nor folded through the body.
    for (const AnimacaoDoT::Braco* braco : {&m_T->m_D, &m_T->m_E}) {
        EXPECT_LE(braco->Esticado, 0.9f);
        EXPECT_FALSE(m_T->CotoveloNoTronco(*braco));
    }
}

TEST_F(LockPickHands, TheSlapLandsOnTheAxisOrOffItAfterAMiss) {
    encaixar();
    run(1.2);
    Vec3 eixo, barra;
    m_T->PoseNoMiolo(0, eixo, barra);
    const Vec3 cabeca = m_T->Modelo()->Topo() + eixo * 0.0134f;
    // Before the palm is measured, the wrist itself goes to the palm point.
    m_T->m_DoPulsoABase = Vec3();
    const AnimacaoDoT::Pegada antes = m_T->Palmada(m_T->m_D, 0, eixo, barra);
    EXPECT_TRUE(isNear(antes.pulso, antes.contato, 1e-6f));
    EXPECT_TRUE(isNear(antes.contato, cabeca, 1e-5f));
    EXPECT_TRUE(antes.martelo);
    EXPECT_FALSE(antes.envolve);
    EXPECT_NEAR(angle(antes.dedos, antes.palma), 90, 0.01f);

    // After a miss it lands 5 cm towards the bar's end on his right, and raised it is back over the middle.
    m_T->m_Certo = false;
    m_T->m_BateuEm = 1;
    const float lado = dot(barra, m_T->Direita()) > 0 ? 1.0f : -1.0f;
    EXPECT_TRUE(isNear(m_T->Palmada(m_T->m_D, 0, eixo, barra).contato, cabeca + barra * (0.05f * lado), 1e-5f));
    m_T->m_Certo = true;
    const Vec3 erguida = m_T->Palmada(m_T->m_D, 1, eixo, barra).contato;
    m_T->m_Certo = false;
    EXPECT_TRUE(isNear(m_T->Palmada(m_T->m_D, 1, eixo, barra).contato, erguida, 1e-5f));

    // The palm's offset is taken outright the first time, then followed halfway.
    m_T->m_DoPulsoABase = Vec3();
    m_T->MedirPalma();
    const Vec3 medida = m_T->m_DoPulsoABase;
    EXPECT_TRUE(isNear(medida, m_T->BaseDaPalma(m_T->m_D) - m_T->m_D.mao->position(), 1e-6f));
    m_T->m_DoPulsoABase = medida + Vec3(0.02f, 0, 0);
    m_T->MedirPalma();
    EXPECT_TRUE(isNear(m_T->m_DoPulsoABase, medida + Vec3(0.01f, 0, 0), 1e-6f));
}

TEST_F(LockPickHands, GripsBlendAndTheirApproachFallsBackOnTheBody) {
    encaixar();
    run(1.2);
    // An elbow on the stem's own line: the forearm comes square to it from where he faces.
    AnimacaoDoT::Braco braco = m_T->m_E;
    const Transform& t = *m_T->Modelo()->transform();
    const Vec3 centro = t.transformPoint({0, 0.15f, 0});
    braco.temCotovelo = true;
    braco.cotoveloAntes = centro - t.up() * 0.3f;
    const AnimacaoDoT::Pegada g = m_T->Cilindro(braco, centro, t.up(), 0.0083f, t.up(), AnimacaoDoT::k_Haste);
    EXPECT_TRUE(isNear(g.dedos, projectOnPlane(m_T->Frente(), t.up()).normalized(), 1e-5f));
    EXPECT_NEAR(dot(g.palma, t.up()), 0, 1e-5f);
    EXPECT_TRUE(g.envolve);

    // A blend at one half takes its flags, axis and radius from the first grip; a wrap grip's contact too.
    Vec3 eixo, barra;
    m_T->PoseNoMiolo(0, eixo, barra);
    const AnimacaoDoT::Pegada tapa = m_T->Palmada(m_T->m_D, 1, eixo, barra);
    const AnimacaoDoT::Pegada meio = AnimacaoDoT::Misturar(g, tapa, 0.5f);
    EXPECT_TRUE(meio.envolve);
    EXPECT_FALSE(meio.martelo);
    EXPECT_EQ(meio.raio, g.raio);
    EXPECT_TRUE(isNear(meio.contato, g.contato, 0));
    EXPECT_TRUE(isNear(meio.pulso, (g.pulso + tapa.pulso) / 2, 1e-5f));
    EXPECT_TRUE(AnimacaoDoT::Misturar(g, tapa, 0.6f).martelo);
    EXPECT_TRUE(isNear(AnimacaoDoT::Misturar(g, tapa, 0.9995f).pulso, tapa.pulso, 0));

    // Half way to the bar the hand swings out and up by 7 cm rather than through the T.
    const AnimacaoDoT::Pegada arco = m_T->ArcoPorFora(g, 0.5f);
    const Vec3 topo = m_T->Modelo()->Topo();
    EXPECT_NEAR(distance(arco.pulso, g.pulso), 0.07f * m_T->m_Escala, 1e-5f);
    EXPECT_GT(distance(arco.pulso, topo), distance(g.pulso, topo));
    EXPECT_TRUE(isNear(m_T->ArcoPorFora(g, 1).pulso, g.pulso, 0));
}

TEST_F(LockPickHands, AHandOutOfReachStretchesNoFurtherAndTheBodyStepsIn) {
    encaixar();
    run(1.2);
    // A stem grip a metre ahead: the arm reaches 85 % of its length, and the body comes up to 22 cm closer.
    AnimacaoDoT::Pegada longe = m_T->NaHaste(m_T->m_E);
    longe.pulso = m_T->m_E.ombro->position() + m_Jogador->transform()->forward();
    m_T->m_Extra = 0;
    const float extra = m_T->m_Extra;
    m_T->Corpo(1, nullptr, &longe);
    m_T->PorBraco(m_T->m_E, longe, 1);
    EXPECT_NEAR(distance(m_T->m_E.ombro->position(), m_T->m_E.mao->position()), 0.85f * m_T->m_E.comprimento, 2e-3f);
    EXPECT_GT(m_T->m_Extra, extra);
    EXPECT_LE(m_T->m_Extra - extra, 0.8f * Time::delta() + 1e-6f);
    for (int i = 0; i < 60; ++i) m_T->Corpo(1, nullptr, &longe);
    EXPECT_LE(m_T->m_Extra, AnimacaoDoT::k_ChegarMais);

    // Weighed to nothing the model goes back to its place, keeping the extra step for the next time.
    const float guardado = m_T->m_Extra;
    m_T->Corpo(0, nullptr, nullptr);
    EXPECT_EQ(m_T->m_Passo, Vec3());
    EXPECT_EQ(m_T->m_Extra, guardado);
}

TEST_F(LockPickHands, ClosingTheFingersRoundTheTAllocatesNothing) {
    encaixar();
    run(1.2);
    const AnimacaoDoT::Pegada haste = m_T->NaHaste(m_T->m_E);
    const uint64_t antes = allocationCount();
    m_T->PorBraco(m_T->m_E, haste, 1);
    EXPECT_EQ(allocationCount(), antes);
}

TEST_F(LockPickHands, AnElbowDrivenIntoTheBodyIsSwungOutOfIt) {
    encaixar();
    run(1.2);
    // The left hand sent across his chest to the right: the plain pole folds the elbow into the torso.
    AnimacaoDoT::Braco& esquerdo = m_T->m_E;
    const Transform& raiz = *m_Jogador->transform();
    const Vec3 peito = (m_T->m_D.ombro->position() + esquerdo.ombro->position()) / 2;
    AnimacaoDoT::Pegada cruzada = m_T->NaHaste(esquerdo);
    cruzada.pulso = peito + raiz.right() * 0.15f + raiz.forward() * 0.26f - Vec3(0, 0.2f, 0);
    const Vec3 s = esquerdo.ombro->position();
    const Vec3 lado = -m_T->Direita();
    AnimacaoDoT::IK(*esquerdo.ombro, *esquerdo.cotovelo, *esquerdo.mao, cruzada.pulso,
                    s + lado * 0.32f + Vec3::down() * 0.55f - m_T->Frente() * 0.12f);
    ASSERT_TRUE(m_T->CotoveloNoTronco(esquerdo)) << "the set-up no longer folds the elbow in";
    frame();
    m_T->PorBraco(esquerdo, cruzada, 1);
    EXPECT_FALSE(m_T->CotoveloNoTronco(esquerdo));
    EXPECT_LT(distance(esquerdo.mao->position(), cruzada.pulso), 0.03f);
}

} // namespace

TEST_F(LockPickHands, HeLeansOverTheTAndHisHeadTurnsPartWayToIt) {
    encaixar();
    frame();
    const Ref<Transform> pescoco = m_T->m_Pescoco, cabeca = m_T->m_Cabeca;
    ASSERT_TRUE(m_T->m_Coluna && pescoco && cabeca);
    const Vec3 antes = pescoco->position();
    m_T->Inclinar(1);
    const Vec3 passo = pescoco->position() - antes;
    // The spine bends forward over the T, not back.
    EXPECT_GT(dot(passo, m_T->Frente()), 0.005f);
    EXPECT_LT(passo.y, 0);

    const Quat olhando = cabeca->rotation();
    const Vec3 para = (m_T->Modelo()->Topo() - cabeca->position()).normalized();
    const Vec3 frente = m_Jogador->transform()->forward().flat().normalized();
    m_T->Olhar(1);
    // Neck and head together take 60 % of the turn from his forward to the T's head.
    EXPECT_NEAR(angle(olhando, cabeca->rotation()), 0.6f * angle(frente, para), 0.5f);
}
