/*
 * Runs the courier's shift as a state machine, from waiting for an offer to the pay. State changes
 * go through Transicionar, which checks the rule, updates the job, the waypoint and the service
 * lock, and then tells the listeners. onUpdate drives the search, the arrivals and the return to
 * searching, while the public calls answer the player's choices. The job in m_Corrida is set just
 * before OfferAvailable and dropped on the way to Searching or Offline, so code that needs it
 * across a transition must hold a copy.
 */
#include "game/jobs/delivery/EntregaManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/delivery/PerfilDoEntregador.h"
#include "game/jobs/dispatch/Sorteio.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"

namespace KelsaDelivery {
namespace {

using namespace KelsaTrabalhos;
using enum EstadoDaEntrega;

constexpr const char* k_ChaveDoId = "KelsaDelivery.proximoId";
constexpr const char* k_Indisponivel = "Essa entrega não está mais disponível.";
constexpr float k_NovaTentativa = 2;
constexpr float k_PacienciaDaProcura = 25;
constexpr float k_IntervaloDaQueixa = 60;

Static<Ref<EntregaManager>> s_Instancia;

/// "Ana P." already ends its sentence.
std::string FimDeFrase(const std::string& nome) {
    // The marks are removed only for the test, since one after the final dot could hide it; the
    // returned name keeps them.
    return KelsaIdioma::Idioma::SemMarcasDeNome(nome).ends_with('.') ? nome : nome + ".";
}

std::string InstrucaoDaTarja(EstadoDaEntrega estado, const CorridaDeEntrega& corrida) {
    switch (estado) {
    case GoingToRestaurant:
        return "Vá até " + corrida.NomeDoRestaurante() + " (" + corrida.EnderecoDaRetirada() + ") retirar o pedido.";
    case AtRestaurant:
        return "Você chegou em " + FimDeFrase(corrida.NomeDoRestaurante()) +
               " Entre no aplicativo e confirme a RETIRADA do pedido.";
    case GoingToCustomer: return "Leve o pedido até " + corrida.Cliente + " -- " + corrida.EnderecoDoCliente() + ".";
    case AtCustomer:
        return "Você chegou em " + FimDeFrase(corrida.Cliente) + " Entre no aplicativo e confirme a ENTREGA do pedido.";
    // An empty text tells DizerOQueFazer to say nothing. OrderCollected lands here, but
    // RetirarPedido passes straight through it.
    default: return {};
    }
}

} // namespace

EntregaManager::EntregaManager() : Despachante({k_Dono, k_ChaveDoId, "[Entrega] "}) {}

Ref<EntregaManager> EntregaManager::Instancia() {
    return s_Instancia;
}

void EntregaManager::onCreate() {
    if (s_Instancia) {
        engine::Log::warning(
            "[Entrega] Ja existe um EntregaManager na cena (em '{}'). Este, em '{}', foi desligado para nao duplicar corridas.",
            s_Instancia->name(), name());
        // The second manager stops before it takes s_Instancia or builds m_Quem, so the first one
        // stays in charge.
        return setEnabled(false);
    }
    s_Instancia = this;
    AplicarTabela();
    // Montar and ConferirChegada use m_Quem without checking it, so it has to exist before the
    // first update.
    m_Quem.emplace(m_Jogador, m_Moto);
}

void EntregaManager::AplicarTabela() {
    m_Tarifa = KelsaEconomia::TabelaDeGanhos::Entrega();
}

// Offline and OfferAvailable need nothing here: they wait for a call from outside.
void EntregaManager::onUpdate() {
    if (m_Estado == Searching) {
        if (Time::now() >= m_ProximaOferta) TentarOferecer();
    } else if (m_Estado == Completed) {
        if (Time::now() >= m_VoltarAProcurarEm) Transicionar(Searching);
    } else if (EntregaEstado::EmCorrida(m_Estado) && HoraDeMedir()) {
        ConferirChegada();
        // Comes after the arrival check so that the text matches a state that has just changed.
        // That check may also have cancelled the job.
        DizerOQueFazer();
    }
}

bool EntregaManager::Transicionar(EstadoDaEntrega para, bool notificar) {
    const std::string passo = EntregaEstado::Nome(m_Estado) + " -> " + EntregaEstado::Nome(para);
    if (!EntregaEstado::Pode(m_Estado, para)) {
        Log("transicao recusada: " + passo);
        return false;
    }
    // Once the offer is taken or gone, or the job is over, what was said of it would only mislead.
    if (m_Estado == OfferAvailable || (EntregaEstado::EmCorrida(m_Estado) && !EntregaEstado::EmCorrida(para)))
        RetirarAvisos();
    // The test above needs the old state and the steps below need the new one, since ApontarOAlvo
    // reads m_Estado.
    m_Estado = para;
    Log(passo);

    // A negative time means no search is under way, which keeps Queixar silent.
    m_ProcurandoDesde = para == Searching ? Time::now() : -1;
    if (para == Offline || para == Searching) {
        LargarOServico();
        AvisoDeAcao::Limpar();
        m_Corrida.reset();
        if (para == Searching) ArmarAOferta();
    } else if (para == OfferAvailable || para == Completed) {
        // An offer not yet accepted and a finished job have no place to lead to.
        LimparWaypoint();
    } else if (para == GoingToRestaurant || para == GoingToCustomer) {
        ApontarOAlvo();
    }
    m_ProximaMedida = 0;
    // Raised last, so that listeners see the finished change. A listener may itself change the
    // state again, so callers cannot count on m_Estado still being the one they asked for.
    if (notificar) AoMudarEstado.raise(para);
    return true;
}

void EntregaManager::ApontarOAlvo() const {
    if (!m_Corrida || !EntregaEstado::EmCorrida(m_Estado)) return;
    if (EntregaEstado::ComPedido(m_Estado))
        Navegador::Apontar(k_Dono, m_Corrida->Alvo(true), m_CorDoCliente, "Waypoint - Cliente");
    else
        Navegador::Apontar(k_Dono, m_Corrida->Alvo(false), m_CorDoRestaurante, "Waypoint - Restaurante");
}

// What the player asks for.

void EntregaManager::FicarOnline() {
    // From any other state, going to `Searching` would drop the offer or the job.
    if (Online()) return Log("transicao recusada: " + EntregaEstado::Nome(m_Estado) + " -> Searching");
    if (Transicionar(Searching)) Avisar("Você está online.");
}

void EntregaManager::FicarOffline() {
    // Read before the transition overwrites the state. Going offline with only an offer open is
    // not counted as a cancellation.
    const bool emCorrida = EntregaEstado::EmCorrida(m_Estado);
    if (!Transicionar(Offline)) return;
    if (emCorrida) PerfilDoEntregador::ContarCancelamento();
    Avisar("Você está offline.");
}

void EntregaManager::Aceitar() {
    if (m_Estado != OfferAvailable) return;
    // The places are checked again because they may have gone since the offer was made.
    if (!m_Corrida || !m_Corrida->Valida()) {
        Avisar(k_Indisponivel);
        Transicionar(Searching);
        return;
    }
    // The lock is taken before the state changes, with Cancelar handed over as its callback. If it
    // is refused, the offer stays open; if the transition is refused, the lock is given back.
    if (!TomarATranca({this, &EntregaManager::Cancelar})) return;
    if (!Transicionar(GoingToRestaurant)) return LargarOServico();
    PerfilDoEntregador::ContarAceite();
    AvisarDoServico("Entrega aceita.");
}

void EntregaManager::Recusar() {
    if (m_Estado != OfferAvailable || !Transicionar(Searching)) return;
    // Transicionar has already armed the next offer by now, so the rest is applied on top of that.
    Descansar();
    Avisar("Entrega recusada.");
}

void EntregaManager::Cancelar() {
    if (!EntregaEstado::EmCorrida(m_Estado) || !Transicionar(Searching)) return;
    // Counted only once the transition has succeeded, so a refused cancellation leaves the profile
    // alone.
    PerfilDoEntregador::ContarCancelamento();
    Descansar();
    Avisar("Entrega cancelada.");
}

bool EntregaManager::PodeRetirar() {
    return m_Estado == AtRestaurant && NoLocal(false);
}

bool EntregaManager::PodeEntregar() {
    return m_Estado == AtCustomer && NoLocal(true);
}

void EntregaManager::RetirarPedido() {
    if (m_Estado != AtRestaurant) return;
    // NoLocal also fails when the player is at the right place but not on foot, hence the wording.
    if (!NoLocal(false)) return AvisarDoServico("Você precisa estar no restaurante, a pé.");
    // The advance goes one state at a time, 4 to 5 to 6. The middle one is silent, so listeners
    // hear only GoingToCustomer.
    if (!Transicionar(OrderCollected, false) || !Transicionar(GoingToCustomer)) return;
    KelsaSom::Som::NoJogador("caixa.pegar");
    AvisarDoServico("Pedido retirado. Siga até o cliente.");
}

void EntregaManager::EntregarPedido() {
    if (m_Estado != AtCustomer) return;
    if (!NoLocal(true)) return AvisarDoServico("Você precisa estar no endereço, a pé.");
    // A copy, since a listener that goes offline would take the job, and its pay, away.
    const CorridaDeEntrega corrida = *m_Corrida;
    // The state moves on before the pay, so a repeated call stops at the check for AtCustomer, and
    // a refused transition pays nothing.
    if (!Transicionar(Completed)) return;
    AvisoDeAcao::Limpar(); // It would still ask for the hand-over, under the pay overlay.
    KelsaSom::Som::NoJogador("caixa.soltar");
    Pagar(corrida);
    PausarNaConclusao();
}

void EntregaManager::Pagar(const CorridaDeEntrega& corrida) {
    {
        // The pay and the app's count of it reach the disk in one save, or the app would count fewer than were paid.
        const engine::Settings::OneSave juntos;
        // A refused credit leaves before the delivery is counted and before AoConcluir is raised,
        // so the profile and the listeners follow only real payments.
        if (!KelsaEconomia::Carteira::CreditarServico("entregaja", corrida.Id, corrida.Centavos(), "EntregaJá Driver"))
            return Log("corrida " + std::to_string(corrida.Id) + " ja estava paga: nada creditado");
        PerfilDoEntregador::ContarEntrega(corrida.Centavos());
    }
    Avisar("+ " + corrida.Pagamento() + " recebido.");
    // The single save has ended with the block above, so whatever listeners do here is not part of
    // it.
    AoConcluir.raise(corrida.Centavos());
    Log("entregue: " + corrida.Pagamento());
}

// On the way.

bool EntregaManager::NoLocal(bool comPedido) {
    // The radius is scaled by k_FolgaParaSair here but not in the arrival test of ConferirChegada.
    // Arriving and staying can thus have different limits, so that a player at the edge need not
    // flip between the two states.
    return m_Corrida && m_Corrida->Valida() && m_Quem && m_Quem->APe() &&
           m_Quem->DistanciaAte(m_Corrida->Alvo(comPedido)) <= m_Corrida->RaioDoAlvo(comPedido) * k_FolgaParaSair;
}

void EntregaManager::ConferirChegada() {
    if (!m_Corrida) return;
    if (!m_Corrida->Valida()) {
        Avisar(k_Indisponivel);
        // A place lost during the job ends it through the usual cancellation, which also counts in
        // the profile.
        return Cancelar();
    }
    const bool comPedido = EntregaEstado::ComPedido(m_Estado);
    if (m_Estado == AtRestaurant || m_Estado == AtCustomer) {
        // Leaving the area, or no longer being on foot, returns to the travelling state, and
        // Transicionar then sets the waypoint again.
        if (!NoLocal(comPedido)) Transicionar(comPedido ? GoingToCustomer : GoingToRestaurant);
        return;
    }
    const bool chegou =
        m_Quem->DistanciaAte(m_Corrida->Alvo(comPedido)) <= m_Corrida->RaioDoAlvo(comPedido) && m_Quem->APe();
    if (chegou && Transicionar(comPedido ? AtCustomer : AtRestaurant))
        AvisarDoServico(comPedido ? "Você chegou ao cliente." : "Você chegou ao restaurante.");
}

void EntregaManager::DizerOQueFazer() {
    const std::string instrucao = m_Corrida ? InstrucaoDaTarja(m_Estado, *m_Corrida) : "";
    if (!instrucao.empty()) AvisoDeAcao::Dizer(instrucao);
}

// Offers.

void EntregaManager::TentarOferecer() {
    // While offers are held back the attempt is only postponed by 2 seconds, with no complaint,
    // since nothing failed.
    if (Trabalhos::SemOfertas()) {
        m_ProximaOferta = Time::now() + k_NovaTentativa;
        return;
    }
    m_PorQueNaoSaiu.clear();
    const std::optional<CorridaDeEntrega> corrida = Montar();
    if (!corrida) {
        m_ProximaOferta = Time::now() + k_NovaTentativa;
        return Queixar();
    }
    // Stored before the transition, so that listeners to the state change already find the offer.
    m_Corrida = corrida;
    if (!Transicionar(OfferAvailable)) return;
    PerfilDoEntregador::ContarOferta();
    // The local copy serves from here on, because a listener to the state change could already
    // have dropped m_Corrida.
    AoOferecer.raise(*corrida);
    Avisos::Oferecer();
    AvisarDoServico("Nova entrega disponível.");
    Log(text::format("oferta {0}: {1}, {2:0.0} km, {3}", corrida->Id, corrida->NomeDoRestaurante(), corrida->TotalKm(),
                     corrida->Pagamento()));
}

std::optional<CorridaDeEntrega> EntregaManager::Montar() {
    CorridaDeEntrega corrida;
    corrida.Restaurante = SortearRestaurante();
    if (!corrida.Restaurante) {
        m_PorQueNaoSaiu = "nenhum DeliveryRestaurant ativo no mundo";
        return std::nullopt;
    }
    // The restaurant is passed by reference and may be exchanged for another, so nothing may be
    // derived from it before this call.
    corrida.Destino = EscolherDestino(corrida.Restaurante);
    if (!corrida.Destino) {
        m_PorQueNaoSaiu = "nenhum DeliveryDestination ativo no mundo";
        return std::nullopt;
    }

    const DeliveryRestaurant& restaurante = *corrida.Restaurante;
    // Taken only when both places are known, so failed attempts use up no numbers.
    corrida.Id = ProximoId();
    corrida.Cliente = corrida.Destino->SortearCliente();
    // An unresolved player counts as 0 m away, which leaves only the delivery itself in the
    // distance and the time.
    corrida.MetrosAteRetirada = m_Quem->Existe() ? m_Quem->DistanciaAte(restaurante.Posicao()) : 0;
    corrida.MetrosDaEntrega = distance(restaurante.Posicao(), corrida.Destino->Posicao());
    // The way to the restaurant takes time but is not paid.
    corrida.m_Centavos =
        m_Tarifa.Calcular(corrida.MetrosDaEntrega, restaurante.PagamentoMinimo(), restaurante.PagamentoMaximo());
    // With 500 m to the restaurant and 2000 m to the customer, the time is for 2500 m but the fare
    // above is for 2000 m.
    corrida.Minutos = m_Tarifa.Minutos(corrida.MetrosAteRetirada + corrida.MetrosDaEntrega);
    return corrida;
}

Ref<DeliveryRestaurant> EntregaManager::SortearRestaurante() {
    const std::vector<Ref<DeliveryRestaurant>>& todos = DeliveryRestaurant::Todos();
    // Without a player to measure from, or with a limit of 0 or less, distance plays no part in
    // the draw.
    if (todos.empty() || !m_Quem->Existe() || m_DistanciaMaximaDaRetirada <= 0) return Sortear(todos);

    const Vec3 jogador = m_Quem->Posicao();
    const auto metros = [&](const DeliveryRestaurant& restaurante) { return distance(restaurante.Posicao(), jogador); };
    const Ref<DeliveryRestaurant> perto = Sortear(todos, [&](const DeliveryRestaurant& restaurante) {
        return metros(restaurante) <= m_DistanciaMaximaDaRetirada;
    });
    // With none in range the nearest is taken, so a player far from town still gets offers: for a
    // limit of 800 m and places at 900 and 1500 m, the one at 900. The list cannot be empty here,
    // which min requires.
    return perto ? perto : std::ranges::min(todos, {}, [&](const auto& restaurante) { return metros(*restaurante); });
}

Ref<DeliveryDestination> EntregaManager::EscolherDestino(Ref<DeliveryRestaurant>& restaurante) {
    // Tries the drawn restaurant first, then the others in the order they were enabled, and last
    // gives up the minimum distance.
    if (const auto destino = restaurante->SortearDestino(m_DistanciaMinimaDaEntrega)) return destino;
    for (const Ref<DeliveryRestaurant>& outro : DeliveryRestaurant::Todos()) {
        const auto destino = outro != restaurante ? outro->SortearDestino(m_DistanciaMinimaDaEntrega) : nullptr;
        if (!destino) continue;
        // Tells the caller that the pick-up place has changed; without this the destination would
        // be paired with the wrong restaurant.
        restaurante = outro;
        return destino;
    }
    // No exchange has happened by here, so this is still the restaurant first drawn. Null now
    // means it has no active destination at all.
    const Ref<DeliveryDestination> maisLonge = restaurante->MaisLonge();
    if (maisLonge)
        m_PorQueNaoSaiu = text::format("nenhum destino a mais de {0:0} m de {1}: ofereci o mais longe que achei",
                                       m_DistanciaMinimaDaEntrega, restaurante->Nome());
    return maisLonge;
}

void EntregaManager::Queixar() {
    const float procurando = Time::now() - m_ProcurandoDesde;
    // A search begun at second 100 can first complain at 125. After a warning at 125 the next
    // waits until 185, though the attempts go on every 2 seconds.
    if (m_ProcurandoDesde < 0 || procurando < k_PacienciaDaProcura || Time::now() < m_ProximaQueixa) return;
    m_ProximaQueixa = Time::now() + k_IntervaloDaQueixa;
    engine::Log::warning(
        "[Entrega] {:.0f} s online e nenhuma entrega oferecida: {}. No mundo: {} estabelecimento(s) e {} destino(s); jogador {}; retirada ate {:.0f} m, entrega a partir de {:.0f} m.",
        procurando, m_PorQueNaoSaiu.empty() ? "motivo desconhecido" : m_PorQueNaoSaiu,
        DeliveryRestaurant::Todos().size(), DeliveryDestination::Todos().size(),
        m_Quem->Existe() ? "ok" : "NAO RESOLVIDO", m_DistanciaMaximaDaRetirada, m_DistanciaMinimaDaEntrega);
}

} // namespace KelsaDelivery
