#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Gui.h"

#include <array>
#include <optional>
#include <tuple>
#include <utility>

class Vekt_CarController;
class Vekt_SceneManager;
class Vekt_Stability;

/// What the driving benches do alike to the car under test: spawn it, set it back, drive it by input override and
/// read it. Missing pieces leave things as they are.
namespace Vekt_BenchCar {

/// The four wheels in the order front-left, front-right, rear-left, rear-right.
inline constexpr std::array<const char*, 4> kWheelLabels{"FL", "FR", "RL", "RR"};

struct Wheels {
    std::array<float, 4> forwardSlip{};
    std::array<float, 4> sidewaysSlip{};
    std::array<float, 4> brakeTorque{};
    std::array<float, 4> motorTorque{};

    auto Columns() const { return std::tie(forwardSlip, sidewaysSlip, brakeTorque, motorTorque); }
};

/// The spawn point lifted 0.5 m, or (0, 1.5, 0) unturned without one.
std::pair<Vec3, Quat> SpawnPose(const Ref<Transform>& spawnPoint);
/// A fresh copy of the demo car at `selectedIndex` (clamped into the list) in place of the player car, registered,
/// controllable and running, or none when its template is missing; nothing happens without a list.
std::optional<Ref<Vekt_CarController>> Spawn(int& selectedIndex, const Ref<Transform>& spawnPoint,
                                             const Ref<Vekt_SceneManager>& manager);
/// Back at the spawn pose at rest, taking its own inputs again.
void Reset(const Ref<Vekt_CarController>& car, const Ref<Transform>& spawnPoint);
void Override(const Ref<Vekt_CarController>& car, float throttle, float brake, float steer, float handbrake);
void Release(const Ref<Vekt_CarController>& car);
/// Degrees about the world up from the nose to the velocity, positive to the right; 0 nearly at rest.
float DriftAngle(const Ref<Vekt_CarController>& car);
/// The wheels of the stability part's axles; a missing one reads 0.
Wheels ReadWheels(const Vekt_Stability& stability);

/// The benches' panel styles, copied from the skin on the first draw.
struct Styles {
    GuiStyle title, header, pass, fail, active, label, box, smallLabel;
    bool initialized = false;

    void Init(const Gui& gui);
};

/// A bench sample's four wheel columns.
template <class Sample> Wheels WheelsOf(const Sample& sample) {
    return {sample.forwardSlip, sample.sidewaysSlip, sample.brakeTorque, sample.motorTorque};
}

/// With a demo-car list: "Vehicle", the selected car's name between "<" and ">" (which wrap round the list, but not
/// while `locked`) and "Spawn Vehicle" (`spawnHeight` high, dead while `locked`). True when that was pressed.
bool DrawVehicleSelector(Gui& gui, const Styles& styles, float areaWidth, int& selectedIndex, bool locked,
                         float spawnHeight);
/// A bench's status in `style`, broken onto more lines where the panel is too narrow for it, so none is cut short.
void DrawStatus(Gui& gui, const std::string& status, const GuiStyle& style);
/// The telemetry's row of ESP, ABS and TCS lamps, lit in the active style.
void DrawAidLamps(Gui& gui, const Styles& styles, bool esp, bool abs, bool tcs);
/// The telemetry's wheel table: slips beyond 0.3 in the fail style, brakes above 10 N·m in the active one.
void DrawWheelTable(Gui& gui, const Styles& styles, const Wheels& wheels);

} // namespace Vekt_BenchCar
