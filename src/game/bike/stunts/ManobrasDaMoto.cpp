/*
 * Runs the rider's tricks: a selection shared by all bikes, and for each bike a state that starts,
 * blends, holds and ends the trick. Each late update picks the trick that suits the wheelie angle,
 * speed and pillion, moves its weight between 0 and 1 and poses the rider by it, then raises dust
 * from what was scraped. The static questions below read the same states, so other systems see the
 * weight left by the latest update. Some calls also write into them: the throttle request, the
 * pillion's scrape and the grip measurements.
 */
#include "game/bike/stunts/ManobrasDaMoto.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/MaoNaManoplaNaManobra.h"
#include "game/bike/stunts/PoeiraDoPe.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BrivoBikeController;

constexpr std::string_view k_AvisoDoGarupa = "Com passageiro na garupa não dá para fazer essa manobra.";
constexpr std::string_view k_AvisoDeSoltar = "SOLTE O GÁS PARA A MANOBRA";
constexpr float k_TempoDoAvisoDeSoltar = 1.5f;
constexpr float k_GasSegurado = 0.01f;
// Weights up to this count as no trick at all, so a nearly finished fade neither poses the rider
// nor holds up the throttle.
constexpr float k_SemPeso = 0.0005f;

/// Parts, then the combined trick, by name.
constexpr std::array<std::array<std::string_view, 3>, 1> s_Combinacoes{
    {{"Mao solta", "Chute no vento", "Dedinho e chute"}}};

Static<Ref<ManobrasDaMoto>> s_Instancia;
Static<int> s_Selecionada{-1};
Static<bool> s_AvisouNesteGrau;
Static<bool> s_AvisouDeSoltarNesteGrau;
// One buffer shared by all ground rays; its contents last until the next call of ChaoSob.
Static<std::array<RayHit, 16>> s_AcertosDoPe;

// The trajectory counts only on a limb that the trick lets go.
bool Solto(const MembroDaManobra& m, TrajetoriaDoMembro t) {
    return m.Solto && m.Trajetoria == t;
}

// A null root matches nothing, which lets callers leave a body out.
bool ParteDe(const RayHit& acerto, const Transform* raiz) {
    return raiz && acerto.collider && acerto.collider->transform()->isChildOf(raiz);
}

} // namespace

Static<Event<>> ManobrasDaMoto::AoMudarSelecao;

ManobrasDaMoto::Estado::Estado() = default;
ManobrasDaMoto::Estado::~Estado() = default;
ManobrasDaMoto::Estado::Estado(Estado&&) noexcept = default;
ManobrasDaMoto::Estado& ManobrasDaMoto::Estado::operator=(Estado&&) noexcept = default;

Ref<ManobrasDaMoto> ManobrasDaMoto::Instancia() {
    return *s_Instancia;
}

void ManobrasDaMoto::NoBoot() {
    *s_Instancia = nullptr;
    // Listeners are dropped along with the selection, so none from an earlier run is called again.
    AoMudarSelecao.clear();
    *s_Selecionada = -1;
}

void ManobrasDaMoto::CriarSozinho() {
    // Outside a game scene it puts itself down to be called on entering one. The object then
    // outlives scene changes, so the instance test stops a second one.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Manobras da Moto");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<ManobrasDaMoto>();
    objeto->add<MaoNaManoplaNaManobra>();
}

void ManobrasDaMoto::onCreate() {
    // Room for eight bikes spares the frame loop most growth of these vectors; a ninth still
    // works, at the cost of a reallocation.
    m_Motos.reserve(8);
    m_Estados.reserve(8);
}

void ManobrasDaMoto::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    for (auto& [moto, e] : m_Estados)
        if (e.Poeira) e.Poeira->Destruir();
}

// Selection

int ManobrasDaMoto::Selecionada() {
    return *s_Selecionada;
}

void ManobrasDaMoto::Selecionar(int indice) {
    // Listeners hear of real changes only; choosing the same trick again is silent.
    if (indice == *s_Selecionada) return;
    *s_Selecionada = indice;
    AoMudarSelecao.raise();
}

void ManobrasDaMoto::Alternar(int indice) {
    if (indice < 0) return Selecionar(-1);
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    const ManobraDeMoto* manobra = catalogo ? catalogo->Manobra(indice) : nullptr;
    // The notice does not stop the selection: the trick can be armed with a passenger aboard and
    // is held back when it would start.
    if (manobra && indice != *s_Selecionada && BarradaNaMotoDoJogador(manobra))
        KelsaTrabalhos::AvisoDeAcao::Segurar(k_AvisoDoGarupa, 2.5f);
    if (catalogo) {
        for (const auto& linha : s_Combinacoes) {
            const int a = IndicePorNome(*catalogo, linha[0]), b = IndicePorNome(*catalogo, linha[1]),
                      c = IndicePorNome(*catalogo, linha[2]);
            if (a < 0 || b < 0 || c < 0) continue;
            const int sel = *s_Selecionada;
            // Taking one part out of the combined trick leaves the other selected. With "Dedinho e
            // chute" on, pressing "Mao solta" leaves "Chute no vento".
            if (sel == c && (indice == a || indice == b)) return Selecionar(indice == a ? b : a);
            // Adding the missing part to a selected one turns the two into the combined trick, in
            // either order.
            if ((sel == a && indice == b) || (sel == b && indice == a)) return Selecionar(c);
        }
    }
    // Pressing the selected trick again clears the selection.
    Selecionar(indice == *s_Selecionada ? -1 : indice);
}

