#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/economy/Financiamento.h"
#include "game/police/guincho/ApreensaoDoVeiculo.h"
#include "game/police/guincho/CenaDaApreensao.h"

namespace drive {
namespace {

using KelsaEconomia::Financiamento;

/// A contract on that vehicle, made as the bank makes one, and the calendar moved on until it is so many days behind.
void overdue(const Step& step) {
    const std::string id = step.text(0);
    const std::optional<int> days = text::parseInt(step.text(1));
    if (!days || *days < 1 || *days > 25) throw BadUsage("DAYS is a whole number from 1 to 25");
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogue = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* vehicle = catalogue ? catalogue->Achar(id) : nullptr;
    if (!vehicle) throw StepFailed("no vehicle '" + id + "' in the catalogue");
    if (!Financiamento::DoVeiculo(id)) {
        std::string message;
        // The longest plan, so that the instalments outlast the days asked for.
        if (!Financiamento::Contratar(vehicle, 30, message)) throw StepFailed("the bank refused: " + message);
    }
    const auto contract = Financiamento::DoVeiculo(id);
    for (int day = 0; day < *days + 3 && contract->DiasDeAtraso(contract->Hoje()) < *days; ++day)
        Time::skipVirtual(86400.0);
    if (contract->DiasDeAtraso(contract->Hoje()) < *days) throw StepFailed("the contract ran out before that");
}

std::string impound() {
    const auto scene = KelsaGuincho::ApreensaoDoVeiculo::CenaAtual();
    if (!scene) return {};
    return fmt::format("{}/{}", KelsaGuincho::CenaDaApreensao::NomeDe(scene->m_G),
                       KelsaGuincho::CenaDaApreensao::NomeDe(scene->m_E));
}

} // namespace

void addImpoundCommands(Driver& driver) {
    driver.addCommand("overdue ID DAYS", overdue);
    driver.addField("impound", [] { return Json(impound()); });
}

} // namespace drive
