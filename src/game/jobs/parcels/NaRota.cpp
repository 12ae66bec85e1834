// A running parcel route: arriving, the banner, loading, the rear doors, the hand-over and the pay.

#include "engine/platform/Settings.h"
#include "game/boot/sound/Som.h"
#include "game/economy/Carteira.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/PecaNoCorpo.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaEncomendas {
namespace {

using namespace KelsaTrabalhos;
using KelsaDelivery::DeliveryDestination;
using enum EstadoDaEncomenda;

constexpr float k_MenorRaioDaPorta = 1.5f;
constexpr float k_PortasAntesDoPacote = 0.15f;
constexpr float k_PegandoOPacote = 0.4f;

} // namespace

// Without a route or depot this falls back to 4, the same floor that the depot's own Raio keeps.
float EncomendasManager::RaioDoPatio() const {
    return m_Rota && m_Rota->Galpao ? m_Rota->Galpao->Raio() : 4;
}

float EncomendasManager::RaioDaParada() const {
    const Ref<DeliveryDestination> parada = m_Rota ? m_Rota->Atual() : nullptr;
    return parada ? math::max(m_RaioDaVan, parada->Raio()) : m_RaioDaVan;
}

// Gives the place the player must reach in the present state. A zero vector stands for no target,
// so read it together with RaioDoAlvo, which is 0 in those states; a new state needs its case in
// both.
Vec3 EncomendasManager::Alvo() const {
    if (!m_Rota || !m_Rota->Valida()) return {};
    switch (m_Estado) {
    case GoingToWarehouse:
    case AtWarehouse:
    case ReturningVan: return m_Rota->Galpao->Posicao();
    case GoingToStop:
    case AtStop:
    case HoldingParcel: return m_Rota->Atual() ? m_Rota->Atual()->Posicao() : Vec3{};
    case AtRearDoors: return m_Rota->Van->PontoDasPortas();
    default: return {};
    }
}

float EncomendasManager::RaioDoAlvo() const {
    if (!m_Rota || !m_Rota->Valida()) return 0;
    switch (m_Estado) {
    case GoingToWarehouse:
    case AtWarehouse:
    case ReturningVan: return RaioDoPatio();
    case GoingToStop:
    case AtStop: return RaioDaParada();
    case AtRearDoors: return m_Rota->Van->RaioDasPortas();
    // The hand-over is done on foot, so the van's radius plays no part: the largest of the walking
    // radius, the stop's own and 1.5 m counts.
    case HoldingParcel: {
        const Ref<DeliveryDestination> parada = m_Rota->Atual();
        return math::max(math::max(m_RaioAPe, parada ? parada->Raio() : 0), k_MenorRaioDaPorta);
    }
    default: return 0;
    }
}

// fator widens the reach for someone already there. Arrival in ConferirChegada uses the plain
// radius, while staying and opening use k_FolgaParaSair, so a small step at the edge doesn't undo
// the state.
bool EncomendasManager::AtrasDaVan(float fator) {
    if (!m_Rota || !m_Rota->Van || !m_Quem->APe()) return false;
    return m_Quem->DistanciaAte(m_Rota->Van->PontoDasPortas()) <= m_Rota->Van->RaioDasPortas() * fator;
}

// The leaving slack is already included, so the button and EntregarPacote agree on the same
// distance, one wider than what RaioDoAlvo reports.
bool EncomendasManager::NaPortaDoCliente() {
    const Ref<DeliveryDestination> parada = m_Rota ? m_Rota->Atual() : nullptr;
    if (!parada || !m_Quem->APe()) return false;
    const float raio = math::max(math::max(m_RaioAPe, parada->Raio()), k_MenorRaioDaPorta) * k_FolgaParaSair;
    return m_Quem->DistanciaAte(parada->Posicao()) <= raio;
}