// True for the selected trick and also for both parts of a selected combination. A negative index
// asks whether nothing is selected.
bool ManobrasDaMoto::Armou(int indice) {
    const int sel = *s_Selecionada;
    if (indice == sel) return true;
    if (indice < 0) return sel < 0;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    const ManobraDeMoto* selecionada = catalogo ? catalogo->Manobra(sel) : nullptr;
    const ManobraDeMoto* esta = catalogo ? catalogo->Manobra(indice) : nullptr;
    if (!selecionada || !esta) return false;
    for (const auto& linha : s_Combinacoes)
        if (selecionada->Nome == linha[2] && (esta->Nome == linha[0] || esta->Nome == linha[1])) return true;
    return false;
}

// A selected trick that the catalogue has switched off counts as none, though the selection itself
// is kept.
int ManobrasDaMoto::Armada(const CatalogoDeManobras& catalogo) {
    const ManobraDeMoto* m = catalogo.Manobra(*s_Selecionada);
    return m && m->Ligada ? *s_Selecionada : -1;
}

// Replaces a combination meant for riding on both wheels once the front rises past its limit: the
// first part that is enabled and allowed in a wheelie takes over. With no such part the
// combination stays the answer.
int ManobrasDaMoto::Efetiva(const CatalogoDeManobras& catalogo, float grau) {
    const int armada = Armada(catalogo);
    const ManobraDeMoto* m = catalogo.Manobra(armada);
    if (!m || !m->SomenteAndando || grau < m->GrauMaximoAndando) return armada;
    for (const auto& linha : s_Combinacoes) {
        if (m->Nome != linha[2]) continue;
        for (int parte = 0; parte < 2; ++parte) {
            const int i = IndicePorNome(catalogo, linha[size_t(parte)]);
            const ManobraDeMoto* p = catalogo.Manobra(i);
            if (p && p->Ligada && !p->SomenteAndando) return i;
        }
    }
    return armada;
}

bool ManobrasDaMoto::EhCombinacao(std::string_view nome) {
    for (const auto& linha : s_Combinacoes)
        if (nome == linha[2]) return true;
    return false;
}

int ManobrasDaMoto::IndicePorNome(const CatalogoDeManobras& catalogo, std::string_view nome) {
    for (size_t i = 0; i < catalogo.Manobras.size(); ++i)
        if (catalogo.Manobras[i].Nome == nome) return int(i);
    return -1;
}

// The pillion

bool ManobrasDaMoto::DuasMaosSoltas(const ManobraDeMoto& m) {
    return m.MaoEsquerda.Solto && m.MaoDireita.Solto;
}

bool ManobrasDaMoto::DoisPesNoBanco(const ManobraDeMoto& m) {
    return Solto(m.PeEsquerdo, TrajetoriaDoMembro::PesNoBanco) && Solto(m.PeDireito, TrajetoriaDoMembro::PesNoBanco);
}

bool ManobrasDaMoto::RaspaAMao(const ManobraDeMoto& m) {
    return Solto(m.MaoEsquerda, TrajetoriaDoMembro::RasparMaoNoChao);
}

// One foot on the seat is enough, since that is where the pillion sits.
bool ManobrasDaMoto::AtravessaOGarupa(const ManobraDeMoto* m) {
    if (!m) return false;
    return DoisPesNoBanco(*m) || Solto(m->PeEsquerdo, TrajetoriaDoMembro::PesNoBanco) ||
           Solto(m->PeDireito, TrajetoriaDoMembro::PesNoBanco);
}

bool ManobrasDaMoto::SoOGarupaFaz(const ManobraDeMoto* m) {
    return m && RaspaAMao(*m);
}

// The player's partner puts up with more than other passengers: only feet on the seat are barred.
// With anyone else behind, scraping a hand and letting go with both hands are barred too.
bool ManobrasDaMoto::BarradaPelaGarupa(const ManobraDeMoto* m, Ref<LqmBikeDriveSource> moto) {
    if (!m || !moto || !KelsaUber::GerenteDoUberMoto::GarupaOcupada(moto)) return false;
    if (KelsaParceiro::ParceiroDoJogador::GarupaOcupada(moto)) return AtravessaOGarupa(m);
    return AtravessaOGarupa(m) || RaspaAMao(*m) || DuasMaosSoltas(*m);
}

// Asks about bikes being ridden, so a passenger on a parked one does not count.
bool ManobrasDaMoto::BarradaNaMotoDoJogador(const ManobraDeMoto* m) {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado() && BarradaPelaGarupa(m, moto)) return true;
    return false;
}

void ManobrasDaMoto::ZerarAvisoDoGarupa() {
    *s_AvisouNesteGrau = false;
}

// Weights

float ManobrasDaMoto::Suavizado(float peso) {
    const float w = math::clamp01(peso);
    return 3 * w * w - 2 * w * w * w;
}

// Gives a limb a late start within the trick's weight. With a delay of 0.5 it stays at 0 until the
// weight passes 0.5, and at 0.75 reaches 0.25 / 0.5 = 0.5, then smoothed. The cap of 0.9 keeps the
// divisor above zero.
float ManobrasDaMoto::PesoDoMembro(const MembroDaManobra* membro, float peso) {
    if (!membro || !membro->Solto) return 0;
    const float a = math::clamp(membro->Atraso, 0, 0.9f);
    const float w = math::clamp01((peso - a) / (1 - a));
    return 3 * w * w - 2 * w * w * w;
}

float ManobrasDaMoto::MargemDaQueda(const CatalogoDeManobras& catalogo, int indice) {
    const ManobraDeMoto* m = catalogo.Manobra(indice);
    // A negative margin of its own means that the trick takes the catalogue's; zero is a real
    // margin. The waiting time below follows the same rule.
    return m && m->MargemAntesDaQuedaPropria >= 0 ? m->MargemAntesDaQuedaPropria : catalogo.MargemAntesDaQueda;
}

