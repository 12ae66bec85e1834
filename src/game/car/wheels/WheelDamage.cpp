// Vekt_WheelCollider: flat tyres and lost wheels.
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

constexpr float kBlowOutKick = 25; ///< m/s², for one step

} // namespace

// BeginDeflation must come first, as it stores the full radius that SetDeflation scales.
void Vekt_WheelCollider::Deflate() {
    if (!IsAttached() || deflated) return;
    BeginDeflation();
    SetDeflation(1);
    // The random factor picks both the side and the strength. As an acceleration, the kick does
    // not depend on the car's mass.
    if (const Ref<RigidBody> body = _wheelCollider->body())
        body->addForceAt(transform()->right() * (Random::range(-1, 1) * kBlowOutKick), transform()->position(),
                         Push::Acceleration);
}

// The sudden form also takes durations of 0 or less, which the gradual one could not divide by.
void Vekt_WheelCollider::Deflate(float duration) {
    if (duration <= 0)
        Deflate();
    else if (IsAttached() && !deflated)
        startRoutine(DeflateGradually(duration));
}

void Vekt_WheelCollider::BeginDeflation() {
    deflated = true;
    deflationT = 0;
    // An earlier stored radius is kept, so a shrunken one never replaces it.
    if (!defRadius) defRadius = _wheelCollider->radius();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    car->OnWheelDeflated();
    if (car->Damage()) car->Damage()->MarkDamaged();
}

// With a full radius of 0.35 m and a multiplier of 0.8, a progress of 0.5 gives 0.315 m.
void Vekt_WheelCollider::SetDeflation(float progress) {
    deflationT = math::clamp01(progress);
    if (defRadius) _wheelCollider->setRadius(*defRadius * math::lerp(1, deflatedRadiusMultiplier, deflationT));
}

Routine Vekt_WheelCollider::DeflateGradually(float duration) {
    BeginDeflation();
    float elapsed = 0;
    // Inflating or losing the wheel ends the leak early. The last step may pass the duration, and
    // SetDeflation clamps it.
    while (elapsed < duration && deflated && IsAttached()) {
        elapsed += Time::delta();
        SetDeflation(elapsed / duration);
        co_await nextFrame();
    }
}

void Vekt_WheelCollider::Inflate() {
    if (!IsAttached() || !deflated) return;
    deflated = false;
    SetDeflation(0);
    if (CarController()) CarController()->OnWheelInflated();
}

void Vekt_WheelCollider::DetachWheel() {
    // A wheel whose model is hidden leaves no copy.
    if (!IsAttached() || !wheelModel || !wheelModel->object()->activeSelf()) return;
    const Ref<SceneObject> loose = clone(wheelModel->object().get(), wheelModel->position(), wheelModel->rotation());
    loose->add<RigidBody>();
    m_Loose = loose;

    const Ref<SceneObject> shape = SceneObject::create("MeshCollider", loose);
    shape->transform()->setPosition(Vekt_GetBounds::GetBoundsCenter(*loose->transform()));
    if (VektSettings()) shape->setLayer(Layers::find(VektSettings()->VektDetachablePartLayer));
    const Ref<MeshCollider> hull = shape->add<MeshCollider>();
    hull->setConvex(true);
    // The biggest mesh alone gives the loose wheel its shape.
    if (const Ref<MeshRenderer> tyre = Vekt_GetBounds::GetBiggestMesh(*loose->transform())) hull->setMesh(tyre->mesh());

    // This makes IsAttached false. The model itself is kept for OnRepair.
    _wheelCollider->setEnabled(false);
    isGrounded = isSkidding = false;
}

void Vekt_WheelCollider::OnRepair() {
    if (!WheelCollider() || IsAttached()) return;
    // Must precede Inflate, which ignores a detached wheel.
    _wheelCollider->setEnabled(true);
    if (CarController()) CarController()->ReapplyWheelSubsteps();
    if (wheelModel) wheelModel->object()->setActive(true);
    Inflate();
}