// Moves the route on by distance and by the van's condition, looking just at the present state's
// case. An invalid route is cancelled even while the door sequence runs; the other checks wait for
// it. HoldingParcel has no case: it ends through EntregarPacote or PacoteSaiuDasMaos.
void EncomendasManager::ConferirChegada() {
    if (!m_Rota) return;
    if (!m_Rota->Valida()) {
        Avisar(k_Indisponivel);
        return Cancelar();
    }
    if (m_Ocupado) return;
    RotaDeEncomendas& rota = *m_Rota;
    VanDeEncomendas& van = *rota.Van;
    switch (m_Estado) {
    case GoingToWarehouse:
        if (m_Quem->DistanciaAte(rota.Galpao->Posicao()) <= RaioDoPatio()) Transicionar(AtWarehouse);
        return;
    case AtWarehouse:
        // Loading alone doesn't start the route; someone must also be driving the van. Once it is
        // loaded, walking out of the yard no longer returns the state to GoingToWarehouse.
        if (van.Carregada() && van.SendoDirigida()) {
            if (Transicionar(GoingToStop))
                AvisarDoServico("Rota iniciada. " + std::to_string(rota.Total()) + " paradas.");
        } else if (!van.Carregada() && m_Quem->DistanciaAte(rota.Galpao->Posicao()) > RaioDoPatio() * k_FolgaParaSair) {
            Transicionar(GoingToWarehouse);
        }
        return;
    case GoingToStop:
        if (van.Parada() && van.DistanciaAte(rota.Atual()->Posicao()) <= RaioDaParada()) Transicionar(AtStop);
        return;
    case AtStop:
        // Standing at the rear doors is tested before the van's own position, so it wins when both
        // could apply.
        if (m_Quem->APe() && m_Quem->DistanciaAte(van.PontoDasPortas()) <= van.RaioDasPortas())
            Transicionar(AtRearDoors);
        else if (!van.Parada() || van.DistanciaAte(rota.Atual()->Posicao()) > RaioDaParada() * k_FolgaParaSair)
            Transicionar(GoingToStop);
        return;
    case AtRearDoors:
        if (!AtrasDaVan(k_FolgaParaSair)) Transicionar(AtStop);
        return;
    case ReturningVan:
        if (rota.Galpao->Guardada(rota.Van)) PagarEFechar();
        return;
    default: return;
    }
}

void EncomendasManager::AtualizarATarja() {
    // While m_Ocupado is set, the door sequence writes its own texts and this must not replace
    // them.
    if (m_Ocupado || !m_Rota || !EncomendaEstado::EmRota(m_Estado)) return;
    const RotaDeEncomendas& rota = *m_Rota;
    // The texts that name a place are made again only when the place changes, not at every check.
    const auto composto = [&](int variante, auto compor) -> const std::string& {
        // Packs state, variant and stops done into one number. A state of value 5, variant 1 and 2
        // stops done give (5 * 3 + 1) * 1000 + 2 = 16002. Keys stay distinct while variants run
        // from 0 to 2 and Feitas stays under 1000.
        const int chave = (int(m_Estado) * 3 + variante) * 1000 + rota.Feitas();
        if (chave != m_ChaveDaTarja) {
            m_ChaveDaTarja = chave;
            m_TextoDaTarja = compor();
        }
        return m_TextoDaTarja;
    };
    switch (m_Estado) {
    case GoingToWarehouse:
        return AvisoDeAcao::Dizer(composto(
            0, [&] { return "Vá até o galpão " + (rota.Galpao ? rota.Galpao->Nome() : "") + " e pegue a van."; }));
    case AtWarehouse:
        if (rota.Van && rota.Van->Carregada())
            return AvisoDeAcao::Dizer("Van carregada. Entre nela para iniciar a rota.");
        return AvisoDeAcao::Pedir("Você está no galpão. Carregue os pacotes na van.", "CARREGAR A VAN",
                                  {this, &EncomendasManager::CarregarNoGalpao});
    case GoingToStop:
        return AvisoDeAcao::Dizer(composto(0, [&] {
            return "Parada " + std::to_string(rota.Feitas() + 1) + " de " + std::to_string(rota.Total()) + ": " +
                   rota.EnderecoAtual();
        }));
    case AtStop: return AvisoDeAcao::Dizer("Chegou. Desça da van e vá até as portas de trás.");
    case AtRearDoors:
        return AvisoDeAcao::Pedir("Você está atrás da van.", "ABRIR E PEGAR O PACOTE",
                                  {this, &EncomendasManager::AbrirEPegar});
    case HoldingParcel:
        if (NaPortaDoCliente())
            return AvisoDeAcao::Pedir(composto(0, [&] { return "Cliente: " + rota.ClienteAtual(); }), "ENTREGAR PACOTE",
                                      {this, &EncomendasManager::EntregarPacote});
        // Away from the client's door the same button text is shown with a null action, so
        // pressing it has nothing to call.
        if (m_Quem->APe())
            return AvisoDeAcao::Pedir(
                composto(1, [&] { return "Leve o pacote até a marca de " + rota.EnderecoAtual() + "."; }),
                "ENTREGAR PACOTE", nullptr);
        return AvisoDeAcao::Pedir(
            composto(2, [&] { return "Desça do veículo e leve o pacote até " + rota.EnderecoAtual() + "."; }),
            "ENTREGAR PACOTE", nullptr);
    case ReturningVan: return AvisoDeAcao::Dizer("Todas entregues. Devolva a van no galpão para receber.");
    default: return;
    }
}

