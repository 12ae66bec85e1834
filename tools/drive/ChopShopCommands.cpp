#include "Commands.h"
#include "Driver.h"

#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"

namespace drive {

using KelsaXJ6::MissaoDaXJ6;
using KelsaXJ6::RegistroDaXJ6;

void addChopShopCommands(Driver& driver) {
    driver.addCommand("stolen ID", [](const Step& step) {
        const std::string id = step.text(0);
        if (!RegistroDaXJ6::Eh(id)) throw StepFailed(id + " is not a stolen bike's id");
        RegistroDaXJ6::Furtar(id);
    });
    // The batch under way: its parts off (0..8) and model, whether a bike still waits on the bench for its battery,
    // and whether the torch is cutting; null when the bench is empty.
    driver.addField("chop", [] {
        const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
        const bool naBancada = missao && missao->NaBancada();
        if (!RegistroDaXJ6::Desmontando() && !naBancada) return Json();
        Json chop = Json::object();
        chop.set("parts", RegistroDaXJ6::Desmontando() ? RegistroDaXJ6::Pecas() : 0);
        chop.set("model", RegistroDaXJ6::Desmontando() ? RegistroDaXJ6::Desmanchada() : std::string());
        chop.set("bench", naBancada);
        chop.set("cutting", missao && missao->CortandoNoDesmanche());
        return chop;
    });
}

} // namespace drive
