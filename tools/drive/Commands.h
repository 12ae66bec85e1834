#pragma once

#include "engine/math/Quat.h"

#include <optional>

namespace engine {
class Json;
class SceneObject;
} // namespace engine

namespace drive {

class Driver;

// Each adds one area's commands and fields, from a file of the same name.
void addAccessoryCommands(Driver& driver);
void addOutfitAccessoryCommands(Driver& driver);
void addAdCommands(Driver& driver);
void addAudioCommands(Driver& driver);
void addBasicCommands(Driver& driver);
void addBikeCommands(Driver& driver);
void addCarCommands(Driver& driver);
void addCarCustomCommands(Driver& driver);
void addCarWashCustomerCommands(Driver& driver);
void addChaseCarCommands(Driver& driver);
void addChopShopCommands(Driver& driver);
void addBlackMarketCommands(Driver& driver);
void addJammerCommands(Driver& driver);
void addJetRiderCommands(Driver& driver);
void addCashMachineCommands(Driver& driver);
void addCruiseCommands(Driver& driver);
void addCustomizationCommands(Driver& driver);
void addCutSceneCommands(Driver& driver);
void addDamageCommands(Driver& driver);
void addDemoCommands(Driver& driver);
void addBenchCommands(Driver& driver);
/// The share of the screen, 0..1, that the box round everything OBJECT draws of itself covers in the camera whose
/// picture is on the screen, cut to the screen; null with no such camera or nothing drawn.
engine::Json screenShare(const engine::SceneObject& object);
/// How far above the screen's lower edge that box stands, as a share of the screen's height, negative where the edge
/// cuts it.
engine::Json roomBelow(const engine::SceneObject& object);
/// The player's car in a demo scene, where there is nobody on foot.
std::optional<engine::Pose> demoCarPose();
/// The humanoid kit's player in its scene: where his model stands, and a move of it there.
std::optional<engine::Pose> kitPlayerPose();
bool placeKitPlayer(const engine::Pose& pose);
/// The on-foot kit's player in his scene, which the same field and commands read and move.
engine::Json kitOnFootPlayerState();
std::optional<engine::Pose> kitOnFootPlayerPose();
bool placeKitOnFootPlayer(const engine::Pose& pose);
std::optional<float> demoCarKmh();
/// A car package demo scene is loaded.
bool inDemoScene();
/// Loads a car demo scene by its path from wherever the game is, and runs until its start hooks have run.
void loadDemoScene(Driver& driver, const std::string& path);
void addEngineWearCommands(Driver& driver);
/// The car kit's AI car in its demo scene, which `x`, `y`, `z`, `heading` and `watch` read there.
void addKitCarCommands(Driver& driver);
std::optional<engine::Pose> kitCarPose();
void addKitHumanoidCommands(Driver& driver);
/// Each kit AI's name, state, target and alert.
void addKitAiCommands(Driver& driver);
/// The on-foot kit's door and interaction prompt.
void addKitActionCommands(Driver& driver);
/// The same for the on-foot kit's patrols and zombies in their scene.
engine::Json kitOnFootAiState();
/// Whether the trunk of a kit character standing at FEET along UP, a little thinner than his capsule, lies in
/// anything solid to a walker.
bool kitTrunkInSolid(engine::Vec3 feet, engine::Vec3 up);
/// `kitinvulnerable on|off`: the on-foot kit's player takes no damage, for long runs among its AIs.
void addKitOnFootAiCommands(Driver& driver);
std::optional<float> kitCarKmh();
void addMissionSceneCommands(Driver& driver);
void addMissionStageCommands(Driver& driver);
void addMountCommands(Driver& driver);
void addOfficerCommands(Driver& driver);
void addFeatureLabCommands(Driver& driver);
void addParcelCommands(Driver& driver);
void addFruitCommands(Driver& driver);
void addElectricianCommands(Driver& driver);
void addLumberjackCommands(Driver& driver);
void addLadderCommands(Driver& driver);
/// The tuning lab's self-test.
void addLabTestCommands(Driver& driver);
void addProbeCommands(Driver& driver);
/// The electrician's ladder is in his hands.
bool ladderInHands();
void addPartCommands(Driver& driver);
void addPassengerCommands(Driver& driver);
void addPlayerCommands(Driver& driver);
void addPoliceCommands(Driver& driver);
/// Runs while an arrest or an impound holds him: it ends by putting him at the station, which would undo a move made
/// before. Fails if the hold outlasts any the game has.
void waitForTheRelease(Driver& driver);
void addPoliceBikeCommands(Driver& driver);
void addPoliceVehicleCommands(Driver& driver);
void addRoadblockCommands(Driver& driver);
void addFeelAndViewCommands(Driver& driver);
void addDroneCommands(Driver& driver);
void addDroneHuntCommands(Driver& driver);
void addDynoCommands(Driver& driver);
void addFenderCommands(Driver& driver);
void addFlowCommands(Driver& driver);
void addFreightCommands(Driver& driver);
void addHelmetCommands(Driver& driver);
void addHandCommands(Driver& driver);
void addHelmetChoiceCommands(Driver& driver);
void addHelmetStickerCommands(Driver& driver);
void addHudCommands(Driver& driver);
void addImpoundCommands(Driver& driver);
void addInputCommands(Driver& driver);
void addJobCommands(Driver& driver);
void addLicenceCommands(Driver& driver);
void addLimboCommands(Driver& driver);
void addModuleCommands(Driver& driver);
void addMenuCommands(Driver& driver);
void addMissionPhoneCommands(Driver& driver);
void addMonkeyCommands(Driver& driver);
void addProfileCommands(Driver& driver);
void addReachCommands(Driver& driver);
/// `spot`: where a command that stands him before something would stand him.
void addSpotCommands(Driver& driver);
void addRenderCommands(Driver& driver);
void addRideCommands(Driver& driver);
void addSchoolCommands(Driver& driver);
/// Rides the player's bike behind a car of the traffic.
void addTailCommands(Driver& driver);
void addShareCommands(Driver& driver);
void addStereoCommands(Driver& driver);
void addStickerCommands(Driver& driver);
void addStolenBikeCommands(Driver& driver);
void addStuntCommands(Driver& driver);
void addTextureCommands(Driver& driver);
void addTheftCommands(Driver& driver);
void addTowTruckCommands(Driver& driver);
void addTrafficCommands(Driver& driver);
void addTrailerCommands(Driver& driver);
void addJetTrailerCommands(Driver& driver);
void addJetSkiCommands(Driver& driver);
void addWardrobeCommands(Driver& driver);
void addWashCommands(Driver& driver);
void addWasherCommands(Driver& driver);
void addCarWashJobCommands(Driver& driver);
void addWorkshopCommands(Driver& driver);
void addWorkPoseCommands(Driver& driver);
void addWorldCommands(Driver& driver);

inline void addAllCommands(Driver& driver) {
    addBasicCommands(driver);
    addInputCommands(driver);
    addFlowCommands(driver);
    addMenuCommands(driver);
    addHudCommands(driver);
    addAdCommands(driver);
    addAudioCommands(driver);
    addPlayerCommands(driver);
    addMountCommands(driver);
    addCruiseCommands(driver);
    addBikeCommands(driver);
    addFeelAndViewCommands(driver);
    addModuleCommands(driver);
    addDynoCommands(driver);
    addHandCommands(driver);
    addCarCommands(driver);
    addCarCustomCommands(driver);
    addDamageCommands(driver);
    addLabTestCommands(driver);
    addProbeCommands(driver);
    addDemoCommands(driver);
    addKitCarCommands(driver);
    addKitHumanoidCommands(driver);
    addKitAiCommands(driver);
    addKitOnFootAiCommands(driver);
    addKitActionCommands(driver);
    addBenchCommands(driver);
    addEngineWearCommands(driver);
    addCustomizationCommands(driver);
    addStereoCommands(driver);
    addPartCommands(driver);
    addAccessoryCommands(driver);
    addOutfitAccessoryCommands(driver);
    addHelmetChoiceCommands(driver);
    addHelmetStickerCommands(driver);
    addStickerCommands(driver);
    addWorkshopCommands(driver);
    addWorkPoseCommands(driver);
    addWardrobeCommands(driver);
    addWashCommands(driver);
    addWasherCommands(driver);
    addCarWashCustomerCommands(driver);
    addCarWashJobCommands(driver);
    addJobCommands(driver);
    addFreightCommands(driver);
    addParcelCommands(driver);
    addFruitCommands(driver);
    addElectricianCommands(driver);
    addReachCommands(driver);
    addSpotCommands(driver);
    addLumberjackCommands(driver);
    addLadderCommands(driver);
    addLicenceCommands(driver);
    addStolenBikeCommands(driver);
    addDroneCommands(driver);
    addDroneHuntCommands(driver);
    addLimboCommands(driver);
    addMonkeyCommands(driver);
    addProfileCommands(driver);
    addRenderCommands(driver);
    addRideCommands(driver);
    addSchoolCommands(driver);
    addShareCommands(driver);
    addStuntCommands(driver);
    addFenderCommands(driver);
    addPoliceCommands(driver);
    addChopShopCommands(driver);
    addCutSceneCommands(driver);
    addMissionPhoneCommands(driver);
    addMissionStageCommands(driver);
    addMissionSceneCommands(driver);
    addBlackMarketCommands(driver);
    addJammerCommands(driver);
    addJetRiderCommands(driver);
    addCashMachineCommands(driver);
    addHelmetCommands(driver);
    addPoliceBikeCommands(driver);
    addChaseCarCommands(driver);
    addPoliceVehicleCommands(driver);
    addRoadblockCommands(driver);
    addImpoundCommands(driver);
    addOfficerCommands(driver);
    addFeatureLabCommands(driver);
    addPassengerCommands(driver);
    addTextureCommands(driver);
    addTheftCommands(driver);
    addTowTruckCommands(driver);
    addTrafficCommands(driver);
    addTailCommands(driver);
    addTrailerCommands(driver);
    addJetTrailerCommands(driver);
    addJetSkiCommands(driver);
    addWorldCommands(driver);
}

} // namespace drive
