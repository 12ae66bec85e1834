/*
 * Gives the riding tests a world and the moves to play in it. Construction builds the yard and
 * parks a first bike; a test then calls getOn, or askToGetOn to watch the mount itself, and after
 * that launch or holdWheelie to set the motion. The helpers act on the shared player and bike, and
 * run frames themselves, so time has passed when they return.
 */
#pragma once

#include "support/GameTest.h"

#include "content/bikes/BikeDimensions.h"
#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

using KelsaBikeIntegration::LqmBikeDriveSource;
using RideState = LqmBikeDriveSource::RideState;

/// A flat yard with the real player, the action banner, and one of the game's bikes at the origin, facing +z.
class RidingYard : public GameTest {
protected:
    RidingYard() {
        startInEmptyCity([this] {
            // Two thick and centred at -1, which puts the ground's surface at y = 0; height checks
            // rely on it.
            addBlock({0, -1, 0}, {2000, 2, 2000});
            player = content::addPlayer(nullptr, {{-3, 0, 0}})->get<onfoot::CharacterMotor>();
            content::addJobs(*SceneObject::create("Sistemas"));
        });
        park("Vevir");
    }

    static Ref<SceneObject> addBlock(Vec3 centre, Vec3 size) {
        const Ref<SceneObject> block = SceneObject::create("Block");
        block->transform()->setPosition(centre);
        block->add<BoxCollider>()->setSize(size);
        return block;
    }

    /// Replaces the bike.
    void park(std::string_view id) {
        // A key still held from an earlier round would steer or drive the new bike.
        for (const Key key : {Key::W, Key::S, Key::A, Key::D, Key::LeftShift}) hold(key, false);
        player->place({-3, 0, 0}, {});
        // Destroyed at once, not at the end of the frame, so that two bikes never stand in the
        // same place. References into the old bike are dead from here on.
        if (bike) destroyNow(bike->object());
        bike = clone(Resources::loadTemplate(content::bikeTemplatePath(id)), Vec3(), Quat())->get<LqmBikeDriveSource>();
        run(1);
    }

    static void hold(Key key, bool down = true) { SimulatedInput::key(key, down); }
    static void tap(Key key) {
        // Held for two frames so that the press is seen, then one frame released so that the next
        // tap counts as a new press.
        hold(key);
        frame(2);
        hold(key, false);
        frame();
    }

    /// Stands him a step beyond that side's mount point, and presses the key.
    void askToGetOn(int side) {
        // side is -1 for the left and 1 for the right; multiplying by it pushes him 0.3 outwards
        // either way.
        player->place(bike->MountPointGround(side) + bike->LevelFrame()->right() * (0.3f * side), {});
        run(0.3);
        tap(Key::F);
    }

    /// Returns with him settled and the engine running.
    void getOn(int side = -1) {
        askToGetOn(side);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(reaches(RideState::Riding, 5));
        bike->IgnicaoAtiva()->Ligar();
        run(2);
    }

    bool reaches(RideState state, double seconds) {
        return runUntil([&] { return bike->State() == state; }, seconds);
    }

    void launch(float metresPerSecond) {
        bike->get<RigidBody>()->setVelocity(bike->BikeFlatForward() * metresPerSecond);
        run(0.05);
    }

    /// Pins the wheelie, and the speed. A pinned wheelie is no ride: the fender stands aside, as for the driver's.
    void holdWheelie(float degrees, float speed, double seconds) {
        if (const auto fender = controller().getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>())
            fender->setEnabled(false);
        // Equal bounds leave the angle no room. They stay set afterwards, and the fender stays
        // off, until the bike is replaced.
        controller().externalWheelieMin = controller().externalWheelieLimit = degrees;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            bike->get<RigidBody>()->setVelocity(bike->BikeFlatForward() * speed);
            // Moves at most 2 degrees a frame: from level, 40 takes about 20 frames, so seconds
            // must cover the climb as well as the hold.
            controller().wheelieAngle = math::moveTowards(controller().wheelieAngle, degrees, 2);
            controller().wheelieAngularVelocity = 0;
            frame();
        }
    }

    Brivo_Pro::BrivoBikeController& controller() const { return *bike->Controlador(); }
    // Looked up on each call, so a change of skin is followed.
    Ref<Animator> body() const { return LqmBikeDriveSource::FindRiderAnimator(player->object()); }
    Vec3 at(HumanBone bone) const { return body()->bone(bone)->position(); }
    /// Positive to the left.
    float lean() const { return math::deltaAngle(0, controller().bikeReferences.LeanTransform->localEulerAngles().z); }

    Ref<onfoot::CharacterMotor> player;
    Ref<LqmBikeDriveSource> bike;
};
