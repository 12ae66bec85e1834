/*
 * Holds a vehicle's parts and turns raw shapes into finished geometry in them. Shapes pass through
 * `finished`, which encodes the material in UVs, vertex colour and slot, before they join a part's
 * mesh. Corner shading works on the parts present when it is called, so it belongs after the
 * geometry is added.
 */
#include "content/vehicles/VehicleModel.h"

#include "content/kit/CornerShading.h"

#include <algorithm>
#include <stdexcept>

namespace content {

MeshBuilder finished(MeshBuilder shape, const Finish& finish) {
    if (finish.slot == VehicleSlot::Paint) {
        shape.boxUv(); // so that the workshop can lay a picture on it
    } else {
        // These UVs are no texture coordinates: u carries the metal and v the smoothness.
        shape.setUv({finish.metallic, finish.smoothness});
    }
    shape.tint(Color::hex(finish.color)).toSlot(static_cast<int>(finish.slot));
    return shape;
}

void VehiclePart::add(MeshBuilder shape, const Finish& finish) {
    mesh.add(finished(std::move(shape), finish));
}

void VehiclePart::addPair(MeshBuilder shape, const Finish& finish) {
    shape.addMirrorX();
    add(std::move(shape), finish);
}

void VehiclePart::inlay(MeshBuilder& skin, const std::vector<CutField>& region, const Finish& finish) {
    // The skin keeps the hole but is not added here; the caller adds it afterwards.
    add(cutOut(skin, region), finish);
}

VehiclePart& VehicleModel::addPart(std::string name, std::string parent, Vec3 pivot, Quat rotation) {
    // A deque does not relocate its elements when it grows at the end, which keeps earlier
    // references valid.
    return m_parts.emplace_back(
        VehiclePart{.name = std::move(name), .parent = std::move(parent), .pivot = pivot, .rotation = rotation});
}

VehiclePart& VehicleModel::part(std::string_view name) {
    const auto found = std::ranges::find(m_parts, name, &VehiclePart::name);
    if (found == m_parts.end()) throw std::out_of_range("The vehicle has no part named " + std::string(name));
    return *found;
}

void VehicleModel::move(Vec3 offset) {
    for (VehiclePart& each : m_parts) {
        each.pivot += offset;
        each.mesh.move(offset);
        each.middle.move(offset);
    }
    m_far.move(offset);
    m_parked.move(offset);
}

void VehicleModel::shadeCorners(float reach) {
    constexpr float kStrength = 0.62f;
    MeshBuilder opaque = merged();
    // Cutting the list at the Glass index drops the panes, so they shade nothing. This relies on
    // Glass being the last slot.
    opaque.slots.resize(static_cast<size_t>(VehicleSlot::Glass));
    const CornerShading shading(opaque, {.reach = reach, .strength = kStrength});
    for (VehiclePart& each : m_parts) {
        // Wheels are still in the merged mesh, so they darken what is around them.
        if (!each.spins) shading.apply(each.mesh);
    }
}

MeshBuilder VehicleModel::merged() const {
    MeshBuilder all;
    for (const VehiclePart& each : m_parts)
        if (!each.spare) all.add(each.mesh);
    return all;
}

} // namespace content
