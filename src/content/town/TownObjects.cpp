/*
 * Turns a finished TownModel into scene objects: renderers with levels of detail, colliders,
 * lights, water, gates, signals and named markers. addTown is the one entry; it hangs what is
 * drawn, what collides and what moves under the map object, and the places, painted lights and sun
 * straight under the world. The town's meshes and cooked colliders arrive ready in the model, so
 * the work here is mostly creating objects and sharing those assets between them. Object names,
 * layers and tags matter as much as positions, since other parts of the game find things by them.
 * The model keeps its plan by reference, so the plan must still be alive when addTown runs.
 */
#include "content/town/TownObjects.h"

#include "content/physics/GameLayers.h"
#include "content/town/DistantHills.h"
#include "content/town/Fixtures.h"
#include "content/town/ShopWindowsInWater.h"
#include "content/town/TownModel.h"
#include "content/town/TownPlan.h"
#include "content/town/buildings/Buildings.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/PropModels.h"
#include "content/town/plan/SchoolYard.h"
#include "content/town/sites/SiteModels.h"
#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occluder.h"

namespace content::town {
namespace {

// How far from a piece's edge each of its meshes is drawn, in metres at the middle quality.
constexpr float kDetailReach = 48;
constexpr float kShellReach = 130;
/// Looking up the favela's slope, its squares of small houses stand in view one above the other, and drew a third more
/// triangles than a street elsewhere: beyond this their stand-ins, merged into one draw, take the place of some
/// hundred triangles a house.
constexpr float kHillsideShellReach = 70;
constexpr float kDistantReach = 1000;

constexpr float kFenceHeight = 400;
constexpr float kFenceThickness = 20;

/// The share of the screen that a piece fills when its edge is `reach` away.
float screenHeightAt(float side, float reach) {
    // The side over the distance to the piece's centre, half a side beyond its edge, is roughly
    // the angle it fills, and this factor turns that into a share of the screen. A side of 100
    // with a reach of 130 gives 0.87 * 100 / 180, about 0.48; with a reach of 1000 it gives about
    // 0.08.
    constexpr float kScreensPerRadian = 0.87f;
    return kScreensPerRadian * side / (side / 2 + reach);
}

Ref<MeshRenderer> addMesh(const char* name, const Asset<Mesh>& mesh, const TownMaterials& materials,
                          SceneObject& parent) {
    return addTownMesh(*SceneObject::create(name, &parent), mesh, materials);
}

// The extent passed here must use the same side that the levels' shares were worked out from, or
// the switches would come at other distances than the reaches say.
void setLevels(SceneObject& object, std::vector<LodLevel> levels, Vec3 centre, float side) {
    const Ref<LodGroup> group = object.add<LodGroup>();
    group->setLevels(std::move(levels));
    group->setExtent(centre, side);
}

void addPiece(const TownModel::Piece& piece, const TownModel& model, SceneObject& parent) {
    const Ref<SceneObject> object = SceneObject::create(piece.name, &parent);
    // A hillside piece gives up its shell sooner: with a side of 100 the switch comes at a share
    // of 0.87 * 100 / 120, about 0.73, instead of 0.48.
    LodLevel near{screenHeightAt(piece.side, piece.hillside ? kHillsideShellReach : kShellReach), {}};
    if (piece.shell) near.renderers.push_back(addMesh("Perto", piece.shell, model.materials, *object));
    LodLevel distant{screenHeightAt(piece.side, kDistantReach), {}};
    if (piece.distant) {
        const Ref<MeshRenderer> standIn = addMesh("Longe", piece.distant, model.materials, *object);
        standIn->setShadowMode(ShadowMode::Off);
        // Hundreds of these are in view, each a few triangles: merged, they are two draws.
        standIn->setStatic(true);
        distant.renderers.push_back(standIn);
    }
    setLevels(*object, {near, distant}, model.plan.terrain.groundAt(piece.centre), piece.side);
    // The buildings' bodies stand at every distance, so the camera need not draw what they hide.
    Ref<Occluder> occluder;
    for (const Obstacle& obstacle : piece.obstacles)
        for (const Obstacle::Box& box : obstacle.opaque) {
            // Made at the first opaque box, so a piece without any carries no occluder.
            if (!occluder) occluder = object->add<Occluder>();
            occluder->add(box.pose, box.size);
        }
    for (const TownModel::Detail& detail : piece.details) {
        const Ref<MeshRenderer> renderer = addMesh("Detalhes", detail.mesh, model.materials, *object);
        renderer->setShadowMode(ShadowMode::Off);
        // A group with a single level: past the detail's reach nothing takes its place. The centre
        // and side are the detail's own, often a quarter of the piece, so the near corner of a
        // square can show its details while the far one does not. A quarter 50 across switches at
        // 0.87 * 50 / 73, about 0.6.
        setLevels(*renderer->object(), {{screenHeightAt(detail.side, kDetailReach), {renderer}}},
                  model.plan.terrain.groundAt(detail.centre), detail.side);
    }
}

// Gives an obstacle its colliders with as few objects as its boxes' rotations allow: one for the
// obstacle itself and one more for each different slanting turn.
void addObstacle(const Obstacle& obstacle, SceneObject& parent) {
    // Used for the turned holders too, so they carry the same name and layer as the obstacle and a
    // hit on any of its boxes reads alike.
    const auto create = [&](const Pose& pose) {
        const Ref<SceneObject> object = addPosed(obstacle.name, pose, parent);
        object->setLayer(obstacle.name == kPoleName    ? GameLayer::kPole
                         : obstacle.name == kCrownName ? GameLayer::kFoliage
                                                       : GameLayer::kDefault);
        return object;
    };
    const Ref<SceneObject> object = create(obstacle.pose);
    // Boxes that are square to the obstacle share its object, and those turned alike share another.
    std::vector<Ref<SceneObject>> turned;
    for (const Obstacle::Box& box : obstacle.boxes) {
        const Pose local = obstacle.pose.inverse() * box.pose;
        // Square means that the box's forward axis lies along the obstacle's x or z, to within
        // about a quarter of a degree. For a quarter turn the rotated size swaps width and depth,
        // so 2 by 3 by 6 becomes 6 by 3 by 2, and absEach drops the signs that the rotation brings
        // in.
        if (const Vec3 forward = absEach(local.rotation.forward()); std::max(forward.x, forward.z) > 0.99999f) {
            addBox(*object, local.position, absEach(local.rotation * box.size));
            continue;
        }
        const auto alike = std::ranges::find_if(turned, [&](const Ref<SceneObject>& other) {
            // The absolute value counts a quaternion and its negative as alike, since both are the
            // same rotation. The limit lets through about half a degree of difference.
            return std::abs(dot(other->transform()->rotation(), box.pose.rotation)) > 0.99999f;
        });
        const Ref<SceneObject> holder = alike != turned.end() ? *alike : turned.emplace_back(create(box.pose));
        // The holder stands at the pose of the first box that needed it, so that box lands at its
        // origin and later ones at their offsets. Their sizes need no turning, as the holder
        // already has their rotation.
        addBox(*holder, holder->transform()->pose().inverseTransformPoint(box.pose.position), box.size);
    }
}

void addGrounds(const TownModel& model, SceneObject& map) {
    for (const TownModel::Ground& ground : model.grounds) {
        // A group is made when its first collider asks for it and found by name after that, so the
        // model may list its grounds in any order.
        Ref<Transform> group = map.transform()->find(ground.group);
        if (!group) {
            group = SceneObject::create(ground.group, &map)->transform();
        }
        const Ref<MeshCollider> collider = SceneObject::create(ground.name, group.get())->add<MeshCollider>();
        // The collision mesh was cooked on the workers while the model was made, so the collider
        // takes it as it is.
        collider->setCooked(ground.mesh);
        collider->setMaterial(PhysicsMaterial::create(ground.name)); // Tyres know the ground by this name.
    }
}

void addMapEdge(SceneObject& map) {
    const Ref<SceneObject> edge = SceneObject::create("Limite do mapa", &map);
    edge->setTag("Invisivel");
    const Vec2 middle = (TownPlan::kFenceMin + TownPlan::kFenceMax) / 2;
    // Adding one thickness puts each wall's centre half a thickness outside the fence, so its
    // inner face lies on the fence line. For a fence 1000 across, size is 1020, the centres are at
    // 510 and the walls run from 500 to 520. The same added length makes neighbouring walls
    // overlap at the corners.
    const Vec2 size = TownPlan::kFenceMax - TownPlan::kFenceMin + Vec2::one() * kFenceThickness;
    for (const float side : {-0.5f, 0.5f}) {
        addBox(*edge, raised(middle + Vec2{side * size.x, 0}, 0), {kFenceThickness, kFenceHeight, size.y});
        addBox(*edge, raised(middle + Vec2{0, side * size.y}, 0), {size.x, kFenceHeight, kFenceThickness});
    }
}

Ref<SceneObject> addLampPosts(const TownPlan& plan, SceneObject& map) {
    const Ref<SceneObject> group = SceneObject::create("Postes", &map);
    for (const LampPost& post : plan.roadside.lampPosts) {
        addPosed("PontoDeLuz", {post.head(), {}}, *addPosed("Poste de luz", poseOf(post.foot), *group));
    }
    return group;
}

/// Marks the light that the street lamps' component adds up for the player under a roof.
void addPaintedLight(const char* name, Vec3 position, Vec2 size, SceneObject& parent) {
    // A pitch of 90 degrees points the light straight down from the ceiling, as the sun's pitch of
    // 48 slants it towards the ground.
    const Ref<Light> light = addPosed(name, {position, Quat::euler(90, 0, 0)}, parent)->add<Light>();
    light->type = LightType::Rectangle;
    light->areaSize = size;
    light->color = Color::hex(0xffe8c4);
    light->baked = true;
}

void addPaintedLights(const TownPlan& plan, SceneObject& world) {
    const Ref<SceneObject> tunnel = SceneObject::create("Luzes do Tunel", &world);
    for (const Vec3 lamp : tunnelLamps(plan)) {
        addPaintedLight("Luz do tunel", lamp, {2.4f, 10}, *tunnel);
    }
    const Ref<SceneObject> indoors = SceneObject::create("Luzes dos interiores", &world);
    // These must match the names of places in the plan, which are looked up one by one.
    for (const char* room :
         {"CasaGuardaRoupa", "GaragemPoint", "MansaoGuardaRoupa", "Garagem Mansao", "DinamometroMoto"}) {
        addPaintedLight("Luz de teto", plan.place(room).placement.toWorld({0, 2.9f, 0}), {3, 3}, *indoors);
    }
}

/// The driving school's slalom cones stand on their own, each with the mesh that others copy them by.
void addYardCones(const TownModel& model, SceneObject& map) {
    MeshData data;
    addTrafficCone(Pen(data), {});
    const Asset<Mesh> mesh = Mesh::create("Cone", std::move(data));
    const Placement& front = model.plan.site(SiteKind::DrivingSchool).front;
    const std::vector<Vec2>& cones = schoolYard().cones;
    // The first cone has the bare name and the rest are numbered from one, giving Cone, Cone.001,
    // Cone.002. They all share one mesh, modelled at the origin.
    for (size_t i = 0; i < cones.size(); ++i) {
        const std::string name = i == 0 ? "Cone" : text::format("Cone.{0:000}", i);
        const Vec3 foot = front.toWorld({cones[i].x, 0, cones[i].y});
        addTownMesh(*addPosed(name, {foot, Quat::identity()}, map), mesh, model.materials);
    }
}

void addPlaces(const TownModel& model, SceneObject& world) {
    const TownPlan& plan = model.plan;
    const Ref<SceneObject> places = SceneObject::create("Lugares", &world);
    for (const Place& place : plan.places) {
        // The car wash looks for its area among the roots' own children, level, whatever way the lot faces.
        if (place.name == "AreaLavaRapido") {
            addPosed(place.name, {place.placement.position, Quat::identity()}, world);
            continue;
        }
        const Ref<SceneObject> marker = addPosed(place.name, poseOf(place.placement), *places);
        // Tested by prefix, so both GaragemPoint and Garagem Mansao get a box. It is raised by
        // half its height to stand on the marker's floor, and as a trigger on a layer that rays
        // ignore it blocks neither vehicles nor aiming.
        if (place.name.starts_with("Garagem")) {
            // The garage takes its size from this box.
            const Ref<BoxCollider> zone = addBox(*marker, {0, kGarageSize.y / 2, 0}, kGarageSize);
            zone->setTrigger(true);
            marker->setLayer(GameLayer::kIgnoreRaycast);
        } else if (place.name == "CaixaMoto") {
            furnishCrate(*marker, model.materials);
        } else if (place.name == "Ponto de lenha") {
            furnishWoodPoint(*marker, model.materials);
        } else if (place.name == "DinamometroMoto") {
            furnishDyno(*marker, model.materials);
        }
    }
    const Ref<SceneObject> deliveries = SceneObject::create("PointEntregas", &world);
    for (const std::vector<Place>* list : {&plan.restaurants, &plan.addresses}) {
        for (const Place& place : *list) {
            addPosed(place.name, poseOf(place.placement), *deliveries);
        }
    }
    const Ref<SceneObject> bikeSpots = SceneObject::create("Vagas de moto", &world);
    for (const Place& spot : plan.bikeSpots) addPosed(spot.name, poseOf(spot.placement), *bikeSpots);
    const Ref<SceneObject> poles = SceneObject::create("PostesEletricista", &world);
    // The service poles are indices into the roadside's lamp posts, so that list must keep its
    // order once they are chosen.
    for (const size_t post : plan.servicePoles) {
        addPosed("Poste de energia", poseOf(plan.roadside.lampPosts[post].foot), *poles);
    }
    addTimberTrees(plan, model.materials, *SceneObject::create("Mata da lenha", &world));
}

Ref<MeshRenderer> addWater(const char* name, const Asset<Mesh>& mesh, const Asset<Material>& material,
                           SceneObject& map) {
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*SceneObject::create(name, &map), mesh, {material});
    renderer->setShadowMode(ShadowMode::Off);
    return renderer;
}

/// A late morning, until the clock takes over.
Ref<Light> addDaylight(SceneObject& world) {
    const Ref<Light> sun = addPosed("Sol", {{}, Quat::euler(48, 52, 0)}, world)->add<Light>();
    sun->type = LightType::Directional;
    sun->color = Color::hex(0xfff4e0);
    sun->intensity = 1.15f;
    sun->shadows = LightShadows::Soft;
    Environment& environment = Environment::current();
    environment.sun = sun;
    environment.fog = {.enabled = true, .color = Color::hex(0xb4cde4), .start = 240, .end = 1000};
    return sun;
}

} // namespace