float ManobrasDaMoto::TempoParaComecar(const CatalogoDeManobras& catalogo, int indice) {
    const ManobraDeMoto* m = catalogo.Manobra(indice);
    return m && m->TempoNoGrauProprio >= 0 ? m->TempoNoGrauProprio : catalogo.TempoNoGrauParaComecar;
}

// The frame

ManobrasDaMoto::Estado& ManobrasDaMoto::EstadoDaMoto(Ref<LqmBikeDriveSource> moto) {
    for (auto& [chave, e] : m_Estados)
        if (chave == moto) return e;
    // The new entry may move the others, so a reference got from here must not be kept across a
    // call for another bike.
    return m_Estados.emplace_back(moto, Estado()).second;
}

const ManobrasDaMoto::Estado* ManobrasDaMoto::EstadoDe(Ref<LqmBikeDriveSource> moto) const {
    for (const auto& [chave, e] : m_Estados)
        if (chave == moto) return &e;
    return nullptr;
}

// Drops the trick at once, without a fade. The leaving flags are not touched here; Comecar clears
// them for the next trick.
void ManobrasDaMoto::Largar(Estado& e) {
    e.Peso = 0;
    e.TempoNoGrau = 0;
    e.Atual = -1;
    e.AceleradorSolicitado = false;
    e.SoOGarupa = false;
    if (e.Movimento) e.Movimento->Zerar();
}

void ManobrasDaMoto::onLateUpdate() {
    // A copy, so bikes may enter or leave the active list while they are being updated.
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    // Kept across scenes, while every city brings bikes of its own: a state outlives its bike by a frame at most.
    const auto sem = std::ranges::remove_if(m_Estados, [](auto& entrada) {
        if (entrada.first) return false;
        // The dust is torn down here because after the erase nothing would hold it.
        if (entrada.second.Poeira) entrada.second.Poeira->Destruir();
        return true;
    });
    m_Estados.erase(sem.begin(), sem.end());
    // Contact has to be found again each frame; AtualizarPoeira reads the flag at the end, so a
    // bike that no longer scrapes stops its dust.
    for (auto& [moto, e] : m_Estados) e.RaspandoNoChao = false;

    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    // Without a usable catalogue all bikes drop their tricks straight away, since the times for a
    // fade come from it.
    if (!catalogo || !catalogo->Ativo || catalogo->Manobras.empty()) {
        for (auto& [moto, e] : m_Estados) {
            Largar(e);
            e.Saindo = e.Emergencia = false;
        }
    } else {
        for (const Ref<LqmBikeDriveSource>& moto : m_Motos)
            if (moto && moto->isActiveAndEnabled()) Atualizar(moto, *catalogo);
    }
    RetirarAvisoDeSoltar();
    AtualizarPoeira(catalogo.get());
}

/// The hint is for a rider whose trick waits in the wheelie: once the trick runs, the front is down or he is off the
/// saddle, it only confuses, most of all over a fall.
void ManobrasDaMoto::RetirarAvisoDeSoltar() const {
    // Another system's message is left alone.
    if (KelsaTrabalhos::AvisoDeAcao::MensagemAtual() != k_AvisoDeSoltar) return;
    const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada();
    const Ref<BrivoBikeController> controlador = moto ? moto->Controlador() : nullptr;
    const Estado* e = moto ? EstadoDe(moto) : nullptr;
    if (!controlador || !e || !moto->Montado() || e->Atual >= 0 || controlador->wheelieAngle < 10)
        KelsaTrabalhos::AvisoDeAcao::Limpar();
}

