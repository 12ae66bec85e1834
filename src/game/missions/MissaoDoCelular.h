#pragma once

#include "engine/Prelude.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KelsaMissoes {

enum class EstadoDaMissao : int32_t { Escondida = 0, Disponivel = 1, EmAndamento = 2, Concluida = 3 };

/// A mission as the phone lists it. The mission's own code decides every answer; the registry and the app only ask.
class MissaoDoCelular {
public:
    virtual ~MissaoDoCelular() = default;
    /// Unique key, compared as an exact string.
    virtual std::string Id() const = 0;
    virtual std::string Nome() const = 0;
    virtual std::string Descricao() const = 0;
    /// The reward as the player reads it; the mission formats money itself.
    virtual std::string Recompensa() const = 0;
    /// Asked afresh every time, never cached.
    virtual EstadoDaMissao Estado() const = 0;
    /// What to do now; read only while `EmAndamento`.
    virtual std::optional<std::string> Agora() const { return std::nullopt; }
    /// Why it cannot start now, upper case; read only while `Disponivel`.
    virtual std::optional<std::string> PorQueNaoInicia() const { return std::nullopt; }
    virtual int32_t VezesConcluida() const { return 0; }
    virtual void Iniciar() = 0;
};

/// The registry of the phone's missions, filled before the first scene loads and never emptied during a run.
class MissoesDoJogo {
public:
    static inline Static<Event<>> AoMudar;

    static void Registrar(std::shared_ptr<MissaoDoCelular> missao);
    static void Avisar();
    static const std::vector<std::shared_ptr<MissaoDoCelular>>& Todas();
    static bool AlgumaVisivel();
    /// Earliest start-up hook: empties the registry and drops the listeners.
    static void NoBoot();

private:
    static inline Static<std::vector<std::shared_ptr<MissaoDoCelular>>> s_Todas;
};

} // namespace KelsaMissoes
