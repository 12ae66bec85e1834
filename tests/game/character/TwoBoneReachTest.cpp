/*
 * Poses a shoulder, elbow and hand chain with the two-bone solver and checks where the hand and
 * elbow end up. The target says where the hand goes and the pole says which way the elbow bends; a
 * false result means the pose was left alone.
 */
#include "support/EngineTest.h"

#include "game/character/limbs/DoisOssos.h"

using KelsaPersonagem::DoisOssos;

namespace {

class TwoBoneReach : public EngineTest {
protected:
    /// Shoulder at the origin, 0.3 m upper arm and 0.25 m forearm along x, the hand turned a little on its own.
    void SetUp() override {
        m_Ombro = SceneObject::create("ombro")->transform();
        m_Cotovelo = SceneObject::create("cotovelo", m_Ombro)->transform();
        m_Mao = SceneObject::create("mao", m_Cotovelo)->transform();
        m_Cotovelo->setLocalPosition({0.3f, 0, 0});
        m_Mao->setLocalPosition({0.25f, 0, 0});
        m_Mao->setLocalRotation(Quat::euler(10, 20, 30));
    }

    bool reach(Vec3 alvo, Vec3 polo) { return DoisOssos::Resolver(*m_Ombro, *m_Cotovelo, *m_Mao, alvo, polo); }

    Ref<Transform> m_Ombro, m_Cotovelo, m_Mao;
};

TEST_F(TwoBoneReach, TheHandMeetsTheTargetWithTheElbowTowardsThePole) {
    // The hand's rotation relative to the forearm, taken before the solve so the wrist can be
    // compared afterwards.
    const Quat naMao = m_Cotovelo->rotation().inverse() * m_Mao->rotation();
    ASSERT_TRUE(reach({0.2f, 0.1f, 0.3f}, {0, -1, 0}));
    EXPECT_TRUE(isNear(m_Mao->position(), {0.2f, 0.1f, 0.3f}, 1e-4f));
    EXPECT_LT(m_Cotovelo->position().y, 0); // bent down, towards the pole
    EXPECT_NEAR(distance(m_Cotovelo->position(), {}), 0.3f, 1e-4f);
    EXPECT_LT(angle(m_Cotovelo->rotation().inverse() * m_Mao->rotation(), naMao), 0.05f); // the wrist kept its pose
}

TEST_F(TwoBoneReach, ItNeitherLocksStraightNorFoldsFlat) {
    struct Caso {
        Vec3 alvo;
        float alcance;
    };
    // The arm is 0.55 m long and stops at 99.5% of that, 0.54725 m. The second target is about
    // 0.022 m away, nearer than the 0.05 m difference between the bones, so the hand stays at
    // 0.051 m.
    for (const Caso& c : {Caso{{2, 0, 0}, 0.995f * 0.55f}, Caso{{0, 0.01f, 0.02f}, 0.05f + 0.001f}}) {
        // Builds a fresh chain, so the second case does not start from the pose the first one
        // left.
        SetUp();
        ASSERT_TRUE(reach(c.alvo, {0, 0, -1}));
        EXPECT_NEAR(distance(m_Mao->position(), {}), c.alcance, 1e-4f);
        EXPECT_LT(angle(m_Mao->position(), c.alvo), 0.05f); // along the line to the target
    }
}

TEST_F(TwoBoneReach, ATargetOnTheShoulderOrAPoleOnTheLineChangesNothing) {
    const Vec3 antes = m_Mao->position();
    // Half a millimetre from the shoulder there is no usable direction to aim along.
    EXPECT_FALSE(reach({0.0005f, 0, 0}, {0, -1, 0}));
    // A pole along the line to the target gives no plane for the elbow to bend in.
    EXPECT_FALSE(reach({0.4f, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(m_Mao->position(), antes);
}

TEST_F(TwoBoneReach, AWeightTakesPartOfTheWay) {
    const Vec3 antes = m_Mao->position();
    // At half weight the hand must have moved closer without arriving.
    DoisOssos::Resolver(*m_Ombro, *m_Cotovelo, *m_Mao, {0.2f, 0.1f, 0.3f}, {0, -1, 0}, 0.5f);
    const float meio = distance(m_Mao->position(), {0.2f, 0.1f, 0.3f});
    EXPECT_GT(meio, 0.02f);
    EXPECT_LT(meio, distance(antes, {0.2f, 0.1f, 0.3f}));
}

} // namespace
