/*
 * Couples a trailer when two hitches touch: the trigger event reads the other hitch's trailer and
 * hands it this side's car.
 */
#include "game/car/trailer/Vekt_TrailerAttacher.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Queries.h"
#include "game/car/trailer/Vekt_TrailerController.h"

namespace {

constexpr Vec3 kSizeOnCar{0.2f, 0.75f, 0.1f};
constexpr Vec3 kSizeOnTrailer{1, 0.5f, 0.1f};

} // namespace

Ref<Vekt_TrailerController> Vekt_TrailerAttacher::Trailer() {
    // A failed search is not remembered, so it runs again on the next call.
    if (!_trailer) _trailer = getInParent<Vekt_TrailerController>(Inactive::Include);
    return _trailer;
}

void Vekt_TrailerAttacher::Reset() {
    object()->setLayer(Physics::kIgnoreRaysLayer);
    trigger = getOrAdd<BoxCollider>();
    trigger->setTrigger(true);
    trigger->setSize(CarController() ? kSizeOnCar : kSizeOnTrailer);
}

void Vekt_TrailerAttacher::onTriggerEnter(Ref<Collider> other) {
    const Ref<Vekt_TrailerAttacher> hitch = other ? other->get<Vekt_TrailerAttacher>() : nullptr;
    // A car's hitch has no trailer, so the trailer's side of the same contact stops here.
    if (!hitch || !hitch->Trailer()) return;
    attachedTrailer = hitch->Trailer();
    if (CarController()) attachedTrailer->AttachTrailer(CarController());
}
