/*
 * Checks the jet trailer piece by piece: how it is assembled, how its ramps and bed move, how it
 * takes, holds and gives back bikes, and what it answers about places on its bed. Most tests use a
 * small model built here from named nodes with round dimensions, so expected values can be worked
 * out by hand; one uses the game's own model. A trailer must be assembled with Montar and given
 * time to settle before it is measured. The list of trailers and the list of registered bikes are
 * static, so tests reach them through the class and not through one trailer.
 */
#include "content/trailers/JetTrailer.h"
#include "content/bikes/BikeTemplates.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Find.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/MotoNaCarretinha.h"
#include "support/GameTest.h"

namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaJet::CarretinhaDoJet;
using KelsaJet::MotoNaCarretinha;
using KelsaReboque::CarretinhaAvulsa;

// Which parts montar leaves out. The defaults give a complete model, so a test names only what it
// wants missing.
struct Modelo {
    // Without this wheel the trailer still assembles, but gets no fenders on either side.
    bool rodaTraseiraDireita = true;
    // Without this chock Montar refuses the model.
    bool calcoEsquerdo = true;
};

// Adds a named node under a parent. Scale and renderer are applied only when a mesh is given; a
// bare node keeps its scale of one, so the children hung on it are placed in plain metres.
Ref<SceneObject> peca(const std::string& nome, const SceneEntity* pai, Vec3 onde, Vec3 escala = {},
                      Asset<Mesh> malha = {}) {
    const Ref<SceneObject> p = SceneObject::create(nome, pai);
    p->transform()->setLocalPosition(onde);
    if (malha) {
        p->transform()->setLocalScale(escala);
        MeshRenderer::addTo(*p, std::move(malha), {Material::lit("Teste", Color::white())});
    }
    return p;
}

/// The trailer as the model hands it over: a bed tipping about its middle, the ramps' hinges at its rear edge 1.8 m
/// behind the pivot, the chocks 1.6 m ahead, the channels 0.8 m each side, and a jet in its bay.
Ref<CarretinhaDoJet> montar(const Modelo& m = {}, Vec3 onde = {0, 0.02f, 0}) {
    const Ref<SceneObject> raiz = SceneObject::create("Carretinha de teste");
    // Kept off until every node and both components are there, so that nothing wakes on a
    // half-built model.
    raiz->setActive(false);
    raiz->transform()->setPosition(onde);
    peca("Chassi", raiz.get(), {0, 0.5f, 0}, {1.9f, 0.15f, 3.6f}, primitives::cube());
    peca("hookup", raiz.get(), {0, 0.45f, 2.9f});
    const std::pair<const char*, Vec3> rodas[] = {{"wheel_lf_dummy", {-0.95f, 0.3f, 0.4f}},
                                                  {"wheel_rf_dummy", {0.95f, 0.3f, 0.4f}},
                                                  {"wheel_lb_dummy", {-0.95f, 0.3f, -0.4f}},
                                                  {"wheel_rb_dummy", {0.95f, 0.3f, -0.4f}}};
    for (const auto& [nome, lugar] : rodas) {
        if (!m.rodaTraseiraDireita && std::string_view(nome) == "wheel_rb_dummy") continue;
        const Ref<SceneObject> dummy = peca(nome, raiz.get(), lugar);
        // The mesh hangs under the wheel's node instead of being that node, so its scale and the
        // quarter turn that lays the cylinder on its side do not touch the node's own axes.
        peca("roda_pneu", dummy.get(), {}, {0.6f, 0.1f, 0.6f}, primitives::cylinder())
            ->transform()
            ->setLocalRotation(Quat::euler(0, 0, 90));
    }
    // The parts below are placed in the bed's frame, 0.6 m above the root: a ramp hinge at 0.05
    // there is at 0.65 m on the trailer.
    const Ref<SceneObject> cacamba = peca("Cacamba", raiz.get(), {0, 0.6f, 0});
    peca("CacambaMalha", cacamba.get(), {0, 0.02f, 0}, {2.0f, 0.04f, 3.6f}, primitives::cube());
    // D is the right side, at positive x, and E the left. The right ramp is made first.
    for (const auto& [lado, x] : {std::pair{"D", 0.8f}, std::pair{"E", -0.8f}}) {
        const Ref<SceneObject> a = peca(std::string("Rampa_") + lado, cacamba.get(), {x, 0.05f, -1.8f});
        // The fold's hinge lies 0.75 m along the ramp, which is why it stands about that much
        // higher than the lower hinge when the ramps are closed.
        peca(std::string("Rampa_") + lado + "_Dobra", a.get(), {0, 0, -0.75f});
        if (lado == std::string_view("E") && !m.calcoEsquerdo) continue;
        peca(std::string("Vaga_Moto_") + lado, cacamba.get(), {x, 0.05f, 1.6f});
    }
    peca("Vaga_Jet", cacamba.get(), {0, 0.05f, 0});
    peca("JetSki", cacamba.get(), {0, 0.3f, 0}, {0.9f, 0.5f, 2.8f}, primitives::cube());
    peca("ChassiLOD1", raiz.get(), {0, 0.5f, 0}, {1.9f, 0.3f, 3.6f}, primitives::cube());
    raiz->add<CarretinhaAvulsa>();
    const Ref<CarretinhaDoJet> c = raiz->add<CarretinhaDoJet>();
    raiz->setActive(true);
    // Returned awake but not yet assembled; the caller calls Montar, so that a test can also look
    // at its refusal.
    return c;
}

