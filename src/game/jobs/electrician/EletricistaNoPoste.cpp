// The work at each pole: arrivals checked ten times a second, the banner's line, the ladder taken from the roof, leaned
// on the pole, climbed and brought back, the power panel at the top, and the pay once the car is back.

#include "game/boot/sound/Som.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/electrician/EletricistaManager.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/PainelDeEnergia.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

namespace KelsaEletricista {

using namespace KelsaTrabalhos;
using enum EstadoDoEletricista;

namespace {

// Three sources drive the shift's state here: ConferirChegada polls positions, the banner's
// buttons call methods such as PegarEscada and Subir, and the ladder anchor raises events during a
// climb. AtualizarATarja turns the resulting state into the banner's text, button and waypoint.
// m_Ocupado holds off polled moves while a short routine handles the ladder, and
// m_ChamadoResolvido says whether the panel at this pole is done. The anchor has to be subscribed
// before a climb starts, and the call has to be marked before ProximoOuVoltar looks for the next
// one. Money is counted at the panel but credited in one sum by FecharOTurno.
constexpr const char* k_SemAncora =
    "Este poste não tem a âncora da escada. Rode Tools/Eletricista/Instalar sistema de eletricista.";

} // namespace

// Callers pass folga 1 to enter a state and 1.35 to stay in it, so a player on the edge doesn't
// flicker between two states. With a radius of 2, he is in at 2.0 and out past 2.7. Without a
// shift or car, or off foot, the answer is false.
bool EletricistaManager::NoPontoDaEscadaDoCarro(float folga) {
    if (!m_Turno || !m_Turno->Carro || !m_Quem->APe()) return false;
    return m_Quem->DistanciaAte(m_Turno->Carro->PontoDaEscada()) <= m_Turno->Carro->RaioDaEscada() * folga;
}

// Measured from the player to the ladder's foot, not to the pole itself. False when there is no
// current pole or the player is not on foot.
bool EletricistaManager::NoPeDaEscada(float folga) {
    const Ref<PosteDeEnergia> poste = PosteAtual();
    return poste && m_Quem->APe() && m_Quem->DistanciaAte(poste->PontoDaEscada()) <= poste->RaioAPe() * folga;
}

// With exigirParado a moving car counts as not there, so driving past the pole doesn't count as an
// arrival. A missing pole or car also gives false, which ConferirChegada treats like a car that
// has left.
bool EletricistaManager::CarroNoPoste(float folga, bool exigirParado) {
    const Ref<PosteDeEnergia> poste = PosteAtual();
    const Ref<CarroDoEletricista> carro = m_Turno ? m_Turno->Carro : nullptr;
    if (!poste || !carro || (exigirParado && !carro->Parado())) return false;
    // The manager's radius overrides the pole's own once it is above 0.5. The default of 0 leaves
    // each pole its own reach.
    const float raio = m_RaioDoCarroNoPoste > 0.5f ? m_RaioDoCarroNoPoste : poste->RaioDoCarro();
    return carro->DistanciaAte(poste->PontoDaEscada()) <= raio * folga;
}

namespace {

/// The banner's line re-points the waypoint ten times a second; one already there is left as it is.
bool JaAponta(std::string_view nome) {
    // The owner is compared too, so a waypoint set by another job under the same name is not taken
    // for ours.
    return Navegador::Apontando() && Navegador::Dono() == EletricistaManager::k_Dono && Navegador::Nome() == nome;
}

} // namespace

Vec3 EletricistaManager::ParadaNoPoste(PosteDeEnergia& poste) {
    // The pole stands on the pavement, its ladder's foot a few metres off the lane: a line that ended there led the
    // car up the kerb. It ends in the street beside it, well within the car's reach of the pole.
    const Vec3 pe = poste.PosicaoNoChao();
    // Starts at the pole's foot, which is also the answer when there is no street network or no
    // street edge within reach.
    Vec3 naRua = pe;
    KelsaMapa::RedeDeRuas* rede = KelsaMapa::RedeDeRuas::Atual();
    // The search reaches 60% of the car's radius, capped at 10: a radius of 12 searches 7.2, a
    // radius of 20 searches 10 and not 12. Staying below the full radius leaves the driver some
    // margin when he stops at the end of the line.
    if (!rede || !rede->BeiraDaRua(pe, std::min(poste.RaioDoCarro() * 0.6f, 10.0f), naRua)) return pe;
    return naRua;
}

void EletricistaManager::Apontar(Vec3 ponto, Color cor, std::string_view nome) {
    // The name alone is not enough: "Waypoint - Carro" is used both for a marker that follows the
    // car and for a fixed point beside it. While m_WaypointSegue is set the marker is still
    // following, so it has to be pointed again.
    if (JaAponta(nome) && !m_WaypointSegue && distance(Navegador::Alvo(), ponto) <= 0.01f) return;
    Navegador::Apontar(k_Dono, ponto, cor, nome);
    // The waypoint is now a fixed point. Clearing this makes the next GoingToPole banner with a
    // parked car call ApontarObjeto again.
    m_WaypointSegue = nullptr;
}

// The model in the hands is optional. Without it the ladder's states run the same, with nothing
// shown.
void EletricistaManager::SegurarAEscada(bool segurar) {
    if (m_EscadaNasMaos) m_EscadaNasMaos->Mostrar(segurar);
}

void EletricistaManager::Pedir(std::string_view texto, std::string_view rotulo, void (EletricistaManager::*acao)()) {
    AvisoDeAcao::Pedir(texto, rotulo, {this, acao});
}

// Makes at most one move per call, from the state found on entry. A car that arrives with the
// player already beside the ladder's point therefore needs two checks to reach AtLadderRack.
void EletricistaManager::ConferirChegada() {
    if (!m_Turno) return;
    if (!m_Turno->Valido()) {
        // Ended first: the end clears the banner, and the player should read why.
        Cancelar();
        return Avisar("Esse turno não está mais disponível.");
    }
    // A pick-up or put-away routine is waiting and will change the state itself. Moving it here
    // would leave the routine to finish from a state it did not start in. The validity check above
    // still runs meanwhile.
    if (m_Ocupado) return;
    // Fetched once for the three on-ladder states below; it may be null, which they treat as a
    // climb that is over.
    const Ref<EscadaDriveSource> ancora = AncoraAtual();
    switch (m_Estado) {
    case GoingToCompany:
        if (NaEmpresa(1)) Transicionar(AtCompany);
        return;
    case AtCompany:
        if (!NaEmpresa(k_FolgaParaSair)) Transicionar(GoingToCompany);
        return;
    case GoingToPole:
        if (CarroNoPoste(1, true)) Transicionar(AtPole);
        return;
    case AtPole:
        // The car must also stay parked: moving it sends the shift back to GoingToPole even within
        // the radius.
        if (!CarroNoPoste(k_FolgaParaSair, true)) return void(Transicionar(GoingToPole));
        if (m_Quem->APe() && NoPontoDaEscadaDoCarro(1)) Transicionar(AtLadderRack);
        return;
    case AtLadderRack:
        // Falls back to AtPole, not further. The car's own position is checked again there on the
        // next call.
        if (!m_Quem->APe() || !NoPontoDaEscadaDoCarro(k_FolgaParaSair)) Transicionar(AtPole);
        return;
    case CarryingLadder:
        // Getting into a vehicle with the ladder in hand puts it back on the roof, so the player
        // has to fetch it again.
        if (!m_Quem->APe()) {
            GuardarEscadaNoCarro();
            Transicionar(AtPole);
            Avisar("A escada voltou para o teto do carro.");
        } else if (NoPeDaEscada(1)) {
            EncostarEscadaNoPoste();
            Transicionar(LadderPlaced);
            Avisar("Escada no lugar. Suba para chegar ao painel.");
        }
        return;
    case LadderPlaced:
        // A wider reach than on arrival, and the car may be moving: with a radius of 10 the ladder
        // is abandoned past 20.25. Repositioning the car near the pole therefore doesn't undo the
        // work.
        if (!CarroNoPoste(2.025f, false)) {
            GuardarEscadaNoCarro();
            // The climb events are dropped before leaving, so this pole's anchor can't move the
            // state once the player is on his way elsewhere.
            DesassinarAncora();
            Transicionar(GoingToPole);
            Avisar("Você esqueceu a escada! Ela foi guardada no carro.");
        }
        return;
    case Climbing:
    case AtTop:
    case Descending:
        // Catches a climb that stopped while the state still says the player is on the ladder. The
        // panel is closed with it, or it would stay open over a player standing on the ground.
        if (!ancora || !ancora->EmUso()) {
            if (const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia(); painel && painel->Aberto())
                painel->Fechar();
            Transicionar(LadderPlaced);
        }
        return;
    case ReturningLadder:
        // The call is already marked as attended here, so boarding a vehicle stands in for the
        // GUARDAR button and the shift moves on without the half-second wait.
        if (!m_Quem->APe()) {
            GuardarEscadaNoCarro();
            Avisar("A escada voltou para o teto do carro.");
            ProximoOuVoltar();
        }
        return;
    case ReturningCar:
        // The shift is paid when the company reports this very car as put away, not when the
        // player merely gets near.
        if (m_Turno->Empresa && m_Turno->Empresa->Guardado(m_Turno->Carro)) FecharOTurno();
        return;
    default: return;
    }
}

// Each branch sets one line and at most one button. Texts made by Escrever are views into the
// shared m_Texto, so a second Escrever before the first text is used would overwrite it.
void EletricistaManager::AtualizarATarja() {
    const ChamadoDeEnergia* chamado = ChamadoAtual();
    const std::string_view endereco = chamado ? std::string_view(chamado->Endereco) : "o poste";
    const Ref<CarroDoEletricista> carro = m_Turno ? m_Turno->Carro : nullptr;
    const Ref<PosteDeEnergia> poste = PosteAtual();
    switch (m_Estado) {
    case GoingToCompany: {
        const Ref<EmpresaDeEnergia> empresa = m_Turno ? m_Turno->Empresa : nullptr;
        return AvisoDeAcao::Dizer(
            Escrever("Vá até a {} e pegue o carro da companhia.", empresa ? std::string_view(empresa->Nome()) : ""));
    }
    case AtCompany:
        return Pedir("Você está na companhia. Veja os alertas no celular ou inicie por aqui.", "INICIAR ATENDIMENTO",
                     &EletricistaManager::Iniciar);
    case GoingToPole: {
        // Numbers the call being worked on: with 1 done out of 3 it reads "Chamado 2 de 3".
        // Without a shift it falls back to 1.
        const int n = m_Turno && m_Turno->Total() > 0 ? m_Turno->Feitos() + 1 : 1;
        const int total = m_Turno ? m_Turno->Total() : 0;
        std::string_view texto;
        // While the car is being driven the waypoint leads to the street by the pole. Once it
        // stands empty, the waypoint leads back to the car.
        if (!carro || carro->SendoDirigido()) {
            if (poste) Apontar(ParadaNoPoste(*poste), m_CorDoPoste, "Waypoint - Poste");
            texto = Escrever("Chamado {} de {}: dirija até {}.", n, total, endereco);
        } else {
            // It follows the car by itself once pointed.
            if (!JaAponta("Waypoint - Carro") || m_WaypointSegue != carro->transform()) {
                Navegador::ApontarObjeto(k_Dono, carro->transform(), m_CorDoCarro, "Waypoint - Carro");
                m_WaypointSegue = carro->transform();
            }
            texto = Escrever("Chamado {} de {}: pegue o carro e vá até {}.", n, total, endereco);
        }
        // Giving up the shift is offered on foot only; at the wheel the same line appears without
        // a button.
        if (m_Quem->APe()) return Pedir(texto, "DESISTIR DO TURNO", &EletricistaManager::Cancelar);
        return AvisoDeAcao::Dizer(texto);
    }
    case AtPole:
        if (carro) Apontar(carro->PontoDaEscada(), m_CorDoCarro, "Waypoint - Escada");
        return AvisoDeAcao::Dizer("Chegou. Desça e vá até a lateral esquerda traseira do carro para pegar a escada.");
    case AtLadderRack:
        if (carro) Apontar(carro->PontoDaEscada(), m_CorDoCarro, "Waypoint - Escada");
        return Pedir("A escada está no teto do carro.", "PEGAR A ESCADA", &EletricistaManager::PegarEscada);
    case CarryingLadder: return AvisoDeAcao::Dizer(Escrever("Leve a escada até o poste em {}.", endereco));
    case LadderPlaced: {
        const Ref<EscadaDriveSource> ancora = AncoraAtual();
        if (ancora && ancora->Indo()) return AvisoDeAcao::Dizer("Indo até a escada...");
        // The button is hidden past the same 1.35 reach that Subir checks, so what is offered and
        // what is accepted agree.
        if (!NoPeDaEscada(k_FolgaParaSair)) return AvisoDeAcao::Dizer("Volte ao pé da escada para subir.");
        return Pedir("Escada encostada no poste.", "SUBIR", &EletricistaManager::Subir);
    }
    case Climbing: return AvisoDeAcao::Dizer("Subindo...");
    case AtTop: {
        const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia();
        // "DESCER" names getting off a vehicle elsewhere; down the ladder it has its own translation.
        if (m_ChamadoResolvido)
            return AvisoDeAcao::PedirNoContexto("escada", "Energia restabelecida!", "DESCER",
                                                {this, &EletricistaManager::Descer});
        if (painel && painel->Aberto()) return AvisoDeAcao::Dizer("Resolva o painel para restabelecer a energia.");
        if (painel) return Pedir("Você chegou ao painel do poste.", "ABRIR O PAINEL", &EletricistaManager::AbrirPainel);
        // With no panel in the scene the player would be stuck at the top, so the way down is
        // offered at once. Descer makes the same exception.
        return AvisoDeAcao::PedirNoContexto("escada", "O painel de energia não está instalado na cena.", "DESCER",
                                            {this, &EletricistaManager::Descer});
    }
    case Descending: return AvisoDeAcao::Dizer("Descendo...");
    case ReturningLadder:
        if (carro) Apontar(carro->PontoDaEscada(), m_CorDoCarro, "Waypoint - Carro");
        if (!NoPontoDaEscadaDoCarro(k_FolgaParaSair)) return AvisoDeAcao::Dizer("Leve a escada de volta ao carro.");
        return Pedir("Você está ao lado do carro.", "GUARDAR A ESCADA", &EletricistaManager::GuardarEscada);
    case ReturningCar: return AvisoDeAcao::Dizer("Todos os chamados atendidos. Devolva o carro na companhia.");
    default: return;
    }
}

// The state is checked again because the banner's button can outlive the situation it was drawn
// for. The distance uses the wider reach that keeps AtLadderRack, so a button on screen is not
// refused just past the inner radius.
void EletricistaManager::PegarEscada() {
    if (m_Estado != AtLadderRack || m_Ocupado) return;
    if (!m_Quem->APe()) return Recusa("Desça do carro para pegar a escada.");
    if (!NoPontoDaEscadaDoCarro(k_FolgaParaSair)) return Recusa("Chegue na lateral esquerda traseira do carro.");
    m_Sequencia = startRoutine(PegarAEscadaDoCarro());
}

Routine EletricistaManager::PegarAEscadaDoCarro() {
    m_Ocupado = true;
    AvisoDeAcao::Dizer("Pegando a escada...");
    Routine espera = Esperar(0.5f);
    co_await espera;
    // The shift may have changed during the wait, so the car is looked up again instead of being
    // kept from before.
    if (m_Turno && m_Turno->Carro) m_Turno->Carro->MostrarEscadaNoTeto(false);
    SegurarAEscada(true);
    KelsaSom::Som::NoJogador("escada.pegar", 1);
    Avisar("Escada nas mãos. Leve até o poste.");
    Transicionar(CarryingLadder);
    // Released after the state is CarryingLadder. Earlier, a check could still act on AtLadderRack
    // with the ladder already in hand.
    m_Ocupado = false;
    m_Sequencia = nullptr;
}

// Moves the ladder from hands to pole, then arms the anchor and listens to it. The state change is
// left to the caller.
void EletricistaManager::EncostarEscadaNoPoste() {
    SegurarAEscada(false);
    const Ref<PosteDeEnergia> poste = PosteAtual();
    if (!poste) return;
    KelsaSom::Som::TocarEm("escada.colocar", poste->transform()->position() + Vec3::up() * 1.5f, 1, 30,
                           KelsaSom::CategoriaDeSom::Efeitos);
    poste->MostrarEscada(true);
    if (const Ref<EscadaDriveSource> ancora = poste->Ancora()) {
        ancora->Armar(true);
        AssinarAncora(ancora);
    }
}

// Undoes every place the ladder can be: out of the hands, off the current pole with its anchor
// disarmed, and back on the roof. It can be called from any of those situations, and missing
// objects are skipped.
void EletricistaManager::GuardarEscadaNoCarro() {
    SegurarAEscada(false);
    if (const Ref<PosteDeEnergia> poste = PosteAtual()) {
        poste->MostrarEscada(false);
        if (const Ref<EscadaDriveSource> ancora = poste->Ancora()) ancora->Armar(false);
    }
    if (m_Turno && m_Turno->Carro) m_Turno->Carro->MostrarEscadaNoTeto(true);
}

void EletricistaManager::AssinarAncora(Ref<EscadaDriveSource> ancora) {
    // Already listening to this one. Adding the handlers again would run each of them twice per
    // climb.
    if (ancora == m_AncoraAssinada && ancora) return;
    // One anchor is listened to at a time, so the previous one is released before the new one is
    // taken. A null argument ends here with nothing subscribed.
    DesassinarAncora();
    if (!ancora) return;
    ancora->AoComecar.add(this, &EletricistaManager::AoComecarASubida);
    ancora->AoChegarNoTopo.add(this, &EletricistaManager::AoChegarNoTopo);
    ancora->AoTerminar.add(this, &EletricistaManager::AoTerminarASubida);
    m_AncoraAssinada = ancora;
}

void EletricistaManager::DesassinarAncora() {
    if (m_AncoraAssinada) {
        m_AncoraAssinada->AoComecar.remove(this, &EletricistaManager::AoComecarASubida);
        m_AncoraAssinada->AoChegarNoTopo.remove(this, &EletricistaManager::AoChegarNoTopo);
        m_AncoraAssinada->AoTerminar.remove(this, &EletricistaManager::AoTerminarASubida);
    }
    m_AncoraAssinada = nullptr;
}

void EletricistaManager::Subir() {
    if (m_Estado != LadderPlaced || m_Ocupado) return;
    if (!m_Quem->APe()) return Recusa("Desça do veículo para subir.");
    if (!NoPeDaEscada(k_FolgaParaSair)) return Recusa("Chegue ao pé da escada.");
    const Ref<EscadaDriveSource> ancora = AncoraAtual();
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!ancora || !jogador) return Recusa(k_SemAncora);
    // EncostarEscadaNoPoste normally did this already. Repeating it before the climb guarantees
    // that AoComecar finds its handler, without which the state would stay at LadderPlaced.
    AssinarAncora(ancora);
    // The player is already walking to the ladder, so a second press is ignored.
    if (ancora->Indo()) return;
    ancora->Armar(true);
    // Success changes no state here: AoComecarASubida does that when the climb really begins.
    if (!ancora->Subir(jogador)) NaoDeu("Não deu para subir agora. Tente de novo.");
}

