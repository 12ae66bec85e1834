// The driving sections of the audio probe. Until each is written it records a failed check, so that a run on a car
// never reads as a pass for what it did not hear.
#include "game/car/selftest/audio/Vekt_AudioProbe.h"

Routine Vekt_AudioProbe::RunSlowMotionSilence() {
    Check("audio-slowmo-no-silence", false, "SKIPPED: the slow-motion section is not written yet");
    co_return;
}

Routine Vekt_AudioProbe::RunTorqueLoad() {
    Check("audio-load-torque-limiter-idle", false, "SKIPPED: the torque-load section is not written yet");
    co_return;
}

Routine Vekt_AudioProbe::RunEventOneShots() {
    Check("audio-blowoff-not-dropped", false, "SKIPPED: the event one-shot section is not written yet");
    co_return;
}
