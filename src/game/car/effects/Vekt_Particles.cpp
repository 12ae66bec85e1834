/*
 * Shows a car's contacts, wheels and damage as particles and short flashes of light. onStart
 * clones the templates and parents the copies to the car or its wheels; after that they are moved,
 * scaled and switched rather than made anew. The contact methods drive sparks, the event handlers
 * play bursts for lost parts and broken lamps, and onUpdate handles rims, blowouts, tyre smoke,
 * fading flashes and engine smoke. Several lists run in parallel by index, so an entry that could
 * not be made stays in them as null.
 */
#include "game/car/effects/Vekt_Particles.h"

#include "engine/physics/Contact.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kLeastImpactSpeed = 5;     ///< m/s, for sparks at a hit.
constexpr float kLeastScrapeSpeed = 0.75f; ///< m/s, for sparks along a scrape.
constexpr float kLeastRimSparkRpm = 250;
constexpr float kSmokeBelowHealth = 0.7f;
const Color kSparkLight{1, 0.6f, 0.3f, 1};

/// The first system in a copy of the template, parented to `parent` with its place in the world kept.
Ref<ParticleSystem> instantiate(const Ref<SceneObject>& prefab, Vec3 position, Quat rotation, Ref<Transform> parent) {
    const Ref<SceneObject> copy = clone(prefab.get(), position, rotation);
    copy->transform()->setParent(parent);
    const Ref<ParticleSystem> system = copy->getInChildren<ParticleSystem>(Inactive::Include);
    // A template may be set to emit by itself, so the copy is kept silent until a caller switches
    // it on.
    if (system) system->emitting = false;
    return system;
}

void emitFrom(const Ref<ParticleSystem>& system, bool on) {
    if (system) system->emitting = on;
}

} // namespace

void Vekt_Particles::WheelParticles::EnableParticleByIndex(int index, float volume, float temperature) {
    // The other grounds go off first, so a wheel that moves from one surface to another leaves no
    // old effect running, and an index out of range leaves all of them off.
    for (int i = 0; i < int(allWheelParticles.size()); ++i)
        if (i != index && allWheelParticles[size_t(i)]) allWheelParticles[size_t(i)]->Emit(false, 0);
    if (index < 0 || index >= int(allWheelParticles.size()) || !allWheelParticles[size_t(index)]) return;
    // A tyre at 20 degrees or colder makes no smoke however it slips; at 125 it makes all it can.
    const float hot = math::clamp01((temperature - 20) / 105);
    // At 72.5 degrees `hot` is 0.5, so a volume of 0.8 is passed on as 0.4.
    allWheelParticles[size_t(index)]->Emit(true, volume * hot, hot);
}

void Vekt_Particles::WheelParticles::DisableParticles() {
    for (const Ref<Vekt_WheelSlipParticles>& effect : allWheelParticles)
        if (effect) effect->Emit(false, 0);
}

