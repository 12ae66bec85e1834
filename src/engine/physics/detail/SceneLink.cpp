#include "engine/physics/detail/SceneLink.h"

#include "engine/core/Jobs.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Link.h"
#include "engine/physics/detail/Wheel.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/TypeRegistry.h"

#include <array>

namespace engine::physics {
namespace {

/// The component as T, by its class's cached answer: a chain of dynamic casts over every moved object's components
/// compares type names, which costs more than the sync itself.
template <class T> T* as(Component& component) {
    return static_cast<T*>(TypeRegistry::cast(component, g_typeQuery<T>));
}

/// A world scale wobbles by this much as its object turns.
constexpr btScalar kScaleNoise = 1e-5;
/// Metres, and radians: what a chain of float poses rewritten every frame jitters by. A shape moved no further keeps
/// its place, so that the rewrite neither wakes its body nor searches its contacts again.
constexpr btScalar kPlacementNoise = 1e-6;

/// From local poses only, so that the result is exactly the same wherever the body is.
btTransform placementIn(const RigidBody* body, const Transform& transform, Vec3 point = {}) {
    if (!body) return toBullet(Pose{transform.transformPoint(point), transform.rotation()});
    const Transform* root = body->transform();
    Quat rotation;
    for (const Transform* node = &transform; node != root; node = node->parent()) {
        point = node->localPosition() + node->localRotation() * (node->localScale() * point);
        rotation = node->localRotation() * rotation;
    }
    Vec3 scale = Vec3::one();
    for (const Transform* node = root; node; node = node->parent()) scale = scale * node->localScale();
    return toBullet(Pose{point * scale, rotation});
}

/// The first RigidBody on an object, as the search found it while the hierarchy stood as it does
/// (`Hierarchy::version`, which any component, parent or object that comes or goes moves on). The physics asks it of
/// the same objects every step: of each body taking back its own moves, and of every object above a collider.
struct KeptBody {
    EntityId object = 0;
    uint64_t version = 0;
    RigidBody* body = nullptr;
};
/// A power of two: the low bits of an id are its place. Two objects that share one are only searched more often.
constinit std::array<KeptBody, 2048> g_keptBodies{};

RigidBody* ownBody(const Transform& transform) {
    const uint64_t version = Hierarchy::version();
    KeptBody& kept = g_keptBodies[transform.id() & (g_keptBodies.size() - 1)];
    if (kept.object != transform.id() || kept.version != version)
        kept = {transform.id(), version, transform.get<RigidBody>().get()};
    return kept.body;
}

bool isNearlySame(const btTransform& one, const btTransform& other) {
    return one.getOrigin().distance2(other.getOrigin()) <= kPlacementNoise * kPlacementNoise &&
           one.getRotation().angleShortestPath(other.getRotation()) <= kPlacementNoise;
}

bool isSamePose(const Pose& one, const Pose& other) {
    return one.position == other.position && one.rotation == other.rotation;
}

} // namespace

SceneLink& SceneLink::instance() {
    static Static<SceneLink> link;
    return link;
}

Shape& SceneLink::shapeOf(const Collider& collider) {
    if (!collider.m_shape) {
        collider.m_shape = std::make_shared<Shape>();
        collider.m_shape->owner = const_cast<Collider*>(&collider);
    }
    return *collider.m_shape;
}

Body& SceneLink::bodyOf(const RigidBody& rigidBody) {
    if (!rigidBody.m_body)
        rigidBody.m_body = std::make_shared<Body>(const_cast<RigidBody*>(&rigidBody), rigidBody.m_settings);
    return *rigidBody.m_body;
}

Wheel& SceneLink::wheelOf(const WheelCollider& collider) {
    if (!collider.m_wheel) {
        collider.m_wheel = std::make_shared<Wheel>(collider.m_settings);
        collider.m_wheel->owner = const_cast<WheelCollider*>(&collider);
    }
    return *collider.m_wheel;
}

Link& SceneLink::linkOf(Joint& joint) {
    if (!joint.m_link) {
        joint.m_link = std::make_shared<Link>(joint.m_settings);
        joint.m_link->owner = &joint;
    }
    return *joint.m_link;
}

Ref<RigidBody> SceneLink::bodyAbove(const Component& component) {
    // Under an inactive parent nothing runs, and the answer is the body that will.
    const bool isActive = Hierarchy::objectOf(component).activeInHierarchy();
    for (const Transform* node = &Hierarchy::transformOf(component); node; node = Hierarchy::parentOf(*node)) {
        RigidBody* const body = ownBody(*node);
        if (body && (isActive ? body->m_body && body->m_body->inWorld : body->enabled())) return body;
    }
    return nullptr;
}

std::optional<Geometry> SceneLink::geometryAt(Collider& collider, const Pose& pose) {
    instance().sync();
    Geometry geometry;
    if (!collider.buildGeometry(collider.transform()->worldScale(), geometry)) return {};
    return geometry.placed(toBullet(pose));
}

void SceneLink::enable(RigidBody& rigidBody) {
    Body& body = bodyOf(rigidBody);
    rigidBody.m_knownPose = rigidBody.transform()->pose();
    body.teleport(toBullet(rigidBody.m_knownPose.position));
    body.teleport(toBullet(rigidBody.m_knownPose.rotation));
    body.invalidateMass();
    m_world.add(body);
    for (const Ref<Collider>& collider : rigidBody.getAllInChildren<Collider>()) queue(*collider);
    for (const Ref<WheelCollider>& wheel : rigidBody.getAllInChildren<WheelCollider>()) queue(*wheel);
}

void SceneLink::disable(RigidBody& rigidBody) {
    // Whatever outlives the body finds its new place in the next sync.
    Body& body = bodyOf(rigidBody);
    for (Shape* shape : std::vector(body.shapes)) {
        m_world.remove(*shape);
        queue(*shape->owner);
    }
    for (Wheel* wheel : std::vector(body.wheels)) {
        m_world.remove(*wheel);
        queue(*wheel->owner);
    }
    for (Link* link : std::vector(body.links)) {
        m_world.remove(*link);
        queue(*link->owner);
    }
    m_world.remove(body);
}

void SceneLink::queue(Collider& collider) {
    if (!std::exchange(shapeOf(collider).queued, true)) m_queuedColliders.push_back(&collider);
}

void SceneLink::queue(WheelCollider& collider) {
    m_queuedWheels.push_back(&collider);
}

void SceneLink::queue(Joint& joint) {
    if (std::ranges::find(m_queuedJoints, Ref<Joint>(&joint)) == m_queuedJoints.end()) m_queuedJoints.push_back(&joint);
}

void SceneLink::sync() {
    if (m_isStepping) return;
    if (Transform::anyMoved(MoveChannel::Physics)) {
        Transform::takeMoved(MoveChannel::Physics, m_moved);
        for (const Transform* transform : m_moved) {
            for (Component* component : transform->object()->components()) {
                if (component->componentType().order != Component::kEngineOrder) continue;
                if (auto* collider = as<Collider>(*component))
                    queue(*collider);
                else if (auto* rigidBody = as<RigidBody>(*component))
                    takeMove(*rigidBody);
                else if (auto* wheel = as<WheelCollider>(*component))
                    queue(*wheel);
            }
        }
    }
    if (m_queuedColliders.empty() && m_queuedWheels.empty()) return;

    cookQueuedMeshes();
    for (Collider* collider : m_queuedColliders)
        if (collider) refresh(*collider);
    for (WheelCollider* wheel : m_queuedWheels)
        if (wheel) refresh(*wheel);
    m_queuedColliders.clear();
    m_queuedWheels.clear();
    m_world.settle();
}

/// Position and rotation are taken apart: turning an interpolated transform must not pull its body back a step.
void SceneLink::takeMove(RigidBody& rigidBody) {
    Body& body = bodyOf(rigidBody);
    const Pose pose = rigidBody.transform()->pose();
    const Pose known = std::exchange(rigidBody.m_knownPose, pose);
    if (!body.inWorld || isSamePose(pose, known)) return;
    if (pose.position != known.position) body.teleport(toBullet(pose.position));
    if (pose.rotation != known.rotation) body.teleport(toBullet(pose.rotation));
    m_world.moved(body);
}

void SceneLink::cookQueuedMeshes() {
    m_uncooked.clear();
    for (Collider* collider : m_queuedColliders) {
        auto* mesh = collider ? as<MeshCollider>(*collider) : nullptr;
        if (mesh && mesh->m_stale && mesh->isActiveAndEnabled()) m_uncooked.push_back(mesh);
    }
    // The main thread waits, so the workers have these colliders' own fields to themselves.
    if (m_uncooked.size() > 1) Jobs::parallelFor(int(m_uncooked.size()), [&](int i) { m_uncooked[i]->cookIfStale(); });
}

void SceneLink::refresh(Collider& collider) {
    Shape& shape = shapeOf(collider);
    shape.queued = false;
    if (!collider.isActiveAndEnabled()) return;

    const RigidBody* rigidBody = bodyAbove(collider);
    Body* body = rigidBody ? &bodyOf(*rigidBody) : nullptr;
    if (shape.body != body) m_world.remove(shape);

    const btTransform placement = placementIn(rigidBody, *collider.transform());
    const Vec3 scale = collider.transform()->worldScale();
    const int layer = collider.object()->layer();
    const bool isSame = isNearlySame(placement, shape.placement) && layer == shape.layer &&
                        toBullet(shape.scale).distance(toBullet(scale)) <= kScaleNoise * scale.length();
    if (shape.isInWorld() && isSame && !shape.stale) return;

    Geometry geometry;
    if ((body && !body->settings().collides) || !collider.buildGeometry(scale, geometry)) return m_world.remove(shape);
    if (body && shape.trigger != collider.m_trigger) body->invalidateMass();
    shape.local = geometry.placed(placement);
    shape.placement = placement;
    shape.scale = scale;
    shape.layer = layer;
    shape.excludedLayers = collider.m_excludedLayers;
    shape.material = collider.m_material;
    shape.trigger = collider.m_trigger;
    shape.filtersContacts = collider.m_filtersContacts;
    shape.stale = false;
    if (shape.isInWorld())
        m_world.changed(shape);
    else
        m_world.add(shape, body);
}

void SceneLink::refresh(WheelCollider& collider) {
    if (!collider.isActiveAndEnabled()) return;
    Wheel& wheel = wheelOf(collider);
    const RigidBody* rigidBody = bodyAbove(collider);
    Body* body = rigidBody ? &bodyOf(*rigidBody) : nullptr;
    if (wheel.body != body) m_world.remove(wheel);
    if (!body) return;

    if (!wheel.body) m_world.add(wheel, *body);
    wheel.layer = collider.object()->layer();
    const Transform& transform = *collider.transform();
    if (wheel.place(placementIn(rigidBody, transform, collider.center()), std::abs(transform.worldScale().y))) {
        body->invalidateMass();
        body->wake();
    }
}

bool SceneLink::connect(Joint& joint) {
    Link& link = linkOf(joint);
    m_world.remove(link);
    const Ref<RigidBody> own = joint.get<RigidBody>();
    const Ref<RigidBody> connected = joint.connectedBody();
    const bool connectedIsGone = connected.id() != 0 && !connected;
    if (!joint.isActiveAndEnabled() || !own || connectedIsGone || connected == own) return true;
    if (!bodyOf(*own).inWorld || (connected && !bodyOf(*connected).inWorld)) return false;

    m_world.add(link, bodyOf(*own), connected ? &bodyOf(*connected) : nullptr);
    if (!link.joined)
        link.join(toBullet(own->transform()->worldScale()),
                  toBullet(connected ? connected->transform()->worldScale() : Vec3::one()));
    return true;
}

void SceneLink::step() {
    sync();
    std::erase_if(m_queuedJoints, [&](Joint* joint) { return !joint || connect(*joint); });

    m_isStepping = true;
    m_world.step(Time::physicsStep());
    m_isStepping = false;

    for (const Body* body : m_world.steppedBodies()) write(*body, 1);
    absorbOwnMoves(1, Carried::PutBack);
    m_notifier.gather(m_world.contacts());
    m_notifier.send();
}

void SceneLink::interpolate() {
    showInterpolated(Time::physicsBlend(), Carried::LeaveUnlessInterpolated);
    m_isShowingBlend = true;
}

void SceneLink::undoInterpolation() {
    if (std::exchange(m_isShowingBlend, false)) showInterpolated(1, Carried::PutBack);
}

void SceneLink::showInterpolated(btScalar blend, Carried carried) {
    sync();
    for (const Body* body : m_world.bodies())
        if (body->settings().interpolated && body->isAwake()) write(*body, blend);
    absorbOwnMoves(blend, carried);
}

void SceneLink::show(const Body& body) {
    write(body, 1);
    absorbOwnMoves(1, Carried::PutBack);
}

void SceneLink::write(const Body& body, btScalar blend) {
    RigidBody& rigidBody = *body.owner();
    Transform& transform = *rigidBody.transform();
    const Pose pose = toEngine(blend < 1 ? body.blendedPose(blend) : body.pose());
    transform.setPose(pose.position, pose.rotation);
    rigidBody.m_knownPose = transform.pose();
}

void SceneLink::absorbOwnMoves(btScalar blend, Carried carried) {
    // Showing a nested body again can carry along one nested deeper still.
    while (Transform::anyMoved(MoveChannel::Physics)) {
        Transform::takeMoved(MoveChannel::Physics, m_moved);
        for (const Transform* transform : m_moved) {
            // Most of what moves along is a body's colliders, and an object that never held a body's step has no
            // body to look for.
            if (!Hierarchy::objectOf(*transform).hasHook(hookBit(Hook::PhysicsStep))) continue;
            RigidBody* rigidBody = ownBody(*transform);
            if (!rigidBody || isSamePose(transform->pose(), rigidBody->m_knownPose)) continue;
            const Body& body = bodyOf(*rigidBody);
            if (!body.inWorld || !body.isDynamic())
                takeMove(*rigidBody);
            else if (carried == Carried::PutBack || body.settings().interpolated)
                write(body, blend);
            else
                rigidBody->m_knownPose = transform->pose();
        }
    }
}

} // namespace engine::physics
