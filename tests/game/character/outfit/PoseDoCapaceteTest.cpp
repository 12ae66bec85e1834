/*
 * Tests the recorded gesture of putting on a helmet, and the arm mathematics that bends it to fit
 * each character. PoseDoCapacete holds muscle values by frame; PoseGravadaDoCapacete::Gravar poses
 * a skeleton through them, keeps the bone rotations and puts the skeleton back. The baked object
 * is then laid over the animated pose: arms, fingers and head each have their own call, blended by
 * weight. Since these calls write onto the bones as they stand, the tests call evaluate(0) to
 * return to the animated pose between them. The static helpers for reach, twist and wrist are
 * tried on a plain three-bone arm or on bare vectors.
 */
#include "support/GameTest.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Muscles.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace {

using namespace KelsaPersonagem;
using enum HumanBone;
using G = PoseGravadaDoCapacete;

class PoseDoCapaceteTest : public GameTest {
protected:
    static Ref<Animator> Skin(const char* nome = "kelsa") {
        return clone(Resources::loadTemplate(std::string("Personagens/") + nome), Vec3(), Quat())->get<Animator>();
    }
    static Asset<PoseDoCapacete> Gravacao() { return PoseDoCapacete::Carregar(PoseDoCapacete::Caminho); }

    /// Every object under him.
    static std::vector<std::pair<Vec3, Quat>> Locais(const Ref<Animator>& anim) {
        std::vector<std::pair<Vec3, Quat>> locais;
        const std::function<void(Transform&)> juntar = [&](Transform& t) {
            locais.emplace_back(t.localPosition(), t.localRotation());
            for (Transform* filho : t.children()) juntar(*filho);
        };
        juntar(*anim->transform());
        return locais;
    }

    /// Three bones in a line along +x, 0.3 and 0.25 m long, bent a little towards +z.
    struct Braco {
        Ref<Transform> a, b, c;
    };
    static Braco Linha() {
        const Ref<SceneObject> a = SceneObject::create("a");
        const Ref<SceneObject> b = SceneObject::create("b", a);
        const Ref<SceneObject> c = SceneObject::create("c", b);
        // The second bone undoes the first one's offset in z, so the hand starts at (0.55, 0, 0)
        // with the elbow 2 cm to one side. That small bend gives the solver a side to start from.
        b->transform()->setLocalPosition({0.3f, 0, 0.02f});
        c->transform()->setLocalPosition({0.25f, 0, -0.02f});
        return {a->transform(), b->transform(), c->transform()};
    }
};

