#include "content/cars/driving/CarDamage.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/lights/Vekt_Light.h"

namespace content {

namespace {

using PartType = Vekt_DetachablePart::DetachablePartType;

constexpr float kPanelMass = 10; ///< kg

/// How a loose panel may swing about its hinge, in degrees.
struct Swing {
    float low, high;
};

void hangPanel(SceneObject& panel, const RigidBody& body, PartType type, Swing swing) {
    const Ref<MeshRenderer> shape = panel.get<MeshRenderer>();
    if (!shape || !shape->mesh()) return;
    // A box round the panel, so that one that falls off lands on the road.
    const Bounds bounds = shape->mesh()->bounds();
    const Ref<BoxCollider> box = panel.add<BoxCollider>();
    box->setCenter(bounds.center);
    box->setSize(maxEach(bounds.size(), Vec3::one() * 0.04f));

    const Ref<RigidBody> rigid = panel.add<RigidBody>();
    const Ref<Joint> joint = panel.add<Joint>();
    rigid->setMass(kPanelMass);
    rigid->setLinearDamping(0);
    rigid->setAngularDamping(0.05f);
    JointSettings settings = joint->settings();
    for (JointFreedom& freedom : settings.freedoms) freedom.motion = JointMotion::Locked;
    // The motions it takes once loose: it swings about its hinge.
    settings[JointAxis::AboutX] = {JointMotion::Limited, swing.low, swing.high, {}};
    settings.massScale = 1;
    settings.connectedMassScale = 0; // The car does not feel its panels.
    joint->setSettings(settings);
    joint->setConnectedBody(const_cast<RigidBody*>(&body));

    const Ref<Vekt_DetachablePart> part = panel.add<Vekt_DetachablePart>();
    part->partType = type;
}

} // namespace

void fitCarDamage(const CarDimensions& size, SceneObject& root, SceneObject& model, bool fullyFitted) {
    const Ref<RigidBody> body = root.get<RigidBody>();
    const Ref<Vekt_CarController> car = root.get<Vekt_CarController>();
    if (!body || !car) return;
    const struct {
        const char* node;
        PartType type;
        Swing swing;
    } panels[] = {{carNode::kBonnet, PartType::Hood, {0, 35}},
                  {carNode::kBoot, PartType::Trunk, {-35, 0}},
                  {carNode::kFrontBumper, PartType::Bumper_F, {-12, 12}},
                  {carNode::kRearBumper, PartType::Bumper_R, {-12, 12}}};
    std::vector<Ref<Vekt_DetachablePart>> parts;
    for (const auto& panel : panels)
        if (const Ref<Transform> node = model.transform()->find(panel.node)) {
            hangPanel(*node->object(), *body, panel.type, panel.swing);
            if (const Ref<Vekt_DetachablePart> part = node->object()->get<Vekt_DetachablePart>()) parts.push_back(part);
        }

    const Ref<SceneObject> holder = SceneObject::create("Vekt_Damage", &root);
    const Ref<Vekt_Damage> damage = holder->add<Vekt_Damage>();
    damage->saveName = std::string(size.id);
    // Town cars crumple and shed their panels twice as readily, so that a knock in traffic shows, and a few hard
    // ones take a bumper or a wheel off.
    damage->deformationMultiplier = 2;
    damage->partDamageMultiplier = 2;
    damage->wheelDamageMultiplier = 1.5f;
    // The outside only: the cabin and the steering wheel keep their shape.
    damage->automaticInstallation = false;
    for (const char* node :
         {carNode::kBody, carNode::kLeftDoor, carNode::kRightDoor, carNode::kLeftRearDoor, carNode::kRightRearDoor,
          carNode::kBoot, carNode::kBonnet, carNode::kFrontBumper, carNode::kRearBumper})
        if (const Ref<Transform> found = model.transform()->find(node))
            if (const Ref<MeshRenderer> mesh = found->object()->get<MeshRenderer>())
                damage->meshFilters.push_back(mesh);
    damage->parts = parts;
    damage->lights = car->getAllInChildren<Vekt_Light>(Inactive::Include);
    damage->wheels = car->AllWheelColliders();
    damage->softBodyDeformation = fullyFitted;
    damage->mechanicalDamage = fullyFitted;
}

} // namespace content
