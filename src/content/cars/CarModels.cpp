#include "content/cars/CarModels.h"

#include "content/cars/Coachwork.h"

#include <algorithm>

namespace content {

namespace {

VehicleModel modelAt(const CarDimensions& size, const CarStyle& style, CarDetail detail) {
    VehicleModel model(style.paint);
    Car car{size, style, detail, model, model.addPart(carNode::kBody, "")};
    addShell(car);
    if (!car.isFar()) addPanels(car);
    addUnderbody(car);
    addWheels(car);
    if (car.isFar()) return model;
    addCabin(car);
    if (style.addExtras) style.addExtras(car);
    return model;
}

} // namespace

VehicleModel modelCar(const CarDimensions& size) {
    const CarStyle style = carStyle(size.id);
    const bool isTraffic = std::ranges::count(allTrafficCars(), size.id, &CarDimensions::id) > 0;
    VehicleModel model = modelAt(size, style, isTraffic ? CarDetail::Traffic : CarDetail::Full);
    model.setFarMesh(modelAt(size, style, CarDetail::Far).merged());
    model.move(size.toCar({}));
    return model;
}

} // namespace content
