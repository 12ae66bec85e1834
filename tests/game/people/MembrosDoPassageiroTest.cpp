/*
 * Pins down the passenger's limb arithmetic by calling his static functions with plain vectors,
 * angles and bones and comparing the results with numbers worked out by hand. No passenger is
 * created, so a failure points at one formula rather than at an animation. The functions cover how
 * much a limb end may jerk, how joints and springs are limited, which tricks the pillion joins,
 * and how far a hand may reach. Several hand their answer back through reference arguments, and
 * the returned number or flag then tells what was done.
 */
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include "support/EngineTest.h"

using namespace KelsaUber;
using KelsaBikeIntegration::ManobraDeMoto;
using KelsaBikeIntegration::MembroDaManobra;
using KelsaBikeIntegration::TrajetoriaDoMembro;
using Modo = PassageiroDeMoto::Modo;

namespace {

class MembrosDoPassageiroTest : public EngineTest {
protected:
    /// Upper arm at the origin, forearm 0.3 m along x, hand 0.3 m further.
    void Braco() {
        a = SceneObject::create("braco")->transform();
        b = SceneObject::create("antebraco")->transform();
        c = SceneObject::create("mao")->transform();
        // World positions are set after the parenting and from the root outwards. With the hand
        // placed first, moving the forearm 0.3 m would carry it along to 0.9 m.
        b->setParent(a);
        c->setParent(b);
        b->setPosition({0.3f, 0, 0});
        c->setPosition({0.6f, 0, 0});
    }

