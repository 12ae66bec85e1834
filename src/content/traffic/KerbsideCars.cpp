#include "content/traffic/KerbsideCars.h"

#include "content/cars/CarDimensions.h"
#include "content/town/Fixtures.h"
#include "content/town/TownPlan.h"
#include "content/town/model/Patch.h"
#include "content/vehicles/Assembly.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"

#include <map>

namespace content {
namespace {

using KelsaVeiculos::AparenciaDoTrafego;

/// At a detail bias of 1, the parts are drawn within this, the model's parked mesh within the second, the far mesh
/// beyond it, and nothing beyond the third: a street holds many more of these than of the traffic, which draws its
/// parts to 20 m, its middle ones to 45 m and goes at 130 m. The far mesh, with flat wheels and no plates, reads as a
/// box, so the parked one holds it off to some 20 m even at the lowest bias.
constexpr float kNearReach = 10;
constexpr float kMiddleReach = 34;
constexpr float kFarReach = 60;
constexpr float kScreenPerMetre = 0.87f;
/// The paints of the traffic that are common at a kerb, white, silver, grey and black the most: by their index.
constexpr int kPaints[] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 9, 11, 12, 15, 17};

struct Part {
    Asset<Mesh> mesh;
    std::vector<Asset<Material>> materials;
    Pose fromModel;
    ShadowMode shadows = ShadowMode::On;
};

/// What a model's three levels draw, in the frame of its ground.
struct Kind {
    std::vector<Part> near;
    std::vector<Part> middle;
    std::vector<Part> far;
    float length = 0;
    bool painted = true;
};

Kind kindOf(std::string_view id) {
    const Ref<SceneObject> made = Resources::loadTemplate("Trafego/" + std::string(id));
    const Ref<LodGroup> levels = made->getInChildren<LodGroup>(Inactive::Include);
    const Pose model = levels->transform()->pose();
    Kind kind;
    kind.painted = id != "Taxi"; // It wears its livery.
    const auto parts = [&](const LodLevel& level, std::vector<Part>& into) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            // A parked car is empty.
            if (renderer->transform()->name() == carNode::kOccupants) continue;
            into.push_back({renderer->mesh(), renderer->materials(), model.inverse() * renderer->transform()->pose(),
                            renderer->shadowMode()});
        }
    };
    parts(levels->levels().front(), kind.near);
    if (const Ref<Transform> parked = levels->transform()->find(kParkedVehicleNode))
        parts({0, {parked->get<Renderer>()}}, kind.middle);
    parts(levels->levels().back(), kind.far);
    kind.length = levels->size();
    return kind;
}

std::vector<Asset<Material>> painted(const Part& part, bool paint, int colour) {
    std::vector<Asset<Material>> materials = part.materials;
    if (!paint) return materials;
    for (Asset<Material>& material : materials)
        if (material && AparenciaDoTrafego::EhLataria(*material))
            material = AparenciaDoTrafego::Pintado(material, colour, 0);
    return materials;
}

LodLevel drawLevel(const std::vector<Part>& parts, SceneObject& car, bool paint, int colour, float screenHeight) {
    LodLevel level{screenHeight, {}};
    for (const Part& part : parts) {
        const Ref<SceneObject> object = town::addPosed(part.mesh->name(), part.fromModel, car);
        object->transform()->setLocalPose(part.fromModel.position, part.fromModel.rotation);
        const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*object, part.mesh, painted(part, paint, colour));
        renderer->setShadowMode(part.shadows);
        renderer->setStatic(true);
        level.renderers.push_back(renderer);
    }
    return level;
}

} // namespace

void addKerbsideCars(const town::TownPlan& plan, SceneObject& world) {
    const Ref<SceneObject> group = SceneObject::create("Carros estacionados", &world);
    std::map<std::string_view, Kind> kinds;
    for (const town::KerbsideCar& parked : plan.streetLife.cars) {
        auto found = kinds.find(parked.model);
        if (found == kinds.end()) found = kinds.emplace(parked.model, kindOf(parked.model)).first;
        const Kind& kind = found->second;
        Rng rng(parked.seed);
        const int colour = kPaints[rng.next() % std::size(kPaints)];
        const Pose pose{parked.placement.position,
                        Quat::euler(0, parked.placement.heading, 0) * Quat::euler(parked.pitch, 0, parked.roll)};
        const Ref<SceneObject> car = town::addPosed(std::string(parked.model), pose, *group);
        const LodLevel near =
            drawLevel(kind.near, *car, kind.painted, colour, kScreenPerMetre * kind.length / kNearReach);
        std::vector<LodLevel> shown{near};
        if (!kind.middle.empty())
            shown.push_back(
                drawLevel(kind.middle, *car, kind.painted, colour, kScreenPerMetre * kind.length / kMiddleReach));
        shown.push_back(drawLevel(kind.far, *car, kind.painted, colour, kScreenPerMetre * kind.length / kFarReach));
        const Ref<LodGroup> levels = car->add<LodGroup>();
        levels->setLevels(std::move(shown));
        // Only the near level shows a shadow: past it a whole street's cars would cast. Where the quality level asks
        // for light casters, the parked mesh casts it, its two thousand triangles for the parts' ten.
        levels->setShadowLevel(1, true);
    }
}

} // namespace content
