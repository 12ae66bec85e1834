#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"

#include <string>
#include <string_view>

namespace KelsaXJ6 {

/// The stolen bikes: which ids are theirs and which of them the player has, the one still flagged stolen, the
/// chop-shop batch, the cool-down between thefts, and the Ts and bombs he carries. All of it lives in the settings
/// store and is read on demand.
class RegistroDaXJ6 {
public:
    static constexpr std::string_view Id = "XJ6Roubada";
    static constexpr std::string_view Chave = "KelsaXJ6.v1.";
    static constexpr int MaximoDeMichas = 3;
    static constexpr int MaximoDeBombas = 3;
    static constexpr std::string_view Prefixo = "Roubada_";

    /// The tool counts, the main bike's purchase or the batch changed.
    static inline Static<Event<>> Mudou;

    // Stolen-bike ids.

    static bool Eh(std::string_view id) { return id == Id || id.starts_with(Prefixo); }
    /// The vehicle it is a copy of; any other id is its own base.
    static std::string Base(std::string_view id) {
        if (id == Id) return "ZJ6";
        return std::string(Eh(id) ? id.substr(Prefixo.size()) : id);
    }
    static std::string VersaoRoubada(std::string_view id) {
        return id == "ZJ6" ? std::string(Id) : std::string(Prefixo) + std::string(id);
    }
    /// The key that says he owns it.
    static std::string Posse(std::string_view id);
    /// He has got away with it, or bought it.
    static bool Tem(std::string_view id);
    static bool Possui() { return Tem(Id); }
    /// It still counts as stolen.
    static bool Furtada(std::string_view id);
    /// The police would seize it as stolen.
    static bool RoubadaParaAPolicia(std::string_view id) { return Eh(id) && Furtada(id); }

    // Gaining and losing one.

    /// He got away on it: flagged stolen, the cool-down starts, and it is his.
    static void Furtar(std::string_view id);
    static void Conquistar(std::string_view id);
    static void Perder(std::string_view id);
    /// The police seize a stolen bike he has: it is no longer his, with its fine and licence entry.
    static void Apreender(std::string_view id);

    // The cool-down between thefts.

    /// Stores its end, in ticks of UTC time, without saving.
    static void Esfriar();
    /// Between zero and the whole cool-down.
    static Duration FaltaParaEsfriar();
    static bool QuebradaFria() { return FaltaParaEsfriar().ticks() == 0; }

    // Ts and bombs.

    static int Michas();
    static int Bombas();
    static bool ComprarMicha(int preco);
    static bool ComprarBomba(int preco);
    static bool GanharMicha();
    static bool GanharBomba();
    static bool ConsumirMicha();
    static bool ConsumirBomba();

    // The main stolen bike, sold by the seller for dirty money.

    static int PrecoDaXJ6(int precoConfigurado);
    static bool ComprarXJ6(int preco);

    // The chop-shop batch, one bike at a time.

    static bool Desmontando();
    static int Pecas();
    static std::string Desmanchada();
    static int Lote();
    /// The shop price of its base model, in centavos; 0 without one.
    static int ValorDaMoto(std::string_view id);
    static int ValorDoLote();
    static int ValorEmDobro();
    static int PorcentagemDoLote();
    static void ComecarDesmanche(std::string_view id);
    static void GravarDesmontando(int valor);
    static void GravarPecas(int pecas);
    static void GuardarPecas(int pecas);
    static void CancelarDesmanche();
    static bool Vender(bool dobro);

    /// The start-up hook: the caches are read again.
    static void EsquecerOGuardado();

private:
    static inline Static<int> s_Desmontando{-1};
    static inline Static<int> s_Pecas{-1};
};

} // namespace KelsaXJ6
