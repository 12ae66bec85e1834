#include "support/EngineTest.h"

#include "Fingers.h"
#include "allocations/AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "game/crime/lockpick/MaoNoCilindro.h"

#include <array>

using namespace KelsaXJ6;

namespace {

class FingersOnACylinder : public EngineTest {
protected:
    struct Mao {
        Ref<Transform> pulso;
        std::array<Ref<Transform>, 15> dedos;
        Vec3 f, lado, palma;
        float palmo = 0;
    };

    void SetUp() override {
        const Ref<SceneObject> model = SceneObject::create("body");
        const auto skeleton = makeAsset<HumanSkeleton>("body", HumanShape::standard());
        skeleton->createBones(*model->transform());
        m_Corpo = model->add<Animator>();
        m_Corpo->setSkeleton(skeleton);
    }

    float escala() const { return m_Corpo->humanScale(); }

    /// A hand with its frame as the grips measure it.
    Mao mao(bool direita) const {
        const int lado = direita ? 1 : 0;
        Mao m{m_Corpo->bone(onSide(HumanBone::LeftHand, lado))};
        for (int i = 0; i < 15; ++i) m.dedos[i] = m_Corpo->bone(fingerBone(lado, i / 3, i % 3));
        const Vec3 no = m.dedos[6]->position() - m.pulso->position();
        m.palmo = no.length();
        m.f = no.normalized();
        m.lado = projectOnPlane(m.dedos[3]->position() - m.dedos[12]->position(), m.f).normalized();
        m.palma = (direita ? cross(m.f, m.lado) : cross(m.lado, m.f)).normalized();
        return m;
    }

    /// A T's bar across the palm, where a wrap grip lays one: three quarters of the span out, resting on the palm; the
    /// stem leaves it beside the index finger.
    static std::array<Capsula, 2> barra(const Mao& m, float raio, Vec3& centro, Vec3& eixo) {
        centro = m.pulso->position() + m.f * (0.75f * m.palmo) + m.palma * (raio + 0.012f);
        eixo = m.lado;
        return {Capsula(centro - eixo * 0.12f, centro + eixo * 0.12f, raio),
                Capsula(centro + eixo * 0.052f, centro + eixo * 0.052f + m.palma * 0.2f, 0.0083f)};
    }

    float pior(const Mao& m, std::span<const Capsula> objeto, int primeiro = 0) const {
        return deepestFinger(m.dedos, objeto, escala(), primeiro);
    }

    std::array<Quat, 15> locais(const Mao& m) const {
        std::array<Quat, 15> q;
        for (int i = 0; i < 15; ++i) q[i] = m.dedos[i]->localRotation();
        return q;
    }

    Ref<Animator> m_Corpo;
};

TEST_F(FingersOnACylinder, SegmentsMeetAtTheirClosestPoints) {
    struct Caso {
        Vec3 p1, q1, p2, q2;
        float distancia;
        Vec3 c1, c2;
    };
    for (const Caso& c : std::vector<Caso>{
             {{-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}, 1, {0, 0, 0}, {0, 0, 1}},             // crossing
             {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}, 2, {0, 0, 0}, {0, 2, 0}},               // parallel: s = 0
             {{0, 0, 0}, {0, 0, 0}, {-1, 1, 0}, {1, 1, 0}, 1, {0, 0, 0}, {0, 1, 0}},              // a point
             {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {4, 1, 0}, std::sqrt(5.0f), {1, 0, 0}, {3, 1, 0}}, // past the ends
         }) {
        Vec3 c1, c2;
        EXPECT_NEAR(MaoNoCilindro::Distancia(c.p1, c.q1, c.p2, c.q2, c1, c2), c.distancia, 1e-5f);
        EXPECT_TRUE(isNear(c1, c.c1, 1e-5f));
        EXPECT_TRUE(isNear(c2, c.c2, 1e-5f));
    }
    const std::array<Capsula, 2> duas{Capsula({0, 0, 0}, {0, 1, 0}, 0.1f), Capsula({1, 0, 0}, {1, 1, 0}, 0.1f)};
    EXPECT_NEAR(MaoNoCilindro::Entra({0.15f, 0.5f, 0}, {0.15f, 0.5f, 0}, 0.05f, duas, 2), 0, 1e-6f);
    EXPECT_NEAR(MaoNoCilindro::Entra({0.9f, 0.5f, 0}, {0.9f, 0.5f, 0}, 0.05f, duas, 2), 0.05f, 1e-6f);
    EXPECT_NEAR(MaoNoCilindro::Entra({0.9f, 0.5f, 0}, {0.9f, 0.5f, 0}, 0.05f, duas, 1), -0.75f, 1e-6f);
    EXPECT_EQ(MaoNoCilindro::Entra({}, {}, 1, duas, 0), -1);
    EXPECT_NEAR(MaoNoCilindro::Afastamento({3, 2, 0}, {0, 0, 0}, {1, 0, 0}), 2, 1e-6f);
}

