/*
 * Keeps one library of clips for the whole run and adds those on disk to it once.
 */
#include "game/car/replay/Vekt_Records.h"

#include "game/car/replay/Vekt_RecordIO.h"
#include "game/car/util/KeptResource.h"

namespace {

Static<Asset<Vekt_Records>> s_instance;
Static<bool> diskRecordsMerged;

} // namespace

Asset<Vekt_Records> Vekt_Records::Instance() {
    const Asset<Vekt_Records> asset = loadAndKeep(s_instance, "Vekt_Records");
    // `asset` is tested first, so a missing resource does not use up the one merge.
    if (asset && !std::exchange(*diskRecordsMerged, true)) asset->MergeDiskRecords();
    return asset;
}

void Vekt_Records::MergeDiskRecords() {
    for (RecordedClip& clip : Vekt_RecordIO::LoadAll()) {
        const auto hasItsName = [&](const auto& known) { return known && known->recordName == clip.recordName; };
        // Clips without a name are all added; of two files with one name, only the first gets in.
        if (clip.recordName.empty() || std::ranges::none_of(records, hasItsName))
            records.push_back(std::make_shared<RecordedClip>(std::move(clip)));
    }
}
