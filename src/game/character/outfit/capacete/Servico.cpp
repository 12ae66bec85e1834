// The helmet service itself: its life, state, queries, requests, queue, abort and the frame's cycle.

#include "engine/animation/Animator.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PecasDoCapacete.h"
#include "game/character/outfit/PontosDoGesto.h"
#include "game/character/outfit/PoseDoCapacete.h"
#include "game/crime/ControleDoDrone.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaPersonagem {
namespace {

// The one live service, set in onCreate and cleared in onDestroy. The static queries answer with a
// neutral value while it is null.
Static<Ref<Capacete>> s_Instancia;
// Remembers that Boot registered the scene handler, so Reiniciar removes it only when there is one
// to remove.
Static<bool> s_Ouvindo;
// Kept across entries into the city, so that coming back from the menu finds him as he left. A new rider starts with
// it on, so that the police have no reason to stop him before he has touched anything.
Static<bool> s_PostoNaSaida{true};

// Smooth step from 0 to 1 with no speed at either end. Input outside the range is clamped:
// S5(0.25) is about 0.10, S5(0.5) is 0.5, and S5(2) is 1.
float S5(float x) {
    const float u = math::clamp01(x);
    return u * u * u * (u * (u * 6 - 15) + 10);
}

} // namespace

// Puts the static state back to its starting values. It only forgets the instance and does not
// destroy its object.
void Capacete::Reiniciar() {
    s_Instancia = nullptr;
    s_PostoNaSaida = true;
    EsvaziarMalhasDoBone();
    if (std::exchange(*s_Ouvindo, false)) Scenes::loaded.remove(&Capacete::AoCarregar);
}

void Capacete::Boot() {
    // Removing first keeps a second Boot from leaving the handler registered twice.
    Scenes::loaded.remove(&Capacete::AoCarregar);
    Scenes::loaded.add(&Capacete::AoCarregar);
    s_Ouvindo = true;
    KelsaBoot::CenaDeJogo::AoEntrar(Garantir);
}

void Capacete::AoCarregar(Scene, LoadMode) {
    Garantir();
}

// Safe to call repeatedly, from the scene handler and from the entry hook alike: an existing
// service or a scene outside the game makes it do nothing. onCreate, not this method, records the
// new instance.
void Capacete::Garantir() {
    if (*s_Instancia || !KelsaBoot::CenaDeJogo::Ativa()) return;
    // Run ahead of the city, the object would land in the scene being left; the city's own load comes next.
    if (KelsaBoot::CenaDeJogo::AntesDaCidade()) return;
    SceneObject::create(k_NomeDoObjeto)->add<Capacete>();
}

Ref<Capacete> Capacete::Instancia() {
    return *s_Instancia;
}

void Capacete::onCreate() {
    // A second copy removes itself before it touches the shared state, and onDestroy then
    // recognises it as not being the instance.
    if (*s_Instancia) return destroy(object());
    s_Instancia = this;
    // Without a valid pose m_Gravada stays null, and Pedir then takes the instant path.
    m_Pose = PoseDoCapacete::Carregar(k_CaminhoDaPose);
    if (!m_Pose || !m_Pose->Valida())
        Log::warning("[Capacete] sem a pose gravada (Resources/Capacete/PoseDoCapacete): rode Tools/Personagens/Gravar "
                     "a pose do capacete. O capacete poe e tira sem animacao.");
    (*CatalogoDeCapacetes::AoMudar).add(this, &Capacete::AoMudarOCatalogo);
    // Worn as he left it, at once, as soon as he has a head.
    m_Estado.Posto = s_PostoNaSaida;
    // Marked as on the head before any helmet object exists. onLateUpdate builds and attaches it
    // when the player's animator first appears.
    m_Estado.NaCabeca = s_PostoNaSaida;
}

void Capacete::onDestroy() {
    (*CatalogoDeCapacetes::AoMudar).remove(this, &Capacete::AoMudarOCatalogo);
    // A discarded duplicate must not clear the real instance or overwrite the remembered state.
    if (*s_Instancia != Ref(this)) return;
    s_Instancia = nullptr;
    // Posto is saved rather than NaCabeca, so leaving halfway through putting it on still counts
    // as worn next time.
    s_PostoNaSaida = m_Estado.Posto;
    // The helmet and the cap held in the hand are objects of their own, so they are destroyed here
    // explicitly.
    if (m_Objeto.Objeto) destroy(m_Objeto.Objeto->object().get());
    if (m_Bone.NaMao) destroy(m_Bone.NaMao.get());
}

