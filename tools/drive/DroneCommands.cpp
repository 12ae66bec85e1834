#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/RegistroDoDrone.h"

namespace drive {
namespace {

using KelsaDrone::ControleDoDrone;
using KelsaDrone::RegistroDoDrone;

const char* phaseName(ControleDoDrone::Fase fase) {
    switch (fase) {
    case ControleDoDrone::Fase::Decolando: return "Decolando";
    case ControleDoDrone::Fase::Voando: return "Voando";
    case ControleDoDrone::Fase::Pousando: return "Pousando";
    case ControleDoDrone::Fase::Caido: return "Caido";
    }
    return "Voando";
}

} // namespace

void addDroneCommands(Driver& driver) {
    // Launches as the app's fly button does once the phone is away; a refusal shows as it would.
    driver.addCommand("fly", [&driver](const Step&) {
        if (!ControleDoDrone::Iniciar()) throw StepFailed("the drone did not take off");
        driver.run(0.05);
    });
    // The screen's landing button.
    driver.addCommand("land", [](const Step&) {
        const Ref<ControleDoDrone> voo = ControleDoDrone::Atual();
        if (!voo) throw StepFailed("no drone is flying");
        voo->AlternarPouso();
    });
    driver.addField("drone", [] {
        if (const Ref<ControleDoDrone> voo = ControleDoDrone::Atual()) return Json(phaseName(voo->FaseAtual()));
        return RegistroDoDrone::Tem() ? Json("held") : Json();
    });
}

} // namespace drive
