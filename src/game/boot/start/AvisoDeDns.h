#pragma once

#include "game/boot/start/PainelDoInicio.h"

namespace KelsaInicio {

/// Tells the player that his resolver blocks adverts. He may switch it off and check again, or just go on.
class AvisoDeDns : public PainelDoInicio {
public:
    float m_EsperaMaxima = 0; ///< Seconds, for a new check.
    bool m_Simulado = false;  ///< Every new check finds the blocker still there.

    static Ref<AvisoDeDns> Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca, bool ehAdGuard);

private:
    void ConferirDnsDeNovo();
    Routine ConferirDns();
    void MostrarSituacao(std::string_view texto, Color cor);

    Ref<Label> m_SituacaoDoDns;
    Ref<Button> m_BotaoJaDesativei; ///< Takes no input while a check runs.
};

} // namespace KelsaInicio
