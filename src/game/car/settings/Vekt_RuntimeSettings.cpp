/*
 * Keeps one working copy of each shared asset in a static slot. Every getter goes through the same
 * helper, which copies on first use and returns that copy until Clear empties the slots.
 */
#include "game/car/settings/Vekt_RuntimeSettings.h"

#include "game/car/settings/Vekt_ChangableWheels.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_Settings.h"

namespace {

Static<Asset<Vekt_Settings>> s_settings;
Static<Asset<Vekt_GroundMaterials>> s_groundMaterials;
Static<Asset<Vekt_ChangableWheels>> s_wheels;

template <class T> Asset<T> workingCopy(Asset<T>& copy) {
    if (copy) return copy;
    // A missing asset leaves the slot empty, so the next call tries again.
    if (const Asset<T> shipped = T::Instance()) copy = makeAsset<T>(*shipped);
    return copy;
}

} // namespace

Asset<Vekt_Settings> Vekt_RuntimeSettings::VektSettingsInstance() {
    return workingCopy(*s_settings);
}

Asset<Vekt_GroundMaterials> Vekt_RuntimeSettings::VektGroundMaterialsInstance() {
    return workingCopy(*s_groundMaterials);
}

Asset<Vekt_ChangableWheels> Vekt_RuntimeSettings::VektChangableWheelsInstance() {
    return workingCopy(*s_wheels);
}

void Vekt_RuntimeSettings::Clear() {
    *s_settings = nullptr;
    *s_groundMaterials = nullptr;
    *s_wheels = nullptr;
}
