/*
 * Carries vectors, rotations and poses between the engine's types and Bullet's; a pose goes
 * through the overloads for its rotation and its position.
 */
#pragma once

#include "engine/math/Quat.h"

#include <LinearMath/btTransform.h>

// Bullet's algebra has no handedness, so values cross over as they are.
namespace engine::physics {

inline btVector3 toBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}
inline btQuaternion toBullet(Quat rotation) {
    // Products of float rotations drift from unit length, which Bullet's inverse takes for
    // granted. A null rotation has no length to divide by.
    return btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w).normalized();
}
inline btTransform toBullet(const Pose& pose) {
    return btTransform(toBullet(pose.rotation), toBullet(pose.position));
}

inline Vec3 toEngine(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}
inline Quat toEngine(const btQuaternion& rotation) {
    return {float(rotation.x()), float(rotation.y()), float(rotation.z()), float(rotation.w())};
}
inline Pose toEngine(const btTransform& pose) {
    return {toEngine(pose.getOrigin()), toEngine(pose.getRotation())};
}

} // namespace engine::physics
