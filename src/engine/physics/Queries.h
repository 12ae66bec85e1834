#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Layers.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine::physics {
struct Shape;
}

namespace engine {

class Collider;
class RigidBody;

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<RigidBody> body; ///< Null for the static world.
    int triangle = -1;   ///< Counted through all sub-meshes; -1 unless the collider is a triangle mesh.
};

/// Whether a query sees triggers.
enum class Triggers : bool { Ignore, Hit };
/// Whether a query also sees the opt-in layers (`Physics::setOptInLayers`) that its mask holds.
enum class OptIn : bool { Skip, Include };

/// A shape to ask with, in world space: a sphere, a capsule or a box.
struct Probe {
    static Probe sphere(Vec3 center, float radius) { return capsule(center, center, radius); }
    /// start and end are the centres of its two round ends.
    static Probe capsule(Vec3 start, Vec3 end, float radius) { return {.start = start, .end = end, .radius = radius}; }
    static Probe box(Vec3 center, Vec3 halfSize, Quat rotation = {}) {
        return {.isBox = true, .start = center, .halfSize = halfSize, .rotation = rotation};
    }

    bool isBox = false;
    Vec3 start, end;
    float radius = 0;
    Vec3 halfSize;
    Quat rotation;
};

/// The shortest move that takes one shape out of another.
struct Penetration {
    Vec3 direction;
    float depth = 0;
};

/// Questions about the colliders, as they are now: moved transforms are taken in first. None allocates. Directions
/// need not be unit length; a null direction, or anything not finite, finds nothing.
/// They only read: once `sync()` has run, many may be asked at once from the workers of a `Jobs::parallelFor`, while
/// the main thread waits and so nothing moves. The Refs in their hits are only to be followed on the main thread.
namespace Physics {

inline constexpr int kIgnoreRaysLayer = 2;
inline constexpr LayerMask kDefaultMask = ~Layers::bit(kIgnoreRaysLayer);
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

/// Layers that every query passes over unless it opts in, whatever its mask: colliders that only a few queries must
/// meet, such as leaves that block a camera's view but hold up no wheel or foot. None at first. Contacts, triggers and
/// wheels still follow the layer matrix alone. Set it while nothing asks.
void setOptInLayers(LayerMask layers);
LayerMask optInLayers();

/// A ray misses back faces and any collider that it starts in.
std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                              LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit,
                              OptIn optIn = OptIn::Skip);
/// A ray from one point to another.
std::optional<RayHit> raycastBetween(Vec3 from, Vec3 to, LayerMask mask = kDefaultMask,
                                     Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);
/// One hit for each collider, nearest first; a full buffer holds the nearest ones. Returns how many were written.
int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance = kUnlimited,
               LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);

/// What a sweep passes over besides what its mask and triggers leave out.
struct Passing {
    /// The static world, for a question that only a body can answer.
    bool staticWorld = false;
    /// One body's colliders, such as those of the vehicle that asks, which a probe that starts inside them would only
    /// meet at no distance.
    const RigidBody* body = nullptr;
};

class NearbyBodies;

/// The static colliders around one caller's rays, kept from one frame to the next while its rays stay among them and
/// the static world stands as it was. A ray or a short sweep cast through them finds just what it would through the
/// whole town, in the same order, without walking past the rest of it. Each caller keeps its own; a copy starts empty.
class NearbyStatics {
public:
    /// Whether a ray through a gathered mesh reads the leaves of its tree kept round the box, which pays for a short
    /// ray cast down again and again, such as a wheel's, but not for a long one, which meets as many as a walk. Or
    /// whether it first holds itself against how high the mesh's leaves round the box rise, answering without a
    /// walk where it passes over them all: a ray that runs above the ground, such as a car's look along its lane,
    /// mostly clears the road's mesh.
    enum class Leaves : uint8_t { Walk, Keep, Above };

    /// A ray that leaves them gathers them again this far around it, in metres.
    explicit NearbyStatics(float reach = 3, Leaves leaves = Leaves::Walk);
    NearbyStatics(const NearbyStatics& other);
    NearbyStatics& operator=(const NearbyStatics& other);
    ~NearbyStatics();

    struct Kept;
    /// A gathered shape, and for a ray that holds itself against its mesh, how high the mesh's leaves round the box
    /// rise once one has asked.
    struct Gathering {
        const physics::Shape* shape;
        int highest;
    };

private:
    friend int raycastAll(Vec3, Vec3, std::span<RayHit>, float, LayerMask, Triggers, NearbyStatics&);
    friend int raycastAll(Vec3, Vec3, std::span<RayHit>, float, LayerMask, Triggers, NearbyStatics&,
                          const NearbyBodies&);
    friend int raycastAllStatics(Vec3, Vec3, std::span<RayHit>, float, LayerMask, Triggers, NearbyStatics&);
    friend int sweepAll(const Probe&, Vec3, std::span<RayHit>, float, LayerMask, Triggers, Passing, NearbyStatics&,
                        OptIn);

