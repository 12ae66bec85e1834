#include "game/crime/ControleDoDrone.h"

#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/Pausa.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/world/weather/MarMobile.h"
#include "support/GameTest.h"

namespace {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::RegistroDoDrone;
using KelsaTrabalhos::AvisoDeAcao;
using Fase = ControleDoDrone::Fase;

/// A flat, empty city with the player at the origin facing +z, and the action banner.
class ControleDoDroneTest : public GameTest {
protected:
    ControleDoDroneTest() {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({4000, 1, 4000});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose());
            content::addJobs(*SceneObject::create("--- SISTEMAS ---"));
        });
        frame(2);
    }

    static Ref<ControleDoDrone> decolar() {
        RegistroDoDrone::Ganhar();
        EXPECT_TRUE(ControleDoDrone::Iniciar());
        const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
        // The keys steer the drone alone, as they do with the pilot held.
        KelsaPersonagem::JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->setTakesGameplayInput(false);
        EXPECT_TRUE(runUntil([&] { return !voo || voo->FaseAtual() == Fase::Voando; }, 5));
        return voo;
    }

    static void segurar(Key tecla, double segundos) {
        SimulatedInput::key(tecla, true);
        run(segundos);
        SimulatedInput::key(tecla, false);
        frame();
    }

    /// The flight's own source playing that clip.
    static Ref<SoundSource> fonte(const ControleDoDrone& voo, std::string_view clip) {
        for (const Ref<SoundSource>& s : voo.object()->getAll<SoundSource>())
            if (s->clip() && s->clip()->name() == clip) return s;
        return nullptr;
    }

    static Vec3 jogador() { return KelsaPersonagem::JogadorAtivo::Objeto()->transform()->position(); }
};

TEST_F(ControleDoDroneTest, ItTakesOffInFrontOfHimAndRisesToHover) {
    EXPECT_FALSE(ControleDoDrone::Iniciar());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "VOCÊ NÃO TEM DRONE. COMPRE NO MERCADO NEGRO.");

    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    ASSERT_TRUE(voo);
    EXPECT_EQ(voo->object()->name(), "Drone em voo");
    EXPECT_FALSE(ControleDoDrone::Iniciar()) << "one flight at a time";
    EXPECT_TRUE(isNear(voo->Origem(), jogador() + Vec3{0, 0, 1.4f}, 0.05f));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] decolando em"), 1);

    // The rotors spin up for 0.9 s before it leaves the ground.
    run(0.5);
    EXPECT_EQ(voo->FaseAtual(), Fase::Decolando);
    EXPECT_NEAR(voo->transform()->position().y, voo->Origem().y + 0.095f, 1e-3f);
    EXPECT_GT(voo->Modelo()->Rotacao, 0.4f);
    // The hum spins up with the rotors; the hiss waits for a crash.
    const Ref<SoundSource> motor = fonte(*voo, "Drone - rotores");
    ASSERT_TRUE(motor);
    EXPECT_TRUE(motor->isPlaying());
    EXPECT_TRUE(motor->looping());
    EXPECT_GT(motor->pitch(), 0.6f);
    EXPECT_FALSE(fonte(*voo, "Drone - chiado")->isPlaying());
    EXPECT_TRUE(runUntil([&] { return voo->FaseAtual() == Fase::Voando; }, 3));
    EXPECT_GE(voo->transform()->position().y, voo->Origem().y + 1.55f);
    EXPECT_EQ(voo->Modelo()->Rotacao, 1);
    run(2);
    // It stops rising at 1.6 m, and brakes from its climb to a hover a little above.
    EXPECT_GT(voo->transform()->position().y, voo->Origem().y + 1.6f);
    EXPECT_LT(voo->transform()->position().y, voo->Origem().y + 2);
}

TEST_F(ControleDoDroneTest, AWallInFrontLeavesNoRoomToTakeOff) {
    const Ref<SceneObject> parede = SceneObject::create("Parede");
    parede->transform()->setPosition({0, 1, 1.0f});
    parede->add<BoxCollider>()->setSize({4, 2, 0.3f});
    frame();
    takeLog(LogLevel::Info, "[Drone]"); // the city's hunt reading its key places
    RegistroDoDrone::Ganhar();
    EXPECT_FALSE(ControleDoDrone::Iniciar());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "SEM ESPAÇO PARA DECOLAR AQUI.");
    frame();
    EXPECT_FALSE(ControleDoDrone::Atual());
    EXPECT_FALSE(Find::byName("Drone em voo"));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone]"), 0) << "no flight began, so none ends";
}

