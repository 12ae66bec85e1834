#include "content/cars/CarModels.h"

#include "content/cars/Coachwork.h"
#include "content/kit/CornerShading.h"

#include <algorithm>

namespace content {

namespace {

VehicleModel modelAt(const CarDimensions& size, const CarStyle& style, CarDetail detail) {
    VehicleModel model(style.paint);
    Car car{size, style, detail, model, model.addPart(carNode::kBody, "")};
    addShell(car);
    // Panels that open take their share of the lining with them; mere seams need not cut it up.
    if (detail == CarDetail::Full) addLining(car);
    if (!car.isFar()) addPanels(car);
    if (detail == CarDetail::Traffic) addLining(car);
    addUnderbody(car);
    addWheels(car);
    if (car.isFar()) return model;
    addCabin(car);
    if (style.addExtras) style.addExtras(car);
    if (detail == CarDetail::Full)
        CornerShading(model.merged(), {.reach = 0.4f, .strength = 0.55f}).apply(model.part(carNode::kCabin).mesh);
    return model;
}

} // namespace

VehicleModel modelCar(const CarDimensions& size, bool crew) {
    CarStyle style = carStyle(size.id);
    style.crew = crew;
    const bool isTraffic = std::ranges::count(allTrafficCars(), size.id, &CarDimensions::id) > 0;
    VehicleModel model = modelAt(size, style, isTraffic ? CarDetail::Traffic : CarDetail::Full);
    model.setFarMesh(modelAt(size, style, CarDetail::Far).merged());
    model.move(size.toCar({}));
    return model;
}

} // namespace content