void EletricistaManager::AoComecarASubida() {
    if (m_Estado == LadderPlaced) Transicionar(Climbing);
}

void EletricistaManager::AoChegarNoTopo() {
    if (m_Estado != Climbing || !Transicionar(AtTop)) return;
    const ChamadoDeEnergia* chamado = ChamadoAtual();
    // Happens when a climb was interrupted after the panel was solved. The player just has to come
    // down; opening the panel again would count the same service twice.
    if (chamado && chamado->Feito) {
        m_ChamadoResolvido = true;
        return Avisar("Este poste já foi religado. Desça.");
    }
    m_ChamadoResolvido = false;
    const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia();
    if (!painel)
        return Avisar("O painel de energia não está na cena: rode Tools/Eletricista/Instalar sistema de eletricista.");
    // Hands over the callback that leads to AoResolverOPainel. If the player closes the panel
    // unsolved, AbrirPainel brings it back with Reabrir.
    painel->Abrir("Poste - " + (chamado ? chamado->Endereco : std::string("sem endereço")),
                  {this, &EletricistaManager::AoResolverOPainel}, nullptr);
}

void EletricistaManager::AbrirPainel() {
    if (m_Estado != AtTop || m_ChamadoResolvido) return;
    if (const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia()) return painel->Reabrir();
    Recusa("O painel de energia não está na cena. Rode Tools/Eletricista/Instalar sistema de eletricista.");
}