// Only leaves a mark. onLateUpdate does the rebuild once no action is running, so the helmet is
// not replaced in the middle of an animation.
void Capacete::AoMudarOCatalogo() {
    m_Estado.Refazer = true;
}

// ---- Queries

bool Capacete::Posto() {
    // Posto is what was asked for and changes as soon as a request is accepted. NaCabeca follows
    // when the helmet is really attached or removed.
    return *s_Instancia && (*s_Instancia)->m_Estado.Posto;
}

bool Capacete::Ocupado() {
    return *s_Instancia && (*s_Instancia)->m_Estado.Atual != Acao::Nada;
}

bool Capacete::Gesticulando() {
    return *s_Instancia && (*s_Instancia)->m_Estado.Atual == Acao::Peca;
}

bool Capacete::BoneFora() {
    if (!*s_Instancia) return false;
    const Estado& e = (*s_Instancia)->m_Estado;
    // A wanted helmet implies the cap is off, except while the cap itself is being animated. Then
    // only the BoneFora flag decides, so the cap does not vanish before the hand has taken it.
    return e.BoneFora || (e.Posto && !DeBone(e.Atual));
}

// Covers the gap between animation and attachment: while putting on, the head counts as covered
// from the fourth time mark, even if NaCabeca is not set yet.
bool Capacete::CobreACabeca() {
    if (!*s_Instancia) return false;
    const Capacete& c = **s_Instancia;
    if (c.m_Estado.NaCabeca) return true;
    if (c.m_Estado.Atual == Acao::Por) return c.Tau(Time::now()) >= k_TemposPor[3];
    if (c.m_Estado.Atual == Acao::Tirar) return c.Tau(Time::now()) < k_TemposTirar[1];
    return false;
}

bool Capacete::AnimandoEm(const Ref<Animator>& animador) {
    return *s_Instancia && Animando((*s_Instancia)->m_Estado.Atual) && animador &&
           animador == (*s_Instancia)->m_Animador;
}

// How strongly the helmet action owns one of the pilot's arms, from 0 to 1. A part gesture uses
// hand 0 only, the cap uses hand 1 only, and the other actions give both hands the same weight.
float Capacete::PesoDaMao(Ref<Animator> piloto, int mao) {
    const Ref<Capacete> c = *s_Instancia;
    if (!c || !piloto || c->m_Estado.Atual == Acao::Nada || piloto != c->m_Animador) return 0;
    if (c->m_Estado.Atual == Acao::Peca && mao != 0) return 0;
    if (DeBone(c->m_Estado.Atual) && mao != 1) return 0;
    return c->Pesos(Time::now()).Braco;
}

bool Capacete::ParteAberta(Parte parte) {
    const Ref<Capacete> c = *s_Instancia;
    return c && c->m_Objeto.Pecas && c->m_Objeto.Pecas->Aberta(parte);
}

bool Capacete::TemParte(Parte parte) {
    const Ref<Capacete> c = *s_Instancia;
    return c && c->m_Objeto.Pecas && c->m_Objeto.Pecas->Tem(parte);
}

std::shared_ptr<PoseGravadaDoCapacete> Capacete::GravadaDoJogador() {
    return *s_Instancia ? (*s_Instancia)->m_Gravada : nullptr;
}

Capacete::Acao Capacete::AcaoAtual() {
    return *s_Instancia ? (*s_Instancia)->m_Estado.Atual : Acao::Nada;
}

bool Capacete::NaCabeca() {
    return *s_Instancia && (*s_Instancia)->m_Estado.NaCabeca && (*s_Instancia)->m_Objeto.Objeto &&
           (*s_Instancia)->m_Objeto.Objeto->object()->activeInHierarchy();
}

std::string_view Capacete::NomeDaAcao(Acao acao) {
    switch (acao) {
    case Acao::Nada: return "Nada";
    case Acao::Por: return "Por";
    case Acao::Tirar: return "Tirar";
    case Acao::Peca: return "Peca";
    case Acao::BalaclavaPor: return "BalaclavaPor";
    case Acao::BalaclavaTirar: return "BalaclavaTirar";
    case Acao::BoneTirar: return "BoneTirar";
    case Acao::BonePor: return "BonePor";
    }
    return "Nada";
}

