/*
 * Hangs a work item on one of the player's bones and shows or hides it on request. Each showing
 * finds the bone again, and builds the item only when there is none yet or the bone is no longer
 * the one it hangs on. Hiding merely deactivates the item, so the next showing can reuse it.
 */
#include "game/jobs/services/PecaNoCorpo.h"

#include "engine/animation/Animator.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/Pecas.h"

namespace KelsaTrabalhos {
namespace {

using Lugar = PecaNoCorpo::Lugar;

// Indexed by the enum's value, so the names must keep the order of `Lugar`.
std::string NomeDe(Lugar lugar) {
    constexpr std::array k_Nomes{"MaoDireita", "MaoEsquerda", "Costas"};
    return k_Nomes[size_t(lugar)];
}

Ref<Transform> OssoDe(Ref<Animator> animador, Lugar lugar) {
    if (lugar == Lugar::Costas) return Pecas::OssoDasCostas(animador);
    if (!animador || !animador->isHumanoid()) return nullptr;
    return animador->bone(lugar == Lugar::MaoEsquerda ? HumanBone::LeftHand : HumanBone::RightHand);
}

} // namespace

void PecaNoCorpo::Mostrar(bool vestir) {
    if (vestir) {
        const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
        const Ref<Transform> osso = jogador ? AcharOOsso(*jogador) : nullptr;
        // Without a bone an item built earlier is left as it was, shown or hidden.
        if (!osso) return;
        if (!m_Peca || osso != m_OssoDaVez) Montar(osso, *jogador);
    }
    if (m_Peca) m_Peca->setActive(vestir);
}

Ref<Transform> PecaNoCorpo::AcharOOsso(const SceneObject& jogador) {
    // The model on show comes first: on a hidden one's hand the item would not be seen.
    if (const auto osso = OssoDe(KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(&jogador), m_Lugar)) return osso;
    // Hidden models count here too, and a failure is logged once per component however often
    // `Mostrar` is called.
    for (const Ref<Animator>& animador : jogador.getAllInChildren<Animator>(Inactive::Include))
        if (const Ref<Transform> osso = OssoDe(animador, m_Lugar)) return osso;
    if (!std::exchange(m_Avisou, true))
        Log::warning(
            "[Trabalhos] nao achei o osso ({}) em '{}'. O Animator dele nao e humanoide: a peca nao vai aparecer.",
            NomeDe(m_Lugar), jogador.name());
    return nullptr;
}

void PecaNoCorpo::Montar(Ref<Transform> osso, const SceneObject& jogador) {
    destroy(m_Peca);
    m_Peca = m_Modelo ? clone(m_Modelo.get()) : Pecas::Cubo({}, m_Tamanho, m_Cor);
    m_Peca->setName("Peca - " + NomeDe(m_Lugar));
    m_Peca->setLayerRecursively(jogador.layer());
    // The offset and the turn follow the character's axes, not the bone's. The pose is therefore
    // set in the world first, and attaching keeps it; from then on the item moves with the bone.
    const Quat eixos = jogador.transform()->rotation();
    m_Peca->transform()->setPose(osso->position() + eixos * m_Deslocamento, eixos * Quat::euler(m_Rotacao));
    m_Peca->transform()->setParent(osso, Keep::World);
    m_OssoDaVez = osso;
}

} // namespace KelsaTrabalhos