TEST_F(ControleDoDroneTest, RisingIntoALowRoofCrashesOnTheFirstFlyingStep) {
    // Nothing is tested on the way up, so the drone rises into the slab and is found inside it once flying.
    const Ref<SceneObject> teto = SceneObject::create("Teto");
    teto->transform()->setPosition({0, 2.1f, 1.4f});
    teto->add<BoxCollider>()->setSize({3, 0.6f, 3});
    frame();
    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
    EXPECT_TRUE(runUntil([&] { return voo->FaseAtual() == Fase::Caido; }, 4));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] BATEU em Teto"), 1);
    EXPECT_FALSE(RegistroDoDrone::Tem());
}

TEST_F(ControleDoDroneTest, FullStickIsFortySevenKilometresAnHourAndTheCeilingHolds) {
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    SimulatedInput::key(Key::W, true);
    run(2);
    EXPECT_NEAR(voo->Velocidade().length() * 3.6f, 46.8f, 0.1f);
    EXPECT_GT(voo->transform()->position().z, voo->Origem().z + 10);
    SimulatedInput::key(Key::W, false);

    // Above the ceiling it climbs no more, and can still come down.
    voo->transform()->setPosition(voo->Origem() + Vec3{0, 121, 0});
    SimulatedInput::key(Key::Space, true);
    run(0.5);
    EXPECT_EQ(voo->Velocidade().y, 0);
    EXPECT_LT(voo->transform()->position().y, voo->Origem().y + 121.5f);
    SimulatedInput::key(Key::Space, false);
    segurar(Key::Q, 0.5);
    EXPECT_LT(voo->Velocidade().y, 0);
}

TEST_F(ControleDoDroneTest, AtTheSignalsEdgeItGoesNoFartherOut) {
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    voo->transform()->setPosition(jogador() + Vec3{0, 20, 751});
    SimulatedInput::key(Key::W, true);
    run(1);
    EXPECT_NEAR(voo->Velocidade().z, 0, 1e-3f) << "heading straight out";
    const float z = voo->transform()->position().z;
    SimulatedInput::key(Key::W, false);
    segurar(Key::S, 1);
    EXPECT_LT(voo->transform()->position().z, z) << "coming back is allowed";
}

TEST_F(ControleDoDroneTest, TheMapsEdgeFenceHoldsItBackWithANoticeAndItSlidesAlong) {
    // The town's edge is an invisible fence, turned 30 degrees across his way 25 m ahead: flown into at full speed
    // it stops the drone, which slides along it, rather than crashing it.
    const Ref<SceneObject> borda = SceneObject::create("Limite do mapa");
    borda->setTag(std::string(ControleDoDrone::TagDaBorda));
    borda->transform()->setPose({0, 200, 25}, Quat::angleAxis(30, Vec3::up()));
    borda->add<BoxCollider>()->setSize({400, 400, 1});
    frame();
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    const Ref<KelsaDrone::TelaDoDrone> tela = Find::first<KelsaDrone::TelaDoDrone>();
    ASSERT_TRUE(tela);
    SimulatedInput::key(Key::W, true);
    run(4);
    ASSERT_TRUE(voo);
    EXPECT_EQ(voo->FaseAtual(), Fase::Voando);
    EXPECT_EQ(tela->AvisoAtual()->text(), "LIMITE DO MAPA");
    const Vec3 junto = voo->transform()->position();
    run(2);
    SimulatedInput::key(Key::W, false);
    frame();
    ASSERT_TRUE(voo);
    EXPECT_EQ(voo->FaseAtual(), Fase::Voando);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] BATEU"), 0);
    EXPECT_TRUE(RegistroDoDrone::Tem());
    // On its own side of the fence, within a hand of it, and carried along it rather than stuck.
    const Vec3 aqui = voo->transform()->position();
    const float diante = -borda->transform()->inverseTransformPoint(aqui).z;
    EXPECT_GT(diante, 0.5f + ControleDoDrone::Raio);
    EXPECT_LT(diante, 0.5f + ControleDoDrone::Raio + 0.3f);
    EXPECT_GT((aqui - junto).length(), 10) << "two seconds along the fence";

    // Backing off it is free, and says nothing more.
    segurar(Key::S, 1);
    EXPECT_GT(-borda->transform()->inverseTransformPoint(voo->transform()->position()).z, diante + 1);
    EXPECT_EQ(voo->FaseAtual(), Fase::Voando);
}

