#include "content/cars/driving/CarDriver.h"

#include "content/cars/driving/CarTuning.h"
#include "content/sounds/ClipEngines.h"
#include "content/sounds/GrainEngines.h"
#include "engine/audio/SoundClip.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/vehicles/car_bridge/CambioDsgDoCarro.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"
#include "game/vehicles/car_bridge/dents/DanoDaLataria.h"
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

namespace content {

using namespace KelsaCarIntegration;

namespace {

/// The hands stay on the rim, so it turns no further than they can follow.
constexpr float kRimDegreesPerWheelDegree = 1.6f;

constexpr float kLowRoof = 1.7f, kLowCarCameraDrop = -0.4f;

void addDriveSource(const CarDimensions& size, SceneObject& root, const Transform& model) {
    VektDriveSource& source = *root.add<VektDriveSource>();
    source.UsarBancoDoModelo(size.driverHips());
    source.UsarAlturaDoBanco(true);
    source.m_DicaDoJoelhoEsquerdo = model.find(carNode::kLeftKnee);
    source.m_DicaDoJoelhoDireito = model.find(carNode::kRightKnee);
    source.m_GrausDoVolante = kRimDegreesPerWheelDegree;
    // A low car is filmed lower, nearer the road that rushes by; a tall one keeps the height that shows the road over
    // its roof.
    if (size.roof < kLowRoof) source.m_AlturaExtraDaCamera = kLowCarCameraDrop;
}

sounds::EngineKind engineKind(const CarTuning& tuning) {
    constexpr float kBigEngineTorque = 300;
    if (tuning.turbo) return sounds::EngineKind::Diesel;
    return tuning.torque > kBigEngineTorque ? sounds::EngineKind::VEight : sounds::EngineKind::CarFour;
}

void addEngineVoices(const CarDimensions& size, SceneObject& root, const Transform& model) {
    const CarTuning& tuning = carTuning(size.id);
    const Ref<SceneObject> bay = SceneObject::create("Som do Motor", &root);
    bay->transform()->setLocalPosition(size.toCar({0, size.wheelRadius * 2, size.frontAxleZ}));

    // Heard only where the granular sound cannot be.
    const auto loops = bay->add<clip_engine::FnxEngineSound>();
    sounds::fitClipEngine(*loops, engineKind(tuning));
    loops->dopplerLevel = 0;
    loops->setEnabled(false);
    root.add<VektEngineSound>();

    const auto grains = root.add<KelsaBikeIntegration::RoncoGranular>();
    sounds::fitGrainEngine(*grains, size.id);
    // A parked car is silent: its bank, a few MB, is made only once someone gets in or its engine runs.
    grains->criarAoAcordar = true;
    grains->pontoDoMotor = bay->transform();
    grains->pontoDoEscape = model.find(carNode::kExhaust);
    const auto feed = root.add<RoncoGranularDoCarro>();
    if (tuning.dualClutch) feed->m_SonsDoDsg = Resources::loadAll<SoundClip>("Sons/Carro/Estalos");
}

} // namespace

void fitCarDriver(const CarDimensions& size, SceneObject& root, const SceneObject& model) {
    addDriveSource(size, root, *model.transform());
    addEngineVoices(size, root, *model.transform());
    if (carTuning(size.id).dualClutch) root.add<CambioDsgDoCarro>();
    // The bodies deform instead: with no swappable panels, and dents switched off, it only stands ready.
    root.add<DanoDaLataria>();
}

} // namespace content
