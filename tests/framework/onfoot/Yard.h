#pragma once

#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/FallAbility.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/abilities/RunAbility.h"
#include "support/EngineTest.h"

/// A character at the origin of a flat floor. With no camera his stick is relative to himself.
class Yard : public EngineTest {
protected:
    Yard() {
        Physics::install();
        floor = block({0, -0.5f, 0}, {200, 1, 200});
        const Ref<SceneObject> person = SceneObject::create("person");
        person->add<RigidBody>()->setKinematic(true);
        person->add<CapsuleCollider>()->setRadius(0.3f);
        motor = person->add<onfoot::CharacterMotor>();
        motor->setHeight(1.85f);
        person->add<onfoot::MoveTowardsAbility>();
        person->add<onfoot::JumpAbility>();
        person->add<onfoot::FallAbility>();
        person->add<onfoot::RunAbility>();
    }

    static Ref<SceneObject> block(Vec3 centre, Vec3 size, Quat rotation = {}, const SceneEntity* parent = nullptr) {
        const Ref<SceneObject> made = SceneObject::create("block", parent);
        made->transform()->setLocalPose(centre, rotation);
        made->add<BoxCollider>()->setSize(size);
        return made;
    }

    /// Rises along +z from the floor at z = 2, for 10 m of its own length.
    static Ref<SceneObject> ramp(float degrees) {
        const Quat tilt = Quat::euler(-degrees, 0, 0);
        return block(Vec3(0, 0, 2) + tilt * Vec3(0, -0.5f, 5), {6, 1, 10}, tilt);
    }

    void walkForward(double seconds) {
        motor->setMoveInput({0, 1});
        run(seconds);
    }

    Ref<SceneObject> floor;
    Ref<onfoot::CharacterMotor> motor;
};
