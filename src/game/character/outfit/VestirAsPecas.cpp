#include "game/character/outfit/VestirAsPecas.h"

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAcessoriosDoBase.h"
#include "game/character/outfit/VestirOBase.h"

namespace KelsaPersonagem {

void VestirAsPecas::onEnable() {
    if (!get<VestirAcessoriosDoBase>()) add<VestirAcessoriosDoBase>();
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
    if (!m_Original) m_Original = m_Corpo->mesh();
    m_Base = MateriaisDoPersonagem::Separada(m_Original);
    m_Vestido = true;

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
        if (faltou) {
            Tirar();
            copia = {};
        }
    }

    const Asset<Mesh> mostrar = copia ? copia : m_Base;
    const Asset<Mesh> agora = m_Corpo->mesh();
    // Another system's mesh on the body stays where it is.
    if (agora.get() == m_Original.get() || agora.get() == m_Base.get() || PecasDoBase::EhCopia(agora)) {
        m_Corpo->setMesh(mostrar);
        MateriaisDoPersonagem::Vestir(m_Corpo, mostrar, copia && deBermuda);
    }
    if (const Ref<VestirOBase> base = get<VestirOBase>(); base && base->enabled() && object()->activeInHierarchy())
        base->VestirPecas();
}

void VestirAsPecas::Tirar() {
    Destruir(m_PeleCima);
    Destruir(m_PeleBaixo);
    if (m_Corpo && m_Base && PecasDoBase::EhCopia(m_Corpo->mesh())) {
        m_Corpo->setMesh(m_Base);
        MateriaisDoPersonagem::Vestir(m_Corpo, m_Base, false);
    }
    m_Cima = PecaDeCima::Camiseta;
    m_Baixo = PecaDeBaixo::Calca;
    m_Pe = PecaDoPe::Tenis;
}

void VestirAsPecas::Destruir(Ref<SkinnedMeshRenderer>& pele) {
    if (!pele) return;
    destroy(pele->object().get());
    pele = nullptr;
}

} // namespace KelsaPersonagem
