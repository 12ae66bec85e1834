/*
 * Exercises a passenger from the ground to a motorbike and off again, both on the pillion behind
 * the player and on the rider's own seat. Each test places him with the fixture's helper, gives an
 * order, runs simulated time until his mode changes or a limit passes, then compares his hips or
 * feet with the seat, the bike or the ground. Orders depend on his mode: a walk waits while he is
 * seated, for instance, and a teleport is ignored there. Sides are given as -1 for the bike's left
 * and 1 for its right.
 */
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include "engine/animation/AnimationClip.h"
#include "game/bike/rider/RidingYard.h"

namespace {

using KelsaUber::ClipesDoPassageiro;
using KelsaUber::GarupaDaMoto;
using KelsaUber::PassageiroDeMoto;
using Modo = PassageiroDeMoto::Modo;

// Fills the second argument of AndarAte; none of the walks here checks which way he faces at the
// end. NaN compares unequal even to itself, so it can be told apart from a real number only by an
// explicit NaN test.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// The riding yard, with passengers made of one of our skins and the player's own clips, so that the passenger's
/// mechanics are held whatever pillion clips the cast brings.
class PassageiroTest : public RidingYard {
protected:
    // One set of clips is built per test and shared by the passengers made in it. Changing a clip
    // after a passenger exists changes the set he points to as well.
    PassageiroTest() {
        clipes = std::make_shared<ClipesDoPassageiro>();
        const auto clipe = [](const char* nome) {
            return Resources::load<AnimationClip>(std::string("Clips/") + nome);
        };
        clipes->Parado = clipe("Idle1");
        clipes->Andando = clipe("Walk");
        clipes->Correndo = clipe("Run");
        clipes->Sentado = clipe("BikeRide");
        clipes->Subir = clipe("BikeEnter");
        clipes->SubirDireita = clipe("BikeEnterMirror");
        // The rider's climb-off ends beside the bike's own flank, not the pillion's: without a clip the passenger
        // lands by the seat's margins.
        clipes->SubirPiloto = clipe("BikeEnter");
        clipes->SubirPilotoDireita = clipe("BikeEnterMirror");
    }

    // The root object carries his place and heading, in degrees about the vertical, and the model
    // hangs under it with no offset, so the root's position can be read as where he stands. Clips,
    // model and skin are assigned before Montar. The check on Montar is an EXPECT because ASSERT
    // can't be used in a function that returns a value.
    Ref<PassageiroDeMoto> novo(Vec3 lugar, float rumo = 0) {
        const Ref<SceneObject> raiz = SceneObject::create("Passageiro (drake)");
        raiz->transform()->setPosition(lugar);
        raiz->transform()->setRotation(Quat::angleAxis(rumo, Vec3::up()));
        const Ref<SceneObject> corpo = clone(Resources::loadTemplate("Personagens/drake"), Vec3(), Quat());
        corpo->transform()->setParent(raiz->transform(), Keep::Local);
        corpo->transform()->setLocalPosition({});
        corpo->transform()->setLocalRotation(Quat::identity());
        const Ref<PassageiroDeMoto> p = raiz->add<PassageiroDeMoto>();
        p->m_Clipes = clipes;
        p->m_Modelo = corpo;
        p->m_Skin = "drake";
        EXPECT_TRUE(p->Montar());
        return p;
    }

    // Seat checks compare the hip bone, not the root, because the hips are what must meet the
    // seat; the root is used for places on the ground.
    Vec3 quadril(const Ref<PassageiroDeMoto>& p) const { return p->m_Quadril->position(); }

    // Gives false when the time runs out first, so callers assert it: the checks that follow would
    // otherwise judge him in the wrong mode.
    bool chega(const Ref<PassageiroDeMoto>& p, Modo modo, double segundos) {
        return runUntil([&] { return p->Atual() == modo; }, segundos);
    }

