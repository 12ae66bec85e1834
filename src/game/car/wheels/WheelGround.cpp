// Vekt_WheelCollider: what the tyre stands on, and how it grips, marks and sounds there.
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/audio/Vekt_AudioSource.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/effects/Vekt_SkidmarksManager.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

// A full handbrake input of 1 takes a fifth off the sideways stiffness.
constexpr float HANDBRAKE_DIVISOR = 5;
constexpr float WHEEL_TEMPERATURE_INCREASE_RATE = 25;
constexpr float WHEEL_TEMPERATURE_DECREASE_RATE = 4;
constexpr float MIN_WHEEL_TEMPERATURE = 20;
constexpr float MAX_WHEEL_TEMPERATURE = 125;
constexpr float AUDIO_SOURCE_CREATION_DELAY = 0.02f;
constexpr float SKID_VOLUME_THRESHOLD = 0.02f;
constexpr float MIN_AUDIO_VOLUME_TO_STOP = 0.05f;

/// From this drive torque on, a wheel has half its damping.
constexpr float kDrivenTorque = 100;
constexpr float kLeastSkidSpeed = 0.1f; ///< m/s
constexpr float kSkidFadeRate = 10;
constexpr float kSkidLowestPitch = 0.7f;
constexpr float kSkidMinDistance = 3, kSkidMaxDistance = 50;
constexpr int kSkidPriority = 160;

/// The highest layer with any weight under the point, or `fallback` where none has. Empty off the map.
std::optional<int> topLayerAt(const Vekt_SceneManager::Terrains& record, Vec3 point, int fallback) {
    if (!record.terrain || record.mSplatmapData.empty()) return std::nullopt;
    // The position as a share of the terrain's size, 0 to 1 along each side.
    const Vec3 share = (point - record.terrain->transform()->position()) / record.mTerrainData->size;
    const int column = math::floorToInt(share.x * float(record.alphamapWidth));
    const int row = math::floorToInt(share.z * float(record.alphamapHeight));
    // The far edge, a share of exactly 1, already counts as off the map.
    if (column < 0 || column >= record.alphamapWidth || row < 0 || row >= record.alphamapHeight) return std::nullopt;

    // Cells lie row by row, each with one weight per texture. With a width of 512 and 4 textures,
    // row 2 and column 3 start at (1024 + 3) * 4 = 4108.
    const int cell = (row * record.alphamapWidth + column) * record.mNumTextures;
    for (int layer = record.mNumTextures - 1; layer >= 0; --layer)
        if (record.mSplatmapData[cell + layer] > 0) return layer;
    return fallback;
}

void fade(SoundSource& source, float volume, float pitch) {
    // At the rate of real time, as the sound plays: in slow motion the steps come seldom, and a fade counted in them
    // would leave a light skid unheard.
    const float stepInRealTime = Time::scale() > 0 ? Time::physicsStep() / Time::scale() : 0;
    // A step of 0.02 s moves the sound by 0.2 of the way; at a quarter of normal speed the same
    // step moves it by 0.8. The cap prevents overshoot, and a time scale of 0 freezes the fade.
    const float share = math::min(stepInRealTime * kSkidFadeRate, 1);
    const float faded = math::lerp(source.volume(), volume, share);
    // A lerp only nears its target, so the tail of a fade to silence is cut to exactly 0.
    source.setVolume(volume == 0 && faded < SKID_VOLUME_THRESHOLD ? 0 : faded);
    source.setPitch(math::lerp(source.pitch(), pitch, share));
}

} // namespace