void ManobrasDaMoto::Atualizar(Ref<LqmBikeDriveSource> moto, const CatalogoDeManobras& catalogo) {
    Estado& e = EstadoDaMoto(moto);
    const Ref<BrivoBikeController> controlador = moto->Controlador();
    const Ref<Animator> animador = moto->AnimadorDoPiloto();
    // A rider who is not fully in place, as when mounting or falling, loses the trick at once. The
    // grip measurements are discarded only if a trick was running.
    if (!moto->Montado() || moto->PesoDoPiloto() < 0.999f || !controlador || !animador) {
        if (e.Atual >= 0) {
            e.MaoConferida = {};
            e.PesConferidos = false;
        }
        Largar(e);
        return;
    }

    // Bones belong to the animator, so a new rider or model has them looked up again.
    if (animador != e.Animador) Resolver(e, animador);
    // A hand or foot missing from the rig ends the update here, before any of the arrays below is
    // filled from it.
    for (int m = 0; m < 4; ++m)
        if (!e.Cadeias[size_t(m)][2]) return;

    for (int m = 0; m < 4; ++m) {
        const Transform& ponta = *e.Cadeias[size_t(m)][2];
        // Hands and feet are noted before this frame's trick is applied, as the poses to blend
        // from.
        e.PosicaoAntes[size_t(m)] = ponta.position();
        e.RotacaoAntes[size_t(m)] = ponta.rotation();
    }
    for (int mao = 0; mao < 2; ++mao) {
        e.ErroDaPonte[size_t(mao)] = 0;
        if (const std::optional<Pose> ideal = moto->MaoNaManoplaIdeal(mao)) {
            // Where the bike gives an ideal grip, that replaces the hand's animated pose as the
            // start, and the distance between the two is kept as the error AnotarMaoNaManopla
            // takes into account.
            e.ErroDaPonte[size_t(mao)] = distance(e.Cadeias[size_t(mao)][2]->position(), ideal->position);
            e.PosicaoAntes[size_t(mao)] = ideal->position;
            e.RotacaoAntes[size_t(mao)] = ideal->rotation;
        }
    }

    const float dt = Time::delta();
    // The bike's object id is cut to 31 bits so that it fits a non-negative int.
    if (!e.Movimento) e.Movimento.emplace(int(moto->object().id() & 0x7fffffff));
    e.Balanco = e.Movimento->Atualizar(controlador->smoothSteer, dt, &catalogo);

    const float a = controlador->wheelieAngle;
    const float efetivo = controlador->effectiveWheelieBalanceAngle;
    // At least one degree, so the entry and exit angles taken as fractions of it do not collapse
    // to zero.
    const float B = math::max(1, efetivo > 0 ? efetivo : controlador->bikeWheelie.balanceAngle);
    const float C = controlador->bikeWheelie.crashAngle;
    const Ref<RigidBody> corpo = controlador->bikeReferences.BikeRb;
    const float v = corpo ? corpo->velocity().length() * 3.6f : 0;
    const bool noChao = controlador->bikeIsGrounded;
    const float direcao = controlador->CurrentSteerInput;
    const float agora = Time::now();

    const ManobraDeMoto* atual = catalogo.Manobra(e.Atual);
    // A running trick brings its own safety margin; before that the armed one's applies, so the
    // window already fits what is about to start.
    const float M = MargemDaQueda(catalogo, e.Atual >= 0 ? e.Atual : Armada(catalogo));
    const float entrada = B * catalogo.FracaoDeEntrada, saida = B * catalogo.FracaoDeSaida;
    e.GrauDoPreparoAte = entrada;
    // The preparation begins a quarter of the way from the exit to the entry angle: with 30 and 50
    // it runs from 35 to 50.
    e.GrauDoPreparoDesde = saida + 0.25f * (entrada - saida);

    // A crossed leg or a scraping hand may be held at any speed; starting one still needs the
    // minimum, which naJanela checks.
    const bool semVelocidade =
        atual && (Solto(atual->PeEsquerdo, TrajetoriaDoMembro::PernaCruzada) || RaspaAMao(*atual));
    // Keeping a trick is easier than starting it, so it does not flicker at the limits. With a
    // crash at 114 and a margin of 10 it holds up to 104 degrees but starts only up to 100, and it
    // holds down to 60 percent of the minimum speed.
    const bool apto = a <= C - M && noChao && (semVelocidade || v >= 0.6f * catalogo.VelocidadeMinima);
    const bool segura = apto && a >= saida;
    const bool naJanela = apto && a >= entrada && a <= C - M - 4 && v >= catalogo.VelocidadeMinima;

    int candidata = Efetiva(catalogo, a);
    // A barred trick becomes no candidate at all, which also sends a running one into its exit
    // when a passenger gets on.
    if (candidata >= 0 && BarradaPelaGarupa(catalogo.Manobra(candidata), moto)) {
        if (a >= entrada && !*s_AvisouNesteGrau) {
            KelsaTrabalhos::AvisoDeAcao::Segurar(k_AvisoDoGarupa, 2.5f);
            *s_AvisouNesteGrau = true;
        }
        candidata = -1;
    }
    // Below ten degrees the wheelie is over and the notice may be given again in the next one.
    if (a < 10) *s_AvisouNesteGrau = false;

    const ManobraDeMoto* alvo = catalogo.Manobra(candidata);
    // A held throttle keeps a wheelie trick from starting, and the wheelie control lifts on past the window into a
    // loop: the window is short, so the player is told once a wheelie to let go.
    if (alvo && !alvo->SomenteAndando && naJanela && !*s_AvisouDeSoltarNesteGrau &&
        controlador->bikeInput.Accelerate > k_GasSegurado && moto == LqmBikeDriveSource::Montada()) {
        KelsaTrabalhos::AvisoDeAcao::Segurar(k_AvisoDeSoltar, k_TempoDoAvisoDeSoltar);
        *s_AvisouDeSoltarNesteGrau = true;
    }
    if (a < 10) *s_AvisouDeSoltarNesteGrau = false;
    // The waiting clock has three forms. With no trick chosen it counts time in the window, so one
    // picked late in a wheelie may start at once. A wheelie trick counts the same time. A riding
    // trick counts time on the ground with the front below half its limit and enough speed; any
    // break starts it over.
    if (!alvo)
        e.TempoNoGrau = naJanela ? e.TempoNoGrau + dt : 0;
    else if (!alvo->SomenteAndando || !noChao)
        e.TempoNoGrau = naJanela && !alvo->SomenteAndando ? e.TempoNoGrau + dt : 0;
    else
        e.TempoNoGrau = a < 0.5f * alvo->GrauMaximoAndando && v >= catalogo.VelocidadeMinima ? e.TempoNoGrau + dt : 0;
    if (a < 10) e.ReentradaLentaAte = 0;

    if (e.Atual >= 0) {
        // The catalogue no longer has this trick, so there is nothing to fade with and the state
        // is emptied.
        if (!atual) {
            e.SoOGarupa = false;
            e.Atual = -1;
            e.Peso = 0;
            return;
        }
        // A scrape done by the pillion cannot go on once that seat is empty.
        if (e.SoOGarupa && !KelsaParceiro::ParceiroDoJogador::GarupaOcupada(moto))
            e.Saindo = e.Emergencia = e.SaiuPeloGrau = true;

        bool seguiu = false;
        // A wheelie trick, or any trick off the ground, is judged here. Leaving the allowed range
        // is an emergency with a quick exit; merely sinking below the exit angle ends it at the
        // usual pace. Riding tricks on the ground go to the next branch.
        if (!noChao || !atual->SomenteAndando) {
            if (!apto || (atual->SomenteAndando && !noChao))
                e.Saindo = e.Emergencia = e.SaiuPeloGrau = true;
            else if (segura)
                seguiu = true;
            else
                e.Saindo = e.SaiuPeloGrau = true;
        } else if (a < atual->GrauMaximoAndando && v >= 0.6f * catalogo.VelocidadeMinima) {
            seguiu = true;
        } else {
            e.Saindo = e.Emergencia = e.SaiuPeloGrau = true;
        }
        // Reached only while the bike still allows the trick, so these exits are by choice:
        // another candidate, or steering of 0.3 or more on the positive side during a hand scrape.
        // Neither sets SaiuPeloGrau.
        if (seguiu) {
            if (candidata != e.Atual)
                e.Saindo = true;
            else if (direcao >= 0.3f && RaspaAMao(*atual))
                e.Saindo = true;
        }

        // The floor of 0.05 s guards the division below. With an entry of 0.4 s a frame of 0.016 s
        // adds 0.04 to the weight. Saindo is not taken back during a fade, so a trick on its way
        // out finishes leaving before it can start again.
        const float tempo = math::max(0.05f, !e.Saindo      ? atual->Entrada
                                             : e.Emergencia ? catalogo.SaidaDeEmergencia
                                                            : atual->Saida);
        e.Peso = math::moveTowards(e.Peso, e.Saindo ? 0.0f : 1.0f, dt / tempo);
        e.Relogio += dt;

        if (e.Saindo && e.Peso <= 0) {
            e.MaoConferida = {};
            e.PesConferidos = false;
            e.SoOGarupa = false;
            e.Atual = -1;
            // After a loss of balance, speed or ground the rider waits the full interval, and for
            // three seconds any new start is held to the slower timing.
            if (!seguiu || e.Emergencia || e.SaiuPeloGrau) {
                e.EsperaAte = agora + catalogo.Intervalo;
                e.ReentradaLentaAte = agora + 3;
            } else {
                // A switch of trick: the next may follow at once.
                e.EsperaAte = agora + 0.1f;
                // Raised to whatever wait the next trick asks for, so the time already spent in
                // the wheelie does not have to be served again.
                e.TempoNoGrau =
                    std::max({e.TempoNoGrau, catalogo.TempoNoGrauParaComecar, TempoParaComecar(catalogo, candidata)});
            }
            return;
        }
    } else if (alvo) {
        const float espera = TempoParaComecar(catalogo, candidata);
        // Shortly after a forced exit a trick's own short wait does not count: with 0.1 s of its
        // own and 0.5 s in the catalogue, 0.5 s is needed.
        const bool tempoOk = agora < e.ReentradaLentaAte
                                 ? e.TempoNoGrau >= math::max(espera, catalogo.TempoNoGrauParaComecar)
                                 : e.TempoNoGrau >= espera;
        // Some tricks wait until the front is past the balance point, by their margin if it is
        // positive. A requested throttle holds back wheelie tricks but not riding ones.
        if ((!alvo->SomenteDepoisDoEquilibrio || a >= B + math::max(0, alvo->MargemDepoisDoEquilibrio)) &&
            !(direcao >= 0.3f && RaspaAMao(*alvo)) && (!e.AceleradorSolicitado || alvo->SomenteAndando) && tempoOk &&
            agora >= e.EsperaAte) {
            Comecar(e, candidata);
            // With the partner aboard, the pillion does the scraping: the state, weight and clock
            // run as usual for ManobraDoGarupa to read, while the rider is left unposed.
            e.SoOGarupa = KelsaParceiro::ParceiroDoJogador::GarupaOcupada(moto) && SoOGarupaFaz(alvo);
        }
    }

    // A trick that began in this frame still has weight 0, so its first visible pose comes with
    // the next update.
    if (e.Atual >= 0 && e.Peso > k_SemPeso && !e.SoOGarupa)
        if (const ManobraDeMoto* rodando = catalogo.Manobra(e.Atual)) Aplicar(moto, e, *rodando, Suavizado(e.Peso));
}