    std::shared_ptr<ClipesDoPassageiro> clipes;
};

// A fault once here: the rider's seat gave up at the place where he began to climb on, however far the bike went.
TEST_F(PassageiroTest, WhenTheBikeHeRidesIsGoneHeStandsBesideWhereItsSeatWasLast) {
    // Two ways of losing the seat: the whole bike is destroyed, or the bike stays and its rider
    // rig is taken away. Each pass parks a bike anew and makes a new passenger.
    for (const bool someASuaMoto : {true, false}) {
        SCOPED_TRACE(someASuaMoto ? "the bike vanishes" : "the bike loses its rider rig");
        park("Vevir");
        const Ref<PassageiroDeMoto> p = novo({-1.5f, 0, 0}, 90);
        Vec3 lugar;
        float rumo = 0;
        // Returns the side chosen and fills in the place and heading for climbing on. He stands at
        // x = -1.5, so the left side is expected, and that same side is handed on to PilotarA.
        const int lado = p->PontoDeSubirNoPiloto(bike, -1, lugar, rumo);
        EXPECT_EQ(lado, -1);
        ASSERT_TRUE(p->PilotarA(bike, lado));
        ASSERT_TRUE(runUntil([&] { return p->NoBancoDoPiloto(); }, 4));
        EXPECT_TRUE(isNear(quadril(p), bike->PilotoProcedural()->bone(HumanBone::Hips)->position(), 0.05f));

        // The bike is carried 30 m on, and he with it.
        const Vec3 longe{0, 0, 30};
        // The body and the transform are both moved, so that physics and scene hold the same place
        // when the next frame runs.
        bike->get<RigidBody>()->setPosition(longe);
        bike->transform()->setPosition(longe);
        run(0.5);
        // Read while the rig still exists: after the next step there is no hip bone left to ask,
        // and the expected landing place is measured from this point.
        const Vec3 banco = bike->PilotoProcedural()->bone(HumanBone::Hips)->position();
        EXPECT_LT(distance(p->transform()->position().flat(), banco.flat()), 0.6f);

        if (someASuaMoto)
            destroyNow(bike->object());
        else
            bike->m_ProceduralRider = nullptr;
        frame(2);
        EXPECT_EQ(p->Atual(), Modo::Parado);
        EXPECT_FALSE(p->MotoPilotada());
        const Vec3 pe = p->transform()->position();
        // He climbed on near z = 0 and the seat was last near z = 30, so 25 separates the two with
        // room to spare.
        EXPECT_GT(pe.z, 25) << "not where he got on";
        EXPECT_NEAR(distance(pe.flat(), banco.flat()), 0.75f, 0.1f) << "beside the seat";
        EXPECT_LT(pe.x, banco.x) << "on his own side, the left";
        EXPECT_NEAR(pe.y, 0, 0.05f) << "on the ground";
        p->Sumir();
        if (!someASuaMoto) bike = nullptr;
        frame();
    }
}

TEST_F(PassageiroTest, HeWalksRoundToAFreeSideClimbsOnSitsAndGetsOffOntoTheGround) {
    getOn(-1);
    // The right side is walled off, so he takes the left one although he starts on the right.
    addBlock({0.95f, 1, 0}, {0.5f, 2, 3});
    const std::shared_ptr<GarupaDaMoto> garupa = GarupaDaMoto::De(bike);
    ASSERT_TRUE(garupa);
    const Ref<PassageiroDeMoto> p = novo({3, 0, 2}, 270);
    p->IrAteAMoto(garupa);
    EXPECT_EQ(p->Atual(), Modo::IndoAteAMoto);
    // The side is settled as soon as the order is given, before a frame has run.
    EXPECT_EQ(p->Lado(), -1);
    ASSERT_TRUE(runUntil([&] { return p->NoPeDaMoto(); }, 12))
        << p->transform()->position().x << " " << p->transform()->position().z;
    EXPECT_LT(p->transform()->position().x, -0.2f) << "came round to the left";

    garupa->Medir();
    p->Subir();
    // Subir does not start the climb clip at once: he first turns, and the seated mode follows
    // later.
    EXPECT_EQ(p->Atual(), Modo::Virando);
    ASSERT_TRUE(chega(p, Modo::Sentado, 6));
    run(1);
    EXPECT_TRUE(p->NaGarupa());
    EXPECT_TRUE(isNear(quadril(p), garupa->Quadril(), 0.08f));
    const Vec3 piloto = body()->bone(HumanBone::Hips)->position();
    // The offset from the rider's hips is projected on the bike's level forward direction. Hips
    // 0.3 m behind give -0.3 and pass; hips level with the rider's give 0 and fail.
    EXPECT_LT(dot(quadril(p) - piloto, garupa->FrentePlana()), -0.1f) << "behind the rider, not inside him";

    // Riding along, he stays on the seat.
    launch(6);
    run(1);
    EXPECT_TRUE(isNear(quadril(p), garupa->Quadril(), 0.1f));
    // The bike is stopped and given 1.5 s before he gets off, so the landing is judged beside a
    // bike at rest.
    bike->get<RigidBody>()->setVelocity({});
    run(1.5);

    // Asked to get off on the walled side, he takes the free one, and lands on the ground.
    p->Descer(p->LadoLivreParaDescer(1));
    EXPECT_EQ(p->Atual(), Modo::Descendo);
    EXPECT_EQ(p->Lado(), -1);
    ASSERT_TRUE(chega(p, Modo::Parado, 4));
    EXPECT_TRUE(p->Desceu());
    EXPECT_NEAR(p->transform()->position().y, 0, 0.05f);

    bool chegou = false;
    // Asks for 6 m to the left, the side he got off on. The way found may be shorter, hence the
    // check for just over 3 m.
    const Vec3 longe = p->DestinoLivreParaLonge(-garupa->DireitaPlana(), 6);
    EXPECT_GT(distance(longe, p->transform()->position()), 3);
    p->AndarAte(longe, kNaN, [&] { chegou = true; });
    EXPECT_TRUE(runUntil([&] { return chegou; }, 10));
    EXPECT_TRUE(p->Chegou());
    // Arriving does not change the mode: he stays in Saindo, and Chegou is what tells that the
    // walk is over.
    EXPECT_EQ(p->Atual(), Modo::Saindo);
}

TEST_F(PassageiroTest, OrdersGivenWhileSeatedWaitOrAreRefused) {
    getOn(-1);
    const std::shared_ptr<GarupaDaMoto> garupa = GarupaDaMoto::De(bike);
    const Ref<PassageiroDeMoto> p = novo({-1.5f, 0, -0.5f}, 0);
    ASSERT_TRUE(p->SentarNaGarupaNaHora(garupa));
    EXPECT_EQ(p->Atual(), Modo::Sentado);
    run(0.5);
    EXPECT_TRUE(isNear(quadril(p), garupa->Quadril(), 0.08f));

    // Refused or ignored on the pillion.
    p->IrAteAMoto(garupa);
    // Were this obeyed, he would be 10 m off while still counted as seated. The mode and the
    // pillion are both checked after the three calls, since either could be lost alone.
    p->Teleportar({10, 0, 10}, 0);
    p->EsquecerAGarupa();
    EXPECT_EQ(p->Atual(), Modo::Sentado);
    EXPECT_EQ(p->Garupa(), garupa);
    EXPECT_FALSE(p->PilotarA(bike, -1));

    // A walk waits for him to be off; a stop cancels it.
    bool chegou = false;
    p->AndarAte({-6, 0, -2}, kNaN, [&] { chegou = true; });
    EXPECT_EQ(p->Atual(), Modo::Sentado);
    p->Parar();
    p->Descer(-1);
    ASSERT_TRUE(chega(p, Modo::Parado, 4));
    // The extra second gives a walk that had survived the stop time to start and show itself in
    // the mode.
    run(1);
    EXPECT_EQ(p->Atual(), Modo::Parado) << "the walk was cancelled";

    ASSERT_TRUE(p->SentarNaGarupaNaHora(garupa));
    p->AndarAte({-6, 0, -2}, kNaN, [&] { chegou = true; });
    p->Descer(-1);
    ASSERT_TRUE(chega(p, Modo::Saindo, 4)) << "the queued walk runs by itself once he is off";
    EXPECT_TRUE(runUntil([&] { return chegou; }, 10));

    // A walker given another place only moves his target; one 0.2 m away does not set him off again.
    p->SeguirPara(p->transform()->position() + Vec3{0.2f, 0, 0});
    EXPECT_TRUE(p->Chegou());
    // The same call that was ignored on the pillion works now that he is on the ground, and it
    // also ends the walking mode.
    p->Teleportar({-4, 0, 3}, 90);
    EXPECT_EQ(p->Atual(), Modo::Parado);
    EXPECT_TRUE(isNear(p->transform()->position(), {-4, 0, 3}));
}

TEST_F(PassageiroTest, SeatedOnAStillBikeHisBodyStaysPutFrameAfterFrame) {
    getOn(-1);
    const std::shared_ptr<GarupaDaMoto> garupa = GarupaDaMoto::De(bike);
    const Ref<PassageiroDeMoto> p = novo({-1.5f, 0, -0.5f}, 0);
    ASSERT_TRUE(p->SentarNaGarupaNaHora(garupa));
    run(2);
    // Taken in the bike's own space, so that any slight movement of the bike itself does not count
    // as the passenger sliding. The 2 s before it let the pose settle.
    const Vec3 antes = bike->transform()->inverseTransformPoint(quadril(p));
    run(3);
    EXPECT_TRUE(isNear(bike->transform()->inverseTransformPoint(quadril(p)), antes, 0.005f));
}

} // namespace

