#pragma once

#include "engine/Prelude.h"

/// What a newly fitted lamp starts with, by its kind.
struct Vekt_LightSetupData {
    float defaultIntensityForHeadlights = 2.5f;
    float defaultIntensityForBrakeLights = 1;
    float defaultIntensityForReverseLights = 1;
    float defaultIntensityForIndicatorLights = 1;
    Color headlightColor{1, 1, 0.9f, 1};
    Color brakelightColor{1, 0.1f, 0.05f, 1};
    Color taillightColor{1, 0.05f, 0.05f, 1};
    Color reverselightColor{0.9f, 1, 1, 1};
    Color indicatorColor{1, 0.5f, 0, 1};
    bool useLensFlares = true;
    Asset<Resource> lensFlareAsset; ///< The look of the flare; none for the engine's own.
};

/// Marks the template of a lamp's housing.
class Vekt_LightBox : public Behaviour {};
