#pragma once

#include "engine/Prelude.h"

namespace KelsaAutoEscola {

/// A licence's category, and the lesson that grants it: B for cars, A for bikes. The names are part of the stored keys.
enum class TipoDeAula { Carro = 0, Moto = 1 };

constexpr std::array<TipoDeAula, 2> k_Tipos{TipoDeAula::Carro, TipoDeAula::Moto};

/// "Carro" or "Moto".
std::string_view NomeDoTipo(TipoDeAula tipo);

/// Which driving exams the player has passed, his best times and his attempts. Nothing is cached: every question reads
/// the settings store, and every change is saved at once.
class Habilitacao {
public:
    static constexpr std::string_view k_Chave = "KelsaAutoEscola.";

    /// The category just passed, also on a repeat pass.
    static Static<Event<TipoDeAula>> AoAprovar;

    /// "KelsaAutoEscola.Moto.aprovado" and its siblings.
    static std::string Chave(TipoDeAula tipo, std::string_view sufixo);

    static bool Tem(TipoDeAula tipo);
    static bool TemAlguma();
    /// Seconds of game time; 0 when never passed.
    static float MelhorTempo(TipoDeAula tipo);
    static int Tentativas(TipoDeAula tipo);
    /// As the timed exam starts.
    static void ContarTentativa(TipoDeAula tipo);
    /// True for the first licence of that category. A repeat pass may still lower the best time.
    static bool Aprovar(TipoDeAula tipo, float segundos);
    /// Takes every licence away, keeping times and attempts; gives how many were held.
    static int Suspender();
    static void Esquecer();
    /// 75.9 gives "1:15", 3725 gives "62:05".
    static std::string Relogio(float segundos);

    static void Zerar();
};

} // namespace KelsaAutoEscola