// A part gesture is left out on purpose: AnimandoEm is false for it, and Comecar does not reset
// both hands for it.
bool Capacete::Animando(Acao acao) {
    return acao != Acao::Nada && acao != Acao::Peca;
}

// ---- Requests

void Capacete::Alternar() {
    if (*s_Instancia) (*s_Instancia)->Pedir(!(*s_Instancia)->m_Estado.Posto);
}

void Capacete::AlternarParte(Parte parte) {
    if (*s_Instancia) (*s_Instancia)->PedirGesto(parte);
}

// True means only that the request was handed on. It does not say that the balaclava will change.
bool Capacete::AlternarBalaclava() {
    const Ref<Balaclava> b = Balaclava::Instancia();
    if (!*s_Instancia || !b) return false;
    (*s_Instancia)->PedirBalaclava(!Balaclava::Posta(), *b);
    return true;
}

void Capacete::Avisar(std::string_view texto) const {
    KelsaTrabalhos::AvisoDeAcao::Segurar(texto, k_TempoDoAviso);
}

// The order matters: refusals come first, then the animator and the helmet object are made ready,
// and only then does Posto change. A refused request therefore leaves the state as it was.
void Capacete::Pedir(bool por) {
    if (m_Estado.Atual != Acao::Nada) return;
    // Only putting on is blocked by the uniform. Taking off still goes through.
    if (por && UniformeDeTrabalho::JogadorDeUniforme()) return Avisar("Skin de trabalho não usa capacete.");
    if (const std::optional<std::string> recusa = PorQueNaoPode("no capacete")) return Avisar(*recusa);
    if (!PegarOAnimador()) return;
    GarantirObjeto();
    m_Estado.Posto = por;
    if (!m_Gravada) return PorOuTirarNaHora(por);
    // The cap has to leave the head first. The helmet waits in the queue, and Terminar starts it
    // when the cap's action ends.
    if (por && BoneNaCabeca()) {
        m_Estado.Fila.push_back(Acao::Por);
        return ComecarBone(false);
    }
    ComecarCapacete(por);
    // Queued behind the removal, so the cap returns only after the helmet is off.
    if (!por && m_Estado.BoneFora && PeleDoBone()) m_Estado.Fila.push_back(Acao::BonePor);
}

// The path without animation, shared by Pedir and DefinirNaHora. Both make sure the helmet object
// exists before coming here, and Posto is theirs to set.
void Capacete::PorOuTirarNaHora(bool por) {
    if (por) {
        ColocarNaCabeca(true);
        m_Estado.BoneFora = bool(PeleDoBone());
        return;
    }
    // The parts are closed before the helmet is hidden, so it is shut the next time it appears.
    if (m_Objeto.Pecas) m_Objeto.Pecas->FecharTudo(true);
    ColocarNaCabeca(false);
    Mostrar(false);
    m_Estado.BoneFora = false;
}

