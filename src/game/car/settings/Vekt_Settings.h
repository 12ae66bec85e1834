#pragma once

#include "engine/Prelude.h"
#include "game/car/lights/Vekt_LightSetupData.h"
#include "game/car/settings/Vekt_BehaviorType.h"

namespace engine {

class Material;
class SoundClip;
class SoundGroup;
} // namespace engine

/// The settings that all cars share. Car parts read the working copy that Vekt_RuntimeSettings makes of it.
class Vekt_Settings : public Resource {
public:
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick };
    using BehaviorType = Vekt_BehaviorType;

    /// The shipped asset; null when the resource is missing.
    static Asset<Vekt_Settings> Instance();

    /// Null for an index out of range.
    const BehaviorType* BehaviorAt(int index) const;
    /// Null too while `overrideBehavior` is off.
    const BehaviorType* SelectedBehaviorType() const;

    std::vector<BehaviorType> behaviorTypes;
    int behaviorSelectedIndex = 0;
    bool overrideBehavior = true; ///< The selected preset applies to every car.

    // The simulation. The two overrides hold for the whole game, not only for cars.
    bool overrideFPS = true;
    int maxFPS = 120;
    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;
    bool applyMaxAngularVelocity = false;
    float maxAngularVelocity = 6;       ///< rad/s
    bool useFixedWheelColliders = true; ///< Wheels are sub-stepped, and take their mass from the body's.
    bool multithreading = true;
    bool autoReset = true;

    bool deformationBudgetEnabled = true;
    float deformationBudgetMs = 10;
    int deformationBuildBudget = 4;
    float deformationMemoryCapMB = 96;

    bool verboseLog = true;
    bool useTelemetry = false;
    bool useInputDebugger = false; ///< Each button of the driver's is reported on screen.
    bool useMPH = false;

    Curve defaultSteeringCurve;
    bool autoSaveLoadInputRebind = true;
    MobileController mobileController = MobileController::TouchScreen;
    bool mobileControllerEnabled = false;
    float gyroSensitivity = 2.5f;

    bool setLayers = true;
    std::string VektLayer = "Vekt_Vehicle";
    std::string VektWheelColliderLayer = "Vekt_WheelCollider";
    std::string VektDetachablePartLayer = "Vekt_DetachablePart";
    std::string VektPropLayer = "Vekt_Prop";
    std::string VektObstacleLayer = "Vekt_Obstacle";

    bool useHeadLightsAsVertexLights = false;
    bool useBrakeLightsAsVertexLights = true;
    bool useReverseLightsAsVertexLights = true;
    bool useIndicatorLightsAsVertexLights = true;
    bool useOtherLightsAsVertexLights = true;
    Vekt_LightSetupData lightsSetupData;

    /// Every car sound plays through it. Its parameter "volume" follows the effects level.
    Asset<SoundGroup> audioMixer;
    Asset<SoundClip> engineLowClipOn, engineLowClipOff;
    Asset<SoundClip> engineMedClipOn, engineMedClipOff;
    Asset<SoundClip> engineHighClipOn, engineHighClipOff;
    Asset<SoundClip> engineIdleClipOn, engineIdleClipOff;
    Asset<SoundClip> engineStartClip, reversingClip, windClip, brakeClip;
    Asset<SoundClip> wheelDeflateClip, wheelInflateClip, wheelFlatClip;
    Asset<SoundClip> NOSClip, turboClip, indicatorClip, bumpClip;
    std::vector<Asset<SoundClip>> gearClips, crashClips, blowoutClip, exhaustFlameClips;

    // Templates.
    Ref<SceneObject> VektMainCamera, VektHoodCamera, VektWheelCamera, VektCinematicCamera, VektFixedCamera;
    Ref<SceneObject> VektCanvas, VektTelemetry;
    Ref<SceneObject> contactParticles, scratchParticles, wheelSparkleParticles;
    Ref<SceneObject> damageSmokeParticles, damageFireParticles, blowoutParticles;
    Ref<SceneObject> detachDebrisParticles, glassShardParticles;
    Ref<SceneObject> exhaustGas, skidmarksManager, wheelBlur, lightBox;

    Asset<Resource> lensFlareData; ///< The look of a lamp's flare.
    Asset<Material> defaultDecalMaterial, defaultNeonMaterial;
};

const char* nameOf(Vekt_Settings::MobileController type);