void Vekt_Particles::onStart() {
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (settings) {
        // Only templates left empty on the car are filled from the settings.
        for (auto [prefab, fallback] : {std::pair{&damageSmokePrefab, &settings->damageSmokeParticles},
                                        {&damageFirePrefab, &settings->damageFireParticles},
                                        {&blowoutBurstPrefab, &settings->blowoutParticles},
                                        {&detachDebrisPrefab, &settings->detachDebrisParticles},
                                        {&glassShardPrefab, &settings->glassShardParticles}})
            if (!*prefab) *prefab = *fallback;
    }
    const Vec3 here = transform()->position();
    const Quat turned = transform()->rotation();
    const auto spread = [&](const Ref<SceneObject>& prefab, std::vector<Ref<ParticleSystem>>& list,
                            std::vector<float>& rates) {
        for (int i = 0; i < maximumContactSparkle; ++i) {
            const Ref<ParticleSystem> sparks = instantiate(prefab, here, turned, transform());
            // A copy without a particle system is still pushed, with a rate of 0, because the
            // lists share their indices.
            list.push_back(sparks);
            rates.push_back(sparks ? sparks->rate : 0);
        }
    };
    if (contactSparklePrefab && contactSparkeList.empty()) {
        spread(contactSparklePrefab, contactSparkeList, contactBaseRates);
        for (const Ref<ParticleSystem>& sparks : contactSparkeList) {
            Ref<Light> flash;
            if (sparks) {
                flash = sparks->getOrAdd<Light>();
                flash->type = LightType::Point;
                flash->range = 4;
                flash->color = kSparkLight;
                flash->shadows = LightShadows::None;
                // Off until OnCollision lights it; onUpdate fades it and turns it off again.
                flash->setEnabled(false);
            }
            contactLights.push_back(flash);
        }
    }
    contactLightTimes.assign(contactLights.size(), 0);
    contactLightBaseIntensity.assign(contactLights.size(), 0);
    if (scratchSparklePrefab && scratchSparkeList.empty() && maximumContactSparkle >= 1)
        spread(scratchSparklePrefab, scratchSparkeList, scratchBaseRates);
    // Must match the spark list in length, since StopScraping indexes it without a check.
    scratchEmitting.assign(scratchSparkeList.size(), false);

    const std::vector<Ref<Vekt_WheelCollider>>& wheels = CarController()->AllWheelColliders();
    if (wheelSparklePrefab && wheelSparkleList.empty()) {
        for (const Ref<Vekt_WheelCollider>& wheel : wheels) {
            wheelSparkleList.push_back(
                instantiate(wheelSparklePrefab, wheel->transform()->position(), turned, wheel->transform()));
        }
    }
    const Asset<Vekt_GroundMaterials>& grounds = VektGroundMaterials();
    wheelParticles.clear();
    for (const Ref<Vekt_WheelCollider>& wheel : wheels) {
        WheelParticles& record = wheelParticles.emplace_back(WheelParticles{.wheelCollider = wheel});
        // Without ground data the wheel keeps an empty list, and EnableParticleByIndex then has
        // nothing to switch on.
        if (!grounds) continue;
        for (const Vekt_GroundMaterials::GroundMaterialFrictions& ground : grounds->frictions) {
            Ref<Vekt_WheelSlipParticles> effect;
            if (ground.groundParticles) {
                const Ref<SceneObject> copy = clone(ground.groundParticles.get(), wheel.get());
                copy->transform()->setLocalPose({}, Quat::identity());
                effect = copy->get<Vekt_WheelSlipParticles>();
                if (effect && effect->WheelParticles()) effect->WheelParticles()->emitting = false;
            }
            // Pushed even when null, so that each effect sits at its ground's index, which is how
            // `groundIndex` finds it.
            record.allWheelParticles.push_back(effect);
        }
    }
    MakeDamageSmoke();
    if (!blowoutInstance) blowoutInstance = MakeBurst(blowoutBurstPrefab);
    if (!detachDebrisInstance) detachDebrisInstance = MakeBurst(detachDebrisPrefab);
    if (!glassShardInstance) glassShardInstance = MakeBurst(glassShardPrefab);
    wheelWasDeflated.clear();
    // A tyre that is already flat at the start is noted as such and sets off no blowout in the
    // first update.
    for (const Ref<Vekt_WheelCollider>& wheel : wheels) wheelWasDeflated.push_back(wheel && wheel->deflated);
}

Ref<ParticleSystem> Vekt_Particles::MakeBurst(const Ref<SceneObject>& prefab) {
    if (!prefab) return nullptr;
    // Unlike `instantiate`, this leaves the template's emission setting alone, since PlayBurst
    // only calls play and does not switch emission on.
    const Ref<SceneObject> copy = clone(prefab.get(), transform()->position(), Quat::identity());
    copy->transform()->setParent(transform());
    return copy->getInChildren<ParticleSystem>(Inactive::Include);
}

void Vekt_Particles::PlayBurst(const Ref<ParticleSystem>& burst, Vec3 point) {
    if (!burst) return;
    // Each kind of burst has one system that is moved to the new place, so OnPartDetached and
    // OnWheelDetached share the same debris.
    burst->transform()->setPosition(point);
    burst->play();
}

