#include "content/town/TownModel.h"

#include "content/town/TownPlan.h"
#include "content/town/buildings/Buildings.h"
#include "content/town/model/GroundModel.h"
#include "content/town/model/LeafLight.h"
#include "content/town/model/PlantModels.h"
#include "content/town/model/PropModels.h"
#include "content/town/model/RoadColliders.h"
#include "content/town/model/RoadModel.h"
#include "content/town/model/ShopLights.h"
#include "content/town/model/StairModels.h"
#include "content/town/model/StreetLifeModels.h"
#include "content/town/sites/SiteModels.h"
#include "engine/core/Jobs.h"
#include "engine/physics/CollisionMesh.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <numeric>

namespace content::town {
namespace {

/// A square's shell and ground come in runs of this many cells a side.
constexpr int kRunsAcross = 4;

/// The terrain collides in squares of this side, which are cooked in parallel.
constexpr float kGroundColliderSide = 400;

/// What one job makes.
struct Batch {
    std::vector<TownModel::Piece> pieces;
    std::vector<TownModel::Ground> grounds;

    void addGround(const char* group, const char* name, MeshData mesh) {
        if (!mesh.positions.empty()) {
            grounds.push_back({group, name, CollisionMesh::cookAlone(Mesh::create(name, std::move(mesh)))});
        }
    }

    /// A square's shell comes in runs by its quarters, which a view tests one by one: a piece's box takes in
    /// the near side of its square, so whole it was hardly ever hidden or out of view. A site's are drawn whole.
    void addPiece(const std::string& name, Patch patch, const Terrain& terrain, bool square, bool hillside = false) {
        const size_t casting = castingFirst(patch.shell, terrain);
        // The ground under the piece casts nothing either: after the level ground it is drawn in the shell's own
        // calls, where apart it took a call more for each stretch of runs in view, in every pass.
        if (!patch.ground.positions.empty()) {
            patch.shell.append(patch.ground, Mat4::identity(), Pen::kSolidSlot);
            patch.ground.clear();
        }
        std::vector<std::vector<Mesh::IndexRun>> shellRuns;
        if (square) shellRuns = inRuns(patch.shell, patch.centre, patch.side, kRunsAcross, casting);
        TownModel::Piece& piece = pieces.emplace_back(TownModel::Piece{name,
                                                                       patch.centre,
                                                                       patch.side,
                                                                       finished(name, std::move(patch.shell)),
                                                                       finished(name, std::move(patch.distant), true),
                                                                       {},
                                                                       std::move(patch.obstacles),
                                                                       hillside});
        if (piece.shell && piece.shell->subMeshCount() > Pen::kSolidSlot)
            piece.shell->setShadowIndexCount(Pen::kSolidSlot, casting);
        for (size_t slot = 0; piece.shell && slot < shellRuns.size(); ++slot)
            piece.shell->setIndexRuns(static_cast<int>(slot), std::move(shellRuns[slot]));
        for (Patch::Quarter& quarter : patch.quarters) {
            if (Asset<Mesh> mesh = finished(name, std::move(quarter.mesh))) {
                piece.details.push_back(
                    {quarter.centre, patch.quarters.size() > 1 ? patch.side / 2 : patch.side, mesh});
            }
        }
    }

    /// Puts the solid triangles that cast a shadow first, and gives how many indices they take. Level ground that
    /// nothing stands under (the roads and their markings, the pavements, the yards) casts none: the sun reaches
    /// what stands beside it through the sides of whatever stands on it, the kerbs' faces among them.
    static size_t castingFirst(MeshData& shell, const Terrain& terrain) {
        constexpr float kLevel = 0.9f;
        constexpr float kOffTheGround = 0.4f;
        if (shell.subMeshes.size() <= Pen::kSolidSlot) return 0;
        std::vector<uint32_t>& solid = shell.subMeshes[Pen::kSolidSlot];
        if (shell.normals.size() != shell.positions.size()) return solid.size();
        const auto onTheGround = [&](uint32_t index) {
            const Vec3 point = shell.positions[index];
            return shell.normals[index].y >= kLevel && point.y <= terrain.heightAt(planar(point)) + kOffTheGround;
        };
        std::vector<uint32_t> casting, ground;
        casting.reserve(solid.size());
        for (size_t i = 0; i + 2 < solid.size(); i += 3) {
            const bool level = onTheGround(solid[i]) && onTheGround(solid[i + 1]) && onTheGround(solid[i + 2]);
            std::vector<uint32_t>& to = level ? ground : casting;
            to.insert(to.end(), solid.begin() + std::ptrdiff_t(i), solid.begin() + std::ptrdiff_t(i + 3));
        }
        const size_t count = casting.size();
        casting.insert(casting.end(), ground.begin(), ground.end());
        solid = std::move(casting);
        return count;
    }

