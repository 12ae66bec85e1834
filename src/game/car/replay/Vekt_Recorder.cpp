/*
 * Stores a car's commands, gear, lights, pose and velocities once per physics step in a take, and
 * plays a clip back through two routines side by side: Replay feeds the commands while Revel sets
 * the velocities. `mode` is the state they share: both check it before each frame and end once it
 * is no longer Play. Whichever ends calls Stop, which hands the car back to its own inputs and
 * gearbox. A finished take becomes a shared clip that joins the library and goes to disk.
 */
#include "game/car/replay/Vekt_Recorder.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_RecordIO.h"
#include "game/car/replay/Vekt_Records.h"
#include "game/car/settings/Vekt_Settings.h"

void Vekt_Recorder::Record() {
    if (mode == RecorderMode::Record) {
        mode = RecorderMode::Neutral;
        SaveRecord();
    } else {
        mode = RecorderMode::Record;
        // A recording dropped by Play leaves its frames in `m_take`, and the new take must not
        // begin with them.
        m_take = {};
    }
}

void Vekt_Recorder::Play() {
    const Ref<Vekt_CarController> car = CarController();
    if (!recorded || !car) return;
    if (mode == RecorderMode::Play) return Stop();

    // A replay that was ended in this very step has not noticed yet, and would run beside the new one.
    m_inputReplay.stop();
    m_velocityReplay.stop();
    // Must be Play before the routines first look at it, or they would end without feeding a
    // frame.
    mode = RecorderMode::Play;
    OverrideVehicle(true);
    // Each routine holds its own shared pointer to the clip, so its frames stay alive even if
    // `recorded` is changed during the replay.
    m_inputReplay = startRoutine(Replay(recorded));
    // Only the first stored pose is used. From there the car is moved by its commands and
    // velocities, so it has to start where the recording did.
    if (!recorded->transforms.empty())
        car->transform()->setPose(recorded->transforms[0].position, recorded->transforms[0].rotation);
    m_velocityReplay = startRoutine(Revel(recorded));
}

void Vekt_Recorder::Play(std::shared_ptr<const RecordedClip> clip) {
    recorded = std::move(clip);
    if (!recorded) return;
    if (VektSettings() && VektSettings()->verboseLog) Log::info("Replaying record {}", recorded->recordName);
    Play();
}

// Does not stop the routines itself: they see the new mode when they next resume, leave their
// loops and call this once more, which sets the same values again.
void Vekt_Recorder::Stop() {
    mode = RecorderMode::Neutral;
    OverrideVehicle(false);
}

void Vekt_Recorder::Reset() {
    // A clip with a name of its own is kept; only a missing clip or one still called `kNewName` is
    // replaced.
    if (recorded && recorded->recordName != RecordedClip::kNewName) return;
    // `recorded` points to a const clip, so the renaming is done on a copy that then takes its
    // place.
    RecordedClip clip = recorded ? *recorded : RecordedClip();
    if (const auto car = getInParent<Vekt_CarController>(Inactive::Include)) clip.recordName = car->name();
    recorded = std::make_shared<RecordedClip>(std::move(clip));
}

void Vekt_Recorder::onPhysicsStep() {
    if (mode == RecorderMode::Record && CarController()) TakeFrame(*CarController());
    // Set again each step, so that a flag cleared elsewhere during a replay is back by the next
    // one.
    if (mode == RecorderMode::Play) OverrideVehicle(true);
}

