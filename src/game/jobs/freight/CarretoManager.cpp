/*
 * Runs the freight job as a state machine: search, offer, fetch the truck, load, unload, return
 * the truck, get paid. Player commands and the timed checks in onUpdate both go through
 * Transicionar, which refuses steps the rules forbid and does the clean-up or waypoint change of
 * the new state. The current job lives in m_Frete from the offer until the return to Searching or
 * Offline. The pay is fixed at unloading, waits in m_CentavosParaConcluir and is credited once the
 * truck is back in the yard.
 */
#include "game/jobs/freight/CarretoManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/economy/TabelaDeGanhos.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/dispatch/Sorteio.h"
#include "game/jobs/freight/CarretoCaminhao.h"
#include "game/jobs/freight/CarretoTransportadora.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

#include <cmath>

namespace KelsaCarreto {
namespace {

using namespace KelsaTrabalhos;
using KelsaDelivery::DeliveryDestination;
using enum EstadoDoCarreto;

constexpr const char* k_Indisponivel = "Esse frete não está mais disponível.";
constexpr float k_NovaTentativa = 2;
constexpr float k_TempoDoHorarioNaTarja = 3;
constexpr float k_MenorRaioDoPatio = 3;
// The map picks their icons by these names.
constexpr const char* k_WaypointDoCaminhao = "Waypoint - Caminhão"; // not translated
constexpr const char* k_WaypointDaMudanca = "Waypoint - Mudança";   // not translated

Static<Ref<CarretoManager>> s_Instancia;

// Each row holds the state's name for the log, its step in the job and the player's instruction.
// Step -1 marks the states before a job is accepted.
constexpr KelsaDelivery::LinhaDoEstado k_Linhas[] = {
    {"Offline", -1, "Você está offline"},
    {"Searching", -1, "Procurando fretes próximos..."},
    {"OfferAvailable", -1, "Novo frete disponível!"},
    {"GoingToTruck", 0, "Busque o caminhão na transportadora"},
    {"GoingToPickup", 1, "Leve o caminhão até a mudança"},
    {"AtPickup", 1, "Pare o caminhão e carregue os móveis"},
    {"Loaded", 2, "Móveis carregados"},
    {"GoingToDropoff", 2, "Leve a mudança até o destino"},
    {"AtDropoff", 3, "Pare o caminhão e descarregue"},
    {"ReturningTruck", 4, "Devolva o caminhão na transportadora"},
    {"Completed", 5, "Frete concluído"},
};

KelsaDelivery::LinhaDoEstado LinhaDe(EstadoDoCarreto estado) {
    return KelsaDelivery::LinhaDoEstadoEm(k_Linhas, estado);
}

} // namespace

// The rules.

bool CarretoEstado::Pode(EstadoDoCarreto de, EstadoDoCarreto para) {
    // Covers just the steps inside a job. The two At states can fall back to the drive before
    // them, because the truck may leave before loading or unloading; the other states listed move
    // one place along the enum, so its order matters here. The result goes to PodeDespachar, which
    // has the last word.
    const bool passo = [&] {
        switch (de) {
        case AtPickup: return para == Loaded || para == GoingToPickup;
        case AtDropoff: return para == ReturningTruck || para == GoingToDropoff;
        case GoingToTruck:
        case GoingToPickup:
        case Loaded:
        case GoingToDropoff:
        case ReturningTruck: return int(para) == int(de) + 1;
        default: return false;
        }
    }();
    return KelsaDelivery::PodeDespachar(de, para, passo);
}

bool CarretoEstado::EmServico(EstadoDoCarreto estado) {
    // This and the two range tests below depend on the enum keeping the job's states together and
    // in order.
    return estado >= GoingToTruck && estado <= ReturningTruck;
}

bool CarretoEstado::ComCarga(EstadoDoCarreto estado) {
    return estado >= Loaded && estado <= AtDropoff;
}

bool CarretoEstado::PrecisaDoCaminhao(EstadoDoCarreto estado) {
    // Leaves out GoingToTruck, where the player has yet to get into the truck.
    return estado >= GoingToPickup && estado <= ReturningTruck;
}

int CarretoEstado::Etapa(EstadoDoCarreto estado) {
    return LinhaDe(estado).Etapa;
}

std::string CarretoEstado::Instrucao(EstadoDoCarreto estado) {
    return LinhaDe(estado).Instrucao;
}

std::string CarretoEstado::Nome(EstadoDoCarreto estado) {
    return LinhaDe(estado).Nome;
}

// The job.

bool CorridaDeCarreto::Valido() const {
    return Transportadora && Caminhao && Origem && Destino;
}

std::string CorridaDeCarreto::Pagamento() const {
    return KelsaEconomia::Carteira::Formatar(m_Centavos);
}

std::string CorridaDeCarreto::NomeDaTransportadora() const {
    // The fallback name keeps the texts readable when the company is gone.
    return Transportadora ? Transportadora->Nome() : "Transportadora";
}

std::string CorridaDeCarreto::NomeDoCaminhao() const {
    return Caminhao ? Caminhao->Nome() : "Caminhão";
}

std::string CorridaDeCarreto::EnderecoDaOrigem() const {
    return Origem ? Origem->Endereco() : "";
}

std::string CorridaDeCarreto::EnderecoDoDestino() const {
    return Destino ? Destino->Endereco() : "";
}

// The dispatcher.

CarretoManager::CarretoManager() : Despachante({k_Dono, k_ChaveDoId, "[Carreto] "}) {
    m_EsperaMinima = 6;
    m_EsperaMaxima = 14;
    m_DescansoAoRecusar = 8;
    m_TempoDaConclusao = 3;
    // Holds until onCreate puts the rates from TabelaDeGanhos in its place.
    m_Tarifa = {90, 18, 80, 450, 26};
}

Ref<CarretoManager> CarretoManager::Instancia() {
    return s_Instancia;
}

FichaDeTrabalho& CarretoManager::Ficha() {
    static Static<std::optional<FichaDeTrabalho>> s_Ficha;
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaCarreto.perfil.");
}

void CarretoManager::onCreate() {
    // The first manager wins. A second one turns itself off before it touches the shared instance.
    if (s_Instancia) {
        Log::warning("[Carreto] Ja existe um CarretoManager na cena (em '{}'). Este, em '{}', foi desligado para nao "
                     "duplicar fretes.",
                     s_Instancia->name(), name());
        return setEnabled(false);
    }
    s_Instancia = this;
    m_Tarifa = KelsaEconomia::TabelaDeGanhos::Carreto();
    m_PorComodo = KelsaEconomia::TabelaDeGanhos::CarretoPorComodo;
    m_Quem.emplace();
}

void CarretoManager::onUpdate() {
    if (m_Estado == Searching || m_Estado == OfferAvailable) {
        // Closing time ends a search or an open offer, but not a job under way, which can still be
        // finished and paid.
        if (!Expediente::Aberto()) return FecharPorHorario("A transportadora fechou. ");
        if (m_Estado == Searching) {
            VeiculosDeTrabalho::PreCarregar(k_Dono);
            if (Time::now() >= m_ProximaOferta) TentarOferecer();
        }
    } else if (m_Estado == Completed) {
        if (Time::now() >= m_VoltarAProcurarEm) Transicionar(Searching);
    } else if (CarretoEstado::EmServico(m_Estado) && HoraDeMedir()) {
        ConferirChegada();
    }
}

void CarretoManager::FecharPorHorario(const char* comeco) {
    const std::string mensagem = Expediente::Mensagem();
    Avisar(comeco + mensagem);
    AvisoDeAcao::Segurar(mensagem, k_TempoDoHorarioNaTarja);
    // FicarOnline also comes here while still Offline, where going offline again would be
    // pointless.
    if (m_Estado != Offline) FicarOffline();
}

bool CarretoManager::Transicionar(EstadoDoCarreto para) {
    const std::string passo = CarretoEstado::Nome(m_Estado) + " -> " + CarretoEstado::Nome(para);
    // Refusal leaves the state and the job untouched, so callers test the result before doing
    // anything that belongs to the new state.
    if (!CarretoEstado::Pode(m_Estado, para)) {
        Log("transicao recusada: " + passo);
        return false;
    }
    // Once the offer is taken or gone, or the job is over, what was said of it would only mislead.
    if (m_Estado == OfferAvailable || (CarretoEstado::EmServico(m_Estado) && !CarretoEstado::EmServico(para)))
        RetirarAvisos();
    m_Estado = para;
    Log(passo);

    if (para == Offline || para == Searching) {
        // The furniture has to be hidden before m_Frete is reset, since the job holds the
        // reference to the truck. This path serves refusing, cancelling, going offline and the end
        // of the pause after a finished job.
        if (m_Frete && m_Frete->Caminhao) m_Frete->Caminhao->Carregado(false);
        LargarOServico();
        VeiculosDeTrabalho::Liberar(k_Dono);
        // Lets the next search log its missing-parts warning once more.
        m_AvisouQueFalta = false;
        m_Frete.reset();
        if (para == Searching) ArmarAOferta();
    } else if (para == OfferAvailable) {
        LimparWaypoint();
    } else if (para == Completed) {
        LimparWaypoint();
        PausarNaConclusao();
    } else if (para == GoingToTruck || para == GoingToPickup || para == GoingToDropoff || para == ReturningTruck) {
        ApontarOAlvo();
    }
    // Clears the wait left from the previous state, so that the new one is measured without delay.
    m_ProximaMedida = 0;
    // Raised last, when the state, the job and the waypoint already agree; a listener that asks
    // for Alvo gets the new target.
    AoMudarEstado.raise(para);
    return true;
}

void CarretoManager::ApontarOAlvo() const {
    if (!m_Frete || !m_Frete->Valido()) return;
    switch (m_Estado) {
    case GoingToTruck:
        // The truck is marked through its transform, the other targets as a fixed position.
        // AtPickup and AtDropoff do not come through here, so the waypoint of the drive stays up.
        return Navegador::ApontarObjeto(k_Dono, m_Frete->Caminhao->transform(), m_CorDoCaminhao, k_WaypointDoCaminhao);
    case GoingToPickup: return Navegador::Apontar(k_Dono, Alvo(), m_CorDaOrigem, k_WaypointDaMudanca);
    case GoingToDropoff: return Navegador::Apontar(k_Dono, Alvo(), m_CorDoDestino, "Waypoint - Destino");
    case ReturningTruck: return Navegador::Apontar(k_Dono, Alvo(), m_CorDaDevolucao, "Waypoint - Transportadora");
    default: return;
    }
}

Vec3 CarretoManager::Alvo() const {
    // Without a valid job the result is the zero vector, which looks like a real place; check the
    // job first, as NoLocal and PertoDoAlvo do.
    if (!m_Frete || !m_Frete->Valido()) return {};
    switch (m_Estado) {
    case GoingToTruck: return m_Frete->Caminhao->Posicao();
    case GoingToPickup:
    case AtPickup: return m_Frete->Origem->Posicao();
    case Loaded:
    case GoingToDropoff:
    case AtDropoff: return m_Frete->Destino->Posicao();
    case ReturningTruck: return m_Frete->Transportadora->Posicao();
    default: return {};
    }
}

float CarretoManager::RaioDoAlvo() const {
    const float piso = math::max(m_RaioDeVeiculo, 0);
    if (!m_Frete || !m_Frete->Valido()) return piso;
    switch (m_Estado) {
    case GoingToPickup:
    // The larger radius counts: an address of radius 5 with m_RaioDeVeiculo at 8 gives 8. The yard
    // uses its own floor of 3 instead and ignores m_RaioDeVeiculo.
    case AtPickup: return math::max(m_Frete->Origem->Raio(), piso);
    case Loaded:
    case GoingToDropoff:
    case AtDropoff: return math::max(m_Frete->Destino->Raio(), piso);
    case ReturningTruck: return math::max(m_Frete->Transportadora->Raio(), k_MenorRaioDoPatio);
    default: return piso;
    }
}

// What the player asks for.

void CarretoManager::FicarOnline() {
    if (Online()) return Log("transicao recusada: " + CarretoEstado::Nome(m_Estado) + " -> Searching");
    if (!Expediente::Aberto()) return FecharPorHorario("A transportadora está fechada. ");
    if (Transicionar(Searching)) Avisar("Você está online para fretes.");
}

void CarretoManager::FicarOffline() {
    if (Transicionar(Offline)) Avisar("Você está offline.");
}

void CarretoManager::Aceitar() {
    if (m_Estado != OfferAvailable) return;
    // Hours and job are checked again because both can change while the offer is on screen. After
    // the move to Searching, the next onUpdate finds the company closed and goes offline.
    if (!Expediente::Aberto()) {
        const std::string mensagem = Expediente::Mensagem();
        Avisar("A transportadora está fechada. " + mensagem);
        AvisoDeAcao::Segurar(mensagem, k_TempoDoHorarioNaTarja);
        Transicionar(Searching);
        return;
    }
    if (!m_Frete || !m_Frete->Valido()) {
        Avisar(k_Indisponivel);
        Transicionar(Searching);
        return;
    }
    // Cancelar is handed over along with the request for the lock. If the lock is not granted, the
    // offer stays open; if the transition then fails, the lock is given back.
    if (!TomarATranca({this, &CarretoManager::Cancelar})) return;
    if (!Transicionar(GoingToTruck)) return LargarOServico();
    Ficha().ContarAceite();
    AvisarDoServico("Frete aceito. Busque o caminhão.");
}

void CarretoManager::Recusar() {
    if (m_Estado != OfferAvailable || !Transicionar(Searching)) return;
    // Comes after the transition, which itself calls ArmarAOferta on entering Searching.
    Descansar();
    Avisar("Frete recusado.");
}

void CarretoManager::Cancelar() {
    // The transition hides the furniture, frees the vehicles and drops the job, so m_Frete must
    // not be used after this line.
    if (!CarretoEstado::EmServico(m_Estado) || !Transicionar(Searching)) return;
    Ficha().ContarCancelamento();
    Descansar();
    Avisar("Frete cancelado.");
}

bool CarretoManager::PodeCarregar() {
    return m_Estado == AtPickup && NoLocal(1);
}

bool CarretoManager::PodeDescarregar() {
    return m_Estado == AtDropoff && NoLocal(1);
}

bool CarretoManager::CaminhaoParado() const {
    return m_Frete && m_Frete->Valido() && m_Frete->Caminhao->Parado();
}

bool CarretoManager::PertoDoAlvo() const {
    return m_Frete && m_Frete->Valido() && m_Frete->Caminhao->DistanciaAte(Alvo()) <= RaioDoAlvo();
}

void CarretoManager::Carregar() {
    if (m_Estado != AtPickup) return;
    // The place is measured again at the moment of the request, since ConferirChegada may have set
    // AtPickup a little earlier.
    if (!NoLocal(1)) return AvisarDoServico("Pare o caminhão no endereço da mudança.");
    if (!Transicionar(Loaded)) return;
    m_Frete->Caminhao->Carregado(true);
    KelsaSom::Som::NoJogador("caixa.pegar", 1);
    KelsaSom::Som::NoJogador("caixa.soltar", 0.8f);
    AvisarDoServico("Móveis carregados.");
    // Loaded lasts only for this call. Going through it gives listeners both changes, and this
    // second step points the waypoint at the destination.
    Transicionar(GoingToDropoff);
}

void CarretoManager::Descarregar() {
    if (m_Estado != AtDropoff) return;
    if (!NoLocal(1)) return AvisarDoServico("Pare o caminhão no endereço de destino.");
    if (!m_Frete || !Transicionar(ReturningTruck)) return;
    KelsaSom::Som::NoJogador("caixa.soltar", 1);
    m_Frete->Caminhao->Carregado(false);
    // Nothing is credited yet: the amount waits here until the truck is returned, and cancelling
    // on the way back goes without pay.
    m_CentavosParaConcluir = m_Frete->Centavos();
    AoConcluir.raise(m_CentavosParaConcluir);
    const std::string pagamento = KelsaEconomia::Carteira::Formatar(m_CentavosParaConcluir);
    AvisarDoServico(pagamento + " a receber na transportadora.");
    Log("descarregado: " + pagamento + " a receber na devolucao");
    AvisarDoServico("Agora devolva o caminhão.");
}

// On the way.

bool CarretoManager::NoLocal(float fator) {
    // A moving truck is not at the place, even inside the radius.
    if (!m_Frete || !m_Frete->Valido() || !m_Frete->Caminhao->Parado()) return false;
    // Arriving uses a factor of 1, while ConferirChegada passes k_FolgaParaSair when it asks
    // whether the truck has left.
    const float raio = RaioDoAlvo() * fator;
    const Vec3 alvo = Alvo();
    if (m_Frete->Caminhao->DistanciaAte(alvo) > raio) return false;
    // The player must be within the same radius as the truck. When there is no player to measure,
    // the truck alone decides.
    return !m_Quem || !m_Quem->Existe() || m_Quem->DistanciaAte(alvo) <= raio;
}

void CarretoManager::ConferirChegada() {
    if (!m_Frete) return;
    if (!m_Frete->Valido()) {
        Avisar(k_Indisponivel);
        // A job that lost its truck, company or an address ends as a cancellation, and is counted
        // as one.
        return Cancelar();
    }
    switch (m_Estado) {
    case GoingToTruck:
        // Getting into the truck is enough here, wherever it stands.
        if (m_Frete->Caminhao->SendoDirigido() && Transicionar(GoingToPickup))
            AvisarDoServico("Caminhão pego. Vá até a mudança.");
        return;
    case GoingToPickup:
        if (NoLocal(1) && Transicionar(AtPickup)) AvisarDoServico("Você chegou na mudança.");
        return;
    case AtPickup:
        // Driving off faster than the stopping speed also fails NoLocal, so the state falls back
        // before the truck is out of the radius.
        if (!NoLocal(k_FolgaParaSair)) Transicionar(GoingToPickup);
        return;
    case GoingToDropoff:
        if (NoLocal(1) && Transicionar(AtDropoff)) AvisarDoServico("Você chegou no destino.");
        return;
    case AtDropoff:
        if (!NoLocal(k_FolgaParaSair)) Transicionar(GoingToDropoff);
        return;
    case ReturningTruck: {
        if (!m_Frete->Transportadora->Guardado(*m_Frete->Caminhao) || !Transicionar(Completed)) return;
        Avisar("Caminhão devolvido. Frete concluído.");
        // Taking the amount and leaving zero means that it can be credited once only.
        const int centavos = std::exchange(m_CentavosParaConcluir, 0);
        {
            // The pay and the app's count of it reach the disk in one save.
            const engine::Settings::OneSave juntos;
            // The job is added to the record only if the wallet accepted the credit.
            if (centavos > 0 && KelsaEconomia::Carteira::CreditarServico(k_Dono, ProximoId(), centavos, k_Dono, true))
                Ficha().ContarServico(centavos);
        }
        VeiculosDeTrabalho::DevolverAgora(k_Dono);
        return;
    }
    default: return;
    }
}

// Offers.

void CarretoManager::TentarOferecer() {
    if (Trabalhos::SemOfertas()) {
        // Tries again in two seconds, without building a job that could not be offered.
        m_ProximaOferta = Time::now() + k_NovaTentativa;
        return;
    }
    std::optional<CorridaDeCarreto> frete = Montar();
    if (!frete) {
        m_ProximaOferta = Time::now() + k_NovaTentativa;
        if (!std::exchange(m_AvisouQueFalta, true))
            Log::warning("[Carreto] nenhum frete pode ser montado: faltam uma CarretoTransportadora com seu patio, um "
                         "CarretoCaminhao e pelo menos dois DeliveryDestination no mapa. Instale o sistema de fretes "
                         "pela ferramenta do editor (Kelsa > Carreto > Instalar).");
        return;
    }
    // Stored before the transition, because listeners of the state change may already read the
    // job.
    m_Frete = std::move(frete);
    if (!Transicionar(OfferAvailable)) return;
    Ficha().ContarOferta();
    AoOferecer.raise(*m_Frete);
    Avisos::Oferecer();
    AvisarDoServico("Novo frete disponível.");
    Log(text::format("frete {0}: {1:0.0} km, {2}", m_Frete->Id, m_Frete->MudancaKm(), m_Frete->Pagamento()));
}

std::optional<CorridaDeCarreto> CarretoManager::Montar() {
    CorridaDeCarreto frete;
    frete.Transportadora = KelsaDelivery::Sortear(CarretoTransportadora::Todas());
    // Has to come before AcharCaminhao, so that the job's vehicles are asked for before a truck is
    // looked for.
    VeiculosDeTrabalho::Garantir(k_Dono);
    if (!frete.Transportadora) return std::nullopt;
    frete.Caminhao = frete.Transportadora->AcharCaminhao();
    if (!frete.Caminhao) return std::nullopt;
    frete.Origem = KelsaDelivery::Sortear(DeliveryDestination::Todos());
    if (!frete.Origem) return std::nullopt;
    frete.Destino = SortearLonge(*frete.Origem);
    if (!frete.Destino) return std::nullopt;

    const int menos = math::max(m_ComodosMinimos, 1);
    const int mais = math::max(m_ComodosMinimos, m_ComodosMaximos);
    // Both ends are repaired first: a minimum of 0 with a maximum of -1 gives exactly one room.
    // With 2 and 5 the call is rangeInt(2, 6), the + 1 being there to include the maximum.
    frete.Comodos = Random::rangeInt(menos, math::max(mais, menos) + 1);
    frete.MetrosAteOrigem = distance(frete.Transportadora->Posicao(), frete.Origem->Posicao());
    frete.MetrosDaMudanca = distance(frete.Origem->Posicao(), frete.Destino->Posicao());
    // Rounded half to even, as the default rounding mode does.
    const float extra = std::nearbyint(math::max(m_PorComodo, 0) * float(frete.Comodos - 1) * 100);
    // The first room is in the base price: at 25 a room, three rooms add 25 * 2 * 100 = 5000
    // cents. The extra is added outside Calcular, so the company's maximum does not cap it.
    frete.m_Centavos = m_Tarifa.Calcular(frete.MetrosDaMudanca, frete.Transportadora->PagamentoMinimo(),
                                         frete.Transportadora->PagamentoMaximo()) +
                       int(extra);
    // Time covers the way to the pickup as well, while the price counts only the move itself.
    frete.Minutos = m_Tarifa.Minutos(frete.MetrosDaMudanca + frete.MetrosAteOrigem);
    frete.Cliente = frete.Origem->SortearCliente();
    frete.Id = ProximoId();
    return frete;
}

Ref<DeliveryDestination> CarretoManager::SortearLonge(const DeliveryDestination& origem) const {
    const Vec3 de = origem.Posicao();
    // Squared to match lengthSquared: a minimum of 300 is compared as 90000. The origin is
    // excluded by identity, which still matters when the minimum is zero.
    const float minimo = m_DistanciaMinimaDaMudanca * m_DistanciaMinimaDaMudanca;
    return KelsaDelivery::Sortear(DeliveryDestination::Todos(), [&](const DeliveryDestination& destino) {
        return &destino != &origem && (destino.Posicao() - de).lengthSquared() >= minimo;
    });
}

} // namespace KelsaCarreto