    float m_reach;
    std::array<double, 6> m_box{}; ///< The lowest corner, then the highest.
    std::vector<Gathering> m_shapes;
    uint64_t m_version = 0;
    static Kept* keptOf(NearbyStatics& nearby);

    Leaves m_leaves;
    std::unique_ptr<Kept> m_kept; ///< Made at the first ray that keeps leaves.
};

/// The colliders of bodies round a few rays cast one after another while nothing moves, such as a car's look along
/// its lane, bent at each waypoint: gathered once, so that each ray tests those that its way reaches and finds just
/// what a walk past every body finds, in the same order. Where that order could decide, two hits being as near or a
/// buffer filling, where a ray leaves the box, or once a body's collider has come, gone or moved, the ray walks.
class NearbyBodies {
public:
    /// Gathers those that may reach into the box from `low` to `high`.
    void gather(Vec3 low, Vec3 high);

private:
    friend int raycastAll(Vec3, Vec3, std::span<RayHit>, float, LayerMask, Triggers, NearbyStatics&,
                          const NearbyBodies&);

    std::array<double, 6> m_box{}; ///< The lowest corner, then the highest.
    std::vector<const physics::Shape*> m_shapes;
    uint64_t m_version = 0; ///< Of the bodies' colliders when gathered; none is 0.
};

/// As raycastAll(), the static world taken from `nearby`.
int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
               Triggers triggers, NearbyStatics& nearby);
/// The same, the bodies' colliders taken from `bodies`.
int raycastAll(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
               Triggers triggers, NearbyStatics& nearby, const NearbyBodies& bodies);
/// The same among the static world alone, for a ray that only asks what stands still, such as the ground: the hits
/// that the whole world's ray gives, in the same order, were no body on its way, without walking past the bodies.
int raycastAllStatics(Vec3 origin, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
                      Triggers triggers, NearbyStatics& nearby);

/// The first collider that the moving probe runs into. Like a ray, it misses those that it starts in.
std::optional<RayHit> sweep(const Probe& probe, Vec3 direction, float maxDistance = kUnlimited,
                            LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit,
                            OptIn optIn = OptIn::Skip);
/// As raycastAll(). A collider that the probe starts in is reported with distance 0, point zero and a normal against
/// the direction.
int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance = kUnlimited,
             LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);

/// As sweepAll(), among the colliders of bodies alone: the static world, with its thousands of pieces, is not asked.
int sweepAllBodies(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance = kUnlimited,
                   LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);

/// As sweepAllBodies(), the hits on `leaving` taken out afterwards, for a probe that starts inside the body that
/// asks: its own shapes are not swept where they could not have crowded the others out of `hits`.
int sweepAllBodies(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
                   Triggers triggers, const RigidBody& leaving);

/// As sweepAll(), passing over what `passing` names.
int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
             Triggers triggers, Passing passing);
/// The same, the static world taken from `nearby`, for a short sweep that moves a little from one frame to the next.
int sweepAll(const Probe& probe, Vec3 direction, std::span<RayHit> hits, float maxDistance, LayerMask mask,
             Triggers triggers, Passing passing, NearbyStatics& nearby, OptIn optIn = OptIn::Skip);

/// Whether anything touches the probe.
bool overlapsAny(const Probe& probe, LayerMask mask = kDefaultMask, Triggers triggers = Triggers::Hit,
                 OptIn optIn = OptIn::Skip);
/// The colliders that touch the probe, until the buffer is full. Returns how many were written.
int overlap(const Probe& probe, std::span<Ref<Collider>> found, LayerMask mask = kDefaultMask,
            Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);
/// As overlap(), among the static world alone: the same static colliders in the same order, none on a body.
int overlapStatics(const Probe& probe, std::span<Ref<Collider>> found, LayerMask mask = kDefaultMask,
                   Triggers triggers = Triggers::Hit, OptIn optIn = OptIn::Skip);

/// How to move the probe out of an enabled collider, which may be a mesh. Empty when they do not overlap.
std::optional<Penetration> penetration(const Probe& probe, const Collider& obstacle);
/// The same for two colliders, enabled or not, as if their objects had these poses. One must be convex.
std::optional<Penetration> penetration(Collider& collider, const Pose& pose, Collider& obstacle,
                                       const Pose& obstaclePose);

} // namespace Physics
} // namespace engine