// Starts each test on flat ground with its top at y = 0 and the player 20 m away along both axes,
// so that he is not in the way of the trailer or the bikes.
class JetTrailerTest : public GameTest {
protected:
    JetTrailerTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -1, 0});
            chao->add<BoxCollider>()->setSize({400, 2, 400});
            content::addPlayer(nullptr, {{-20, 0, -20}});
        });
    }

    /// Built and settled on its wheels.
    Ref<CarretinhaDoJet> pronta(const Modelo& m = {}) {
        const Ref<CarretinhaDoJet> c = montar(m);
        EXPECT_TRUE(c->Montar());
        run(1.5);
        return c;
    }

    // Clones a bike with its drive source on, but does not register it, so the trailer leaves it
    // alone until a test hands it over or adds it to MotosDeFora. After the single frame it may
    // still be dropping; tests that need it at rest run on for a while.
    Ref<LqmBikeDriveSource> moto(Vec3 onde, Quat giro = Quat::identity()) {
        const Ref<LqmBikeDriveSource> b =
            clone(Resources::loadTemplate(content::bikeTemplatePath("XRE")), onde, giro)->get<LqmBikeDriveSource>();
        b->setEnabled(true);
        frame();
        return b;
    }

    // From the bed's frame to the world. The result holds for the tilt of that moment, so it must
    // be taken again once the bed has moved.
    static Vec3 noQuadro(const CarretinhaDoJet& c, Vec3 local) { return c.Quadro()->transformPoint(local); }

    // AlternarRampa is a toggle, so this opens only a trailer whose ramps are closed.
    static void abrir(CarretinhaDoJet& c) {
        c.AlternarRampa();
        run(CarretinhaDoJet::k_TempoDaRampa + 1.5);
    }
};

TEST_F(JetTrailerTest, BuildsItsBedRampsAndBoxesWithoutTheJetAndWeighsTheBikesItHolds) {
    // The jet's absence, checked below, depends on this switch being off.
    ASSERT_FALSE(KelsaBoot::ProximaAtualizacao::JetSki);
    const Ref<CarretinhaDoJet> c = pronta();
    const Transform& raiz = *c->Raiz();
    EXPECT_FALSE(raiz.findDeep("JetSki"));
    EXPECT_FALSE(raiz.findDeep("Colisor da carretinha"));
    EXPECT_NEAR(c->Corpo()->mass(), 700, 1e-3f);
    // In the bed's own frame, floor height and rear edge come out where montar put the ramps'
    // hinges: y 0.05 and z -1.8.
    EXPECT_NEAR(c->PisoY(), 0.05f, 1e-4f);
    EXPECT_NEAR(c->TraseiraZ(), -1.8f, 1e-4f);
    EXPECT_NEAR(c->FrenteZ(), 1.64f, 1e-4f);
    for (const char* nome : {"Piso da cacamba", "Calco D", "Calco E", "Frente da cacamba", "Paralama D", "Paralama E",
                             "Lanca", "Colisor da folha A", "Colisor da folha B"})
        EXPECT_TRUE(raiz.findDeep(nome)) << nome;
    const Ref<RigidBody> cacamba = c->Cacamba()->get<RigidBody>();
    ASSERT_TRUE(cacamba);
    // Kinematic, so weight and collisions do not tip the bed by themselves; its tilt is set by the
    // trailer's code.
    EXPECT_TRUE(cacamba->isKinematic());
    EXPECT_EQ(CarretinhaDoJet::Atual(), c);
    EXPECT_EQ(CarretinhaDoJet::Todas().size(), 1u);

    // Closed, each ramp stands up at the rear edge, its fold lying back down over it.
    for (const CarretinhaDoJet::Rampa& r : c->Rampas()) {
        // The first angle turns the whole ramp, -90 being straight up. The second turns the fold
        // against it, and 178 leaves it 2 degrees short of lying flat on the ramp.
        EXPECT_NEAR(r.AnguloA, -90, 1e-3f);
        EXPECT_NEAR(r.AnguloB, 178, 1e-3f);
        EXPECT_GT(r.Dobra->position().y, r.A->position().y + 0.7f);
    }

    const Ref<LqmBikeDriveSource> b = moto({5, 0.5f, 5});
    run(0.5);
    // PrenderJa needs neither open ramps nor a bike nearby: this one stands several metres off and
    // the ramps are still closed.
    ASSERT_TRUE(c->PrenderJa(b->transform(), b, "XRE", "E"));
    EXPECT_EQ(c->LadoDa(b.get()), "E");
    // Each held bike adds 150 kg to the trailer's 700.
    EXPECT_NEAR(c->Corpo()->mass(), 850, 1e-3f);
    // Refused although the right bay is free, because the bike is already held. Taking it twice
    // would count its weight twice.
    EXPECT_FALSE(c->PrenderJa(b->transform(), b, "XRE", "D"));
    ASSERT_TRUE(c->SoltarSemDescer(b.get()));
    EXPECT_NEAR(c->Corpo()->mass(), 700, 1e-3f);
    EXPECT_FALSE(CarretinhaDoJet::Presa(b.get()));
}

TEST_F(JetTrailerTest, AModelMissingPartsStaysInertAndThreeWheelsGetNoFenders) {
    const Ref<CarretinhaDoJet> semCalco = montar({.calcoEsquerdo = false});
    EXPECT_FALSE(semCalco->Montar());
    EXPECT_FALSE(semCalco->Montada());
    // An empty reason still means the ramps may not move, only that there is nothing to tell the
    // player. Having no reason at all is what allows it.
    EXPECT_EQ(semCalco->PorQueNaoMexeNaRampa(), "");
    // A model that was not assembled reports a distance beyond any real one, so no test for being
    // near enough can pick it.
    EXPECT_GT(semCalco->DistanciaDaTraseira({}), 1e30f);
    destroyNow(semCalco->Raiz()->object());

    const Ref<CarretinhaDoJet> tres = montar({.rodaTraseiraDireita = false}, {10, 0.02f, 0});
    ASSERT_TRUE(tres->Montar());
    // The left side still has both its wheels, yet it gets no fender either: they come as a pair
    // or not at all.
    EXPECT_FALSE(tres->Raiz()->findDeep("Paralama D"));
    EXPECT_FALSE(tres->Raiz()->findDeep("Paralama E"));
}