// Records the result and announces the amount, but credits nothing to the wallet. A late answer is
// dropped once the player has left the top or the shift is gone.
void EletricistaManager::AoResolverOPainel(int erros) {
    ChamadoDeEnergia* chamado = m_Turno ? m_Turno->Atual() : nullptr;
    if (m_Estado != AtTop || !chamado) return;
    // Stored before the amount is asked for, so that the discount can take the errors into
    // account.
    chamado->Erros = erros;
    m_ChamadoResolvido = true;
    chamado->Feito = true;
    const int centavos = chamado->CentavosComDesconto();
    Ficha().ContarServico(centavos);
    const std::string dinheiro = KelsaEconomia::Carteira::Formatar(centavos);
    // The ending depends on the errors: 0 gives just a full stop, 1 gives " (1 erro no painel).",
    // 3 gives " (3 erros no painel).".
    Avisar("Energia religada. " + dinheiro + " a receber" +
           (erros <= 0 ? std::string(".")
                       : " (" + std::to_string(erros) + (erros == 1 ? " erro" : " erros") + " no painel)."));
    AoConcluirChamado.raise(centavos);
    Log("chamado " + std::to_string(chamado->Id) + " resolvido: " + dinheiro + " (" + std::to_string(erros) +
        " erros) a receber no fim");
}

