#pragma once

#include "game/car/customization/Vekt_CustomizationData.h"

class Vekt_UpgradeComponent;

/// Takes an upgrade manager's state.
class IVekt_LoadoutComponent {
public:
    virtual ~IVekt_LoadoutComponent() = default;
    virtual void UpdateLoadout(const Vekt_UpgradeComponent& component) = 0;
};

/// How one car is customised: what its customiser stores, and what its managers apply.
struct Vekt_CustomizationLoadout : IVekt_LoadoutComponent {
    /// No paint was chosen; compare with `IsUnpainted`.
    static constexpr Color kNoPaint{1, 1, 1, 0};

    Color paint = kNoPaint;
    int spoiler = -1, siren = -1, wheel = -1;
    int engineLevel = 0, handlingLevel = 0, brakeLevel = 0, speedLevel = 0; ///< 0..5
    int decalIndexFront = -1, decalIndexBack = -1, decalIndexLeft = -1, decalIndexRight = -1;
    int neonIndex = -1;
    Vekt_CustomizationData customizationData;

    static bool IsUnpainted(Color color) {
        const float dr = color.r - kNoPaint.r, dg = color.g - kNoPaint.g, db = color.b - kNoPaint.b,
                    da = color.a - kNoPaint.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }

    void UpdateLoadout(const Vekt_UpgradeComponent& component) override;

    /// Reads a stored loadout. A field of the wrong kind, or a level or an index out of its range, is damage: it
    /// reads as stock and is named in `dropped`, since the next save would drop it unsaid. Fails only on text that
    /// is not a JSON object.
    static Result<Vekt_CustomizationLoadout> Read(std::string_view text, std::vector<std::string>& dropped);

    void fields(JsonFields& field) {
        field("paint", paint);
        field("spoiler", spoiler);
        field("siren", siren);
        field("wheel", wheel);
        field("engineLevel", engineLevel);
        field("handlingLevel", handlingLevel);
        field("brakeLevel", brakeLevel);
        field("speedLevel", speedLevel);
        field("decalIndexFront", decalIndexFront);
        field("decalIndexBack", decalIndexBack);
        field("decalIndexLeft", decalIndexLeft);
        field("decalIndexRight", decalIndexRight);
        field("neonIndex", neonIndex);
        field("customizationData", customizationData);
    }
};
