/*
 * Runs a motorcycle ride through its states: going to the pick-up, boarding, the trip and the
 * drop-off. Each state has a method that reads the world, picks the prompt line and then waits,
 * moves on through Transicionar or ends the ride. They share the passenger, the seat in m_Garupa
 * and timers in which -1 means not running. ConferirAMotoDoPassageiro watches alongside for falls,
 * scraping and a bike that vanished, and returns true when it has ended the ride.
 */
#include "game/people/GerenteDoUberMoto.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/boot/pause/TelaDePause.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/people/corrida/AvaliacaoDaCorrida.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/people/uber/Servicos.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/blitz/Blitz.h"
#include "game/police/blitz/SituacaoDoJogador.h"

namespace KelsaUber {

using E = EstadoDaCorrida;
using KelsaBikeIntegration::LqmBikeDriveSource;
using Modo = PassageiroDeMoto::Modo;
using RideState = LqmBikeDriveSource::RideState;
using ZavivuvAzuv::Captura;
using namespace Servicos;

namespace {

// Stands for the distance to a player who is not there: tests for near then fail and tests for far
// hold, so boarding without a player ends in a cancellation.
constexpr float k_Infinito = std::numeric_limits<float>::infinity();

Vec3 PosicaoDaMoto(const GerenteDoUberMoto::Garupas& g) {
    // The physics body is read first, the transform only when there is none. Both the seat and its
    // bike must exist, which the caller checks beforehand.
    const Ref<RigidBody> corpo = g->Corpo();
    return corpo ? corpo->position() : g->Moto()->transform()->position();
}

/// Bike, frame and an enabled drive source.
bool GarupaValida(const GerenteDoUberMoto::Garupas& g) {
    return g && g->Valida();
}

} // namespace

GerenteDoUberMoto::Moto GerenteDoUberMoto::MotoDoJogador() {
    for (const Moto& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado() && moto->Controlador()) return moto;
    return nullptr;
}

bool GerenteDoUberMoto::TraseiraRaspada(const Moto& moto) {
    if (!moto || !moto->Controlador()) return false;
    // Inactive parts are searched too, so a mudguard that has been switched off still tells of its
    // damage.
    const auto paraBarro =
        moto->Controlador()->getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>(Inactive::Include);
    return paraBarro && paraBarro->PrecisaDeConserto();
}

bool GerenteDoUberMoto::Parada(const Garupas& g) {
    return g && g->Velocidade() < k_Parada && g->DePe();
}

bool GerenteDoUberMoto::RecemNaBlitz() const {
    // -100 is never, even in the game's first two minutes.
    const bool viu = m_ViuBlitzEm > -100 && Time::now() - m_ViuBlitzEm < 120;
    return viu || KelsaBlitz::Blitz::TravaOVeiculo();
}

int GerenteDoUberMoto::LadoParaDescer(const Garupas& g, Vec3 para) {
    if (!g || !g->Quadro()) return -1;
    return g->LadoDe(para, 0.4f) > 0 ? 1 : -1;
}

void GerenteDoUberMoto::PilotoPoeOCapacete() {
    using KelsaPersonagem::Capacete;
    try {
        // Asked for only when the helmet is off and no change is under way, since a toggle at
        // another moment could take it off again. A failure is logged and the boarding goes on.
        if (!Capacete::Posto() && !Capacete::Ocupado() && !KelsaPersonagem::UniformeDeTrabalho::JogadorDeUniforme())
            Capacete::Alternar();
    } catch (...) {
        engine::Log::warning("[Uber] o capacete do piloto falhou: {}", engine::Log::exceptionMessage());
    }
}

// Going to the pick-up

void GerenteDoUberMoto::IndoBuscar() {
    if (!m_Corrida || !m_Corrida->Valida())
        return Cancelar("O ponto de embarque não está mais disponível.", false, false, 0);
    const std::string nome = Nome();
    const KelsaBlitz::SituacaoDoJogador s = KelsaBlitz::VeiculoDoJogador::Ler();
    const Vec3 embarque = m_Corrida->Embarque();
    const float d = s.TemJogador ? Plano(s.Posicao, embarque) : k_Infinito;
    if (!m_Passageiro && d < k_NascerPerto) {
        // Never made before the player's eyes, unless he is already close enough to be looked at.
        if (d < k_OlharPerto || !AVista(ChaoDe(embarque) + Vec3::up())) {
            NascerOPassageiro(s);
            // Failing to make a body cancels the ride inside the call, and the rest of the step
            // must not go on with a ride that has ended.
            if (m_Estado != E::IndoBuscar) return;
        }
    } else if (m_Passageiro && d > k_SumirLonge && m_Passageiro->Atual() == Modo::Esperando) {
        // Made again on the next approach.
        m_Passageiro->Sumir();
        // Cleared on purpose: a null reference has id 0, which tells the watch below that he was
        // sent away and not destroyed.
        m_Passageiro = nullptr;
    }
    const float agora = Time::now();
    if (agora - m_AceitoEm > m_Paciencia)
        return Cancelar(fmt::format("{} cansou de esperar e cancelou a corrida.", nome), true, false, 0);
    if (m_Passageiro) {
        const float p = s.TemJogador ? Plano(s.Posicao, m_Passageiro->transform()->position()) : k_Infinito;
        m_Passageiro->Olhar = p < k_OlharPerto && s.Personagem ? s.Personagem->transform() : Ref<Transform>();
        // Within 38 m he waves, at most once in 12 s. A wave begun at 100 is switched off once
        // past 102.6 and can start again after 112.
        if (p < 38 && agora - m_AcenouEm > 12) {
            m_Passageiro->QuerAceno = 1;
            m_AcenouEm = agora;
        }
        if (agora - m_AcenouEm > 2.6f) m_Passageiro->QuerAceno = 0;
        if (p < k_ChamarPerto) {
            const Moto moto = MotoDoJogador();
            if (moto && TraseiraRaspada(moto))
                return Dizer(
                    fmt::format("{} não sobe numa moto com a traseira raspada. Conserte na oficina e volte.", nome));
            if (!moto)
                return Dizer(s.APe ? fmt::format("Suba numa moto: {} só embarca de MOTO.", nome)
                                   : fmt::format("{} pediu MOTO. Venha de moto buscar o passageiro.", nome));
            Garupas garupa = GarupaDaMoto::De(moto);
            if (garupa) {
                // The seat is stored before the transition. If Transicionar refuses, the passenger
                // stays where he is and the usual prompt follows.
                m_Garupa = garupa;
                if (Transicionar(E::Embarcando)) {
                    m_Passageiro->QuerAceno = 0;
                    m_Passageiro->IrAteAMoto(m_Garupa);
                    Publicar(fmt::format("{} está indo até a moto.", nome));
                    return;
                }
            }
        }
    }
    Dizer(fmt::format("Vá buscar {} em {} ({}).", nome, m_Corrida->EnderecoDeEmbarque, Metros(d)));
}

// Boarding

void GerenteDoUberMoto::Embarcando() {
    const std::string nome = Nome();
    if (!m_Passageiro || !GarupaValida(m_Garupa) || !m_Garupa->Quadro())
        return Cancelar("O embarque foi interrompido.", false, false, 0);
    if (m_Passageiro->Subiu()) return ComecarAViagem();
    // Already on the bike but not yet settled: the step waits for the climb to finish, and the
    // distance and patience checks below no longer apply.
    if (m_Passageiro->NaGarupa()) return;
    if (m_Passageiro->Atual() == Modo::PondoCapacete) {
        // The rider's helmet may be asked for here or at the climb order below, whichever comes
        // first; the flag keeps the second from toggling it again.
        if (!m_CapaceteDoPilotoPedido) {
            m_CapaceteDoPilotoPedido = true;
            PilotoPoeOCapacete();
        }
        Dizer(fmt::format("{} está colocando o capacete.", nome));
    }
    const KelsaBlitz::SituacaoDoJogador s = KelsaBlitz::VeiculoDoJogador::Ler();
    const Moto moto = m_Garupa->Moto();
    const Vec3 posMoto = moto->transform()->position();
    const float jogador = s.TemJogador ? Plano(s.Posicao, posMoto) : k_Infinito;
    if (m_Passageiro->DistanciaAteAMoto() > k_DesistirLonge || jogador > k_DesistirLonge)
        return Cancelar(fmt::format("{} desistiu: você foi embora sem ele.", nome), true, false, 0);
    const float agora = Time::now();
    const bool parada = Parada(m_Garupa);
    // Holds the start of the present stop. Moving off or losing balance erases it, so only an
    // unbroken stop counts.
    if (!parada)
        m_ParadaDesde = -1;
    else if (m_ParadaDesde < 0)
        m_ParadaDesde = agora;
    // Boarding gets 90 s more than the wait at the pick-up, counted from the same acceptance: a
    // patience of 300 s would run out at 390.
    if (agora - m_AceitoEm > m_Paciencia + 90)
        return Cancelar(fmt::format("{} cansou de esperar e cancelou a corrida.", nome), true, false, 0);
    if (moto->Montado()) {
        if (m_Passageiro->DistanciaAteAMoto() > k_AvisarLonge)
            return Dizer(fmt::format("Volte! {} está indo até a moto.", nome));
        // He climbs only from beside the bike, while still in the walking mode, and after more
        // than 0.35 s of standing still, so a brief halt does not start it.
        if (m_Passageiro->NoPeDaMoto() && m_Passageiro->Atual() == Modo::IndoAteAMoto && parada &&
            agora - m_ParadaDesde > 0.35f) {
            m_Garupa->Medir();
            m_Passageiro->Subir();
            if (!m_CapaceteDoPilotoPedido) {
                m_CapaceteDoPilotoPedido = true;
                PilotoPoeOCapacete();
            }
            return Dizer(fmt::format("{} está subindo na garupa.", nome));
        }
        // Told to climb, he turns onto the seat and puts his helmet on before the climb itself: asking the player to
        // stop would be wrong by then.
        if (m_Passageiro->Atual() == Modo::Virando) return Dizer(fmt::format("{} está subindo na garupa.", nome));
        if (m_Passageiro->Atual() == Modo::PondoCapacete) return;
        return Dizer(m_Passageiro->NoPeDaMoto() ? fmt::format("Pare a moto para {} subir.", nome)
                                                : fmt::format("Pare a moto: {} está vindo até você.", nome));
    }
    // The player is off the bike. If he has mounted another one and the passenger is not occupied,
    // the passenger is sent to that bike and the boarding carries on there.
    const Moto outra = MotoDoJogador();
    if (outra && outra != moto && !m_Passageiro->Ocupado()) {
        if (Garupas garupa = GarupaDaMoto::De(outra)) {
            m_Garupa = garupa;
            m_Passageiro->IrAteAMoto(m_Garupa);
            return;
        }
    }
    Dizer(fmt::format("Suba na moto: {} vai na garupa.", nome));
}

void GerenteDoUberMoto::ComecarAViagem() {
    if (!Transicionar(E::EmViagem)) return;
    const float agora = Time::now();
    if (m_Corrida) m_Corrida->SubiuEm = agora;
    // Tested inside the callback because the rating could outlive the manager: a Ref tests false
    // once its object is destroyed, and the complaint is then dropped.
    const Ref<GerenteDoUberMoto> eu(this);
    m_Avaliacao = std::make_shared<AvaliacaoDaCorrida>(m_Corrida, m_Garupa, [eu](const std::string& texto, float peso) {
        if (eu) eu->AoReclamar(texto, peso);
    });
    // Clears the stop timed during boarding, which could otherwise count towards the drop-off at
    // once.
    m_ParadaDesde = m_LargadaDesde = -1;
    m_RespawnsAoPilotar = KelsaUI::TelaDePause::RespawnsComecados();
    Publicar(fmt::format("{} subiu. Destino: {}.", Nome(), m_Corrida ? m_Corrida->EnderecoDeDestino : std::string()));
    const Moto moto = m_Garupa ? m_Garupa->Moto() : nullptr;
    Log(fmt::format("#{} embarcou na {}; estimado {:.0f} s", // not translated
                    m_Corrida ? m_Corrida->Id : 0, moto ? moto->object()->name() : std::string("?"),
                    m_Avaliacao->Esperado()));
}

// The trip

void GerenteDoUberMoto::EmViagem() {
    const std::string nome = Nome();
    if (!m_Passageiro || !GarupaValida(m_Garupa)) {
        const bool existe = bool(m_Passageiro);
        if (existe) m_Passageiro->Arrancar();
        return Cancelar("A viagem foi interrompida.", false, existe, 0);
    }
    // A chase ends the ride through Encerrar and is tested before the arrest, so when both hold
    // the chase decides.
    if (ZavivuvAzuv::CoordenadorDaPolicia::Perseguindo())
        return Encerrar("Você fugiu da polícia com o passageiro na garupa.");
    if (Captura::Prendendo())
        return Cancelar(RecemNaBlitz() ? "Sua moto foi apreendida na blitz." : "Você foi preso com o passageiro.", true,
                        true, 0);
    if (m_Avaliacao) m_Avaliacao->Medir(k_Intervalo);
    const Moto moto = m_Garupa->Moto();
    const Vec3 posMoto = moto->transform()->position();
    const Vec3 destino = m_Corrida ? m_Corrida->Destino() : Vec3{};
    const float d = Plano(posMoto, destino);
    const float agora = Time::now();
    const bool parada = Parada(m_Garupa);
    if (parada) {
        if (m_ParadaDesde < 0) m_ParadaDesde = agora;
        if (d < k_RaioDoDestino && agora - m_ParadaDesde > k_Parada) {
            m_Abandonou = false;
            m_Passageiro->Descer(m_Passageiro->LadoLivreParaDescer(LadoParaDescer(m_Garupa, destino)));
            Transicionar(E::Desembarcando);
            return;
        }
    } else {
        m_ParadaDesde = -1;
    }
    // While he is not on foot the timer is cleared and the respawn count refreshed, so the test
    // further down sees only a respawn begun since his last step on the bike.
    if (moto->State() != RideState::OnFoot) {
        m_LargadaDesde = -1;
        m_RespawnsAoPilotar = KelsaUI::TelaDePause::RespawnsComecados();
        Dizer(d < 45 ? fmt::format("Pare a moto perto do destino para {} descer.", nome)
                     : fmt::format("Leve {} até {} ({}).", nome,
                                   m_Corrida ? m_Corrida->EnderecoDeDestino : std::string(), Metros(d)));
        return;
    }
    const KelsaBlitz::SituacaoDoJogador s = KelsaBlitz::VeiculoDoJogador::Ler();
    // The respawn moved the bike and stood him beside it: he never walked off, so he is not told to go back, and the
    // ride ends as one he could not go on with.
    if (KelsaUI::TelaDePause::RespawnsComecados() != m_RespawnsAoPilotar) return DesembarcarSemCulpa(s, destino);
    if (m_LargadaDesde < 0) {
        m_LargadaDesde = agora;
        m_OndeLargou = posMoto;
    }
    // Nobody is riding, so a move of more than 4 m from where he left it means that something else
    // took the bike away.
    if ((posMoto - m_OndeLargou).length() > 4) {
        m_Passageiro->Arrancar();
        return Cancelar(RecemNaBlitz() ? "Sua moto foi apreendida na blitz." : "A moto foi removida.", true, true, 0);
    }
    const float jogador = s.TemJogador ? Plano(s.Posicao, posMoto) : k_Infinito;
    // A bike still rolling or fallen only brings the prompt. Once it stands, he is called back
    // while within 35 m and for 1.2 s after getting off: at 5 m the prompt still shows after 1 s,
    // and after 2 s the passenger gets down.
    if (!parada || (jogador <= 35 && agora - m_LargadaDesde <= 1.2f))
        return Dizer(fmt::format("Volte para a moto: {} está esperando na garupa.", nome));
    DesembarcarSemCulpa(s, destino);
}

// Setting both flags leads Desembarcando to the plain interruption message. The passenger must
// exist here, which EmViagem checks at its start.
void GerenteDoUberMoto::DesembarcarSemCulpa(const KelsaBlitz::SituacaoDoJogador& s, Vec3 destino) {
    m_Abandonou = true;
    m_AbandonoSemCulpa = true;
    const Vec3 para = s.TemJogador ? s.Posicao : destino;
    m_Passageiro->Descer(m_Passageiro->LadoLivreParaDescer(LadoParaDescer(m_Garupa, para)));
    Transicionar(E::Desembarcando);
}

// The drop-off

void GerenteDoUberMoto::Desembarcando() {
    if (!m_Passageiro) return Cancelar("O passageiro sumiu.", false, false, 0);
    if (!m_Passageiro->Desceu()) return;
    if (!m_Abandonou) return Concluir();
    // Cleared before the ride ends, so that the next drop-off does not start out as abandoned.
    m_Abandonou = false;
    if (!m_AbandonoSemCulpa)
        return Cancelar(fmt::format("{} desistiu: você largou ele na moto.", Nome()), true, true, 1);
    m_AbandonoSemCulpa = false;
    Cancelar("A corrida foi interrompida.", false, false, 0);
}

// The watch over the bike and the passenger

bool GerenteDoUberMoto::ConferirAMotoDoPassageiro() {
    if (!m_Passageiro) {
        // A body destroyed under the ride, not one forgotten on purpose.
        if (m_Passageiro.id() == 0) return false;
        // A true null makes this branch run once per loss. Before the trip the ride is not
        // cancelled here: the pick-up step can make a new body, and the boarding step cancels by
        // itself.
        m_Passageiro = nullptr;
        if (m_Estado != E::EmViagem && m_Estado != E::Desembarcando) return false;
        Cancelar("A moto foi removida com o passageiro.", false, false, 0);
        return true;
    }
    if (m_Passageiro->Caiu() &&
        (m_Estado == E::Embarcando || m_Estado == E::EmViagem || m_Estado == E::Desembarcando)) {
        CancelarPelaQueda();
        return true;
    }
    // With nobody on the seat the last position is forgotten, or the jump test would later measure
    // from where the bike stood before he got on.
    if (!m_Passageiro->NaGarupa() || !m_Garupa) {
        m_TemUltimaPos = false;
        return false;
    }
    const Moto moto = m_Garupa->Moto();
    if (!moto || !moto->object()->activeInHierarchy() || !m_Garupa->Quadro()) {
        m_Passageiro->Arrancar();
        Cancelar(RecemNaBlitz() ? "Sua moto foi apreendida na blitz." : "A moto foi removida.", true, true, 0);
        return true;
    }
    const Vec3 pos = PosicaoDaMoto(m_Garupa);
    // A respawn moves the bike too; the trip's step ends that ride.
    const bool respawn = m_Estado == E::EmViagem && KelsaUI::TelaDePause::RespawnsComecados() != m_RespawnsAoPilotar;
    // 225 is 15 m squared. Even at 30 m/s a bike needs half a second for that, so such a step
    // between two checks is taken as the bike being moved by something else.
    if (m_TemUltimaPos && !respawn && (pos - m_UltimaPosDaMoto).lengthSquared() > 225) {
        m_TemUltimaPos = false;
        // Kept aside because Cancelar may let go of m_Passageiro, and the body still has to be
        // removed after it.
        const Ref<PassageiroDeMoto> quem = m_Passageiro;
        quem->Arrancar();
        const std::string motivo = Captura::Prendendo() || Captura::NoPreto() ? "Você foi preso."
                                   : RecemNaBlitz()                           ? "Sua moto foi apreendida na blitz."
                                                                              : "A moto foi rebocada.";
        Cancelar(motivo, true, true, 0);
        // Left where the bike was taken from, he would stand alone in the street.
        if (quem) quem->Sumir();
        if (m_Despedida == quem) m_Despedida = nullptr;
        return true;
    }
    m_UltimaPosDaMoto = pos;
    m_TemUltimaPos = true;
    if (moto->Caida() || moto->State() == RideState::Falling) {
        m_Passageiro->Cair();
        CancelarPelaQueda();
        return true;
    }
    if (m_Passageiro->Subiu() && RaspandoNoGrau(moto, Time::delta())) {
        const std::string nome = Nome();
        if (m_Corrida) m_Corrida->Reportar("Raspou a moto no grau comigo na garupa!", 4);
        m_ParadaForcada = true;
        m_ParadaForcadaAte = Time::now() + 25;
        m_TempoRaspando = 0;
        const std::string motivo = fmt::format("Você raspou a traseira da moto no grau com {} na garupa.", nome);
        Cancelar(motivo, true, true, 1);
        MissaoFracassada(motivo, fmt::format("{} desceu da moto e cancelou a corrida.", nome), "MISSÃO FRACASSADA");
        return true;
    }
    return false;
}

bool GerenteDoUberMoto::RaspandoNoGrau(const Moto& moto, float dt) {
    const auto& controle = moto ? moto->Controlador() : nullptr;
    if (!controle) {
        m_TempoRaspando = 0;
        return false;
    }
    // The search through the bike's parts runs only when the bike changes; after that the part
    // found is reused.
    if (m_MotoDoParaBarro != moto) {
        m_MotoDoParaBarro = moto;
        m_ParaBarro = controle->getInChildren<KelsaBikeIntegration::ParaBarroDanificavel>(Inactive::Include);
    }
    const bool raspa = m_ParaBarro && m_ParaBarro->isActiveAndEnabled() && m_ParaBarro->m_Encostado &&
                       controle->wheelieAngle > k_GrauMinimoDaRaspada &&
                       !KelsaBikeIntegration::ManobrasDaMoto::MaoNoAsfaltoDoGarupa(moto);
    // Time adds up only while the scrape is unbroken: with steps of 0.02 s, ten in a row make 0.2
    // s, and a single step without contact brings it back to 0.
    m_TempoRaspando = raspa ? m_TempoRaspando + dt : 0;
    return m_TempoRaspando >= k_SegundosRaspandoNoGrau;
}

void GerenteDoUberMoto::CancelarPelaQueda() {
    if (m_Corrida) m_Corrida->Reportar("Caí da moto!", 4);
    const std::string nome = m_Corrida ? m_Corrida->Passageiro : "O passageiro";
    const std::string motivo = fmt::format("{} caiu da moto com você.", nome);
    Cancelar(motivo, true, true, 1);
    MissaoFracassada(motivo, fmt::format("{} se levantou e foi embora.", nome), "CORRIDA CANCELADA");
}

void GerenteDoUberMoto::MissaoFracassada(const std::string& motivo, const std::string& extra,
                                         const std::string& titulo) {
    // A screen that fails is only logged, since the callers have already cancelled the ride by
    // now.
    try {
        KelsaTrabalhos::TelaDeConclusao::MostrarComSom(
            titulo, motivo, extra, KelsaAutoEscola::AutoEscolaManager::SomDeReprovado(), k_VermelhoDoFracasso);
    } catch (...) {
        engine::Log::warning("[Uber] a tela de fracasso falhou: {}", engine::Log::exceptionMessage());
    }
    Log(titulo + ": " + motivo); // not translated
}

} // namespace KelsaUber