// Checks state and distance again, since the player may have moved after the button appeared. The
// state stays AtWarehouse: ConferirChegada starts the route when the loaded van is driven.
void EncomendasManager::CarregarNoGalpao() {
    if (m_Estado != AtWarehouse || m_Ocupado || !m_Rota || !m_Rota->Valida()) return;
    if (m_Quem->DistanciaAte(m_Rota->Galpao->Posicao()) > RaioDoPatio() * k_FolgaParaSair)
        return NaoDeu("Chegue mais perto do galpão para carregar.");
    m_Rota->Van->SetCarregada(true);
    m_Rota->Van->MostrarAdesivo(true);
    AvisarDoServico("Van carregada. Entre nela.");
    Log("van carregada no galpao");
}

// The parcel.

void EncomendasManager::AbrirEPegar() {
    if (m_Estado != AtRearDoors || m_Ocupado) return;
    if (!m_Quem->APe()) return NaoDeu("Desça da van para pegar o pacote.");
    if (!AtrasDaVan(k_FolgaParaSair)) return NaoDeu("Chegue nas portas de trás da van.");
    m_Sequencia = startRoutine(SequenciaDaPorta());
}

// Runs over several frames with m_Ocupado set, which blocks a second press and the arrival checks.
// Each way out of the coroutine must clear it, or the route would stay stuck.
Routine EncomendasManager::SequenciaDaPorta() {
    m_Ocupado = true;
    const Ref<VanDeEncomendas> van = m_Rota ? m_Rota->Van : nullptr;
    if (!van) {
        m_Ocupado = false;
        co_return;
    }
    AvisoDeAcao::Dizer("Abrindo a porta...");
    // Portas returns a time to wait for the doors. If that were 0.6 s, the parcel would reach the
    // hands after 0.75 s plus the 0.4 s of picking it up.
    const float abrindo = van->Portas(true) + k_PortasAntesDoPacote;
    Routine esperaDaPorta = Esperar(abrindo);
    co_await esperaDaPorta;
    AvisoDeAcao::Dizer("Pegando o pacote...");
    const float pegando = k_PegandoOPacote;
    Routine esperaDoPacote = Esperar(pegando);
    co_await esperaDoPacote;
    // Frames have passed since the first check, and the van may have gone in the meantime.
    if (!van) {
        m_Ocupado = false;
        co_return;
    }
    PorOPacoteNasMaos(van);
    KelsaSom::Som::NoJogador("caixa.pegar", 1);
    van->Portas(false);
    AvisarDoServico("Pacote na mão. Leve até o cliente.");
    Transicionar(HoldingParcel);
    // Must come before AtualizarATarja, which returns at once while m_Ocupado is set and would
    // leave the old text on the banner.
    m_Ocupado = false;
    m_Sequencia = nullptr;
    AtualizarATarja();
}

// Counts unscaled time, so the wait goes on when game time is slowed or stopped. Zero or a
// negative value ends it without waiting a frame.
Routine EncomendasManager::Esperar(float segundos) {
    float falta = segundos;
    while (falta > 0) {
        co_await nextFrame();
        falta -= Time::unscaledDelta();
    }
}

