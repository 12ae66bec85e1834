/*
 * Hands the player from the phone to the settings screen. The screen is found when the app is
 * hosted, the button is enabled on opening only if one exists, and a press closes the phone before
 * the settings open.
 */
#include "game/phone/apps/AppAjustes.h"

#include "game/boot/Versao.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace PecasDoMolejo;

void AppAjustes::AoHospedar() {
    // Inactive objects are searched too, so a screen that is hidden while closed is still found.
    if (!m_Tela) m_Tela = Find::first<KelsaUI::TelaConfiguracoes>(Inactive::Include);
    if (m_BotaoAbrir) m_BotaoAbrir->clicked.add(this, &AppAjustes::AbrirAsConfiguracoes);
}

void AppAjustes::AoAbrir() {
    Escrever(m_Rodape, std::string("Versão ") + KelsaBoot::k_VersaoDoJogo);
    Interativo(m_BotaoAbrir, bool(m_Tela));
}

void AppAjustes::AbrirAsConfiguracoes() {
    if (!m_Tela) return;
    FecharOCelular();
    m_Tela->Abrir();
}

} // namespace KelsaCelular