// Starts from weight zero and forgets all that the previous trick learned: ground contact, landing
// on the seat, the hand's path and the worst errors. Anything new that a trick remembers has to be
// reset here too.
void ManobrasDaMoto::Comecar(Estado& e, int indice) {
    e.Atual = indice;
    e.Peso = 0;
    e.Saindo = e.Emergencia = e.SaiuPeloGrau = false;
    e.Desde = Time::now();
    e.Relogio = 0;
    e.PoseRaspadaInicializada = false;
    e.ChaoValido = false;
    e.ContatoDaMao = 0;
    e.MemoriaNoBanco.Valida = false;
    e.MemoriaNoBanco.Pousou = false;
    e.MemoriaNoBanco.TempoDoPouso = 0;
    e.MemoriaNoBanco.ZerarRaspada();
    e.MemoriaNaMao.Iniciada = false;
    e.MaoConferida = {};
    e.PesConferidos = false;
    e.TroncoCedeu = e.CorpoCedeu = 0;
    e.LogouMao = e.LogouPeNoBanco = false;
}

void ManobrasDaMoto::Resolver(Estado& e, Ref<Animator> animador) {
    using HB = HumanBone;
    e.Animador = animador;
    const auto osso = [&](HumanBone b) { return animador->bone(b); };
    e.Coluna = osso(HB::Spine);
    e.Quadril = osso(HB::Hips);
    e.Peito = osso(HB::Chest);
    e.Cabeca = osso(HB::Head);
    // The order is fixed: left arm, right arm, left leg, right leg. Chains 0 and 1 therefore share
    // their index with the hands, and joint 2 is the hand or foot itself.
    const std::array<std::array<HumanBone, 3>, 4> cadeias{{{HB::LeftUpperArm, HB::LeftLowerArm, HB::LeftHand},
                                                           {HB::RightUpperArm, HB::RightLowerArm, HB::RightHand},
                                                           {HB::LeftUpperLeg, HB::LeftLowerLeg, HB::LeftFoot},
                                                           {HB::RightUpperLeg, HB::RightLowerLeg, HB::RightFoot}}};
    for (size_t m = 0; m < 4; ++m)
        for (size_t j = 0; j < 3; ++j) e.Cadeias[m][j] = osso(cadeias[m][j]);
    e.DedosDosPes = {osso(HB::LeftToes), osso(HB::RightToes)};
    e.DedoMedio = {osso(HB::LeftMiddleProximal), osso(HB::RightMiddleProximal)};
    PoseDosDedos(animador, e.Dedos, e.PoseArminha, e.MaoAberta);
    PoseDePeNoBanco::Capturar(e.CorpoNoBanco, animador);
    PoseDaMaoNoAsfalto::Capturar(e.CorpoNaMao, animador);
}

