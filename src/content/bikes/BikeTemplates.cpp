#include "content/bikes/BikeTemplates.h"

#include "content/bikes/BikeLinkage.h"
#include "content/bikes/BikeModels.h"
#include "content/bikes/BikeParts.h"
#include "content/bikes/HandlebarAccessories.h"
#include "content/bikes/riding/BikeEngines.h"
#include "content/bikes/riding/BikeHands.h"
#include "content/bikes/riding/BikeLods.h"
#include "content/bikes/riding/BikeRig.h"
#include "content/bikes/riding/CrashDummies.h"
#include "content/bikes/riding/TyreEffects.h"
#include "content/people/People.h"
#include "content/vehicles/Assembly.h"
#include "engine/scene/TemplateUse.h"
#include "game/bike/hands/ManetesDaMoto.h"
#include "game/workshop/FrentesDaMt.h"

#include <map>
#include <mutex>

namespace content {

namespace {

constexpr float kNearDistance = 35;

/// Bikes modelled on a worker before their templates are built; each is taken once, by its template's recipe.
struct ModelledAhead {
    std::mutex mutex;
    std::map<std::string, VehicleModel, std::less<>> models;
};

ModelledAhead& modelledAhead() {
    static ModelledAhead ahead;
    return ahead;
}

void modelBikeAhead(const BikeDimensions& size) {
    VehicleModel model = modelBike(size);
    const std::scoped_lock lock(modelledAhead().mutex);
    modelledAhead().models.insert_or_assign(std::string(size.id), std::move(model));
}

void forgetBikeModelAhead(std::string_view id) {
    const std::scoped_lock lock(modelledAhead().mutex);
    if (const auto found = modelledAhead().models.find(id); found != modelledAhead().models.end())
        modelledAhead().models.erase(found);
}

/// The same model either way: modelling is a function of the bike's dimensions alone.
VehicleModel takeBikeModel(const BikeDimensions& size) {
    {
        const std::scoped_lock lock(modelledAhead().mutex);
        if (auto found = modelledAhead().models.extract(std::string(size.id))) return std::move(found.mapped());
    }
    return modelBike(size);
}

Ref<SceneObject> buildBike(const BikeDimensions& size) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    rigBike(*root, size);
    fitBikeEngine(*root, size.id);
    fitBikeHands(*root, size);
    fitBikePedals(*root);
    fitBikeShock(*root);
    if (size.id == "MT07") {
        const BikeCluster& cluster = size.cluster;
        root->add<KelsaVadarez::FrentesDaMt>()->Frentes = {{.Id = "mt07",
                                                            .PainelCentro = cluster.centre,
                                                            .PainelNormal = cluster.normal,
                                                            .PainelCima = Quat::look(cluster.normal).up(),
                                                            .PainelFace = cluster.face}};
    }
    hideLooseAccessories(*root);
    fitBikeParts(*root, size);
    simplifyBikeLodsAhead(size.id, *root);
    return root;
}

/// Named so that the key gesture, which knows a model by the text in its name's last parentheses, finds the Vevir.
Ref<SceneObject> buildContactTestBike() {
    const Ref<SceneObject> root = buildBike(bikeDimensions("Vevir"));
    root->setName("Moto de contato (Vevir)");
    const Ref<KelsaBikeIntegration::ManetesDaMoto> hands = root->get<KelsaBikeIntegration::ManetesDaMoto>();
    hands->encaixePorContato = true;
    hands->dedosFixos = false;
    hands->encaixeDaPalma = true;
    // The animation's thumbs lie in the grips: wrapped, they go round them as a rider's do.
    hands->mexerNoPolegar = true;
    return root;
}

} // namespace

Ref<SceneObject> buildBikeModel(const BikeDimensions& size, const SceneEntity* parent) {
    const Ref<SceneObject> model = assemble(takeBikeModel(size), bikeNode::kModel, parent, kNearDistance);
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
    installStickerCatalogue();
    installHandlebarAccessories();
    for (const BikeDimensions& size : allBikes()) {
        // Its crash ragdoll wears the player's skin, which is modelled with all the others; its own model, which
        // takes most of the recipe's time, is made beside it.
        Resources::defineTemplate(
            bikeTemplatePath(size.id), [&size] { return buildBike(size); },
            [&size] {
                modelSkinsAhead();
                modelBikeAhead(size);
            });
        // A bike only looked at lets go of what was made for its first ride.
        if (size.id == "Vevir")
            Resources::defineTemplate(kContactTestBike, buildContactTestBike, [] { modelSkinsAhead(); });
        Resources::onTemplateReleased(bikeTemplatePath(size.id), [id = size.id] {
            forgetBikeLodsAhead(id);
            forgetBikeModelAhead(id);
        });
    }
}

} // namespace content