TEST_F(JetTrailerTest, AnswersWhereABikeStandsOnTheBedForThoseWhoStepOffIt) {
    const Ref<CarretinhaDoJet> c = pronta();
    // One spot on or around the bed with the two answers expected there. They are not opposites: a
    // spot on the centre line, or high above the bed, is neither in a channel nor off the trailer.
    struct Caso {
        const char* nome;
        Vec3 local; ///< In the bed's frame.
        bool naCanaleta, fora;
    };
    // The limits reach a little past the rear edge at -1.8: 0.15 m behind it still counts as the
    // channel, while 0.6 m behind it is off the trailer.
    const Caso casos[] = {
        {"right channel", {0.8f, 0.3f, 0.5f}, true, false},
        {"left channel, by the rear edge", {-0.8f, 0.3f, -1.95f}, true, false},
        {"on the centre line", {0.2f, 0.3f, 0.5f}, false, false},
        {"beside the bed", {1.4f, 0.3f, 0.5f}, false, true},
        {"behind the ramps", {0.8f, 0.3f, -2.4f}, false, true},
        {"high above", {0.8f, 1.5f, 0.5f}, false, false},
    };
    // The questions take only a transform or a point, so an empty object can stand in for a bike.
    const Ref<SceneObject> objeto = SceneObject::create("Moto de mentira");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Vec3 p = noQuadro(*c, caso.local);
        objeto->transform()->setPose(p, c->Quadro()->rotation());
        EXPECT_EQ(CarretinhaDoJet::NaCanaleta(*objeto->transform()), caso.naCanaleta);
        EXPECT_EQ(CarretinhaDoJet::ForaDaCacamba(p), caso.fora);
    }

    // In the right channel: its right faces off the trailer, its left towards the middle.
    objeto->transform()->setPose(noQuadro(*c, {0.8f, 0.3f, 0.5f}), c->Quadro()->rotation());
    // The answer is the side, seen along the given right-hand direction, that faces off the
    // trailer: 1 for right, -1 for left. Turning that direction round, as for a bike facing
    // backwards, flips the sign.
    EXPECT_EQ(CarretinhaDoJet::LadoDeFora(*objeto->transform(), c->Quadro()->right()), 1);
    EXPECT_EQ(CarretinhaDoJet::LadoDeFora(*objeto->transform(), -c->Quadro()->right()), -1);
    objeto->transform()->setPose(noQuadro(*c, {-0.8f, 0.3f, 0.5f}), c->Quadro()->rotation());
    EXPECT_EQ(CarretinhaDoJet::LadoDeFora(*objeto->transform(), c->Quadro()->right()), -1);

    // A step off the right side clears 1.3 m and the margin, never more than 1.2 m; along the bed, nothing.
    const Vec3 direita = c->Quadro()->right();
    // From x = 0.8 to the far limit of 1.3 + 0.3 = 1.6 leaves 0.8 m to go.
    EXPECT_NEAR(CarretinhaDoJet::FolgaParaFora(noQuadro(*c, {0.8f, 0.5f, 0}), direita, 0.3f), 0.8f, 1e-3f);
    // Across the bed it would take 0.8 + 1.6 = 2.4 m, so the cap of 1.2 m applies.
    EXPECT_NEAR(CarretinhaDoJet::FolgaParaFora(noQuadro(*c, {0.8f, 0.5f, 0}), -direita, 0.3f), 1.2f, 1e-3f);
    EXPECT_EQ(CarretinhaDoJet::FolgaParaFora(noQuadro(*c, {0.8f, 0.5f, 0}), c->Quadro()->forward(), 0.3f), 0);
    // At x = 1.8 the point is already past 1.6 and needs no push; the next one lies behind the
    // bed, where the sides no longer matter.
    EXPECT_EQ(CarretinhaDoJet::FolgaParaFora(noQuadro(*c, {1.8f, 0.5f, 0}), direita, 0.3f), 0);
    EXPECT_EQ(CarretinhaDoJet::FolgaParaFora(noQuadro(*c, {0.8f, 0.5f, -3}), direita, 0.3f), 0);

    destroyNow(c->Raiz()->object());
    // With no trailer left the answers fall back to being off the bed, in no channel and with no
    // outer side, so callers need no check of their own.
    EXPECT_FALSE(CarretinhaDoJet::NaCanaleta(*objeto->transform()));
    EXPECT_TRUE(CarretinhaDoJet::ForaDaCacamba(objeto->transform()->position()));
    EXPECT_EQ(CarretinhaDoJet::LadoDeFora(*objeto->transform(), Vec3::right()), 0);
}