TEST_F(PoseDoCapaceteTest, TheAssetIsValidOnlyWhenSizedByTheMuscleCountAndReadsBetweenFrames) {
    PoseDoCapacete pose;
    pose.QuadrosPorSegundo = 10;
    // The array has the right size for one frame, so it is the frame count that makes this
    // invalid: reading between frames needs at least two.
    pose.Quadros = 1;
    pose.Musculos.assign(kMuscleCount, 0);
    EXPECT_FALSE(pose.Valida());
    EXPECT_EQ(pose.Duracao(), 0);
    EXPECT_EQ(PoseDoCapacete().Musculo(0, 0.1f), 0) << "an empty recording reads nothing";
    pose.Quadros = 3;
    pose.Musculos.assign(3 * kMuscleCount - 1, 0);
    EXPECT_FALSE(pose.Valida());
    pose.Musculos.assign(3 * kMuscleCount, 0);
    ASSERT_TRUE(pose.Valida());
    // Three frames have two gaps between them, so at 10 frames a second they last 0.2 s.
    EXPECT_FLOAT_EQ(pose.Duracao(), 0.2f);
    // Values are stored frame after frame, so this is muscle 7 in the second frame, and the next
    // line is the same muscle in the third.
    pose.Musculos[kMuscleCount + 7] = 1;
    pose.Musculos[2 * kMuscleCount + 7] = 3;
    // At 0.05 s the reading is half way from frame 0 to frame 1, between 0 and 1. At 0.15 s it is
    // half way from 1 to 3, which gives 2. Times outside the recording hold the nearest end.
    EXPECT_FLOAT_EQ(pose.Musculo(7, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(pose.Musculo(7, 0.15f), 2);
    EXPECT_FLOAT_EQ(pose.Musculo(7, 9), 3);
    EXPECT_FLOAT_EQ(pose.Musculo(7, -1), 0);
}

TEST_F(PoseDoCapaceteTest, TheShippedGestureBakesOnEverySkinAndLeavesItsSkeletonAsItWas) {
    const Asset<PoseDoCapacete> pose = Gravacao();
    ASSERT_TRUE(pose && pose->Valida());
    EXPECT_FLOAT_EQ(pose->Duracao(), 0.8f);
    // The helmet is on the head three quarters of the way through: stored with it, though no gesture reads it.
    EXPECT_FLOAT_EQ(pose->NaCabecaEm, 0.75f);
    for (const char* skin : {"kelsa", "vozozurovo", "mandraka", "eletricista"}) {
        const Ref<Animator> anim = Skin(skin);
        // Settles the animated pose first, so that the snapshot and the comparison after baking
        // start from the same place.
        anim->evaluate(0);
        const auto antes = Locais(anim);
        const std::shared_ptr<G> g = G::Gravar(anim, *pose);
        ASSERT_TRUE(g) << skin;
        // Compared exactly: baking moves the real skeleton through the gesture, and a pose left
        // behind would show on the character.
        EXPECT_EQ(Locais(anim), antes) << skin;
        EXPECT_TRUE(g->TemDedos);
        EXPECT_FLOAT_EQ(g->Duracao, 0.8f);
        EXPECT_EQ(g->Osso(LeftHand), anim->bone(LeftHand));
        EXPECT_EQ(g->Osso(Head), anim->bone(Head));
        for (int lado = 0; lado < 2; ++lado) {
            // A forearm stretch of ±0.6 bends the elbow well past 20 degrees.
            EXPECT_TRUE(g->TemBracoNeutro(lado)) << skin;
            // The fingertip lies a hand's length beyond the wrist along the fingers, the palm about half way.
            const Vec3 dedos = g->DedosDaMao(lado, Quat::identity());
            const Vec3 ponta = g->PontaDoIndicador(lado, Quat::identity(), 0);
            const Vec3 palma = g->CentroDaPalma(lado, Quat::identity());
            EXPECT_NEAR(dedos.length(), 1, 1e-4f);
            EXPECT_GT(dot(ponta, dedos), 0.12f) << skin;
            EXPECT_LT(dot(ponta, dedos), 0.22f) << skin;
            EXPECT_NEAR(dot(palma, dedos), 0.05f, 0.02f) << skin;
        }
    }
}

TEST_F(PoseDoCapaceteTest, NothingBakesWithoutAnAnimatorOrAValidAssetAndAFailedPoseIsUndone) {
    const Asset<PoseDoCapacete> pose = Gravacao();
    PoseDoCapacete curta = *pose;
    // One value short of a whole number of frames, which is enough for the recording to be
    // refused.
    curta.Musculos.pop_back();
    EXPECT_FALSE(G::Gravar(Skin(), curta));
    EXPECT_FALSE(G::Gravar(nullptr, *pose));

    // A lost finger bone makes posing him fail half way: the rest of his skeleton comes back as it was.
    const Ref<Animator> anim = Skin();
    destroyNow(anim->bone(LeftLittleDistal)->object().get());
    // Taken after the bone is destroyed, because the list has an entry for each object and an
    // earlier one would be longer.
    const auto antes = Locais(anim);
    EXPECT_FALSE(G::Gravar(anim, *pose));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Capacete] nao deu para gravar a animacao do capacete em kelsa"), 1);
    EXPECT_EQ(Locais(anim), antes);

    const Ref<Animator> culled = Skin();
    // Other culling modes still bake, but leave a warning.
    culled->setCulling(AnimatorCulling::Pose);
    EXPECT_TRUE(G::Gravar(culled, *pose));
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao esta em AlwaysAnimate (Pose)"), 1);
}

TEST_F(PoseDoCapaceteTest, ArmPlaybackHoldsTheEndsAndBlendsByWeight) {
    const Ref<Animator> anim = Skin();
    const std::shared_ptr<G> g = G::Gravar(anim, *Gravacao());
    ASSERT_TRUE(g);
    const Ref<Transform> antebraco = anim->bone(LeftLowerArm), braco = anim->bone(LeftUpperArm);
    // The forearm as seen from the upper arm, so that the upper arm's own turn does not enter the
    // comparison.
    const auto relativo = [&] { return braco->rotation().inverse() * antebraco->rotation(); };

    g->AplicarBraco(0, 0.8f, 1, 1, 1);
    const Quat fim = relativo();
    anim->evaluate(0);
    // Five seconds is far past the end of the 0.8 s recording, and must hold the last pose. A
    // negative time likewise holds the first.
    g->AplicarBraco(0, 5, 1, 1, 1);
    EXPECT_LT(angle(relativo(), fim), 0.01f);
    anim->evaluate(0);
    g->AplicarBraco(0, 0, 1, 1, 1);
    const Quat inicio = relativo();
    anim->evaluate(0);
    g->AplicarBraco(0, -1, 1, 1, 1);
    EXPECT_LT(angle(relativo(), inicio), 0.01f);

    // Half the weight lands half way from the animated pose.
    anim->evaluate(0);
    // Read before the playback, since the blend starts from whatever pose the bone has at that
    // moment.
    const Quat animado = relativo();
    g->AplicarBraco(0, 0.8f, 1, 0.5f, 1);
    EXPECT_NEAR(angle(relativo(), animado), angle(fim, animado) / 2, 0.05f);
    // No weight, no change; the right arm is left alone by the left's playback.
    anim->evaluate(0);
    const Quat direito = anim->bone(RightHand)->rotation();
    g->AplicarBraco(0, 0.8f, 0, 0, 0);
    EXPECT_LT(angle(relativo(), animado), 1e-3f);
    g->AplicarBraco(0, 0.8f, 1, 1, 1);
    EXPECT_LT(angle(anim->bone(RightHand)->rotation(), direito), 1e-3f);
}

TEST_F(PoseDoCapaceteTest, FingerPosesBlendAndTheHeadBowsFourTenthsInTheNeck) {
    const Ref<Animator> anim = Skin();
    const std::shared_ptr<G> g = G::Gravar(anim, *Gravacao());
    ASSERT_TRUE(g);
    const Ref<Transform> indicador = anim->bone(LeftIndexProximal), meio = anim->bone(LeftMiddleProximal);
    g->AplicarDedos(0, PoseDosDedos::Aponta, PoseDosDedos::Pega, 0, 1);
    const Quat aponta = indicador->localRotation(), medioAponta = meio->localRotation();
    g->AplicarDedos(0, PoseDosDedos::Pega, PoseDosDedos::Pega, 0, 1);
    const Quat pega = indicador->localRotation();
    // Pointing, the index is straighter and the middle finger curled further than in the grip.
    EXPECT_GT(angle(aponta, pega), 5);
    EXPECT_GT(angle(medioAponta, meio->localRotation()), 20);
    // Half way between the two finger poses, at full weight, so the finger's earlier pose does not
    // matter.
    g->AplicarDedos(0, PoseDosDedos::Aponta, PoseDosDedos::Pega, 0.5f, 1);
    EXPECT_NEAR(angle(indicador->localRotation(), aponta), angle(aponta, pega) / 2, 0.05f);
    // Here the earlier pose does matter. The finger stands half way to the grip from the call
    // before, and half the weight takes it half way back to pointing. If the two poses are 20
    // degrees apart, it goes from 10 to 5, a quarter of the whole.
    g->AplicarDedos(0, PoseDosDedos::Aponta, PoseDosDedos::Pega, 0, 0.5f);
    EXPECT_NEAR(angle(indicador->localRotation(), aponta), angle(aponta, pega) / 4, 0.05f);

    anim->evaluate(0);
    const Ref<Transform> pescoco = anim->bone(Neck), cabeca = anim->bone(Head);
    const Quat p0 = pescoco->rotation(), c0 = cabeca->rotation();
    // The neck takes 4 of the 10 degrees and carries the head with it, so the head adds 6 of its
    // own to reach 10 in the world.
    g->Inclinar(Vec3::right(), 10);
    EXPECT_NEAR(angle(pescoco->rotation(), p0), 4, 0.01f);
    EXPECT_NEAR(angle(cabeca->rotation(), c0), 10, 0.01f);
    EXPECT_NEAR(angle(pescoco->rotation().inverse() * cabeca->rotation(), p0.inverse() * c0), 6, 0.01f);
}

TEST_F(PoseDoCapaceteTest, TheTwoBoneReachSoftensNearFullStretchOnlyWithThePole) {
    // The full length of the two bones, about 0.5515 m. The target is put exactly there, where the
    // elbow would go straight.
    const float total = std::sqrt(0.3f * 0.3f + 0.02f * 0.02f) + std::sqrt(0.25f * 0.25f + 0.02f * 0.02f);
    for (const float peso : {0.0f, 1.0f}) {
        const Braco b = Linha();
        Vec3 dobra;
        G::DoisOssosComPolo(b.a, b.b, b.c, {total, 0, 0}, {0, 0, 1}, peso, dobra);
        // Without the pole the reach just stops half a millimetre short. With it, the last 3% of
        // the length is approached along an exponential: 0.5349 + 0.0165 * 0.632 is about 0.5454,
        // some 6 mm short, so the elbow keeps a bend instead of snapping straight.
        const float esperado = peso == 0 ? total - 0.0005f : 0.97f * total + 0.03f * total * (1 - std::exp(-1.0f));
        EXPECT_NEAR(b.c->position().x, esperado, 1e-4f) << peso;
        EXPECT_NEAR(b.c->position().y, 0, 1e-4f);
    }
    // A pole along the reach line says nothing: the bend remembered from before is taken.
    const Braco b = Linha();
    Vec3 dobra{0, 1, 0};
    // The last argument is read as well as written, so a caller keeps it from one call to the
    // next. At 0.4 m the target is well inside the softened range, and the hand reaches it
    // exactly.
    G::DoisOssosComPolo(b.a, b.b, b.c, {0.4f, 0, 0}, {1, 0, 0}, 0.5f, dobra);
    EXPECT_TRUE(isNear(dobra, {0, 1, 0}));
    EXPECT_GT(b.b->position().y, 0.1f);
    EXPECT_TRUE(isNear(b.c->position(), {0.4f, 0, 0}));

    // The straight-wrist elbow: on the pole's side of the line, at the upper arm's length from the shoulder.
    const Vec3 cotovelo = G::CotoveloComPunhoReto({}, {0.4f, 0, 0}, 0.3f, 0.25f, {0, 0, -1});
    EXPECT_NEAR(cotovelo.length(), 0.3f, 1e-5f);
    EXPECT_LT(cotovelo.z, -0.1f);
    // With the shoulder and the target in one place and no pole there is no direction to work
    // from, so the elbow hangs straight down by the upper arm's length.
    EXPECT_TRUE(isNear(G::CotoveloComPunhoReto({}, {}, 0.3f, 0.25f, {}), {0, -0.3f, 0}));
}

TEST_F(PoseDoCapaceteTest, TheWristLimitTurnsBackOnlyWhatIsPastIt) {
    const Ref<Animator> anim = Skin();
    const std::shared_ptr<G> g = G::Gravar(anim, *Gravacao());
    ASSERT_TRUE(g);
    const Vec3 dedos = g->DedosDaMao(0, Quat::identity());
    // Turning about an axis at a right angle to the fingers bends them by exactly the angle of the
    // turn, so `dobra` is the bend the limit sees.
    const Vec3 eixo = G::Perpendicular(dedos);
    for (const float dobra : {70.0f, 30.0f}) {
        const Quat mao = Quat::angleAxis(dobra, eixo);
        const Quat limitada = g->PunhoNoLimite(0, mao, dedos, 50);
        // A bend of 70 comes back to the limit of 50, while 30 is inside it and stays 30.
        EXPECT_NEAR(angle(g->DedosDaMao(0, limitada), dedos), std::min(dobra, 50.0f), 0.05f) << dobra;
    }
    // A zero forearm direction gives nothing to measure against, and the hand is returned
    // unchanged.
    EXPECT_EQ(g->PunhoNoLimite(0, Quat::angleAxis(70, eixo), {}, 50), Quat::angleAxis(70, eixo));
}

TEST_F(PoseDoCapaceteTest, TheTwistSplitPassesSmallTwistsCapsLargeOnesAndDropsHugeOnes) {
    struct Caso {
        float torcao, esperado;
    };
    // Half the twist goes to the forearm, up to 30 degrees: 40 gives 20, while 90 would give 45
    // and is held at 30, with the sign kept. At 160 the forearm takes none.
    for (const Caso c : {Caso{40, 20}, {90, 30}, {-90, -30}, {160, 0}}) {
        const Braco b = Linha();
        const Quat depois = b.c->rotation();
        const Vec3 eixo = (b.c->position() - b.b->position()).normalized();
        const Quat final = Quat::angleAxis(c.torcao, eixo) * depois;
        const Quat antes = b.b->rotation();
        G::DividirTorcao(b.b, b.c, final, depois, 0.5f);
        EXPECT_NEAR(signedAngle(antes * Vec3::up(), b.b->rotation() * Vec3::up(), eixo), c.esperado, 0.05f) << c.torcao;
        // The hand is the forearm's child and is carried along when that turns, yet it must end at
        // the rotation asked for, however the twist was shared.
        EXPECT_LT(angle(b.c->rotation(), final), 0.01f);
    }
}

TEST_F(PoseDoCapaceteTest, AnArmBentUnderSixDegreesIsNotRolled) {
    const Ref<Animator> anim = Skin();
    const std::shared_ptr<G> g = G::Gravar(anim, *Gravacao());
    ASSERT_TRUE(g);
    const Ref<Transform> braco = anim->bone(LeftUpperArm), antebraco = anim->bone(LeftLowerArm);
    // Straighten the elbow to 5 degrees.
    const Vec3 cima = antebraco->position() - braco->position();
    const Vec3 baixo = anim->bone(LeftHand)->position() - antebraco->position();
    const Vec3 eixo = cross(cima, baixo).normalized();
    // The axis turns the upper arm's direction towards the forearm's, so a negative angle opens
    // the elbow: one bent by 25 degrees is turned by -20 and keeps 5.
    antebraco->setRotation(Quat::angleAxis(5 - angle(cima, baixo), eixo) * antebraco->rotation());
    const Quat antes = braco->rotation();
    // The hinge is judged from the cross product of the two bones, which shrinks towards zero as
    // they line up. Rolling on so weak a direction could spin the arm, so nothing is turned and
    // zero is returned.
    EXPECT_EQ(g->EndireitarOBraco(0, 1), 0);
    EXPECT_LT(angle(braco->rotation(), antes), 1e-3f);
    EXPECT_EQ(g->EndireitarOBraco(0, 0), 0);
}

TEST_F(PoseDoCapaceteTest, ABentArmRollsOntoItsElbowHingeWithoutMovingTheHand) {
    for (const float peso : {1.0f, 0.5f}) {
        const Ref<Animator> anim = Skin();
        const std::shared_ptr<G> g = G::Gravar(anim, *Gravacao());
        ASSERT_TRUE(g);
        ASSERT_TRUE(g->TemBracoNeutro(0));
        const Ref<Transform> braco = anim->bone(LeftUpperArm), antebraco = anim->bone(LeftLowerArm),
                             mao = anim->bone(LeftHand);
        const auto cima = [&] { return antebraco->position() - braco->position(); };
        const auto baixo = [&] { return mao->position() - antebraco->position(); };
        // Bend the elbow 60 degrees about its hinge, then swing the hand out of the hinge's plane as a reach would.
        const Vec3 dobradica = braco->rotation() * g->EixoDaDobradica(0);
        // Brings the bend to 60 degrees whatever the skin's own pose was, by turning through the
        // difference.
        antebraco->setRotation(Quat::angleAxis(60 - angle(cima(), baixo()), dobradica) * antebraco->rotation());
        ASSERT_NEAR(angle(cima(), baixo()), 60, 1);
        // A turn about the upper arm's own axis keeps the 60 degree bend, but carries the forearm
        // out of the plane its hinge allows.
        antebraco->setRotation(Quat::angleAxis(35, cima().normalized()) * antebraco->rotation());
        // The signed angle, about the upper arm, from the elbow's hinge to the normal of the plane
        // the arm is bent in. The hinge first loses its part along the upper arm, because the
        // angle has meaning only between directions square to that axis.
        const auto desvio = [&] {
            const Vec3 u = cima().normalized();
            const Vec3 h = braco->rotation() * g->EixoDaDobradica(0);
            return signedAngle(h - u * dot(h, u), cross(cima(), baixo()), u);
        };
        const float antes = desvio();
        ASSERT_GT(std::abs(antes), 10.0f);
        // The hand's place and turn before the roll. It may be holding something, so the arm has
        // to roll beneath it without moving it.
        const Vec3 ponto = mao->position();
        const Quat giro = mao->rotation();

        // The return value is the roll applied, in degrees. With a deviation of 35 and half the
        // weight it would be 17.5, leaving 17.5 behind.
        EXPECT_NEAR(g->EndireitarOBraco(0, peso), peso * antes, 0.1f) << peso;
        EXPECT_NEAR(desvio(), (1 - peso) * antes, 0.5f) << peso;
        EXPECT_LT((mao->position() - ponto).length(), 1e-4f) << peso;
        EXPECT_LT(angle(mao->rotation(), giro), 0.05f) << peso;
        // At half weight part of the deviation is still there, so a second pass would rightly turn
        // the arm again.
        if (peso < 1) continue;
        // Rolled and untwisted in full, a second pass finds nothing left to do.
        const Quat feito = antebraco->rotation();
        EXPECT_NEAR(g->EndireitarOBraco(0, 1), 0, 0.1f);
        EXPECT_LT(angle(antebraco->rotation(), feito), 0.2f);
    }
}

TEST_F(PoseDoCapaceteTest, APerpendicularIsAUnitVectorAtARightAngle) {
    // The vectors include one along the up axis, some that are not of unit length, and the zero
    // vector, which has no right angle of its own and gets up.
    for (const Vec3 v : {Vec3(0, 0, 1), Vec3(0, 2, 0), Vec3(1, 1, 0), Vec3()}) {
        const Vec3 p = G::Perpendicular(v);
        EXPECT_NEAR(p.length(), 1, 1e-5f);
        EXPECT_NEAR(dot(p, v), 0, 1e-5f);
    }
    EXPECT_TRUE(isNear(G::Perpendicular({}), Vec3::up()));
}

} // namespace