// Dust

void ManobrasDaMoto::AtualizarPoeira(const CatalogoDeManobras* catalogo) {
    const int quadro = Time::frameCount();
    for (auto& [moto, e] : m_Estados) {
        const bool raspando = e.RaspandoNoChao;
        // The pillion's contact is noted by another system at its own point in the frame, so a
        // note from frame 100 is good for frames 100 and 101. The rider's own scrape comes first.
        const bool doGarupa = !raspando && quadro - e.QuadroDaRaspadaDoGarupa < 2;
        if (!raspando && !doGarupa) {
            if (e.Poeira) e.Poeira->Parar();
            continue;
        }
        // An effect that has lost its validity is destroyed and built anew below.
        if (e.Poeira && !e.Poeira->Valida()) {
            e.Poeira->Destruir();
            e.Poeira.reset();
        }
        if (!e.Poeira) {
            const Asset<Shader> shader = catalogo && catalogo->ShaderDaPoeira
                                             ? catalogo->ShaderDaPoeira
                                             : Shader::find("Kelsa/Moto/Particula da Raspada");
            e.Poeira = std::make_unique<PoeiraDoPe>(shader, moto ? moto->object()->name() : "moto");
        }
        if (doGarupa)
            e.Poeira->Emitir(e.PontoDaRaspadaDoGarupa, e.TrasDaRaspadaDoGarupa, e.VelocidadeDaRaspadaDoGarupa);
        else
            e.Poeira->Emitir(e.PontoDaRaspada, e.TrasDaRaspada, e.VelocidadeDaRaspada);
    }
}

// Questions

const ManobrasDaMoto::Estado* ManobrasDaMoto::EstadoAtivo(Ref<LqmBikeDriveSource> moto, const ManobraDeMoto*& manobra) {
    manobra = nullptr;
    if (!*s_Instancia || !moto || !moto->Montado()) return nullptr;
    const Estado* e = (*s_Instancia)->EstadoDe(moto);
    if (!e || e->Atual < 0) return nullptr;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    manobra = catalogo ? catalogo->Manobra(e->Atual) : nullptr;
    return manobra ? e : nullptr;
}

// Finds the state from the controller's side; the bike is handed back only when a state for it
// exists.
ManobrasDaMoto::Estado* ManobrasDaMoto::EstadoDoControlador(Ref<BrivoBikeController> controlador,
                                                            Ref<LqmBikeDriveSource>& ponte) {
    ponte = nullptr;
    if (!*s_Instancia || !controlador) return nullptr;
    for (auto& [moto, e] : (*s_Instancia)->m_Estados)
        if (moto && moto->Controlador() == controlador) {
            ponte = moto;
            return &e;
        }
    return nullptr;
}

// Notes the throttle request, which Atualizar reads to hold back new wheelie tricks. If a trick
// with both hands off is running it is sent into its exit, and the result stays true until its
// weight has all but gone, telling the caller that the hands are not back yet.
bool ManobrasDaMoto::PrepararParaAcelerar(Ref<BrivoBikeController> controlador, bool pedindo) {
    Ref<LqmBikeDriveSource> ponte;
    Estado* e = EstadoDoControlador(controlador, ponte);
    if (!e) return false;
    e->AceleradorSolicitado = pedindo;
    if (!pedindo || e->Atual < 0 || e->Peso <= k_SemPeso) return false;
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    const ManobraDeMoto* m = catalogo ? catalogo->Manobra(e->Atual) : nullptr;
    if (!m || !DuasMaosSoltas(*m)) return false;
    e->Saindo = true;
    return true;
}

float ManobrasDaMoto::PesoDaManobra(Ref<LqmBikeDriveSource> moto) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    // A trick done by the pillion gives 0, as the rider is not moving.
    return e && !e->SoOGarupa ? Suavizado(e->Peso) : 0;
}

bool ManobrasDaMoto::PernaCruzadaAtiva(Ref<LqmBikeDriveSource> moto) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    return e && !e->SoOGarupa && Solto(m->PeEsquerdo, TrajetoriaDoMembro::PernaCruzada);
}

bool ManobrasDaMoto::PesNoBancoAtiva(Ref<LqmBikeDriveSource> moto) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    return e && !e->SoOGarupa && DoisPesNoBanco(*m);
}