TEST_F(ControleDoDroneTest, TheLandingButtonTouchesDownGentlyAndKeepsTheDrone) {
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    voo->AlternarPouso();
    EXPECT_EQ(voo->FaseAtual(), Fase::Pousando);
    run(0.5);
    EXPECT_NEAR(voo->Velocidade().y, -1.36f, 1e-3f);
    // Pushing up calls it off, and the button lands again.
    segurar(Key::Space, 0.1);
    EXPECT_EQ(voo->FaseAtual(), Fase::Voando);
    voo->AlternarPouso();
    EXPECT_TRUE(runUntil([&] { return !voo; }, 10));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "DRONE POUSADO E GUARDADO NA MOCHILA.");
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] pousou em"), 1);
    EXPECT_TRUE(RegistroDoDrone::Tem());
    EXPECT_FALSE(ControleDoDrone::Atual());
}

TEST_F(ControleDoDroneTest, DivingIntoTheGroundCrashesAndLosesIt) {
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    const Ref<KelsaDrone::ModeloDoDrone> modelo = voo->Modelo();
    SimulatedInput::key(Key::Q, true);
    EXPECT_TRUE(runUntil([&] { return voo->FaseAtual() == Fase::Caido; }, 5));
    SimulatedInput::key(Key::Q, false);
    EXPECT_FALSE(RegistroDoDrone::Tem()) << "lost at the moment of the crash";
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] BATEU em Chao (camada 0)"), 1);
    // The wreck falls on its own, out of the flight.
    ASSERT_TRUE(modelo);
    EXPECT_TRUE(modelo->get<RigidBody>());
    EXPECT_FALSE(modelo->transform()->parent());
    EXPECT_FALSE(voo->Modelo());
    EXPECT_FALSE(fonte(*voo, "Drone - rotores")->isPlaying());
    EXPECT_TRUE(fonte(*voo, "Drone - chiado")->isPlaying());

    run(2.5);
    EXPECT_TRUE(voo) << "the signal is lost for 2.8 s first";
    EXPECT_TRUE(runUntil([&] { return !voo; }, 1));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "VOCÊ BATEU E PERDEU O SINAL. COMPRE OUTRO DRONE NO MERCADO NEGRO.");
    EXPECT_EQ(takeLog(LogLevel::Info, "(bateu) depois de"), 1);
    EXPECT_FALSE(ControleDoDrone::Iniciar());
}

TEST_F(ControleDoDroneTest, TheSeaSurfaceCrashesItThoughNoColliderLiesThere) {
    // 40 m of water 1 m deep over the ground, 30 m ahead, with a beach standing out of it; the sea has no collider.
    const Ref<SceneObject> mar = SceneObject::create("Mar");
    mar->transform()->setPosition({0, 1, 50});
    mar->transform()->setLocalScale({4, 1, 4});
    mar->add<MeshRenderer>()->setMesh(primitives::plane());
    mar->add<KelsaMar::MarMobile>();
    const Ref<SceneObject> praia = SceneObject::create("Praia");
    praia->transform()->setPosition({0, 0.55f, 35});
    praia->add<BoxCollider>()->setSize({10, 1.1f, 6});
    KelsaJet::AguaDoMar::NoBoot();
    ASSERT_TRUE(KelsaJet::AguaDoMar::Existe());

    // The beach, above the water's level, is landed on as any ground.
    Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    voo->transform()->setPosition({0, 2.5f, 35});
    voo->AlternarPouso();
    EXPECT_TRUE(runUntil([&] { return !voo || voo->FaseAtual() == Fase::Caido; }, 4));
    EXPECT_FALSE(voo) << "landed";
    EXPECT_TRUE(RegistroDoDrone::Tem());

    // Over the water, coming down onto it is a crash however gently.
    voo = decolar();
    ASSERT_TRUE(voo);
    voo->transform()->setPosition({0, 2, 50});
    voo->AlternarPouso();
    EXPECT_TRUE(runUntil([&] { return !voo || voo->FaseAtual() == Fase::Caido; }, 3));
    ASSERT_TRUE(voo) << "it went through the water and landed on the bed";
    EXPECT_GT(voo->transform()->position().y, 1.2f) << "at the surface";
    EXPECT_EQ(takeLog(LogLevel::Info, "[Drone] BATEU em ?"), 1);
    EXPECT_FALSE(RegistroDoDrone::Tem());
}

