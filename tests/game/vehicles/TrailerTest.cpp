/*
 * Builds small trailers from primitive shapes and checks how they are assembled, hitched, towed
 * and released. Each one is described by a plain struct, built while inactive and then switched
 * on, after which its component places it under a root that the tests move. Hitching goes either
 * straight through the trailer, with a reason given on refusal, or through the button controller,
 * which first picks a target and then acts on a press. The car package refuses a hitch during the
 * first second after the start or a release, so the tests must wait before hitching.
 */
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/boot/Pausa.h"
#include "game/car/CarTest.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/ReboqueControle.h"

namespace {

using KelsaReboque::CarretinhaAvulsa;
using KelsaReboque::ReboqueControle;

/// A plain trailer model as a modelling tool hands it over: a bed, a damaged variant, a hitch node and wheel dummies.
struct Modelo {
    unsigned dummies = 0b1111;  ///< Bits in the order of `k_Dummies`.
    unsigned comMalha = 0b1111; ///< Which of those hold a wheel mesh.
    // Height of the Hookup node within the model; the case at 0.1 is low enough that no support
    // leg is made.
    float alturaDoEngate = 0.55f;
    bool engate = true;
    float massa = 450;
};

// The position, turn and scale are all local to the parent, so a part under a wheel dummy moves
// with that dummy.
Ref<SceneObject> pecaCom(Asset<Mesh> malha, const std::string& nome, const SceneEntity* pai, Vec3 onde, Vec3 escala,
                         Quat giro = Quat::identity()) {
    const Ref<SceneObject> peca = SceneObject::create(nome, pai);
    peca->transform()->setLocalPose(onde, giro);
    peca->transform()->setLocalScale(escala);
    MeshRenderer::addTo(*peca, std::move(malha), {Material::lit("Teste", Color::white())});
    return peca;
}

Ref<CarretinhaAvulsa> montar(const Modelo& m, Vec3 onde, Quat giro = Quat::identity()) {
    const Ref<SceneObject> raiz = SceneObject::create("Reboque de teste");
    // Kept inactive until the parts and the mass are in place, so the component wakes to a
    // finished model. Activating it earlier would let it look for wheels and a hitch that do not
    // exist yet.
    raiz->setActive(false);
    raiz->transform()->setPose(onde, giro);
    pecaCom(primitives::cube(), "Caixa", raiz.get(), {0, 0.8f, 0}, {1.6f, 0.4f, 2.4f});
    pecaCom(primitives::cube(), "Caixa_dam", raiz.get(), {0, 0.8f, 0}, {1.7f, 0.5f, 2.5f});
    if (m.engate) SceneObject::create("Hookup", raiz.get())->transform()->setLocalPosition({0, m.alturaDoEngate, 2.6f});
    // In the order of k_Dummies: right front, left front, left back, right back. Bit i, place i
    // and name i must stay in step.
    const Vec3 lugares[] = {{0.7f, 0.3f, 0.5f}, {-0.7f, 0.3f, 0.5f}, {-0.7f, 0.3f, -0.5f}, {0.7f, 0.3f, -0.5f}};
    for (size_t i = 0; i < 4; ++i) {
        // The shift binds before the mask: with 0b0111, i = 3 leaves 0 and the right back dummy is
        // left out. A wheel mesh asked for on a missing dummy is skipped with it.
        if (!(m.dummies >> i & 1)) continue;
        const Ref<SceneObject> dummy = SceneObject::create(std::string(CarretinhaAvulsa::k_Dummies[i]), raiz.get());
        dummy->transform()->setLocalPosition(lugares[i]);
        if (m.comMalha >> i & 1)
            pecaCom(primitives::cylinder(), "Pneu", dummy.get(), {}, {0.6f, 0.1f, 0.6f}, Quat::euler(0, 0, 90));
    }
    const Ref<CarretinhaAvulsa> carretinha = raiz->add<CarretinhaAvulsa>();
    carretinha->m_Massa = m.massa;
    raiz->setActive(true);
    return carretinha;
}

// Reads the first wheel only, so the trailer must have at least one; call it after Pronta has been
// confirmed.
float mola(const CarretinhaAvulsa& c) {
    return c.Rodas().front().Colisor->suspension().spring;
}

class TrailerTest : public CarTest {
protected:
    /// The car's hitch, as the buttons find it.
    Vec3 engate() {
        // The controller has to be made before its instance is used, and a car must have been
        // spawned, since it is dereferenced here.
        ReboqueControle::Garantir();
        return ReboqueControle::Instancia()->EngateDoCarro(*car)->position();
    }

