// Vekt_Input: what the driving buttons do to the car.
// Nothing in this file is translated: the messages are for the input debugger.
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_InputManager.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/trailer/Vekt_TrailerController.h"

namespace {

using Buttons = Vekt_InputManager;
using Car = Vekt_CarController;

// Null stands for a missing addons manager as well as a missing recorder, so callers need a single
// check.
Ref<Vekt_Recorder> recorderOf(Car& car) {
    return car.OtherAddonsManager() ? car.OtherAddonsManager()->Recorder() : nullptr;
}

} // namespace

/// The handler takes the car and the event's arguments, and runs only while the player drives this car.
template <class... Args, class Handler> void Vekt_Input::Listen(Event<Args...>& event, Handler handler) {
    // The test runs at each press and not when subscribing, so a car that passes to another driver
    // stops reacting while its listeners stay in place.
    const auto whileDriven = [this, handler](Args... args) {
        const Ref<Car> car = CarController();
        if (car && car->IsControllableByPlayer()) handler(*car, args...);
    };
    // The token is stored beside its event because onDisable walks this list to remove the
    // listeners. One added without an entry here would go on firing after the component is
    // disabled.
    m_subscriptions.emplace_back(&event, event.add(this, whileDriven));
}

// Without settings, or with the debugger switched off, the message is dropped; the button's action
// does not depend on it.
void Vekt_Input::Inform(const std::string& message) {
    if (VektSettings() && VektSettings()->useInputDebugger) Vekt_Events::Event_OnVektUIInformer(message);
}

void Vekt_Input::InformSwitched(const char* what, bool state) {
    Inform(std::string("Switched ") + what + " To " + (state ? "True" : "False"));
}

void Vekt_Input::ListenToEngineButtons() {
    Listen(*Buttons::OnStartEngine, [this](Car& car) {
        const Ref<Vekt_Engine> motor = car.Engine();
        if (!motor) return;
        // The message is chosen before the engine is touched, since it must tell what the press is
        // about to do and the calls below may change `engineRunning`.
        Inform(motor->engineRunning ? "Killing Engine" : "Starting Engine");
        if (motor->engineRunning)
            motor->StopEngine();
        else
            motor->StartEngine();
    });
    // Unlike the start button, which toggles, this one only stops, and it reports so even when the
    // engine was already off.
    Listen(*Buttons::OnStopEngine, [this](Car& car) {
        if (!car.Engine()) return;
        car.Engine()->StopEngine();
        Inform("Stopped Engine");
    });
}

void Vekt_Input::ListenToAidButtons() {
    // Takes a pointer to member and not the address of a flag, so each press finds the flag in the
    // Stability part the car has at that moment, and does nothing if there is none.
    const auto toggles = [this](Event<>& button, bool Vekt_Stability::*aid, const char* what) {
        Listen(button, [this, aid, what](Car& car) {
            if (!car.Stability()) return;
            bool& on = (*car.Stability()).*aid;
            on = !on;
            InformSwitched(what, on);
        });
    };
    toggles(Buttons::OnSteeringHelper, &Vekt_Stability::steeringHelper, "Steering Helper");
    toggles(Buttons::OnTractionHelper, &Vekt_Stability::tractionHelper, "Traction Helper");
    toggles(Buttons::OnAngularDragHelper, &Vekt_Stability::angularDragHelper, "Angular Drag Helper");
    toggles(Buttons::OnABS, &Vekt_Stability::ABS, "ABS");
    toggles(Buttons::OnESP, &Vekt_Stability::ESP, "ESP");
    toggles(Buttons::OnTCS, &Vekt_Stability::TCS, "TCS");
}

