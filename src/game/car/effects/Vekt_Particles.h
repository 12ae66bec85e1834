#pragma once

#include "engine/physics/Contact.h"
#include "game/car/Vekt_Component.h"

namespace engine {
class Light;
class ParticleSystem;
} // namespace engine

class Vekt_DetachablePart;
class Vekt_Light;
class Vekt_WheelCollider;
class Vekt_WheelSlipParticles;

/// A car's sparks, tyre smoke and bursts. Every effect is made once, at start, and then only moved and switched.
class Vekt_Particles : public Vekt_Component {
public:
    /// One wheel's ground effects, in the order of the ground materials, so that its ground index picks one.
    struct WheelParticles {
        Ref<Vekt_WheelCollider> wheelCollider;
        std::vector<Ref<Vekt_WheelSlipParticles>> allWheelParticles;

        /// Switches every other one off.
        void EnableParticleByIndex(int index, float volume, float temperature);
        void DisableParticles();
    };

    static constexpr float impactLightFadeSeconds = 0.15f;
    static constexpr float SMOLDER_TEMPERATURE = 117;

    Ref<SceneObject> contactSparklePrefab, scratchSparklePrefab, wheelSparklePrefab;
    LayerMask collisionFilter = Layers::kAll; ///< Contacts with other layers make no sparks.
    int impactExtraParticlesMax = 60;
    bool impactLights = true;
    float impactLightMinImpulse = 2; ///< Of the hit's severity.
    float scrapeRampDelay = 1;       ///< Seconds of scraping before the sparks grow.
    float scrapeRampMaxMultiplier = 3;
    bool enableDamageSmoke = false;
    Ref<Transform> damageSmokeAnchor; ///< None: over the engine, from the body's size.
    Ref<SceneObject> damageSmokePrefab, damageFirePrefab;
    Ref<SceneObject> blowoutBurstPrefab, detachDebrisPrefab, glassShardPrefab;
    bool tireSmolder = true; ///< Hot tyres smoulder without slipping.
    float maxSmolderVolume = 0.4f;
    int maximumContactSparkle = 5;

    // From the car, when a contact begins, lasts and ends.
    void OnCollision(const Contact& contact);
    void OnCollisionStay(const Contact& contact);
    void OnCollisionExit(const Contact& contact);

    const std::vector<Ref<ParticleSystem>>& ContactSparkles() const { return contactSparkeList; }
    const std::vector<Ref<ParticleSystem>>& ScratchSparkles() const { return scratchSparkeList; }
    const std::vector<WheelParticles>& Wheels() const { return wheelParticles; }
    Ref<ParticleSystem> BlowoutBurst() const { return blowoutInstance; }

    void onStart();
    void onEnable();
    void onDisable();
    void onUpdate();

private:
    bool Filtered(const Contact& contact) const;
    void StopScraping();
    void MakeDamageSmoke();
    void UpdateDamageSmoke();
    Ref<ParticleSystem> MakeBurst(const Ref<SceneObject>& prefab);
    static void PlayBurst(const Ref<ParticleSystem>& burst, Vec3 point);
    void OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart> part);
    void OnWheelDetached(Ref<Vekt_CarController> car, Ref<Vekt_WheelCollider> wheel);
    void OnLightBroken(Ref<Vekt_CarController> car, Ref<Vekt_Light> lamp);

    std::vector<Ref<Light>> contactLights;
    std::vector<float> contactLightTimes, contactLightBaseIntensity;
    float scrapeTime = 0;
    Ref<ParticleSystem> damageSmokeInstance, damageFireInstance;
    Ref<ParticleSystem> blowoutInstance, detachDebrisInstance, glassShardInstance;
    std::vector<bool> wheelWasDeflated;
    std::vector<Ref<ParticleSystem>> contactSparkeList, scratchSparkeList, wheelSparkleList;
    /// Their authored rates, which the multipliers scale.
    std::vector<float> contactBaseRates, scratchBaseRates, wheelSparkleBaseRates;
    std::vector<bool> scratchEmitting;
    /// The points of the lasting contact, kept from step to step so that a scrape allocates nothing.
    std::vector<ContactPoint> scratchContacts;
    std::vector<WheelParticles> wheelParticles;
    float damageSmokeBaseRate = 0;
};
