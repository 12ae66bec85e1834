/*
 * Keeps the ids of impounded vehicles, stored as one comma-separated text. L loads them on first
 * use; Marcar and Soltar change the list, save it and then raise AoMudar. Conferir releases the
 * vehicles that no longer owe anything, both after loading and, through NoBoot, when Financiamento
 * reports a change.
 */
#include "game/police/VeiculosApreendidos.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Financiamento.h"

#include <algorithm>
#include <cctype>

namespace KelsaCnh {
namespace {

Static<std::optional<std::vector<std::string>>> s_Lista;

void Salvar() {
    Settings::setString(VeiculosApreendidos::k_Chave, s_Lista.has_value() ? text::join(s_Lista.value(), ",") : "");
    Settings::save();
}

void Mudou() {
    // One guard for the whole chain: a failing listener stops the rest for this change.
    guarded("the impound list's listeners", [] { VeiculosApreendidos::AoMudar.raiseUnguarded(); });
}

std::vector<std::string>& L() {
    if (s_Lista.has_value()) return s_Lista.value();
    // Filled before the loading is done, so that Conferir below, and listeners that read the list,
    // find it present instead of loading it again.
    std::vector<std::string>& lista = s_Lista.emplace();
    for (const std::string& peca : text::split(Settings::getString(VeiculosApreendidos::k_Chave), ",")) {
        const std::string id = text::trim(peca);
        // A vehicle's id is one plain word: anything else is damage, dropped with a word rather than released.
        if (!id.empty() && !std::ranges::all_of(id, [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; })) {
            Log::warning("[CNH] o patio salvo tinha \"{}\", que nao e um veiculo: fica de fora.", id);
            continue;
        }
        if (!id.empty() && std::ranges::find(lista, id) == lista.end()) lista.push_back(id);
    }
    // The first read can therefore release vehicles, save and raise AoMudar.
    if (!lista.empty()) VeiculosApreendidos::Conferir();
    return s_Lista.value();
}

} // namespace

Static<Event<>> VeiculosApreendidos::AoMudar;

bool VeiculosApreendidos::NoPatio(std::string_view id) {
    return !id.empty() && std::ranges::find(L(), id) != L().end();
}

const std::vector<std::string>& VeiculosApreendidos::Todos() {
    return L();
}

void VeiculosApreendidos::Marcar(std::string_view id) {
    // A vehicle already in the list causes no second entry, no save and no event.
    if (id.empty() || NoPatio(id)) return;
    L().emplace_back(id);
    Salvar();
    Log::info("[CNH] {}: no patio (apreendido).", id);
    Mudou();
}

void VeiculosApreendidos::Soltar(std::string_view id) {
    if (id.empty() || !NoPatio(id)) return;
    std::erase(L(), id);
    Salvar();
    Log::info("[CNH] {}: liberado do patio.", id);
    Mudou();
}

bool VeiculosApreendidos::AindaDeve(std::string_view id) {
    // This alone keeps the vehicle in, whatever its contract says.
    if (KelsaXJ6::RegistroDaXJ6::RoubadaParaAPolicia(id)) return true;
    const auto contrato = KelsaEconomia::Financiamento::DoVeiculo(id);
    return contrato && contrato->Atrasadas(contrato->Hoje()) > 0;
}

void VeiculosApreendidos::Conferir() {
    // A list not loaded yet needs no check now, since L runs one when it loads.
    if (!s_Lista.has_value()) return;
    std::vector<std::string>& lista = s_Lista.value();
    bool soltou = false;
    // Goes backwards, so that erasing an entry does not shift those still to be checked.
    for (size_t i = lista.size(); i-- > 0;) {
        // Stays true if the check throws, so a failure never releases a vehicle.
        bool deve = true;
        // A copy, because the log line below still needs the id after the entry is erased.
        const std::string id = lista[i];
        guarded("the impound check", [&] { deve = AindaDeve(id); });
        if (deve) continue;
        lista.erase(lista.begin() + std::ptrdiff_t(i));
        Log::info("[CNH] {}: liberado do patio (parcelas em dia ou contrato encerrado).", id);
        soltou = true;
    }
    if (!soltou) return;
    Salvar();
    Mudou();
}

void VeiculosApreendidos::Zerar() {
    s_Lista.reset();
    AoMudar.clear();
}

void VeiculosApreendidos::NoBoot() {
    // Removed first, so that repeated calls leave one listener.
    KelsaEconomia::Financiamento::AoMudar.remove(Event<>::Listener(&VeiculosApreendidos::Conferir));
    KelsaEconomia::Financiamento::AoMudar.add(Event<>::Listener(&VeiculosApreendidos::Conferir));
}

} // namespace KelsaCnh