TEST_F(FingersOnACylinder, BothHandsWrapABarWithoutAFingerInside) {
    for (const bool direita : {true, false}) {
        const Mao m = mao(direita);
        Vec3 centro, eixo;
        const float raio = 0.0104f;
        const std::array<Capsula, 2> objeto = barra(m, raio, centro, eixo);
        ASSERT_LE(pior(m, objeto, 3), 0) << "the open fingers already lie in the bar"; // the thumb does

        const uint64_t antes = allocationCount();
        MaoNoCilindro::Fechar(m.dedos, m.f, m.palma, direita, escala(), objeto, 2, true, centro, eixo, raio,
                              {80, 64, 40}, {}, {}, {}, 1);
        EXPECT_EQ(allocationCount(), antes);

        EXPECT_LE(pior(m, objeto), 0) << (direita ? "right" : "left");
        // The four fingers close round it: each tip comes back to the bar on the far side from the palm.
        for (int base = 3; base <= 12; base += 3) {
            const int i = base + 2;
            const Vec3 ponta = m.dedos[i]->position() + MaoNoCilindro::Direcao(m.dedos, i, m.f).normalized() *
                                                            MaoNoCilindro::Comprimento(m.dedos, i);
            const float naPele = MaoNoCilindro::k_Dedo * escala() + raio + MaoNoCilindro::k_Folga;
            EXPECT_NEAR(MaoNoCilindro::Afastamento(ponta, centro, eixo), naPele, 0.007f) << base;
            EXPECT_GT(dot(ponta - m.pulso->position(), m.palma), 0) << base;
        }
        // The thumb comes round the bar's other side.
        const Vec3 polegar = m.dedos[2]->position();
        EXPECT_LT(MaoNoCilindro::Afastamento(polegar, centro, eixo), raio + 0.035f);
    }
}

TEST_F(FingersOnACylinder, AFingerStoppedByTheStemOpensAJointRatherThanGoIn) {
    // Two frames of a right hand seating the T on an R1250, short of its grip on the bar and nearer the T's middle:
    // a finger's knuckle bone stops against the stem, and every bend of the next joint goes into the stem or the bar.
    struct Dedo {
        int base;
        Vec3 f, k, centro, haste, topo, barraA, barraB;
        Vec3 dobras;
        std::array<Vec3, 3> lugares;
        std::array<Quat, 3> giros;
    };
    const Vec3 o{351.85f, 5.27f, 578.6f};
    for (const Dedo& d : {
             Dedo{9,
                  {0.980018616f, -0.087130338f, 0.178806558f},
                  {0.111631319f, -0.50309521f, -0.856991053f},
                  {351.822357f, 5.2671032f, 578.595337f},
                  {351.846527f, 5.09670925f, 578.739685f},
                  {351.819092f, 5.2901516f, 578.641846f},
                  {351.826874f, 5.23518848f, 578.531006f},
                  {351.811279f, 5.34511471f, 578.752747f},
                  {73.35f, 59.06f, 36.77f},
                  {Vec3(351.856598f, 5.30145264f, 578.566467f), Vec3(351.891968f, 5.27894306f, 578.579773f),
                   Vec3(351.901276f, 5.2569499f, 578.592346f)},
                  {Quat(-0.254179657f, 0.0118715912f, 0.0738511235f, 0.964260399f),
                   Quat(-0.246903956f, -0.0615358613f, -0.205839515f, 0.944924414f),
                   Quat(-0.227334917f, -0.114311248f, -0.40854159f, 0.876553357f)}},
             Dedo{6,
                  {0.929409623f, -0.202689752f, 0.30840674f},
                  {0.182708472f, -0.473364353f, -0.861709833f},
                  {351.824799f, 5.24982548f, 578.57843f},
                  {351.847534f, 5.08962679f, 578.743286f},
                  {351.820099f, 5.28306913f, 578.645447f},
                  {351.827881f, 5.22810602f, 578.534607f},
                  {351.812286f, 5.33803225f, 578.756348f},
                  {72.72f, 58.59f, 36.46f},
                  {Vec3(351.853241f, 5.30205965f, 578.560791f), Vec3(351.886993f, 5.27440786f, 578.578247f),
                   Vec3(351.894562f, 5.2497611f, 578.591553f)},
                  {Quat(-0.232961774f, -0.0416371226f, 0.0201855302f, 0.971384525f),
                   Quat(-0.213384375f, -0.102332547f, -0.239934325f, 0.941502512f),
                   Quat(-0.187948421f, -0.143806249f, -0.42739743f, 0.872540534f)}},
         }) {
        const std::array<Capsula, 2> t{Capsula(d.haste - o, d.topo - o, 0.0083f),
                                       Capsula(d.barraA - o, d.barraB - o, 0.0104f)};
        std::array<Ref<Transform>, 15> dedos{};
        const SceneEntity* pai = SceneObject::create("mao").get();
        for (int j = 0; j < 3; ++j) {
            dedos[d.base + j] = SceneObject::create("dedo", pai)->transform();
            dedos[d.base + j]->setPose(d.lugares[j] - o, d.giros[j]);
            pai = dedos[d.base + j].get();
        }
        const float escala = 1.1616f;
        ASSERT_LE(MaoNoCilindro::MaisFundo(dedos, t, 2, escala), 0) << "the finger starts clear of the T";
        const Vec3 palma = cross(d.k, d.f);
        MaoNoCilindro::Fechar(dedos, d.f, palma, true, escala, t, 2, true, d.centro - o, d.barraB - d.barraA, 0.0104f,
                              d.dobras, {}, {}, {}, 1);
        EXPECT_LE(MaoNoCilindro::MaisFundo(dedos, t, 2, escala), 1e-6f) << d.base;
        // It still closes towards the bar.
        EXPECT_GT(dot(MaoNoCilindro::Direcao(dedos, d.base, d.f), palma), 0) << d.base;
    }
}

