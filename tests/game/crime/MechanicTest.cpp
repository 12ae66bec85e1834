#include "Fingers.h"
#include "PlayerOnFoot.h"

#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/desmanche/ModeloDoMacarico.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"

using namespace KelsaXJ6;

namespace {

class Mechanic : public PlayerOnFoot {
protected:
    void SetUp() override {
        PlayerOnFoot::SetUp();
        if (HasFatalFailure()) return;
        const Ref<SceneObject> objeto = SceneObject::create("Pose do mecanico");
        m_Pose = objeto->add<AnimacaoDeMecanicoXJ6>();
        m_Pose->m_TrabalhoBaixo = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoBaixo");
        m_Pose->m_TrabalhoAlto = Resources::load<AnimationClip>("Clips/XJ6/TrabalhoAlto");
        m_Pose->m_Luz = SceneObject::create("Luz", objeto)->add<Light>();
        m_Pose->m_Faiscas = SceneObject::create("Faiscas", objeto)->add<ParticleSystem>();
        m_Pose->m_Faiscas->rate = 0; // only what the work emits
        m_Pose->Preparar(m_Jogador);
        m_Anim = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(m_Jogador.get());
        ASSERT_TRUE(m_Anim);
    }

    Vec3 naFrente(float altura, float adiante = 0.55f) const {
        const Transform& raiz = *m_Jogador->transform();
        return raiz.position() + raiz.forward() * adiante + Vec3(0, altura, 0);
    }

    void cortar(Vec3 alvo, float progresso) {
        m_Pose->Alvo = alvo;
        m_Pose->Ativa = true;
        m_Pose->Soldando = true;
        m_Pose->Progresso = progresso;
    }

    /// How far a bone of this frame's pose lies from where the clip alone, at that time, puts it.
    float longeDoClipe(const Asset<AnimationClip>& clipe, float quando, HumanBone osso) {
        const Vec3 posto = m_Anim->bone(osso)->up();
        m_Pose->Parar();
        HumanPose pose;
        clipe->sample(quando, pose);
        m_Anim->poser().write(pose);
        return angle(posto, m_Anim->bone(osso)->up());
    }

    /// The deepest any finger bone of a hand lies in the torch.
    float dedosNoMacarico(int lado) const {
        const Transform& t = *m_Pose->Macarico()->transform();
        const std::array<Capsula, 3> macarico{
            Capsula(t.transformPoint({0, 0, -0.1f}), t.transformPoint({0, 0, 0.1f}), 0.0145f),
            Capsula(t.transformPoint({0, 0, -0.19f}), t.transformPoint({0, 0, -0.1f}), 0.0165f),
            Capsula(t.transformPoint({0, 0.004f, 0.1f}), t.transformPoint({0, 0.004f, 0.33f}), 0.0085f)};
        std::array<Ref<Transform>, 15> dedos;
        for (int i = 0; i < 15; ++i) dedos[i] = m_Anim->bone(fingerBone(lado, i / 3, i % 3));
        return deepestFinger(dedos, macarico, m_Anim->humanScale(), 3);
    }

