#include "content/bikes/BikeTemplates.h"

#include "content/bikes/BikeLinkage.h"
#include "content/bikes/BikeModels.h"
#include "content/vehicles/Assembly.h"

namespace content {

namespace {

constexpr float kNearDistance = 35;

Ref<SceneObject> buildBike(const BikeDimensions& size) {
    const Ref<SceneObject> root = SceneObject::create(std::string(size.id));
    buildBikeModel(size, root.get());
    return root;
}

} // namespace

Ref<SceneObject> buildBikeModel(const BikeDimensions& size, const SceneEntity* parent) {
    const Ref<SceneObject> model = assemble(modelBike(size), bikeNode::kModel, parent, kNearDistance);
    model->add<BikeLinkage>()->bind();
    return model;
}

void installBikes() {
    for (const BikeDimensions& size : allBikes()) {
        Resources::defineTemplate("Veiculos/" + std::string(size.id), [&size] { return buildBike(size); });
    }
}

} // namespace content
