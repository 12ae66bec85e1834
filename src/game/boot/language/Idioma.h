#pragma once

#include "engine/Prelude.h"
#include "engine/core/Text.h"

namespace KelsaIdioma {

/// In the order of the flag buttons. The number is stored.
enum class Lingua { Portugues, Espanhol, Ingles };

inline constexpr std::array k_Linguas = {Lingua::Portugues, Lingua::Espanhol, Lingua::Ingles};

/// The player's language. Every text is written in Portuguese and labels translate themselves as they are shown, so
/// only a text that leaves the game needs `T` or `F`. See docs/translation.md.
class Idioma {
public:
    static constexpr std::string_view ChaveDePrefs = "KelsaIdioma.lingua";

    static Static<Event<>> AoMudar;

    static Lingua Atual();
    static std::string Codigo() { return CodigoDe(Atual()); }
    /// "pt", "es" or "en".
    static std::string CodigoDe(Lingua lingua);
    static bool Traduzindo() { return Atual() != Lingua::Portugues; }
    /// Saves the choice and raises `AoMudar`, unless it is the current language.
    static void Mudar(Lingua lingua);

    /// Whatever the table does not cover stays as it is.
    static std::string Traduzir(const std::string& portugues);
    static std::string T(const std::string& portugues) { return Traduzir(portugues); }
    /// For a word that means something else on another screen: the entry "contexto|texto" wins over the plain one.
    static std::string TraduzirNoContexto(std::string_view contexto, const std::string& portugues);

    /// Translates a template of `text::format` and fills it. A translation that does not fit falls back to Portuguese.
    template <class... Valores> static std::string F(const std::string& modelo, const Valores&... valores) {
        try {
            return text::format(Traduzir(modelo), valores...);
        } catch (const text::FormatError&) {
            return text::format(modelo, valores...);
        }
    }

    /// A name set into a text (a passenger's, a vehicle's), which no table translates, not even where it reads as a
    /// word: a passenger named "Craque" stays "Craque". The marks around it are never shown.
    static std::string Nome(std::string_view nome);
    static constexpr std::string_view k_AbreNome = "\u2068", k_FechaNome = "\u2069";
    static std::string SemMarcasDeNome(std::string texto);

    /// A number written with a point ("2.25"), as the player's language writes its decimals: "2,25", or "2.25" in
    /// English. Money has its own writer (`Carteira::Formatar`).
    static std::string Decimal(std::string comPonto);
    /// ',' but in English, for a text written in place.
    static char SeparadorDecimal() { return Atual() == Lingua::Ingles ? '.' : ','; }

    static void Zerar();
};

} // namespace KelsaIdioma
