/*
 * Tells a script the name of the car pulling the trailer nearest the player.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"

namespace drive {
namespace {

using KelsaReboque::CarretinhaAvulsa;

/// The built trailer whose hitch is nearest the player.
Ref<CarretinhaAvulsa> nearestTrailer() {
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!player) return nullptr;
    Ref<CarretinhaAvulsa> nearest;
    // Starting at infinity lets the first ready trailer count however far off it is; on a tie the
    // earlier one stays.
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<CarretinhaAvulsa>& trailer : CarretinhaAvulsa::Todas()) {
        if (!trailer || !trailer->Pronta()) continue;
        const float d = distance(trailer->PontoDoEngate(), player->position());
        if (d < best) {
            best = d;
            nearest = trailer;
        }
    }
    return nearest;
}

} // namespace

void addTrailerCommands(Driver& driver) {
    driver.addField("hitched", [] {
        // Null without a player, a ready trailer or a car pulling it; a towed trailer farther off
        // than a loose one is not reported.
        const Ref<CarretinhaAvulsa> trailer = nearestTrailer();
        const Ref<Vekt_CarController> car = trailer ? trailer->CarroQuePuxa() : nullptr;
        return car ? Json(car->name()) : Json();
    });
}

} // namespace drive
