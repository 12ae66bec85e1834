/*
 * Shows or hides a hat's skinned renderer late in each frame, from the flag Cobrir sets on that
 * person's hat and, for a hat under the active player's root, from the state of the helmet and
 * balaclava.
 */
#include "game/character/outfit/ChapeuDaSkin.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"

namespace KelsaPersonagem {

void ChapeuDaSkin::Cobrir(const Ref<Transform>& pessoa, bool coberto) {
    if (!pessoa) return;
    if (const Ref<Transform> chapeu = pessoa->find(NomeDoObjeto))
        if (const Ref<ChapeuDaSkin> c = chapeu->object()->get<ChapeuDaSkin>()) c->m_Coberto = coberto;
}

void ChapeuDaSkin::onCreate() {
    m_Pele = object()->get<SkinnedMeshRenderer>();
}

bool ChapeuDaSkin::NoJogador() const {
    // Asked anew each time, so the answer follows a change of active player.
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    return raiz && transform()->isChildOf(raiz.get());
}

void ChapeuDaSkin::onLateUpdate() {
    if (!m_Pele) return;
    const bool mostrar = !(m_Coberto || (NoJogador() && (Capacete::CobreACabeca() || Balaclava::NoRosto())));
    if (m_Pele->enabled() != mostrar) m_Pele->setEnabled(mostrar);
}

} // namespace KelsaPersonagem