bool ManobrasDaMoto::MaoNoAsfaltoAtiva(Ref<LqmBikeDriveSource> moto) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    return e && !e->SoOGarupa && RaspaAMao(*m);
}

bool ManobrasDaMoto::MaoNoAsfaltoDoGarupa(Ref<LqmBikeDriveSource> moto) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    return e && e->SoOGarupa && RaspaAMao(*m);
}

float ManobrasDaMoto::PesoMaoNoAsfalto(Ref<LqmBikeDriveSource> moto) {
    if (!MaoNoAsfaltoAtiva(moto)) return 0;
    // MaoNoAsfaltoAtiva has already proved that the instance and the state exist, so neither is
    // tested again here or in the two functions like this one.
    const Estado& e = *(*s_Instancia)->EstadoDe(moto);
    return e.MemoriaNaMao.PesoDoPreparo * Suavizado(e.Peso);
}

float ManobrasDaMoto::PesoMaoNoAsfalto(Ref<BrivoBikeController> controlador) {
    Ref<LqmBikeDriveSource> ponte;
    EstadoDoControlador(controlador, ponte);
    // The search leaves the bike null when no state matches, which gives 0.
    return ponte ? PesoMaoNoAsfalto(ponte) : 0;
}

float ManobrasDaMoto::PesoDoGuidaoDaMao(Ref<LqmBikeDriveSource> moto) {
    if (!MaoNoAsfaltoAtiva(moto)) return 0;
    const Estado& e = *(*s_Instancia)->EstadoDe(moto);
    // Three factors multiplied, so the handlebar is let go as soon as the hand's hold, the
    // preparation or the trick itself fades.
    return e.MemoriaNaMao.PesoDoGuidao * e.MemoriaNaMao.PesoDoPreparo * Suavizado(e.Peso);
}

float ManobrasDaMoto::GuidaoTotalDaMaoNoAsfalto(Ref<LqmBikeDriveSource> moto) {
    if (!MaoNoAsfaltoAtiva(moto)) return 28;
    const Estado& e = *(*s_Instancia)->EstadoDe(moto);
    // A steering angle asked for by the hand's pose wins; otherwise 28 is added to the bike's own,
    // so 5 gives 33. With no scrape running the answer is a plain 28.
    return e.MemoriaNaMao.TemGuidaoPedido ? e.MemoriaNaMao.GuidaoPedido : e.GuidaoDaBrivo + 28;
}

float ManobrasDaMoto::PesoDaMaoSolta(Ref<LqmBikeDriveSource> moto, int mao) {
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    // Tricks with both feet on the seat or a hand on the road report 0 here, even if they release
    // the hand.
    if (!e || mao < 0 || mao > 1 || e->Peso <= k_SemPeso || e->SoOGarupa || DoisPesNoBanco(*m) || RaspaAMao(*m))
        return 0;
    return PesoDoMembro(&m->Membro(mao), Suavizado(e->Peso));
}

// Tells which hands belong on the grips during a trick: those released neither by the trick nor by
// the helmet, nor, for the left one, by the key. A left hand on the road is reported apart. False
// means that no trick has any weight on the rider.
bool ManobrasDaMoto::MaosNaTrava(Ref<LqmBikeDriveSource> moto, bool& esquerda, bool& direita, bool& esquerdaNoChao) {
    esquerda = direita = esquerdaNoChao = false;
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    if (!e || e->Peso <= k_SemPeso || e->SoOGarupa) return false;
    const float peso = Suavizado(e->Peso);
    const Ref<Animator> piloto = moto->AnimadorDoPiloto();
    esquerdaNoChao = RaspaAMao(*m);
    direita = PesoDoMembro(&m->MaoDireita, peso) <= 0.001f && KelsaPersonagem::Capacete::PesoDaMao(piloto, 1) <= 0.001f;
    esquerda = !esquerdaNoChao && PesoDoMembro(&m->MaoEsquerda, peso) <= 0.001f &&
               ChaveDaMoto::PesoDaMaoNaChave(moto) <= 0.001f &&
               KelsaPersonagem::Capacete::PesoDaMao(piloto, 0) <= 0.001f;
    return true;
}

// All outputs are given neutral values first, so they can be read even when the answer is false.
// The weight comes back smoothed.
bool ManobrasDaMoto::ManobraDoGarupa(Ref<LqmBikeDriveSource> moto, int& indice, const ManobraDeMoto*& manobra,
                                     float& peso, float& relogio, bool& saindo, bool& soOGarupa) {
    indice = -1;
    manobra = nullptr;
    peso = relogio = 0;
    saindo = soOGarupa = false;
    const ManobraDeMoto* m;
    const Estado* e = EstadoAtivo(moto, m);
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    if (!e || e->Peso <= k_SemPeso || !catalogo->Ativo) return false;
    indice = e->Atual;
    manobra = m;
    peso = Suavizado(e->Peso);
    relogio = e->Relogio;
    saindo = e->Saindo;
    soOGarupa = e->SoOGarupa;
    return true;
}

void ManobrasDaMoto::AnotarRaspadaDoGarupa(Ref<LqmBikeDriveSource> moto, Vec3 ponto, Vec3 tras, float velocidade) {
    if (!*s_Instancia || !moto) return;
    for (auto& [chave, e] : (*s_Instancia)->m_Estados)
        if (chave == moto) {
            // The frame number is what lets the dust tell a fresh contact from an old one.
            e.QuadroDaRaspadaDoGarupa = Time::frameCount();
            e.PontoDaRaspadaDoGarupa = ponto;
            e.TrasDaRaspadaDoGarupa = tras;
            e.VelocidadeDaRaspadaDoGarupa = velocidade;
        }
}