    /// Behind the car, its hitch `folga` metres short of the car's.
    Ref<CarretinhaAvulsa> atras(float folga) {
        // The trailer is first built at the car's own place and heading, because the position of
        // its hitch is known only once it is assembled. No time is run before it is moved away.
        const Vec3 bola = engate();
        const Ref<CarretinhaAvulsa> c =
            montar({}, car->transform()->position().withY(0.05f), car->transform()->rotation());
        // Brings hitch over hitch in the horizontal plane only, then backs off by the gap.
        // Dropping y keeps the trailer at its height above the ground even if the two hitches
        // differ.
        c->Raiz()->setPosition(c->Raiz()->position() + (bola - c->PontoDoEngate()).withY(0) -
                               car->transform()->forward() * folga);
        return c;
    }

    bool engatar(CarretinhaAvulsa& c, std::optional<std::string>& motivo) { return c.Engatar(car, engate(), motivo); }
};

TEST_F(TrailerTest, ItTakesOnlyTheDummiesThatHoldWheelsAndSizesItsSpringsAndLegFromThem) {
    struct Caso {
        const char* nome;
        Modelo modelo;
        std::vector<std::string> rodas;
        float raio, mola;
        bool apoio;
    };
    // About 4414.5 N, shared among the wheels that were found and divided by 0.09: 12262.5 for
    // four wheels, 16350 for three and 24525 for two. The 60 kg trailer would get only 1635, so
    // its expected 8000 is a lower limit.
    const float peso = 450 * 9.81f;
    const Caso casos[] = {
        {"four with meshes",
         {},
         {"wheel_rf_dummy", "wheel_lf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"},
         0.3f,
         peso / 4 / 0.09f,
         true},
        {"meshes on the rear pair only",
         {.comMalha = 0b1100},
         {"wheel_lb_dummy", "wheel_rb_dummy"},
         0.3f,
         peso / 2 / 0.09f,
         true},
        {"three bare dummies",
         {.dummies = 0b0111, .comMalha = 0},
         {"wheel_rf_dummy", "wheel_lf_dummy", "wheel_lb_dummy"},
         0.35f,
         peso / 3 / 0.09f,
         true},
        {"a light one",
         {.massa = 60},
         {"wheel_rf_dummy", "wheel_lf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"},
         0.3f,
         8000,
         true},
        {"its hitch down by the ground",
         {.alturaDoEngate = 0.1f},
         {"wheel_rf_dummy", "wheel_lf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"},
         0.3f,
         peso / 4 / 0.09f,
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Ref<CarretinhaAvulsa> c = montar(caso.modelo, {0, 0.05f, 0});
        ASSERT_TRUE(c->Pronta());
        EXPECT_EQ(c->Nome(), "Reboque de teste");
        EXPECT_EQ(c->object()->name(), "Reboque de teste_modelo");
        EXPECT_EQ(c->transform()->parent(), c->Raiz());
        std::vector<std::string> rodas;
        for (const CarretinhaAvulsa::Roda& roda : c->Rodas()) {
            // Drops the first five characters of the collider's name, which leaves the name of the
            // dummy it stands for.
            rodas.push_back(roda.Colisor->name().substr(5));
            EXPECT_NEAR(roda.Colisor->radius(), caso.raio, 1e-3f);
            // A radius of 0.35 is the one expected for dummies without a mesh; the 0.6 m cylinder
            // gives 0.3. The exact comparison holds because both sides come from the same literal.
            EXPECT_EQ(bool(roda.Malha), caso.raio != 0.35f);
        }
        EXPECT_EQ(rodas, caso.rodas);
        EXPECT_NEAR(mola(*c), caso.mola, 1);
        EXPECT_EQ(bool(c->Raiz()->find("Apoio da carretinha")), caso.apoio);
        EXPECT_EQ(takeLog(LogLevel::Info, caso.apoio ? ", com apoio." : ", sem apoio (engate rente ao chao)."), 1);
        EXPECT_FALSE(c->transform()->find("Caixa_dam")->get<MeshRenderer>()->enabled());
        EXPECT_TRUE(c->Raiz()->find("Colisor da carretinha"));
        EXPECT_TRUE(std::ranges::find(CarretinhaAvulsa::Todas(), c) != CarretinhaAvulsa::Todas().end());
        // Destroys the root and not just the model below it, so the body, wheels and leg go too.
        // The list of trailers must be empty after the last case.
        destroyNow(c->Raiz()->object());
    }
    EXPECT_TRUE(CarretinhaAvulsa::Todas().empty());
}

TEST_F(TrailerTest, AModelWithoutItsHitchOrItsWheelsWarnsAndRefusesEveryHitch) {
    spawn("SW4NQ");
    // One model lacks the hitch and the other the wheels, so each warning is provoked by itself.
    // The car is spawned beforehand because the hitch attempt needs its hitch position.
    for (const Modelo& m : {Modelo{.engate = false}, Modelo{.dummies = 0}}) {
        const Ref<CarretinhaAvulsa> c = montar(m, {0, 0.05f, -10});
        EXPECT_FALSE(c->Pronta());
        EXPECT_FALSE(c->Raiz());
        EXPECT_EQ(takeLog(LogLevel::Warning, m.engate ? "nao tem dummies de roda (wheel_*_dummy)."
                                                      : "nao tem o no 'hookup': nao da para engatar."),
                  1);
        std::optional<std::string> motivo;
        EXPECT_FALSE(engatar(*c, motivo));
        EXPECT_EQ(motivo, "a carretinha nao foi montada (veja o aviso [Reboque] do inicio do Play)");
        // Releasing a trailer that was never assembled must be harmless, although it has no root.
        c->Soltar();
    }
    EXPECT_TRUE(ReboqueControle::Instancia()) << "the buttons are made all the same";
}

TEST_F(TrailerTest, AHitchTooSoonLeavesTheTrailerWhereItStandsAndAHitchedOneIgnoresItsCarUntilReleased) {
    spawn("SW4NQ");
    const Ref<CarretinhaAvulsa> c = atras(0.4f);
    const Ref<Collider> caixa = c->Raiz()->find("Colisor da carretinha")->get<Collider>();
    const Ref<Collider> lataria = car->getInChildren<Collider>();
    ASSERT_TRUE(caixa && lataria);

    // Within the car package's first second.
    const Vec3 antes = c->Raiz()->position();
    std::optional<std::string> motivo;
    // No time has been run since the spawn, so the wait is still on. The refusal must come before
    // the trailer is moved to the car.
    EXPECT_FALSE(engatar(*c, motivo));
    EXPECT_EQ(motivo, "o Vkt ainda esta na espera de 1 s depois de soltar ou de comecar o Play");
    EXPECT_TRUE(isNear(c->Raiz()->position(), antes));

    run(1.2);
    ASSERT_TRUE(engatar(*c, motivo)) << motivo.value_or("");
    // The text of the earlier refusal is still in the variable, so this also shows that a
    // successful hitch clears it.
    EXPECT_FALSE(motivo);
    EXPECT_TRUE(c->Engatada());
    EXPECT_EQ(c->CarroQuePuxa(), car);
    // The trailer stood 0.4 m short; hitching closes that gap to within a centimetre.
    EXPECT_TRUE(isNear(c->PontoDoEngate(), engate(), 0.01f));
    EXPECT_TRUE(Physics::isIgnored(caixa.get(), lataria.get()));
    EXPECT_FALSE(c->Raiz()->find("Apoio da carretinha")->object()->activeSelf());
    EXPECT_EQ(car->ConnectedTrailer(), c->Reboque()) << "the car knows its trailer, for its camera";
    EXPECT_FALSE(engatar(*c, motivo));
    EXPECT_EQ(motivo, "a carretinha ja esta engatada");

    c->Soltar();
    EXPECT_FALSE(c->Engatada());
    EXPECT_FALSE(Physics::isIgnored(caixa.get(), lataria.get()));
    run(0.3);
    EXPECT_EQ(c->Rodas().front().Colisor->brakeTorque(), c->m_FreioSolta);

    // Broken by the car package's own key: the next step gives the car its collisions back.
    run(1.2);
    ASSERT_TRUE(engatar(*c, motivo));
    // Detaches through the car package and not through Soltar, so the trailer learns of it only in
    // a later step. That is why a physics step is run before the collisions are checked.
    c->Reboque()->DetachTrailer();
    frame(1, Time::physicsStep());
    EXPECT_FALSE(c->CarroQuePuxa());
    EXPECT_FALSE(Physics::isIgnored(caixa.get(), lataria.get()));
}

TEST_F(TrailerTest, TowedItFollowsThroughTurnsAtSpeedAndInReverseAndStandsStillWhenLeft) {
    spawn("monsterb");
    ReboqueControle::Garantir();
    EXPECT_EQ(ReboqueControle::Instancia()->EngateDoCarro(*car)->name(), "f_hitch") << "a pickup's tow ball";
    const Ref<CarretinhaAvulsa> c = atras(0.3f);
    run(1.2);
    std::optional<std::string> motivo;
    ASSERT_TRUE(engatar(*c, motivo));

    float dobra = 0, rolagem = 0, folga = 0;
    int noAr = 0;
    const auto vigiar = [&] {
        // The trailer's heading seen from the car: straight behind is (0, 0, 1), a fold of 0
        // degrees, while an x of 0.1 is a fold of nearly 6.
        const Vec3 rumo = car->transform()->inverseTransformDirection(c->Raiz()->forward());
        dobra = std::max(dobra, math::abs(math::atan2Deg(rumo.x, rumo.z)));
        // Angles may come as 0 to 360, so deltaAngle turns 359 into -1, a roll of 1 degree and not
        // of 359.
        rolagem = std::max(rolagem, math::abs(math::deltaAngle(0, c->Raiz()->eulerAngles().z)));
        folga = std::max(folga, distance(c->PontoDoEngate(), engate()));
        // Adds one for each airborne wheel at each call, so four wheels in the air for one frame
        // count as 4.
        for (const CarretinhaAvulsa::Roda& roda : c->Rodas()) noAr += !roda.Colisor->isGrounded();
    };
    hold(80, 0, 8, vigiar);
    EXPECT_GT(car->speed, 70);
    EXPECT_LT(dobra, 3);
    hold(60, 0.4f, 6, vigiar); // a long bend
    hold(60, -0.4f, 4, vigiar);
    hold(0, 0, 4, vigiar);
    EXPECT_LT(dobra, 15);
    EXPECT_LT(rolagem, 8);
    EXPECT_LT(folga, 0.02f);
    EXPECT_LT(noAr, 60) << "wheels off the ground, counted a frame each";

    // Backing up straight, it is pushed back rather than folding.
    drive({.brakeInput = 0.8f});
    ASSERT_TRUE(runUntil([&] { return car->speed < -5; }, 4));
    // The bends have already raised this maximum, so it is cleared to judge the reversing alone.
    // The hitch gap is not cleared, and its limit covers the whole drive.
    dobra = 0;
    for (int i = 0; i < 240; ++i) {
        // Speed is negative in reverse: the pedal is pressed while the car is slower than 6
        // backwards and let go beyond that, which holds it near -6.
        drive({.brakeInput = car->speed > -6 ? 0.5f : 0});
        frame();
        vigiar();
    }
    EXPECT_LT(dobra, 5);
    EXPECT_LT(folga, 0.02f);

    drive({.throttleInput = 1}); // which brakes, in reverse
    ASSERT_TRUE(runUntil([&] { return car->speed > -1; }, 4));
    drive({.handbrakeInput = 1});
    run(1);
    c->Soltar();
    // A second to settle after the release, so that only later creeping counts against the 2 cm.
    run(1);
    const Vec3 parada = c->Raiz()->position();
    run(4);
    EXPECT_TRUE(isNear(c->Raiz()->position(), parada, 0.02f)) << "left alone, it neither creeps nor slides";
}

TEST_F(TrailerTest, TheButtonsOfferTheHitchAtWalkingPaceNearItAndTheReleaseOnlyForThisCarsTrailer) {
    spawn("vizoduvo"); // no tow ball: its hitch is made at the rear bumper
    const Ref<CarretinhaAvulsa> c = atras(0.5f);
    run(2.1); // the buttons look for the car package's scene manager every 2 s
    const Ref<ReboqueControle> controle = ReboqueControle::Instancia();
    // Sets the speed and updates the controller directly, with no frame between, so physics cannot
    // change the speed before it is read. The target is asked first, because without one there is
    // nothing to hitch or release.
    const auto oferta = [&](float kmh) {
        car->speed = kmh;
        controle->onUpdate();
        return !controle->Alvo() ? "nada" : controle->Soltando() ? "SOLTAR" : "ENGATAR";
    };
    oferta(6);
    ASSERT_EQ(controle->Carro(), car);
    // The limit is inclusive: 6 still offers the hitch and 6.1 does not. For the release further
    // down it is 3 against 3.1.
    EXPECT_STREQ(oferta(6), "ENGATAR");
    EXPECT_STREQ(oferta(6.1f), "nada");
    EXPECT_EQ(takeLog(LogLevel::Info, "engate criado no meio do para-choque traseiro."), 1) << "made once";

    const Vec3 chao = c->Raiz()->position();
    c->Raiz()->setPosition(chao + Vec3::up() * 1.1f);
    EXPECT_STREQ(oferta(0), "nada") << "a metre too high";
    // The trailer already stood 0.5 m short, so another 0.5 m leaves a gap of a full metre.
    c->Raiz()->setPosition(chao - car->transform()->forward() * 0.5f);
    EXPECT_STREQ(oferta(0), "nada") << "too far behind";
    c->Raiz()->setPosition(chao);
    // Lent to a job, it is offered to that job alone.
    const Ref<KelsaTrabalhos::VeiculoDeTrabalho> emprestada = c->object()->add<KelsaTrabalhos::VeiculoDeTrabalho>();
    emprestada->Emprego = "Lenhador";
    EXPECT_STREQ(oferta(0), "nada");
    // The same trailer at the same spot is offered once its job has been taken, so the job alone
    // decided the refusal before.
    ASSERT_TRUE(KelsaTrabalhos::Trabalhos::Tomar("Lenhador"));
    EXPECT_STREQ(oferta(0), "ENGATAR");
    KelsaTrabalhos::Trabalhos::Soltar("Lenhador");
    destroyNow(emprestada.get());
    KelsaControles::Pausa::Pausar();
    EXPECT_STREQ(oferta(0), "nada") << "over the pause screen";
    KelsaControles::Pausa::Despausar();

    // Under the pause screen the last update had no target, so the offer must be renewed before
    // the press has something to act on.
    oferta(0);
    controle->Apertar();
    ASSERT_TRUE(c->Engatada());
    EXPECT_EQ(takeLog(LogLevel::Info, "[Reboque] ENGATAR: 'Reboque de teste' presa em"), 1);
    // Outlasts the one second wait, so that the release and the refused hitch after it are
    // measured from a settled state.
    run(1.2);
    EXPECT_STREQ(oferta(3), "SOLTAR");
    EXPECT_EQ(controle->Alvo(), c);
    EXPECT_STREQ(oferta(3.1f), "nada");
    oferta(0);
    controle->Apertar();
    EXPECT_FALSE(c->Engatada());
    EXPECT_EQ(takeLog(LogLevel::Info, "[Reboque] SOLTAR: 'Reboque de teste' solta de"), 1);

    // Pressed again at once, the hitch is refused for a second.
    oferta(0);
    // No time has run since the release, so the offer is there but the press ends in a warning and
    // the trailer stays loose.
    controle->Apertar();
    EXPECT_FALSE(c->Engatada());
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Reboque] ENGATAR recusado: o Vkt ainda esta na espera de 1 s"), 1);
}

} // namespace
