/*
 * Runs the player about each place of the town plan with random turns and jumps, failing if he
 * stays in the air too long or ends up stuck. Movement is set directly on the motor, and turning
 * the camera is what changes his direction.
 */
#include "content/town/TownPlan.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterControls.h"
#include "support/GameTest.h"

namespace {

using namespace onfoot;
using RoamingTest = GameTest;

/// Whether running in any of eight directions gets him away from where he is.
bool canGetAway(CharacterMotor& player, const std::function<void(double)>& run) {
    const Vec3 start = player.position();
    player.setMoveInput({0, 1});
    // Eight turns of 45 degrees make a full circle, and the search stops once he is a unit away.
    for (int way = 0; way < 8 && distance(player.position(), start) < 1; ++way) {
        player.camera->turn({45, 0});
        run(0.6);
    }
    return distance(player.position(), start) >= 1;
}

TEST_F(RoamingTest, RunningAndJumpingAboutEveryPlaceHeNeverFallsThroughOrSticks) {
    startInCity();
    CharacterCamera& camera = *Find::first<CharacterCamera>();
    CharacterMotor& player = *camera.character();
    player.get<CharacterControls>()->setEnabled(false);
    // A fixed seed repeats the same turns on every run.
    Rng rng(6);

    for (const content::town::Place& place : content::town::townPlan().places) {
        SCOPED_TRACE(place.name);
        player.place(place.placement.position + Vec3::up() * 0.3f, {});
        player.ability<RunAbility>()->tryStart();
        player.setMoveInput({0, 1});
        // 300 steps of 1/30 s are 10 s per place, with a turn every second and a jump every 1.5 s.
        for (int step = 0; step < 300; ++step) {
            if (step % 30 == 0) camera.turn({rng.range(-120.0f, 120.0f), rng.range(-30.0f, 30.0f)});
            if (step % 45 == 44) player.ability<JumpAbility>()->tryStart();
            frame(1, 1.0 / 30);
            const Vec3 at = player.position();
            ASSERT_LT(player.airTime(), 3) << at.x << " " << at.y << " " << at.z;
        }
        EXPECT_TRUE(canGetAway(player, run));
    }
}

} // namespace
