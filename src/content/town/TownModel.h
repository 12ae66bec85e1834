#pragma once

#include "content/town/look/TownMaterials.h"
#include "content/town/model/Patch.h"
#include "content/town/model/ShopLights.h"

#include <functional>
#include <memory>

namespace engine {
class CollisionMesh;
}

namespace content::town {

struct PlanProgress;
struct TownPlan;

/// The town's meshes, colliders and materials, ready to become scene objects.
struct TownModel {
    struct Detail {
        Vec2 centre;
        float side = 0;
        Asset<Mesh> mesh;
    };

    /// A finished `Patch`. Meshes that would be empty are null.
    struct Piece {
        std::string name;
        Vec2 centre;
        float side = 0;
        Asset<Mesh> shell; ///< With the ground under it.
        Asset<Mesh> distant;
        std::vector<Detail> details;
        std::deque<Obstacle> obstacles;
        /// Crowded with the hillside's small houses, so many of which stand in view up the slope that those a little
        /// way off are drawn as their stand-ins.
        bool hillside = false;
    };

    /// A collision mesh, under the names by which the game tells what it is made of.
    struct Ground {
        std::string group;
        std::string name;
        std::shared_ptr<const CollisionMesh> mesh;
    };

    /// Does all the heavy work, across the cores. Any thread. The materials need no plan, and may be painted
    /// while it is drawn.
    explicit TownModel(const TownPlan& plan, TownMaterials materials = TownMaterials::paint());

    /// Gives the plan from the progress to hear it by, such as `townPlan`.
    using WorkOut = std::function<const TownPlan&(const PlanProgress&)>;
    /// Models the town as its plan is worked out: what needs only the roads, or the settled ground, starts on the
    /// workers as soon as the plan has laid it. The same model as the constructor's, which a plan already worked out
    /// gets.
    static std::unique_ptr<TownModel> alongItsPlan(const WorkOut& workOut, TownMaterials materials);

    const TownPlan& plan;
    TownMaterials materials;
    std::vector<Piece> pieces;
    std::vector<Ground> grounds;
    Asset<Mesh> sea;
    Asset<Mesh> surf;
    std::vector<ShopWindow> shopWindows;

private:
    /// Leaves out the roads' and the ground's colliders where `alongItsPlan` makes them beside it.
    TownModel(const TownPlan& plan, TownMaterials materials, bool collidersBeside);
};

} // namespace content::town
