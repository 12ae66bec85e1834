/*
 * Keeps what the player owns, rents and has unlocked as marks in Settings, one key for each kind
 * of mark and vehicle id. The queries combine those marks with the price, the financing contracts
 * and the registry of stolen bikes, which overrides the marks for the ids it claims. Being bought
 * outranks the rest: a bought vehicle is reported as neither rented nor financed, whatever marks
 * remain. Most changes write their marks first, then save, then raise AoMudar, so that listeners
 * read the new state.
 */
#include "game/vehicles/PosseDeVeiculos.h"

#include "engine/platform/Settings.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/economy/Carteira.h"
#include "game/economy/Financiamento.h"

#include <map>

namespace KelsaVeiculos {
namespace {

using KelsaEconomia::Carteira;
using KelsaXJ6::RegistroDaXJ6;
using Veiculo = CatalogoDeVeiculos::Veiculo;

constexpr std::string_view k_Chave = "KelsaVeiculos.";
constexpr std::string_view k_Comprado = "comprado.";
constexpr std::string_view k_Alugado = "alugado.";
constexpr std::string_view k_Desbloqueado = "desbloqueado.";
constexpr std::string_view k_AluguelAntigo = "aluguel."; ///< Only ever deleted.

std::string Chave(std::string_view marca, const Veiculo& v) {
    return fmt::format("{}{}{}", k_Chave, marca, v.Id);
}

/// The marks out of 0 and 1 already warned of, with their values.
Static<std::map<std::string, int, std::less<>>> s_Avisadas;

bool Marcado(std::string_view marca, const Veiculo& v) {
    // Asked every frame or two by the menus and the jet's trailer: the key is written where no heap is needed.
    std::array<char, 96> escrita;
    // format_to_n returns the length the whole key needs, even when it writes less, so a size
    // above 96 means the key was cut. The longest prefix, "KelsaVeiculos.desbloqueado.", takes 27
    // characters and leaves 69 for the id; a longer id goes through the allocating path instead of
    // looking up a truncated key.
    const auto escrito = fmt::format_to_n(escrita.data(), escrita.size(), "{}{}{}", k_Chave, marca, v.Id);
    if (escrito.size > escrita.size()) return Settings::getInt(Chave(marca, v)) == 1;
    const std::string_view chave(escrita.data(), escrito.size);
    const int valor = Settings::getInt(chave);
    // The game stores only 1 and removes the mark: anything else is damage and counts as no mark, warned of once,
    // as the menus and the garage ask often.
    if (valor != 0 && valor != 1) {
        const auto [avisada, nova] = s_Avisadas.try_emplace(std::string(chave), valor);
        // A new entry already holds the value, so the exchange runs only for a known key. Reading
        // 7, 7 and then 9 from one key warns at the first 7 and at the 9.
        if (nova || std::exchange(avisada->second, valor) != valor)
            Log::warning("[Garagem] {} guardava {}, que não é 0 nem 1: conta como 0.", chave, valor);
    }
    return valor == 1;
}

void Marcar(std::string_view marca, const Veiculo& v) {
    Settings::setInt(Chave(marca, v), 1);
}

void Desmarcar(std::string_view marca, const Veiculo& v) {
    Settings::remove(Chave(marca, v));
}

// Swaps the rental mark for the bought one without saving or announcing; both are left to the
// caller.
void MarcarComoDele(const Veiculo& v) {
    Marcar(k_Comprado, v);
    Desmarcar(k_Alugado, v);
}

void SalvarEAvisar() {
    Settings::save();
    PosseDeVeiculos::AvisarMudanca();
}

} // namespace

Static<Event<>> PosseDeVeiculos::AoMudar;

// A price below 1 counts as bought with no mark stored, so free vehicles are never reported as
// rented or financed.
bool PosseDeVeiculos::Comprado(const Veiculo* v) {
    if (!v) return false;
    if (RegistroDaXJ6::Eh(v->Id)) return RegistroDaXJ6::Tem(v->Id);
    return v->Preco() < 1 || Marcado(k_Comprado, *v);
}

bool PosseDeVeiculos::Alugado(const Veiculo* v) {
    return v && !Comprado(v) && Marcado(k_Alugado, *v);
}

bool PosseDeVeiculos::Financiado(const Veiculo* v) {
    return v && !Comprado(v) && KelsaEconomia::Financiamento::Financiado(v->Id);
}

// The registry's answer is final for its bikes. Without this early return, a leftover rental mark
// or a contract could make one usable that the registry says he does not have.
bool PosseDeVeiculos::PodeUsar(const Veiculo* v) {
    if (v && RegistroDaXJ6::Eh(v->Id)) return RegistroDaXJ6::Tem(v->Id);
    return Comprado(v) || Alugado(v) || Financiado(v);
}

bool PosseDeVeiculos::Desbloqueado(const Veiculo* v) {
    if (!v) return false;
    if (RegistroDaXJ6::Eh(v->Id)) return RegistroDaXJ6::Tem(v->Id);
    return !v->Secreto || Marcado(k_Desbloqueado, *v);
}

// PodeUsar is false for null, and the short circuit then keeps v->Id from being read.
bool PosseDeVeiculos::PodeEscolher(const Veiculo* v) {
    return PodeUsar(v) && Desbloqueado(v) && !RegistroDaXJ6::Furtada(v->Id);
}

// Buying what is already his succeeds without a charge, while a financed vehicle is refused before
// any money moves.
bool PosseDeVeiculos::Comprar(const Veiculo* v) {
    if (!v || RegistroDaXJ6::Eh(v->Id)) return false;
    if (Comprado(v)) return true;
    if (Financiado(v)) return false;
    // Marked in the save that takes the money, so a crash cannot take just the money.
    if (!Carteira::Debitar(v->Preco(), "Compra: " + v->Nome, KelsaEconomia::TipoDeLancamento::Compra,
                           [v] { MarcarComoDele(*v); }))
        return false;
    // The marks were written and saved along with the payment, so only the announcement is left.
    AvisarMudanca();
    return true;
}

void PosseDeVeiculos::Alugar(const Veiculo* v) {
    if (!v || RegistroDaXJ6::Eh(v->Id) || Comprado(v) || Financiado(v)) return;
    Marcar(k_Alugado, *v);
    SalvarEAvisar();
}

// Records no contract, only ends the rental. Alugado does not look at financing, so a mark left
// here would make the vehicle both rented and financed.
void PosseDeVeiculos::Financiou(const Veiculo* v) {
    if (!v) return;
    Desmarcar(k_Alugado, *v);
    SalvarEAvisar();
}

void PosseDeVeiculos::TornarDele(const Veiculo* v) {
    if (!v) return;
    MarcarComoDele(*v);
    SalvarEAvisar();
}

void PosseDeVeiculos::AnotarComoDele(std::string_view id) {
    // The keys are built from the id alone, so a temporary record with nothing else filled in is
    // enough.
    MarcarComoDele({.Id = std::string(id)});
}

void PosseDeVeiculos::Devolver(const Veiculo* v) {
    if (!v || !Marcado(k_Alugado, *v)) return;
    Desmarcar(k_Alugado, *v);
    SalvarEAvisar();
}

void PosseDeVeiculos::Desbloquear(const Veiculo* v) {
    if (!v || Desbloqueado(v)) return;
    Marcar(k_Desbloqueado, *v);
    SalvarEAvisar();
}

std::optional<std::string> PosseDeVeiculos::DevolverAlugueisExceto(const CatalogoDeVeiculos* catalogo,
                                                                   std::string_view idEscolhido) {
    if (!catalogo) return std::nullopt;
    std::optional<std::string> devolvido;
    for (const Veiculo& v : catalogo->Veiculos()) {
        if (v.Id == idEscolhido || !Marcado(k_Alugado, v)) continue;
        Desmarcar(k_Alugado, v);
        // A rental mark left on a bought vehicle is removed as well, but it is no rental to
        // report. With A, B and C rented in catalogue order and B chosen, A and C are returned and
        // the result is C's name.
        if (!Comprado(&v)) devolvido = v.Nome;
    }
    if (devolvido) SalvarEAvisar();
    return devolvido;
}

// Goes by the catalogue, so only ids listed there lose their marks. The stolen bikes' registry and
// the financing contracts are not touched, and free vehicles still count as bought afterwards.
void PosseDeVeiculos::Esquecer(const CatalogoDeVeiculos* catalogo) {
    if (!catalogo) return;
    for (const Veiculo& v : catalogo->Veiculos())
        for (const std::string_view marca : {k_Comprado, k_Alugado, k_AluguelAntigo, k_Desbloqueado})
            Desmarcar(marca, v);
    SalvarEAvisar();
}

} // namespace KelsaVeiculos