void EletricistaManager::Descer() {
    // Leaving with the panel unsolved is refused, unless there is no panel in the scene to solve.
    if (m_Estado != AtTop || (!m_ChamadoResolvido && PainelDeEnergia::Instancia())) return;
    const Ref<EscadaDriveSource> ancora = AncoraAtual();
    // The state moves to Descending after the anchor accepts. On refusal it stays at AtTop and the
    // button can be pressed again.
    if (ancora && ancora->Descer()) {
        Transicionar(Descending);
        return;
    }
    Recusa("Não deu para descer agora. Tente de novo.");
}

// One event covers both endings. A complete end while Descending finishes the call; anything else
// on the ladder returns to LadderPlaced for another try.
void EletricistaManager::AoTerminarASubida(bool completo) {
    if (const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia(); painel && painel->Aberto()) painel->Fechar();
    if (completo && m_Estado == Descending) {
        // The pole is cleared before Marcar, because after it the current call, and the pole with
        // it, is the next one.
        if (const Ref<PosteDeEnergia> poste = PosteAtual()) {
            poste->MostrarEscada(false);
            if (const Ref<EscadaDriveSource> ancora = poste->Ancora()) ancora->Armar(false);
        }
        DesassinarAncora();
        SegurarAEscada(true);
        if (m_Turno) m_Turno->Marcar();
        FecharAZona();
        // Reset for the next pole; left true, its banner would offer the way down as if the power
        // were already back.
        m_ChamadoResolvido = false;
        if (Transicionar(ReturningLadder)) Avisar("Chamado atendido. Leve a escada de volta ao carro.");
        return;
    }
    if (EletricistaEstado::NaEscada(m_Estado) && Transicionar(LadderPlaced))
        Avisar("A subida foi interrompida. Suba de novo pela escada.");
}

