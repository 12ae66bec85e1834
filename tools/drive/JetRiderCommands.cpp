/*
 * Registers two fields about the jet's rider: whether somebody rides, and the view he has as a
 * name. Both ask the game afresh on each read.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/vehicles/jet/PilotoDoJet.h"

namespace drive {

void addJetRiderCommands(Driver& driver) {
    using KelsaJet::PilotoDoJet;
    driver.addField("onjet", [] { return Json(PilotoDoJet::Pilotando()); });
    // The rider's view; null when nobody rides.
    driver.addField("jetview", [] {
        const Ref<PilotoDoJet> piloto = PilotoDoJet::Atual();
        if (!piloto) return Json();
        switch (piloto->VisaoAtual()) {
        case PilotoDoJet::Visao::Longe: return Json("Longe");
        case PilotoDoJet::Visao::Primeira: return Json("Primeira");
        // Normal leaves the switch to share the return after it.
        case PilotoDoJet::Visao::Normal: break;
        }
        return Json("Normal");
    });
}

} // namespace drive
