#pragma once

#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/settings/pages/Linhas.h"

namespace KelsaUI {

/// The page of sound levels. Its edits last only while it is shown, until they are applied.
class TelaAudio : public Behaviour {
public:
    // Set by the screen's builder. With no siren row, the page makes one.
    LinhaDePorcento m_Geral, m_Musica, m_Efeitos, m_Motor, m_Ambiente, m_Sirene;
    LinhaDeInterruptor m_Mudo{1};
    BotoesDaPagina m_Botoes;

    void Mostrar(EstadoAudio estado);
    void Restaurar() { Mostrar(ConfiguracoesAudio::Padrao()); }
    void Aplicar() { ConfiguracoesAudio::Aplicar(m_Pendente); }

    void onCreate();
    void onEnable() { Mostrar(ConfiguracoesAudio::Atual()); }

private:
    void MontarASirene();
    /// The child of the page that holds the control; null when it is elsewhere.
    Ref<UiRect> LinhaDe(const Component* controle) const;

    EstadoAudio m_Pendente;
};

} // namespace KelsaUI
