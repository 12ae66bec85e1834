/*
 * Plays the signal jammer from use to verdict in a running scene and checks what is left
 * afterwards. The fixture supplies a city with ground, a player, the jammer's single instance and
 * one owned device. A use starts with Usar(), play time passes with run(), and the tests read
 * shared static state: whether a use runs, the device in hand, the close-up, the last verdict (0
 * none, 1 worked, -1 failed) and the number owned. The close-up is on by 0.8 s, the verdict falls
 * between 3.5 and 3.8 s, and everything is put away by 5.6 s. Finding stolen bikes and hiding what
 * blocks the close-up are tested here too.
 */
#include "game/crime/BloqueadorDeSinal.h"

#include "content/crime/StolenBikeMission.h"
#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanBone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/pursuit/RadioDaPolicia.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using KelsaBloqueador::BloqueadorDeSinal;
using KelsaBloqueador::CloseDoBloqueador;
using KelsaBloqueador::RegistroDoBloqueador;
using ZavivuvAzuv::RadioDaPolicia;

class BloqueadorDeSinalTest : public GameTest {
protected:
    // The scene and the player come first, then CriarSozinho() makes the jammer; a failed
    // assertion here keeps the test body from running without them. Ganhar() grants one device,
    // the number from which the counts of 1 and 0 below start.
    void SetUp() override {
        startInEmptyCity([] {
            // A slab 1 thick around the origin has its top at y = 0.5, the height at which the
            // player is placed.
            SceneObject::create("Chao")->add<BoxCollider>()->setSize({200, 1, 200});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose({0, 0.5f, 0}, Quat::identity()));
        });
        BloqueadorDeSinal::CriarSozinho();
        ASSERT_TRUE(BloqueadorDeSinal::Instancia());
        ASSERT_TRUE(KelsaPersonagem::JogadorAtivo::Objeto());
        ASSERT_TRUE(RegistroDoBloqueador::Ganhar());
    }
};

// The order of the cases matters: the failing one comes first and keeps the device, so the second
// still has it to spend and the closing check finds none left. Together they hold the limit for a
// sighting that counts to between 1.4 and 1.6 s before the use.
TEST_F(BloqueadorDeSinalTest, ASightingFromShortlyBeforeTheUseFailsItAndAnOlderOneDoesNot) {
    struct Caso {
        float vistoAntes;
        int resultado, restam;
    };
    // Seen 1.4 s before: it fails and the jammer stays; 1.6 s before: the chase ends and one is spent.
    for (const Caso& c : {Caso{1.4f, -1, 1}, Caso{1.6f, 1, 0}}) {
        *RadioDaPolicia::VistaEm = Time::now() - c.vistoAntes;
        BloqueadorDeSinal::Instancia()->Usar();
        EXPECT_TRUE(BloqueadorDeSinal::Usando());
        EXPECT_TRUE(BloqueadorDeSinal::NaMao());
        // A second use while one runs changes nothing.
        BloqueadorDeSinal::Instancia()->Usar();
        // At 0.8 s the close-up shows but there is no verdict. On the second pass the 0 also
        // proves that a new use clears the -1 left by the one before.
        run(0.8);
        EXPECT_TRUE(CloseDoBloqueador::Ativo());
        EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, 0);
        // 3.8 s after the use the verdict is in and the count already reflects it. The end of the
        // use itself is checked separately, 1.8 s later.
        run(3.0);
        EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, c.resultado) << c.vistoAntes;
        EXPECT_EQ(RegistroDoBloqueador::Quantos(), c.restam) << c.vistoAntes;
        run(1.8);
        // However it ended, the camera and the device are gone and he is free.
        EXPECT_FALSE(BloqueadorDeSinal::Usando());
        EXPECT_FALSE(CloseDoBloqueador::Ativo());
        EXPECT_FALSE(BloqueadorDeSinal::NaMao());
    }
    // None left: nothing starts.
    BloqueadorDeSinal::Instancia()->Usar();
    EXPECT_FALSE(BloqueadorDeSinal::Usando());
}

