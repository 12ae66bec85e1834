// The parcel routes' dispatcher: its states, the player's requests and drawing a route.

#include "engine/core/Text.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/delivery/PontosDoDelivery.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/PecaNoCorpo.h"
#include "game/jobs/services/Trabalhos.h"

#include <cmath>

namespace KelsaEncomendas {
namespace {

using namespace KelsaTrabalhos;
using KelsaDelivery::DeliveryDestination;
using enum EstadoDaEncomenda;

constexpr float k_NovaTentativa = 2;
constexpr float k_TempoDaRecusa = 2.5f;
// The map picks their icons by these names.
constexpr const char* k_WaypointDoGalpao = "Waypoint - Galpão"; // not translated
constexpr const char* k_WaypointDaParada = "Waypoint - Parada"; // not translated

Static<Ref<EncomendasManager>> s_Instancia;

} // namespace

EncomendasManager::EncomendasManager() : Despachante({k_Dono, k_ChaveDoId, "[Encomendas] "}) {
    m_EsperaMinima = 6;
    m_EsperaMaxima = 14;
    m_DescansoAoRecusar = 8;
    m_TempoDaConclusao = 3;
}

Ref<EncomendasManager> EncomendasManager::Instancia() {
    return s_Instancia;
}

FichaDeTrabalho& EncomendasManager::Ficha() {
    static Static<std::optional<FichaDeTrabalho>> s_Ficha;
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaEncomendas.perfil.");
}

void EncomendasManager::onCreate() {
    if (Instancia() && Instancia().get() != this) {
        Log::warning("[Encomendas] Ja existe um EncomendasManager na cena (em '{}'). Este foi desligado.",
                     s_Instancia->name());
        return setEnabled(false);
    }
    s_Instancia = this;
    m_Tarifa = KelsaEconomia::TabelaDeGanhos::Encomendas();
    m_PorParada = KelsaEconomia::TabelaDeGanhos::EncomendasPorParada;
    m_Quem.emplace();
    if (!m_Pacote) m_Pacote = get<PecaNoCorpo>();
    m_Maos = get<KelsaFrutas::CaixaNasMaos>();
    if (!m_Maos) m_Maos = object()->add<KelsaFrutas::CaixaNasMaos>();
    m_Maos->AoLargarSozinha.add(this, &EncomendasManager::PacoteSaiuDasMaos);
    m_Marcadores = get<MarcadoresDoTrabalho>();
    if (!m_Marcadores) m_Marcadores = object()->add<MarcadoresDoTrabalho>();
}

void EncomendasManager::onStart() {
    AcharOPonto(true);
    m_DesistirDeProcurarEm = Time::now() + 5;
}

void EncomendasManager::onDisable() {
    Limpar();
    if (m_Marcadores) m_Marcadores->Limpar();
}

void EncomendasManager::onDestroy() {
    if (m_Maos) m_Maos->AoLargarSozinha.remove(this, &EncomendasManager::PacoteSaiuDasMaos);
    // The template is created as an object of its own, not under this one, so it has to be
    // destroyed by hand.
    destroy(m_MoldeDoPacote);
    if (Instancia() && Instancia().get() == this) s_Instancia = nullptr;
    // Only a point made by the dispatcher is its to destroy; one found in the scene is left alone.
    if (m_PontoProvisorio && m_Ponto) destroy(m_Ponto->object());
}

// Each state gets just the work it needs. OfferAvailable matches none of the branches, as it waits
// for the player's answer.
void EncomendasManager::onUpdate() {
    if (m_Estado == Offline || m_Estado == Searching) {
        // Offers come only from the job point; its step takes the running job's pace.
        if (HoraDeMedir()) AtualizarOPonto();
    } else if (m_Estado == Completed) {
        if (Time::now() >= m_VoltarAProcurarEm) Transicionar(Searching);
    } else if (EncomendaEstado::EmRota(m_Estado) && HoraDeMedir()) {
        ConferirAgora();
    }
}

// The shared way into a state: refuses what Pode does not allow, then sets waypoint, banner and
// job ownership to match. A refusal returns false before anything is changed, so callers test the
// result before they count or announce.
bool EncomendasManager::Transicionar(EstadoDaEncomenda para) {
    const std::string passo = EncomendaEstado::Nome(m_Estado) + " -> " + EncomendaEstado::Nome(para);
    if (!EncomendaEstado::Pode(m_Estado, para)) {
        Log("transicao recusada: " + passo);
        return false;
    }
    // Once the offer is taken or gone, or the route is over, what was said of it would only mislead.
    if (m_Estado == OfferAvailable || (EncomendaEstado::EmRota(m_Estado) && !EncomendaEstado::EmRota(para)))
        RetirarAvisos();
    m_Estado = para;
    Log(passo);

    switch (para) {
    case Offline:
    case Searching:
        // Limpar has to come before the reset: it reaches the van through m_Rota to close and
        // unload it.
        Limpar();
        Trabalhos::Soltar(k_Dono);
        m_Rota.reset();
        m_AvisouQueFalta = false;
        if (para == Searching) ArmarAOferta();
        break;
    case OfferAvailable:
        LimparWaypoint();
        AvisoDeAcao::Limpar();
        break;
    case GoingToWarehouse:
    case ReturningVan:
        Navegador::Apontar(k_Dono, m_Rota && m_Rota->Galpao ? m_Rota->Galpao->Posicao() : Vec3::zero(), m_CorDoGalpao,
                           k_WaypointDoGalpao);
        break;
    case GoingToStop:
    case AtStop:
    case AtRearDoors:
    case HoldingParcel:
        if (const Ref<DeliveryDestination> parada = m_Rota ? m_Rota->Atual() : nullptr)
            Navegador::Apontar(k_Dono, parada->Posicao(), m_CorDaParada, k_WaypointDaParada);
        break;
    // m_Rota survives here, so Rota() still shows the finished route until the return to Searching
    // drops it.
    case Completed: Limpar(); break;
    default: break;
    }
    // Relies on the enum's order: everything after Searching holds an offer, a route or its end,
    // when the job point's markers must not show.
    if (para > Searching && m_Marcadores) m_Marcadores->Limpar();
    m_ProximaMedida = 0;
    AoMudarEstado.raise(para);
    return true;
}

void EncomendasManager::ConferirAgora() {
    ConferirChegada();
    AtualizarATarja();
}

// Undoes what a route leaves in the world, but keeps m_Rota itself for the caller to drop. It
// copes with there being no route, as onDisable needs.
void EncomendasManager::Limpar() {
    m_ChaveDaTarja = -1;
    m_Sequencia.stop();
    m_Sequencia = nullptr;
    LimparWaypoint();
    AvisoDeAcao::Limpar();
    m_TarjaDoPontoEMinha = false;
    TirarOPacote();
    if (m_Rota && m_Rota->Van) {
        m_Rota->Van->SetCarregada(false);
        m_Rota->Van->MostrarAdesivo(false);
        m_Rota->Van->FecharNaHora();
    }
    m_Ocupado = false;
}

void EncomendasManager::NaoDeu(const std::string& motivo) {
    AvisoDeAcao::Segurar(motivo, k_TempoDaRecusa);
    Avisar(motivo);
}

// What the player asks for.

void EncomendasManager::FicarOnline() {
    if (Transicionar(Searching)) Avisar("Você está online para rotas.");
}

void EncomendasManager::FicarOffline() {
    // Read before the transition overwrites it: only leaving a route under way counts as a
    // cancellation, not turning away from a search or an offer.
    const EstadoDaEncomenda era = m_Estado;
    if (!Transicionar(Offline)) return;
    if (EncomendaEstado::EmRota(era)) Ficha().ContarCancelamento();
    Avisar("Você está offline.");
}

void EncomendasManager::Aceitar() {
    if (m_Estado != OfferAvailable) return;
    if (!m_Rota || !m_Rota->Valida()) {
        Avisar(k_Indisponivel);
        Transicionar(Searching);
        return;
    }
    // The job is taken before the state changes. If it is refused, the offer stands and can be
    // accepted later; if the transition is refused, the job is handed back at once so that it is
    // not held without a route.
    if (!Trabalhos::Tomar(k_Dono)) return NaoDeu(Trabalhos::Recusa());
    if (!Transicionar(GoingToWarehouse)) return Trabalhos::Soltar(k_Dono);
    Trabalhos::QuandoParar(k_Dono, {this, &EncomendasManager::Cancelar});
    Ficha().ContarAceite();
    AvisarDoServico("Rota aceita. Vá até o galpão.");
}

void EncomendasManager::Recusar() {
    if (m_Estado != OfferAvailable || !Transicionar(Searching)) return;
    Descansar();
    Avisar("Rota recusada.");
}

void EncomendasManager::Cancelar() {
    // Transicionar already gives the job back and drops the route. A second call finds Searching,
    // which is not on route, and returns without counting another cancellation.
    if (!EncomendaEstado::EmRota(m_Estado) || !Transicionar(Searching)) return;
    Ficha().ContarCancelamento();
    Descansar();
    Avisar("Rota cancelada.");
}

// Routes.

Ref<GalpaoDeEncomendas> EncomendasManager::PrimeiroGalpao() const {
    for (const Ref<GalpaoDeEncomendas>& galpao : GalpaoDeEncomendas::Todos())
        if (galpao && galpao->isActiveAndEnabled()) return galpao;
    return nullptr;
}

void EncomendasManager::TentarOferecer() {
    std::optional<RotaDeEncomendas> rota = Montar();
    if (!rota) {
        m_ProximaOferta = Time::now() + k_NovaTentativa;
        // Warns once per search: the flag is set here and cleared on the way into Searching or
        // Offline, so repeated failures do not flood the log.
        if (!std::exchange(m_AvisouQueFalta, true))
            Log::warning("[Encomendas] nenhuma rota pode ser montada: faltam um GalpaoDeEncomendas, a van do trabalho "
                         "e pelo menos {} DeliveryDestination no mapa.",
                         m_Paradas);
        return;
    }
    m_Rota = std::move(rota);
    if (!Transicionar(OfferAvailable)) {
        m_Rota.reset();
        return;
    }
    Ficha().ContarOferta();
    AoOferecer.raise(*m_Rota);
    Avisos::Oferecer();
    AvisarDoServico("Nova rota disponível: " + std::to_string(m_Rota->Total()) + " paradas.");
    Log(fmt::format("rota {}: {} paradas, {}", m_Rota->Id, m_Rota->Total(), m_Rota->Pagamento()));
}

// Builds a whole route or nothing: no warehouse, no van in service or fewer than two stops gives
// nullopt. Length, pay and minutes are fixed here from the stops drawn.
std::optional<RotaDeEncomendas> EncomendasManager::Montar() {
    RotaDeEncomendas rota;
    rota.Galpao = PrimeiroGalpao();
    if (!rota.Galpao) return std::nullopt;
    rota.Van = rota.Galpao->Van();
    if (!rota.Van) return std::nullopt;
    // The route starts and ends where he took it.
    if (m_Ponto && !m_PontoProvisorio) rota.Galpao->UsarPatio(m_Ponto);

    std::vector<Ref<DeliveryDestination>> candidatos;
    for (const Ref<DeliveryDestination>& destino : DeliveryDestination::Todos())
        if (destino && !KelsaDelivery::PontosDoDelivery::ForaDasEncomendasEFrutas(destino))
            candidatos.push_back(destino);
    if (candidatos.size() < 2) return std::nullopt;

    const int queridas = math::max(1, m_Paradas);
    const float longe = m_DistanciaEntreParadas;
    // Draws at random and drops what does not fit, so the number of draws is capped at 40 per
    // wanted stop: 400 for ten. When few destinations lie far enough apart, the route comes out
    // shorter than asked.
    for (int tentativa = 0; tentativa < queridas * 40 && int(rota.Paradas.size()) < queridas; ++tentativa) {
        const Ref<DeliveryDestination>& escolha = candidatos[size_t(Random::rangeInt(0, int(candidatos.size())))];
        if (!escolha || !escolha->isActiveAndEnabled()) continue;
        const Vec3 onde = escolha->Posicao();
        const bool serve = std::ranges::none_of(rota.Paradas, [&](const Ref<DeliveryDestination>& ja) {
            // With a spacing of 60 m, a stop 59 m from one already chosen is refused and one at
            // exactly 60 m passes. The identity test keeps out repeats even when the spacing is 0.
            return ja == escolha || distance(ja->Posicao(), onde) < longe;
        });
        if (!serve) continue;
        rota.Paradas.push_back(escolha);
        // Clientes and Entregues run parallel to Paradas, one entry for each stop at the same
        // index.
        rota.Clientes.push_back(escolha->SortearCliente());
    }
    if (rota.Paradas.size() < 2) return std::nullopt;
    rota.Entregues.assign(rota.Paradas.size(), false);

    // The length is the sum of straight lines from the warehouse through the stops, in the order
    // drawn, and back. With stops 100 m and 300 m out on one line it is 100 + 200 + 300 = 600 m.
    Vec3 de = rota.Galpao->Posicao();
    for (const Ref<DeliveryDestination>& parada : rota.Paradas) {
        rota.Metros += distance(de, parada->Posicao());
        de = parada->Posicao();
    }
    rota.Metros += distance(de, rota.Galpao->Posicao());
    // Rounded half to even, as the default rounding mode does.
    const float porParada = math::max(m_PorParada, 0) * float(rota.Total()) * 100;
    // Distance pay, in centavos, plus the part per stop: 72 reais for each of ten stops adds
    // 72,000. A negative rate counts as zero.
    rota.m_Centavos = m_Tarifa.Calcular(rota.Metros, rota.Galpao->PagamentoMinimo(), rota.Galpao->PagamentoMaximo()) +
                      int(std::nearbyint(double(porParada)));
    rota.Minutos = m_Tarifa.Minutos(rota.Metros);
    // Taken this late so that a build that fails uses up no number.
    rota.Id = ProximoId();
    rota.Indice = 0;
    return rota;
}

} // namespace KelsaEncomendas
