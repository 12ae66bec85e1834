/*
 * Hands out the shared settings, ground materials and scene manager, keeping each in a field after
 * the first successful fetch. An empty result is not final: the next call asks again.
 */
#include "game/car/Vekt_GenericComponent.h"

#include "game/car/Vekt_SceneManager.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"

const Asset<Vekt_Settings>& Vekt_GenericComponent::VektSettings() {
    if (!_VektSettings) _VektSettings = Vekt_RuntimeSettings::VektSettingsInstance();
    return _VektSettings;
}

const Asset<Vekt_GroundMaterials>& Vekt_GenericComponent::VektGroundMaterials() {
    if (!_VektGroundMaterials) _VektGroundMaterials = Vekt_RuntimeSettings::VektGroundMaterialsInstance();
    return _VektGroundMaterials;
}

Ref<Vekt_SceneManager> Vekt_GenericComponent::VektSceneManager() {
    if (!_VktSceneManager) _VktSceneManager = Vekt_SceneManager::Instance();
    return _VktSceneManager;
}