TEST_F(BloqueadorDeSinalTest, TheDeviceLosingItsObjectEndsTheUseAndSpendsNothing) {
    BloqueadorDeSinal::Instancia()->Usar();
    run(1.2);
    ASSERT_TRUE(BloqueadorDeSinal::NaMao());
    // The object goes at once, in the middle of the use: after the close-up has started and before
    // the verdict. Nothing tells the jammer to stop, so it has to notice the loss by itself within
    // 0.2 s.
    destroyNow(BloqueadorDeSinal::NaMao()->object().get());
    run(0.2);
    EXPECT_FALSE(BloqueadorDeSinal::Usando());
    EXPECT_FALSE(CloseDoBloqueador::Ativo());
    // Still 0, neither success nor failure. The device is still owned although its object is gone,
    // because the count lives in the registry and not in the scene.
    EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, 0);
    EXPECT_EQ(RegistroDoBloqueador::Quantos(), 1);
}

TEST_F(BloqueadorDeSinalTest, AnArrestDuringTheLedSweepEndsTheUseAndSpendsNothing) {
    // The arrest is started by hand with PrenderAgora(), so it falls at a known moment of the use
    // instead of depending on a chase.
    const Ref<ZavivuvAzuv::Captura> captura = SceneObject::create("Policia")->add<ZavivuvAzuv::Captura>();
    BloqueadorDeSinal::Instancia()->Usar();
    run(1.2);
    ASSERT_TRUE(CloseDoBloqueador::Ativo()) << "lighting its LEDs";
    captura->PrenderAgora();
    ASSERT_TRUE(ZavivuvAzuv::Captura::Prendendo());
    run(0.2);
    EXPECT_FALSE(BloqueadorDeSinal::Usando());
    EXPECT_FALSE(BloqueadorDeSinal::NaMao());
    EXPECT_FALSE(CloseDoBloqueador::Ativo());
    // 1.2 + 0.2 + 3 = 4.4 s since the use, beyond the 3.8 s by which an undisturbed one has its
    // verdict. A use that had merely hidden its device would set a result or spend the jammer by
    // now.
    run(3);
    EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, 0) << "no verdict";
    EXPECT_EQ(RegistroDoBloqueador::Quantos(), 1);
}

TEST_F(BloqueadorDeSinalTest, WithTheTheftRunningAnArrestDuringAJammerUseOrAFlightGivesHisInputBackWhenItEnds) {
    // The theft's one lock holds him through both; the arrest keeps it until its own end, then lets him go.
    const Ref<KelsaXJ6::MissaoDaXJ6> missao =
        content::addStolenBikeMission(*SceneObject::create("Sistemas"))->get<KelsaXJ6::MissaoDaXJ6>();
    ASSERT_TRUE(missao);
    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<ZavivuvAzuv::CoordenadorDaPolicia>();
    const Ref<ZavivuvAzuv::Captura> captura = policia->add<ZavivuvAzuv::Captura>();
    // Lets the newly added components start before the mission is asked whether it runs.
    frame(2);
    ASSERT_TRUE(missao->isActiveAndEnabled()) << "the theft runs";
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> locomocao = jogador->get<onfoot::CharacterMotor>();
    // Inactive children are included, so the controls are found even on a child that is switched
    // off.
    const Ref<onfoot::CharacterControls> controles =
        jogador->getInChildren<onfoot::CharacterControls>(Inactive::Include);
    ASSERT_TRUE(locomocao && controles);

    // Each starter returns whether its use really began, so one loop can assert it for both. The
    // flight first needs a drone of its own; the jammer comes from SetUp and survives its pass,
    // since an arrest spends nothing.
    const std::pair<const char*, std::function<bool()>> usos[] = {
        {"jammer",
         [] {
             BloqueadorDeSinal::Instancia()->Usar();
             return BloqueadorDeSinal::Usando();
         }},
        {"flight",
         [] {
             KelsaDrone::RegistroDoDrone::Ganhar();
             return KelsaDrone::ControleDoDrone::Iniciar();
         }},
    };
    for (const auto& [nome, comecar] : usos) {
        // He must be free when a pass starts. On the second this also confirms that the jammer's
        // pass left no lock behind.
        ASSERT_TRUE(locomocao->takesGameplayInput() && controles->enabled()) << nome;
        ASSERT_TRUE(comecar()) << nome;
        run(1.2);
        // He is held before the arrest begins, so the arrest finds the lock already on. The
        // interrupted use ends within the next 0.5 s, and that must not free him early.
        EXPECT_FALSE(locomocao->takesGameplayInput()) << nome;
        captura->PrenderAgora();
        ASSERT_TRUE(ZavivuvAzuv::Captura::Prendendo()) << nome;
        run(0.5);
        EXPECT_FALSE(BloqueadorDeSinal::Usando()) << nome;
        EXPECT_FALSE(KelsaDrone::ControleDoDrone::Atual()) << nome;
        EXPECT_FALSE(locomocao->takesGameplayInput()) << nome << ": not while the arrest runs";
        // Waits for the arrest's own end instead of a fixed time; the limit of 40 turns an arrest
        // that never ends into a failure.
        EXPECT_TRUE(runUntil([] { return !ZavivuvAzuv::Captura::Prendendo(); }, 40)) << nome;
        frame(2);
        EXPECT_TRUE(locomocao->takesGameplayInput()) << nome << ": back once the arrest is over";
        EXPECT_TRUE(controles->enabled()) << nome;
        EXPECT_FALSE(KelsaXJ6::MissaoDaXJ6::Interagindo()) << nome;
    }
    takeLog(LogLevel::Warning);
}

