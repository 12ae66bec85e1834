#pragma once

#include "engine/Prelude.h"

namespace engine {
class Dropdown;
class Picture;
class Sprite;
} // namespace engine

/// A look for the car screens: each original sprite has its themed twin.
struct Vekt_UI_Theme {
    struct SpritePair {
        Asset<Sprite> original, themed;
    };
    std::string themeName = "New Theme"; // not translated
    std::vector<SpritePair> spritePairs;
};

/// Swaps the sprites of every picture under it for those of the chosen theme, and remembers the choice.
class Vekt_UI_ThemeApplier : public Behaviour {
public:
    static constexpr const char* themePrefKey = "Vekt_ModernUITheme";

    std::vector<Vekt_UI_Theme> themes;
    int activeTheme = 0; ///< 0 for none, k for `themes[k - 1]`.
    Ref<Dropdown> themeDropdown;

    void SetTheme(int index);
    void ApplyTheme();

    void onEnable();

private:
    Transient<std::map<Ref<Picture>, Asset<Sprite>>> defaultSprites; ///< What each had before any theme.
};