namespace {

TEST_F(PassageiroTest, BesideABikeNobodyRidesHeWaitsBackAndOutUntilTheRiderIsOn) {
    const std::shared_ptr<GarupaDaMoto> garupa = GarupaDaMoto::De(bike);
    const Ref<PassageiroDeMoto> p = novo({-2.5f, 0, -2}, 0);
    p->IrAteAMoto(garupa);
    run(8);
    Vec3 raiz, corpo;
    p->PontoDeSubir(-1, raiz, corpo);
    // The waiting place is the climbing-on point moved 0.3 m outwards and 0.45 m back, about 0.54
    // m in all. With a tolerance of 0.15 m, waiting there can't be mistaken for standing at the
    // point itself, which is checked once the rider is on.
    const Vec3 espera = corpo - garupa->DireitaPlana() * 0.3f - garupa->FrentePlana() * 0.45f;
    EXPECT_LT(distance(p->transform()->position().flat(), espera.flat()), 0.15f);
    EXPECT_FALSE(p->NoPeDaMoto()) << "not while nobody rides it";

    player->place({-6, 0, 3}, {});
    getOn(-1);
    EXPECT_TRUE(runUntil([&] { return p->NoPeDaMoto(); }, 6));
    EXPECT_LT(distance(p->transform()->position().flat(), corpo.flat()), 0.15f);
}

TEST_F(PassageiroTest, WalkingAwayHeKeepsClearOfTheBikeAndStaysPutWhenWalledIn) {
    const Ref<PassageiroDeMoto> p = novo({-2, 0, 0}, 90);
    // Ordered to the bike and stopped with no frame in between, he has been told which bike it is
    // but still stands at x = -2.
    p->IrAteAMoto(GarupaDaMoto::De(bike));
    p->Parar();
    const Vec3 de = p->transform()->position();
    const Vec3 moto = bike->transform()->position();
    // Asked to go straight through the bike, he takes a way that never passes within 1.4 m of it.
    const Vec3 para = p->DestinoLivreParaLonge({1, 0, 0}, 6);
    // Going straight along +x for 6 m would take him from x = -2 to x = 4, across the bike. He
    // must still get somewhere, so staying put would fail here.
    EXPECT_GT(distance(para, de), 1.5f);
    EXPECT_GT(distance(closestOnSegment(moto, de, para).flat(), moto.flat()), 1.39f);

    for (const Vec3 lado : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}})
        addBlock(de + lado * 1.6f + Vec3::up(), Vec3{lado.z != 0 ? 4.0f : 0.3f, 2, lado.x != 0 ? 4.0f : 0.3f});
    frame();
    // With no way free, the answer is his own place, so a caller can walk him there without harm
    // to the path.
    EXPECT_TRUE(isNear(p->DestinoLivreParaLonge({1, 0, 0}, 6), de));
}

} // namespace

