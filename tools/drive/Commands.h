#pragma once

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
void addChaseCarCommands(Driver& driver);
void addCruiseCommands(Driver& driver);
void addCustomizationCommands(Driver& driver);
void addDamageCommands(Driver& driver);
void addEngineWearCommands(Driver& driver);
void addMountCommands(Driver& driver);
void addOfficerCommands(Driver& driver);
void addParcelCommands(Driver& driver);
void addPartCommands(Driver& driver);
void addPassengerCommands(Driver& driver);
void addPlayerCommands(Driver& driver);
void addPoliceCommands(Driver& driver);
void addPoliceBikeCommands(Driver& driver);
void addPoliceVehicleCommands(Driver& driver);
void addRoadblockCommands(Driver& driver);
void addFeelAndViewCommands(Driver& driver);
void addDynoCommands(Driver& driver);
void addFenderCommands(Driver& driver);
void addFlowCommands(Driver& driver);
void addFreightCommands(Driver& driver);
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
void addMonkeyCommands(Driver& driver);
void addProfileCommands(Driver& driver);
void addRenderCommands(Driver& driver);
void addRideCommands(Driver& driver);
void addSchoolCommands(Driver& driver);
void addShareCommands(Driver& driver);
void addStereoCommands(Driver& driver);
void addStickerCommands(Driver& driver);
void addStuntCommands(Driver& driver);
void addTextureCommands(Driver& driver);
void addTowTruckCommands(Driver& driver);
void addTrafficCommands(Driver& driver);
void addWardrobeCommands(Driver& driver);
void addWorkshopCommands(Driver& driver);
void addWorldCommands(Driver& driver);

inline void addAllCommands(Driver& driver) {
    addBasicCommands(driver);
    addInputCommands(driver);
    addFlowCommands(driver);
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
    addWardrobeCommands(driver);
    addJobCommands(driver);
    addFreightCommands(driver);
    addParcelCommands(driver);
    addLicenceCommands(driver);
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
    addPoliceBikeCommands(driver);
    addChaseCarCommands(driver);
    addPoliceVehicleCommands(driver);
    addRoadblockCommands(driver);
    addImpoundCommands(driver);
    addOfficerCommands(driver);
    addPassengerCommands(driver);
    addTextureCommands(driver);
    addTowTruckCommands(driver);
    addTrafficCommands(driver);
    addWorldCommands(driver);
}

} // namespace drive
