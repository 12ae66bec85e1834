/*
 * Wires each tab's button to `Mostrar`, which recolours every tab and activates the chosen panel
 * while deactivating the others. `Preencher` has to come before `onCreate`, which wires the
 * buttons and shows the first page.
 */
#include "game/boot/settings/NavegacaoDeAbas.h"

#include "game/boot/ui/TemaDaInterface.h"

namespace KelsaUI {

void NavegacaoDeAbas::Mostrar(int indice) {
    if (m_Abas.empty()) return;
    m_Atual = math::clamp(indice, 0, int(m_Abas.size()) - 1);

    for (int i = 0; i < int(m_Abas.size()); ++i) {
        const Aba& aba = m_Abas[i];
        const bool escolhida = i == m_Atual;
        const Color tinta = TemaDaInterface::Cor(escolhida ? m_TintaAtiva : m_TintaNormal);
        if (aba.Fundo) aba.Fundo->setColor(TemaDaInterface::Cor(escolhida ? m_FundoAtivo : m_FundoNormal));
        if (aba.Icone) aba.Icone->setColor(tinta);
        if (aba.Nome) aba.Nome->setColor(tinta);
        if (aba.Painel) aba.Painel->setActive(escolhida);
    }
}

void NavegacaoDeAbas::Preencher(std::vector<Aba> abas, int inicial) {
    m_Abas = std::move(abas);
    // Kept unclamped until `Mostrar` runs: 7 with three tabs then becomes 2.
    m_Atual = inicial;
}

void NavegacaoDeAbas::onCreate() {
    for (int i = 0; i < int(m_Abas.size()); ++i)
        if (m_Abas[i].Botao) m_Abas[i].Botao->clicked.add(this, [this, i] { Mostrar(i); });
    Mostrar(m_Atual);
}

} // namespace KelsaUI