void Capacete::PedirGesto(Parte parte) {
    bool trocarNaHora = false;
    const std::optional<std::string> recusa = PorQueNaoPodeGesto(parte, trocarNaHora);
    if (recusa) {
        if (!recusa->empty()) Avisar(*recusa);
        return;
    }
    if (trocarNaHora) {
        m_Objeto.Pecas->Alternar(parte);
        return;
    }
    PecasDoCapacete& pecas = *m_Objeto.Pecas;
    GestoDaPeca& g = m_Gesto;
    g.DoBotao = parte;
    g.DaMao = parte;
    // When the visor travels with the chin bar, the hand may have to grab another part than the
    // button names. With the chin bar set to open, the hand closes the chin bar; otherwise it
    // moves the visor. DoBotao keeps what was pressed.
    if (parte == Parte::Viseira && pecas.ViseiraVaiComQueixeira())
        g.DaMao = pecas.AlvoDe(Parte::Queixeira) ? Parte::Queixeira : Parte::Viseira;
    g.Abrindo = !pecas.AlvoDe(g.DaMao);
    const PontoDoGesto ponto = PontosDoGesto::De(&pecas, g.DaMao);
    g.Alcance = ponto.Alcance;
    g.NaCasca = ponto.NaCasca;
    g.AproxAbrir = ponto.AproxAbrir;
    g.DedosAbrir = ponto.DedosAbrir;
    g.AproxFechar = ponto.AproxFechar;
    g.DedosFechar = ponto.DedosFechar;
    // The contact point is stored relative to the hinge of the part the hand moves.
    g.PontoDob = ponto.Contato - pecas.DobradicaNoCapacete(g.DaMao);
    const float c = pecas.DuracaoDe(g.DaMao);
    if (g.Abrindo) {
        // The hand follows an opening part only as far as it can reach, but a closing part all the
        // way. With c = 0.5 and Alcance = 0.8, opening ends 0.4 after k_GestoDisparo, closing ends
        // 0.5 after it, and TauC falls 0.1 after it.
        g.TauFim = k_GestoDisparo + c * g.Alcance;
        g.DoisTempos = false;
    } else {
        g.TauFim = k_GestoDisparo + c;
        g.DoisTempos = PontosDoGesto::TravaLateral(&pecas, g.DaMao, g.Trava);
    }
    g.TauC = k_GestoDisparo + c * (1 - g.Alcance);
    g.Disparou = false;
    // Only closing the visor or the chin bar clicks; opening, and the remaining part, do not.
    g.Clique = !g.Abrindo && (g.DaMao == Parte::Viseira || g.DaMao == Parte::Queixeira);
    Comecar(Acao::Peca);
    // Comecar clears both hands only for the full animations, so the single hand of a part gesture
    // is cleared here.
    m_Maos.Base.Dobra[0] = {};
}

// Each action starts its clock here. NaN in AbortadoEm means "not aborted", which Tau and Fade
// test for, and the stored bike is what Travou compares against.
void Capacete::Comecar(Acao acao) {
    m_Estado.Atual = acao;
    m_Estado.Inicio = Time::now();
    m_Estado.AbortadoEm = math::kNaN;
    m_Estado.MotoDaAcao = MotoMontada();
    if (Animando(acao)) m_Maos.Base.Dobra = {};
}

// Settles the state the interrupted action leaves behind. With agora the action ends on the spot;
// otherwise Atual stays set and the weights fade out from the frozen pose.
void Capacete::Abortar(std::string_view motivo, bool agora) {
    Estado& e = m_Estado;
    if (e.Atual == Acao::Nada) return;
    std::string sujeito;
    switch (e.Atual) {
    case Acao::Por: sujeito = "por"; break;
    case Acao::Tirar: sujeito = "tirar"; break;
    case Acao::BalaclavaPor:
    case Acao::BalaclavaTirar: sujeito = "balaclava"; break;
    case Acao::BoneTirar:
    case Acao::BonePor: sujeito = "bone"; break;
    case Acao::Peca:
        sujeito = std::string("gesto da ") + (m_Gesto.DaMao == Parte::Viseira     ? "Viseira"
                                              : m_Gesto.DaMao == Parte::Queixeira ? "Queixeira"
                                                                                  : "Oculos");
        break;
    case Acao::Nada: break;
    }
    Log::info("[Capacete] {} interrompido: {}.", sujeito, motivo);

    // Has to be read before the queue is emptied, because it tells whether the cap was coming off
    // to make room for the helmet.
    const bool porNaFila = std::ranges::count(e.Fila, Acao::Por) > 0;
    e.Fila.clear();
    if (DeBalaclava(e.Atual)) {
        if (const Ref<Balaclava> b = Balaclava::Instancia()) b->Final(e.Atual == Acao::BalaclavaPor);
        e.BoneFora = false;
    } else if (DeBone(e.Atual)) {
        // The helmet waiting behind the cap will not go on now, so the request is withdrawn and
        // the cap counts as back on the head. With no helmet queued, the cap is off exactly when
        // the helmet is wanted.
        if (porNaFila) {
            e.Posto = false;
            e.BoneFora = false;
        } else {
            e.BoneFora = e.Posto;
        }
        SoltarBoneNaMao();
    } else if (e.Atual == Acao::Tirar) {
        // An interrupted removal is completed, not undone: the helmet comes off, is hidden and has
        // its parts closed.
        if (e.NaCabeca) ColocarNaCabeca(false);
        Mostrar(false);
        if (m_Objeto.Pecas) m_Objeto.Pecas->FecharTudo(true);
        e.BoneFora = false;
    } else if (e.Atual == Acao::Por && agora) {
        if (!e.NaCabeca) ColocarNaCabeca(true);
    }
    if (agora) return Terminar();
    const float agoraT = Time::now();
    e.TauDoAborto = agoraT - e.Inicio;
    e.AbortadoEm = agoraT;
}