TEST_F(JetTrailerTest, TheRampsOpenOnlyStandingAndTheBedTiltsUntilItsRearEdgeMeetsTheGround) {
    const Ref<CarretinhaDoJet> c = pronta();
    // Pushed along at 1.5 m/s to show that the toggle itself refuses as well, and not only the
    // question asked before it.
    c->Corpo()->setVelocity(c->Raiz()->forward() * 1.5f);
    EXPECT_EQ(c->PorQueNaoMexeNaRampa(), "PARE A CARRETINHA PARA MEXER NA RAMPA.");
    c->AlternarRampa();
    EXPECT_FALSE(c->RampaAberta());
    // Lets it roll to a stop first, since the kerb is placed from where the rear edge is now.
    run(2);

    // A kerb under the rear edge, 0.36 m below it.
    const Vec3 borda = noQuadro(*c, {0.8f, c->PisoY(), c->TraseiraZ()});
    const Ref<SceneObject> degrau = SceneObject::create("Degrau");
    // The box is 1 m high and placed by its centre, so 0.5 m more is taken off to bring its top to
    // 0.36 m below the edge. Centred 2 m behind the root and 1.4 m deep, it reaches from 1.3 to
    // 2.7 m back, with the edge at 1.8 m in between.
    degrau->transform()->setPosition(c->Raiz()->position().withY(borda.y - 0.36f - 0.5f) - c->Raiz()->forward() * 2);
    degrau->transform()->setRotation(c->Raiz()->rotation());
    degrau->add<BoxCollider>()->setSize({4, 1, 1.4f});

    ASSERT_FALSE(c->PorQueNaoMexeNaRampa());
    c->AlternarRampa();
    EXPECT_TRUE(c->RampaAberta());
    run(0.8);
    // Half open after 0.8 s, so the whole travel takes about 1.6 s.
    EXPECT_NEAR(c->Abertura(), 0.5f, 0.02f);
    EXPECT_EQ(c->Inclinacao(), 0) << "the bed waits for the ramps to pass 55 %";
    run(1);
    EXPECT_NEAR(c->Abertura(), 1, 1e-4f);
    run(1.5);
    // The edge is 1.8 m from the pivot and sinks 0.26 m, which makes about 8.3 degrees. That stops
    // it 0.10 m above the kerb's top, 0.36 m down.
    EXPECT_NEAR(c->Inclinacao(), math::asinDeg(0.26f / 1.8f), 0.15f);
    EXPECT_TRUE(c->Firme()) << "unhitched with its ramps open, it stands fixed";
    for (const CarretinhaDoJet::Rampa& r : c->Rampas()) {
        // A fold angle of 0 puts both halves of the ramp in one line.
        EXPECT_NEAR(r.AnguloB, 0, 1e-3f);
        EXPECT_GT(r.AnguloA, 0) << "the ramp slopes down to the ground";
        EXPECT_LT(c->PontaDaRampa(r).y, r.A->position().y - 0.1f);
    }

    c->AlternarRampa();
    // Closing has to bring the bed level as well as raise the ramps, so it gets more time than
    // opening.
    run(CarretinhaDoJet::k_TempoDaRampa + 3);
    EXPECT_EQ(c->Abertura(), 0);
    EXPECT_EQ(c->Inclinacao(), 0);
    EXPECT_FALSE(c->Firme());
}

TEST_F(JetTrailerTest, ABikeLeftStillInAChannelIsWinchedIntoItsBayAndRollsDownOnRequest) {
    const Ref<CarretinhaDoJet> c = pronta();
    std::string motivo;
    // The closed ramp is reported first, even though no bike is held either; only with the ramps
    // open does the answer turn into the empty reason.
    EXPECT_FALSE(c->PodeTirarMoto(motivo));
    EXPECT_EQ(motivo, "ABRA A RAMPA PRIMEIRO.");
    abrir(*c);
    EXPECT_FALSE(c->PodeTirarMoto(motivo));
    EXPECT_EQ(motivo, "") << "nothing held";

    // Stood up in the right channel, ahead of the pivot.
    const Ref<LqmBikeDriveSource> b = moto(noQuadro(*c, {0.8f, c->PisoY() + 0.05f, 0.4f}), c->Quadro()->rotation());
    // Holding the bike and letting it go at once leaves it free and upright in the channel, as if
    // it had been parked there.
    ASSERT_TRUE(c->PrenderJa(b->transform(), b, "XRE", "D"));
    ASSERT_TRUE(c->SoltarSemDescer(b.get()));
    run(1);
    EXPECT_FALSE(CarretinhaDoJet::Presa(b.get())) << "only the garage's bikes and those registered are watched";
    (*CarretinhaDoJet::MotosDeFora).push_back({b, "XRE"});
    // Nothing asks for this hold: once the bike is registered, the trailer notices it standing
    // still in a channel and takes it.
    ASSERT_TRUE(runUntil([&] { return CarretinhaDoJet::Presa(b.get()); }, 3));
    EXPECT_EQ(c->LadoDa(b.get()), "D");
    run(1);
    EXPECT_TRUE(c->NaVaga(b.get()));
    const Vec3 seated = c->Quadro()->inverseTransformPoint(b->transform()->position());
    EXPECT_NEAR(seated.x, 0.8f, 0.1f);
    EXPECT_NEAR(c->Corpo()->mass(), 850, 1e-3f);

    // A second one is turned away once the bays are full.
    const Ref<LqmBikeDriveSource> outra = moto({-6, 0.5f, -8});
    const Ref<LqmBikeDriveSource> terceira = moto({6, 0.5f, -8});
    run(0.5);
    // The side asked for is a wish and not a condition: a taken bay sends the bike to the other
    // one.
    ASSERT_TRUE(c->PrenderJa(outra->transform(), outra, "XRE", "D")) << "the right bay is taken, so the left";
    EXPECT_EQ(c->LadoDa(outra.get()), "E");
    // Refused because both bays are occupied, although the ramps are open and no other bike is on
    // its way.
    EXPECT_FALSE(c->SubirEmpurrada(terceira->transform(), terceira, "XRE", motivo));
    EXPECT_EQ(motivo, "A CARRETINHA ESTÁ CHEIA.");
    // Let go before it is destroyed, so that its bay is empty and its weight is off the trailer
    // for the checks that follow.
    ASSERT_TRUE(c->SoltarSemDescer(outra.get()));
    destroyNow(outra->object());
    run(0.5);

    // Rolled down, it stands on the ground behind the ramp, facing the trailer.
    const Vec3 ponta = c->PontaDaRampa(c->Rampas()[0]);
    ASSERT_TRUE(c->TirarMoto(b->transform()->position()));
    // The ramps are locked while a bike is rolling over them.
    EXPECT_EQ(c->PorQueNaoMexeNaRampa(), "ESPERE A MOTO DESCER.");
    ASSERT_TRUE(runUntil([&] { return !CarretinhaDoJet::Presa(b.get()); }, 12));
    EXPECT_NEAR(c->Corpo()->mass(), 700, 1e-3f);
    run(0.5);
    MotoNaCarretinha medida(b->transform(), b, "XRE");
    Vec3 f, t, frente, cima;
    medida.Rodas(f, t, frente, cima);
    // Measured over the ground only, from the ramp's tip to the front wheel's contact, so a
    // difference in height does not count.
    EXPECT_NEAR((f - ponta).flat().length(), 2.6f, 0.35f);
    EXPECT_GT(dot(frente.flat(), c->Raiz()->forward()), 0.9f);
    EXPECT_GT(b->transform()->up().y, 0.9f);
    EXPECT_FALSE(b->Controlador()->bikeReferences.BikeRb->isKinematic());
}

