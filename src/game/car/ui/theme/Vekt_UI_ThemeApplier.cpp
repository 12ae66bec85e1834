/*
 * Shows a chosen theme by exchanging picture sprites, and keeps the choice in the settings. Both
 * enabling and SetTheme end in ApplyTheme, which starts again from the recorded default sprites
 * each time.
 */
#include "game/car/ui/theme/Vekt_UI_ThemeApplier.h"

#include "engine/platform/Settings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"

void Vekt_UI_ThemeApplier::onEnable() {
    if (Settings::has(themePrefKey)) activeTheme = Settings::getInt(themePrefKey, activeTheme);
    ApplyTheme();
}

void Vekt_UI_ThemeApplier::SetTheme(int index) {
    // With three themes, 5 becomes 3 and -1 becomes 0, which means no theme.
    activeTheme = std::clamp(index, 0, int(themes.size()));
    Settings::setInt(themePrefKey, activeTheme);
    ApplyTheme();
}

void Vekt_UI_ThemeApplier::ApplyTheme() {
    // Must come first: swaps are looked up by original sprite, so a picture still showing theme 1
    // would find no match in theme 2.
    for (const auto& [picture, sprite] : defaultSprites)
        if (picture) picture->setSprite(sprite);
    if (activeTheme >= 1 && activeTheme <= int(themes.size()) && !themes[size_t(activeTheme - 1)].spritePairs.empty()) {
        std::map<const Sprite*, Asset<Sprite>> swaps;
        for (const Vekt_UI_Theme::SpritePair& pair : themes[size_t(activeTheme - 1)].spritePairs)
            if (pair.original && pair.themed) swaps.emplace(pair.original.get(), pair.themed);
        for (const Ref<Picture>& picture : getAllInChildren<Picture>(Inactive::Include)) {
            const auto found = picture->sprite() ? swaps.find(picture->sprite().get()) : swaps.end();
            if (found == swaps.end()) continue;
            // emplace keeps an existing entry, so the first recorded default stays.
            defaultSprites.emplace(picture, picture->sprite());
            picture->setSprite(found->second);
        }
    }
    if (themeDropdown) themeDropdown->setValueSilently(activeTheme);
}