// Of the 6.5 s run before the first check, 3 are paused, which leaves 2.5 + 1.0 = 3.5 s of play.
// If paused time counted, the use would stand at 5.5 s when play resumed, with its verdict long
// given. The last 0.4 s brings it to 3.9 s and the verdict is in.
TEST_F(BloqueadorDeSinalTest, APauseDuringTheJammingStretchesTheUseByItsLength) {
    BloqueadorDeSinal::Instancia()->Usar();
    run(2.5);
    KelsaControles::Pausa::Pausar();
    run(3);
    KelsaControles::Pausa::Despausar();
    run(1.0);
    EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, 0) << "3.5 s of play: still jamming";
    run(0.4);
    EXPECT_EQ(*BloqueadorDeSinal::UltimoResultado, 1);
}

TEST_F(BloqueadorDeSinalTest, BothHandsHoldTheRaisedDeviceBeforeHisChest) {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<Animator> animador = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(jogador.get());
    ASSERT_TRUE(animador && animador->isHumanoid());
    BloqueadorDeSinal::Instancia()->Usar();
    run(1.0);
    const Ref<Transform> aparelho = BloqueadorDeSinal::NaMao()->transform();
    const Ref<Transform> raiz = jogador->transform();
    // Raised to below his face, in front of him, its screen toward him.
    const Vec3 local = raiz->inverseTransformPoint(aparelho->position());
    EXPECT_GT(local.z, 0.2f);
    EXPECT_GT(local.y, 1.0f);
    // The device's forward is its screen side. A dot product below -0.5 means more than 120
    // degrees away from his own forward, so it faces back toward him with room for a tilt.
    EXPECT_LT(dot(aparelho->forward(), raiz->forward()), -0.5f);
    // Each hand at its own side of the case, the left at +x.
    for (const auto& [osso, lado] : {std::pair{HumanBone::LeftHand, 1.0f}, std::pair{HumanBone::RightHand, -1.0f}}) {
        const Vec3 mao = aparelho->inverseTransformPoint(animador->bone(osso)->position());
        EXPECT_LT(distance(animador->bone(osso)->position(), aparelho->position()), 0.2f) << int(lado);
        EXPECT_GT(mao.x * lado, 0.03f) << int(lado);
    }
    // The right thumb comes over the edge onto the face beside the screen, where the button is, not onto the screen.
    const Ref<Renderer> tela = BloqueadorDeSinal::NaMao()->Tela();
    // Takes points from the screen's axes to the device's, so that its edge and the thumb are
    // compared along the same x. The smallest x of the eight corners is the edge on the right
    // hand's side.
    const Mat4 daTela = aparelho->worldToLocal() * tela->transform()->localToWorld();
    float ladoDaTela = 1;
    for (int i = 0; i < 8; ++i)
        ladoDaTela = std::min(ladoDaTela, daTela.transformPoint(tela->localBounds().corner(i)).x);
    // Its pad, half way along its last bone.
    const Vec3 ponta = animador->bone(HumanBone::RightThumbDistal)->position();
    // The last bone's position is its joint, not the fingertip. The direction from the joint
    // before it is carried on for 14 mm to estimate the pad.
    const Vec3 meio = animador->bone(HumanBone::RightThumbIntermediate)->position();
    const Vec3 polegar = aparelho->inverseTransformPoint(ponta + (ponta - meio).normalized() * 0.014f);
    EXPECT_LT(polegar.x, ladoDaTela);
    // MeiaCaixa.z is the distance from the device's centre to its front face, so this keeps the
    // pad within 15 mm of that face.
    EXPECT_NEAR(polegar.z, KelsaBloqueador::ModeloDoBloqueador::MeiaCaixa.z, 0.015f);
}

