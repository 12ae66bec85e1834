#include "content/cars/CarModels.h"

#include "content/cars/Coachwork.h"
#include "content/kit/CornerShading.h"
#include "content/kit/Detail.h"
#include "content/kit/Simplify.h"
#include "engine/render/Quality.h"

#include <algorithm>

namespace content {

namespace {

/// The share of its curves' segments that the middle level keeps.
constexpr float kMiddleShare = 0.5f;
/// A pixel and a half of a 720-row screen, as a share of the distance: at 60 degrees a metre fills 0.87 of the
/// screen's height from a metre away.
constexpr float kPixelAndAHalf = 1.5f / (0.87f * 720);
constexpr float kMiddleKeptShare = 0.15f;

/// Metres that the middle level may move the surface by: a pixel and a half where it is first chosen, at the level
/// with the lowest detail bias, which leaves the full mesh soonest.
float middleTolerance() {
    const std::span<const engine::QualityLevel> levels = engine::Quality::levels();
    const float bias = std::ranges::min(levels, {}, &engine::QualityLevel::detailBias).detailBias;
    return kPixelAndAHalf * kTrafficMiddleDistance * bias;
}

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

/// The same recipe with fewer segments round its curves and no small bevels, each part then simplified within the
/// tolerance, into the parts of `model` that have the same names. The pieces keep their open edges, or the number
/// plates would lose their letters.
void addMiddleMeshes(VehicleModel& model, const CarDimensions& size, const CarStyle& style) {
    const VehicleModel coarse = [&] {
        const CoarserCurves coarser(kMiddleShare);
        return modelAt(size, style, CarDetail::Traffic);
    }();
    const float tolerance = middleTolerance();
    for (const VehiclePart& part : coarse.parts()) {
        if (part.mesh.empty()) continue;
        VehiclePart& full = model.part(part.name);
        const Vec3 sides = part.mesh.bounds().size();
        const float extent = std::max({sides.x, sides.y, sides.z, 0.01f});
        full.middle =
            simplified(part.mesh, int(float(part.mesh.triangleCount()) * kMiddleKeptShare), tolerance / extent, true);
    }
}

} // namespace

VehicleModel modelCar(const CarDimensions& size, bool crew) {
    CarStyle style = carStyle(size.id);
    style.crew = crew;
    const bool isTraffic = std::ranges::count(allTrafficCars(), size.id, &CarDimensions::id) > 0;
    VehicleModel model = modelAt(size, style, isTraffic ? CarDetail::Traffic : CarDetail::Full);
    if (isTraffic) {
        addMiddleMeshes(model, size, style);
        // The far recipe with its plates and the coarser curves' wheels: a parked copy seen from a few metres reads as
        // a car for some two thousand triangles, where the middle parts take six.
        const CoarserCurves coarser(kMiddleShare);
        model.setParkedMesh(modelAt(size, style, CarDetail::Parked).merged());
    }
    model.setFarMesh(modelAt(size, style, CarDetail::Far).merged());
    model.move(size.toCar({}));
    return model;
}

} // namespace content
