/*
 * Collects key presses into a number and shows it on the display. Calling only raises a notice,
 * and the number stays as typed.
 */
#include "game/phone/apps/AppTelefone.h"

#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

void AppTelefone::AoHospedar() {
    // The shorter of the two lists sets the limit, so extra keys get no symbol and missing keys
    // are tolerated.
    for (size_t i = 0; i < std::min(m_Teclas.size(), k_Rotulos.size()); ++i)
        if (m_Teclas[i]) m_Teclas[i]->clicked.add(this, [this, i] { Digitar(k_Rotulos[i]); });
    if (m_BotaoChamar) m_BotaoChamar->clicked.add(this, &AppTelefone::Chamar);
    if (m_BotaoApagar) m_BotaoApagar->clicked.add(this, &AppTelefone::Apagar);
}

void AppTelefone::Escrever() {
    PecasDoMolejo::Escrever(m_Visor, m_Numero.empty() ? "Digite o número" : m_Numero);
}

void AppTelefone::Digitar(char simbolo) {
    // Once 15 symbols are entered, further ones are ignored.
    if (m_Numero.size() >= k_MaiorNumero) return;
    m_Numero += simbolo;
    Escrever();
}

void AppTelefone::Apagar() {
    if (m_Numero.empty()) return;
    m_Numero.pop_back();
    Escrever();
}

void AppTelefone::Chamar() {
    AvisarNoCelular(m_Numero.empty() ? "Digite um número primeiro." : "Chamando " + m_Numero + "... sem resposta.");
}

} // namespace KelsaCelular