TEST_F(JetTrailerTest, ABikeMeasuresAndPlacesByItsWheelsAndIsGivenBackAsItWas) {
    const Ref<LqmBikeDriveSource> b = moto({0, 0.5f, 0});
    run(0.5);
    MotoNaCarretinha m(b->transform(), b, "XRE");
    EXPECT_GE(m.EntreFrente(), 0.3f);
    EXPECT_GE(m.EntreTras(), 0.3f);
    const Ref<RigidBody> corpo = b->Controlador()->bikeReferences.BikeRb;
    // Remembered because freezing switches this setting off, and release must bring back what was
    // there before instead of simply switching it on.
    const bool recuperava = b->RecuperarMotoPerdida();

    // Freezing does three things: the body stops answering to forces, the controller stops driving
    // it, and the recovery of lost bikes is kept from moving it.
    m.Congelar({});
    EXPECT_TRUE(corpo->isKinematic());
    EXPECT_FALSE(b->Controlador()->enabled());
    EXPECT_FALSE(b->RecuperarMotoPerdida());

    // Contacts given front behind rear turn it round, its up kept above the horizon.
    m.PosarPelasRodas({0, 0.1f, -3}, {0, 0.1f, -1.6f}, Vec3::right());
    Vec3 f, t, frente, cima;
    m.Rodas(f, t, frente, cima);
    EXPECT_LT(frente.z, -0.99f);
    EXPECT_GT(cima.y, 0.99f);
    EXPECT_LT(f.z, t.z);

    m.Soltar();
    // A second release must change nothing: the bike's own settings have already been given back.
    m.Soltar();
    EXPECT_FALSE(corpo->isKinematic());
    EXPECT_TRUE(b->Controlador()->enabled());
    EXPECT_EQ(b->RecuperarMotoPerdida(), recuperava);

    // A full turn of the wheel for each 2πr rolled.
    const Ref<Transform> roda = b->Controlador()->bikeReferences.FrontWheel;
    const Quat antes = roda->localRotation();
    // A quarter of the circumference turns the wheel by 90 degrees; the three quarters rolled
    // after it complete the circle, back to the starting angle.
    m.Rolar(math::kTau * m.RaioDaFrente() * 0.25f);
    EXPECT_NEAR(angle(antes, roda->localRotation()), 90, 0.5f);
    m.Rolar(math::kTau * m.RaioDaFrente() * 0.75f);
    EXPECT_NEAR(angle(antes, roda->localRotation()), 0, 0.5f);
}

} // namespace