// Prefers the player's hands and falls back to the prop on the body when they are absent or
// refuse. m_PacoteNasMaos is true just in the first case; with neither, nothing is shown and the
// delivery still goes on.
void EncomendasManager::PorOPacoteNasMaos(const Ref<VanDeEncomendas>& van) {
    if (m_Maos) {
        m_PacoteNasMaos = m_Maos->Pegar(MoldeDoPacote(van), false);
        if (m_PacoteNasMaos) return;
    }
    if (!m_Pacote) return;
    // The body prop takes the parcel's own look, the first time it is built.
    if (!m_Pacote->m_Modelo) m_Pacote->m_Modelo = MoldeDoPacote(van);
    m_Pacote->Mostrar(true);
}

void EncomendasManager::TirarOPacote() {
    // Cleared before Largar, so that if dropping the box leads to PacoteSaiuDasMaos, that call
    // finds nothing to do and a delivery isn't mistaken for a lost parcel.
    m_PacoteNasMaos = false;
    if (m_Maos && m_Maos->Segurando()) m_Maos->Largar();
    if (m_Pacote) m_Pacote->Mostrar(false);
}

// For a parcel that leaves the hands without being delivered. The exchange makes repeated calls
// harmless, and going back to AtStop lets the player fetch it again at the rear doors.
void EncomendasManager::PacoteSaiuDasMaos() {
    if (!std::exchange(m_PacoteNasMaos, false)) return;
    if (m_Estado == HoldingParcel && Transicionar(AtStop))
        AvisarDoServico("O pacote voltou para a van. Pegue de novo nas portas de trás.");
}

void EncomendasManager::EntregarPacote() {
    if (m_Estado != HoldingParcel || m_Ocupado || !m_Rota) return;
    if (!m_Quem->APe()) return NaoDeu("Entregue a pé, não de dentro do veículo.");
    if (!NaPortaDoCliente()) return NaoDeu("Chegue na porta do cliente.");
    TirarOPacote();
    KelsaSom::Som::NoJogador("caixa.soltar", 1);
    // Copied before Marcar, since afterwards the current client may already be that of the next
    // stop.
    const std::string cliente = m_Rota->ClienteAtual();
    const bool outra = m_Rota->Marcar();
    // The clients' names end in an initial and its full stop, which ends the sentence too.
    const std::string_view nome = std::string_view(cliente).substr(0, cliente.size() - cliente.ends_with('.'));
    // A client stored as "Loja B." loses its last full stop, so the message reads "Entregue para
    // Loja B." and not with two. A name without one, or an empty one, is left as it is.
    AvisarDoServico("Entregue para " + std::string(nome) + ". " + m_Rota->Progresso() + ".");
    Log("entregue " + m_Rota->Progresso());
    if (outra) {
        Transicionar(GoingToStop);
        return;
    }
    if (m_Rota->Van) m_Rota->Van->SetCarregada(false);
    Transicionar(ReturningVan);
}

// The change to Completed comes before the credit, so a refused transition pays nothing. Id and
// amount are read first and the rest no longer needs m_Rota.
void EncomendasManager::PagarEFechar() {
    const int id = m_Rota->Id, centavos = m_Rota->Centavos();
    if (!Transicionar(Completed)) return;
    bool pago = false;
    {
        // The pay and the app's count of it reach the disk in one save.
        const engine::Settings::OneSave juntos;
        // A false result is taken as this route id having been paid before: no count, no notice
        // and no AoConcluir. The van is still handed back and the job still pauses.
        pago = KelsaEconomia::Carteira::CreditarServico(k_Dono, id, centavos, "Pacote Express", true);
        if (pago) Ficha().ContarServico(centavos);
    }
    if (pago) {
        const std::string pagamento = KelsaEconomia::Carteira::Formatar(centavos);
        Avisar("Rota concluída. + " + pagamento + " recebido.");
        AoConcluir.raise(centavos);
        Log("rota paga: " + pagamento);
    } else {
        Log("rota " + std::to_string(id) + " ja estava paga: nada creditado");
    }
    VeiculosDeTrabalho::DevolverAgora(k_Dono);
    PausarNaConclusao();
}

} // namespace KelsaEncomendas
