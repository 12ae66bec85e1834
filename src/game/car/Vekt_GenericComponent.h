#pragma once

#include "engine/Prelude.h"

class Vekt_GroundMaterials;
class Vekt_SceneManager;
class Vekt_Settings;

/// The base of the car code's scene helpers. Each service is fetched on first use and then kept.
class Vekt_GenericComponent : public Behaviour {
public:
    /// The working copies; see Vekt_RuntimeSettings.
    const Asset<Vekt_Settings>& VektSettings();
    const Asset<Vekt_GroundMaterials>& VektGroundMaterials();
    Ref<Vekt_SceneManager> VektSceneManager();

private:
    Transient<Asset<Vekt_Settings>> _VektSettings;
    Transient<Asset<Vekt_GroundMaterials>> _VektGroundMaterials;
    Ref<Vekt_SceneManager> _VktSceneManager;
};
