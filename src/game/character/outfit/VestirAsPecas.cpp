/*
 * Dresses the base body in the chosen top, bottom and shoes by giving it a mesh copy fitted to the
 * pieces and adding a skinned renderer for each piece that has a mesh of its own. Aplicar runs
 * when the component is enabled and when PecasDoBase::Mudou fires; Trocar first undoes the old
 * set, then builds the new one. m_Mostrada holds the full mesh, and onUpdate swaps between it and
 * its light version as the quality changes, without rebuilding the pieces.
 */
#include "game/character/outfit/VestirAsPecas.h"

#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAcessoriosDoBase.h"
#include "game/character/outfit/VestirOBase.h"

namespace KelsaPersonagem {

void VestirAsPecas::onEnable() {
    if (!get<VestirAcessoriosDoBase>()) add<VestirAcessoriosDoBase>();
    // Removed first, so that enabling again does not leave the handler registered twice.
    PecasDoBase::Mudou.remove(this, &VestirAsPecas::Aplicar);
    PecasDoBase::Mudou.add(this, &VestirAsPecas::Aplicar);
    Aplicar();
}

void VestirAsPecas::onDisable() {
    PecasDoBase::Mudou.remove(this, &VestirAsPecas::Aplicar);
}

void VestirAsPecas::onDestroy() {
    PecasDoBase::Mudou.remove(this, &VestirAsPecas::Aplicar);
}

void VestirAsPecas::onUpdate() {
    if (m_Vestido && (QuerLeve() != m_Leve || QuerSombraLeve() != m_SombraLeve)) MostrarNivel();
}

void VestirAsPecas::SetLeveNoBaixo(bool leve) {
    if (leve == m_LeveNoBaixo) return;
    m_LeveNoBaixo = leve;
    if (m_Vestido) MostrarNivel();
}

bool VestirAsPecas::QuerLeve() const {
    return m_LeveNoBaixo && Quality::current().coarseRide;
}

bool VestirAsPecas::QuerSombraLeve() const {
    return m_LeveNoBaixo && Quality::current().lightCasters;
}

void VestirAsPecas::PorASombra() {
    m_SombraLeve = QuerSombraLeve();
    if (!m_Corpo) return;
    // A body already drawn light needs no separate shadow mesh, so one is set only under the full
    // one.
    m_Corpo->setShadowMesh(m_SombraLeve && !m_Leve ? PecasDoBase::CorpoLeve(m_Mostrada) : nullptr);
}

void VestirAsPecas::MostrarNivel() {
    if (!m_Corpo || !m_Mostrada) return;
    const Asset<Mesh> agora = m_Corpo->mesh();
    // Another system's mesh on the body stays where it is.
    if (agora.get() != m_Original.get() && agora.get() != m_Base.get() && !PecasDoBase::EhCopia(agora)) return;
    // Stored only past the check above, so while another system's mesh is on the body onUpdate
    // keeps trying, and the level catches up once it is gone.
    m_Leve = QuerLeve();
    const Asset<Mesh> mostrar = m_Leve ? PecasDoBase::CorpoLeve(m_Mostrada) : m_Mostrada;
    if (agora.get() == mostrar.get()) return PorASombra();
    m_Corpo->setMesh(mostrar);
    PorASombra();
    MateriaisDoPersonagem::Vestir(m_Corpo, mostrar, m_DeBermuda);
    // The materials came anew: the player's own pictures go back over them.
    if (const Ref<VestirOBase> base = get<VestirOBase>(); base && base->enabled() && object()->activeInHierarchy())
        base->VestirPecas();
}

void VestirAsPecas::Aplicar() {
    const PecaDeCima cima = PecasDeCima::Escolhida();
    const PecaDeBaixo baixo = PecasDeBaixo::Escolhida();
    const PecaDoPe pe = PecasDoPe::Escolhida();
    if (m_Vestido && cima == VestidaEmCima() && baixo == VestidaEmBaixo() && pe == VestidaNoPe()) return;
    Trocar(cima, baixo, pe);
    if (const Ref<VestirAcessoriosDoBase> acessorios = get<VestirAcessoriosDoBase>()) acessorios->AjustarAoTronco();
}

void VestirAsPecas::Trocar(PecaDeCima cima, PecaDeBaixo baixo, PecaDoPe pe) {
    Tirar();
    if (!m_Corpo) m_Corpo = TexturaDoPersonagem::RendererDoBase(object());
    if (!m_Corpo) return;
    // Taken once, before a copy replaces it, so later changes start from the same mesh.
    if (!m_Original) m_Original = m_Corpo->mesh();
    m_Base = MateriaisDoPersonagem::Separada(m_Original);
    m_Vestido = true;

    // Null when that choice has no mesh of its own; with both null the body keeps its base mesh.
    PecasDoBase::Roupa* de_cima = PecasDoBase::De(cima);
    PecasDoBase::Roupa* de_baixo = PecasDoBase::De(baixo, pe);
    const bool deBermuda = baixo == PecaDeBaixo::Bermuda;
    Asset<Mesh> copia;
    if (de_cima || de_baixo) copia = PecasDoBase::CorpoSem(de_cima, de_baixo, m_Base);
    if (copia) {
        bool faltou = false;
        if (de_cima) {
            m_PeleCima = PecasDoBase::CriarPele(de_cima, transform(), m_Corpo, deBermuda);
            m_RecursoCima = de_cima->Recurso;
            m_Cima = cima;
            faltou |= !m_PeleCima;
        }
        if (de_baixo) {
            m_PeleBaixo = PecasDoBase::CriarPele(de_baixo, transform(), m_Corpo, deBermuda);
            m_RecursoBaixo = de_baixo->Recurso;
            m_Baixo = baixo;
            m_Pe = pe;
            faltou |= !m_PeleBaixo;
        }
        // All or nothing: the copy was made for the full set, so if one renderer is missing the
        // other goes as well and the body returns to m_Base.
        if (faltou) {
            Tirar();
            copia = {};
        }
    }

    m_Mostrada = copia ? copia : m_Base;
    // Shorts count only with the copy in place; otherwise the materials are chosen as for long
    // trousers.
    m_DeBermuda = copia && deBermuda;
    const Asset<Mesh> agora = m_Corpo->mesh();
    // Another system's mesh on the body stays where it is.
    if (agora.get() == m_Original.get() || agora.get() == m_Base.get() || PecasDoBase::EhCopia(agora)) {
        m_Leve = QuerLeve();
        const Asset<Mesh> mostrar = m_Leve ? PecasDoBase::CorpoLeve(m_Mostrada) : m_Mostrada;
        m_Corpo->setMesh(mostrar);
        PorASombra();
        MateriaisDoPersonagem::Vestir(m_Corpo, mostrar, m_DeBermuda);
    }
    if (const Ref<VestirOBase> base = get<VestirOBase>(); base && base->enabled() && object()->activeInHierarchy())
        base->VestirPecas();
}

void VestirAsPecas::Tirar() {
    Destruir(m_PeleCima);
    Destruir(m_PeleBaixo);
    // Only a copy is taken off; a mesh from another system stays. The fields below are reset
    // either way, back to the plain set.
    if (m_Corpo && m_Base && PecasDoBase::EhCopia(m_Corpo->mesh())) {
        m_Leve = QuerLeve();
        const Asset<Mesh> mostrar = m_Leve ? PecasDoBase::CorpoLeve(m_Base) : m_Base;
        m_Corpo->setMesh(mostrar);
        m_Mostrada = m_Base;
        PorASombra();
        MateriaisDoPersonagem::Vestir(m_Corpo, mostrar, false);
    }
    m_Mostrada = m_Base;
    m_DeBermuda = false;
    m_Cima = PecaDeCima::Camiseta;
    m_Baixo = PecaDeBaixo::Calca;
    m_Pe = PecaDoPe::Tenis;
}

void VestirAsPecas::Destruir(Ref<SkinnedMeshRenderer>& pele) {
    if (!pele) return;
    // The whole object goes, not just the renderer, and the reference is emptied so that a second
    // Tirar finds nothing to destroy.
    destroy(pele->object().get());
    pele = nullptr;
}

} // namespace KelsaPersonagem
