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

#include <atomic>
#include <optional>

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

/// Work begun on a worker that whoever needs it first does: the model, itself often on a worker, must not wait for
/// a task that no idle worker is left to take.
class EarlyPart {
public:
    explicit EarlyPart(std::function<void()> work) : m_state(std::make_shared<State>(std::move(work))) {
        m_task = Jobs::run([state = m_state] {
            if (!state->claimed.exchange(true)) state->work();
        });
    }
    EarlyPart(const EarlyPart&) = delete;
    EarlyPart& operator=(const EarlyPart&) = delete;
    /// Its work reads the plan, which must outlive it: one that a worker has begun is waited for.
    ~EarlyPart() {
        if (m_here || !m_state->claimed.exchange(true)) return;
        try {
            m_task.wait();
        } catch (...) {
        }
    }

    /// Does the work here unless a worker has begun it, and then waits for that.
    void finish() {
        if (!m_state->claimed.exchange(true)) {
            m_here = true;
            return m_state->work();
        }
        m_task.wait();
    }

private:
    struct State {
        explicit State(std::function<void()> task) : work(std::move(task)) {}
        std::function<void()> work;
        std::atomic<bool> claimed = false;
    };

    std::shared_ptr<State> m_state;
    Task m_task;
    bool m_here = false;
};

/// The colliders begun as the plan laid the roads and settled the ground.
struct TownModel::Ahead {
    std::vector<Ground> roads, ground;
    std::optional<EarlyPart> roadsLaid, groundSettled;
};

TownModel::TownModel(const TownPlan& townPlan, TownMaterials townMaterials)
    : TownModel(townPlan, std::move(townMaterials), nullptr) {}

TownModel::TownModel(const TownPlan& townPlan, TownMaterials townMaterials, Ahead* ahead)
    : plan(townPlan), materials(std::move(townMaterials)) {
    // Each job fills its own batch, and they are joined in the order listed whatever order they ran in: the roads'
    // colliders, the ground's, then what needs the whole plan.
    Batch roads;
    std::vector<Batch> ground;
    const std::vector<Job> whole = wholePlanJobs(plan);
    std::vector<Batch> batches(whole.size());
    std::vector<std::pair<Job, Batch*>> work;
    if (ahead && ahead->roadsLaid) {
        ahead->roadsLaid->finish();
        roads.grounds = std::move(ahead->roads);
    } else {
        work.emplace_back([&](Batch& batch) { addRoadColliders(plan.roads, batch); }, &roads);
    }
    if (ahead && ahead->groundSettled) {
        ahead->groundSettled->finish();
        ground.emplace_back().grounds = std::move(ahead->ground);
    } else {
        std::vector<Job> jobs = groundJobs(plan.terrain, plan.stairways);
        ground.resize(jobs.size());
        for (size_t index = 0; index < jobs.size(); ++index) work.emplace_back(std::move(jobs[index]), &ground[index]);
    }
    // The workers take a few jobs at a time: the longest first, the sites' short ones next, the squares last.
    const size_t squares = whole.size() - plan.sites.size() - 1;
    for (size_t index = whole.size(); index-- > squares;) work.emplace_back(whole[index], &batches[index]);
    Batch none;
    work.emplace_back([&](Batch&) { sea = Mesh::create("Mar", seaMesh(plan)); }, &none);
    work.emplace_back([&](Batch&) { surf = Mesh::create("Faixa da praia", surfMesh(plan)); }, &none);
    work.emplace_back([&](Batch&) { shopWindows = litShopWindows(plan); }, &none);
    for (size_t index = 0; index < squares; ++index) work.emplace_back(whole[index], &batches[index]);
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
    Ahead ahead;
    PlanProgress progress;
    progress.roadsLaid = [&ahead](const RoadNetwork& roads) {
        ahead.roadsLaid.emplace([&ahead, &roads] {
            Batch batch;
            addRoadColliders(roads, batch);
            ahead.roads = std::move(batch.grounds);
        });
    };
    progress.groundSettled = [&ahead](const Terrain& terrain, const std::vector<Stairway>& stairways) {
        ahead.groundSettled.emplace([&ahead, &terrain, &stairways] {
            const std::vector<Job> jobs = groundJobs(terrain, stairways);
            std::vector<Batch> batches(jobs.size());
            Jobs::parallelFor(int(jobs.size()), [&](int index) { jobs[size_t(index)](batches[size_t(index)]); });
            for (Batch& batch : batches) std::ranges::move(batch.grounds, std::back_inserter(ahead.ground));
        });
    };
    const TownPlan& plan = workOut(progress);
    return std::unique_ptr<TownModel>(new TownModel(plan, std::move(materials), &ahead));
}

} // namespace content::town