    // Null until Braco runs, so a test that needs bones has to call it first.
    Ref<Transform> a, b, c;
};

// SegurarOTranco takes the end's present, previous and second-last positions and judges the change
// between the two steps: 0.6 - 2 * 0.3 + 0 = 0 at steady speed. It returns 0 for untouched, 1 for
// held and 2 for a teleport.
TEST_F(MembrosDoPassageiroTest, ALimbEndAtAnySteadySpeedIsLeftAloneAndOnlyAChangeOfSpeedIsHeld) {
    float permitido, teto;
    // Seated with no trick the rate is 30, so at 60 frames a second the allowed change is 30 /
    // 3600, about 0.0083 m, with a cap of 0.035 m.
    PassageiroDeMoto::LimiteDoTranco(Modo::Sentado, false, 0, 1 / 60.0f, permitido, teto);
    Vec3 c;
    // 0.3 m a frame, steadily: never corrected.
    EXPECT_EQ(PassageiroDeMoto::SegurarOTranco({0.6f, 0, 0}, {0.3f, 0, 0}, {0, 0, 0}, permitido, teto, c), 0);
    // A sudden 3 cm kick is held back to the allowed change, towards where it went.
    ASSERT_EQ(PassageiroDeMoto::SegurarOTranco({0, 0.03f, 0}, {0, 0, 0}, {0, 0, 0}, permitido, teto, c), 1);
    // Holding 0.03 m down to 0.0083 m takes a correction of about 0.022 m. That is under the cap,
    // so the allowed change decides the result.
    EXPECT_NEAR(c.y, permitido, 1e-5f);
    EXPECT_NEAR(c.x, 0, 1e-6f);
    // The correction never moves the end more than the cap from where the clip put it.
    ASSERT_EQ(PassageiroDeMoto::SegurarOTranco({0, 0.3f, 0}, {0, 0, 0}, {0, 0, 0}, permitido, teto, c), 1);
    // Here the full correction would be about 0.29 m, so the cap wins and the end stays at about
    // 0.265 m, well beyond the allowed change.
    EXPECT_NEAR(distance(c, {0, 0.3f, 0}), teto, 1e-5f);
    // 0.4 m in one frame is a teleport, not a jerk.
    EXPECT_EQ(PassageiroDeMoto::SegurarOTranco({0, 0.4f, 0}, {0, 0, 0}, {0, 0, 0}, permitido, teto, c), 2);
}

TEST_F(MembrosDoPassageiroTest, TheJerkAllowedFollowsWhatHeIsDoing) {
    struct Caso {
        Modo modo;
        bool correndo;
        float manobra;
        // Allowed change divided by the frame time squared, which makes the limit an acceleration
        // that does not depend on the frame rate.
        float porDt2;
        float teto;
    };
    // The last two rows share 90 although the trick values are 1 and 3: a larger value does not
    // widen the limit further.
    const Caso casos[] = {
        {Modo::Parado, false, 0, 200, 0.035f}, {Modo::IndoAteAMoto, true, 0, 450, 0.035f},
        {Modo::Subindo, false, 0, 150, 0.02f}, {Modo::Descendo, true, 0, 150, 0.02f},
        {Modo::Sentado, false, 0, 30, 0.035f}, {Modo::Sentado, false, 1, 90, 0.035f},
        {Modo::Sentado, false, 3, 90, 0.035f},
    };
    for (const Caso& caso : casos) {
        float permitido, teto;
        PassageiroDeMoto::LimiteDoTranco(caso.modo, caso.correndo, caso.manobra, 0.1f, permitido, teto);
        // A frame of 0.1 s squares to 0.01, so the seated row allows 30 * 0.01 = 0.3 m.
        EXPECT_NEAR(permitido, caso.porDt2 * 0.01f, 1e-5f) << PassageiroDeMoto::NomeDoModo(caso.modo);
        EXPECT_FLOAT_EQ(teto, caso.teto);
    }
}

TEST_F(MembrosDoPassageiroTest, TheAnkleApproachesItsLimitsSoftlyAndNeverPassesThem) {
    // From 66 to 154 degrees the angle passes through unchanged; outside that range it is squeezed
    // towards 60 or 160.
    for (float graus : {66.0f, 90.0f, 154.0f}) EXPECT_FLOAT_EQ(PassageiroDeMoto::AnguloDoTornozelo(graus), graus);
    float antes = PassageiroDeMoto::AnguloDoTornozelo(65);
    EXPECT_LT(antes, 66);
    for (float graus = 60; graus >= 0; graus -= 10) {
        const float a = PassageiroDeMoto::AnguloDoTornozelo(graus);
        EXPECT_GT(a, 60);
        // Equal neighbours are accepted: the curve may flatten near 60 but must not turn back as
        // the input goes on falling.
        EXPECT_LE(a, antes);
        antes = a;
    }
    EXPECT_GT(PassageiroDeMoto::AnguloDoTornozelo(155), 154);
    EXPECT_LT(PassageiroDeMoto::AnguloDoTornozelo(180), 160);
}

TEST_F(MembrosDoPassageiroTest, TheLimbSpringTakesAtMostEightSubSteps) {
    EXPECT_EQ(PassageiroDeMoto::PassosDaMola(0.008f), 1);
    EXPECT_EQ(PassageiroDeMoto::PassosDaMola(0.02f), 3);
    // Past the cap the sub-steps get longer instead of more numerous: half a second is cut into
    // eight of 0.0625 s.
    EXPECT_EQ(PassageiroDeMoto::PassosDaMola(0.5f), 8);
    // A zero frame time still gives one step, so the count can be used as a divisor.
    EXPECT_EQ(PassageiroDeMoto::PassosDaMola(0), 1);
}

TEST_F(MembrosDoPassageiroTest, ARotationVectorTakesTheShortWayRound) {
    // The result is the axis times the angle in radians, so a quarter turn about up reads as pi /
    // 2 in y.
    EXPECT_TRUE(isNear(PassageiroDeMoto::VetorDoGiro(Quat::angleAxis(90, Vec3::up())), {0, math::kPi / 2, 0}, 1e-4f));
    // 270 degrees one way is 90 the other.
    EXPECT_TRUE(isNear(PassageiroDeMoto::VetorDoGiro(Quat::angleAxis(270, Vec3::up())), {0, -math::kPi / 2, 0}, 1e-4f));
    const Quat q = Quat::angleAxis(30, Vec3::right());
    // A quaternion and its negation are the same rotation. Read without regard to sign, this one
    // would come out as 330 degrees the other way instead of 30.
    EXPECT_TRUE(isNear(PassageiroDeMoto::VetorDoGiro({-q.x, -q.y, -q.z, -q.w}), {math::kPi / 6, 0, 0}, 1e-4f));
    // No turn has no axis to normalise; the answer must be exactly zero, hence the zero tolerance.
    EXPECT_TRUE(isNear(PassageiroDeMoto::VetorDoGiro(Quat::identity()), {}, 0));
}

TEST_F(MembrosDoPassageiroTest, ThePartnerJoinsNoTrickWhoseFeetLeaveThePegsAndALimbWaitsForItsDelay) {
    ManobraDeMoto manobra;
    EXPECT_TRUE(PassageiroDeMoto::GarupaFaz(&manobra));
    EXPECT_FALSE(PassageiroDeMoto::GarupaFaz(nullptr));
    for (auto t : {TrajetoriaDoMembro::PernaCruzada, TrajetoriaDoMembro::PesNoBanco}) {
        ManobraDeMoto m;
        m.PeDireito.Solto = true;
        m.PeDireito.Trajetoria = t;
        EXPECT_FALSE(PassageiroDeMoto::GarupaFaz(&m));
        // The path alone does not exclude him: with the foot not released, the same trick is open
        // to him again.
        m.PeDireito.Solto = false;
        EXPECT_TRUE(PassageiroDeMoto::GarupaFaz(&m));
    }

    MembroDaManobra membro;
    EXPECT_EQ(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 1), 0);
    membro.Trajetoria = TrajetoriaDoMembro::RasparMaoNoChao;
    EXPECT_FLOAT_EQ(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 1), 1);
    membro.Atraso = 0.5f;
    EXPECT_EQ(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 0.5f), 0);
    // With a delay of 0.5, the value 0.75 is halfway through what remains, (0.75 - 0.5) / 0.5, so
    // the weight is a half.
    EXPECT_FLOAT_EQ(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 0.75f), 0.5f);
    EXPECT_LT(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 0.99f), 1);
    EXPECT_FLOAT_EQ(PassageiroDeMoto::PesoDoMembroDaManobra(&membro, 1), 1);
}

