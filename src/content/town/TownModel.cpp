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

/// The order the jobs are taken in. The workers take a few at a time, so the roads' colliders, the longest job by
/// far, come first with the sites' short ones after them, before the squares.
std::vector<size_t> takingOrder(size_t jobs, size_t sites) {
    std::vector<size_t> order{0};
    for (size_t index = jobs; index-- > jobs - sites;) order.push_back(index);
    for (size_t index = 1; index < jobs - sites; ++index) order.push_back(index);
    return order;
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

template <class Visit> void forSquares(float side, Visit visit) {
    for (float z = Terrain::kMin.y; z < Terrain::kMax.y; z += side) {
        for (float x = Terrain::kMin.x; x < Terrain::kMax.x; x += side) {
            visit(Vec2{x, z});
        }
    }
}

std::vector<Job> listJobs(const TownPlan& plan) {
    std::vector<Job> jobs;
    jobs.emplace_back([&](Batch& batch) {
        RoadColliders roads = roadColliders(plan.roads);
        batch.addGround("estradas", "Asfalto", std::move(roads.asphalt));
        batch.addGround("estradas", "Calcada", std::move(roads.pavements));
        batch.addGround("terreno", "Terra batida", std::move(roads.dirt));
        batch.addGround("estradas", "Piso de concreto", stairColliders(plan.stairways, plan.terrain));
    });
    forSquares(kGroundColliderSide, [&](Vec2 corner) {
        jobs.emplace_back([&plan, corner](Batch& batch) {
            GroundColliders ground = groundColliders(plan.terrain, corner, corner + Vec2::one() * kGroundColliderSide);
            batch.addGround("terreno", "Grama", std::move(ground.grass));
            batch.addGround("terreno", "Areia", std::move(ground.sand));
        });
    });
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
    : plan(townPlan), materials(std::move(townMaterials)), sea(Mesh::create("Mar", seaMesh(plan))),
      surf(Mesh::create("Faixa da praia", surfMesh(plan))), shopWindows(litShopWindows(plan)) {
    const std::vector<Job> jobs = listJobs(plan);
    std::vector<Batch> batches(jobs.size());
    // Each job fills its own batch, and they are joined in the list's order, whatever order they ran in.
    const std::vector<size_t> order = takingOrder(jobs.size(), plan.sites.size() + 1);
    Jobs::parallelFor(static_cast<int>(jobs.size()),
                      [&](int index) { jobs[order[size_t(index)]](batches[order[size_t(index)]]); });
    for (Batch& batch : batches) {
        std::ranges::move(batch.pieces, std::back_inserter(pieces));
        std::ranges::move(batch.grounds, std::back_inserter(grounds));
    }
}

} // namespace content::town
