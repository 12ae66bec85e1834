#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The one-job-at-a-time lock. A job takes it under its own name, and gives it back when it ends.
class Trabalhos {
public:
    /// Given a job's name (empty for no job in particular), names what bars it, if anything does.
    using Barragem = std::function<std::optional<std::string>(std::string_view emprego)>;

    /// The previous holder and the new one; empty for nobody.
    static Static<Event<const std::string&, const std::string&>> AoMudarDono;
    /// Bars jobs even while the lock is free. Installed from outside.
    static Static<Barragem> Barreira;

    static bool Ocupado();
    /// The holder, else what the barrier names, else empty.
    static std::string Dono();
    static std::optional<std::string> Barrado(std::string_view emprego);
    /// Whether `Tomar` would succeed.
    static bool Livre(std::string_view emprego);
    /// What to tell the player when `Tomar` fails.
    static std::string Recusa();

    /// A driving lesson is an exam: while it holds the lock no job puts an offer to the player, and the offer waits.
    static bool SemOfertas();

    static bool Tomar(std::string_view emprego);
    /// Ignored unless that job holds it.
    static void Soltar(std::string_view emprego);

    /// How the holder stops, given after taking the lock: the points that refuse while it runs offer it, so that a
    /// job left behind is never ended only by the menu. Forgotten as the lock passes on.
    static void QuandoParar(std::string_view emprego, Callback<> parar);
    static bool PodeParar();
    /// Stops the holder by what it gave, from a point that refused; nothing when it gave nothing.
    static void Parar();
    /// The same, from elsewhere: `por` says from where ("pela pausa"), for the log.
    static void PararPor(std::string_view por);

    static void NoBoot();
};

} // namespace KelsaTrabalhos
