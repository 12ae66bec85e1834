/*
 * Lends the scene's map profile to the minimap system for as long as this component lives.
 */
#pragma once

#include "framework/minimap/HalvikMarksSystem.h"

namespace minimap {

/// Gives the minimap the map of its scene.
class HalvikMarksSceneManager : public Behaviour {
public:
    Asset<HmkMapProfile> profile;

    void onStart() {
        if (const auto system = HalvikMarksSystem::Instance()) system->currentMinimapProfile = profile;
    }

    void onDestroy() {
        const auto system = HalvikMarksSystem::Instance();
        // A scene that started meanwhile may have set its own profile, which must stay.
        if (system && system->currentMinimapProfile == profile) system->currentMinimapProfile = nullptr;
    }
};

} // namespace minimap
