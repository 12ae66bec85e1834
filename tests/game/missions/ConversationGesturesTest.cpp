#include "allocations/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanSkeleton.h"
#include "game/missions/cena/GestosDeConversa.h"
#include "support/GameTest.h"

using namespace KelsaMissaoMotoca;

namespace {

/// A standing humanoid at the origin facing +z, and a point for him to look at.
class ConversationGesturesTest : public GameTest {
protected:
    void SetUp() override {
        m_Quem = SceneObject::create("Motoca");
        const Ref<SceneObject> corpo = SceneObject::create("Corpo", m_Quem.get());
        const auto esqueleto = makeAsset<HumanSkeleton>("corpo", HumanShape::standard());
        esqueleto->createBones(*corpo->transform());
        m_Anim = corpo->add<Animator>();
        m_Anim->setSkeleton(esqueleto);
        m_Alvo = SceneObject::create("Alvo");
    }

    Ref<Transform> Osso(HumanBone b) const { return m_Anim->bone(b); }
    /// Degrees the bone's forward is turned from the body's about the vertical, right positive.
    static float Rumo(const Ref<Transform>& osso) {
        return signedAngle(Vec3::forward(), osso->forward().flat().normalized(), Vec3::up());
    }

    Ref<SceneObject> m_Quem, m_Alvo;
    Ref<Animator> m_Anim;
};

TEST_F(ConversationGesturesTest, TheLookTurnsNeckAndHeadUpToSixtyFiveDegrees) {
    const Vec3 cabeca = Osso(HumanBone::Head)->position();
    m_Alvo->transform()->setPosition(cabeca + Vec3::right() * 3); // 90 degrees to his right
    const Ref<GestosDeConversa> g = GestosDeConversa::Em(m_Quem, m_Alvo, 1);
    ASSERT_TRUE(g);
    EXPECT_EQ(GestosDeConversa::Em(m_Quem, m_Alvo, 1), g); // reused
    run(0.45);
    EXPECT_FLOAT_EQ(g->PesoDoOlhar(), 1);
    // 26 from the neck and 39 from the head, with the chest's slow sway under both.
    EXPECT_NEAR(Rumo(Osso(HumanBone::Neck)), 26, 1.2f);
    EXPECT_NEAR(Rumo(Osso(HumanBone::Head)), 65, 1.2f);

    // Straight above the head there is nothing to turn towards: the head only drifts.
    m_Alvo->transform()->setPosition(Osso(HumanBone::Head)->position() + Vec3::up() * 2);
    run(0.1);
    EXPECT_NEAR(Rumo(Osso(HumanBone::Head)), 0, 1.2f);
    EXPECT_LT(angle(Osso(HumanBone::Head)->forward(), Vec3::forward()), 2.5f);

    // Ahead and 20 degrees up, he looks up by as much; 40 up is held at 25.
    for (const auto& [elevacao, visto] : {std::pair{20.0f, 20.0f}, {40.0f, 25.0f}}) {
        m_Alvo->transform()->setPosition(cabeca + Vec3(0, math::tanDeg(elevacao), 1) * 3);
        run(0.1);
        EXPECT_NEAR(math::asinDeg(Osso(HumanBone::Head)->forward().y), visto, 2.5f) << elevacao;
    }

    // Many frames on, the turns never pile up on a pose that nothing animates.
    m_Alvo->transform()->setPosition(cabeca + Vec3::right() * 3);
    run(2);
    EXPECT_NEAR(Rumo(Osso(HumanBone::Head)), 65, 1.2f);
}

TEST_F(ConversationGesturesTest, TalkingMovesTheArmsAndLivelinessScalesOnlyTheTalk) {
    const Ref<GestosDeConversa> g = GestosDeConversa::Em(m_Quem, nullptr, 1);
    frame();
    const Quat braco = Osso(HumanBone::RightUpperArm)->rotation();
    g->Falando = true;
    frame();
    EXPECT_GT(angle(Osso(HumanBone::RightUpperArm)->rotation(), braco), 0.5f); // within a frame
    run(0.25);
    EXPECT_FLOAT_EQ(g->PesoDaFala(), 1);
    // The right forearm bends at least 32 degrees at full weight.
    EXPECT_GT(angle(Osso(HumanBone::RightLowerArm)->rotation(), Osso(HumanBone::RightUpperArm)->rotation()), 30);
    g->Falando = false;
    run(0.25);
    EXPECT_NEAR(g->PesoDaFala(), 0.5f, 0.04f);
    run(0.26);
    EXPECT_FLOAT_EQ(g->PesoDaFala(), 0);

    // No liveliness: the arms stay as animated, the chest still sways.
    g->Animo = 0;
    g->Falando = true;
    run(0.3);
    EXPECT_LT(angle(Osso(HumanBone::RightUpperArm)->rotation(), braco), 1.0f);
    EXPECT_GT(angle(Osso(HumanBone::Chest)->rotation(), Quat::identity()), 0.01f);

    // Stopped, it goes and gives the bones back.
    g->Parar();
    frame(2);
    EXPECT_FALSE(m_Anim->get<GestosDeConversa>());
}

TEST_F(ConversationGesturesTest, ACharacterWithoutAHumanoidRigGetsNone) {
    const Ref<SceneObject> caixa = SceneObject::create("Caixa");
    EXPECT_FALSE(GestosDeConversa::Em(caixa, m_Alvo, 1));
    const Ref<GestosDeConversa> solto = caixa->add<GestosDeConversa>();
    EXPECT_FALSE(solto->enabled());
}

TEST_F(ConversationGesturesTest, AFrameOfGesturesAllocatesNothing) {
    m_Alvo->transform()->setPosition({2, 1.6f, 3});
    const Ref<GestosDeConversa> g = GestosDeConversa::Em(m_Quem, m_Alvo, 1);
    g->Falando = true;
    frame(3);
    const uint64_t antes = allocationCount();
    for (int i = 0; i < 30; ++i) g->onLateUpdate();
    EXPECT_EQ(allocationCount(), antes);
}

} // namespace
