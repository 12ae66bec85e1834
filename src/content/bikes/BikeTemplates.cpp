#include "content/bikes/BikeTemplates.h"

#include "content/bikes/BikeLinkage.h"
#include "content/bikes/BikeModels.h"
#include "content/bikes/riding/BikeEngines.h"
#include "content/bikes/riding/BikeLods.h"
#include "content/bikes/riding/BikeRig.h"
#include "content/bikes/riding/CrashDummies.h"
#include "content/bikes/riding/TyreEffects.h"
#include "content/people/People.h"
#include "content/vehicles/Assembly.h"
#include "game/workshop/FrentesDaMt.h"

namespace content {

namespace {

constexpr float kNearDistance = 35;

Ref<SceneObject> buildBike(const BikeDimensions& size) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    rigBike(*root, size);
    fitBikeEngine(*root, size.id);
    if (size.id == "MT07") {
        const BikeCluster& cluster = size.cluster;
        root->add<KelsaVadarez::FrentesDaMt>()->Frentes = {
            {"mt07", "", cluster.centre, cluster.normal, Quat::look(cluster.normal).up(), cluster.face}};
    }
    simplifyBikeLodsAhead(size.id, *root);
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
    installBikeEngines();
    for (const BikeDimensions& size : allBikes()) {
        // Its crash ragdoll wears the player's skin, which is modelled with all the others.
        Resources::defineTemplate(
            bikeTemplatePath(size.id), [&size] { return buildBike(size); }, modelSkinsAhead);
    }
}

} // namespace content
