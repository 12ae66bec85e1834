#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/replay/RecordedClip.h"

/// Records a drive, and replays one by feeding the car its commands and forcing its velocities.
class Vekt_Recorder : public Vekt_Component {
public:
    static constexpr int kOrder = -11;

    enum class RecorderMode { Neutral, Play, Record };

    /// The clip last saved or chosen.
    std::shared_ptr<const RecordedClip> recorded;
    RecorderMode mode = RecorderMode::Neutral;

    /// Starts recording, or ends it and saves the clip.
    void Record();
    /// Starts or ends the replay of `recorded`. A recording under way is dropped.
    void Play();
    void Play(std::shared_ptr<const RecordedClip> clip);
    void Stop();
    /// While assembling a car: gives it an empty clip named after the car.
    void Reset();

    void Reload() override { mode = RecorderMode::Neutral; }
    void onPhysicsStep();

private:
    void TakeFrame(Vekt_CarController& car);
    void SaveRecord();
    void OverrideVehicle(bool overridden);
    void FeedCar(const VehicleInput& frame);
    Routine Replay(std::shared_ptr<const RecordedClip> clip);
    Routine Revel(std::shared_ptr<const RecordedClip> clip);

    RecordedClip m_take;
    RoutineHandle m_inputReplay, m_velocityReplay;
};
