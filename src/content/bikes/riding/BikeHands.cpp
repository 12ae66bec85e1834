/*
 * Measures where a bike's levers, grips, pedals and rear shock turn and point, and stores this on
 * the components that work them. Points and axes of the hands come from the bike's dimensions, in
 * the root's space, and pass through the world into the space of the handlebar. One side is
 * measured and the other is its mirror image across x. Pedals and shock are read from their
 * transforms as they stand, so the bike has to be in its rest pose when these functions run.
 */
#include "content/bikes/riding/BikeHands.h"

#include "content/bikes/BikeDimensions.h"
#include "game/bike/hands/AmortecedoresDaMoto.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/bike/hands/PedaisDaMoto.h"

namespace content {

namespace {

Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}

/// The blade's centre line from its root to the ball at the tip, as the lever is modelled, with its half-thickness.
std::vector<Vec4> bladeLine(const BikeLever& lever, const Transform& space, const Transform& root, bool left) {
    const Vec3 mid = lerp(lever.bladeStart, lever.tip, 0.55f);
    // The pivot is not part of the line that is returned. It is here so that lengths are counted
    // from it, which makes the thickness depend on the distance from the pivot.
    const std::array<Vec3, 4> path{lever.pivot, lever.bladeStart, mid, lever.tip};
    std::array<float, 4> along{};
    for (int i = 1; i < 4; ++i) along[i] = along[i - 1] + (path[i] - path[i - 1]).length();
    std::vector<Vec4> line;
    constexpr int kSteps = 4;
    for (int i = 1; i < 3; ++i)
        for (int step = 0; step < kSteps; ++step) {
            // Runs through 0, 0.25, 0.5 and 0.75 and never reaches 1, so the point where the two
            // stretches meet is not entered twice. With the tip added below, the line has nine
            // points.
            const float t = static_cast<float>(step) / kSteps;
            const Vec3 p = lerp(path[i], path[i + 1], t);
            const float share = (along[i] + t * (along[i + 1] - along[i])) / along[3];
            // Mirrored in the root's space before the conversion, because the bar's own x need not
            // be the bike's. The radius tapers with `share`: halfway along it is 1.5 - 0.35 = 1.15
            // times bladeRadius.
            line.emplace_back(space.inverseTransformPoint(root.transformPoint(left ? mirrored(p) : p)),
                              lever.bladeRadius * (1.5f - 0.7f * share));
        }
    // The ball has its own fixed half-thickness and does not follow the taper.
    line.emplace_back(space.inverseTransformPoint(root.transformPoint(left ? mirrored(lever.tip) : lever.tip)), 0.008f);
    return line;
}

} // namespace

void fitBikeHands(SceneObject& root, const BikeDimensions& size) {
    using KelsaBikeIntegration::ManetesDaMoto;
    const Ref<Transform> clutch = root.transform()->findDeep(bikeNode::kClutchLever);
    const Ref<Transform> brake = root.transform()->findDeep(bikeNode::kBrakeLever);
    const Ref<ManetesDaMoto> hands = root.add<ManetesDaMoto>();
    // The component has been added by now, so a bike without levers still has it, with its fields
    // unset.
    if (!clutch || !brake || !clutch->parent()) return;
    // The brake's and both grips' values are stored in this space too, so the brake lever is
    // expected to hang from the same parent as the clutch lever.
    const Transform& bar = *clutch->parent();
    const Transform& model = *root.transform();
    const auto point = [&](Vec3 p) { return bar.inverseTransformPoint(model.transformPoint(p)); };
    const auto direction = [&](Vec3 d) { return bar.inverseTransformDirection(model.transformDirection(d)); };
    const BikeLever lever = size.lever();
    hands->maneteDoFreio = brake;
    hands->pivoDoFreio = point(lever.pivot);
    hands->eixoDoFreio = direction(lever.axis).normalized();
    hands->pontaDoFreio = point(lever.tip);
    hands->laminaDoFreio = bladeLine(lever, bar, model, false);
    // The clutch lever is the brake lever's mirror image; a mirror turns the other way, so its axis is flipped.
    hands->maneteDaEmbreagem = clutch;
    hands->pivoDaEmbreagem = point(mirrored(lever.pivot));
    // An axis of {0, 1, 0} becomes {0, -1, 0}, while one of {1, 0, 0} stays as it is.
    hands->eixoDaEmbreagem = direction(-mirrored(lever.axis)).normalized();
    hands->pontaDaEmbreagem = point(mirrored(lever.tip));
    hands->laminaDaEmbreagem = bladeLine(lever, bar, model, true);
    hands->centroDaManoplaDireita = point(size.grip);
    hands->eixoDaManoplaDireita = direction(size.gripAxis).normalized();
    hands->centroDaManoplaEsquerda = point(mirrored(size.grip));
    hands->eixoDaManoplaEsquerda = direction(mirrored(size.gripAxis)).normalized();
    hands->raioDaManopla = BikeDimensions::kGripRadius;
}

void fitBikePedals(SceneObject& root) {
    using KelsaBikeIntegration::PedaisDaMoto;
    const Ref<PedaisDaMoto> pedais = root.add<PedaisDaMoto>();
    // Both are modelled with their origin on the pivot, turning about their own x.
    if (const Ref<Transform> pedal = root.transform()->findDeep(bikeNode::kBrakePedal)) {
        // Pivot and axis are both in the space of the pedal's parent, so they hold still while the
        // pedal turns. Either pedal may be missing without affecting the other.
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
    // Unlike the hands and pedals, the component is added only when both halves exist.
    if (!body || !rod) return;
    // Each half is modelled with its origin on its eyelet; the line between them is measured as it stands at rest.
    const Vec3 line = rod->position() - body->position();
    const Vec3 across = root.transform()->right();
    const Ref<KelsaBikeIntegration::AmortecedoresDaMoto> shock = root.add<KelsaBikeIntegration::AmortecedoresDaMoto>();
    shock->corpo = body;
    shock->haste = rod;
    shock->olhalDoCorpo = shock->olhalDaHaste = Vec3();
    // One world direction is written in the space of each half, so that both turn about the same
    // line although their own axes may differ.
    shock->eixoDoCorpo = body->inverseTransformDirection(across);
    shock->eixoDaHaste = rod->inverseTransformDirection(across);
    // For both halves the line runs from the body to the rod, so the rod's direction points away
    // from the body. The two origins must not coincide, or there would be no direction.
    shock->direcaoDoCorpo = body->inverseTransformDirection(line).normalized();
    shock->direcaoDaHaste = rod->inverseTransformDirection(line).normalized();
}

} // namespace content
