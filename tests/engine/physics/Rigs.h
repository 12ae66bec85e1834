/*
 * Builds small physics scenes in a few calls: the helpers make a scene object, place it, add a
 * component and hand back a reference to that component. Boxes, ground and crates all go through
 * block, so centres and sizes mean the same in each. Car puts a rigid body, two boxes and four
 * wheels under one root object, and its methods then set speed, torque or steering on those parts.
 * Nothing here steps the simulation; that is left to the caller.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <numbers>

// Things to test and measure physics with.
namespace rigs {

inline Ref<SceneObject> objectAt(std::string name, Vec3 position, const SceneEntity* parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name), parent);
    object->transform()->setLocalPosition(position);
    return object;
}

inline Ref<BoxCollider> block(Vec3 center, Vec3 size, const SceneEntity* parent = nullptr) {
    const Ref<BoxCollider> box = objectAt("Block", center, parent)->add<BoxCollider>();
    box->setSize(size);
    return box;
}

/// Its top is at height 0.
inline Ref<BoxCollider> ground() {
    return block({0, -1, 0}, {6000, 2, 6000});
}

inline Ref<RigidBody> crate(Vec3 center, Vec3 size = Vec3::one()) {
    return block(center, size)->add<RigidBody>();
}

/// A sheet facing up, from its object's origin along +x and +z, each vertex `height(column, row)` above it: flat
/// unless asked.
inline Ref<MeshCollider> sheet(Vec3 corner, int columns, int rows, float cell,
                               const std::function<float(int, int)>& height = {}, const char* name = "Sheet") {
    MeshData data;
    // Both bounds are inclusive, since a row of cells needs one more vertex than it has cells: 20
    // by 150 cells make 21 by 151 vertices.
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            data.positions.push_back(height ? Vec3(float(column) * cell, height(column, row), float(row) * cell)
                                            : Vec3(column, 0, row) * cell);
    const uint32_t stride = columns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t at = row * stride + column;
            // Two triangles per cell, both wound from +z towards +x so that their normals point
            // up. With 2 columns the stride is 3, and the cell at column 1, row 1 uses vertices 4,
            // 7, 5 and 5, 7, 8.
            for (const uint32_t index : {at, at + stride, at + 1, at + 1, at + stride, at + stride + 1})
                data.triangles().push_back(index);
        }
    }
    const Ref<MeshCollider> collider = objectAt(name, corner)->add<MeshCollider>();
    collider->setMesh(Mesh::create(name, std::move(data)));
    return collider;
}

/// A plain 1,350 kg saloon. At rest its origin is on the ground.
struct Car {
    static constexpr float kMass = 1350;
    static constexpr float kRadius = 0.33f;
    static constexpr float kTravel = 0.2f;
    static constexpr float kTargetPosition = 0.4f;

    explicit Car(Vec3 position, Quat rotation = {}) {
        const Ref<SceneObject> root = objectAt("Car", position);
        root->transform()->setRotation(rotation);
        body = root->add<RigidBody>();
        body->setMass(kMass);
        // Being 0.2 ahead of the midpoint between the axles, it puts 1.5 / 2.6 of the weight,
        // about 58%, on the front wheels.
        body->setCenterOfMass({0, 0.45f, 0.2f});
        body->setInterpolated(true);
        block({0, 0.6f, 0}, {1.8f, 0.7f, 4.3f}, root);
        block({0, 1.2f, -0.2f}, {1.6f, 0.5f, 2.2f}, root);
        for (int i = 0; i < 4; ++i) {
            // Odd wheels are on the right and the first two in front. The height is 0.33 + 0.2 *
            // 0.6 = 0.45, so a wheel hanging 0.12 below its mount touches the ground at the root's
            // height.
            const Vec3 mount(i % 2 ? 0.78f : -0.78f, kRadius + kTravel * (1 - kTargetPosition), i < 2 ? 1.3f : -1.3f);
            wheels[i] = objectAt("Wheel", mount, root)->add<WheelCollider>();
            wheels[i]->setRadius(kRadius);
            wheels[i]->setTravel(kTravel);
            wheels[i]->setForceHeight(0.1f);
            wheels[i]->setSuspension({50000, 3500, kTargetPosition});
        }
    }

    void launch(float speed) const {
        body->setVelocity(body->rotation().forward() * speed);
        // The wheels must already turn at road speed, or they would skid in the first steps. At 20
        // m/s that is 60.6 rad/s, or about 579 rpm.
        for (const Ref<WheelCollider>& wheel : wheels) wheel->setRpm(speed / kRadius * 30 / std::numbers::pi_v<float>);
    }
    void drive(float torque) const {
        // Each rear wheel gets the full torque, so 300 here drives the car with 600.
        for (const int rear : {2, 3}) wheels[rear]->setMotorTorque(torque);
    }
    void brake(float torque) const {
        for (const Ref<WheelCollider>& wheel : wheels) wheel->setBrakeTorque(torque);
    }
    void steer(float degrees) const {
        for (const int front : {0, 1}) wheels[front]->setSteerAngle(degrees);
    }
    float speed() const { return body->velocity().length(); }

    Ref<RigidBody> body;
    std::array<Ref<WheelCollider>, 4> wheels; ///< Front left, front right, rear left, rear right.
};

} // namespace rigs
