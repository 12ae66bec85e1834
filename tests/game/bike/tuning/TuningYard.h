/*
 * Builds a small playable scene for tests that need a phone app or a ridden bike. The constructor
 * makes the scene and runs it for a second; a test then calls openTheApp or getOn, and both
 * advance simulated time so that the test goes on from the finished state.
 */
#pragma once

#include "content/bikes/BikeTemplates.h"
#include "content/phone/Phone.h"
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/AppDoCelular.h"
#include "support/GameTest.h"

/// A flat yard with the phone, the player on foot and a bike beside him.
class TuningYard : public GameTest {
protected:
    TuningYard() {
        startInEmptyCity([this] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            // With a height of 2 and its centre at y -1, the floor has its top at y 0, the height
            // of the player's start.
            chao->transform()->setPosition({0, -1, 0});
            chao->add<BoxCollider>()->setSize({400, 2, 400});
            player = content::addPlayer(nullptr, {{-3, 0, 0}})->get<onfoot::CharacterMotor>();
            content::addPhone(*SceneObject::create("Sistemas"));
        });
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath("Vevir")), Vec3(), Quat())
                   ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        run(1);
    }

    template <class App> void openTheApp() {
        KelsaCelular::Celular::Instancia()->Abrir();
        // The search includes inactive objects, so an app whose screen is still switched off is
        // found too.
        KelsaCelular::Celular::Instancia()->AbrirApp(
            Ref<KelsaCelular::AppDoCelular>(Find::first<App>(Inactive::Include)));
        run(0.3);
    }

    void getOn() {
        // Puts him 0.3 further out on the side away from the bike's right, and lets him settle
        // before the key.
        player->place(bike->MountPointGround(-1) + bike->LevelFrame()->right() * -0.3f, {});
        run(0.3);
        SimulatedInput::key(Key::F, true);
        frame(2);
        SimulatedInput::key(Key::F, false);
        // A failed assertion returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(
            runUntil([&] { return bike->State() == KelsaBikeIntegration::LqmBikeDriveSource::RideState::Riding; }, 5));
    }

    Ref<onfoot::CharacterMotor> player;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike;
};