TownObjects addTown(const TownModel& model, SceneObject& world) {
    const TownPlan& plan = model.plan;
    TownObjects town;
    town.map = SceneObject::create("MapaNq2", &world);
    town.windows = model.materials.solid;
    addGrounds(model, *town.map);
    addMapEdge(*town.map);

    const Ref<SceneObject> drawn = SceneObject::create("Desenho", town.map.get());
    const Ref<SceneObject> obstacles = SceneObject::create("Obstaculos", town.map.get());
    for (const TownModel::Piece& piece : model.pieces) {
        // A piece without a shell draws nothing, not even its details, but its obstacles below
        // still collide.
        if (piece.shell) {
            addPiece(piece, model, *drawn);
        }
        for (const Obstacle& obstacle : piece.obstacles) {
            if (!obstacle.boxes.empty()) {
                addObstacle(obstacle, *obstacles);
            }
        }
    }
    town.sea = addWater("Mar", model.sea, model.materials.sea, *town.map);
    town.surf = addWater("Faixa da praia", model.surf, model.materials.surf, *town.map);
    town.lampPosts = addLampPosts(plan, *town.map);

    const Ref<SceneObject> moving = SceneObject::create("Portoes e semaforos", town.map.get());
    // Gates and barriers are added in the plan's order, so an index into either list of the result
    // is also an index into the plan's.
    for (const Gate& gate : plan.gates) {
        town.gates.push_back(addGate(gate, model.materials, *moving));
    }
    for (const Barrier& barrier : plan.barriers) {
        town.barriers.push_back(addBarrier(barrier, model.materials, *moving));
    }
    town.trafficLights = addSignals(plan.roadside.trafficLights, model.materials, *moving);
    addMansionDoors(plan, model.materials, *town.map);
    addWardrobes(plan, *town.map);
    addYardCones(model, *town.map);

    addPlaces(model, world);
    addPaintedLights(plan, world);
    town.sun = addDaylight(world);
    const Ref<DistantHills> hills = SceneObject::create("Morros distantes", town.map.get())->add<DistantHills>();
    hills->setTerrain(plan.terrain);
    hills->setWindows(model.materials.solid);
    std::vector<DistantHills::Tower> towers;
    for (const Lot& lot : plan.lots) {
        if (lot.kind != LotKind::Tower) continue;
        const Block shaft = towerShaft(lot);
        // A tower is passed on as the middle of its shaft at ground level, half its width and its
        // top, with the lot's storeys and seed.
        towers.push_back(
            {lot.front.toWorld(shaft.centre().withY(0)), shaft.size().x / 2, shaft.max.y, lot.storeys, lot.seed});
    }
    hills->setTowers(std::move(towers));
    SceneObject::create("Vitrines na agua", town.map.get())
        ->add<ShopWindowsInWater>()
        ->setWindows(model.shopWindows, model.materials.solid);
    return town;
}

} // namespace content::town
