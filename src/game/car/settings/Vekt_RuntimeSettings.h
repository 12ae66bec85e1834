#pragma once

#include "engine/Prelude.h"

class Vekt_ChangableWheels;
class Vekt_GroundMaterials;
class Vekt_Settings;

/// Working copies of the shared assets, made on first use, so that what changes in play never alters those.
/// Each is null when its asset is missing.
struct Vekt_RuntimeSettings {
    static Asset<Vekt_Settings> VektSettingsInstance();
    static Asset<Vekt_GroundMaterials> VektGroundMaterialsInstance();
    static Asset<Vekt_ChangableWheels> VektChangableWheelsInstance();
    /// The next calls copy the assets afresh. Whoever holds a copy keeps it.
    static void Clear();
};
