/*
 * Stores job notices as they arrive and shows them newest first in a fixed set of rows. A notice
 * that comes while the screen is hidden is only stored; opening the app clears the unread mark and
 * writes the rows.
 */
#include "game/phone/apps/AppMensagens.h"

#include "game/jobs/services/Avisos.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

void AppMensagens::AoHospedar() {
    KelsaTrabalhos::Avisos::AoAvisar.add(this, &AppMensagens::Guardar);
}

void AppMensagens::AoAbrir() {
    m_NaoLidas = false;
    Escrever();
}

void AppMensagens::Guardar(const std::string& frase, const std::string&) {
    if (frase.empty() || !m_Celular) return;
    m_Historico.push_front(frase);
    // One entry is added per call, so one removal is enough: with three rows, a fourth notice
    // drops the oldest.
    if (m_Historico.size() > std::max<size_t>(1, m_Linhas.size())) m_Historico.pop_back();
    m_NaoLidas = true;
    if (object()->activeInHierarchy()) Escrever();
}

void AppMensagens::Escrever() {
    for (size_t i = 0; i < m_Linhas.size(); ++i) {
        PecasDoMolejo::Ligar(m_Linhas[i].Raiz, i < m_Historico.size());
        if (i >= m_Historico.size()) continue;
        PecasDoMolejo::Escrever(m_Linhas[i].Autor, m_Autor);
        PecasDoMolejo::Escrever(m_Linhas[i].Texto, m_Historico[i]);
    }
    PecasDoMolejo::Ligar(m_Vazio, m_Historico.empty());
}

} // namespace KelsaCelular