// The answer depends on ownership and marker, not on the model: the two Vevir rows differ only in
// the marker, and just the marked one counts. The car shows that a marker alone is not enough.
TEST_F(BloqueadorDeSinalTest, OnlyAStolenBikeStrictlyWithinReachIsFound) {
    using KelsaVeiculos::VeiculoDaGaragem;
    using KelsaXJ6::RegistroDaXJ6;
    struct Caso {
        const char* modelo;
        const char* id;
        bool marcada, conta;
        const char* porque;
    };
    // The ZJ6 is bought clean from the seller: his, never flagged as stolen.
    ASSERT_TRUE(RegistroDaXJ6::Eh("XJ6Roubada"));
    RegistroDaXJ6::Conquistar("XJ6Roubada");
    // Roubada_XRE is entered neither here nor as his, so the first row tests a bike the registry
    // was told nothing about.
    RegistroDaXJ6::Furtar("Roubada_Tiger");
    const Caso casos[] = {
        {"XRE", "Roubada_XRE", false, true, "a stolen bike not his yet"},
        {"Tiger", "Roubada_Tiger", false, true, "got away with it: still flagged as stolen"},
        {"ZJ6", "XJ6Roubada", false, false, "the ZJ6 his, bought clean"},
        {"Vevir", "Vevir", true, true, "the theft's marker on a part"},
        {"Vevir", "Vevir", false, false, "his own bike"},
        {"vizoduvo", "vizoduvo", true, false, "a car, marked or not"},
    };
    const Ref<BloqueadorDeSinal> jammer = BloqueadorDeSinal::Instancia();
    float x = 40;
    for (const Caso& c : casos) {
        const Ref<SceneObject> o = clone(Resources::loadTemplate(std::string("Veiculos/") + c.modelo).get());
        // x grows before it is used, so the vehicles stand at 70, 100 and so on up to 220, far
        // from the player at the origin.
        o->transform()->setPosition({x += 30, 1, 0});
        const Ref<VeiculoDaGaragem> v = o->add<VeiculoDaGaragem>();
        v->m_Id = c.id;
        if (c.marcada) {
            // The marker sits on an inactive child, so a search through active parts alone would
            // miss it.
            const Ref<SceneObject> peca = SceneObject::create("Peca marcada");
            peca->transform()->setParent(o->transform(), Keep::Local);
            peca->setActive(false);
            peca->add<KelsaXJ6::MotoDaMissaoXJ6>();
        }
        frame();
        // Reach is measured from Centro(), not from the object's origin. The comparison is strict:
        // 3.49 m finds the bike and exactly 3.5 m does not.
        const Vec3 centro = v->Centro();
        EXPECT_EQ(jammer->MotoRoubadaPerto(centro + Vec3(0, 0, 3.49f)), c.conta ? v : nullptr) << c.porque;
        EXPECT_FALSE(jammer->MotoRoubadaPerto(centro + Vec3(0, 0, 3.5f))) << c.porque << ": 3.5 m is out of reach";
        destroyNow(o.get());
    }
}

