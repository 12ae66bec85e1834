/*
 * Makes a disc for each of the car's wheels and, every late update, moves it to the wheel's model,
 * turns it and sets its blur. `wheelBlurRenderers` and `blurIntensity` share one index, so they
 * are filled and cleared together. Reload and Toggle reuse the stored spin without advancing it.
 */
#include "game/car/effects/Vekt_WheelBlur.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

const PropertyId BlurIntensityID{"_BlurIntensity"};

// The centre of the mesh bounds can differ from the model's pivot; the pivot, then the wheel's own
// position, are the fallbacks.
Vec3 modelCentre(const Vekt_WheelCollider& wheel) {
    if (!wheel.wheelModel) return wheel.transform()->position();
    const Ref<MeshRenderer> mesh = wheel.wheelModel->getInChildren<MeshRenderer>();
    return mesh ? mesh->bounds().center : wheel.wheelModel->position();
}

} // namespace

void Vekt_WheelBlur::onStart() {
    CreateRenderers();
}

void Vekt_WheelBlur::DestroyRenderers() {
    // Takes every child, not just recorded discs, so anything else parented here goes too.
    for (int i = transform()->childCount() - 1; i >= 0; --i) destroy(transform()->child(i)->object());
    wheelBlurRenderers.clear();
    blurIntensity.clear();
}

void Vekt_WheelBlur::CreateRenderers() {
    // Clearing first keeps a repeated call from doubling the discs.
    DestroyRenderers();
    const Ref<Vekt_CarController> car = CarController();
    const Ref<SceneObject> disc = VektSettings() ? VektSettings()->wheelBlur : nullptr;
    if (!car || !disc) return;
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders()) {
        if (!wheel) continue;
        const Ref<SceneObject> copy = clone(disc.get(), this);
        copy->transform()->setLocalPose({}, Quat::identity());
        Wheel& record = wheelBlurRenderers.emplace_back(Wheel{.wheelCollider = wheel});
        record.blurredWheel = copy->getInChildren<MeshRenderer>();
        if (record.blurredWheel && targetMaterial) record.blurredWheel->setMaterial(targetMaterial);
        // Added even when the copy has no renderer, to keep the lists aligned; such entries are
        // skipped later.
        blurIntensity.push_back(0);
    }
}

void Vekt_WheelBlur::onLateUpdate() {
    const float dt = Time::delta();
    for (size_t i = 0; i < wheelBlurRenderers.size(); ++i) {
        Wheel& record = wheelBlurRenderers[i];
        if (!record.blurredWheel || !record.wheelCollider) continue;
        const float rpm = record.wheelCollider->WheelCollider()->rpm();
        // One rpm is 6 degrees a second. At 600 rpm this adds 720 degrees a second, which the
        // default `rotationSpeed` cuts to 180 on the disc.
        record.wheelRPM += rpm * 6 / 5 * dt;
        // Aims at 0.5 for 1000 rpm, in either direction. With a 0.02 s frame and smoothness 20 it
        // closes 0.4 of the gap: 0.2, then 0.32. The clamp stops a long frame from overshooting.
        blurIntensity[i] += (math::abs(rpm) / 2000 - blurIntensity[i]) * math::clamp01(dt * smoothness);
        ApplyBlur(i);
        const Ref<Transform> model = record.wheelCollider->wheelModel;
        Place(i, model ? model->position() : record.wheelCollider->transform()->position(),
              record.wheelRPM * rotationSpeed);
    }
}

void Vekt_WheelBlur::ApplyBlur(size_t index) {
    // Set on the renderer, as the discs may share `targetMaterial` while their strengths differ.
    wheelBlurRenderers[index].blurredWheel->editOverrides().setFloat(BlurIntensityID, blurIntensity[index]);
}

void Vekt_WheelBlur::Place(size_t index, Vec3 at, float spin) {
    const Wheel& record = wheelBlurRenderers[index];
    const Ref<Transform> disc = record.blurredWheel->transform();
    // Moves the mesh's parent within the copy, or the mesh itself when it sits directly under this
    // object.
    const Ref<Transform> root = disc->parent() && disc->parent() != transform() ? disc->parent() : disc;
    const Ref<Vekt_CarController> car = CarController();
    root->setPosition(at);
    root->setRotation(car->transform()->rotation() *
                      Quat::euler(spin, record.wheelCollider->WheelCollider()->steerAngle(), 0));
    // The side is read from the local position, so the disc must already be at its wheel.
    const bool right = root->localPosition().x > 0;
    root->setLocalPosition(root->localPosition() + (right ? offset : -offset));
    const float camber = record.wheelCollider->camber;
    // Comes after setRotation, which would wipe the tilt; the sign flips so both sides lean
    // symmetrically.
    root->rotateAround(root->position(), car->transform()->forward(), right ? camber : -camber);
    disc->setLocalRotation(Quat::euler(right ? Vec3{0, 180, 90} : Vec3{0, 0, 90}));
    disc->setLocalScale(Vec3::one() * scale);
}

void Vekt_WheelBlur::Reload() {
    for (size_t i = 0; i < wheelBlurRenderers.size(); ++i) {
        const Wheel& record = wheelBlurRenderers[i];
        if (!record.blurredWheel || !record.wheelCollider) continue;
        ApplyBlur(i);
        const Ref<Transform> model = record.wheelCollider->wheelModel;
        Place(i, model ? model->position() : record.wheelCollider->transform()->position(),
              record.wheelRPM * rotationSpeed);
    }
}

// The next late update places the discs again, so this placement lasts only until then while
// updates run.
void Vekt_WheelBlur::Toggle() {
    for (size_t i = 0; i < wheelBlurRenderers.size(); ++i) {
        const Wheel& record = wheelBlurRenderers[i];
        if (record.blurredWheel && record.wheelCollider) Place(i, modelCentre(*record.wheelCollider), record.wheelRPM);
    }
}