// Tries the listed ground materials first, since a direct match needs no map. Only if none fits,
// and the terrains are ready, does it look up the painted layer under the wheel.
void Vekt_WheelCollider::GroundMaterial(const engine::WheelCollider& collider) {
    const std::optional<WheelHit> hit = collider.groundHit();
    isGrounded = hit.has_value();
    wheelHit = hit.value_or(WheelHit());
    // A contact at the world origin is taken as no contact, and the wheel falls back to the first
    // ground.
    if (!wheelHit.collider || approximately(wheelHit.point, Vec3::zero()) || !cachedGroundMaterials) {
        groundIndex = 0;
        return;
    }
    const Asset<PhysicsMaterial>& material = wheelHit.collider->material();
    const std::vector<Ground>& grounds = cachedGroundMaterials->frictions;
    const auto match = std::ranges::find_if(grounds, [&](const Ground& ground) {
        return Vekt_GroundMaterials::IsSameGround(ground.groundMaterial, material);
    });
    if (match != grounds.end())
        groundIndex = int(match - grounds.begin());
    else if (VektSceneManager()->terrainsInitialized)
        TerrainMaterial(material);
    else
        groundIndex = 0;
}

// Needs both a mapping and a terrain with this material. If either is missing, or the wheel is off
// the map, groundIndex keeps the value of the last step.
void Vekt_WheelCollider::TerrainMaterial(const Asset<PhysicsMaterial>& material) {
    const auto isThisGround = [&](const Asset<PhysicsMaterial>& other) {
        return Vekt_GroundMaterials::IsSameGround(other, material);
    };
    const auto& mappings = cachedGroundMaterials->terrainFrictions;
    const auto& terrains = VektSceneManager()->terrains;
    const auto mapping =
        std::ranges::find_if(mappings, isThisGround, &Vekt_GroundMaterials::TerrainFrictions::groundMaterial);
    const auto terrain = std::ranges::find_if(terrains, isThisGround, &Vekt_SceneManager::Terrains::terrainCollider);
    if (mapping == mappings.end() || terrain == terrains.end()) return;

    const std::optional<int> layer = topLayerAt(*terrain, transform()->position(), groundIndex);
    if (!layer) return;
    const bool isMapped = *layer >= 0 && *layer < int(mapping->splatmapIndexes.size());
    // The mapping turns a painted layer into a ground index; a layer beyond its list is used as
    // the index itself.
    groundIndex = isMapped ? mapping->splatmapIndexes[*layer].index : *layer;
}

// Stiffness is worked out afresh from the ground in each step, so the factors for grip, deflation,
// handbrake and drift do not pile up from one step to the next.
void Vekt_WheelCollider::Frictions(engine::WheelCollider& collider, const Ground& ground) {
    isSkidding = TotalSlip() >= ground.slip;
    // With a multiplier of 0.25, a half-empty tyre keeps 62.5 % of its grip and a flat one 25 %.
    const float tyre = grip * (deflated ? math::lerp(1, deflatedStiffnessMultiplier, deflationT) : 1);
    const float helped = connectedAxle ? connectedAxle->tractionHelpedSidewaysStiffness : 1;

    FrictionCurve forward = collider.forwardFriction(), sideways = collider.sidewaysFriction();
    forward.stiffness = tyre * ground.forwardStiffness;
    // An input of 0.5 leaves 90 % of the sideways stiffness, which lets the wheel slide out under
    // the handbrake.
    sideways.stiffness = tyre * ground.sidewaysStiffness * helped * (1 - handbrakeInput / HANDBRAKE_DIVISOR);
    if (driftMode) {
        forward.stiffness *= driftForwardStiffnessMultiplier;
        sideways.stiffness *= driftSidewaysStiffnessMultiplier;
    }
    collider.setForwardFriction(forward);
    collider.setSidewaysFriction(sideways);
    // Uses the torque that MotorTorque set earlier in this step: at 50 N·m the damping is three
    // quarters of the ground's.
    collider.setSpinDamping(
        math::lerp(ground.damp, ground.damp / 2, math::abs(collider.motorTorque()) / kDrivenTorque));
}

