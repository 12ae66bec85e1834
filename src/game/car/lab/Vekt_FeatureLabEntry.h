#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class Vekt_Camera;
class Vekt_CarController;
class Vekt_Settings;

enum class Vekt_FeatureLabCategory : int32_t {
    Assists = 0,
    Engine = 1,
    Drivetrain = 2,
    PhysicsAero = 3,
    Wheels = 4,
    Camera = 5,
    Lights = 6,
    AudioVfx = 7,
    Damage = 8,
    Systems = 9,
};

/// How every entry reaches the player car: computed on each use, so it always speaks of the current one.
class Vekt_FeatureLabContext {
public:
    /// The scene manager's player car; null without one.
    Ref<Vekt_CarController> V() const;
    /// The run-time copy of the package settings.
    Vekt_Settings* S() const;
    Ref<Vekt_Camera> Cam() const;
};

/// A captured default: a flag, a float or an integer.
using Vekt_FeatureLabValue = std::variant<bool, float, int32_t>;

/// One tunable parameter of the car. Accessors are stateless and test nothing: only the availability test guards
/// them, and a missing part makes them throw, which their callers catch per entry.
class Vekt_FeatureLabEntry {
public:
    using Availability = std::function<bool(const Vekt_FeatureLabContext&)>;

    virtual ~Vekt_FeatureLabEntry() = default;

    std::string id;
    std::string name;
    std::string description;
    Vekt_FeatureLabCategory category = Vekt_FeatureLabCategory::Assists;
    std::string vehicleHint;
    std::string availabilityReason;
    Availability availability;

    /// False without a car; an availability test that throws counts as false.
    bool IsAvailable(const Vekt_FeatureLabContext* ctx) const;

    virtual std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const = 0;
    virtual void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const = 0;
};

class Vekt_FeatureLabToggle final : public Vekt_FeatureLabEntry {
public:
    std::function<bool(const Vekt_FeatureLabContext&)> get;
    std::function<void(const Vekt_FeatureLabContext&, bool)> set;

    std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const override;
    void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const override;
};

class Vekt_FeatureLabSlider final : public Vekt_FeatureLabEntry {
public:
    std::function<float(const Vekt_FeatureLabContext&)> get;
    std::function<void(const Vekt_FeatureLabContext&, float)> set;
    float min = 0;
    float max = 1;
    std::string unit;
    std::string format = "0.##";

    std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const override;
    void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const override;
};

class Vekt_FeatureLabEnum final : public Vekt_FeatureLabEntry {
public:
    std::vector<std::string> labels;
    std::function<int32_t(const Vekt_FeatureLabContext&)> get;
    std::function<void(const Vekt_FeatureLabContext&, int32_t)> set;

    std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const override;
    void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const override;
};

class Vekt_FeatureLabAction final : public Vekt_FeatureLabEntry {
public:
    std::string buttonLabel = "Run";
    std::function<void(const Vekt_FeatureLabContext&)> invoke;
    /// May be empty.
    std::function<std::string(const Vekt_FeatureLabContext&)> status;

    std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const override;
    void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const override;
};

class Vekt_FeatureLabReadout final : public Vekt_FeatureLabEntry {
public:
    std::function<std::string(const Vekt_FeatureLabContext&)> read;

    std::optional<Vekt_FeatureLabValue> CaptureValue(const Vekt_FeatureLabContext& ctx) const override;
    void RestoreValue(const Vekt_FeatureLabContext& ctx, const Vekt_FeatureLabValue& value) const override;
};

using Vekt_FeatureLabEntries = std::vector<std::shared_ptr<Vekt_FeatureLabEntry>>;