TEST_F(MembrosDoPassageiroTest, APointInsideTheRiderLeavesAlongThePreferredWayOrStraightOut) {
    // On the spine itself with no way given: straight up.
    Vec3 p{0, 0.5f, 0};
    EXPECT_TRUE(PassageiroDeMoto::Afastar(p, {0, 0.5f, 0}, {0, 0.5f, 0}, 0.2f, {}));
    EXPECT_TRUE(isNear(p, {0, 0.7f, 0}, 1e-5f));
    // Beside a vertical segment, pushed out along the preferred way to the sphere's edge.
    p = {0.05f, 0.5f, 0};
    EXPECT_TRUE(PassageiroDeMoto::Afastar(p, {0, 0, 0}, {0, 1, 0}, 0.2f, {0, 0, 1}));
    EXPECT_NEAR(p.x, 0.05f, 1e-5f);
    // x stays at 0.05 and z grows until the point is 0.2 from the axis: the root of 0.04 - 0.0025,
    // about 0.194.
    EXPECT_NEAR(std::hypot(p.x, p.z), 0.2f, 1e-4f);
    EXPECT_GT(p.z, 0);
    // Far enough: untouched.
    p = {0.3f, 0.5f, 0};
    EXPECT_FALSE(PassageiroDeMoto::Afastar(p, {0, 0, 0}, {0, 1, 0}, 0.2f, {}));
    EXPECT_TRUE(isNear(p, {0.3f, 0.5f, 0}, 0));
}