void EletricistaManager::GuardarEscada() {
    if (m_Estado != ReturningLadder || m_Ocupado) return;
    if (!m_Quem->APe()) return Recusa("Desça do carro para guardar a escada.");
    if (!NoPontoDaEscadaDoCarro(k_FolgaParaSair)) return Recusa("Chegue na lateral esquerda traseira do carro.");
    m_Sequencia = startRoutine(GuardarAEscadaNoCarro());
}

Routine EletricistaManager::GuardarAEscadaNoCarro() {
    m_Ocupado = true;
    AvisoDeAcao::Dizer("Guardando a escada...");
    Routine espera = Esperar(0.5f);
    co_await espera;
    GuardarEscadaNoCarro();
    KelsaSom::Som::NoJogador("escada.colocar", 1);
    // Released before ProximoOuVoltar, so that checks work again as soon as the next state is set.
    m_Ocupado = false;
    m_Sequencia = nullptr;
    ProximoOuVoltar();
}

void EletricistaManager::ProximoOuVoltar() {
    // AoTerminarASubida has already marked the finished call, so the current one is the next to
    // attend. None left means the car goes back.
    if (const ChamadoDeEnergia* proximo = ChamadoAtual()) {
        if (Transicionar(GoingToPole)) Avisar("Próximo chamado: " + proximo->Endereco + ".");
        return;
    }
    if (Transicionar(ReturningCar)) Avisar("Todos os chamados atendidos. Devolva o carro na companhia.");
}