namespace {

// Runs the game's own model through assembly, opening, loading and unloading. Its measures are the
// model's and not ours, so positions are checked against ranges and against the trailer's
// constants.
TEST_F(JetTrailerTest, TheGamesModelBuildsWithItsChannelsAndRampsWhereTheTrailerLooksForThem) {
    const Ref<SceneObject> modelo =
        clone(Resources::loadTemplate(content::kJetTrailerTemplate), Vec3{0, 0.05f, 0}, Quat::identity());
    modelo->setActive(false);
    modelo->add<CarretinhaAvulsa>();
    const Ref<CarretinhaDoJet> c = modelo->add<CarretinhaDoJet>();
    modelo->setActive(true);
    ASSERT_TRUE(c->Montar());
    EXPECT_EQ(c->Reboque()->Rodas().size(), 4u);
    for (const CarretinhaAvulsa::Roda& roda : c->Reboque()->Rodas()) {
        EXPECT_TRUE(roda.Malha);
        // Half of an 18 inch rim is 0.2286 m, and a side wall of 40 % of 225 mm adds 0.09 m: about
        // 0.319 m in all.
        EXPECT_NEAR(roda.Colisor->radius(), 0.2286f + 0.09f, 0.01f) << "a 225/40R18";
    }
    for (const CarretinhaDoJet::Vaga& vaga : c->Vagas()) {
        EXPECT_GT(math::abs(vaga.X), 0.4f);
        EXPECT_LT(math::abs(vaga.X), 1.25f);
        EXPECT_GT(vaga.CalcoZ, 1) << "the chocks ahead of the pivot";
    }
    EXPECT_LT(c->TraseiraZ(), -1.5f);
    // The ramps are worked out with a fixed length for their lower half, so the model's two hinges
    // must lie exactly that far apart.
    for (const CarretinhaDoJet::Rampa& r : c->Rampas())
        EXPECT_NEAR(distance(r.A->position(), r.Dobra->position()), CarretinhaDoJet::k_Folha, 1e-3f);
    EXPECT_TRUE(c->Raiz()->get<LodGroup>());
    run(2);
    EXPECT_NEAR(c->Corpo()->velocity().length(), 0, 0.05f);
    EXPECT_GT(c->Quadro()->position().y, 0.4f) << "it stands on its wheels";

    // Open, its rear edge comes down to the ground; then two bikes side by side, and both rolled down again.
    abrir(*c);
    // On flat ground the bed reaches its largest tilt, whereas a kerb under the edge stops it
    // sooner.
    EXPECT_NEAR(c->Inclinacao(), CarretinhaDoJet::k_InclinacaoMaxima, 1e-3f);
    EXPECT_LT(noQuadro(*c, {0, c->PisoY(), c->TraseiraZ()}).y, 0.15f);
    const Ref<LqmBikeDriveSource> d = moto({-5, 0.5f, -8}), e = moto({5, 0.5f, -8});
    run(0.5);
    ASSERT_TRUE(c->PrenderJa(d->transform(), d, "XRE", "D"));
    ASSERT_TRUE(c->PrenderJa(e->transform(), e, "XRE", "E"));
    run(1);
    // 700 kg plus two bikes of 150 kg.
    EXPECT_NEAR(c->Corpo()->mass(), 1000, 1e-3f);
    EXPECT_EQ(c->Inclinacao(), 0) << "bikes ahead of the pivot keep the bed level";
    const float entre = distance(d->transform()->position(), e->transform()->position());
    EXPECT_NEAR(entre, 1.2f, 0.15f);
    for (const Ref<LqmBikeDriveSource>& b : {d, e}) {
        // One after the other: the second is asked for only when the first has been let go on the
        // ground.
        ASSERT_TRUE(c->TirarEssa(b.get()));
        ASSERT_TRUE(runUntil([&] { return !CarretinhaDoJet::Presa(b.get()); }, 12));
        EXPECT_GT(b->transform()->up().y, 0.9f);
    }
    EXPECT_NEAR(c->Corpo()->mass(), 700, 1e-3f);

    // Loaded and unloaded over and over, it always ends on the ground behind the ramp, never under it.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Even rounds use the right bay and odd rounds the left, so both ramps get five turns.
        ASSERT_TRUE(c->PrenderJa(d->transform(), d, "XRE", i % 2 ? "E" : "D"));
        run(0.7);
        ASSERT_TRUE(c->NaVaga(d.get()));
        Vec3 f, t, frente, cima;
        MotoNaCarretinha(d->transform(), d, "XRE").Rodas(f, t, frente, cima);
        for (const Vec3 contato : {f, t})
            EXPECT_NEAR(c->Quadro()->inverseTransformPoint(contato).y, c->PisoY(), 0.03f) << "its tyres on the floor";
        ASSERT_TRUE(c->TirarEssa(d.get()));
        ASSERT_TRUE(runUntil([&] { return !CarretinhaDoJet::Presa(d.get()); }, 12));
        run(0.3);
        EXPECT_GT(d->transform()->position().y, -0.05f);
        EXPECT_GT(d->transform()->up().y, 0.9f);
    }
}

} // namespace

