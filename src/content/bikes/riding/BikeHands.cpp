#include "content/bikes/riding/BikeHands.h"

#include "content/bikes/BikeDimensions.h"
#include "game/bike/hands/AmortecedoresDaMoto.h"
#include "game/bike/hands/PedaisDaMoto.h"

namespace content {

void fitBikePedals(SceneObject& root) {
    using KelsaBikeIntegration::PedaisDaMoto;
    const Ref<PedaisDaMoto> pedais = root.add<PedaisDaMoto>();
    // Both are modelled with their origin on the pivot, turning about their own x.
    if (const Ref<Transform> pedal = root.transform()->findDeep(bikeNode::kBrakePedal)) {
        pedais->pedalDoFreio = pedal;
        pedais->pivoDoFreio = pedal->localPosition();
        pedais->eixoDoFreio = pedal->localRotation() * Vec3::right();
    }
    if (const Ref<Transform> alavanca = root.transform()->findDeep(bikeNode::kGearLever)) {
        pedais->alavancaDoCambio = alavanca;
        pedais->pivoDoCambio = alavanca->localPosition();
        pedais->eixoDoCambio = alavanca->localRotation() * Vec3::right();
    }
}

void fitBikeShock(SceneObject& root) {
    const Ref<Transform> body = root.transform()->findDeep(bikeNode::kShockBody);
    const Ref<Transform> rod = root.transform()->findDeep(bikeNode::kShockRod);
    if (!body || !rod) return;
    // Each half is modelled with its origin on its eyelet; the line between them is measured as it stands at rest.
    const Vec3 line = rod->position() - body->position();
    const Vec3 across = root.transform()->right();
    const Ref<KelsaBikeIntegration::AmortecedoresDaMoto> shock = root.add<KelsaBikeIntegration::AmortecedoresDaMoto>();
    shock->corpo = body;
    shock->haste = rod;
    shock->olhalDoCorpo = shock->olhalDaHaste = Vec3();
    shock->eixoDoCorpo = body->inverseTransformDirection(across);
    shock->eixoDaHaste = rod->inverseTransformDirection(across);
    shock->direcaoDoCorpo = body->inverseTransformDirection(line).normalized();
    shock->direcaoDaHaste = rod->inverseTransformDirection(line).normalized();
}

} // namespace content