void ManobrasDaMoto::AnotarMaoNaManopla(Ref<LqmBikeDriveSource> moto, int mao, float antes, float depois, float braco,
                                        float graus, float metros) {
    if (!*s_Instancia || mao < 0 || mao > 1) return;
    for (auto& [chave, e] : (*s_Instancia)->m_Estados) {
        if (chave != moto || e.Atual < 0) continue;
        const size_t i = size_t(mao);
        const float grau = moto->Controlador() ? moto->Controlador()->wheelieAngle : 0;
        // The larger of the caller's error and the one noted in Atualizar, so a gap already closed
        // by the ideal grip is still counted.
        const float sem = math::max(antes, e.ErroDaPonte[i]);
        // The first measurement of a trick is taken whatever its size, so worst values left from
        // an earlier trick need no clearing. Angle and weight are stored beside it to show when it
        // happened.
        if (!e.MaoConferida[i] || sem > e.PiorSemTravas[i]) {
            e.PiorSemTravas[i] = sem;
            e.GrauDoPior[i] = grau;
            e.FaseDoPior[i] = e.Peso;
            e.BracoDoPior[i] = braco;
        }
        if (!e.MaoConferida[i] || depois > e.PiorDepois[i]) {
            e.PiorDepois[i] = depois;
            e.GrauDoPiorDepois[i] = grau;
            e.FaseDoPiorDepois[i] = e.Peso;
        }
        e.MaoConferida[i] = true;
        e.TroncoCedeu = math::max(e.TroncoCedeu, graus);
        e.CorpoCedeu = math::max(e.CorpoCedeu, metros);
    }
}

void ManobrasDaMoto::AnotarPesNaTrava(Ref<LqmBikeDriveSource> moto, float metros) {
    if (!*s_Instancia) return;
    for (auto& [chave, e] : (*s_Instancia)->m_Estados) {
        if (chave != moto || e.Atual < 0) continue;
        // The same rule for the feet: the first value always replaces the old one, later ones only
        // if larger.
        if (!e.PesConferidos || metros > e.PesSairam) {
            e.PesSairam = metros;
            e.GrauDosPes = moto->Controlador() ? moto->Controlador()->wheelieAngle : 0;
            e.FaseDosPes = e.Peso;
        }
        e.PesConferidos = true;
    }
}

bool ManobrasDaMoto::NivelDaMoto(Ref<LqmBikeDriveSource> moto, Quat& nivel) {
    nivel = Quat::identity();
    if (!moto) return false;
    const Ref<BrivoBikeController> c = moto->Controlador();
    const Ref<Transform> inclinada =
        c && c->bikeReferences.LeanTransform ? c->bikeReferences.LeanTransform : moto->transform();
    return NivelDoCorpo(*inclinada, *moto->transform(), nivel);
}

bool ManobrasDaMoto::NivelDoCorpo(const Transform& corpo, const Transform& ponte, Quat& nivel) {
    // The heading is taken from the right-hand axis because a wheelie turns the bike about it:
    // forward points at the sky near the vertical and backwards beyond it, while right stays
    // level.
    Vec3 direita = corpo.right();
    direita.y = 0;
    // When the body lies on its side its right axis is nearly vertical and has no level part left,
    // so the bike's root supplies one.
    if (direita.lengthSquared() < 0.0001f) {
        direita = ponte.right();
        direita.y = 0;
    }
    Vec3 frente;
    if (direita.lengthSquared() >= 0.0001f) {
        // Right crossed with up gives forward here: (1, 0, 0) with (0, 1, 0) makes (0, 0, 1).
        frente = cross(direita.normalized(), Vec3::up());
    } else {
        frente = corpo.forward();
        frente.y = 0;
        if (frente.lengthSquared() < 0.0001f) {
            frente = ponte.forward();
            frente.y = 0;
        }
    }
    // If no axis has a usable level part the answer is false and the output is not written;
    // NivelDaMoto has already set it to identity.
    if (frente.lengthSquared() < 0.0001f) return false;
    nivel = Quat::look(frente.normalized(), Vec3::up());
    return true;
}

bool ManobrasDaMoto::ChaoSob(Vec3 sobre, const Transform* moto, const Transform* tambem, Vec3& chao, Vec3& normal) {
    std::array<RayHit, 16>& acertos = *s_AcertosDoPe;
    // From a metre above the point the ray reaches a metre and a half below it, so ground slightly
    // higher than the foot is found too.
    const int n =
        Physics::raycastAll(sobre + Vec3::up(), Vec3::down(), acertos, 2.5f, Physics::kDefaultMask, Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = acertos[size_t(i)];
        // Surfaces steeper than about 70 degrees are not ground, and the bike and the second body
        // are skipped so that a foot does not land on them.
        if (h.normal.y < 0.35f || ParteDe(h, moto) || ParteDe(h, tambem)) continue;
        // The nearest hit is searched for, so the order in which the hits are returned does not
        // matter.
        if (!melhor || h.distance < melhor->distance) melhor = &h;
    }
    // Without ground the point itself and an upward normal are returned, so the outputs hold
    // usable values along with the false.
    chao = melhor ? melhor->point : sobre;
    normal = melhor ? melhor->normal : Vec3::up();
    return melhor != nullptr;
}

bool ManobrasDaMoto::ChaoSobOPe(Vec3 sobre, const Transform* moto, Vec3& chao) {
    Vec3 normal;
    return ChaoSob(sobre, moto, nullptr, chao, normal);
}

} // namespace KelsaBikeIntegration