namespace {

TEST_F(PassageiroTest, TheSeatsPullIsFilteredAndAJumpOfSpeedCountsAsAtMost30) {
    getOn(-1);
    const Ref<PassageiroDeMoto> p = novo({-1.5f, 0, -0.5f}, 0);
    ASSERT_TRUE(p->SentarNaGarupaNaHora(GarupaDaMoto::De(bike)));
    const Ref<RigidBody> corpo = bike->get<RigidBody>();
    corpo->setVelocity({});
    // The step is called by hand, with no frame run in between, so exactly two speeds are sampled.
    // The first has nothing to be compared with: it is recorded and gives no acceleration.
    p->onPhysicsStep();
    EXPECT_TRUE(p->m_TemVelFisica);
    EXPECT_TRUE(isNear(p->m_AcelFisica, {}));
    corpo->setVelocity({0, 0, 100});
    p->onPhysicsStep();
    const float h = Time::physicsStep();
    // A jump of 100 m/s in one step is cut to 30 m/s², then smoothed with a time constant of 0.08
    // s. With a step of 0.02 s, for example, the raw value would be 5000, and the result is 30 ×
    // (1 - e^-0.25), about 6.6.
    EXPECT_NEAR(p->m_AcelFisica.length(), 30 * (1 - std::exp(-h / 0.08f)), 0.01f);

    p->Descer(-1);
    ASSERT_TRUE(chega(p, Modo::Parado, 4));
    p->onPhysicsStep();
    EXPECT_FALSE(p->m_TemVelFisica) << "only on the pillion";
}

} // namespace

