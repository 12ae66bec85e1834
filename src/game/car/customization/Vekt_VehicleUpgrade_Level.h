#pragma once

#include "game/car/Vekt_Component.h"

/// What the four level components share: a level 0..5 that scales one value of the car between its stock value and
/// that value times `efficiency`.
class Vekt_VehicleUpgrade_Level : public Vekt_Component {
public:
    static constexpr int kMaximumLevel = 5;

    /// Stock + (stock × efficiency − stock) × clamp01(level / 5).
    static float Scaled(float stock, float efficiency, int level) {
        return stock + (stock * efficiency - stock) * math::clamp01(float(level) / kMaximumLevel);
    }
    /// A level above 5 is ignored; one below 0 is kept as it is.
    static void SetLevel(int& field, int level) {
        if (level <= kMaximumLevel) field = level;
    }

protected:
    /// Takes the car's value as the stock one the first time, then writes the scaled value.
    static void ScaleInto(float& value, float& stock, float efficiency, int level) {
        if (stock <= 0) stock = value;
        value = Scaled(stock, efficiency, level);
    }
    static void RestoreInto(float& value, float& stock) {
        if (stock <= 0) stock = value;
        value = stock;
    }
    /// Logs and switches the component off when what it scales is missing.
    bool Require(bool present, const char* error) {
        if (present) return true;
        Log::error("{}", error);
        setEnabled(false);
        return false;
    }
};