namespace {

TEST_F(JetTrailerTest, ABikeSeatedAheadOfThePivotTipsTheBedLevelWithABumpAndMountingItLetsItGo) {
    const Ref<CarretinhaDoJet> c = pronta();
    abrir(*c);
    // Kept as the scale for the bump further down. It has to be clearly more than level, or the
    // fall would show nothing.
    const float aberta = c->Inclinacao();
    ASSERT_GT(aberta, 5);

    const Ref<LqmBikeDriveSource> b = moto({6, 0.5f, -6});
    run(0.5);
    ASSERT_TRUE(c->PrenderJa(b->transform(), b, "XRE", "D"));
    // It falls faster and faster, lands, bounces back a little and settles level.
    float maisAlta = 0;
    // Set on the first frame at exactly level, which marks the landing. Only tilt after that
    // counts as a bump; otherwise the opening angle itself would be the largest value.
    bool chegou = false;
    for (int i = 0; i < 120; ++i) {
        frame();
        if (c->Inclinacao() == 0) chegou = true;
        if (chegou) maisAlta = std::max(maisAlta, c->Inclinacao());
    }
    EXPECT_TRUE(chegou);
    EXPECT_GT(maisAlta, 0.01f) << "a bump";
    // The rebound must stay under 30 % of the fall: from 10 degrees, less than 3.
    EXPECT_LT(maisAlta, aberta * 0.3f);
    EXPECT_EQ(c->Inclinacao(), 0);
    ASSERT_TRUE(c->NaVaga(b.get()));

    // Got on, it is let go where it stands.
    const Ref<onfoot::CharacterMotor> jogador = Find::first<onfoot::CharacterMotor>();
    jogador->place(b->MountPointGround(-1) - b->LevelFrame()->right() * 0.3f, b->transform()->rotation());
    run(0.3);
    SimulatedInput::key(Key::F, true);
    frame(2);
    SimulatedInput::key(Key::F, false);
    // No one asks for the bike to be rolled down; getting on is enough to end the hold, and the
    // body and controls must be back at once for him to ride off.
    ASSERT_TRUE(runUntil([&] { return !CarretinhaDoJet::Presa(b.get()); }, 3));
    EXPECT_NEAR(c->Corpo()->mass(), 700, 1e-3f);
    EXPECT_FALSE(b->Controlador()->bikeReferences.BikeRb->isKinematic());
    EXPECT_TRUE(b->Controlador()->enabled());
}

TEST_F(JetTrailerTest, WithTwoTrailersTheNearerOneAnswersForItsOwnBedAndTheLastBuiltStandsInForTheRest) {
    const Ref<CarretinhaDoJet> primeira = montar();
    ASSERT_TRUE(primeira->Montar());
    const Ref<CarretinhaDoJet> segunda = montar({}, {40, 0.02f, 0});
    ASSERT_TRUE(segunda->Montar());
    run(1.5);
    ASSERT_EQ(CarretinhaDoJet::Todas().size(), 2u);
    // The trailer assembled last is the current one, which also answers where no trailer is near.
    EXPECT_EQ(CarretinhaDoJet::Atual(), segunda);

    const Vec3 naPrimeira = noQuadro(*primeira, {0.8f, 0.3f, 0.5f});
    EXPECT_EQ(CarretinhaDoJet::PertoDe(naPrimeira), primeira);
    EXPECT_EQ(CarretinhaDoJet::PertoDe(noQuadro(*segunda, {-0.8f, 0.3f, 0.5f})), segunda);
    // Beyond 15 m of both beds.
    EXPECT_EQ(CarretinhaDoJet::PertoDe({20, 0, 0}), segunda);

    // The first one's channel is found though the second is the current one.
    const Ref<SceneObject> objeto = SceneObject::create("Moto de mentira");
    objeto->transform()->setPose(naPrimeira, primeira->Quadro()->rotation());
    EXPECT_TRUE(CarretinhaDoJet::NaCanaleta(*objeto->transform()));
    EXPECT_FALSE(CarretinhaDoJet::ForaDaCacamba(naPrimeira));

    destroyNow(segunda->Raiz()->object());
    EXPECT_EQ(CarretinhaDoJet::Todas().size(), 1u);
    // Destroying the current trailer hands that place to the one that remains, so it does not
    // point to a trailer that is gone.
    EXPECT_EQ(CarretinhaDoJet::Atual(), primeira);
    EXPECT_EQ(CarretinhaDoJet::PertoDe({40, 0, 0}), primeira);
}

TEST_F(JetTrailerTest, ABikeBehindTheTrailerIsPulledUpTheRampIntoItsBayWhileTheRampsAndTheOtherBayWait) {
    const Ref<CarretinhaDoJet> c = pronta();
    // In line with the right channel, 4 m behind the rear edge; the other bike waits 6 m behind,
    // in line with the left one.
    const Ref<LqmBikeDriveSource> b = moto(noQuadro(*c, {0.8f, 0, c->TraseiraZ() - 4}), c->Quadro()->rotation());
    const Ref<LqmBikeDriveSource> outra = moto(noQuadro(*c, {-0.8f, 0, c->TraseiraZ() - 6}), c->Quadro()->rotation());
    run(0.5);

    // Not yet 98 % open.
    c->AlternarRampa();
    ASSERT_TRUE(runUntil([&] { return c->Abertura() >= 0.96f; }, 3));
    // Makes sure the wait ended between 96 and 98 %, where the ramps look open but must still
    // refuse bikes in both directions.
    ASSERT_LT(c->Abertura(), 0.98f);
    std::string motivo;
    EXPECT_FALSE(c->SubirEmpurrada(b->transform(), b, "XRE", motivo));
    EXPECT_EQ(motivo, "ABRA A RAMPA DA CARRETINHA PRIMEIRO.");
    EXPECT_FALSE(c->PodeTirarMoto(motivo));
    EXPECT_EQ(motivo, "ABRA A RAMPA PRIMEIRO.");
    run(1.5);

    ASSERT_TRUE(c->SubirEmpurrada(b->transform(), b, "XRE", motivo));
    EXPECT_EQ(c->LadoDa(b.get()), "D") << "the bay nearer its side";
    // From the start of the pull until the bike is in its bay the ramps are locked, and a second
    // bike has to wait as well.
    EXPECT_EQ(c->PorQueNaoMexeNaRampa(), "ESPERE A MOTO SUBIR.");
    EXPECT_FALSE(c->SubirEmpurrada(outra->transform(), outra, "XRE", motivo));
    EXPECT_EQ(motivo, "ESPERE A OUTRA MOTO.");
    // Its weight counts from the moment the pull begins, while the bike is still on the ground
    // behind the trailer.
    EXPECT_NEAR(c->Corpo()->mass(), 850, 1e-3f);

    ASSERT_TRUE(runUntil([&] { return c->NaVaga(b.get()); }, 15));
    EXPECT_FALSE(c->PorQueNaoMexeNaRampa());
    // Seated against the chock: its front wheel's contact 0.07 m and the wheel's radius behind it.
    MotoNaCarretinha medida(b->transform(), b, "XRE");
    Vec3 f, t, frente, cima;
    medida.Rodas(f, t, frente, cima);
    const Vec3 contato = c->Quadro()->inverseTransformPoint(f);
    const CarretinhaDoJet::Vaga& vaga = c->Vagas()[0];
    // With a chock at 1.6 and a wheel of 0.3 m radius, the contact would be at 1.23.
    EXPECT_NEAR(contato.z, vaga.CalcoZ - 0.07f - medida.RaioDaFrente(), 0.03f);
    EXPECT_NEAR(contato.x, vaga.X, 0.05f);
    EXPECT_NEAR(contato.y, c->PisoY(), 0.05f);
    EXPECT_GT(dot(frente, c->Quadro()->forward()), 0.99f);
    EXPECT_TRUE(b->Controlador()->bikeReferences.BikeRb->isKinematic()) << "held frozen";

    // Now the other one may come up, into the other bay.
    ASSERT_TRUE(c->SubirEmpurrada(outra->transform(), outra, "XRE", motivo));
    EXPECT_EQ(c->LadoDa(outra.get()), "E");
}

TEST_F(JetTrailerTest, ABikeParkedAlongAChannelIsHeldWhereItStoodAndOneBetweenTheChannelsIsNeverTaken) {
    const Ref<CarretinhaDoJet> c = pronta();
    abrir(*c);
    const Ref<Collider> paralama = c->Raiz()->findDeep("Paralama D")->object()->get<BoxCollider>();
    ASSERT_TRUE(paralama);
    // Leaves a free, upright bike at a spot on the bed. It is registered last, after the hold has
    // ended, so whatever the trailer does next is its own decision.
    const auto deixar = [&](Vec3 local) {
        const Ref<LqmBikeDriveSource> b = moto(noQuadro(*c, local), c->Quadro()->rotation());
        EXPECT_TRUE(c->PrenderJa(b->transform(), b, "XRE", "D"));
        EXPECT_TRUE(c->SoltarSemDescer(b.get()));
        (*CarretinhaDoJet::MotosDeFora).push_back({b, "XRE"});
        return b;
    };
    // The bike's own body against the trailer's fender.
    const auto naoBate = [&](const LqmBikeDriveSource& b) {
        const Ref<Transform> corpo = b.transform()->findDeep("Body Collider");
        return corpo && Physics::isIgnored(corpo->object()->get<Collider>().get(), paralama.get());
    };

    // 0.6 m from the right channel and 1 m from the left one.
    const Ref<LqmBikeDriveSource> meio = deixar({0.2f, c->PisoY() + 0.05f, 0.3f});
    // Time enough for a bike in a channel to have been taken, as the tests of that case show with
    // limits of 3 s.
    run(2);
    EXPECT_FALSE(CarretinhaDoJet::Presa(meio.get()));
    EXPECT_TRUE(naoBate(*meio)) << "within 8 m it passes through the trailer's body";
    // Twelve metres from the trailer, well past the 8 m at which collisions are given back.
    EXPECT_TRUE(meio->RecolocarEmPe(c->Raiz()->position() + c->Raiz()->right() * 12, 0));
    run(0.5);
    EXPECT_FALSE(naoBate(*meio)) << "farther than 8 m it collides with the body again";
    destroyNow(meio->object());

    // In line with the left channel but behind the pivot, so holding it where it stands can be
    // told from winching it to the chock.
    const Ref<LqmBikeDriveSource> b = deixar({-0.8f, c->PisoY() + 0.05f, -0.2f});
    ASSERT_TRUE(runUntil([&] { return CarretinhaDoJet::Presa(b.get()); }, 3));
    const CarretinhaDoJet::Vaga& vaga = c->Vagas()[1];
    ASSERT_EQ(vaga.Lado, "E");
    // The place it is held at equals the place the hold began from, so the bike is only drawn
    // sideways into line and not along the bed.
    EXPECT_NEAR(vaga.BaseZ, vaga.DeBaseQ.z, 1e-4f) << "kept where it was parked along the channel";
    EXPECT_LT(vaga.BaseZ, 0);
    ASSERT_TRUE(runUntil([&] { return c->NaVaga(b.get()); }, 2));
    MotoNaCarretinha medida(b->transform(), b, "XRE");
    Vec3 base, frente, cima;
    medida.BaseAtual(base, frente, cima);
    const Vec3 q = c->Quadro()->inverseTransformPoint(base);
    EXPECT_NEAR(q.z, vaga.BaseZ, 0.03f);
    EXPECT_NEAR(q.x, vaga.X, 0.03f);
}

} // namespace

