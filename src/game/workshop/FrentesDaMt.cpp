/*
 * Keeps the id of the front a bike wears and passes that front's lens, headlamps and signal
 * anchors to the bike's LuzesDaMoto. A choice arrives through Escolher, directly or from
 * AoMudarOpcao, and is stored in m_Ativa; with no choice, the id is read from the scene.
 * m_Pendente carries a choice over to later frames while the lights component is not there yet.
 */
#include "game/workshop/FrentesDaMt.h"

#include "engine/render/Renderer.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/world/lights/vehicle/LuzesDaMoto.h"

namespace KelsaVadarez {

using KelsaLuzes::LuzesDaMoto;

std::string FrentesDaMt::PelaCena() const {
    for (const Frente& frente : Frentes)
        if (frente.Lente && frente.Lente->object()->activeSelf()) return frente.Id;
    return Frentes.empty() ? std::string() : Frentes.front().Id;
}

std::string_view FrentesDaMt::Ativa() const {
    if (m_Ativa.empty()) m_Ativa = PelaCena();
    return m_Ativa;
}

const FrentesDaMt::Frente* FrentesDaMt::FrenteAtiva() const {
    const std::string_view ativa = Ativa();
    for (const Frente& frente : Frentes)
        if (frente.Id == ativa) return &frente;
    return nullptr;
}

void FrentesDaMt::Escolher(std::string_view id) {
    m_Ativa = std::string(id);
    m_Pendente = true;
    Aplicar();
}

void FrentesDaMt::AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) {
    if (peca && opcao && peca->Id == IdDaPeca) Escolher(opcao->Id);
}

void FrentesDaMt::onStart() {
    if (!m_Ativa.empty()) return;
    m_Ativa = PelaCena();
    m_Pendente = true;
    Aplicar();
}

void FrentesDaMt::onLateUpdate() {
    if (m_Pendente) Aplicar();
}

// The pending flag falls once the lights exist, even when no front has the active id, so an
// unknown id is not retried every frame.
void FrentesDaMt::Aplicar() {
    const Ref<LuzesDaMoto> luzes = get<LuzesDaMoto>();
    if (!luzes) return;
    m_Pendente = false;
    const Frente* frente = FrenteAtiva();
    if (!frente) return;
    luzes->TrocarLenteDaFrente(frente->Lente);
    luzes->FrenteForaDaMoto(frente->SemFarolNemPainel);
    if (!frente->Farois.empty()) luzes->ApontarFarois(frente->Farois);
    // Signals need both anchors; with one missing, neither is passed.
    if (frente->SetaEsquerda && frente->SetaDireita)
        luzes->ApontarSetasDaFrente(frente->SetaEsquerda, frente->SetaDireita, frente->Lente);
    else
        luzes->ApontarSetasDaFrente(nullptr, nullptr, frente->Lente);
}

} // namespace KelsaVadarez
