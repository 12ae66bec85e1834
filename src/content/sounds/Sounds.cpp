/*
 * Gathers the descriptions of all sounds and registers them as resources. Interface-style sounds
 * go together into one library, looked up by key, and the rest become single clips under their own
 * paths. What is registered are functions that make the clips on demand, so they carry copies of
 * all they need.
 */
#include "content/sounds/Sounds.h"

#include "content/sounds/GrainEngines.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/SoundClip.h"
#include "game/boot/sound/BibliotecaDeSons.h"

namespace content::sounds {
namespace {

using KelsaSom::BibliotecaDeSons;

// A lone take keeps the plain name. With three takes, "x" becomes "x_1", "x_2" and "x_3".
std::string takeName(const std::string& name, int take, int takes) {
    return takes == 1 ? name : fmt::format("{}_{}", name, take + 1);
}

Asset<BibliotecaDeSons> makeLibrary(const std::vector<LibrarySound>& sounds) {
    std::vector<BibliotecaDeSons::Entrada> entries;
    for (size_t index = 0; index < sounds.size(); ++index) {
        const LibrarySound& sound = sounds[index];
        entries.push_back({.Chave = sound.key, .Volume = sound.volume, .VariacaoDeTom = sound.pitchSpread});
        for (int take = 0; take < sound.takes; ++take) {
            const std::string name = takeName(sound.key, take, sound.takes);
            // By its place in the list too, which no two share even where two keys are alike.
            entries.back().Clipes.push_back(
                makeClip(name, sound.sound, fmt::format("{}/{}/{}", BibliotecaDeSons::Caminho, index, name)));
        }
    }
    return makeAsset<BibliotecaDeSons>(std::move(entries));
}

} // namespace

SoundList listAllSounds() {
    SoundList list;
    for (auto listMore :
         {listInterfaceSounds, listFootsteps, listHandlingSounds, listImpacts, listAmbience, listWeather,
          listVehicleSounds, listEngines, listMusic, listRadioSongs, listAlarmSounds, listJetSounds, listMissionSounds,
          listKitSounds, listKqoSounds, listKitArmsSounds, listKqoActionSounds})
        listMore(list);
    return list;
}

// Only the library part of the list is moved out, so the resources are still there for the loop.
void install() {
    defineGrainPacks();
    SoundList list = listAllSounds();
    Resources::define<BibliotecaDeSons>(std::string(BibliotecaDeSons::Caminho),
                                        [sounds = std::move(list.library)] { return makeLibrary(sounds); });
    for (const ResourceSound& resource : list.resources) {
        for (int take = 0; take < resource.takes; ++take) {
            const std::string path = takeName(resource.path, take, resource.takes);
            // A path without a slash is kept whole, since npos + 1 wraps to 0.
            const std::string name = path.substr(path.rfind('/') + 1);
            // Captures by value because the list is gone once install returns.
            Resources::define<SoundClip>(path,
                                         [name, path, sound = resource.sound] { return makeClip(name, sound, path); });
        }
    }
}

} // namespace content::sounds
