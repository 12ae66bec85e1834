#pragma once

#include "engine/Prelude.h"

/// Fits its rectangle to the part of the screen that no notch or system bar covers.
class Vekt_UI_MobileSafeArea : public Behaviour {
public:
    bool applyHorizontal = true;
    bool applyVertical = true;
    float extraPadding = 0; ///< Pixels.

    void onEnable() { Apply(); }
    void onUpdate();

private:
    struct Offsets {
        Vec2 lower, upper;
    };

    void Apply();

    std::optional<Offsets> authoredOffsets;
    Rect lastSafeArea;
    Vec2 lastScreenSize;
};
