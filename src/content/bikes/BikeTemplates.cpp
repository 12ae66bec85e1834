#include "content/bikes/BikeTemplates.h"

#include "content/bikes/BikeLinkage.h"
#include "content/bikes/BikeModels.h"
#include "content/bikes/riding/BikeLods.h"
#include "content/bikes/riding/BikeRig.h"
#include "content/bikes/riding/CrashDummies.h"
#include "content/bikes/riding/TyreEffects.h"
#include "content/sounds/GrainEngines.h"
#include "content/vehicles/Assembly.h"
#include "game/bike/engine/granular/RoncoGranular.h"

namespace content {

namespace {

constexpr float kNearDistance = 35;

void addEngineSound(const Ref<SceneObject>& root, std::string_view id) {
    const auto sound = root->add<KelsaBikeIntegration::RoncoGranular>();
    sounds::fitGrainEngine(*sound, id);
    sound->pontoDoEscape = root->transform()->findDeep(bikeNode::kExhaustTip);
}

Ref<SceneObject> buildBike(const BikeDimensions& size) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    rigBike(*root, size);
    addEngineSound(root, size.id);
    return root;
}

} // namespace

Ref<SceneObject> buildBikeModel(const BikeDimensions& size, const SceneEntity* parent) {
    const Ref<SceneObject> model = assemble(modelBike(size), bikeNode::kModel, parent, kNearDistance);
    model->add<BikeLinkage>()->bind();
    return model;
}

std::string bikeTemplatePath(std::string_view id) {
    return "Veiculos/" + std::string(id);
}

void installBikes() {
    installTyreEffects();
    installRiderRagdoll();
    installBikeLods();
    for (const BikeDimensions& size : allBikes()) {
        Resources::defineTemplate(bikeTemplatePath(size.id), [&size] { return buildBike(size); });
    }
}

} // namespace content
