#include "content/cars/Coachwork.h"

#include "content/kit/Lettering.h"

#include <map>

namespace content {

using namespace finish;

namespace {

void racingStripes(Car& car, MeshBuilder& skin) {
    car.body.inlay(skin, seenFromAbove(rectangle({0.05, -4}, {0.25, 4}), car.shoulderAt(car.size.frontZ) - 0.02f),
                   kPianoBlack);
}

template <std::uint32_t kColor> void waistBand(Car& car, MeshBuilder& skin) {
    const float top = car.size.waist - 0.2f;
    car.body.inlay(skin, seenFromSide(rectangle({car.size.rearZ + 0.4f, top - 0.11f}, {car.size.frontAxleZ, top})),
                   gloss(kColor));
}

void roofSpoiler(Car& car) {
    const Vec3 edge = car.onTop(0, car.style.roofRearZ + 0.15f);
    VehiclePart& part = car.detail == CarDetail::Full ? car.model.part(carNode::kBoot) : car.body;
    part.add(sidePlate({{edge.z - 0.01f, edge.y}, {edge.z - 0.26f, edge.y - 0.012f}, {edge.z - 0.14f, edge.y - 0.07f}},
                       0, car.style.roofHalfWidth * 1.7f, 0.008f),
             kPianoBlack);
}

void bootWing(Car& car) {
    const Vec3 foot = car.onTop(0.5f, car.size.rearZ + 0.27f);
    VehiclePart& lid = car.model.part(carNode::kBoot);
    lid.addPair(beam(foot - kUp * 0.01f, foot + Vec3{0, 0.11, -0.05}, {0.025, 0.1}), kPianoBlack);
    lid.add(box({1.55, 0.025, 0.22}, 0.012f).rotate(8, 0, 0).move(foot.withX(0) + Vec3{0, 0.12, -0.07}), kPianoBlack);
    const Vec3 scoop = car.onTop(0, car.size.frontAxleZ);
    VehiclePart& bonnet = car.model.part(carNode::kBonnet);
    bonnet.add(
        sidePlate({{scoop.z - 0.45f, scoop.y}, {scoop.z + 0.2f, scoop.y - 0.04f}, {scoop.z + 0.22f, scoop.y + 0.06f}},
                  0, 0.52f, 0.015f),
        kPianoBlack);
}

void roofRails(Car& car) {
    const float x = car.style.roofHalfWidth - 0.1f;
    const Vec3 rear = car.onTop(x, car.style.roofRearZ + 0.3f), front = car.onTop(x, car.style.roofFrontZ - 0.45f);
    const Vec3 lift = kUp * 0.055f, ramp = kForward * 0.1f;
    car.body.addPair(tube({rear, rear + lift + ramp, front + lift - ramp, front}, 0.018f, 6), kAlloy);
}

void rollBarAndSteps(Car& car) {
    const CarDimensions& size = car.size;
    const float x = size.halfWidth - 0.11f;
    const Vec3 foot{x, size.waist, size.cabinRearZ - 0.14f}, top{x - 0.14f, size.roof - 0.03f, foot.z};
    car.body.add(tube(bendPath({foot, top, mirrored(top), mirrored(foot)}, 0.16f), 0.035f), kChrome);
    car.body.addPair(tube({foot - kForward * 0.85f, top - kUp * 0.12f + kRight * 0.02f}, 0.03f), kChrome);
    const float clear = car.archRadius() + 0.08f;
    car.body.addPair(boxBetween({x, size.sill - 0.05f, size.rearAxleZ + clear},
                                {x + 0.2f, size.sill - 0.01f, size.frontAxleZ - clear}, 0.015f),
                     kAlloy);
}

void offRoadKit(Car& car) {
    rollBarAndSteps(car);
    const CarDimensions& size = car.size;
    for (const float x : {0.17f, 0.5f}) {
        const Vec3 lamp{x, size.roof + 0.09f, size.cabinRearZ - 0.14f};
        car.body.addPair(turned({{0, -0.07}, {0.07, -0.04}, {0.09, 0.03}}, lamp, kForward), kBlack);
        car.body.addPair(turned({{0.09, 0.03}, {0, 0.045}}, lamp, kForward), gloss(0xffe9a0));
    }
    const Vec3 foot{0.42, size.sill + 0.1f, size.frontZ + 0.02f},
        top{0.42, car.shoulderAt(size.frontZ) - 0.1f, size.frontZ + 0.1f};
    car.model.part(carNode::kFrontBumper)
        .add(tube(bendPath({foot, top, mirrored(top), mirrored(foot)}, 0.12f), 0.035f), kBlack);
    for (const float z : {size.frontAxleZ, size.rearAxleZ}) {
        car.body.add(ellipsoid({0.17, 0.15, 0.17}, 10, 6).move({0, size.wheelRadius, z}), kBlack);
        // Inboard of where the tyres swing at full lock and full bump.
        const float x = car.wellSide() - 0.05f;
        car.body.addPair(cylinder({x, size.wheelRadius, z}, {x - 0.04f, size.sill + 0.35f, z - 0.1f}, 0.04f, 8),
                         gloss(0xf0c818));
    }
}

void bakerySign(Car& car) {
    car.body.add(flankLettering(car.shell, "PADARIA", {-1, 1.85}, 0.24f), kWhite);
    car.body.add(flankLettering(car.shell, "PÃO QUENTE", {-1, 1.52}, 0.12f), gloss(0xffd24a));
}

void haulierSign(Car& car) {
    const Bounds& cargo = car.size.cargo;
    const MeshBuilder walls = boxBetween(cargo.min(), cargo.max());
    car.body.add(flankLettering(walls, "FRETES", {cargo.center.z, cargo.center.y + 0.35f}, 0.6f),
                 gloss(car.style.paint));
    car.body.add(flankLettering(walls, "E MUDANÇAS", {cargo.center.z, cargo.center.y - 0.3f}, 0.28f), kBlack);
    car.body.addPair(boxBetween(cargo.corner(1) + Vec3{0, 0.22, 0}, cargo.corner(5) + Vec3{0.006, 0.42, 0}), kPaint);
    const float roof = car.size.roof - 0.05f;
    const Outline fairing{{0.05, roof}, {1.05, roof}, {0.7, roof + 0.42f}, {0.05, cargo.max().y - 0.12f}};
    car.body.add(sidePlate(bendOutline(fairing, 0.12f), 0, car.style.roofHalfWidth * 1.8f, 0.08f), kPaint);
}

void taxiSign(Car& car) {
    const MeshBuilder sign = box({0.36, 0.12, 0.12}, 0.03f).move(car.onTop(0, -0.15f) + kUp * 0.055f);
    car.body.add(sign, gloss(0xfff4c8));
    for (const float heading : {0.f, 180.f}) {
        car.body.add(
            letteringMesh("TAXI", 0.06f).move(kForward * -0.062f).rotate(0, heading, 0).move(sign.bounds().center),
            kBlack);
    }
}

/// The roof bar: red on the driver's side, blue on the other, a white lamp between; the light bars light it.
void lightBar(Car& car) {
    const float z = (car.style.roofRearZ + car.style.roofFrontZ) / 2;
    const Vec3 roof = car.onTop(0, z);
    VehiclePart& bar = car.model.addPart("girofl", "", roof);
    const float width = car.style.roofHalfWidth * 1.85f;
    for (const float x : {-0.4f, 0.4f})
        bar.add(
            boxBetween({x * width - 0.04f, roof.y - 0.02f, z - 0.09f}, {x * width + 0.04f, roof.y + 0.04f, z + 0.09f}),
            kBlack);
    bar.add(box({width, 0.05f, 0.27f}, 0.015f).move(roof + kUp * 0.06f), kBlack);
    const float lamp = width * 0.42f;
    bar.add(box({lamp, 0.075f, 0.23f}, 0.03f, 2).move(roof + Vec3{-(width - lamp) / 2 + 0.01f, 0.12f, 0}),
            gloss(0xd4141c));
    bar.add(box({lamp, 0.075f, 0.23f}, 0.03f, 2).move(roof + Vec3{(width - lamp) / 2 - 0.01f, 0.12f, 0}),
            gloss(0x1448e0));
    bar.add(box({width - 2 * lamp - 0.04f, 0.06f, 0.2f}, 0.02f).move(roof + kUp * 0.115f), gloss(0xf4f4f0));
}

void policeKit(Car& car) {
    const CarDimensions& size = car.size;
    // The band and the lettering are the livery's, painted on its picture.
    lightBar(car);
    if (car.detail == CarDetail::Full && car.style.crew) addCrew(car, matt(0x5b6a7c), matt(0x18233e));
    // A push bar before the grille.
    const Vec3 foot{0.34f, size.sill + 0.08f, size.frontZ + 0.06f},
        top{0.34f, car.bumperTop() + 0.12f, size.frontZ + 0.1f};
    VehiclePart& bumper = car.model.part(carNode::kFrontBumper);
    bumper.add(tube(bendPath({foot, top, mirrored(top), mirrored(foot)}, 0.08f), 0.025f), kBlack);
    bumper.add(tube({foot.withY(top.y - 0.14f), mirrored(foot).withY(top.y - 0.14f)}, 0.02f), kBlack);
}

const CarWheelStyle kHubCaps{.spokes = 8, .spokeWidth = 0.07f, .rimShare = 0.64f};

// clang-format off
const std::map<std::string_view, CarStyle>& styles() {
    static const std::map<std::string_view, CarStyle> kStyles{
        {"vizoduvo", {.paint = 0xd8281c, .registration = "VZD1H00", .rear = CarRear::Hatch,
            .shoulder = {{-1.85, 0.96}, {-1.2, 0.97}, {0, 0.92}, {0.9, 0.9}, {1.5, 0.84}, {1.95, 0.72}},
            .roofRearZ = -1.5, .roofFrontZ = 0.45, .roofHalfWidth = 0.6, .rearPillar = 0.12,
            .grille = {0.3, 0.09}, .wheels = {.spokes = 6, .spokeWidth = 0.04f}, .addExtras = roofSpoiler}},
        {"sabre", {.paint = 0xf2a60c, .registration = "SBR8V72", .rear = CarRear::Boot,
            .shoulder = {{-2.35, 0.92}, {-1.5, 0.97}, {-0.5, 0.91}, {0.7, 0.92}, {1.7, 0.89}, {2.4, 0.79}},
            .roofRearZ = -1.05, .roofFrontZ = 0.25, .roofHalfWidth = 0.62, .roundness = 0.55, .rearPillar = 0.12, .seatRows = 1,
            .headlamps = CarHeadlamps::Round, .tailLamps = CarTailLamps::Bar, .grille = {0.42, 0.16},
            .upholstery = matt(0x7a2a22), .wheels = {.face = kGraphite, .rimShare = 0.74f},
            .addLivery = racingStripes, .addExtras = bootWing}},
        {"windsor", {.paint = 0x24407c, .registration = "WND5R12", .rear = CarRear::Boot,
            .shoulder = {{-2.6, 0.95}, {-1.7, 1.03}, {0, 1.02}, {1, 1.03}, {2, 1.0}, {2.6, 0.94}},
            .roofRearZ = -1.3, .roofFrontZ = 0.45, .roofHalfWidth = 0.66, .roundness = 0.65, .rearDoorEndZ = -1.25,
            .headlamps = CarHeadlamps::Square, .grille = {0.36, 0.36}, .brightwork = kChrome, .upholstery = matt(0xd8c4a0),
            .wheels = {.face = kChrome, .spokes = 12, .spokeWidth = 0.024f, .rimShare = 0.74f}}},
        {"SW4NQ", {.paint = 0xe8eaec, .registration = "SWQ4X44", .rear = CarRear::Bed,
            .shoulder = {{-2.65, 1.24}, {-1, 1.24}, {1.2, 1.21}, {2.1, 1.18}, {2.6, 1.09}},
            .roofRearZ = -0.88, .roofFrontZ = 0.78, .roofHalfWidth = 0.68, .roundness = 0.8, .rearPillar = 0, .rearDoorEndZ = -0.8,
            .tailLamps = CarTailLamps::Upright, .grille = {0.42, 0.26}, .brightwork = kChrome, .arches = kPlastic,
            .wheels = {.spokes = 6, .spokeWidth = 0.06f, .rimShare = 0.6f, .lugs = true}, .addExtras = rollBarAndSteps}},
        {"journey", {.paint = 0x2a8a94, .registration = "JRN7L07", .rear = CarRear::Hatch,
            .shoulder = {{-2.9, 1.14}, {-1, 1.1}, {1, 1.04}, {1.7, 0.96}, {2.1, 0.84}},
            .roofRearZ = -2.65, .roofFrontZ = 0.5, .roofHalfWidth = 0.72, .pillars = {-1.45}, .rearDoorEndZ = -1.45, .seatRows = 2,
            .grille = {0.38, 0.17}, .brightwork = kChrome, .upholstery = matt(0x8a8478),
            .wheels = {.spokes = 10, .spokeWidth = 0.028f}, .addExtras = roofRails}},
        {"monsterb", {.paint = 0x8c1420, .registration = "MNS7B50", .rear = CarRear::Bed,
            .shoulder = {{-2.85, 1.56}, {1.5, 1.56}, {2.4, 1.54}, {2.85, 1.48}},
            .roofRearZ = -0.22, .roofFrontZ = 1.08, .roofHalfWidth = 0.78, .roundness = 0.35, .rearPillar = 0.03, .seatRows = 1,
            .headlamps = CarHeadlamps::Square, .tailLamps = CarTailLamps::Upright, .grille = {0.52, 0.3},
            .brightwork = kChrome, .bumpers = kAlloy, .arches = kPlastic, .upholstery = matt(0x6a4428),
            .wheels = {.face = kChrome, .spokes = 8, .spokeWidth = 0.07f, .rimShare = 0.52f, .lugs = true},
            .addLivery = waistBand<0xf1e6c8>, .addExtras = offRoadKit}},
        {"burrito", {.paint = 0xc85a1a, .registration = "BRT2V10", .rear = CarRear::CargoDoors,
            .shoulder = {{-2.35, 1.25}, {1.3, 1.22}, {2.1, 1.13}, {2.55, 0.98}},
            .roofRearZ = -2.28, .roofFrontZ = 0.85, .roofHalfWidth = 0.83, .roundness = 0.8, .rearPillar = 2.42, .glassTop = 1.9, .seatRows = 1,
            .tailLamps = CarTailLamps::Upright, .grille = {0.44, 0.22}, .bumpers = kPlastic, .arches = kPlastic,
            .wheels = kHubCaps, .addExtras = bakerySign}},
        {"yankee", {.paint = 0x1858b8, .registration = "YNK1F62", .rear = CarRear::CargoBox,
            .shoulder = {{0, 1.7}, {1.5, 1.7}, {2.3, 1.62}, {2.7, 1.5}},
            .roofRearZ = 0.08, .roofFrontZ = 1.38, .roofHalfWidth = 0.92, .roundness = 0.6, .rearPillar = 0.05, .seatRows = 1,
            .headlamps = CarHeadlamps::Round, .grille = {0.55, 0.36}, .brightwork = kChrome, .bumpers = kPlastic, .arches = kPlastic,
            .wheels = {.face = kWhite, .spokes = 10, .spokeWidth = 0.085f, .rimShare = 0.58f}, .addExtras = haulierSign}},

        {"Vezudore", {.paint = 0xf4f4f1, .registration = "PMR9A19", .rear = CarRear::Boot,
            .shoulder = {{-2.3, 0.99}, {-1.5, 1.01}, {0, 0.95}, {1, 0.93}, {1.7, 0.86}, {2.25, 0.74}},
            .roofRearZ = -0.98, .roofFrontZ = 0.4, .roofHalfWidth = 0.6, .rearPillar = 0.02, .rearDoorEndZ = -1.12,
            .bumpers = kPlastic, .wheels = {.face = kGraphite, .spokes = 6, .spokeWidth = 0.06f, .rimShare = 0.62f},
            .addExtras = policeKit}},

        {"Hatch", {.paint = 0xb8bcc2, .registration = "QRT4E21", .rear = CarRear::Hatch,
            .shoulder = {{-1.85, 1.0}, {-1.2, 1.0}, {0, 0.93}, {0.9, 0.9}, {1.5, 0.84}, {1.9, 0.72}},
            .roofRearZ = -1.42, .roofFrontZ = 0.42, .roofHalfWidth = 0.58, .rearDoorEndZ = -1.05,
            .tailLamps = CarTailLamps::Upright, .grille = {0.28, 0.08}, .wheels = kHubCaps}},
        {"Sedan", {.paint = 0x30343c, .registration = "PLM8C53", .rear = CarRear::Boot,
            .shoulder = {{-2.25, 0.98}, {-1.5, 1.01}, {0, 0.94}, {1, 0.92}, {1.7, 0.85}, {2.2, 0.73}},
            .roofRearZ = -0.95, .roofFrontZ = 0.38, .roofHalfWidth = 0.59, .rearPillar = 0.02, .rearDoorEndZ = -1.1, .brightwork = kChrome}},
        {"Taxi", {.paint = 0xf6c80e, .registration = "TXI3A77", .rear = CarRear::Boot,
            .shoulder = {{-2.2, 0.95}, {-1.5, 0.97}, {0, 0.93}, {1, 0.92}, {1.7, 0.87}, {2.15, 0.78}},
            .roofRearZ = -1.02, .roofFrontZ = 0.45, .roofHalfWidth = 0.6, .roundness = 0.7, .rearPillar = 0.02, .rearDoorEndZ = -1.08,
            .headlamps = CarHeadlamps::Square, .bumpers = kPlastic, .wheels = kHubCaps, .addLivery = waistBand<0x183c9c>, .addExtras = taxiSign}},
        {"Suv", {.paint = 0x3c5a3a, .registration = "SVU6J09", .rear = CarRear::Hatch,
            .shoulder = {{-2.15, 1.16}, {-1, 1.14}, {1, 1.08}, {1.8, 1.04}, {2.2, 0.95}},
            .roofRearZ = -1.8, .roofFrontZ = 0.52, .roofHalfWidth = 0.66, .roundness = 0.8, .pillars = {-1.15}, .rearDoorEndZ = -1.15,
            .grille = {0.4, 0.2}, .brightwork = kChrome, .arches = kPlastic, .addExtras = roofRails}},
        {"Picape", {.paint = 0xe6e6e2, .registration = "PCP2D48", .rear = CarRear::Bed,
            .shoulder = {{-2.25, 1.05}, {-0.6, 1.05}, {1, 0.98}, {1.7, 0.92}, {2.15, 0.8}},
            .roofRearZ = -0.45, .roofFrontZ = 0.6, .roofHalfWidth = 0.6, .seatRows = 1,
            .tailLamps = CarTailLamps::Upright, .bumpers = kPlastic, .arches = kPlastic, .wheels = kHubCaps}},
        {"Furgao", {.paint = 0x8ec4d8, .registration = "FRG9B35", .rear = CarRear::CargoDoors,
            .shoulder = {{-2.2, 1.14}, {1.3, 1.12}, {1.8, 1.09}, {2.15, 1.0}},
            .roofRearZ = -2.1, .roofFrontZ = 1.25, .roofHalfWidth = 0.72, .roundness = 0.7, .glassTop = 1.72, .pillars = {-0.95},
            .headlamps = CarHeadlamps::Round, .tailLamps = CarTailLamps::Upright, .bumpers = kWhite, .wheels = kHubCaps}},
        {"Microonibus", {.paint = 0xf0f0ea, .registration = "BUS5G14", .rear = CarRear::Hatch,
            .shoulder = {{-3.1, 1.37}, {2.5, 1.35}, {3.0, 1.2}},
            .roofRearZ = -3.02, .roofFrontZ = 2.35, .roofHalfWidth = 0.88, .roundness = 0.5, .glassTop = 2.22, .pillars = {-1.75, -0.55, 1.5}, .seatRows = 5,
            .headlamps = CarHeadlamps::Square, .tailLamps = CarTailLamps::Upright, .grille = {0.46, 0.2}, .bumpers = kPlastic, .arches = kPlastic,
            .upholstery = matt(0x28488c), .wheels = kHubCaps, .addLivery = waistBand<0x18883c>}},
    };
    return kStyles;
}
// clang-format on

} // namespace

CarStyle carStyle(std::string_view id) {
    return styles().at(id);
}

} // namespace content
