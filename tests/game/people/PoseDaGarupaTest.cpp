#include "game/people/passageiro/PoseDaGarupa.h"

#include "support/EngineTest.h"

using namespace KelsaUber;

namespace {

class PoseDaGarupaTest : public EngineTest {
protected:
    /// Upper limb, lower limb and end, hanging straight down 0.3 m apart.
    void Membro() {
        a = SceneObject::create("a")->transform();
        b = SceneObject::create("b")->transform();
        c = SceneObject::create("c")->transform();
        b->setParent(a);
        c->setParent(b);
        a->setPosition({0, 1, 0});
        b->setPosition({0, 0.7f, 0});
        c->setPosition({0, 0.4f, 0});
    }

    Ref<Transform> a, b, c;
};

TEST_F(PoseDaGarupaTest, AFarTargetIsReachedSoftlyNeverStraightAndANearOneExactly) {
    const Vec3 origem{0, 0, 0};
    EXPECT_TRUE(isNear(PoseDaGarupa::AlcanceSuave(origem, {0.5f, 0, 0}, 1), {0.5f, 0, 0}));
    EXPECT_TRUE(isNear(PoseDaGarupa::AlcanceSuave(origem, {0.94f, 0, 0}, 1), {0.94f, 0, 0}));
    const Vec3 longe = PoseDaGarupa::AlcanceSuave(origem, {2, 0, 0}, 1);
    EXPECT_NEAR(longe.x, 0.985f, 0.002f);
    EXPECT_LE(longe.x, 0.985f);
    EXPECT_EQ(longe.y, 0);

    Membro();
    PoseDaGarupa::DoisOssos(a, b, c, {0.3f, 0.7f, 0}, {0, 0.7f, 1}, 1);
    EXPECT_TRUE(isNear(c->position(), {0.3f, 0.7f, 0}, 2e-3f));
    // The straight limb bends towards the hint, in front.
    EXPECT_GT(b->position().z, 0.05f);
    EXPECT_NEAR(distance(a->position(), b->position()), 0.3f, 1e-4f);
}

TEST_F(PoseDaGarupaTest, ALimbStretchedPastItsLengthKeepsABendAndHalfAWeightGoesHalfway) {
    Membro();
    PoseDaGarupa::DoisOssos(a, b, c, {0, -2, 0}, {0, 0.7f, 1}, 1);
    EXPECT_LT(distance(a->position(), c->position()), 0.6f);
    EXPECT_GT(distance(a->position(), c->position()), 0.598f);

    Membro();
    const Quat antes = a->rotation();
    PoseDaGarupa::DoisOssos(a, b, c, {0.3f, 0.7f, 0}, {0, 0.7f, 1}, 1);
    const Quat inteiro = a->rotation();
    Membro();
    PoseDaGarupa::DoisOssos(a, b, c, {0.3f, 0.7f, 0}, {0, 0.7f, 1}, 0.5f);
    EXPECT_NEAR(angle(a->rotation(), antes), angle(inteiro, antes) / 2, 0.5f);

    // Nothing at all at a weight of 0.001, or without a bone.
    Membro();
    PoseDaGarupa::DoisOssos(a, b, c, {0.3f, 0.7f, 0}, {0, 0.7f, 1}, 0.001f);
    PoseDaGarupa::DoisOssos(a, nullptr, c, {0.3f, 0.7f, 0}, {0, 0.7f, 1}, 1);
    EXPECT_TRUE(isNear(c->position(), {0, 0.4f, 0}));
}

TEST_F(PoseDaGarupaTest, AFootSitsOnThePegWithTheToesDownAndTurnsAtMost55DegreesASolve) {
    const Vec3 ponta = (Vec3::forward() * std::cos(40 * math::kDegToRad) - Vec3::up() * std::sin(40 * math::kDegToRad) +
                        Vec3::left() * 0.08f)
                           .normalized();
    const auto perna = [&](Vec3 dosDedos) {
        Membro(); // thigh, shin, foot
        const Ref<Transform> dedos = SceneObject::create("dedos")->transform();
        dedos->setParent(c);
        dedos->setPosition(Vec3{0, 0.4f, 0} + dosDedos);
        return dedos;
    };
    const auto pisar = [&](const Ref<Transform>& dedos, Vec3 barra) {
        PoseDaGarupa::Perna(a, b, c, dedos, barra, Vec3::forward(), Vec3::up(), Vec3::right(), -1, 1, 1);
    };

    // The ball of the foot rests on the peg, over its sole, the toes 40 degrees down (a left foot: slightly out).
    const Vec3 barra{0.05f, 0.55f, 0.35f};
    const Ref<Transform> dedos = perna({0, 0, 0.13f});
    for (int i = 0; i < 4; ++i) pisar(dedos, barra);
    EXPECT_TRUE(isNear(c->position(), barra + Vec3::up() * 0.035f - ponta * 0.13f, 0.01f));
    EXPECT_NEAR(angle(dedos->position() - c->position(), ponta), 0, 1.5f);

    // With the ankle already on its place, toes pointing sideways need some 90 degrees: one solve turns 55.
    const Ref<Transform> atras = perna({0.13f, 0, 0});
    const Quat antes = c->localRotation();
    pisar(atras, c->position() - Vec3::up() * 0.035f + ponta * 0.13f);
    EXPECT_NEAR(angle(c->localRotation(), antes), 55, 0.5f);
}

TEST_F(PoseDaGarupaTest, APalmTurnsToFaceItsSideAndAWristBendStaysUnderItsLimit) {
    // A right hand along +x with the index in front (+z) and the little finger behind: its palm faces down.
    const Ref<Transform> braco = SceneObject::create("braco")->transform();
    const Ref<Transform> antebraco = SceneObject::create("antebraco")->transform();
    const Ref<Transform> mao = SceneObject::create("mao")->transform();
    const Ref<Transform> medio = SceneObject::create("medio")->transform();
    const Ref<Transform> indicador = SceneObject::create("indicador")->transform();
    const Ref<Transform> minimo = SceneObject::create("minimo")->transform();
    antebraco->setParent(braco);
    mao->setParent(antebraco);
    for (const auto& dedo : {medio, indicador, minimo}) dedo->setParent(mao);
    braco->setPosition({0, 1.4f, 0});
    antebraco->setPosition({0.3f, 1.4f, 0});
    mao->setPosition({0.55f, 1.4f, 0});
    medio->setPosition({0.65f, 1.4f, 0});
    indicador->setPosition({0.64f, 1.4f, 0.02f});
    minimo->setPosition({0.63f, 1.4f, -0.02f});

    EXPECT_NEAR(PoseDaGarupa::AnguloDaPalma(mao, medio, indicador, minimo, true, Vec3::down()), 0, 0.1f);
    EXPECT_NEAR(std::abs(PoseDaGarupa::AnguloDaPalma(mao, medio, indicador, minimo, true, Vec3::forward())), 90, 0.1f);
    PoseDaGarupa::Palma(mao, medio, indicador, minimo, true, Vec3::forward(), 1);
    EXPECT_NEAR(PoseDaGarupa::AnguloDaPalma(mao, medio, indicador, minimo, true, Vec3::forward()), 0, 0.1f);

    // Fingers wanted 120 degrees off the forearm with a limit of 90 end between 78 and 90.
    const Vec3 alvo = mao->position();
    const Vec3 dedos = Quat::angleAxis(120, Vec3::forward()) * Vec3::right();
    PoseDaGarupa::MaoNoAlvo(braco, antebraco, mao, medio, nullptr, nullptr, alvo, dedos, Vec3::down(), {0.3f, 1.4f, -1},
                            1, 1, 90);
    const float dobra = angle(mao->position() - antebraco->position(), medio->position() - mao->position());
    EXPECT_GT(dobra, 78);
    EXPECT_LT(dobra, 90);
}

} // namespace