TEST_F(FingersOnACylinder, InTheOpenEachJointTakesItsBendOnTheGrid) {
    const Mao m = mao(true);
    const std::array<Quat, 15> animado = locais(m);
    MaoNoCilindro::Fechar(m.dedos, m.f, m.palma, true, escala(), {}, 0, false, {}, {}, 0, {30, 45, 20}, {}, {}, {}, 0);
    EXPECT_EQ(locais(m), animado); // weight 0: as animated

    MaoNoCilindro::Fechar(m.dedos, m.f, m.palma, true, escala(), {}, 0, false, {}, {}, 0, {30, 45, 20}, {}, {}, {}, 1);
    // 30 lies nearest 31 on the grid from -20; then 76 nearest 77 from 11; then 97 nearest 96 from 57.
    for (int base = 3; base <= 12; base += 3) {
        Vec3 antes = m.f;
        const std::array<float, 3> dobras{31, 46, 19};
        for (int j = 0; j < 3; ++j) {
            const Vec3 d = MaoNoCilindro::Direcao(m.dedos, base + j, antes);
            EXPECT_NEAR(angle(antes, d), dobras[j], 0.05f) << base << " joint " << j;
            antes = d;
        }
    }
    // With no thumb directions the thumb stays as it was.
    for (int i = 0; i < 3; ++i) EXPECT_LT(angle(m.dedos[i]->localRotation(), animado[i]), 1e-3f);
}