    Ref<Animator> m_Anim;
    Ref<AnimacaoDeMecanicoXJ6> m_Pose;
};

TEST_F(Mechanic, TheTorchCutsWhereHeAimsItWithBothHandsOnIt) {
    ASSERT_TRUE(m_Pose->AnimacoesPreparadas());
    ASSERT_TRUE(m_Pose->Macarico());
    EXPECT_FALSE(m_Pose->Macarico()->object()->activeSelf()); // hidden until he works or carries it
    const Vec3 alvo = naFrente(1.0f);
    cortar(alvo, 0.5f);
    run(0.6);
    ASSERT_TRUE(m_Pose->Escreveu());
    EXPECT_TRUE(m_Pose->Macarico()->object()->activeSelf());
    // The nozzle rides on the cut, rocking a few millimetres above it.
    EXPECT_LT(distance(m_Pose->Macarico()->Bico(), alvo), 0.05f);
    EXPECT_LE(dedosNoMacarico(1), 0.0005f);
    // The left hand holds the tube, a palm's span from it at most.
    const Vec3 tubo = m_Pose->Macarico()->transform()->transformPoint({0, 0.004f, 0.12f});
    EXPECT_LT(distance(m_Anim->bone(HumanBone::LeftHand)->position(), tubo), 0.12f);
    // Sparks fly and the lamp glows.
    EXPECT_GT(m_Pose->m_Faiscas->particleCount(), 0);
    EXPECT_TRUE(m_Pose->m_Luz->enabled());
    EXPECT_GE(m_Pose->m_Luz->intensity, 1.4f);
}

TEST_F(Mechanic, ALowCutBendsHisBackAndAHighOneTakesTheClipsBody) {
    // Low, no clip: the back bends 8 to 26 degrees over the animation's own pose.
    cortar(naFrente(0.5f), 0.5f);
    run(0.6);
    const Vec3 posto = m_Anim->bone(HumanBone::UpperChest)->up();
    m_Pose->Parar();
    const float graus = angle(posto, m_Anim->bone(HumanBone::UpperChest)->up());
    EXPECT_GE(graus, 7.9f);
    EXPECT_LE(graus, 26.1f);

    // High, finishing at 0.96: the high clip at 0.48 + 0.52 × 0.5, with no bend of its own.
    frame();
    cortar(naFrente(1.0f), 0.96f);
    run(0.6);
    EXPECT_LT(longeDoClipe(m_Pose->m_TrabalhoAlto, 0.74f, HumanBone::UpperChest), 0.05f);
}

TEST_F(Mechanic, TheArmsLetGoAsTheWorkEndsAndTheLampGoesOff) {
    cortar(naFrente(1.0f), 0.3f);
    run(0.6);
    EXPECT_TRUE(m_Pose->m_Luz->enabled());
    m_Pose->Progresso = 0.93f; // past the sparks, the flame still burning
    frame();
    EXPECT_FALSE(m_Pose->m_Luz->enabled());
    EXPECT_TRUE(m_Pose->Escreveu());

    // Finished arming a bomb: the clip's own arms.
    m_Pose->Soldando = false;
    m_Pose->ArmandoBomba = true;
    m_Pose->Progresso = 0.3f;
    frame();
    EXPECT_GT(longeDoClipe(m_Pose->m_TrabalhoAlto, 0.43f, HumanBone::RightLowerArm), 5);
    m_Pose->Ativa = m_Pose->ArmandoBomba = true;
    m_Pose->Progresso = 1;
    run(0.5);
    EXPECT_LT(longeDoClipe(m_Pose->m_TrabalhoAlto, 1, HumanBone::RightLowerArm), 0.05f);
}

TEST_F(Mechanic, PausedItUndoesItsPoseAndWritesNoNewOne) {
    cortar(naFrente(1.0f), 0.5f);
    run(0.4);
    ASSERT_TRUE(m_Pose->Escreveu());
    Time::setScale(0);
    frame();
    EXPECT_FALSE(m_Pose->Escreveu());
    Time::setScale(1);
    frame();
    EXPECT_TRUE(m_Pose->Escreveu());
}

TEST_F(Mechanic, StoppingTheWorkLeavesTheTorchCarried) {
    m_Pose->MacaricoNaMao = true;
    cortar(naFrente(1.0f), 0.5f);
    run(0.3);
    m_Pose->Parar();
    EXPECT_TRUE(m_Pose->MacaricoNaMao);
    EXPECT_FALSE(m_Pose->Ativa);
    EXPECT_FALSE(m_Pose->Soldando);
    frame(2);
    EXPECT_FALSE(m_Pose->Escreveu());
    // Carried, it sits in the right hand with the fingers round its handle.
    EXPECT_TRUE(m_Pose->Macarico()->object()->activeSelf());
    EXPECT_LT(distance(m_Pose->Macarico()->transform()->position(), m_Anim->bone(HumanBone::RightHand)->position()),
              0.15f);
    EXPECT_LE(dedosNoMacarico(1), 0.0005f);
}

TEST_F(Mechanic, ArmingABombPutsBothHandsOnThePanel) {
    m_Pose->Alvo = naFrente(1.05f, 0.5f);
    m_Pose->Ativa = true;
    m_Pose->ArmandoBomba = true;
    m_Pose->Progresso = 0.2f;
    run(0.6);
    const Vec3 p = m_Pose->Alvo;
    const Vec3 direita = m_Jogador->transform()->right();
    EXPECT_LT(distance(m_Anim->bone(HumanBone::RightHand)->position(), p), 0.2f);
    EXPECT_LT(distance(m_Anim->bone(HumanBone::LeftHand)->position(), p - direita * 0.19f), 0.2f);
    EXPECT_FALSE(m_Pose->Macarico()->object()->activeSelf());
    EXPECT_EQ(m_Pose->m_Faiscas->particleCount(), 0);
}

TEST_F(Mechanic, TheScrewdriverTurnsAtTheLockAndIsCarriedInTheFist) {
    ASSERT_TRUE(m_Pose->Chave()); // "XJ6/ChaveDeFenda"
    EXPECT_FALSE(m_Pose->Chave()->activeSelf());
    const Vec3 alvo = naFrente(1.0f, 0.5f);
    m_Pose->Alvo = alvo;
    m_Pose->Ativa = true;
    m_Pose->Michando = true;
    run(0.6);
    const Transform& chave = *m_Pose->Chave()->transform();
    EXPECT_TRUE(m_Pose->Chave()->activeSelf());
    EXPECT_FALSE(m_Pose->Macarico()->object()->activeSelf());
    EXPECT_LT(angle(chave.up(), alvo - chave.position()), 0.5f); // its blade points at the lock
    const Vec3 mao = m_Anim->bone(HumanBone::RightHand)->position();
    const Vec3 no = m_Anim->bone(HumanBone::RightMiddleProximal)->position();
    EXPECT_TRUE(isNear(chave.position(), lerp(mao, no, 0.65f), 1e-4f));
    EXPECT_LT(distance(chave.position(), alvo), 0.3f);

    // Idle, carried: it points ahead and down from the fist; stopping the work puts it away.
    m_Pose->Parar();
    m_Pose->ChaveNaMao = true;
    frame();
    EXPECT_TRUE(m_Pose->Chave()->activeSelf());
    EXPECT_LT(dot(m_Pose->Chave()->transform()->up(), Vec3::up()), 0);
    m_Pose->Parar();
    frame();
    EXPECT_FALSE(m_Pose->Chave()->activeSelf());
}

} // namespace
