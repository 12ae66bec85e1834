/*
 * Lets a script read and steer a car stereo. The command and the fields, except the track count,
 * look the stereo up afresh through `stereo()` at each use, so the one they reach can change as he
 * moves or changes cars. With no stereo in reach those fields still give an answer, while the
 * command fails its step.
 */
#include "Commands.h"
#include "Driver.h"
#include "PhonePickers.h"

#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/character/JogadorAtivo.h"
#include "game/workshop/stereo/BibliotecaDeMusicas.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace drive {
namespace {

using KelsaSomAutomotivo::SomAutomotivo;

/// The stereo the phone's music app would steer: the driven car's, else the nearest within 15 m of him.
Ref<SomAutomotivo> stereo() {
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    // A driven car without a stereo of its own does not end the search; it falls through to the
    // nearest one.
    if (const Ref<Vekt_CarController> car = manager ? manager->activePlayerVehicle : nullptr)
        if (const Ref<SomAutomotivo> own = SomAutomotivo::DoVeiculo(car->object())) return own;
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    return player ? SomAutomotivo::MaisPerto(player->position(), 15) : nullptr;
}

} // namespace

void addStereoCommands(Driver& driver) {
    // The phone's song picker, held open until `pick` answers it with a copy in the folder it was given.
    if (SimulatedDevice::current().facts.kind == PlatformKind::Android)
        holdPhonePicker("com.kelsa.som.SeletorDeAudio.abrir",
                        [](const std::vector<Json>& arguments, const std::string& chosen, int) {
                            // Only the file name of the chosen path is kept and joined to the
                            // folder in the call's first argument: `music/a.mp3` with folder `tmp`
                            // answers `tmp/a.mp3`.
                            return Files::join(arguments.at(0).asString(), Files::nameOf(chosen));
                        });
    // Null means no stereo in reach, which a script can tell apart from false, a stereo that is
    // off.
    driver.addField("stereo", []() -> Json {
        const Ref<SomAutomotivo> som = stereo();
        return som ? Json(som->Ligado()) : Json();
    });
    driver.addField("bass", []() -> Json {
        const Ref<SomAutomotivo> som = stereo();
        return som ? Json(som->Grave()) : Json();
    });
    // Unlike the two fields above, this gives an empty string both without a stereo and without a
    // current track.
    driver.addField("track", []() -> Json {
        const Ref<SomAutomotivo> som = stereo();
        const Asset<SoundClip> clip = som ? som->FaixaAtual() : nullptr;
        return clip ? Json(clip->name()) : Json("");
    });
    driver.addField("tracks", [] { return Json(int(KelsaSomAutomotivo::BibliotecaDeMusicas::Faixas().size())); });

    driver.addCommand("stereo on|off|next|back", [](const Step& step) {
        // Looked up before the word is checked, so a misspelt word with no stereo near reports
        // StepFailed, not BadUsage.
        const Ref<SomAutomotivo> som = stereo();
        if (!som) throw StepFailed("no stereo within reach");
        const std::string what = step.text(0);
        if (what == "on")
            som->Ligar();
        else if (what == "off")
            som->Desligar();
        else if (what == "next")
            som->Proxima();
        else if (what == "back")
            som->Anterior();
        else
            throw BadUsage("stereo on, off, next or back");
    });
}

} // namespace drive