TEST_F(ControleDoDroneTest, ThePilotIsOfferedNothingWhereHeStands) {
    // His E makes the drone climb: it must not also take what the place offers, such as the seller's market.
    using KelsaTrabalhos::AcaoNoLugar;
    const Ref<SceneObject> vendedor = SceneObject::create("Vendedor");
    const auto oferecer = [&](int quadros) {
        for (int i = 0; i < quadros; ++i) {
            AcaoNoLugar::Oferecer(vendedor.get(), AcaoNoLugar::Lugar, "VozozuRovo • Ts e bombas", "MERCADO NEGRO",
                                  Callback<>([] {}));
            frame();
        }
    };
    oferecer(3);
    ASSERT_TRUE(AcaoNoLugar::EDaTela(vendedor.get()));
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "VozozuRovo • Ts e bombas");

    RegistroDoDrone::Ganhar();
    ASSERT_TRUE(ControleDoDrone::Iniciar());
    EXPECT_FALSE(AcaoNoLugar::EDaTela(vendedor.get())) << "from the first frame of the flight";
    oferecer(3);
    EXPECT_FALSE(AcaoNoLugar::EDaTela(vendedor.get()));
    EXPECT_NE(AvisoDeAcao::MensagemAtual(), "VozozuRovo • Ts e bombas");

    ControleDoDrone::Atual()->Encerrar(false);
    frame(2);
    oferecer(3);
    EXPECT_TRUE(AcaoNoLugar::EDaTela(vendedor.get())) << "offered again once it has landed";
}

TEST_F(ControleDoDroneTest, APauseInTheCrashCountdownShowsThePauseScreenAndFreezesTheCountdown) {
    using KelsaControles::Pausa;
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    SimulatedInput::key(Key::Q, true);
    ASSERT_TRUE(runUntil([&] { return voo->FaseAtual() == Fase::Caido; }, 5));
    SimulatedInput::key(Key::Q, false);
    const Ref<Canvas> tela = Find::first<KelsaDrone::TelaDoDrone>()->get<Canvas>();
    frame();
    EXPECT_TRUE(tela->enabled());

    // The static lies over the pause screen and catches every touch: while paused it steps aside.
    Pausa::Pausar();
    run(4);
    EXPECT_FALSE(tela->enabled());
    EXPECT_TRUE(voo) << "the countdown waits for the pause";
    Pausa::Despausar();
    frame();
    EXPECT_TRUE(!voo || tela->enabled());
    EXPECT_TRUE(runUntil([&] { return !voo; }, 0.2)) << "its 2.8 s are long past";
}

TEST_F(ControleDoDroneTest, AFlightCutShortByAnUnloadClearsItselfAndShowsNothing) {
    const Ref<ControleDoDrone> voo = decolar();
    ASSERT_TRUE(voo);
    destroyNow(voo->object().get());
    EXPECT_FALSE(ControleDoDrone::Atual());
    EXPECT_EQ(takeLog(LogLevel::Info, "(cena descarregada no meio do voo)"), 1);
    EXPECT_TRUE(RegistroDoDrone::Tem());

    // The player gone ends it too, with the drone kept.
    const Ref<ControleDoDrone> outro = decolar();
    ASSERT_TRUE(outro);
    destroyNow(KelsaPersonagem::JogadorAtivo::Objeto().get());
    frame(2);
    EXPECT_FALSE(outro);
    EXPECT_TRUE(RegistroDoDrone::Tem());
}

} // namespace