void Vekt_Recorder::TakeFrame(Vekt_CarController& car) {
    // Leaving before the first push keeps the three lists equally long, so one index means the
    // same physics step in all of them.
    if (!car.Gearbox() || !car.Rigid()) return;
    m_take.inputs.push_back({.throttleInput = car.throttleInput_P,
                             .brakeInput = car.brakeInput_P,
                             .steerInput = car.steerInput_P,
                             .handbrakeInput = car.handbrakeInput_P,
                             .clutchInput = car.clutchInput_P,
                             .nosInput = car.nosInput_P,
                             .direction = car.direction,
                             .currentGear = car.currentGear,
                             .gearInput = 1,
                             .gearState = car.Gearbox()->currentGearState.gearState,
                             .NGear = car.NGearNow,
                             .lowBeamHeadLightsOn = car.lowBeamLights,
                             .highBeamHeadLightsOn = car.highBeamLights,
                             .indicatorsLeft = car.indicatorsLeftLights,
                             .indicatorsRight = car.indicatorsRightLights,
                             .indicatorsAll = car.indicatorsAllLights});
    const RigidBody& body = *car.Rigid();
    m_take.transforms.push_back({body.position(), body.rotation()});
    m_take.rigids.push_back({body.velocity(), body.angularVelocity()});
}

void Vekt_Recorder::SaveRecord() {
    if (VektSettings() && VektSettings()->verboseLog) Log::info("Record saved!");
    const Asset<Vekt_Records> library = Vekt_Records::Instance();
    if (!library || !CarController()) return;
    // The number is the library's size before this clip joins it: with 12 clips there, a car named
    // "Coupe" gives "12_Coupe".
    m_take.recordName = std::to_string(library->records.size()) + "_" + CarController()->name();
    // Moves the frames out and leaves an empty take behind. The recorder and the library then
    // share this one clip.
    recorded = std::make_shared<RecordedClip>(std::exchange(m_take, {}));
    library->records.push_back(recorded);
    Vekt_RecordIO::Save(*recorded);
}

void Vekt_Recorder::OverrideVehicle(bool overridden) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    if (const Ref<Vekt_Input> input = car->Inputs())
        input->overridePlayerInputs = input->overrideExternalInputs = overridden;
    if (const Ref<Vekt_Gearbox> gearbox = car->Gearbox()) gearbox->overrideGear = overridden;
}

void Vekt_Recorder::FeedCar(const VehicleInput& frame) {
    Vekt_CarController& car = *CarController();
    OverrideVehicle(true);
    if (const Ref<Vekt_Input> input = car.Inputs())
        input->OverrideInputs(Vekt_Inputs{frame.throttleInput, frame.brakeInput, frame.steerInput, frame.handbrakeInput,
                                          frame.clutchInput, frame.nosInput});
    if (const Ref<Vekt_Gearbox> gearbox = car.Gearbox())
        gearbox->OverrideGear(frame.currentGear, frame.gearInput, frame.gearState);
    // The lights have no override flag here; their switches are simply written anew with each
    // frame.
    if (const Ref<Vekt_Lights> lights = car.Lights()) {
        lights->lowBeamHeadlights = frame.lowBeamHeadLightsOn;
        lights->highBeamHeadlights = frame.highBeamHeadLightsOn;
        lights->indicatorsLeft = frame.indicatorsLeft;
        lights->indicatorsRight = frame.indicatorsRight;
        lights->indicatorsAll = frame.indicatorsAll;
    }
}

// TakeFrame stores one frame per physics step and this spends one per step, so a clip runs at its
// recorded pace: 250 frames at a step of 0.02 s last 5 s.
Routine Vekt_Recorder::Replay(std::shared_ptr<const RecordedClip> clip) {
    for (const VehicleInput& frame : clip->inputs) {
        if (mode != RecorderMode::Play) break;
        FeedCar(frame);
        co_await physicsStep();
    }
    Stop();
}

Routine Vekt_Recorder::Revel(std::shared_ptr<const RecordedClip> clip) {
    // Held for the whole replay and tested before each frame, so the loop ends if the body goes
    // away meanwhile.
    const Ref<RigidBody> body = CarController()->Rigid();
    for (const VehicleVelocity& frame : clip->rigids) {
        if (mode != RecorderMode::Play || !body) break;
        body->setVelocity(frame.velocity);
        body->setAngularVelocity(frame.angularVelocity);
        co_await physicsStep();
    }
    Stop();
}
