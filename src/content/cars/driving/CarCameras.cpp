#include "content/cars/driving/CarCameras.h"

#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CinematicCamera.h"
#include "game/car/camera/Vekt_CrashCamera.h"

namespace content {

namespace {

/// A camera move, around a car that stands 10 m along z and faces the origin.
struct Shot {
    Vec3 from, to;
    float fieldOfViewFrom, fieldOfViewTo;
};

constexpr Vec3 kCar{0, 0.2f, 10};
constexpr float kShotSeconds = 5;
constexpr Shot kShots[] = {
    {{-2.5f, 0.2f, 1}, {2, 0.4f, 3}, 26, 34},       // low, across the nose
    {{3.2f, 0.3f, 5}, {3.4f, 0.7f, 13.5f}, 42, 48}, // along the flank
    {{-2, 2, 17}, {-3, 5.5f, 19}, 36, 30},          // rising behind
    {{-3, 4, -4}, {-2.5f, 0.8f, 4}, 20, 38},        // swooping in
};

/// Cuts from shot to shot, for ever.
class CinematicShots : public Behaviour {
public:
    void onUpdate() {
        const float place = math::repeat(Time::now() / kShotSeconds, std::size(kShots));
        const Shot& shot = kShots[size_t(place) % std::size(kShots)];
        const float progress = place - std::floor(place);
        const Vec3 eye = lerp(shot.from, shot.to, progress);
        transform()->setLocalPose(eye, Quat::look(kCar - eye));
        get<Vekt_FOVForCinematicCamera>()->FOV = math::lerp(shot.fieldOfViewFrom, shot.fieldOfViewTo, progress);
    }
};

} // namespace

void addCarCameras(const SceneEntity* parent) {
    const Ref<SceneObject> rig = SceneObject::create("Vekt_Camera", parent);
    rig->setActive(false);
    const Ref<SceneObject> eye = SceneObject::create("Camera", SceneObject::create("Pivot", rig.get()).get());
    eye->setTag(Camera::kMainTag);
    eye->add<Camera>()->nearPlane = 0.1f;
    eye->add<SoundListener>();
    // The followed point is the car's middle, so that a car reversing, seen from its front, stands as far off as one
    // driving ahead; the lens is a little wider than the rig's own, so the whole car fits at the closer distance.
    const Ref<Vekt_Camera> follower = rig->add<Vekt_Camera>();
    follower->TPSOffset = {};
    follower->TPSMinimumFOV = 46;
    follower->TPSMaximumFOV = 66;
    follower->TPSPitch = 11;

    const auto cinematic = SceneObject::create("Vekt_CinematicCamera", parent)->add<Vekt_CinematicCamera>();
    cinematic->Pivot()->add<Vekt_FOVForCinematicCamera>();
    cinematic->Pivot()->add<CinematicShots>();

    // A hard crash of the player's car plays in slow motion from outside; touching the controls again ends it, so
    // that a chase is never lost to the replay.
    SceneObject::create("Vekt_CrashCamera", parent)->add<Vekt_CrashCamera>()->cancelOnInput = true;
}

} // namespace content
