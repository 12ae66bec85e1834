/*
 * Decides whether a bike may be mounted, and gives the player the reason if not; any object below
 * the marked bike will do, as the marker is sought up through its parents.
 */
#include "game/crime/MotoDaMissaoXJ6.h"

#include "game/crime/RegistroDaXJ6.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaXJ6 {

bool MotoDaMissaoXJ6::Travada() const {
    // Dismantling outranks Liberada, so even a forced bike is blocked then.
    if (EmDesmanche) return true;
    if (Liberada) return false;
    const Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo = get<KelsaVeiculos::VeiculoDaGaragem>();
    return !RegistroDaXJ6::Tem(veiculo ? std::string_view(veiculo->Id()) : std::string_view("XJ6Roubada"));
}

bool MotoDaMissaoXJ6::Bloqueia(Ref<SceneObject> objeto) {
    const Ref<MotoDaMissaoXJ6> marca = objeto ? objeto->getInParent<MotoDaMissaoXJ6>(Inactive::Include) : nullptr;
    return marca && marca->Travada();
}

std::string MotoDaMissaoXJ6::Motivo(Ref<SceneObject> objeto) {
    const Ref<MotoDaMissaoXJ6> marca = objeto ? objeto->getInParent<MotoDaMissaoXJ6>(Inactive::Include) : nullptr;
    // Does not test the lock, so ask Bloqueia first.
    return marca && marca->EmDesmanche ? "MOTO NO DESMANCHE: NÃO DÁ PARA MONTAR" : "MOTO TRANCADA: USE O T";
}

} // namespace KelsaXJ6