TEST_F(JetTrailerTest, ABikeGoneBeyond8mGetsBackEveryPairSwitchedOffForItEvenWithItsColliderOffThen) {
    const Ref<CarretinhaDoJet> c = pronta();
    // Gives null when the node is missing, so a renamed part fails the assertions below instead of
    // crashing the test.
    const auto colisor = [](const Transform& raiz, const char* nome) {
        const Ref<Transform> t = raiz.findDeep(nome);
        return t ? t->object()->get<Collider>() : nullptr;
    };
    const Ref<Collider> paralamaD = colisor(*c->Raiz(), "Paralama D"), paralamaE = colisor(*c->Raiz(), "Paralama E");
    ASSERT_TRUE(paralamaD && paralamaE);
    // Three metres to the side: off the bed, but within the 8 m in which the bike passes through
    // the trailer's body.
    const Ref<LqmBikeDriveSource> b = moto(c->Raiz()->position() + c->Raiz()->right() * 3);
    const Ref<Collider> corpo = colisor(*b->transform(), "Body Collider");
    const Ref<Collider> casca = colisor(*b->transform(), "Rider Safety");
    ASSERT_TRUE(corpo && casca);
    ASSERT_FALSE(casca->enabled()) << "nobody rides the parked bike";
    // A pair that something else keeps apart.
    Physics::setIgnored(corpo.get(), paralamaE.get(), true);
    (*CarretinhaDoJet::MotosDeFora).push_back({b, "XRE"});
    run(0.5);
    // The pair is switched off even though this collider is disabled, so it needs giving back just
    // as the enabled one does.
    ASSERT_TRUE(Physics::isIgnored(casca.get(), paralamaD.get()));
    ASSERT_TRUE(Physics::isIgnored(corpo.get(), paralamaD.get()));

    ASSERT_TRUE(b->RecolocarEmPe(c->Raiz()->position() + c->Raiz()->right() * 12, 0));
    run(0.5);
    // Still disabled when the pairs are given back. Skipping disabled colliders at that point
    // would leave the shell passing through the fender once someone rides.
    EXPECT_FALSE(casca->enabled());
    EXPECT_FALSE(Physics::isIgnored(casca.get(), paralamaD.get())) << "the shell hits the fender once ridden";
    EXPECT_FALSE(Physics::isIgnored(corpo.get(), paralamaD.get()));
    // This pair was set apart before the trailer began watching the bike, so the trailer may undo
    // only the pairs it switched off itself.
    EXPECT_TRUE(Physics::isIgnored(corpo.get(), paralamaE.get())) << "not the trailer's to give back";
}