void Vekt_Particles::MakeDamageSmoke() {
    // An instance of either kind is enough to keep a second set from being made.
    if (damageSmokeInstance || damageFireInstance || !enableDamageSmoke || (!damageSmokePrefab && !damageFirePrefab))
        return;
    const Ref<Transform> car = CarController()->transform();
    Ref<Transform> parent = damageSmokeAnchor;
    Vec3 position;
    if (parent) {
        position = parent->position();
    } else {
        parent = car;
        std::optional<Bounds> body;
        const auto take = [&](const Renderer& renderer) {
            // The box starts from the first renderer, so no arbitrary starting point is counted as
            // part of the body.
            if (!body) body = renderer.bounds();
            body->encapsulate(renderer.bounds());
        };
        for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>()) take(*renderer);
        for (const Ref<SkinnedMeshRenderer>& renderer : car->getAllInChildren<SkinnedMeshRenderer>()) take(*renderer);
        const Vec3 half = body ? body->extents : Vec3{0.5f, 0.5f, 0.5f};
        // Half sizes of 2.2 in length and 0.7 in height put the smoke 1.32 ahead of the car's
        // origin and 0.385 above it. With no renderer, the half size of 0.5 gives 0.3 and 0.275.
        position = car->position() + car->forward() * 0.6f * half.z + car->up() * 0.55f * half.y;
    }
    if (damageSmokePrefab)
        damageSmokeInstance = instantiate(damageSmokePrefab, position, transform()->rotation(), parent);
    if (damageFirePrefab) damageFireInstance = instantiate(damageFirePrefab, position, transform()->rotation(), parent);
    if (damageSmokeInstance) damageSmokeBaseRate = damageSmokeInstance->rate;
}

void Vekt_Particles::onEnable() {
    Vekt_Events::OnVektPartDetached.add(this, &Vekt_Particles::OnPartDetached);
    Vekt_Events::OnVektLightBroken.add(this, &Vekt_Particles::OnLightBroken);
    Vekt_Events::OnVektWheelDetached.add(this, &Vekt_Particles::OnWheelDetached);
}

void Vekt_Particles::onDisable() {
    // Mirrors onEnable entry by entry. The handlers do not check whether the component is enabled,
    // so a listener left in place would still play bursts.
    Vekt_Events::OnVektPartDetached.remove(this, &Vekt_Particles::OnPartDetached);
    Vekt_Events::OnVektLightBroken.remove(this, &Vekt_Particles::OnLightBroken);
    Vekt_Events::OnVektWheelDetached.remove(this, &Vekt_Particles::OnWheelDetached);
}

bool Vekt_Particles::Filtered(const Contact& contact) const {
    // A contact with no other object passes, as there is no layer to test.
    return contact.otherObject && (collisionFilter & Layers::bit(contact.otherObject->layer())) == 0;
}

void Vekt_Particles::OnCollision(const Contact& contact) {
    if (!isActiveAndEnabled() || contact.points.empty() || contact.relativeVelocity.length() < kLeastImpactSpeed ||
        Filtered(contact))
        return;
    const float impulse = contact.impulse.length();
    // An impulse of 15000 has severity 2, and from 75000 on it stays at 10.
    const float severity = math::min(impulse / 7500, 10);
    for (size_t i = 0; i < contactSparkeList.size(); ++i) {
        const Ref<ParticleSystem>& sparks = contactSparkeList[i];
        // A hit takes the first idle system and returns, so hits close together use different
        // ones; while all are playing, a further hit shows nothing.
        if (!sparks || sparks->isPlaying()) continue;
        sparks->transform()->setPosition(contact.points.front().point);
        // The template's own rate applies at an impulse of 500; 15000 gives 30 times as much.
        sparks->rate = contactBaseRates[i] * impulse / 500;
        sparks->emitting = true;
        sparks->play();
        if (impactExtraParticlesMax >= 1) {
            const int extra =
                math::roundToInt(math::clamp01((severity - 0.5f) / 9.5f) * float(impactExtraParticlesMax));
            if (extra >= 1) sparks->emit(extra);
        }
        // `impactLightMinImpulse` is measured on the severity scale. The intensity is 1.5 up to
        // severity 2, 2.75 at 6 and 4 at 10.
        if (impactLights && i < contactLights.size() && contactLights[i] && severity >= impactLightMinImpulse) {
            contactLightBaseIntensity[i] = 1.5f + 2.5f * math::clamp01((severity - 2) * 0.125f);
            contactLights[i]->intensity = contactLightBaseIntensity[i];
            contactLights[i]->setEnabled(true);
            contactLightTimes[i] = Time::now();
        }
        return;
    }
}