TEST_F(MembrosDoPassageiroTest, TheHandGoesDownOverItsBandBelowTheWheelieLimit) {
    struct Caso {
        float acimaDe, naMoto, faixa, limite, baixo, topo;
    };
    // In these rows the top is 8 below the larger of the first two values and the bottom lies one
    // band lower: 40 - 8 = 32, then 22. A limit of 30 pulls the top to 29, a zero band still
    // leaves a width of 1, and a limit as low as 8 changes nothing.
    const Caso casos[] = {
        {40, 0, 10, math::kInfinity, 22, 32},  {40, 0, 10, 30, 19, 29}, {40, 0, 0, math::kInfinity, 31, 32},
        {40, 50, 10, math::kInfinity, 32, 42}, {40, 0, 10, 8, 22, 32},
    };
    for (const Caso& caso : casos) {
        float baixo, topo;
        PassageiroDeMoto::FaixaDaRaspada(caso.acimaDe, caso.naMoto, caso.faixa, caso.limite, baixo, topo);
        EXPECT_FLOAT_EQ(baixo, caso.baixo);
        EXPECT_FLOAT_EQ(topo, caso.topo);
    }
}

TEST_F(MembrosDoPassageiroTest, AnArmShortOfTheWaistPullsTheTargetBackAtMostTwelveCentimetres) {
    Braco();
    // 0.6 m of arm: 93 % is 0.558 m.
    EXPECT_NEAR(PassageiroDeMoto::Falta(a, b, c, {0.7f, 0, 0}), 0.7f - 0.558f, 1e-4f);
    EXPECT_EQ(PassageiroDeMoto::Recuo(a, b, c, {0.5f, 0, 0}, {1, 0, 0}), 0);
    // 0.6 m ahead and a little more: back along the forward until within 96 % of the arm.
    EXPECT_NEAR(PassageiroDeMoto::Recuo(a, b, c, {0.62f, 0, 0}, {1, 0, 0}), 0.62f - 0.576f, 1e-4f);
    // Coming within 0.576 m would take 1.424 m, so the maximum is returned and the target stays
    // out of reach.
    EXPECT_FLOAT_EQ(PassageiroDeMoto::Recuo(a, b, c, {2, 0, 0}, {1, 0, 0}), PassageiroDeMoto::k_RecuoMaximoDaMao);
    EXPECT_EQ(PassageiroDeMoto::Recuo(a, nullptr, c, {2, 0, 0}, {1, 0, 0}), 0);
    EXPECT_EQ(PassageiroDeMoto::Falta(a, b, nullptr, {2, 0, 0}), 0);
}

TEST_F(MembrosDoPassageiroTest, ASegmentDistanceIsInfiniteWithoutABone) {
    EXPECT_FLOAT_EQ(PassageiroDeMoto::DistanciaAoSegmento({0, 1, 0}, {-1, 0, 0}, {1, 0, 0}), 1);
    EXPECT_FLOAT_EQ(PassageiroDeMoto::DistanciaAoSegmento({3, 0, 0}, {-1, 0, 0}, {1, 0, 0}), 2);
    // Both ends coincide, so the segment has no length to divide by and the distance to the point
    // itself is expected.
    EXPECT_FLOAT_EQ(PassageiroDeMoto::DistanciaAoSegmento({0, 2, 0}, {0, 0, 0}, {0, 0, 0}), 2);
    Braco();
    // Infinity lets a missing bone lose a nearest-distance comparison, where zero would read as
    // contact.
    EXPECT_EQ(PassageiroDeMoto::DistanciaAoSegmento({0, 0, 0}, a, nullptr), math::kInfinity);
    EXPECT_NEAR(PassageiroDeMoto::DistanciaAoSegmento({0.3f, 1, 0}, a, c), 1, 1e-5f);
}

} // namespace
