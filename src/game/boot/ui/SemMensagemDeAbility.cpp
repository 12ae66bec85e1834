/*
 * Checks once a second for on-foot ability messages that have become visible and hides them,
 * working from a remembered list. A search that includes inactive objects refills that list: every
 * 15 seconds while it finds some, every 2 while it finds none. After five empty searches it rests
 * until a scene loads.
 */
#include "game/boot/ui/SemMensagemDeAbility.h"

#include "framework/onfoot/AbilityMessage.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaUI {
namespace {

// Seconds.
constexpr float k_Passada = 1;
constexpr float k_BuscaComMonitores = 15;
constexpr float k_BuscaSemMonitores = 2;

Static<Ref<SemMensagemDeAbility>> s_Instancia;

} // namespace

void SemMensagemDeAbility::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Sem Mensagem de Ability", CriarSozinho);
}

void SemMensagemDeAbility::onUpdate() {
    const float agora = Time::unscaledNow();
    if (agora < m_Proxima) return;
    m_Proxima = agora + k_Passada;

    // A list whose entries have all been destroyed is stale, so the next search is made due at
    // once.
    if (!EsconderOsConhecidos() && !m_Monitores.empty()) m_ProximaBusca = 0;
    if (agora >= m_ProximaBusca) Buscar(agora);
}

void SemMensagemDeAbility::AoCarregarCena(Scene, LoadMode) {
    m_ProximaBusca = 0;
    m_Tentativas = k_Tentativas;
}

bool SemMensagemDeAbility::EsconderOsConhecidos() {
    bool achou = false;
    for (const Ref<onfoot::AbilityMessage>& monitor : m_Monitores) {
        if (!monitor) continue;
        achou = true;
        if (monitor->visible()) monitor->setVisible(false);
    }
    return achou;
}

void SemMensagemDeAbility::Buscar(float agora) {
    Find::all(m_Monitores, Inactive::Include);
    if (EsconderOsConhecidos()) {
        m_Tentativas = k_Tentativas;
        m_ProximaBusca = agora + k_BuscaComMonitores;
    } else {
        // Starting from five, four misses each wait 2 seconds; the fifth sets a time that is never
        // reached, and AoCarregarCena undoes it.
        m_ProximaBusca = --m_Tentativas > 0 ? agora + k_BuscaSemMonitores : math::kMaxFloat;
    }
}

} // namespace KelsaUI