void Vekt_Particles::OnCollisionStay(const Contact& contact) {
    if (!isActiveAndEnabled()) return;
    const float speed = contact.relativeVelocity.length();
    if (contact.points.empty() || speed < kLeastScrapeSpeed || Filtered(contact)) return StopScraping();
    scratchContacts.assign(contact.points.begin(), contact.points.end());
    scrapeTime += Time::delta();
    float ramp = 1;
    // With a multiplier of 3 and a delay of 1 second, a scrape that has lasted 2.5 seconds gets 1
    // + 2 * 0.5 = 2; the full 3 comes three seconds after the delay.
    if (scrapeRampMaxMultiplier > 1 && scrapeTime > scrapeRampDelay)
        ramp = 1 + (scrapeRampMaxMultiplier - 1) * math::clamp01((scrapeTime - scrapeRampDelay) / 3);
    for (size_t i = 0; i < scratchSparkeList.size(); ++i) {
        const Ref<ParticleSystem>& sparks = scratchSparkeList[i];
        if (!sparks) continue;
        // Each contact point gets its own system, and points beyond the list go without sparks.
        // Systems left over from a step with more points are stopped below.
        if (i < scratchContacts.size()) {
            sparks->transform()->setPosition(scratchContacts[i].point);
            sparks->rate = scratchBaseRates[i] * speed * ramp;
            sparks->emitting = true;
            if (!scratchEmitting[i]) sparks->play();
            scratchEmitting[i] = true;
        } else if (scratchEmitting[i]) {
            sparks->emitting = false;
            sparks->stop();
            scratchEmitting[i] = false;
        }
    }
}

// The contact is not looked at, so the end of one stops all scraping. A scrape that goes on starts
// again at its next OnCollisionStay, with its ramp back at zero.
void Vekt_Particles::OnCollisionExit(const Contact&) {
    if (isActiveAndEnabled()) StopScraping();
}

void Vekt_Particles::StopScraping() {
    scrapeTime = 0;
    for (size_t i = 0; i < scratchSparkeList.size(); ++i) {
        if (!scratchEmitting[i] || !scratchSparkeList[i]) continue;
        scratchSparkeList[i]->emitting = false;
        scratchSparkeList[i]->stop();
        scratchEmitting[i] = false;
    }
}