void EletricistaManager::FecharOTurno() {
    // Moving to Completed first also keeps the payout single: the next check finds a state with
    // nothing to do and doesn't come back here.
    if (!Transicionar(Completed) || !m_Turno) return;
    int total = 0;
    // Counts solved calls only: with 31000 and 26000 centavos solved and a third call unsolved,
    // the total is 57000.
    for (const ChamadoDeEnergia& chamado : m_Turno->Chamados)
        if (chamado.Feito) total += chamado.CentavosComDesconto();
    bool pago = false;
    // A shift with nothing earned makes no wallet entry. The credit's result reaches the log
    // alone; the player's message is the same either way.
    if (total >= 1)
        pago = KelsaEconomia::Carteira::CreditarServico(std::string(k_Dono), ProximoId(), total, "Eletricista", true);
    const std::string dinheiro = KelsaEconomia::Carteira::Formatar(total);
    const float tempo = std::max(m_TempoDaConclusao, 0.5f);
    const std::string texto = "Turno concluído. " + std::to_string(m_Turno->Feitos()) + " de " +
                              std::to_string(m_Turno->Total()) + " postes religados: " + dinheiro + " no total.";
    Avisar(texto);
    AvisoDeAcao::Segurar(texto, tempo);
    AoConcluir.raise(total);
    VeiculosDeTrabalho::DevolverAgora(k_Dono);
    Log("turno " + std::to_string(m_Turno->Id) + " fechado: " + dinheiro + (pago ? " pago" : " NAO pago"));
    // Set to the moment the held banner ends: closing at 100 with the default of 3 gives 103. A
    // configured time below 0.5 is raised to 0.5.
    m_VoltarAProcurarEm = Time::now() + tempo;
}

