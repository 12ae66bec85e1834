/*
 * Tracks the selected option and repaints the whole row whenever it changes. A click goes through
 * `Escolher`, which shows the option and then raises the event, while `Mostrar` lets code set it
 * silently.
 */
#include "game/boot/settings/SeletorDeOpcao.h"

#include "game/boot/ui/TemaDaInterface.h"

namespace KelsaUI {

void SeletorDeOpcao::Escolher(int indice) {
    if (!Existe(indice)) return;
    // Comes before the event, so that listeners reading `Selecionado` already get the new index.
    Mostrar(indice);
    AoEscolher.raise(indice);
}

void SeletorDeOpcao::Mostrar(int indice) {
    if (!Existe(indice)) return;
    m_Selecionado = indice;
    Pintar();
}

void SeletorDeOpcao::Pintar() {
    for (int i = 0; Existe(i); ++i) {
        const Opcao& opcao = m_Opcoes[i];
        const bool escolhida = i == m_Selecionado;
        if (opcao.Fundo) opcao.Fundo->setColor(TemaDaInterface::Cor(escolhida ? m_FundoEscolhido : m_FundoNormal));
        if (opcao.Rotulo) opcao.Rotulo->setColor(TemaDaInterface::Cor(escolhida ? m_TextoEscolhido : m_TextoNormal));
        if (opcao.Destaque) opcao.Destaque->setEnabled(escolhida);
    }
}

void SeletorDeOpcao::onCreate() {
    for (int i = 0; Existe(i); ++i)
        if (m_Opcoes[i].Botao) m_Opcoes[i].Botao->clicked.add(this, [this, i] { Escolher(i); });
    Pintar();
}

} // namespace KelsaUI
