/*
 * Edits a pending copy of the control settings and passes the customise request on to whoever
 * listens. The bike's selector is private and comes through PreencherCambioDaMoto, while the other
 * rows are set directly. Enabling the page reloads the current settings and refreshes the mouse
 * hint.
 */
#include "game/boot/settings/pages/TelaControles.h"

#include "game/boot/settings/pages/MouseNaTelaDeControles.h"

namespace KelsaUI {

void TelaControles::Mostrar(EstadoControles estado) {
    // Assigned in place, since the listeners hold references to the fields of this object.
    m_Pendente = estado;
    m_TipoDeDirecao.Mostrar(estado.Direcao);
    m_SensibilidadeDirecao.Mostrar(estado.SensibilidadeDirecao);
    m_SensibilidadeCamera.Mostrar(estado.SensibilidadeCamera);
    m_Vibracao.Mostrar(estado.Vibracao);
    m_Marcha.Mostrar(estado.MarchaAutomatica);
    m_MarchaMoto.Mostrar(estado.MarchaAutomaticaMoto);
}

void TelaControles::Personalizar() {
    AoPersonalizar.raise();
    // The log appears only when nobody is connected, either through LigarPersonalizar or directly
    // on the event.
    if (m_TemDestino || !AoPersonalizar.empty()) return;
    Log::info("[KelsaUI] PERSONALIZAR: ainda nao ha tela de layout de botoes ligada. Pendure uma em "
              "TelaControles.AoPersonalizar, ou chame LigarPersonalizar().");
}

void TelaControles::LigarPersonalizar(Callback<> acao) {
    if (!acao) return;
    AoPersonalizar.add(std::move(acao));
    m_TemDestino = true;
}

void TelaControles::PreencherCambioDaMoto(Ref<SeletorDeOpcao> seletor) {
    // The same selector again is ignored, so it never gets a second listener.
    if (!seletor || seletor == m_MarchaMoto.Seletor) return;
    m_MarchaMoto.Seletor = seletor;
    // Before creation, storing it is enough, as onCreate does the binding. Afterwards it must be
    // bound here.
    if (!m_Acordou) return;
    OuvirMarchaMoto();
    // An inactive page shows the value at its next onEnable.
    if (isActiveAndEnabled()) m_MarchaMoto.Mostrar(m_Pendente.MarchaAutomaticaMoto);
}

void TelaControles::onCreate() {
    m_TipoDeDirecao.Ligar(this, m_Pendente.Direcao);
    m_Vibracao.Ligar(this, m_Pendente.Vibracao);
    m_Marcha.Ligar(this, m_Pendente.MarchaAutomatica);
    OuvirMarchaMoto();
    m_Acordou = true;

    m_SensibilidadeDirecao.Ligar(this, m_Pendente.SensibilidadeDirecao);
    m_SensibilidadeCamera.Ligar(this, m_Pendente.SensibilidadeCamera);
    if (m_Personalizar) m_Personalizar->clicked.add(this, &TelaControles::Personalizar);
    m_Botoes.Ligar(this);
}

void TelaControles::onEnable() {
    Mostrar(ConfiguracoesControles::Atual());
    MouseNaTelaDeControles::Mostrar(*this);
}

} // namespace KelsaUI
