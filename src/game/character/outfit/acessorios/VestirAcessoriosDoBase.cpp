/*
 * Puts the chosen head item and bag on the base model as skinned renderers. Aplicar runs on enable
 * and on each change of choice; Vestir rebuilds a slot only if its id or template differs from
 * what is worn or its renderer is gone, and Texturizar then paints the new one. The late update
 * swaps the head template when the balaclava goes on or off and, on the player alone, hides items
 * that must give way to something else.
 */
#include "game/character/outfit/VestirAcessoriosDoBase.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/jobs/delivery/BolsaDeEntrega.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include <map>

namespace KelsaPersonagem {

namespace {

/// One record a template and material, so that each template is looked up once a run.
Static<std::map<std::string, std::shared_ptr<PecasDoBase::Roupa>, std::less<>>> s_Roupas;

PecasDoBase::Roupa& RoupaDe(const std::string& fbx, const AcessoriosDoBase::Item& item) {
    const std::string material = std::string(AcessoriosDoBase::k_Pasta) + item.id;
    // Both parts are in the key, since one template can serve items with different materials.
    const std::string chave = fbx + "|" + material;
    auto achado = s_Roupas.find(chave);
    if (achado == s_Roupas.end())
        achado = s_Roupas
                     .emplace(chave, std::make_shared<PecasDoBase::Roupa>(
                                         fbx, material, std::string(),
                                         std::string(VestirAcessoriosDoBase::k_PrefixoDoObjeto) + item.modelo, 0))
                     .first;
    return *achado->second;
}

bool ExisteOModelo(const std::string& caminho) {
    return static_cast<bool>(Resources::loadTemplate(caminho));
}

void Mostrar(const Ref<SkinnedMeshRenderer>& pele, bool mostrar) {
    if (pele && pele->enabled() != mostrar) pele->setEnabled(mostrar);
}

} // namespace

void VestirAcessoriosDoBase::onEnable() {
    AcessoriosDoBase::Mudou.add(this, &VestirAcessoriosDoBase::Aplicar);
    Aplicar();
}

void VestirAcessoriosDoBase::onDisable() {
    AcessoriosDoBase::Mudou.remove(this, &VestirAcessoriosDoBase::Aplicar);
}

void VestirAcessoriosDoBase::Aplicar() {
    Vestir(true);
    Vestir(false);
}

// Only the bag is redone, because its template depends on the upper piece and the head item's does
// not.
void VestirAcessoriosDoBase::AjustarAoTronco() {
    Vestir(false);
}

// m_TemRoupa tells a null outfit that was given from none given yet: after this call null is
// passed on as it is, while before it Texturizar falls back to the saved outfit. The copy is kept
// for renderers built later.
void VestirAcessoriosDoBase::VestirTexturas(const CustomizacaoDoPersonagem* roupa) {
    m_Roupa = roupa ? std::optional(roupa->Copia()) : std::nullopt;
    m_TemRoupa = true;
    Texturizar(m_Cabeca, m_IdCabeca);
    Texturizar(m_Bolsa, m_IdBolsa);
}

std::string VestirAcessoriosDoBase::Fbx(bool cabeca, const std::string& modelo) const {
    const std::string base = std::string(AcessoriosDoBase::k_Pasta) + modelo;
    if (cabeca) {
        if (m_SobreBalaclava && ExisteOModelo(base + "_Balaclava")) return base + "_Balaclava";
        return base;
    }
    const Ref<VestirAsPecas> pecas = get<VestirAsPecas>();
    const std::string cima = pecas ? pecas->RecursoDeCima() : std::string();
    // With no separate upper piece the T-shirt variant is tried. A variant without a template
    // falls back to the plain model.
    const std::string variante = base + (cima.empty() ? std::string("_Camiseta") : "_" + cima);
    return ExisteOModelo(variante) ? variante : base;
}

void VestirAcessoriosDoBase::Vestir(bool cabeca) {
    const std::string& id = cabeca ? AcessoriosDoBase::Cabeca() : AcessoriosDoBase::Bolsa();
    const AcessoriosDoBase::Item* item = AcessoriosDoBase::Buscar(id);
    const std::string fbx = item ? Fbx(cabeca, item->modelo) : std::string();
    Ref<SkinnedMeshRenderer>& pele = cabeca ? m_Cabeca : m_Bolsa;
    std::string& idVestido = cabeca ? m_IdCabeca : m_IdBolsa;
    std::string& fbxVestido = cabeca ? m_FbxCabeca : m_FbxBolsa;
    // An empty id needs no renderer to count as done. A chosen id whose renderer is gone is built
    // again even though id and template match.
    if (idVestido == id && fbxVestido == fbx && (id.empty() || pele)) return;

    if (pele) {
        // Disabled first, so the old item is not drawn beside the new one even if its destruction
        // is carried out later.
        pele->setEnabled(false);
        destroy(pele->object().get());
        pele = nullptr;
    }
    idVestido = id;
    fbxVestido = fbx;
    if (!item) return;
    pele = PecasDoBase::CriarPele(&RoupaDe(fbx, *item), transform(), TexturaDoPersonagem::RendererDoBase(transform()),
                                  false);
    Texturizar(pele, id);
}

void VestirAcessoriosDoBase::Texturizar(const Ref<SkinnedMeshRenderer>& pele, const std::string& id) const {
    if (!pele) return;
    const std::optional<std::string> peca = AcessoriosDoBase::PecaDaTextura(AcessoriosDoBase::Buscar(id));
    if (!peca) return;
    const CustomizacaoDoPersonagem* roupa =
        m_TemRoupa ? (m_Roupa ? &*m_Roupa : nullptr) : CustomizacaoDoPersonagem::Salva();
    TexturaDoPersonagem::VestirAcessorio(Ref<Renderer>(pele.get()), *peca, roupa);
}

bool VestirAcessoriosDoBase::NoJogador() const {
    const Ref<Transform> raiz = JogadorAtivo::Raiz();
    return raiz && transform()->isChildOf(raiz.get());
}

// One reason is enough: the delivery bag on the player's back, or the partner or a passenger
// riding behind.
bool VestirAcessoriosDoBase::BolsaSaiDasCostas() {
    if (*KelsaDelivery::BolsaDeEntrega::NasCostasDoJogador) return true;
    if (const auto parceiro = KelsaParceiro::ParceiroDoJogador::Corpo(); parceiro && parceiro->NaGarupa()) return true;
    return KelsaUber::GerenteDoUberMoto::PassageiroNaGarupa();
}

void VestirAcessoriosDoBase::onLateUpdate() {
    if (!m_Cabeca && !m_Bolsa) return;
    const bool jogador = NoJogador();
    const bool sobreBalaclava = jogador && Balaclava::Posta();
    // The template is looked up again only when the balaclava state flips, not each frame.
    if (sobreBalaclava != m_SobreBalaclava) {
        m_SobreBalaclava = sobreBalaclava;
        Vestir(true);
    }
    // Off the player both conditions are false, so a showcase keeps its items visible.
    Mostrar(m_Cabeca, !(jogador && Capacete::BoneFora()));
    Mostrar(m_Bolsa, !(jogador && BolsaSaiDasCostas()));
}

} // namespace KelsaPersonagem
