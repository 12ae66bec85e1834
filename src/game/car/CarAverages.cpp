// Vekt_CarController: means over its wheels.
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

/// A mean slip below this is noise.
constexpr float kLeastSlip = 0.1f;

/// Over the attached wheels of the axles; measure takes the wheel.
template <class Measure> float meanOverAxles(std::span<const Ref<Vekt_Axle>> axles, Measure measure) {
    carMath::Mean mean;
    for (const Ref<Vekt_Axle>& axle : axles) {
        if (!axle) continue;
        axle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            // A detached wheel is left out of the count as well as the sum, so it does not drag
            // the mean down.
            if (wheel.IsAttached()) mean.add(measure(wheel));
        });
    }
    return mean.value();
}

/// Whether a differential counts only when it has a final drive to multiply or divide by.
enum class Gearing : bool { Any, Positive };

/// Over the attached wheels of the driving differentials; measure takes the collider and the final drive.
template <class Measure> float meanOverDriven(Vekt_CarController& car, Gearing gearing, Measure measure) {
    carMath::Mean mean;
    for (const Ref<Vekt_Differential>& differential : car.Differentials()) {
        if (!differential || !differential->IsDriving()) continue;
        const float finalDrive = differential->finalDriveRatio;
        // Callers that divide by the final drive ask for Positive, which keeps a ratio of zero out
        // of the division.
        if (gearing == Gearing::Positive && finalDrive <= 0) continue;
        differential->connectedAxle->ForEachWheel([&](Vekt_WheelCollider& wheel) {
            if (wheel.IsAttached()) mean.add(measure(*wheel.WheelCollider(), finalDrive));
        });
    }
    return mean.value();
}

} // namespace

// Averages over differentials, not wheels, so a driving differential counts even if its wheels are
// detached.
float Vekt_CarController::GetFinalDriveRatio() {
    carMath::Mean mean;
    for (const Ref<Vekt_Differential>& differential : Differentials())
        if (differential && differential->IsDriving()) mean.add(differential->finalDriveRatio);
    return mean.value();
}

// The same mean, narrowed to the driving differentials that are connected to the given axle.
float Vekt_CarController::GetFinalDriveRatio(Ref<Vekt_Axle> axle) {
    carMath::Mean mean;
    for (const Ref<Vekt_Differential>& differential : Differentials())
        if (differential && differential->IsDriving() && differential->connectedAxle == axle)
            mean.add(differential->finalDriveRatio);
    return mean.value();
}

// Slips keep their sign while they are averaged, so 0.3 and -0.3 cancel out. The small-value cut
// is made on the mean, not on each wheel: 0.08 becomes 0, while -0.15 is returned as it is.
float Vekt_CarController::GetAverageWheelSlip(std::span<const Ref<Vekt_Axle>> axles) {
    const float slip = meanOverAxles(axles, [](Vekt_WheelCollider& wheel) { return wheel.ForwardSlip(); });
    return math::abs(slip) < kLeastSlip ? 0 : slip;
}

// Works back from the wheels to the engine: a wheel at 500 rpm with a final drive of 4 and a gear
// ratio of 2 gives 4000. A gear ratio of zero or less gives 0.
float Vekt_CarController::GetAverageDrivenWheelEngineRPM(float gearRatio) {
    if (gearRatio <= 0) return 0;
    return meanOverDriven(*this, Gearing::Positive, [&](const WheelCollider& wheel, float finalDrive) {
        return math::abs(wheel.rpm()) * finalDrive * gearRatio;
    });
}

float Vekt_CarController::GetAverageDrivenWheelSpeed() {
    return meanOverDriven(*this, Gearing::Any, [](const WheelCollider& wheel, float) {
        return carMath::rollingSpeed(math::abs(wheel.rpm()), wheel.radius());
    });
}

// The reverse of GetAverageDrivenWheelEngineRPM: 4000 rpm through a gear ratio of 2 and a final
// drive of 4 leaves 500 rpm at the wheel, which its radius turns into a speed.
float Vekt_CarController::GetAverageDrivenWheelTargetSpeed(float rpm, float gearRatio) {
    if (rpm <= 0 || gearRatio <= 0) return 0;
    return meanOverDriven(*this, Gearing::Positive, [&](const WheelCollider& wheel, float finalDrive) {
        return carMath::rollingSpeed(rpm / gearRatio / finalDrive, wheel.radius());
    });
}

// Without the absolute value the other means take, wheels that turn opposite ways cancel each
// other.
float Vekt_CarController::GetAverageDrivenWheelRPMSigned() {
    return meanOverDriven(*this, Gearing::Any, [](const WheelCollider& wheel, float) { return wheel.rpm(); });
}

// Relies on each attached wheel having its collider.
float Vekt_CarController::GetAverageWheelRadius(std::span<const Ref<Vekt_Axle>> axles) {
    return meanOverAxles(axles, [](Vekt_WheelCollider& wheel) { return wheel.WheelCollider()->radius(); });
}

// Views the parameter as a list of one. A null axle is passed over by meanOverAxles like any
// other.
float Vekt_CarController::GetAverageWheelRadius(Ref<Vekt_Axle> axle) {
    return GetAverageWheelRadius(std::span(&axle, 1));
}

float Vekt_CarController::GetAverageWheelRPM(std::span<const Ref<Vekt_Axle>> axles) {
    return meanOverAxles(axles, [](Vekt_WheelCollider& wheel) { return math::abs(wheel.WheelCollider()->rpm()); });
}
