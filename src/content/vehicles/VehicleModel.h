#pragma once

#include "content/kit/Cutting.h"
#include "content/vehicles/Finish.h"

#include <deque>
#include <string>
#include <string_view>

namespace content {

/// One named node of a vehicle. Its pose and its geometry are in the vehicle's space, whatever its parent.
struct VehiclePart {
    std::string name;
    std::string parent; ///< Empty for a child of the model's root.
    Vec3 pivot;
    Quat rotation = Quat::identity();
    MeshBuilder mesh;
    bool spins = false; ///< A wheel: it takes no corner shading, which would turn with it.
    /// An option the workshop fits in place of another: built hidden, and no shade of it falls on what is fitted.
    bool spare = false;
    /// What the middle level of detail draws of the part, in the same slots and the vehicle's space; empty for none.
    MeshBuilder middle;

    void add(MeshBuilder shape, const Finish& finish);
    /// Adds the shape and its mirror image on the other side of the vehicle.
    void addPair(MeshBuilder shape, const Finish& finish);
    /// Cuts a region out of `skin`, which is not yet part of anything, and adds it in another finish.
    void inlay(MeshBuilder& skin, const std::vector<CutField>& region, const Finish& finish);
};

/// A vehicle as plain data: a tree of named parts, parents before children. `assemble` makes scene objects of it.
class VehicleModel {
public:
    explicit VehicleModel(std::uint32_t paint) : m_paint(paint) {}

    /// The reference stays valid as more parts are added.
    VehiclePart& addPart(std::string name, std::string parent, Vec3 pivot = {}, Quat rotation = Quat::identity());
    /// Throws when there is no such part.
    VehiclePart& part(std::string_view name);
    const std::deque<VehiclePart>& parts() const { return m_parts; }
    std::uint32_t paint() const { return m_paint; }

    /// What is drawn in place of all the parts from far away.
    const MeshBuilder& farMesh() const { return m_far; }
    void setFarMesh(MeshBuilder mesh) { m_far = std::move(mesh); }
    /// What a copy parked at a kerb draws between its parts and its far mesh; empty for none.
    const MeshBuilder& parkedMesh() const { return m_parked; }
    void setParkedMesh(MeshBuilder mesh) { m_parked = std::move(mesh); }

    /// Moves everything, pivots included.
    void move(Vec3 offset);
    /// Darkens the crevices between all the parts; `reach` in metres.
    void shadeCorners(float reach);
    /// Every part that the vehicle leaves the factory with, in one mesh.
    MeshBuilder merged() const;

private:
    std::uint32_t m_paint;
    std::deque<VehiclePart> m_parts;
    MeshBuilder m_far;
    MeshBuilder m_parked;
};

/// Colours a shape and puts it in its finish's slot.
MeshBuilder finished(MeshBuilder shape, const Finish& finish);

} // namespace content