// Ending an action may start the next one at once, so Atual can already be busy on return. Callers
// that want him idle empty the queue first, as Abortar and TirarTudoNaHora do.
void Capacete::Terminar() {
    m_Estado.Atual = Acao::Nada;
    m_Estado.AbortadoEm = math::kNaN;
    m_Estado.MotoDaAcao = nullptr;
    ProximaDaFila();
}

void Capacete::ProximaDaFila() {
    Estado& e = m_Estado;
    while (!e.Fila.empty() && e.Atual == Acao::Nada) {
        const Acao item = e.Fila.front();
        // Taken out before it starts, so an item is not run again when its action ends.
        e.Fila.erase(e.Fila.begin());
        if (DeBalaclava(item)) {
            const Ref<Balaclava> b = Balaclava::Instancia();
            // A balaclava that cannot be put on is skipped, and the loop tries the next item
            // instead of holding up the queue.
            if (b && b->Vestir()) return ComecarBalaclava(item == Acao::BalaclavaPor, *b);
            continue;
        }
        if (DeBone(item)) return ComecarBone(item == Acao::BonePor);
        if (item == Acao::Por || item == Acao::Tirar) {
            GarantirObjeto();
            return ComecarCapacete(item == Acao::Por);
        }
        return;
    }
}

// Time into the action. After an abort it stands still at the moment of the interruption, so the
// pose holds while Fade lowers its weight.
float Capacete::Tau(float agora) const {
    return std::isnan(m_Estado.AbortadoEm) ? agora - m_Estado.Inicio : m_Estado.TauDoAborto;
}

// Full weight until an abort, then a smooth fall to 0 over k_SaidaDoAborto. Halfway through that
// time it is 0.5.
float Capacete::Fade(float agora) const {
    if (std::isnan(m_Estado.AbortadoEm)) return 1;
    return 1 - S5((agora - m_Estado.AbortadoEm) / k_SaidaDoAborto);
}

// Turns the current action's time into arm, contact and finger weights, each scaled by Fade so
// that an abort releases them together. With no action, the default weights are returned.
Capacete::PesosAgora Capacete::Pesos(float agora) const {
    PesosAgora r;
    r.Tau = Tau(agora);
    const float f = Fade(agora);
    const Acao acao = m_Estado.Atual;
    float braco = 0, contato = 0, soltando = 0, tClip = 0;
    switch (acao) {
    case Acao::Nada: return r;
    case Acao::Peca: {
        float p = 0, d = 0;
        PesosDoGesto(r.Tau, m_Gesto.TauFim, p, d);
        // In a part gesture the arm and the contact share one curve and the fingers have their
        // own. In the other actions the fingers follow the contact.
        r.Braco = r.Contato = f * p;
        r.Dedos = f * d;
        return r;
    }
    case Acao::BoneTirar:
    case Acao::BonePor: PesosDoBone(r.Tau, acao == Acao::BoneTirar, braco, contato, soltando, tClip); break;
    case Acao::Por:
    case Acao::Tirar: PesosPorTirar(r.Tau, acao == Acao::Tirar, braco, contato, soltando, tClip); break;
    case Acao::BalaclavaPor:
    case Acao::BalaclavaTirar: {
        const CurvasDaBalaclava c = PesosDaBalaclava(r.Tau, acao == Acao::BalaclavaTirar);
        braco = c.Braco;
        contato = c.Contato;
        break;
    }
    }
    r.Braco = f * braco;
    r.Contato = f * contato;
    r.Dedos = r.Contato;
    return r;
}

