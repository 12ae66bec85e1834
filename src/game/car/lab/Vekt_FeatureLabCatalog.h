#pragma once

#include "game/car/lab/Vekt_FeatureLabEntry.h"

/// Every tunable parameter of the car package, in one fixed order: ten categories, 147 entries (43 toggles,
/// 51 sliders, 8 enums, 25 actions, 20 readouts). Holds no state: each entry reaches the car through the context.
/// One Build method a category, each in a file of its own (Catalog<Category>.cpp).
class Vekt_FeatureLabCatalog {
public:
    using Ctx = Vekt_FeatureLabContext;
    using Avail = Vekt_FeatureLabEntry::Availability;

    static Vekt_FeatureLabEntries Build();

    static void BuildAssists(Vekt_FeatureLabEntries& list);
    static void BuildEngine(Vekt_FeatureLabEntries& list);
    static void BuildDrivetrain(Vekt_FeatureLabEntries& list);
    static void BuildPhysicsAero(Vekt_FeatureLabEntries& list);
    static void BuildWheels(Vekt_FeatureLabEntries& list);
    static void BuildCamera(Vekt_FeatureLabEntries& list);
    static void BuildLights(Vekt_FeatureLabEntries& list);
    static void BuildAudioVfx(Vekt_FeatureLabEntries& list);
    static void BuildDamage(Vekt_FeatureLabEntries& list);
    static void BuildSystems(Vekt_FeatureLabEntries& list);

    static std::shared_ptr<Vekt_FeatureLabToggle> T(std::string id, Vekt_FeatureLabCategory cat, std::string name,
                                                    std::string desc, std::function<bool(const Ctx&)> get,
                                                    std::function<void(const Ctx&, bool)> set, Avail avail,
                                                    std::string availReason, std::string hint);
    static std::shared_ptr<Vekt_FeatureLabSlider> S(std::string id, Vekt_FeatureLabCategory cat, std::string name,
                                                    std::string desc, std::function<float(const Ctx&)> get,
                                                    std::function<void(const Ctx&, float)> set, std::string unit,
                                                    std::string format, float min, float max, Avail avail,
                                                    std::string availReason, std::string hint);
    static std::shared_ptr<Vekt_FeatureLabEnum> E(std::string id, Vekt_FeatureLabCategory cat, std::string name,
                                                  std::string desc, std::vector<std::string> labels,
                                                  std::function<int32_t(const Ctx&)> get,
                                                  std::function<void(const Ctx&, int32_t)> set, Avail avail,
                                                  std::string availReason, std::string hint);
    static std::shared_ptr<Vekt_FeatureLabAction> A(std::string id, Vekt_FeatureLabCategory cat, std::string name,
                                                    std::string desc, std::string buttonLabel,
                                                    std::function<void(const Ctx&)> invoke,
                                                    std::function<std::string(const Ctx&)> status, Avail avail,
                                                    std::string availReason, std::string hint);
    static std::shared_ptr<Vekt_FeatureLabReadout> R(std::string id, Vekt_FeatureLabCategory cat, std::string name,
                                                     std::string desc, std::function<std::string(const Ctx&)> read,
                                                     Avail avail, std::string availReason, std::string hint);

    /// Dents the car as a crash from that side of its own axes would, through its deformation solver.
    static void InjectPanelTestImpact(Ref<Vekt_CarController> vehicle, Vec3 localDirection);
    /// Where that local axis direction leaves the box of the car's visible body, in world space.
    static Vec3 GetVehicleSurfacePoint(Ref<Vekt_CarController> vehicle, Vec3 localDirection);
};