void EletricistaManager::AbrirAZona() {
    const Ref<PosteDeEnergia> poste = PosteAtual();
    // A radius of zero or less turns the traffic-free zone off.
    if (!poste || m_RaioSemTrafego <= 0) return;
    // An open zone is moved to the new pole, so the job holds one at a time.
    if (m_Zona) return m_Zona->Mover(poste->PosicaoNoChao());
    m_Zona = KelsaVeiculos::ZonaSemTrafego::Abrir(poste->PosicaoNoChao(), m_RaioSemTrafego, "poste");
    Log("rua fechada para o trafego em volta de " + poste->object()->name());
}

void EletricistaManager::FecharAZona() {
    if (!m_Zona) return;
    // The count is read before the zone is closed.
    Log("rua devolvida ao trafego (" + std::to_string(m_Zona->Tirados()) + " carros tirados)");
    KelsaVeiculos::ZonaSemTrafego::Fechar(m_Zona);
}

// Counts real time, so a slowed or paused game clock doesn't stretch the wait: 0.5 takes about 30
// frames at 60 per second. Zero or less ends without waiting a frame.
Routine EletricistaManager::Esperar(float segundos) {
    float falta = segundos;
    while (falta > 0) {
        co_await nextFrame();
        falta -= Time::unscaledDelta();
    }
}

} // namespace KelsaEletricista