void Vekt_Particles::onUpdate() {
    const std::vector<Ref<Vekt_WheelCollider>>& wheels = CarController()->AllWheelColliders();
    for (size_t i = 0; i < wheelSparkleList.size() && i < wheels.size(); ++i) {
        const Ref<Vekt_WheelCollider>& wheel = wheels[i];
        // The revs are taken without their sign, so a flat wheel sparks when rolling backwards
        // too.
        const bool onRim = wheel && wheel->WheelCollider()->enabled() && wheel->deflated &&
                           math::abs(wheel->WheelCollider()->rpm()) >= kLeastRimSparkRpm;
        emitFrom(wheelSparkleList[i], onRim);
    }
    for (size_t i = 0; i < wheels.size() && i < wheelWasDeflated.size(); ++i) {
        const bool flat = wheels[i] && wheels[i]->deflated;
        // Only the change from firm to flat bursts; storing the state below lets a tyre that was
        // pumped up again burst once more.
        if (flat && !wheelWasDeflated[i]) PlayBurst(blowoutInstance, wheels[i]->transform()->position());
        wheelWasDeflated[i] = flat;
    }
    for (WheelParticles& record : wheelParticles) {
        const Ref<Vekt_WheelCollider>& wheel = record.wheelCollider;
        const bool rolling = wheel && wheel->WheelCollider()->enabled();
        // Skidding comes before smouldering, so a hot tyre that slips uses its slip as the volume.
        // Smouldering grows from nothing at the threshold to `maxSmolderVolume` 8 degrees above
        // it, so 4 degrees give half, before EnableParticleByIndex scales it by heat.
        if (rolling && wheel->isSkidding)
            record.EnableParticleByIndex(wheel->groundIndex, wheel->TotalSlip(), wheel->totalWheelTemp);
        else if (tireSmolder && rolling && wheel->totalWheelTemp > SMOLDER_TEMPERATURE)
            record.EnableParticleByIndex(wheel->groundIndex,
                                         math::clamp01((wheel->totalWheelTemp - SMOLDER_TEMPERATURE) * 0.125f) *
                                             maxSmolderVolume,
                                         wheel->totalWheelTemp);
        else
            record.DisableParticles();
    }
    for (size_t i = 0; i < contactLights.size(); ++i) {
        const Ref<Light>& flash = contactLights[i];
        if (!flash || !flash->enabled()) continue;
        // The flash fades in a straight line: a quarter of the way through it has 75% of its
        // starting intensity.
        const float t = (Time::now() - contactLightTimes[i]) / impactLightFadeSeconds;
        flash->intensity = (1 - t) * contactLightBaseIntensity[i];
        if (t >= 1) flash->setEnabled(false);
    }
    UpdateDamageSmoke();
}

void Vekt_Particles::UpdateDamageSmoke() {
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Damage> damage = car ? car->Damage() : nullptr;
    if ((!damageSmokeInstance && !damageFireInstance) || !damage) return;
    const Ref<Vekt_DamageMechanics> mechanics = car->DamageMechanics();
    float health = damage->GetZoneHealth(mechanics ? mechanics->engineZone : Vekt_DamageZone::Front);
    // Heat alone can make smoke: at full heat, health counts as 0.5 at most, and any heat above
    // 0.6 brings it under the limit of 0.7.
    if (mechanics) health = math::min(health, 1 - 0.5f * mechanics->EngineHeat01());

    if (const Ref<ParticleSystem>& smoke = damageSmokeInstance) {
        if (health < kSmokeBelowHealth) {
            // A health of 0.35 gives t = 0.5, and so 17 times the base rate, a grey of 0.46 and an
            // opacity of 0.475.
            const float t = math::clamp01((kSmokeBelowHealth - health) / kSmokeBelowHealth);
            smoke->emitting = true;
            smoke->rate = damageSmokeBaseRate * (6 + 22 * t);
            const float grey = 0.8f - 0.68f * t;
            smoke->color = Color(grey, grey, grey, 0.35f + 0.25f * t);
            if (!smoke->isPlaying()) smoke->play();
        } else {
            smoke->emitting = false;
        }
    }
    if (const Ref<ParticleSystem>& fire = damageFireInstance) {
        if (mechanics && mechanics->isActiveAndEnabled() && mechanics->IsOnFire()) {
            // Emission doubles as the mark of a fire already burning, so play is called when it
            // starts and not in each frame.
            if (!fire->emitting) {
                fire->emitting = true;
                fire->play();
            }
        } else {
            fire->emitting = false;
            fire->stop();
        }
    }
}

void Vekt_Particles::OnPartDetached(Ref<Vekt_CarController> car, Ref<Vekt_DetachablePart> part) {
    // The events are not tied to one car but name the car they concern, so those of other cars are
    // turned away here and in the two handlers below.
    if (car == CarController() && part) PlayBurst(detachDebrisInstance, part->transform()->position());
}

void Vekt_Particles::OnWheelDetached(Ref<Vekt_CarController> car, Ref<Vekt_WheelCollider> wheel) {
    if (car == CarController() && wheel) PlayBurst(detachDebrisInstance, wheel->transform()->position());
}

void Vekt_Particles::OnLightBroken(Ref<Vekt_CarController> car, Ref<Vekt_Light> lamp) {
    if (car == CarController() && lamp) PlayBurst(glassShardInstance, lamp->transform()->position());
}
