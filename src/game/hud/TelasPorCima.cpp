/*
 * Tells whether some screen is covering the game by asking each of them for its own open state.
 * One public query joins the answers, and the private helpers deal with the screens that need a
 * lookup first. The garage panel is found by a search among children and remembered between calls,
 * so that query needs an object that lives on; the phone and settings queries keep no state.
 */
#include "game/hud/TelasPorCima.h"

#include "game/boot/Pausa.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/character/emotes/PainelDeEmotes.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/economy/houses/GerenteDasCasas.h"
#include "game/jobs/electrician/PainelDeEnergia.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/police/TelaDaViatura.h"
#include "game/police/blitz/PainelDaBlitz.h"
#include "game/police/school/PainelDaAutoEscola.h"
#include "game/police/vehicles/PontoDaViatura.h"
#include "game/vehicles/GaragemDoJogador.h"
#include "game/vehicles/garage/PainelDaGaragem.h"
#include "game/workshop/Vadarez.h"

namespace KelsaHud {
namespace {

constexpr float k_EntreBuscas = 2;

// A true answer also books the next search, so ask only when ready to search. At time 10 with
// `proxima` 0 it returns true and sets 12; until then it returns false. Unscaled time keeps the
// wait running while the game is paused.
bool HoraDeBuscar(float& proxima) {
    if (Time::unscaledNow() < proxima) return false;
    proxima = Time::unscaledNow() + k_EntreBuscas;
    return true;
}

// A panel under a switched-off parent counts as closed, whatever its own open flag says.
bool NaCena(const Component* tela) {
    return tela && tela->object()->activeInHierarchy();
}

bool EnergiaAberta() {
    const auto painel = KelsaEletricista::PainelDeEnergia::Instancia();
    return NaCena(painel) && painel->Aberto();
}

} // namespace

bool TelasPorCima::CelularAberto() {
    const auto celular = KelsaCelular::Celular::Instancia();
    return celular && celular->Ligado();
}

bool TelasPorCima::ConfiguracoesAbertas() {
    return std::ranges::any_of(KelsaUI::TelaConfiguracoes::Vivas(),
                               [](const auto& tela) { return tela && tela->EstaAberta(); });
}

// The chain stops at the first open screen, so the garage search below runs only when everything
// before it is closed.
bool TelasPorCima::TelaPorCima() {
    return KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() || ZavivuvAzuv::Captura::Prendendo() ||
           KelsaBlitz::PainelDaBlitz::Aberto() || KelsaEconomia::PainelDoBanco::Aberto() ||
           KelsaEconomia::GerenteDasCasas::TelaAberta() || KelsaMissaoMotoca::CenaDaMissao::Rodando() ||
           CelularAberto() || KelsaEmotes::PainelDeEmotes::Aberto() || KelsaCelular::CameraDrone::Aberta() ||
           ConfiguracoesAbertas() || GaragemAberta() || ViaturaAberta() || EnergiaAberta() ||
           KelsaAutoEscola::PainelDaAutoEscola::Aberto();
}

bool TelasPorCima::GaragemAberta() {
    // A new garage, or none, makes the remembered panel stale. Zeroing the time lets the new one
    // be searched at once.
    if (const auto garagem = KelsaVeiculos::GaragemDoJogador::Instancia(); garagem != m_GaragemVista) {
        m_GaragemVista = garagem;
        m_PainelDaGaragem = nullptr;
        m_ProximaGaragem = 0;
    }
    // The timer is asked last, so no wait is booked while there is nothing to look for.
    if (!m_PainelDaGaragem && m_GaragemVista && HoraDeBuscar(m_ProximaGaragem))
        m_PainelDaGaragem = m_GaragemVista->getInChildren<KelsaVeiculos::PainelDaGaragem>(Inactive::Include);
    return NaCena(m_PainelDaGaragem) && m_PainelDaGaragem->Aberta();
}

bool TelasPorCima::ViaturaAberta() {
    // The station's service holds the page, so it is known from the frame it is made.
    const Ref<ZavivuvAzuv::PontoDaViatura> ponto = ZavivuvAzuv::PontoDaViatura::Instancia();
    const Ref<ZavivuvAzuv::TelaDaViatura> tela = ponto ? ponto->Tela() : nullptr;
    return NaCena(tela.get()) && tela->Aberta();
}

} // namespace KelsaHud