namespace {

TEST_F(PassageiroTest, GettingOffTheRidersSeatBlendsOutAndCallsBackOnceUnlessCutShort) {
    const Ref<PassageiroDeMoto> p = novo({-1.5f, 0, 0}, 90);
    int chamadas = 0;
    p->DescerDaPilotagem({-2, 0, 0}, 0, [&] { ++chamadas; });
    EXPECT_EQ(chamadas, 1) << "not riding: at once";

    ASSERT_TRUE(p->PilotarA(bike, -1));
    ASSERT_TRUE(runUntil([&] { return p->NoBancoDoPiloto(); }, 4));
    p->DescerDaPilotagem({-2, 0, 1}, 180, [&] { ++chamadas; });
    // He stops counting as on the seat at once, although his mode stays Pilotando until the blend
    // is over.
    EXPECT_FALSE(p->NoBancoDoPiloto());
    run(0.6);
    EXPECT_EQ(p->Atual(), Modo::Pilotando) << "0.7 s to blend out";
    // 0.6 s and 0.3 s make 0.9 s, past the 0.7 s of the blend, so the place, the heading and the
    // second callback are all due by now.
    run(0.3);
    EXPECT_EQ(p->Atual(), Modo::Parado);
    EXPECT_EQ(chamadas, 2);
    EXPECT_TRUE(isNear(p->transform()->position(), {-2, 0, 1}));
    EXPECT_NEAR(p->transform()->eulerAngles().y, 180, 0.5f);

    ASSERT_TRUE(p->PilotarA(bike, -1));
    ASSERT_TRUE(runUntil([&] { return p->NoBancoDoPiloto(); }, 4));
    p->DescerDaPilotagem({-2, 0, 1}, 180, [&] { ++chamadas; });
    p->SairDaPilotagemNaHora({-3, 0, 0}, 90);
    // Longer than the blend that was cut short, so a callback left pending would have fired and
    // raised the count to 3.
    run(1);
    EXPECT_EQ(chamadas, 2) << "the callback of a cut-short getting off is dropped";
    EXPECT_EQ(p->Atual(), Modo::Parado);
}

} // namespace