TEST_F(FingersOnACylinder, WhatCannotBeReadIsLeftAlone) {
    Mao m = mao(true);
    const std::array<Quat, 15> animado = locais(m);
    // Fingers along the palm's normal give no knuckle axis.
    MaoNoCilindro::Fechar(m.dedos, m.palma, m.palma, true, escala(), {}, 0, false, {}, {}, 0, {30, 45, 20}, m.palma,
                          m.palma, m.palma, 1);
    EXPECT_EQ(locais(m), animado);

    // Without its middle bone the index bends at the knuckle alone, and a thumb short of a bone is left as it is.
    m.dedos[4] = nullptr;
    m.dedos[1] = nullptr;
    MaoNoCilindro::Fechar(m.dedos, m.f, m.palma, true, escala(), {}, 0, false, {}, {}, 0, {30, 45, 20}, m.palma,
                          m.palma, m.palma, 1);
    const Mao todos = mao(true);
    EXPECT_GT(angle(todos.dedos[3]->localRotation(), animado[3]), 30);
    EXPECT_EQ(todos.dedos[4]->localRotation(), animado[4]);
    EXPECT_EQ(todos.dedos[5]->localRotation(), animado[5]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(todos.dedos[i]->localRotation(), animado[i]);
}

TEST_F(FingersOnACylinder, TheLastBoneCarriesOnAsItsParentReachedIt) {
    const Mao m = mao(true);
    // A first bone with neither next bone nor child falls back; a middle one points at the next.
    std::array<Ref<Transform>, 15> so = {};
    so[3] = m.dedos[3];
    so[4] = m.dedos[4];
    EXPECT_TRUE(isNear(MaoNoCilindro::Direcao(so, 3, {}), m.dedos[4]->position() - m.dedos[3]->position(), 1e-6f));
    const Vec3 aMeio = (m.dedos[4]->position() - m.dedos[3]->position()).normalized();
    // The middle bone, the last of this digit here, turned 30 degrees: its direction turns with it.
    EXPECT_TRUE(isNear(MaoNoCilindro::EixoDoUltimo(so, 4, {}), aMeio, 1e-4f));
    m.dedos[4]->setRotation(Quat::angleAxis(30, cross(aMeio, m.palma)) * m.dedos[4]->rotation());
    EXPECT_NEAR(angle(MaoNoCilindro::EixoDoUltimo(so, 4, {}), aMeio), 30, 0.01f);
    EXPECT_TRUE(isNear(MaoNoCilindro::EixoDoUltimo(so, 3, {9, 9, 9}), {9, 9, 9}, 0));
    EXPECT_NEAR(MaoNoCilindro::Comprimento(so, 3), distance(m.dedos[3]->position(), m.dedos[4]->position()), 1e-6f);
}

TEST_F(FingersOnACylinder, ThePalmTellsHowDeepItIsAndWhichWayIsOut) {
    const Mao m = mao(true);
    Vec3 tirar;
    // A rod through the middle of the palm, along the thumb side.
    const Vec3 meio = (m.pulso->position() + m.dedos[6]->position()) / 2;
    const std::array<Capsula, 1> dentro{
        Capsula(meio - m.lado * 0.1f + m.palma * 0.005f, meio + m.lado * 0.1f + m.palma * 0.005f, 0.01f)};
    const float fundo = MaoNoCilindro::PenetracaoDaPalma(m.pulso, m.dedos, escala(), dentro, 1, tirar);
    EXPECT_NEAR(fundo, 0.01f + MaoNoCilindro::k_Palma * escala() - 0.005f, 2e-3f);
    EXPECT_LT(dot(tirar, m.palma), -0.9f); // the hand comes out the back of the palm from the rod

    const std::array<Capsula, 1> longe{Capsula(meio + m.palma, meio + m.palma, 0.01f)};
    EXPECT_LT(MaoNoCilindro::PenetracaoDaPalma(m.pulso, m.dedos, escala(), longe, 1, tirar), 0);
    EXPECT_EQ(MaoNoCilindro::PenetracaoDaPalma(nullptr, m.dedos, escala(), dentro, 1, tirar), -1);
    EXPECT_EQ(MaoNoCilindro::PenetracaoDaPalma(m.pulso, {}, escala(), dentro, 1, tirar), -1);
    EXPECT_EQ(tirar, Vec3());
}

TEST_F(FingersOnACylinder, ABoneInTheWayTurnsTheLeastThatClearsIt) {
    const std::array<Capsula, 1> poste{Capsula({0.05f, -1, 0}, {0.05f, 1, 0}, 0.01f)};
    // Clear already: kept.
    EXPECT_TRUE(isNear(MaoNoCilindro::Livre(poste, 1, {}, {0, 0, 1}, 0.04f, 0.009f, {0, 1, 0}), {0, 0, 1}, 0));
    // Through the post: the first of the small turns that frees it.
    const Vec3 livre = MaoNoCilindro::Livre(poste, 1, {}, {1, 0, 0}, 0.1f, 0.009f, {0, 1, 0});
    EXPECT_LE(MaoNoCilindro::Entra({}, livre * 0.1f, 0.009f, poste, 1), 0);
    EXPECT_LE(angle(livre, {1, 0, 0}), 48.01f);
    EXPECT_NEAR(std::fmod(angle(livre, {1, 0, 0}) + 0.01f, 6.0f), 0.01f, 0.02f);
}

} // namespace