    /// Only the distant stand-ins are merged into a static batch, which reads their vertices: a copy of theirs drops
    /// the room that the arrays kept for growing. The rest need them only until they are packed, at once.
    static Asset<Mesh> finished(const std::string& name, MeshData&& data, bool merged = false) {
        if (data.positions.empty()) return nullptr;
        if (merged) return Mesh::create(name, data);
        Asset<Mesh> mesh = Mesh::create(name, std::move(data));
        mesh->releaseVerticesOnUpload();
        return mesh;
    }
};

using Job = std::function<void(Batch&)>;

template <class Visit> void forSquares(float side, Visit visit) {
    for (float z = Terrain::kMin.y; z < Terrain::kMax.y; z += side) {
        for (float x = Terrain::kMin.x; x < Terrain::kMax.x; x += side) {
            visit(Vec2{x, z});
        }
    }
}

/// The roads' colliders, the longest job by far, which need only the roads: each of the three is cooked on a core
/// of its own.
void addRoadColliders(const RoadNetwork& roads, Batch& batch) {
    RoadColliders meshes = roadColliders(roads);
    const std::array<std::tuple<const char*, const char*, MeshData*>, 3> parts{
        {{"estradas", "Asfalto", &meshes.asphalt},
         {"estradas", "Calcada", &meshes.pavements},
         {"terreno", "Terra batida", &meshes.dirt}}};
    std::array<Batch, 3> cooked;
    Jobs::parallelFor(int(parts.size()), [&](int part) {
        const auto& [group, name, mesh] = parts[size_t(part)];
        cooked[size_t(part)].addGround(group, name, std::move(*mesh));
    });
    for (Batch& part : cooked) std::ranges::move(part.grounds, std::back_inserter(batch.grounds));
}

/// The jobs that need only the settled ground: the stairs' colliders and the terrain's, a square at a time.
std::vector<Job> groundJobs(const Terrain& terrain, const std::vector<Stairway>& stairways) {
    std::vector<Job> jobs;
    jobs.emplace_back(
        [&](Batch& batch) { batch.addGround("estradas", "Piso de concreto", stairColliders(stairways, terrain)); });
    forSquares(kGroundColliderSide, [&](Vec2 corner) {
        jobs.emplace_back([&terrain, corner](Batch& batch) {
            GroundColliders ground = groundColliders(terrain, corner, corner + Vec2::one() * kGroundColliderSide);
            batch.addGround("terreno", "Grama", std::move(ground.grass));
            batch.addGround("terreno", "Areia", std::move(ground.sand));
        });
    });
    return jobs;
}

Patch modelSquare(const TownPlan& plan, Vec2 centre, float side) {
    Patch patch(centre, side, side == Patch::kSide);
    modelGround(plan.terrain, patch);
    modelRoads(plan, patch);
    modelRoadside(plan.roadside, patch);
    modelStreetLife(plan.streetLife, patch);
    for (const Lot& lot : plan.lots) {
        if (patch.contains(planar(lot.front.position))) {
            modelLot(lot, patch);
            modelShopLight(plan, lot, patch);
        }
    }
    for (const Plant& plant : plan.roadside.plants) {
        if (patch.contains(planar(plant.position))) {
            modelPlant(plant, patch);
        }
    }
    for (const Stairway& stairway : plan.stairways) {
        modelStairway(stairway, patch);
    }
    lightCutoutsByLamps(plan.roadside.lampPosts, patch);
    return patch;
}

/// A crowded square is split in four, so that less of it is drawn out of sight and into the shadows.
void addSquare(const TownPlan& plan, Vec2 centre, Batch& batch) {
    constexpr int kCrowded = 12;
    const Rect square(centre - Vec2::one() * (Patch::kSide / 2), Vec2::one() * Patch::kSide);
    const auto inSquare = [&](const Lot& lot) { return square.contains(planar(lot.front.position)); };
    if (std::ranges::count_if(plan.lots, inSquare) < kCrowded) {
        batch.addPiece("Quadra", modelSquare(plan, centre, Patch::kSide), plan.terrain, true);
        return;
    }
    const auto shacks =
        std::ranges::count_if(plan.lots, [&](const Lot& lot) { return lot.kind == LotKind::Shack && inSquare(lot); });
    const bool hillside = shacks * 2 > std::ranges::count_if(plan.lots, inSquare);
    for (const Vec2 way : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        batch.addPiece("Quadra", modelSquare(plan, centre + way * (Patch::kSide / 4), Patch::kSide / 2), plan.terrain,
                       true, hillside);
    }
}

/// The squares in the order of `forSquares`, those with the most lots first: they take the longest, and one left to the
/// end kept the rest of the model waiting on a single core.
std::vector<size_t> busiestFirst(const std::vector<Lot>& lots, size_t squares) {
    const auto columns = static_cast<size_t>(std::ceil((Terrain::kMax.x - Terrain::kMin.x) / Patch::kSide));
    std::vector<int> lotsIn(squares);
    for (const Lot& lot : lots) {
        const Vec2 along = (planar(lot.front.position) - Terrain::kMin) / Patch::kSide;
        if (along.x < 0 || along.y < 0) continue;
        const size_t square = static_cast<size_t>(along.y) * columns + static_cast<size_t>(along.x);
        if (static_cast<size_t>(along.x) < columns && square < squares) ++lotsIn[square];
    }
    std::vector<size_t> order(squares);
    std::iota(order.begin(), order.end(), size_t(0));
    std::ranges::stable_sort(order, std::greater{}, [&](size_t square) { return lotsIn[square]; });
    return order;
}

/// What needs the whole plan: the squares, then the sites and the tunnel.
std::vector<Job> wholePlanJobs(const TownPlan& plan) {
    std::vector<Job> jobs;
    forSquares(Patch::kSide, [&](Vec2 corner) {
        jobs.emplace_back(
            [&plan, corner](Batch& batch) { addSquare(plan, corner + Vec2::one() * (Patch::kSide / 2), batch); });
    });
    for (const Site& site : plan.sites) {
        jobs.emplace_back([&](Batch& batch) {
            Patch patch(site.footprint().centre, std::max(site.width, site.depth), false);
            batch.addGround("estradas", "Piso de concreto", modelSite(plan, site, patch));
            batch.addPiece(site.kind == SiteKind::Bank ? "BancoRuv" : "Lugar", std::move(patch), plan.terrain, false);
        });
    }
    jobs.emplace_back([&](Batch& batch) {
        Patch patch({(kTunnel.westX + kTunnel.eastX) / 2, kTunnel.z}, kTunnel.eastX - kTunnel.westX, false);
        modelTunnel(plan, patch);
        batch.addPiece("Tunel", std::move(patch), plan.terrain, false);
    });
    return jobs;
}

} // namespace

TownModel::TownModel(const TownPlan& townPlan, TownMaterials townMaterials)
    : TownModel(townPlan, std::move(townMaterials), false) {}

TownModel::TownModel(const TownPlan& townPlan, TownMaterials townMaterials, bool collidersBeside)
    : plan(townPlan), materials(std::move(townMaterials)) {
    // Each job fills its own batch, and they are joined in the order listed whatever order they ran in: the roads'
    // colliders, the ground's, then what needs the whole plan. Along the plan the first two are made beside it.
    Batch roads;
    std::vector<Batch> ground;
    const std::vector<Job> whole = wholePlanJobs(plan);
    std::vector<Batch> batches(whole.size());
    std::vector<std::pair<Job, Batch*>> work;
    if (!collidersBeside) {
        work.emplace_back([&](Batch& batch) { addRoadColliders(plan.roads, batch); }, &roads);
        std::vector<Job> jobs = groundJobs(plan.terrain, plan.stairways);
        ground.resize(jobs.size());
        for (size_t index = 0; index < jobs.size(); ++index) work.emplace_back(std::move(jobs[index]), &ground[index]);
    }
    // The workers take a few jobs at a time: the longest first, the sites' short ones next, the squares last, the
    // busiest of them first.
    const size_t squares = whole.size() - plan.sites.size() - 1;
    for (size_t index = whole.size(); index-- > squares;) work.emplace_back(whole[index], &batches[index]);
    Batch none;
    work.emplace_back([&](Batch&) { sea = Mesh::create("Mar", seaMesh(plan)); }, &none);
    work.emplace_back([&](Batch&) { surf = Mesh::create("Faixa da praia", surfMesh(plan)); }, &none);
    work.emplace_back([&](Batch&) { shopWindows = litShopWindows(plan); }, &none);
    for (const size_t index : busiestFirst(plan.lots, squares)) work.emplace_back(whole[index], &batches[index]);
    Jobs::parallelFor(static_cast<int>(work.size()),
                      [&](int index) { work[size_t(index)].first(*work[size_t(index)].second); });
    std::ranges::move(roads.grounds, std::back_inserter(grounds));
    for (Batch& batch : ground) std::ranges::move(batch.grounds, std::back_inserter(grounds));
    for (Batch& batch : batches) {
        std::ranges::move(batch.pieces, std::back_inserter(pieces));
        std::ranges::move(batch.grounds, std::back_inserter(grounds));
    }
}

std::unique_ptr<TownModel> TownModel::alongItsPlan(const WorkOut& workOut, TownMaterials materials) {
    // What the plan has laid so far, told to the colliders' share as it goes; a plan already worked out tells
    // nothing, and its own parts are taken once it is given.
    struct Laid {
        std::mutex mutex;
        std::condition_variable told;
        const RoadNetwork* roads = nullptr;
        const Terrain* terrain = nullptr;
        const std::vector<Stairway>* stairways = nullptr;
        const TownPlan* plan = nullptr;
        bool failed = false;
    } laid;
    const auto tell = [&laid](auto&& what) {
        {
            const std::scoped_lock lock(laid.mutex);
            what();
        }
        laid.told.notify_all();
    };
    PlanProgress progress;
    progress.roadsLaid = [&](const RoadNetwork& roads) { tell([&] { laid.roads = &roads; }); };
    progress.groundSettled = [&](const Terrain& terrain, const std::vector<Stairway>& stairways) {
        tell([&] {
            laid.terrain = &terrain;
            laid.stairways = &stairways;
        });
    };
    // Whether what is asked for is there, once it is or the plan is over.
    const auto waitFor = [&laid](auto&& ready) {
        std::unique_lock lock(laid.mutex);
        laid.told.wait(lock, [&] { return ready() || laid.plan || laid.failed; });
        return !laid.failed;
    };
    Batch roads, ground;
    std::unique_ptr<TownModel> model;
    // The plan and then its pieces on one thread, the colliders on another as the plan lays what they need: a
    // burst's share, which an idle worker takes before any waiting task, where a task began only once the other
    // bursts of the start were done. The pieces no longer wait for the colliders.
    Jobs::parallelFor(2, [&](int part) {
        if (part == 0) {
            try {
                const TownPlan& plan = workOut(progress);
                tell([&] { laid.plan = &plan; });
                model.reset(new TownModel(plan, std::move(materials), true));
            } catch (...) {
                tell([&] { laid.failed = true; });
                throw;
            }
            return;
        }
        if (!waitFor([&] { return laid.roads != nullptr; })) return;
        addRoadColliders(laid.roads ? *laid.roads : laid.plan->roads, roads);
        if (!waitFor([&] { return laid.terrain != nullptr; })) return;
        const std::vector<Job> jobs = laid.terrain ? groundJobs(*laid.terrain, *laid.stairways)
                                                   : groundJobs(laid.plan->terrain, laid.plan->stairways);
        std::vector<Batch> batches(jobs.size());
        Jobs::parallelFor(int(jobs.size()), [&](int index) { jobs[size_t(index)](batches[size_t(index)]); });
        for (Batch& batch : batches) std::ranges::move(batch.grounds, std::back_inserter(ground.grounds));
    });
    std::vector<Ground> grounds = std::move(roads.grounds);
    std::ranges::move(ground.grounds, std::back_inserter(grounds));
    std::ranges::move(model->grounds, std::back_inserter(grounds));
    model->grounds = std::move(grounds);
    return model;
}

} // namespace content::town
