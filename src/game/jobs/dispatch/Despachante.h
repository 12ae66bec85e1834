#pragma once

#include "game/jobs/dispatch/EstadoDoJogador.h"
#include "game/jobs/dispatch/TarifaDaEntrega.h"

namespace KelsaDelivery {

/// The transitions that all dispatchers share. Their states run `Offline`, `Searching`, `OfferAvailable`, the job's own
/// and `Completed`; `passoDoServico` says whether this is one of the job's own steps.
template <class Estado> constexpr bool PodeDespachar(Estado de, Estado para, bool passoDoServico) {
    if (de == para) return false;
    if (para == Estado::Offline) return true;
    if (para == Estado::Searching) return true;
    if (de == Estado::Searching) return para == Estado::OfferAvailable;
    if (de == Estado::OfferAvailable) return int(para) == int(de) + 1;
    return de != Estado::Offline && de != Estado::Completed && passoDoServico;
}

/// One state of a dispatcher: its name for the log and the driver, the job's step on the phone (-1 before the job
/// starts) and what the player is told to do.
struct LinhaDoEstado {
    const char* Nome;
    int Etapa;
    const char* Instrucao;
};

/// The state's row in a table kept in the states' order; an empty row past its end.
template <class Estado, size_t N>
constexpr LinhaDoEstado LinhaDoEstadoEm(const LinhaDoEstado (&linhas)[N], Estado estado) {
    return size_t(estado) < N ? linhas[size_t(estado)] : LinhaDoEstado{"", -1, ""};
}

/// What the job dispatchers have in common: the waits between offers, the lock, the notices and the job ids.
/// Times are in scaled seconds.
class Despachante : public Behaviour {
public:
    static constexpr float k_IntervaloDeMedida = 0.1f;
    /// Whoever has arrived counts as gone only beyond this many radii.
    static constexpr float k_FolgaParaSair = 1.35f;

    float m_EsperaMinima = 4;
    float m_EsperaMaxima = 9;
    float m_DescansoAoRecusar = 6;
    float m_TempoDaConclusao = 3;
    bool m_Logar = false;

    /// The centavos of a finished job.
    Event<int> AoConcluir;
    Event<const std::string&> AoAvisar;

    TarifaDaEntrega Tarifa() const { return m_Tarifa; }

    void onDisable() { LimparWaypoint(); }

protected:
    struct Identidade {
        const char* Dono; ///< For the lock and the waypoint.
        const char* ChaveDoId;
        const char* PrefixoDoLog;
    };

    explicit Despachante(Identidade identidade) : m_Identidade(identidade) {}

    void Avisar(const std::string& frase);
    /// News of the offer or the job on show, which the phone stops showing once `RetirarAvisos` says it is over.
    void AvisarDoServico(const std::string& frase);
    void RetirarAvisos() const;
    void Log(const std::string& mensagem) const;
    /// Counts from 1, across runs.
    int ProximoId() const;

    /// Tells the player when another job is in the way.
    /// `parar` is how the job stops, offered where another job's point refuses while it runs.
    bool TomarATranca(Callback<> parar);
    void LimparWaypoint() const;
    /// Gives up the waypoint and the lock.
    void LargarOServico() const;

    /// Draws the wait for the next offer, unless one is running.
    void ArmarAOferta();
    /// Replaces that wait with the fixed rest.
    void Descansar();
    void PausarNaConclusao();
    /// True once every `k_IntervaloDeMedida`.
    bool HoraDeMedir();

    TarifaDaEntrega m_Tarifa = TarifaDaEntrega::Padrao();
    std::optional<EstadoDoJogador> m_Quem; ///< Made at creation.
    float m_ProximaOferta = 0;
    float m_ProximaMedida = 0;
    float m_VoltarAProcurarEm = 0;

private:
    Identidade m_Identidade;
};

} // namespace KelsaDelivery
