/*
 * Keeps one partner character for the player: calls and dismisses him behind a curtain, puts his
 * body beside the player or on the pillion, and steps him through phases. The static functions
 * forward to the instance in s_Instancia. m_Skin tells who was called and m_P is his body; the
 * skin may be set while there is no body. Passo first notes what the player is doing and then runs
 * the current phase, but m_NaCortina holds the phases still until the curtain step is over. The
 * camera check comes after it, so it sees where Passo left things.
 */
#include "game/people/ParceiroDoJogador.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/police/Captura.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaParceiro {

using KelsaAutoEscola::CortinaDaAula;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaUber::GarupaDaMoto;
using Modo = KelsaUber::PassageiroDeMoto::Modo;

namespace {

// A helmet state that cannot be read counts as no helmet here, so an appearance can go on.
// EspelharOCapacete treats the same failure differently and keeps the last known state.
bool CapacetePosto() {
    try {
        return KelsaPersonagem::Capacete::Posto();
    } catch (const std::exception& e) {
        Log::warning("[Parceiro] capacete do jogador ilegivel: {}", e.what());
        return false;
    }
}

// A vector with no horizontal part has no heading and gives 0 degrees.
float RumoDe(Vec3 frente) {
    const Vec3 f = frente.flat();
    return f.lengthSquared() < 1e-8f ? 0.0f : std::atan2(f.x, f.z) * math::kRadToDeg;
}

} // namespace

// Static interface

void ParceiroDoJogador::Zerar() {
    s_Instancia = nullptr;
    (*Mudou).clear();
    *Barreira = nullptr;
    ZerarMascaras();
}

Ref<ParceiroDoJogador> ParceiroDoJogador::Instancia() {
    return *s_Instancia;
}

std::string ParceiroDoJogador::Skin() {
    return Instancia() ? Instancia()->m_Skin : std::string();
}

bool ParceiroDoJogador::Ativo() {
    return Instancia() && !Instancia()->m_Skin.empty();
}

Ref<KelsaUber::PassageiroDeMoto> ParceiroDoJogador::Corpo() {
    return Instancia() ? Instancia()->m_P : nullptr;
}

ParceiroDoJogador::Fase ParceiroDoJogador::FaseAtual() {
    return Instancia() ? Instancia()->m_FaseValor : Fase::Nenhum;
}

const char* ParceiroDoJogador::NomeDaFase(Fase fase) {
    switch (fase) {
    case Fase::Nenhum: return "Nenhum";
    case Fase::Ausente: return "Ausente";
    case Fase::Seguindo: return "Seguindo";
    case Fase::IndoNaGarupa: return "IndoNaGarupa";
    case Fase::NaGarupa: return "NaGarupa";
    case Fase::VigiandoAMoto: return "VigiandoAMoto";
    case Fase::IndoPilotar: return "IndoPilotar";
    case Fase::Fugindo: return "Fugindo";
    case Fase::NoDesmanche: return "NoDesmanche";
    case Fase::IndoEmbora: return "IndoEmbora";
    }
    return "";
}

// Returns the player-facing text for a phase, empty where there is nothing to tell. cumprimentar
// matters in Seguindo alone, where it separates arriving from already being there.
const char* ParceiroDoJogador::SituacaoDe(Fase fase, bool cumprimentar) {
    switch (fase) {
    case Fase::Ausente: return "Vindo te encontrar";
    case Fase::Seguindo: return cumprimentar ? "Chegando" : "Com você";
    case Fase::IndoNaGarupa: return "Subindo na garupa";
    case Fase::NaGarupa: return "Na garupa";
    case Fase::VigiandoAMoto: return "Vigiando sua moto";
    case Fase::IndoPilotar: return "Pegando sua moto";
    case Fase::Fugindo: return "Levando sua moto ao desmanche";
    case Fase::NoDesmanche: return "Esperando no desmanche com sua moto";
    case Fase::Nenhum:
    case Fase::IndoEmbora: return "";
    }
    return "";
}

std::string ParceiroDoJogador::Situacao() {
    const Ref<ParceiroDoJogador> p = Instancia();
    if (!p || p->m_Skin.empty()) return {};
    return SituacaoDe(p->m_FaseValor, p->m_Cumprimentar);
}

