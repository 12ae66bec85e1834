#pragma once

#include "engine/Prelude.h"

/// The templates of the customisation pages, for screens that build their pages from them.
class Vekt_CustomizationSetups : public Resource {
public:
    static Asset<Vekt_CustomizationSetups> Instance();

    Ref<SceneObject> customization, decals, neons, paints, sirens, spoilers, upgrades, wheels;
};