void Vekt_WheelCollider::SkidMarks(const Ground& ground, Vec3 velocity) {
    constexpr float kLeastDistanceFromOrigin = 0.1f;
    // Only the slip beyond what this ground allows makes a mark, so a total slip of 0.6 where 0.4
    // is allowed gives 0.2.
    const float intensity = TotalSlip() - ground.slip;
    // Moved ahead by one step of the car's travel.
    const Vec3 point = wheelHit.point + velocity * Time::delta();
    const bool hasContact = isGrounded && !approximately(wheelHit.point, Vec3::zero()) &&
                            !approximately(wheelHit.normal, Vec3::zero()) && point.length() >= kLeastDistanceFromOrigin;
    if (intensity <= 0 || velocity.length() <= kLeastSkidSpeed || !hasContact) {
        // Forgets the previous mark, so the next skid is not joined to this one.
        lastSkidmark = -1;
        return;
    }
    if (!cachedSkidmarksManager) cachedSkidmarksManager = Vekt_SkidmarksManager::Instance();
    // The returned index is handed back at the next call, which links the marks of one skid.
    lastSkidmark = cachedSkidmarksManager->AddSkidMark(point, wheelHit.normal, intensity, width, lastSkidmark,
                                                       groundIndex, lastSkidmarkGround);
}

// Cooling acts all the time, so a skid warms the tyre only above a total slip of 0.16. At 0.5 it
// gains 25 * 0.5 - 4 = 8.5 degrees a second.
void Vekt_WheelCollider::Temperature() {
    const float heating = isSkidding ? WHEEL_TEMPERATURE_INCREASE_RATE * TotalSlip() : 0;
    totalWheelTemp += (heating - WHEEL_TEMPERATURE_DECREASE_RATE) * Time::physicsStep();
    totalWheelTemp = math::clamp(totalWheelTemp, MIN_WHEEL_TEMPERATURE, MAX_WHEEL_TEMPERATURE);
}

// Expects a source; onPhysicsStep checks for one before the call.
void Vekt_WheelCollider::SkidAudio(const Ground& ground, Vec3 velocity) {
    SoundSource& source = *skidAudioSource;
    const float intensity = math::clamp01(TotalSlip() - ground.slip);
    if (intensity <= 0) {
        fade(source, 0, 1);
        // Stopped only once it has faded this far, so the sound does not break off.
        if (source.volume() <= MIN_AUDIO_VOLUME_TO_STOP && source.isPlaying()) source.stop();
        return;
    }
    // Changes the clip only when the ground's sound differs, so a steady skid is not disturbed.
    if (source.clip() != ground.groundSound) source.setClip(ground.groundSound);
    if (source.clip() && !source.isPlaying() && source.isActiveAndEnabled()) source.play();
    // At an intensity of 0.5 the sound aims at half the ground's volume and a pitch of 0.85. A car
    // that hardly moves fades to silence even if its wheels slip.
    if (velocity.length() > kLeastSkidSpeed)
        fade(source, ground.volume * intensity, math::lerp(kSkidLowestPitch, 1, intensity));
    else
        fade(source, 0, 1);
}

Routine Vekt_WheelCollider::CreateAudioSource() {
    co_await seconds(AUDIO_SOURCE_CREATION_DELAY);
    // Checked after the wait, as a source may have been set or the wheel may have no car.
    if (skidAudioSource || !CarController()) co_return;
    const Ref<Vekt_Audio> audio = CarController()->Audio();
    // A car with no audio part still follows the effects level.
    Asset<SoundGroup> mixer = audio ? audio->audioMixer : nullptr;
    if (!mixer && VektSettings()) mixer = VektSettings()->audioMixer;
    const int priority = audio ? audio->EffectivePriority(kSkidPriority) : kSkidPriority;
    skidAudioSource = Vekt_AudioSource::NewAudioSource(mixer, object(), "Skid Sound AudioSource", kSkidMinDistance,
                                                       kSkidMaxDistance, 0, nullptr, true, true, false, priority);
    if (!audio || !skidAudioSource) co_return;
    const Ref<Transform> holder = audio->transform();
    // The source moves under the audio part's first child, or under the part itself if it has
    // none.
    skidAudioSource->transform()->setParent(holder->childCount() > 0 ? holder->child(0) : holder);
}