TEST_F(BloqueadorDeSinalTest, WhatOfABikeStandsBeforeTheDeviceIsLeftOutOfTheCloseUpAlone) {
    const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
    BloqueadorDeSinal::Instancia()->Usar();
    // The parts have to be in place before the close-up starts, as the check that follows comes
    // just 0.3 s later.
    run(0.45);
    // Raised; the close-up is about to look down on it over his right shoulder. A bike beside him holds a mirror
    // halfway along that look, and its wheel down by his knees.
    const Vec3 aparelho = BloqueadorDeSinal::NaMao()->transform()->position();
    const Ref<SceneObject> moto = SceneObject::create("Moto");
    moto->transform()->setPosition(raiz->position() + raiz->forward() * 0.6f);
    moto->add<KelsaVeiculos::VeiculoDaGaragem>();
    const auto peca = [&](const char* nome, Vec3 onde, Vec3 tamanho) {
        const Ref<SceneObject> o = SceneObject::create(nome);
        o->transform()->setParent(moto->transform());
        // Looking along his up vector turns the part's local z upright, so the mirror, 4 mm thick,
        // lies flat across a look that comes steeply from above.
        o->transform()->setPose(onde, Quat::look(raiz->up(), raiz->forward()));
        o->transform()->setLocalScale(tamanho);
        return MeshRenderer::addTo(*o, primitives::cube(), {Material::lit("preto", Color(0, 0, 0, 1))});
    };
    // The close-up stands 0.18 to the right of its aim, 0.26 above and 0.11 behind. Half of each
    // gives these 0.09, 0.13 and 0.055.
    const Ref<MeshRenderer> espelho =
        peca("espelho", aparelho + raiz->right() * 0.09f + raiz->up() * 0.13f - raiz->forward() * 0.055f,
             {0.25f, 0.25f, 0.004f});
    // Centred at 0.35 and 0.3 high, it reaches 0.5 above his feet, well below the device, which is
    // held above 1.0.
    const Ref<MeshRenderer> roda =
        peca("roda", raiz->position() + raiz->up() * 0.35f + raiz->forward() * 0.6f, {0.3f, 0.3f, 0.3f});
    run(0.3);
    ASSERT_TRUE(CloseDoBloqueador::Ativo());
    // The mirror and nothing else: the wheel belongs to the same bike, so the choice is made part
    // by part.
    EXPECT_EQ(BloqueadorDeSinal::Instancia()->Tapam(), (std::vector<Ref<Renderer>>{espelho}));

    // Hidden while the close-up draws, and only then.
    Ref<Camera> close;
    for (const Ref<Camera>& c : Camera::all())
        if (c->object()->get<CloseDoBloqueador>()) close = c;
    ASSERT_TRUE(close);
    const Ref<Camera> outra = SceneObject::create("Outra")->add<Camera>();
    // Raises the two camera events by hand, in the order of a draw. The mirror must be back after
    // the close-up's turn, or the next camera would miss it as well.
    for (const auto& [camera, escondido] : {std::pair{close, true}, std::pair{outra, false}}) {
        (*Camera::beforeDraw).raise(*camera);
        EXPECT_EQ(espelho->isForcedOff(), escondido);
        EXPECT_FALSE(roda->isForcedOff());
        (*Camera::afterDraw).raise(*camera);
        EXPECT_FALSE(espelho->isForcedOff());
    }
    // 0.45 + 0.3 + 5 = 5.75 s, past the end of the use, which must also empty the list of hidden
    // parts.
    run(5);
    EXPECT_FALSE(BloqueadorDeSinal::Usando());
    EXPECT_TRUE(BloqueadorDeSinal::Instancia()->Tapam().empty());
}

} // namespace