void Capacete::TirarTudoNaHora(std::string_view motivo) {
    // Both this and h below are read before anything is removed, since the log needs to know what
    // he was wearing.
    const bool b = Balaclava::Posta();
    if (const Ref<Balaclava> balaclava = Balaclava::Instancia()) balaclava->Final(false);
    const Ref<Capacete> c = *s_Instancia;
    if (!c) return;
    Estado& e = c->m_Estado;
    const bool h = e.Posto || e.NaCabeca;
    e.BoneFora = false;
    // Emptied before Terminar, which would otherwise start the next queued action in the middle of
    // the removal.
    e.Fila.clear();
    c->SoltarBoneNaMao();
    if (e.Atual != Acao::Nada) c->Terminar();
    e.Posto = false;
    if (c->m_Objeto.Objeto) {
        if (c->m_Objeto.Pecas) c->m_Objeto.Pecas->FecharTudo(true);
        if (e.NaCabeca) c->ColocarNaCabeca(false);
        c->Mostrar(false);
    }
    // Also covers a helmet marked as worn whose object was never built, which the block above
    // skips.
    e.NaCabeca = false;
    if (h || b)
        Log::info("[Capacete] {}{}{} tirado(s) na hora: {}.", h ? "capacete" : "", h && b ? " e " : "",
                  b ? "balaclava" : "", motivo);
}

// Sets the helmet without animation, refusal checks or notices. A running action is finished
// first, so the new state is not mixed with a half-done one.
void Capacete::DefinirNaHora(bool posto) {
    const Ref<Capacete> c = *s_Instancia;
    if (!c) return;
    if (c->m_Estado.Atual != Acao::Nada) c->Abortar("pedido na hora", true);
    c->m_Estado.Fila.clear();
    if (!c->PegarOAnimador()) {
        // With no usable animator only the wish is recorded. onLateUpdate carries it out when a
        // model arrives.
        c->m_Estado.Posto = c->m_Estado.NaCabeca = posto;
        return;
    }
    c->GarantirObjeto();
    c->m_Estado.Posto = posto;
    c->PorOuTirarNaHora(posto);
}

bool Capacete::PegarOAnimador() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Animator> animador = jogador ? JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    // The pose is recorded once for each new player or animator, not on each call. m_Gravada is
    // cleared first, so a failed recording leaves null, not a pose made for the previous model.
    if (jogador != m_Jogador || animador != m_Animador) {
        m_Jogador = jogador;
        m_Animador = animador;
        m_Ik = animador ? animador->get<onfoot::CharacterIk>() : nullptr;
        m_Gravada = nullptr;
        if (animador && m_Pose && m_Pose->Valida()) {
            try {
                m_Gravada = PoseGravadaDoCapacete::Gravar(animador, *m_Pose);
            } catch (const std::exception& erro) {
                Log::warning("[Capacete] a pose do capacete nao gravou em {}: {}", animador->object()->name(),
                             erro.what());
            }
        }
    }
    return m_Animador && m_Animador->isHumanoid();
}

// ---- The frame

void Capacete::onUpdate() {
    // A pilot holds the remote in both hands: the helmet waits for the landing.
    if (TeclaN() && !CelularAberto() && !TelaPorCima() && !KelsaDrone::ControleDoDrone::Atual()) Alternar();
    AtualizarBotao();
}

void Capacete::onLateUpdate() {
    if (m_Estado.Refazer && m_Estado.Atual == Acao::Nada) Refazer();

    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Animator> animador = jogador ? JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
    if (animador != m_Animador || jogador != m_Jogador) {
        // Must come before PegarOAnimador, so that the action ends while m_Animador is still the
        // model it was started on.
        if (m_Estado.Atual != Acao::Nada) Abortar("trocou o modelo do personagem", true);
        PegarOAnimador();
        if (m_Estado.NaCabeca && UniformeDeTrabalho::JogadorDeUniforme()) m_Estado.Posto = m_Estado.NaCabeca = false;
        // A worn helmet that has never been built is put on as he arrives.
        if (m_Estado.NaCabeca && !m_Objeto.Objeto && m_Animador && !UniformeDeTrabalho::JogadorDeUniforme())
            GarantirObjeto();
        // The model has changed, so a worn helmet is attached again, this time to the new head.
        if (m_Objeto.Objeto && m_Estado.NaCabeca) ColocarNaCabeca(true);
    }
    // The balaclava and the cap are updated before the helmet object is required, because they can
    // be animated when no helmet has been built.
    if (DeBalaclava(m_Estado.Atual) && m_Animador) AtualizarBalaclava();
    if (DeBone(m_Estado.Atual) && m_Animador) AtualizarBone();
    if (!m_Objeto.Objeto || !m_Animador) return;
    if (m_Estado.Atual == Acao::Por || m_Estado.Atual == Acao::Tirar)
        AtualizarPorTirar();
    else if (m_Estado.Atual == Acao::Peca)
        AtualizarGesto();
    AtualizarSombras();
}

} // namespace KelsaPersonagem
