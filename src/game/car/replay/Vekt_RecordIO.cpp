/*
 * Stores each replay as a JSON file in one folder and reads them all back. The file name comes
 * from the clip's name, so clips whose names end up alike share one path. Failures are logged and
 * not returned to the caller.
 */
#include "game/car/replay/Vekt_RecordIO.h"

#include "engine/core/Json.h"
#include "engine/platform/Files.h"

namespace {

constexpr const char* kFolder = "Replays";
constexpr const char* kExtension = ".json";
/// What any of the game's platforms forbids in a file name, besides control characters.
constexpr std::string_view kForbidden = "/\\:*?\"<>|";

} // namespace

std::string Vekt_RecordIO::Dir() {
    const std::string folder = Files::dataPath(kFolder);
    Files::createFolder(folder); // A failure shows when a file is written there.
    return folder;
}

std::string Vekt_RecordIO::MakeSafeFileName(std::string_view name) {
    std::string safe(name.empty() ? "record" : name);
    const auto isForbidden = [](char letter) {
        // The cast keeps bytes of 128 and above, as in UTF-8 letters; as a signed char they would
        // be negative and count as control characters.
        return uint8_t(letter) < ' ' || kForbidden.find(letter) != std::string_view::npos;
    };
    // "lap 1/2" becomes "lap 1_2", and so does "lap 1:2".
    std::ranges::replace_if(safe, isForbidden, '_');
    return safe;
}

void Vekt_RecordIO::Save(const RecordedClip& clip) {
    const Status written =
        Files::writeText(Files::join(Dir(), MakeSafeFileName(clip.recordName) + kExtension), json::write(clip));
    if (!written) Log::warning("Vekt_RecordIO: failed to save replay '{}': {}", clip.recordName, written.error());
}

std::vector<RecordedClip> Vekt_RecordIO::LoadAll() {
    std::vector<RecordedClip> clips;
    // Asks for the path without Dir(), so that loading doesn't create the folder.
    const std::string folder = Files::dataPath(kFolder);
    if (!Files::folderExists(folder)) return clips;
    std::vector<std::string> paths;
    // The status is reported only at the end, so paths gathered before a failure are still loaded.
    const Status listed = Files::list(folder, paths);
    for (const std::string& path : paths) {
        if (Files::extensionOf(path) != kExtension) continue;
        Result<RecordedClip> clip = json::read<RecordedClip>(Files::readText(path).valueOr(""));
        if (clip && clip->IsFinite())
            clips.push_back(std::move(*clip));
        else
            Log::warning("Vekt_RecordIO: skipped the damaged replay '{}': {}", Files::nameOf(path),
                         clip ? "a value that is not a number" : clip.error());
    }
    if (!listed) Log::warning("Vekt_RecordIO: failed to load replays: {}", listed.error());
    return clips;
}