// An empty name matches nothing, not even another empty one, so with nobody called no skin counts
// as the current partner.
bool ParceiroDoJogador::Igual(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Spaces and letter case are dropped before the search, and a match anywhere inside the id is
// enough. An empty id is refused too.
bool ParceiroDoJogador::ForaDaLista(std::string_view id) {
    if (id.empty()) return true;
    std::string limpo;
    for (const char c : id)
        if (c != ' ') limpo += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return limpo.find("vozozurovo") != std::string::npos || limpo.find("vadirevivi") != std::string::npos;
}

// Lists the player's models that may be called, in the manager's order and without repeats. The
// model in use and the one chosen in the catalogue are both left out, since the two can differ.
// Without a player or a model manager the list is empty.
std::vector<std::string> ParceiroDoJogador::Candidatos() {
    std::vector<std::string> lista;
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::ModelManager> modelos = jogador ? jogador->getInChildren<onfoot::ModelManager>() : nullptr;
    if (!modelos) return lista;
    const std::string ativo = modelos->activeModel() ? modelos->activeModel()->name() : std::string();
    std::string escolhido;
    if (const auto catalogo = KelsaPersonagem::CatalogoDePersonagens::Carregar())
        if (const auto* p = catalogo->Escolhido()) escolhido = p->Id;
    for (const Ref<SceneObject>& m : modelos->models()) {
        if (!m) continue;
        const std::string id = m->name();
        if (Igual(id, ativo) || Igual(id, escolhido) || ForaDaLista(id)) continue;
        if (std::find(lista.begin(), lista.end(), id) != lista.end()) continue;
        if (KelsaPersonagem::UniformeDeTrabalho::EhUniforme(id)) continue;
        lista.push_back(id);
    }
    return lista;
}

std::string ParceiroDoJogador::NomeDe(const std::string& skin) {
    return KelsaUber::ElencoDePassageiros::NomeNoTexto(skin);
}

// An empty result means the call was accepted; otherwise it is the reason, ready to be shown to
// the player.
std::string ParceiroDoJogador::Chamar(const std::string& skin) {
    if (!Instancia()) return "Entre na cidade primeiro.";
    return Instancia()->ChamarAgora(skin);
}

void ParceiroDoJogador::Dispensar() {
    if (Instancia()) Instancia()->DispensarAgora();
}

// Compares object identity, so a null body is never the partner, even while he has none.
bool ParceiroDoJogador::EhOParceiro(const KelsaUber::PassageiroDeMoto* corpo) {
    return corpo && Corpo() && corpo == Corpo().get();
}

bool ParceiroDoJogador::GarupaOcupada(Moto moto) {
    return Instancia() && Instancia()->EmCima(moto);
}

// Creation and end

void ParceiroDoJogador::onCreate() {
    // A duplicate returns before it subscribes, so m_Assinado stays false and its onDestroy
    // neither unsubscribes nor clears s_Instancia, which still belongs to the first one.
    if (Instancia() && Instancia().get() != this && Instancia()->isActiveAndEnabled()) {
        Log::warning("[Parceiro] segundo sistema do parceiro na cena: destruido.");
        destroy(this);
        return;
    }
    s_Instancia = Ref<ParceiroDoJogador>(this);
    // The trail adds a point before it trims, so it briefly holds one more than the maximum; the
    // extra place avoids a reallocation.
    m_Rastro.reserve(k_MaximoDoRastro + 1);
    KelsaPersonagem::CatalogoDeCapacetes::AoMudar.add(this, &ParceiroDoJogador::AoMudarOCapaceteNoMenu);
    m_Assinado = true;
}

void ParceiroDoJogador::AoMudarOCapaceteNoMenu() {
    if (m_P) m_P->RefazerOCapacete();
}

// The listener goes first, so a menu change cannot reach a dead object. The bike is let go before
// the body vanishes, so that it is not left under NPC control with nobody to drive it.
void ParceiroDoJogador::onDestroy() {
    if (m_Assinado)
        KelsaPersonagem::CatalogoDeCapacetes::AoMudar.remove(this, &ParceiroDoJogador::AoMudarOCapaceteNoMenu);
    m_Assinado = false;
    if (Instancia().get() == this) s_Instancia = nullptr;
    SoltarAMotoDaFuga();
    if (m_P) m_P->Sumir();
    m_P = nullptr;
}

void BootDoParceiro::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void BootDoParceiro::Criar() {
    // Runs on entering a scene, so it must do nothing when the system already exists.
    if (ParceiroDoJogador::Instancia()) return;
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SceneObject::create("Sistema do Parceiro")->add<ParceiroDoJogador>();
}

// Calling and dismissing

std::string ParceiroDoJogador::ChamarAgora(const std::string& skin) {
    // Barreira, when set, is asked before the other checks, and a text from it refuses the call.
    // The checks come before m_Skin is touched, so a refused call leaves the present partner as he
    // was.
    if (*Barreira)
        if (std::optional<std::string> veto = (*Barreira)()) return *veto;
    if (ForaDaLista(skin) || KelsaPersonagem::UniformeDeTrabalho::EhUniforme(skin))
        return "Esse não pode ser seu parceiro.";
    if (ZavivuvAzuv::Captura::Prendendo() || ZavivuvAzuv::Captura::NoPreto()) return "Agora não dá.";
    if (KelsaUber::GerenteDoUberMoto::EmCorrida()) return "Termine a corrida do app antes.";
    if (m_FaseValor == Fase::IndoPilotar || m_FaseValor == Fase::Fugindo)
        return NomeDe(m_Skin) + " está levando sua moto ao desmanche.";
    if (m_NaCortina) return "Espere um instante.";
    // Calling the partner who is already here succeeds with nothing to do. If he has no body the
    // call goes on and brings him again.
    if (Igual(skin, m_Skin) && m_P) return {};
    m_Skin = skin;
    m_Cumprimentar = true;
    m_ProximaVolta = 0;
    Log::info("[Parceiro] chamado: {}.", skin);
    Mudou.raise();
    // Set before the routine starts: it refuses a second call or a dismissal, and makes Passo
    // return early, until AtrasDaCortina clears it.
    m_NaCortina = true;
    CortinaDaAula::Rodar(ChamarAtrasDaCortina(Ref<ParceiroDoJogador>(this), skin));
    return {};
}

// Static and given the owner as a Ref, because the system may be destroyed while the routine
// waits. The exception is thrown on after the phase is set, so that AtrasDaCortina logs it.
Routine ParceiroDoJogador::ChamarAtrasDaCortina(Ref<ParceiroDoJogador> dono, std::string skin) {
    // A failed call still brings him later.
    const auto aparecer = [skin](ParceiroDoJogador& p) {
        try {
            p.AparecerAoLado(skin);
        } catch (...) {
            p.SetFase(Fase::Ausente);
            throw;
        }
    };
    Routine rotina = AtrasDaCortina(dono, aparecer, "aparecer", 2);
    co_await rotina;
}

// Closes the curtain, runs passo unseen, waits quadros frames so the change settles before it
// shows, then opens. A standard exception from passo is logged and goes no further, otherwise the
// screen would stay covered and m_NaCortina set.
Routine ParceiroDoJogador::AtrasDaCortina(Ref<ParceiroDoJogador> dono, std::function<void(ParceiroDoJogador&)> passo,
                                          const char* oQue, int quadros) {
    auto fechar = CortinaDaAula::Fechar(k_TempoDaCortina);
    co_await fechar;
    // The owner may have gone while the curtain was closing; it is then cleared at once, as there
    // is nothing to show or to run.
    if (!dono) {
        CortinaDaAula::Limpar();
        co_return;
    }
    try {
        passo(*dono);
    } catch (const std::exception& e) {
        Log::error("[Parceiro] falha ao {}: {}", oQue, e.what());
    }
    for (int i = 0; i < quadros; ++i) co_await nextFrame();
    // Checked again because frames have passed since passo ran. The phases resume here, before the
    // curtain starts to open.
    if (dono) dono->m_NaCortina = false;
    auto abrir = CortinaDaAula::Abrir(k_TempoDeAbrir);
    co_await abrir;
}

void ParceiroDoJogador::DispensarAgora() {
    if ((m_Skin.empty() && !m_P) || m_NaCortina) return;
    m_RoubadaLiberada = nullptr;
    Log::info("[Parceiro] dispensado: {}.", m_Skin);
    m_NaCortina = true;
    CortinaDaAula::Rodar(DispensarAtrasDaCortina(Ref<ParceiroDoJogador>(this)));
}

Routine ParceiroDoJogador::DispensarAtrasDaCortina(Ref<ParceiroDoJogador> dono) {
    Routine rotina = AtrasDaCortina(
        dono, [](ParceiroDoJogador& p) { p.SumirAgora(); }, "sumir", 1);
    co_await rotina;
}

void ParceiroDoJogador::SumirAgora() {
    // The bike he was riding to the chop shop is delivered there at once.
    if (m_FaseValor == Fase::Fugindo && m_MotoDaFuga) {
        // The local copy is needed: SoltarAMotoDaFuga sets m_MotoDaFuga to null, and it must stop
        // the NPC rider before the bike is moved.
        const Moto moto = m_MotoDaFuga;
        SoltarAMotoDaFuga();
        if (const Vaga vaga = AcharVaga(); vaga.achou) {
            const Vec3 aqui = moto->transform()->position();
            // A fallen bike is first stood up on the ground where it lies, and then moved to its
            // place. With no place found it stays where it is, but becomes m_MotoPropria all the
            // same.
            if (moto->Caida()) moto->RecolocarEmPe(Chao(aqui, aqui.y), moto->Rumo());
            moto->RecolocarEmPe(vaga.lugar, vaga.rumo);
        }
        m_MotoPropria = moto;
    } else {
        SoltarAMotoDaFuga();
    }
    m_Montando = false;
    m_DescidaAte = -1;
    m_MotoDaDescida = nullptr;
    m_ProcessarDescida = false;
    if (m_P) m_P->Sumir();
    m_P = nullptr;
    m_Garupa = nullptr;
    m_Skin.clear();
    m_TemPosDaGarupa = false;
    SetFase(Fase::Nenhum);
    Mudou.raise();
}

// Stops the NPC rider and the engine, then forgets both. With no bike held it does nothing, so
// callers need not check.
void ParceiroDoJogador::SoltarAMotoDaFuga() {
    if (!m_MotoDaFuga) return;
    m_MotoDaFuga->PararPilotoNpc();
    if (m_MotorDaFuga) m_MotorDaFuga->Desligar(false);
    m_MotoDaFuga = nullptr;
    m_MotorDaFuga = nullptr;
    m_Estacionando = false;
}

// Appearing

Ref<KelsaUber::PassageiroDeMoto> ParceiroDoJogador::Nascer(const std::string& skin, Vec3 lugar, float rumo,
                                                           const Situacao_& jogador) {
    // Returns null when the body cannot be created, and AparecerAoLado then falls back to Ausente.
    // Automatic helmets are switched off because EspelharOCapacete decides when he wears one.
    const Ref<Passageiro> p = Passageiro::Criar(skin, lugar, rumo);
    if (!p) return nullptr;
    p->object()->setName("Parceiro (" + skin + ")");
    p->CapaceteAutomatico = false;
    p->DonoDoCapacete = KelsaPersonagem::CatalogoDeCapacetes::Dono::Parceiro;
    p->Olhar = jogador.Personagem ? jogador.Personagem->transform() : nullptr;
    p->Urgencia = 1;
    return p;
}

// Tries the pillion first, then free ground beside the player, then a hidden spot, and last a
// fixed offset from the player. The old body is removed before that, so there are never two.
void ParceiroDoJogador::AparecerAoLado(const std::string& skin) {
    const Situacao_ jogador = KelsaBlitz::VeiculoDoJogador::Ler();
    if (m_P) m_P->Sumir();
    m_P = nullptr;
    m_Garupa = nullptr;
    m_TemPosDaGarupa = false;
    if (!jogador.TemJogador || skin.empty()) return SetFase(Fase::Ausente);
    const bool capacete = CapacetePosto();

    const Moto moto = MotoDoJogador();
    Garupas garupa =
        moto && PodeIrNaGarupa(moto) && !KelsaUber::GerenteDoUberMoto::EmCorrida() ? GarupaDaMoto::De(moto) : nullptr;
    if (garupa && !garupa->Valida()) garupa = nullptr;
    if (garupa) {
        const bool parada = garupa->Velocidade() < k_Parada && garupa->DePe();
        // The side away from where the rider gets off comes first, so the two do not share the
        // same ground; the rider's side is used when that one is blocked.
        const int lado = moto->LadoDaDescidaDoPiloto();
        Vec3 lugar = garupa->PeDeSubir(-lado);
        if (!LivreDoLadoDaMoto(lugar, moto)) lugar = garupa->PeDeSubir(lado);
        const bool livre = LivreDoLadoDaMoto(lugar, moto);
        m_P = Nascer(skin, lugar, RumoDe(garupa->FrentePlana()), jogador);
        if (!m_P) return SetFase(Fase::Ausente);
        m_P->CapaceteNaHora(capacete);
        m_Garupa = garupa;
        // He walks up and mounts if the bike is standing still and the ground is free. Otherwise
        // he is seated at once, and if that fails he is sent walking after all.
        if (livre && parada) {
            m_P->IrAteAMoto(garupa);
            m_ParadaDesde = -1;
            SetFase(Fase::IndoNaGarupa);
            Log::info("[Parceiro] {} apareceu do lado da {} e vai subir na garupa.", skin, moto->object()->name());
        } else if (m_P->SentarNaGarupaNaHora(garupa)) {
            SetFase(Fase::NaGarupa);
            Log::info("[Parceiro] {} apareceu ja sentado na garupa da {}{}", skin, moto->object()->name(),
                      parada ? " (sem lugar do lado)." : " (moto andando).");
        } else {
            m_P->IrAteAMoto(garupa);
            SetFase(Fase::IndoNaGarupa);
        }
        m_Cumprimentar = false;
        m_CapaceteDoJogador = capacete;
        // A time well in the past makes the helmet state count as settled, so the half-second wait
        // in EspelharOCapacete does not apply to it.
        m_CapaceteMudouEm = -10;
        return;
    }

    Ponto ponto = AcharPontoAoLado(jogador);
    if (!ponto.achou) ponto = AcharPontoEscondido(jogador, 3, 35);
    if (!ponto.achou) {
        // Nothing better was found, so he is put 1.3 m to the player's right, at ground height.
        const Vec3 frente = PlanoOuFrente(jogador.Frente);
        const Vec3 direita = cross(Vec3::up(), frente).normalized();
        ponto.lugar = Chao(jogador.Posicao + direita * 1.3f, jogador.Posicao.y);
        ponto.rumo = jogador.Personagem ? RumoDe(jogador.Personagem->transform()->forward()) : 0.0f;
    }
    m_P = Nascer(skin, ponto.lugar, ponto.rumo, jogador);
    if (!m_P) return SetFase(Fase::Ausente);
    m_P->CapaceteNaHora(capacete);
    m_CapaceteDoJogador = capacete;
    m_CapaceteMudouEm = -10;
    m_Cumprimentar = false;
    m_P->AcenarPor(2);
    SetFase(Fase::Seguindo);
    Log::info("[Parceiro] {} apareceu do lado do jogador ({:.1f} m).", skin, Plano(ponto.lugar - jogador.Posicao));
}

void ParceiroDoJogador::EspelharOCapacete() {
    if (!m_P) return;
    const float agora = Time::now();
    // The player's helmet is read five times a second at most, and a change must last half a
    // second before he copies it. Taken off and put back within 0.4 s, it leaves him as he was.
    if (agora < m_ProximoCapacete) return;
    m_ProximoCapacete = agora + 0.2f;
    bool posto = false;
    try {
        posto = KelsaPersonagem::Capacete::Posto();
    } catch (const std::exception&) {
        // Unreadable now: the last known state stands, so he does not take his helmet off because
        // of one failed read.
        return;
    }
    if (posto != m_CapaceteDoJogador) {
        m_CapaceteDoJogador = posto;
        m_CapaceteMudouEm = agora;
    }
    if (agora - m_CapaceteMudouEm >= 0.5f && m_P->ComCapacete() != m_CapaceteDoJogador && !m_P->MexendoNoCapacete()) {
        if (m_CapaceteDoJogador)
            m_P->PorCapacete();
        else
            m_P->TirarCapacete();
    }
}

// Frame step

void ParceiroDoJogador::onUpdate() {
    Passo(Time::delta());
    TirarDaFrenteDaCamera();
}

// True when the body stands between lens and player and comes within 1.6 m of the lens. Once
// hidden, the bound is 1.9 m, so at 1.7 m he stays as he is, hidden or shown, instead of
// flickering.
bool ParceiroDoJogador::NaFrenteDaLente(Vec3 lente, Vec3 jogador, Vec3 pe, bool ja) {
    // He stops about 2.6 m behind a player who stands still, under 1 m before the third-person camera.
    const float perto = ja ? 1.9f : 1.6f;
    const Vec3 visada = jogador - lente;
    const float comprimento = visada.lengthSquared();
    if (comprimento < 1e-4f) return false;
    const Vec3 meio = pe + Vec3::up() * 1.0f;
    // t is the place of his middle along the line from lens to player: 0 at the lens, 1 at the
    // player. Outside that span he is behind the camera or beyond the player and hides nothing.
    const float t = dot(meio - lente, visada) / comprimento;
    if (t <= 0 || t >= 1) return false;
    return distance(lente, closestOnSegment(lente, pe, pe + Vec3::up() * 1.8f)) < perto;
}

// Hides the body but keeps its shadow. m_SoSombra tells which body is hidden, null for none, and
// m_SoASombra keeps the mode each renderer had, so that mostrar can put it back.
void ParceiroDoJogador::TirarDaFrenteDaCamera() {
    const Ref<SceneObject> corpo = m_P ? m_P->object() : nullptr;
    if (!corpo && !m_SoSombra) return;
    auto& guardados = m_SoASombra;
    const auto mostrar = [&] {
        for (const auto& [r, modo] : guardados) {
            if (!r) continue;
            if (modo == ShadowMode::Off)
                r->setForcedOff(false);
            else
                r->setShadowMode(modo);
        }
        guardados.clear();
        m_SoSombra = nullptr;
    };
    // Another body, or none: the one hidden before shows again.
    if (m_SoSombra && m_SoSombra != corpo) mostrar();
    const Ref<Camera> camera = Camera::main();
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    const bool esconder = corpo && camera && jogador &&
                          NaFrenteDaLente(camera->transform()->position(), jogador->position() + Vec3::up() * 1.2f,
                                          m_P->transform()->position(), bool(m_SoSombra));
    if (!esconder) {
        if (m_SoSombra) mostrar();
        return;
    }
    // A helmet put on meanwhile brings renderers of its own: they are looked for now and then.
    const float agora = Time::now();
    if (m_SoSombra && agora < m_ProximaSombra) return;
    m_SoSombra = corpo;
    m_ProximaSombra = agora + 0.5f;
    for (const Ref<Renderer>& r : corpo->getAllInChildren<Renderer>()) {
        const ShadowMode modo = r->shadowMode();
        // Renderers hidden by an earlier pass must be skipped. Stored again, they would have
        // ShadowsOnly as their old mode, and mostrar would leave the body invisible.
        if (modo == ShadowMode::ShadowsOnly || (modo == ShadowMode::Off && r->isForcedOff())) continue;
        // One that casts no shadow would leave nothing to draw: it goes off for the while.
        if (modo == ShadowMode::Off)
            r->setForcedOff(true);
        else
            r->setShadowMode(ShadowMode::ShadowsOnly);
        guardados.emplace_back(r, modo);
    }
}

void ParceiroDoJogador::Passo(float dt) {
    // The body's object can be destroyed elsewhere; the reference is dropped here, before anything
    // below uses it.
    if (m_P && !m_P->object()) m_P = nullptr;
    // Noted with nobody called too: a partner called later, in the stolen-bike mission, must know which bike is his.
    if (Time::now() >= m_ProximaMotoPropria) AnotarAMotoPropria(MotoDoJogador());
    if (!m_P && m_Skin.empty()) {
        SetFase(Fase::Nenhum);
        return;
    }
    // A step with no time is left out too, because AnotarOJogador divides by dt.
    if (m_NaCortina || dt <= 0) return;
    const Situacao_ jogador = KelsaBlitz::VeiculoDoJogador::Ler();
    if (!jogador.TemJogador) return;
    AnotarOJogador(jogador, dt);
    // On the capture's black screen his body is removed, except when he has the player's bike on
    // the way to the chop shop or is waiting there.
    if (ZavivuvAzuv::Captura::NoPreto() && m_P && m_FaseValor != Fase::Fugindo && m_FaseValor != Fase::NoDesmanche)
        return FicarAusente();
    CuidarDaDescidaDoPiloto(dt);
    LevarAMotoSemEle(jogador);
    switch (m_FaseValor) {
    case Fase::Ausente: Ausente(jogador); break;
    case Fase::Seguindo: Seguir(jogador); break;
    case Fase::IndoNaGarupa: IndoNaGarupa(jogador); break;
    case Fase::NaGarupa: NaGarupa(jogador); break;
    case Fase::VigiandoAMoto: Vigiar(jogador); break;
    case Fase::IndoPilotar: IndoPilotar(jogador); break;
    case Fase::Fugindo: Fugir(jogador, dt); break;
    case Fase::NoDesmanche: NoDesmanche(jogador); break;
    case Fase::IndoEmbora:
        // He walks off out of sight and leaves: nothing more is ordered while he goes.
        if (!m_P || !Visivel(m_P->transform()->position())) FicarAusente();
        break;
    case Fase::Nenhum: break;
    }
    EspelharOCapacete();
}

void ParceiroDoJogador::AnotarOJogador(const Situacao_& jogador, float dt) {
    if (m_TemUltima) {
        // More than 25 m in one step is a jump, not travel: the old trail would lead him the wrong
        // way, and the distance is kept out of the speed. Otherwise the speed is smoothed; at dt =
        // 0.1 it moves about 45% of the way to the new value.
        const float d = Plano(jogador.Posicao - m_UltimaPos);
        if (d > 25)
            m_Rastro.clear();
        else
            m_VelDoJogador += math::clamp(1 - std::exp(-6 * dt), 0.0f, 1.0f) * (d / dt - m_VelDoJogador);
    }
    m_UltimaPos = jogador.Posicao;
    m_TemUltima = true;
    // Points lie closer together on foot, where he needs the finer path, than when the player
    // rides.
    const float passo = jogador.APe ? 0.6f : 2.5f;
    if (m_Rastro.empty() || Plano(jogador.Posicao - m_Rastro.back()) >= passo) {
        m_Rastro.push_back(Chao(jogador.Posicao, jogador.Posicao.y));
        // The oldest 100 points go at once, so the costly erase at the front is not repeated for
        // each new point.
        if (int32_t(m_Rastro.size()) > k_MaximoDoRastro) m_Rastro.erase(m_Rastro.begin(), m_Rastro.begin() + 100);
    }
    // The timers below hold the moment a state began, and -1 while it does not apply.
    const float agora = Time::now();
    if (!jogador.APe)
        m_APeDesde = -1;
    else if (m_APeDesde < 0)
        m_APeDesde = agora;
    const Moto moto = MotoDoJogador();
    if (moto) {
        AnotarAMotoPropria(moto);
        if (Velocidade(moto) < k_Parada) {
            if (m_ParadoNaMotoDesde < 0) m_ParadoNaMotoDesde = agora;
        } else {
            m_ParadoNaMotoDesde = -1;
        }
    } else {
        m_ParadoNaMotoDesde = -1;
    }
}

// Remembers the last bike the player rode that is neither stolen nor the Motoca's, and keeps it
// after he gets off. The quarter-second limit is shared by both callers in Passo's path, so the
// second call in a frame usually returns at once.
void ParceiroDoJogador::AnotarAMotoPropria(const Moto& montada) {
    const float agora = Time::now();
    if (agora < m_ProximaMotoPropria) return;
    m_ProximaMotoPropria = agora + 0.25f;
    if (montada && !EhMotoRoubada(montada) && !EhDoMotoca(montada)) m_MotoPropria = montada;
}

// Removes the body but keeps m_Skin, so he still counts as called; m_ProximaVolta is set one
// second ahead.
void ParceiroDoJogador::FicarAusente() {
    if (m_P) m_P->Sumir();
    m_P = nullptr;
    m_Garupa = nullptr;
    m_TemPosDaGarupa = false;
    SetFase(m_Skin.empty() ? Fase::Nenhum : Fase::Ausente);
    m_ProximaVolta = Time::now() + 1;
}

void ParceiroDoJogador::SetFase(Fase fase) {
    // Setting the same phase again does nothing, so callers may do it each frame without filling
    // the log.
    if (fase == m_FaseValor) return;
    const Fase antes = m_FaseValor;
    m_FaseValor = fase;
    if (m_P)
        Log::info("[Parceiro] fase {} -> {} ({}).", NomeDaFase(antes), NomeDaFase(fase),
                  Passageiro::NomeDoModo(m_P->Atual()));
    else
        Log::info("[Parceiro] fase {} -> {}.", NomeDaFase(antes), NomeDaFase(fase));
}

// Shared predicates

ParceiroDoJogador::Moto ParceiroDoJogador::MotoDoJogador() const {
    // Takes the first active bike that is mounted and has a controller; null means the player is
    // not riding one.
    for (const Moto& m : LqmBikeDriveSource::Ativas())
        if (m && m->Montado() && m->Controlador()) return m;
    return nullptr;
}

// The full speed, vertical part included, and 0 when the bike, its controller or its body is
// missing.
float ParceiroDoJogador::Velocidade(const Moto& moto) {
    if (!moto || !moto->Controlador()) return 0;
    const Ref<RigidBody> corpo = moto->Controlador()->bikeReferences.BikeRb;
    return corpo ? corpo->velocity().length() : 0.0f;
}

bool ParceiroDoJogador::EhMotoRoubada(const Moto& moto) {
    if (!moto) return false;
    // For a garage vehicle listed in RegistroDaXJ6, the register decides: it counts as stolen if
    // marked Furtada or if the player does not have it. Other bikes count as stolen when they sit
    // under a MotoDaMissaoXJ6.
    if (const auto v = moto->object()->getInParent<KelsaVeiculos::VeiculoDaGaragem>();
        v && KelsaXJ6::RegistroDaXJ6::Eh(v->m_Id))
        return KelsaXJ6::RegistroDaXJ6::Furtada(v->m_Id) || !KelsaXJ6::RegistroDaXJ6::Tem(v->m_Id);
    return moto->object()->getInParent<KelsaXJ6::MotoDaMissaoXJ6>() != nullptr;
}

bool ParceiroDoJogador::EhDoMotoca(const Moto& moto) {
    return moto && moto->object()->getInParent<KelsaMissaoMotoca::MotoDoMotoca>() != nullptr;
}

// The Motoca's bike is refused outright, while a stolen one is allowed if it is the very bike in
// m_RoubadaLiberada.
bool ParceiroDoJogador::PodeIrNaGarupa(const Moto& moto) const {
    if (!moto || EhDoMotoca(moto)) return false;
    return !EhMotoRoubada(moto) || moto == m_RoubadaLiberada;
}

bool ParceiroDoJogador::JogadorNaRoubada(const Situacao_& jogador) const {
    if (!jogador.Moto) return false;
    const Moto moto = MotoDoJogador();
    return moto && EhMotoRoubada(moto) && moto != m_RoubadaLiberada;
}

// True when his remembered bike is active, has no rider, neither player nor NPC, and stands less
// than raio metres from ponto, height ignored.
bool ParceiroDoJogador::MotoPropriaParada(Vec3 ponto, float raio) const {
    const Moto& m = m_MotoPropria;
    return m && m->isActiveAndEnabled() && !m->Montado() && !m->PilotadaPorNpc() &&
           m->State() == LqmBikeDriveSource::RideState::OnFoot && Plano(m->transform()->position() - ponto) < raio;
}

// Being on a pillion is not enough: it must be the pillion of this very bike.
bool ParceiroDoJogador::EmCima(const Moto& moto) const {
    return m_P && m_P->NaGarupa() && m_Garupa && moto && m_Garupa->Moto() == moto;
}

// Notices

void ParceiroDoJogador::Dizer(const std::string& texto) {
    // A notice that fails is logged and dropped, so it cannot interrupt the phase that sent it.
    try {
        KelsaTrabalhos::AvisoDeAcao::Dizer(texto);
    } catch (const std::exception& e) {
        Log::error("[Parceiro] aviso falhou: {}", e.what());
    }
}

void ParceiroDoJogador::Segurar(const std::string& texto, float segundos) {
    try {
        KelsaTrabalhos::AvisoDeAcao::Segurar(texto, segundos);
    } catch (const std::exception& e) {
        Log::error("[Parceiro] aviso falhou: {}", e.what());
    }
}

} // namespace KelsaParceiro
