#pragma once

#include "engine/Prelude.h"
#include "engine/core/DateTime.h"

namespace KelsaNotificacoes {

/// Plans the notifications that invite the player back, each time the game is left.
class Notificacoes : public Behaviour {
public:
    struct Aviso {
        int id = 0;
        DateTime quando; ///< Local time.
        std::string titulo;
        std::string texto;
    };

    static void NoBoot();
    static void CriarSozinho();

    /// Earliest first.
    std::vector<Aviso> Plano() const;
    /// Does nothing when the plan is the one already sent.
    void Reagendar();
    void LimparTudo();
    void LimparEntregues();

    void onCreate();
    void onPause(bool pausado);
    void onQuit() { Reagendar(); }
    void onDestroy();

private:
    void Iniciar();
    void AoCarregarCena(Scene cena, LoadMode modo);
    Routine PedirPermissao();
    void PlanejarNovidades(std::vector<Aviso>& plano, const std::set<DateTime>& diasDoBanco) const;

    std::vector<int> m_DiasDasNovidades = {1, 3, 7, 14, 30};
    int m_HoraDasNovidades = 19;
    float m_EsperaParaPedir = 15; ///< Seconds of smooth play in the city.
    bool m_PediuNestaSessao = false;
    bool m_Iniciado = false;
    std::optional<std::string> m_PlanoAgendado;
};

} // namespace KelsaNotificacoes
