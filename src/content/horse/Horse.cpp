/*
 * Builds the horse once as a template and hands out posed copies of it. installHorse registers
 * buildHorse under kHorseTemplate and addHorse clones whatever is stored there, so installHorse
 * has to run first. Within buildHorse the skin comes before the saddle and the gait, because both
 * are wired to the bone transforms that addSkin returns.
 */
#include "content/horse/Horse.h"

#include "content/horse/HorseMesh.h"
#include "content/physics/GameLayers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RideableAbility.h"
#include "framework/onfoot/model/QuadrupedGait.h"

namespace content {
namespace {

using namespace onfoot;

constexpr float kMass = 600;
constexpr float kMountingDistance = 0.75f;

std::vector<Ref<Transform>> addSkin(SceneObject& horse) {
    std::vector<Ref<Transform>> bones;
    for (const HorseBone& bone : horseBones()) {
        // The parent is looked up among the bones already made, which works only while horseBones
        // lists parents first. A parent of -1 hangs the bone from the horse itself.
        bones.push_back(
            SceneObject::create(bone.name, bone.parent < 0 ? horse.transform() : bones[bone.parent])->transform());
        // Joints are measured from the ground, not from the parent bone, so this sets the position
        // rather than the local position.
        bones.back()->setPosition(bone.joint);
    }
    const Ref<SkinnedMeshRenderer> skin = horse.add<SkinnedMeshRenderer>();
    skin->setMesh(buildHorseMesh());
    skin->setMaterial(Material::lit("Cavalo", Color::white(), 0.3f));
    skin->setBones(bones);
    return bones;
}

void addBody(SceneObject& horse) {
    const Ref<RigidBody> body = horse.add<RigidBody>();
    body->setKinematic(true);
    body->setMass(kMass);
    const Ref<CapsuleCollider> barrel = horse.add<CapsuleCollider>();
    barrel->setAxis(CapsuleCollider::Axis::Z);
    barrel->setCenter({0, 1.15f, 0.05f});
    barrel->setRadius(0.33f);
    barrel->setHeight(1.9f);

    const Ref<CharacterMotor> motor = horse.add<CharacterMotor>();
    motor->mover.solidLayers = GameLayer::kStopsWalkers;
    motor->mover.radius = 0.75f;
    motor->mover.height = 2.3f;
    motor->acceleration = 7;
}

void addMountPoint(SceneObject& horse, const char* name, float side) {
    const Ref<SceneObject> point = SceneObject::create(name, &horse);
    // With side -1 the point stands at x -0.75, and its trigger box is centred a further 0.3 out,
    // at -1.05.
    point->transform()->setLocalPosition({side * kMountingDistance, 0, 0});
    point->add<ApproachPoint>();
    const Ref<BoxCollider> reach = point->add<BoxCollider>();
    reach->setTrigger(true);
    reach->setCenter({side * 0.3f, 1, 0});
    reach->setSize({1, 1.5f, 1.6f});
}

Ref<SceneObject> buildHorse() {
    const Ref<SceneObject> horse = SceneObject::create("Cavalo");
    const std::vector<Ref<Transform>> bones = addSkin(*horse);
    addBody(*horse);
    addMountPoint(*horse, "Left", -1);
    addMountPoint(*horse, "Right", 1);

    const Ref<RideableAbility> rideable = horse->add<RideableAbility>();
    // Hung from the body bone, so that the seat follows the body's motion.
    rideable->saddle = SceneObject::create("Saddle", bones[horse_bone::kBody])->transform();
    rideable->saddle->setPosition(kHorseSeat);

    const Ref<QuadrupedGait> gait = horse->add<QuadrupedGait>();
    gait->body = bones[horse_bone::kBody];
    gait->neck = bones[horse_bone::kNeck];
    gait->tail = bones[horse_bone::kTail];
    // The hoof is two past the upper bone: leg 0 takes bone 5, leg 3 takes bone 14.
    for (int leg = 0; leg < 4; ++leg) gait->feet[leg] = bones[horse_bone::upperLeg(leg) + 2];
    return horse;
}

} // namespace

void installHorse() {
    Resources::defineTemplate(kHorseTemplate, buildHorse);
}

Ref<SceneObject> addHorse(const SceneEntity* parent, const Pose& pose) {
    return clone(Resources::loadTemplate(kHorseTemplate), pose.position, pose.rotation, parent);
}

} // namespace content
