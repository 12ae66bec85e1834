// The electrician's states, the shift's life from the offer to the pay, the job point and the phone's alerts.

#include "game/jobs/electrician/EletricistaManager.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/jobs/electrician/EscadaNasMaos.h"
#include "game/jobs/electrician/PainelDeEnergia.h"
#include "game/jobs/map/VarreduraDoMapa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Expediente.h"
#include "game/jobs/services/MarcadoresDoTrabalho.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/NomeNoTexto.h"
#include "game/jobs/services/PontoDeTrabalho.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"

namespace KelsaEletricista {

using namespace KelsaTrabalhos;
using enum EstadoDoEletricista;

namespace {

constexpr float k_TempoDoAviso = 2;
constexpr float k_TempoDaRecusa = 2.5f;
/// Before an alert, the car's template starts loading beside the game, so that the offer does not stall a frame.
constexpr float k_PreCargaDoAlerta = 3;

Static<Ref<EletricistaManager>> s_Instancia;

// Case and outer spaces do not count, so a scene object named by hand still matches.
bool MesmoNome(std::string_view a, std::string_view b) {
    return text::equalsIgnoreCase(text::trim(a), text::trim(b));
}

} // namespace

// The single table of allowed moves, consulted by Transicionar. Going offline is open from every
// other state, and any state in service may fall back to Searching, which is how a shift is
// cancelled. The switch holds the remaining steps, including the backward ones, such as
// CarryingLadder to AtPole. A new state needs its own case here, or it can only be left through
// the general rules above.
bool EletricistaEstado::Pode(EstadoDoEletricista de, EstadoDoEletricista para) {
    if (de == para) return false;
    if (para == Offline) return true;
    if (para == Searching && EmServico(de)) return true;
    switch (de) {
    case Offline: return para == Searching;
    case Searching: return para == OfferAvailable;
    case OfferAvailable: return para == Searching || para == GoingToCompany;
    case GoingToCompany: return para == AtCompany;
    case AtCompany: return para == GoingToPole || para == GoingToCompany;
    case GoingToPole: return para == AtPole;
    case AtPole: return para == GoingToPole || para == AtLadderRack;
    case AtLadderRack: return para == AtPole || para == CarryingLadder;
    case CarryingLadder: return para == AtPole || para == LadderPlaced;
    case LadderPlaced: return para == Climbing || para == GoingToPole;
    case Climbing: return para == LadderPlaced || para == AtTop;
    case AtTop: return para == LadderPlaced || para == Descending;
    case Descending: return para == LadderPlaced || para == ReturningLadder;
    case ReturningLadder: return para == GoingToPole || para == ReturningCar;
    case ReturningCar: return para == Completed;
    case Completed: return para == Searching;
    }
    return false;
}

bool EletricistaEstado::EmServico(EstadoDoEletricista estado) {
    // Compares by the enum's order, as do the ranges below: a state inserted between these two
    // counts as in service, and reordering the enum changes the answer.
    return estado >= GoingToCompany && estado <= ReturningCar;
}

bool EletricistaEstado::ComEscadaNasMaos(EstadoDoEletricista estado) {
    return estado == CarryingLadder || estado == ReturningLadder;
}

bool EletricistaEstado::NaEscada(EstadoDoEletricista estado) {
    return estado >= Climbing && estado <= Descending;
}

bool EletricistaEstado::EscadaNoPoste(EstadoDoEletricista estado) {
    // One state wider than NaEscada: the ladder already stands at the pole in LadderPlaced, before
    // the player climbs.
    return estado >= LadderPlaced && estado <= Descending;
}

std::string EletricistaEstado::Instrucao(EstadoDoEletricista estado) {
    switch (estado) {
    case Offline: return "Você está offline";
    case Searching: return "Pegue o emprego no ponto do eletricista";
    case OfferAvailable: return "Queda de energia na cidade!";
    case GoingToCompany: return "Vá até a companhia buscar o carro";
    case AtCompany: return "Inicie o atendimento";
    case GoingToPole: return "Dirija até o poste";
    case AtPole: return "Desça e pegue a escada no carro";
    case AtLadderRack: return "Pegue a escada";
    case CarryingLadder: return "Leve a escada até o poste";
    case LadderPlaced: return "Suba a escada";
    case Climbing: return "Subindo...";
    case AtTop: return "Resolva o painel de energia";
    case Descending: return "Descendo...";
    case ReturningLadder: return "Guarde a escada no carro";
    case ReturningCar: return "Devolva o carro na companhia";
    case Completed: return "Turno concluído";
    }
    // Reached only by a value outside the enum, which gives an empty text.
    return {};
}

std::string_view EletricistaEstado::Nome(EstadoDoEletricista estado) {
    switch (estado) {
    case Offline: return "Offline";
    case Searching: return "Searching";
    case OfferAvailable: return "OfferAvailable";
    case GoingToCompany: return "GoingToCompany";
    case AtCompany: return "AtCompany";
    case GoingToPole: return "GoingToPole";
    case AtPole: return "AtPole";
    case AtLadderRack: return "AtLadderRack";
    case CarryingLadder: return "CarryingLadder";
    case LadderPlaced: return "LadderPlaced";
    case Climbing: return "Climbing";
    case AtTop: return "AtTop";
    case Descending: return "Descending";
    case ReturningLadder: return "ReturningLadder";
    case ReturningCar: return "ReturningCar";
    case Completed: return "Completed";
    }
    return {};
}

Ref<EletricistaManager> EletricistaManager::Instancia() {
    return *s_Instancia;
}

void EletricistaManager::ZerarInstancia() {
    *s_Instancia = nullptr;
}

FichaDeTrabalho& EletricistaManager::Ficha() {
    static Static<std::optional<FichaDeTrabalho>> s_Ficha;
    // The record is built at the first call and the same one is returned afterwards.
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaEletricista.perfil.");
}

// Null both without a current call and when the call's pole is gone, so callers need only one
// test.
Ref<PosteDeEnergia> EletricistaManager::PosteAtual() const {
    const ChamadoDeEnergia* chamado = ChamadoAtual();
    return chamado ? chamado->Poste : nullptr;
}

Ref<EscadaDriveSource> EletricistaManager::AncoraAtual() const {
    const Ref<PosteDeEnergia> poste = PosteAtual();
    return poste ? poste->Ancora() : nullptr;
}

// Runs in onCreate and replaces whatever values these four fields had before, so the pay is
// changed here.
void EletricistaManager::AplicarTabela() {
    m_BasePorChamado = 310;
    m_PorKm = 13;
    m_MinimoPorChamado = 260;
    m_MaximoPorChamado = 830;
}

void EletricistaManager::onCreate() {
    // The first manager wins. A second one switches itself off before it sets anything up, and
    // since it is not the registered instance, its onDisable and onDestroy leave the winner's
    // state alone.
    if (*s_Instancia && *s_Instancia != this) {
        Log::warning("[Eletricista] Ja existe um EletricistaManager na cena (em '{}'). Este foi desligado.",
                     (*s_Instancia)->object()->name());
        setEnabled(false);
        return;
    }
    *s_Instancia = this;
    AplicarTabela();
    // Must exist before the first update, as the job point's check uses m_Quem without testing it.
    m_Quem.emplace();
    if (!m_EscadaNasMaos) m_EscadaNasMaos = object()->get<EscadaNasMaos>();
    m_Marcadores = object()->getOrAdd<MarcadoresDoTrabalho>();
    // A missing or negative saved number starts again from 1.
    m_ProximoId = std::max(Settings::getInt(std::string(k_ChaveDoId), 1), 1);
}

void EletricistaManager::onStart() {
    // The thorough search is paid for once, at the start; later retries look at the scene's roots
    // only.
    AcharOPonto(true);
    if (m_Estado == Offline) Transicionar(Searching);
}

void EletricistaManager::onDisable() {
    // Without this test, a switched-off duplicate would release the job lock held under the same
    // owner key by the working manager.
    if (*s_Instancia != this) return;
    Limpar();
    Trabalhos::Soltar(k_Dono);
}

void EletricistaManager::onDestroy() {
    if (*s_Instancia == this) *s_Instancia = nullptr;
}

void EletricistaManager::Log(const std::string& texto) const {
    if (m_Logar) engine::Log::info("[Eletricista] {}", texto);
}

void EletricistaManager::Avisar(const std::string& texto) {
    AoAvisar.raise(texto);
    AvisoDeAcao::Segurar(texto, k_TempoDoAviso);
}

void EletricistaManager::NaoDeu(const std::string& texto) {
    Avisar(texto);
    // Holds the same text again for 2.5 seconds in place of the 2 that Avisar asked for, as a
    // refusal needs a little longer to read.
    AvisoDeAcao::Segurar(texto, k_TempoDaRecusa);
}

void EletricistaManager::Recusa(const std::string& texto) {
    NaoDeu(texto);
}

void EletricistaManager::EsquecerOTurno() {
    m_Turno.reset();
}

// The way every state change goes. A refused move returns false and touches nothing, so callers
// can chain it in a condition or undo what they took beforehand. An accepted one sets the state
// first, then does the entry work of the new state, and raises the event last, when waypoint and
// shift already match it.
bool EletricistaManager::Transicionar(EstadoDoEletricista para) {
    const EstadoDoEletricista de = m_Estado;
    if (!EletricistaEstado::Pode(de, para)) {
        Log("transicao recusada: " + std::string(EletricistaEstado::Nome(de)) + " -> " +
            std::string(EletricistaEstado::Nome(para)));
        return false;
    }
    m_Estado = para;
    m_WaypointSegue = nullptr;
    Log(std::string(EletricistaEstado::Nome(de)) + " -> " + std::string(EletricistaEstado::Nome(para)));
    // An answered or withdrawn alert is no news any more.
    if (de == OfferAvailable) Avisos::Retirar(std::string(k_Dono));
    // Taken before the switch, since entering Searching or Offline forgets the shift. If either is
    // null, the state still changes, only without its waypoint.
    const Ref<PosteDeEnergia> poste = PosteAtual();
    const Ref<CarroDoEletricista> carro = m_Turno ? m_Turno->Carro : nullptr;
    switch (para) {
    case Offline:
    case Searching:
        // Has to come before EsquecerOTurno: it walks the shift's calls to put away their ladders,
        // and would find none afterwards.
        Limpar();
        DesligarOsPostesQueLiguei();
        Trabalhos::Soltar(k_Dono);
        // An offer never took the lock, so its car is let go here.
        VeiculosDeTrabalho::Liberar(k_Dono);
        EsquecerOTurno();
        m_AvisouQueFalta = m_TarjaDoPontoEMinha = false;
        // Coming back to Searching from a finished or cancelled shift keeps the alerts on; only
        // going offline ends them.
        if (para == Offline) m_AlertasLigados = false;
        // Nothing is drawn for a player who never asked for alerts, so that his game runs as it would without them.
        if (para == Searching && m_AlertasLigados)
            ArmarOAlerta(Random::range(m_EsperaMinimaDoAlerta, m_EsperaMaximaDoAlerta));
        break;
    case OfferAvailable:
        Navegador::Limpar(k_Dono);
        AvisoDeAcao::Limpar();
        break;
    case GoingToCompany:
    case AtCompany:
    case ReturningCar:
        if (m_Turno && m_Turno->Empresa)
            Navegador::Apontar(k_Dono, m_Turno->Empresa->Posicao(), m_CorDaCompanhia, "Waypoint - Companhia");
        break;
    case GoingToPole:
        if (poste) {
            Navegador::Apontar(k_Dono, ParadaNoPoste(*poste), m_CorDoPoste, "Waypoint - Poste");
            AbrirAZona();
        }
        break;
    case AtPole:
    case AtLadderRack:
    // ReturningLadder shares the car's waypoint with the states that fetch the ladder, because it
    // is put back at the same spot.
    case ReturningLadder:
        if (carro) Navegador::Apontar(k_Dono, carro->PontoDaEscada(), m_CorDoCarro, "Waypoint - Escada");
        break;
    case CarryingLadder:
    case LadderPlaced:
        if (poste) Navegador::Apontar(k_Dono, poste->PontoDaEscada(), m_CorDoPoste, "Waypoint - Poste");
        break;
    case Climbing:
    case AtTop:
    case Descending: Navegador::Limpar(k_Dono); break;
    case Completed:
        // The shift itself is kept while Completed lasts, and is forgotten on the way back to
        // Searching.
        Limpar();
        DesligarOsPostesQueLiguei();
        break;
    }
    // Lets the next update measure at once instead of waiting out the interval of the former
    // state.
    m_ProximaMedida = 0;
    AoMudarEstado.raise(para);
    return true;
}

// Puts the world back as it was before the shift, from whatever state it was in. It is called on
// entering Offline, Searching and Completed and when the manager is disabled, so it must also work
// with no shift at all. It does not release the job lock or forget the shift; that is left to the
// callers.
void EletricistaManager::Limpar() {
    // The sequence stops first, so that it cannot go on working with the things put away below.
    m_Sequencia.stop();
    m_Sequencia = nullptr;
    Navegador::Limpar(k_Dono);
    AvisoDeAcao::Limpar();
    if (const Ref<PainelDeEnergia> painel = PainelDeEnergia::Instancia()) painel->Limpar();
    if (m_Turno) {
        // Goes through all the calls, not just the current one, so no pole keeps a ladder or an
        // armed anchor.
        for (const ChamadoDeEnergia& chamado : m_Turno->Chamados) {
            if (!chamado.Poste) continue;
            chamado.Poste->MostrarEscada(false);
            if (const Ref<EscadaDriveSource> ancora = chamado.Poste->Ancora()) {
                ancora->Armar(false);
                ancora->Interromper();
            }
        }
        if (!m_Turno->Chamados.empty() && m_Turno->Carro) m_Turno->Carro->MostrarEscadaNoTeto(true);
    }
    DesassinarAncora();
    FecharAZona();
    SegurarAEscada(false);
    if (m_Marcadores) m_Marcadores->Limpar();
    // A sequence stopped halfway cannot lower m_Ocupado itself, and a raised flag would block
    // Iniciar, PegarNoPonto and the alerts.
    m_Ocupado = m_ChamadoResolvido = false;
}

// Offline does nothing and Completed waits for its own time; the other states work only once per
// k_IntervaloDeMedida.
void EletricistaManager::onUpdate() {
    switch (m_Estado) {
    case Offline: return;
    case OfferAvailable:
        if (Time::now() < m_ProximaMedida) return;
        m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
        // An alert left unanswered is withdrawn; one taken at the job point keeps it live.
        if (m_AlertaPeloCelular && Time::now() >= m_AlertaAte) {
            Log("alerta expirou");
            Transicionar(Searching);
            return;
        }
        AtualizarOPonto();
        return;
    case Searching:
        if (Time::now() < m_ProximaMedida) return;
        m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
        AtualizarOPonto();
        // Comes after the job point, which decides m_TarjaDoPontoEMinha: no alert goes out while
        // the player stands at the point's banner.
        AtualizarOAlerta();
        return;
    case Completed:
        if (Time::now() >= m_VoltarAProcurarEm) Transicionar(Searching);
        return;
    default:
        if (Time::now() < m_ProximaMedida) return;
        m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
        ConferirChegada();
        // ConferirChegada may just have changed the state, so service is tested again before the
        // banner is updated.
        if (!m_Ocupado && EletricistaEstado::EmServico(m_Estado)) AtualizarATarja();
        return;
    }
}

void EletricistaManager::ConferirAgora() {
    // Skips the interval for one pass, but not the wait of Completed, which has its own time.
    m_ProximaMedida = 0;
    onUpdate();
}

// Searches from cheap to costly and stops at the first match: the scene's roots, then the map's
// groups, then a snapshot of all transforms. The last two run only when `profundo` is set. A point
// already found, or a blank name, ends it at once.
void EletricistaManager::AcharOPonto(bool profundo) {
    if (m_Ponto || text::trim(m_NomeDoPonto).empty()) return;
    const Scene cena = object()->scene().isValid() ? object()->scene() : Scenes::active();
    for (const Ref<SceneObject>& raiz : cena.roots())
        if (MesmoNome(raiz->name(), m_NomeDoPonto)) {
            m_Ponto = raiz->transform();
            return;
        }
    if (!profundo) return;
    m_Ponto = KelsaMapa::VarreduraDoMapa::AcharNosGrupos(m_NomeDoPonto);
    if (m_Ponto) return;
    const auto foto = KelsaMapa::VarreduraDoMapa::TodosOsTransforms();
    for (size_t i = 0; i < foto->Todos.size(); ++i)
        if (foto->Todos[i] && MesmoNome(foto->Nomes[i], m_NomeDoPonto)) {
            m_Ponto = foto->Todos[i];
            return;
        }
    engine::Log::warning("[Eletricista] nao achei o objeto '{}' na cena: sem ele nao ha onde pegar o emprego. Crie um "
                         "objeto vazio com esse nome onde o trabalho deve ser oferecido.",
                         m_NomeDoPonto);
}

void EletricistaManager::AtualizarOPonto() {
    if (!m_Ponto) {
        if (Time::now() < m_ProcurarOPontoEm) return;
        // While the point is missing, the roots are searched at most every two seconds.
        m_ProcurarOPontoEm = Time::now() + 2;
        AcharOPonto(false);
        if (!m_Ponto) return;
    }
    // While another job holds the lock, the point's marker is taken down, and it comes back by
    // itself once the lock is free.
    const bool livre = Trabalhos::Livre(k_Dono);
    if (m_Marcadores) {
        if (livre) {
            m_Marcadores->Comecar();
            m_Marcadores->Indicar(m_Ponto);
            m_Marcadores->Terminar();
        } else {
            m_Marcadores->Limpar();
        }
    }
    if (m_Quem->APe() && m_Quem->DistanciaAte(m_Ponto->position()) <= std::max(m_RaioDoPonto, 1.5f)) {
        m_TarjaDoPontoEMinha = true;
        PontoDeTrabalho::Mostrar(k_Dono, "Vaga de eletricista: religar os postes sem luz da cidade.",
                                 "INICIAR TRABALHO", {this, &EletricistaManager::PegarNoPonto}, true);
    } else if (std::exchange(m_TarjaDoPontoEMinha, false)) {
        PontoDeTrabalho::Deixar();
    }
}

void EletricistaManager::ArmarOAlerta(float espera) {
    m_ProximoAlerta = Time::now() + std::max(espera, 1.0f);
}

void EletricistaManager::LigarOsAlertas() {
    // A repeated call leaves the time already drawn alone; otherwise asking again would keep
    // putting the alert off. Outside Searching only the flag is set, and the time is drawn on
    // entering that state.
    if (std::exchange(m_AlertasLigados, true)) return;
    if (m_Estado == Searching) ArmarOAlerta(Random::range(m_EsperaMinimaDoAlerta, m_EsperaMaximaDoAlerta));
}

// Runs in three stages by the time left: above 3 seconds nothing happens, from 3 down to 0 the
// car's template is preloaded, and from 0 on a shift is built and offered.
void EletricistaManager::AtualizarOAlerta() {
    if (!m_AlertasLigados || m_Ocupado || m_TarjaDoPontoEMinha) return;
    const float falta = m_ProximoAlerta - Time::now();
    if (falta > k_PreCargaDoAlerta) return;
    if (!Trabalhos::Livre(k_Dono) || !Expediente::Aberto() || !m_Quem->Existe()) {
        // A bad moment draws a whole new wait, so the alert does not pop up the instant the other
        // job ends or the working hours begin.
        ArmarOAlerta(Random::range(m_EsperaMinimaDoAlerta, m_EsperaMaximaDoAlerta));
        return;
    }
    if (falta > 0) return VeiculosDeTrabalho::PreCarregar(k_Dono);
    std::optional<TurnoDeEnergia> turno = Montar();
    if (!turno) {
        DesligarOsPostesQueLiguei();
        // Logged once per stay in Searching, as entering that state lowers the flag again.
        if (!std::exchange(m_AvisouQueFalta, true))
            engine::Log::warning("[Eletricista] falta peca para montar o turno: {}. Preciso de: uma EmpresaDeEnergia, "
                                 "um CarroDoEletricista e pelo menos um PosteDeEnergia na cena. Rode "
                                 "Tools/Eletricista/Instalar sistema de eletricista.",
                                 m_Falta.empty() ? "?" : m_Falta);
        // Tries again after the longest wait, since a scene that lacks a piece is unlikely to gain
        // it soon.
        ArmarOAlerta(m_EsperaMaximaDoAlerta);
        return;
    }
    if (!Oferecer(std::move(*turno))) return;
    m_AlertaPeloCelular = true;
    Avisos::Oferecer();
    Avisos::Publicar("Queda de energia na cidade!", std::string(k_Dono));
    // An alert stays for at least 5 seconds, even with a shorter duration set.
    m_AlertaAte = Time::now() + std::max(m_DuracaoDoAlerta, 5.0f);
    Log("alerta no celular: turno " + std::to_string(m_Turno->Id) + ", " + std::to_string(m_Turno->Total()) +
        " chamados, " + m_Turno->Pagamento());
}

bool EletricistaManager::Oferecer(TurnoDeEnergia turno) {
    // Stored before the transition, so that whoever listens to the state change can already read
    // the shift. If the move is refused, it is dropped again.
    m_Turno = std::move(turno);
    if (!Transicionar(OfferAvailable)) {
        EsquecerOTurno();
        return false;
    }
    Ficha().ContarOferta();
    AoOferecer.raise(*m_Turno);
    return true;
}

bool EletricistaManager::NaEmpresa(float folga) {
    if (!m_Turno || !m_Turno->Empresa || !m_Quem || !m_Quem->Existe()) return false;
    // `folga` widens the radius, which is at least 4: a radius of 3 with a factor of 1.5 accepts
    // up to 6.
    return m_Quem->DistanciaAte(m_Turno->Empresa->Posicao()) <= std::max(m_Turno->Empresa->m_Raio, 4.0f) * folga;
}

void EletricistaManager::PegarNoPonto() {
    // A valid shift already on offer is taken as it is; only from Searching is a new one built.
    const bool daOferta = m_Estado == OfferAvailable && m_Turno && m_Turno->Valido();
    if ((m_Estado != Searching && !daOferta) || m_Ocupado) return;
    if (!Expediente::Aberto()) return Recusa(Expediente::Mensagem());
    if (!m_Quem->APe()) return Recusa("Desça do veículo para pegar o emprego.");
    // Uses the same least radius as the banner, scaled by k_FolgaParaSair, since the player may
    // have moved since the banner was shown.
    if (!m_Ponto || m_Quem->DistanciaAte(m_Ponto->position()) > std::max(m_RaioDoPonto, 1.5f) * k_FolgaParaSair)
        return NaoDeu("Vá até o ponto do eletricista.");
    if (!Trabalhos::Livre(k_Dono)) return Recusa(Trabalhos::Recusa());
    if (!daOferta) {
        std::optional<TurnoDeEnergia> turno = Montar();
        if (!turno) {
            DesligarOsPostesQueLiguei();
            NaoDeu("O emprego de eletricista não está montado nesta cena.");
            if (!std::exchange(m_AvisouQueFalta, true))
                engine::Log::warning("[Eletricista] falta peca para montar o turno: {}. Preciso de: uma "
                                     "EmpresaDeEnergia, um CarroDoEletricista e pelo menos um PosteDeEnergia na cena. "
                                     "Rode Tools/Eletricista/Instalar sistema de eletricista.",
                                     m_Falta.empty() ? "?" : m_Falta);
            return;
        }
        if (!Oferecer(std::move(*turno))) return;
        // An offer made here has no deadline, so the expiry test in onUpdate must not apply to it.
        m_AlertaPeloCelular = false;
    }
    // The holder's name is read before the attempt, so that the refusal can say whose job is in
    // the way.
    const std::string dono = Trabalhos::Dono();
    if (!Trabalhos::Tomar(k_Dono)) {
        Transicionar(Searching);
        VeiculosDeTrabalho::Liberar(k_Dono);
        return NaoDeu("Termine o serviço de " + std::string(NomeNoTexto(dono)) + " primeiro.");
    }
    // If the move is refused, the lock goes back, or no other job could start.
    if (!Transicionar(GoingToCompany)) return Trabalhos::Soltar(k_Dono);
    Trabalhos::QuandoParar(k_Dono, {this, &EletricistaManager::Cancelar});
    Ficha().ContarAceite();
    m_TarjaDoPontoEMinha = false;
    if (m_Marcadores) m_Marcadores->Limpar();
    Log("turno " + std::to_string(m_Turno->Id) + " pego no ponto: " + std::to_string(m_Turno->Total()) + " chamados, " +
        m_Turno->Pagamento());
    // A player already at the company skips the walk: the state passes through AtCompany and the
    // service starts in the same call.
    if (NaEmpresa(k_FolgaParaSair) && Transicionar(AtCompany))
        Iniciar();
    else
        Avisar("Emprego aceito. Vá até a " + m_Turno->Empresa->Nome() + " buscar o carro.");
}

void EletricistaManager::FicarOnline() {
    // Already searching, as from the start, it only asks for the alerts.
    if (m_Estado == Searching) return LigarOsAlertas();
    // Raised before the transition, because Searching draws the time of the first alert only if
    // alerts are already on.
    m_AlertasLigados = true;
    if (Transicionar(Searching)) Avisar("Você está online. Aguardando alertas de queda de energia.");
}

void EletricistaManager::FicarOffline() {
    // Kept from before the move, since only a shift in service counts as cancelled; an open offer
    // does not.
    const EstadoDoEletricista antes = m_Estado;
    if (!Transicionar(Offline)) return;
    if (EletricistaEstado::EmServico(antes)) Ficha().ContarCancelamento();
    Avisar("Você está offline.");
}

void EletricistaManager::Aceitar() {
    if (m_Estado != OfferAvailable) return;
    if (!m_Turno || !m_Turno->Valido()) {
        // Searching again clears the banner, so the reason comes after.
        Transicionar(Searching);
        return Avisar("Esse alerta não está mais disponível.");
    }
    // Unlike at the job point, a taken lock leaves the offer open, so the player can try again
    // until it expires.
    if (!Trabalhos::Tomar(k_Dono)) return NaoDeu(Trabalhos::Recusa());
    if (!Transicionar(GoingToCompany)) return Trabalhos::Soltar(k_Dono);
    Trabalhos::QuandoParar(k_Dono, {this, &EletricistaManager::Cancelar});
    Ficha().ContarAceite();
    Avisar("Alerta aceito. Vá até a " + m_Turno->Empresa->Nome() + " buscar o carro.");
}

void EletricistaManager::Recusar() {
    if (m_Estado != OfferAvailable || !Transicionar(Searching)) return;
    // Must follow the transition, which has just drawn a random wait: this one replaces it with
    // the rest after a refusal.
    ArmarOAlerta(m_DescansoAoRecusar);
    Avisar("Alerta recusado.");
}

// Also registered as the lock's stop handler, so it may be called at any time; out of service it
// does nothing and counts nothing.
void EletricistaManager::Cancelar() {
    if (!EletricistaEstado::EmServico(m_Estado) || !Transicionar(Searching)) return;
    Ficha().ContarCancelamento();
    Avisar("Turno cancelado.");
}

void EletricistaManager::Iniciar() {
    if (m_Estado != AtCompany || m_Ocupado || !m_Turno || !m_Turno->Valido()) return;
    if (!NaEmpresa(k_FolgaParaSair)) return NaoDeu("Vá até a companhia de energia para iniciar.");
    // The move to GoingToPole also sets the waypoint and opens the zone, so here only the message
    // and the log are left.
    if (!Transicionar(GoingToPole)) return;
    const ChamadoDeEnergia* chamado = ChamadoAtual();
    Avisar("Atendimento iniciado. Pegue o carro e vá até " + (chamado ? chamado->Endereco : "o poste") + ".");
    Log("atendimento iniciado: " + std::to_string(m_Turno->Total()) + " chamados");
}

} // namespace KelsaEletricista
