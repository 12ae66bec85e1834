#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/drivetrain/Vekt_Output.h"

/// Multiplies the torque by the gear's ratio and shares it among the differentials. A shift passes through neutral.
class Vekt_Gearbox : public Vekt_Component {
public:
    static constexpr int kOrder = -5;
    static constexpr int kReverseGear = -1;

    enum class GearState { Park, InReverseGear, Neutral, InForwardGear };
    enum class TransmissionType { Manual, Automatic, Automatic_DNRP };
    enum class SemiAutomaticDNRPGear { D, N, R, P };

    struct CurrentGearState {
        GearState gearState = GearState::InForwardGear;
    };

    std::vector<float> gearRatios{4.35f, 2.5f, 1.66f, 1.23f, 1, 0.85f};
    bool useDedicatedReverseRatio = false;
    float reverseGearRatio = 0; ///< Positive.

    bool overrideGear = false;
    int currentGear = 0; ///< 0 is first, and reverse too.
    float gearInput = 0; ///< 1 while a gear drives.
    bool forceToNGear = false;
    bool forceToRGear = false;
    CurrentGearState currentGearState;
    GearState defaultGearState = GearState::InForwardGear;

    float shiftingTime = 0.2f;
    float maxSpeedToShiftReverse = 20; ///< km/h
    bool shiftingNow = false;
    bool dontShiftTimer = true; ///< Automatic shifts pause after each shift.
    float lastTimeShifted = 0;  ///< The seconds left of that pause.

    bool automaticTransmission = true; ///< Only remembered: `transmissionType` decides.
    TransmissionType transmissionType = TransmissionType::Automatic;
    SemiAutomaticDNRPGear automaticGearSelector = SemiAutomaticDNRPGear::D;
    float shiftThreshold = 0.8f; ///< The share of a gear's speed from which it may shift up.
    float shiftUpRPM = 5500;
    float shiftDownRPM = 2750;

    float receivedTorqueAsNM = 0;
    float producedTorqueAsNM = 0;
    Vekt_Event_Output outputEvent;
    Vekt_Output output;

    /// Negative in reverse.
    float CurrentGearRatio() const;
    float ReverseGearRatio() const;
    float LastForwardGearRatio() const { return gearRatios.empty() ? 0 : gearRatios.back(); }
    bool IsInReverseGear() const { return currentGearState.gearState == GearState::InReverseGear; }
    /// The selector is in use and on P.
    bool IsParked() const;
    /// Each gear's km/h at the rev limit.
    const std::vector<float>& TargetSpeeds();
    const std::vector<float>& GearRPMs();
    /// The lowest gear that can hold the car's speed, else the top one.
    int FindEligibleGear();

    void ReceiveOutput(const Vekt_Output& received) { receivedTorqueAsNM = received.NM; }
    // All are ignored during a shift.
    void ShiftToGear(int gear);
    void ShiftUp();
    void ShiftDown();
    void ShiftReverse();
    /// Into neutral, or out of it.
    void ShiftToN();

    /// A stock set of ratios for one to eight gears; any other count gets ratios of 0.
    void InitGears(int count);
    void OverrideGear(int gear, float input, GearState state);
    void DisableOverride() { overrideGear = false; }

    void Reload() override;
    void onUpdate();
    void onPhysicsStep();

private:
    int GearCount() const { return int(gearRatios.size()); }
    int ClampGear(int gear) const { return math::clamp(gear, 0, math::max(GearCount() - 1, 0)); }
    bool SelectorAllows(SemiAutomaticDNRPGear position) const;
    bool MayShiftInSequence() const;
    void UpdateGearState(const Vekt_CarController& car);
    void ShiftAutomatically(const Vekt_CarController& car);
    Routine Shift(int gear);

    std::vector<float> targetSpeeds;
    std::vector<float> gearRPMs;
};

const char* nameOf(Vekt_Gearbox::TransmissionType type);
const char* nameOf(Vekt_Gearbox::SemiAutomaticDNRPGear position);
