#pragma once

#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/boot/settings/pages/Linhas.h"

namespace KelsaUI {

/// The controls page. Its edits last only while it is shown, until they are applied.
class TelaControles : public Behaviour {
public:
    // Set by the screen's builder.
    LinhaDeEscolha m_TipoDeDirecao;
    LinhaDePorcento m_SensibilidadeDirecao, m_SensibilidadeCamera;
    LinhaDeInterruptor m_Vibracao{1}, m_Marcha{1};
    Ref<Button> m_Personalizar;
    BotoesDaPagina m_Botoes;

    /// The player wants to move the on-screen buttons.
    Event<> AoPersonalizar;

    Ref<SeletorDeOpcao> SeletorDoCarro() const { return m_Marcha.Seletor; }
    Ref<SeletorDeOpcao> SeletorDaMoto() const { return m_MarchaMoto.Seletor; }
    Ref<Button> BotaoPersonalizar() const { return m_Personalizar; }

    void Mostrar(EstadoControles estado);
    void Restaurar() { Mostrar(ConfiguracoesControles::Padrao()); }
    void Aplicar() { ConfiguracoesControles::Aplicar(m_Pendente); }
    void Personalizar();
    void LigarPersonalizar(Callback<> acao);
    /// The bike's gearbox row may arrive before or after the page is created.
    void PreencherCambioDaMoto(Ref<SeletorDeOpcao> seletor);

    void onCreate();
    void onEnable();

private:
    void OuvirMarchaMoto() { m_MarchaMoto.Ligar(this, m_Pendente.MarchaAutomaticaMoto); }

    LinhaDeInterruptor m_MarchaMoto{1};
    EstadoControles m_Pendente;
    bool m_Acordou = false;
    bool m_TemDestino = false;
};

} // namespace KelsaUI