void Vekt_Input::ListenToGearButtons() {
    // The action works the gearbox and returns what to report.
    const auto works = [this](auto& button, auto action) {
        // The event's own arguments follow the gearbox, so one wrapper serves buttons that carry
        // nothing, a gear number or a selector position. A car without a gearbox neither acts nor
        // reports.
        Listen(*button, [this, action](Car& car, auto... args) {
            if (car.Gearbox()) Inform(action(*car.Gearbox(), args...));
        });
    };
    works(Buttons::OnGearShiftedUp, [](Vekt_Gearbox& gearbox) {
        gearbox.ShiftUp();
        return "Shifted Up";
    });
    works(Buttons::OnGearShiftedDown, [](Vekt_Gearbox& gearbox) {
        gearbox.ShiftDown();
        return "Shifted Down";
    });
    works(Buttons::OnGearShiftedTo, [](Vekt_Gearbox& gearbox, int gear) {
        gearbox.ShiftToGear(gear);
        return "Shifted To: " + std::to_string(gear);
    });
    works(Buttons::OnGearShiftedToN, [](Vekt_Gearbox& gearbox) {
        gearbox.ShiftToN();
        // Read after the call, because the message names the state that the shift left behind: any
        // state but Neutral is reported as having left it.
        return gearbox.currentGearState.gearState == Vekt_Gearbox::GearState::Neutral ? "Shifted To N"
                                                                                      : "Shifted From N";
    });
    works(Buttons::OnGearToggle, [](Vekt_Gearbox& gearbox, Vekt_Gearbox::TransmissionType type) {
        gearbox.transmissionType = type;
        return std::string("Automatic Gearbox = ") + nameOf(type);
    });
    // Picking a position also changes the transmission type, whatever it was before. From then on
    // Vekt_Input no longer engages reverse by the brake or swaps the pedals of a geared car, as
    // both work only in the plain Automatic type.
    works(Buttons::OnAutomaticGear, [](Vekt_Gearbox& gearbox, Vekt_Gearbox::SemiAutomaticDNRPGear position) {
        gearbox.transmissionType = Vekt_Gearbox::TransmissionType::Automatic_DNRP;
        gearbox.automaticGearSelector = position;
        return std::string("Automatic Gearbox = ") + nameOf(position);
    });
}

void Vekt_Input::ListenToLightButtons() {
    enum class Kind { Beam, Indicator };
    const auto toggles = [this](Event<>& button, Kind kind, bool Vekt_Lights::*lamp, const char* what) {
        Listen(button, [this, kind, lamp, what](Car& car) {
            if (!car.Lights()) return;
            Vekt_Lights& lights = *car.Lights();
            // Worked out before the indicators are cleared. Afterwards the flag would read false
            // every time, and pressing a lit indicator could never switch it off.
            const bool on = !(lights.*lamp);
            // Keeps at most one of the three indicator flags set: with left lit, pressing right
            // leaves only right, and pressing right again leaves none. Beams skip this, so low and
            // high can be on together.
            if (kind == Kind::Indicator) lights.indicatorsLeft = lights.indicatorsRight = lights.indicatorsAll = false;
            lights.*lamp = on;
            InformSwitched(what, on);
        });
    };
    toggles(Buttons::OnPressedLowBeamLights, Kind::Beam, &Vekt_Lights::lowBeamHeadlights, "Low Beam Lights");
    toggles(Buttons::OnPressedHighBeamLights, Kind::Beam, &Vekt_Lights::highBeamHeadlights, "High Beam Lights");
    toggles(Buttons::OnPressedLeftIndicatorLights, Kind::Indicator, &Vekt_Lights::indicatorsLeft, "Left Indicators");
    toggles(Buttons::OnPressedRightIndicatorLights, Kind::Indicator, &Vekt_Lights::indicatorsRight, "Right Indicators");
    toggles(Buttons::OnPressedIndicatorLights, Kind::Indicator, &Vekt_Lights::indicatorsAll, "All Indicators");
}

void Vekt_Input::ListenToAddonButtons() {
    using Mode = Vekt_Recorder::RecorderMode;
    Listen(*Buttons::OnTrailerDetach, [this](Car& car) {
        const Ref<Vekt_TrailerAttacher> hitch =
            car.OtherAddonsManager() ? car.OtherAddonsManager()->TrailAttacher() : nullptr;
        // With no hitch or nothing attached the press passes without a message.
        if (!hitch || !hitch->attachedTrailer) return;
        hitch->attachedTrailer->DetachTrailer();
        Inform("Trailer Detached");
    });
    Listen(*Buttons::OnRecord, [this](Car& car) {
        const Ref<Vekt_Recorder> recorder = recorderOf(car);
        if (!recorder) return;
        recorder->Record();
        // The same button starts and stops, so the mode is read after Record() has changed it;
        // reading it earlier would report the opposite.
        Inform(recorder->mode == Mode::Record ? "Recording Started" : "Recording Stopped");
    });
    Listen(*Buttons::OnReplay, [this](Car& car) {
        const Ref<Vekt_Recorder> recorder = recorderOf(car);
        if (!recorder) return;
        // Works like the record button: the message depends on the mode that Play() leaves.
        recorder->Play();
        Inform(recorder->mode == Mode::Play ? "Replaying Started" : "Replaying Stopped");
    });
}
