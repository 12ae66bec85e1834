#pragma once

#include <string>

namespace KelsaTrabalhos {

/// The hours of the jobs that run by day only.
class Expediente {
public:
    static constexpr float Abertura = 6;
    static constexpr float Fechamento = 19;

    static float Hora();
    /// Always, where the clock is missing or the weather hides the time of day.
    static bool Aberto();
    /// The player has pinned the hour, so waiting is no use.
    static bool HoraTravada();
    /// Real minutes.
    static float MinutosParaAbrir();
    /// Why work is closed.
    static std::string Mensagem();
};

} // namespace KelsaTrabalhos
