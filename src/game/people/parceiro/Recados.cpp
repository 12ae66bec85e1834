/*
 * Drives the partner through the mission as a chain of phase handlers that pass control on with
 * SetFase: Vigiar leads to IrPilotar, IndoPilotar, ComecarFuga and Fugir, and the ride ends in
 * DescerNaVaga or EstacionarNaHora, which both finish in ChegouNoDesmanche. During that chain the
 * bike is held in m_MotoDaFuga and becomes m_MotoPropria again on arrival. ComecarFuga has to fill
 * the parking spot, the route and the timers before Fugir reads them. LevarAMotoSemEle skips the
 * ride and joins the chain at ChegouNoDesmanche. EsperarForaDaBancada stands apart and holds him
 * outside the bench while the player works there.
 */
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/jobs/services/AcaoNoLugar.h"
#include "game/people/ParceiroDoJogador.h"

// In the stolen-bike mission the partner minds the player's own bike: he guards it while the lock is picked, rides it
// to the chop shop once the player rides off on the stolen one, and waits there beside it. When that cannot be seen
// through, bike and partner are moved to the chop shop while nobody looks.

namespace KelsaParceiro {

using KelsaMapa::RedeDeRuas;

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaXJ6::MissaoDaXJ6;
using Modo = KelsaUber::PassageiroDeMoto::Modo;

namespace {

// Stands for "no heading". It has to be tested with std::isnan, since NaN compares unequal even to
// itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Heading in degrees with 0 along +z and 90 along +x, hence x before z in atan2: from (0,0,0) to
// (3,0,3) it gives 45. Points within 0.1 mm of each other horizontally have no direction and give
// NaN, so callers must supply a heading of their own.
float RumoPara(Vec3 de, Vec3 para) {
    const Vec3 d = (para - de).flat();
    return d.lengthSquared() < 1e-8f ? kNaN : std::atan2(d.x, d.z) * math::kRadToDeg;
}

bool MotoUsavel(const ParceiroDoJogador::Moto& m) {
    return m && m->isActiveAndEnabled();
}

std::string Nome(const ParceiroDoJogador::Moto& m) {
    return m ? m->object()->name() : std::string();
}

} // namespace

// Mission questions

MissaoDaXJ6::Fase ParceiroDoJogador::EstadoDoRoubo() {
    // A missing or disabled mission reads as Procurar, the state that makes Vigiar give up
    // guarding.
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    return missao && missao->isActiveAndEnabled() ? missao->Estado : MissaoDaXJ6::Fase::Procurar;
}

bool ParceiroDoJogador::TarjaDaMissao() {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    return missao && missao->TemAcaoNaTarja();
}

// On false the output is left untouched, so a caller must check the result before using ponto.
bool ParceiroDoJogador::Desmanche(Vec3& ponto) {
    const Ref<MissaoDaXJ6> missao = MissaoDaXJ6::Instancia();
    if (!missao || !missao->Locais) return false;
    ponto = missao->Locais->Desmanche;
    return true;
}

// Within 25 m horizontally; height is ignored. Without a mission there is no chop shop to measure
// from, and the answer is false.
bool ParceiroDoJogador::MotoPropriaNoDesmanche() const {
    Vec3 desmanche;
    return m_MotoPropria && Desmanche(desmanche) && Plano(m_MotoPropria->transform()->position() - desmanche) < 25;
}

// Guarding and fetching

void ParceiroDoJogador::Vigiar(const Situacao_& jogador) {
    if (!m_P) return SetFase(Fase::Ausente);
    const MissaoDaXJ6::Fase estado = EstadoDoRoubo();
    // Guarding ends when the bike is gone or inactive, when someone is on it, or when the mission
    // falls back to searching.
    if (!MotoUsavel(m_MotoPropria) || m_MotoPropria->Montado() || estado == MissaoDaXJ6::Fase::Procurar)
        return SetFase(Fase::Seguindo);
    m_P->Olhar = jogador.Personagem ? jogador.Personagem->transform() : nullptr;
    // Until the escape starts or the player is on the stolen bike he stays on guard; past this
    // block he goes to fetch the bike.
    if (estado != MissaoDaXJ6::Fase::Fugir && !JogadorNaRoubada(jogador)) {
        // The walk is ordered once, and m_IndoVigiar is set only when he is free to obey, so a
        // busy partner gets the order on a later call.
        if (m_IndoVigiar || m_P->Ocupado()) return;
        m_IndoVigiar = true;
        m_P->EsquecerAGarupa();
        Vec3 ponto;
        float rumo = 0;
        // The side returned is kept because IrPilotar passes it back in as the preferred side; a
        // negative value is the left.
        m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(m_MotoPropria, -1, ponto, rumo);
        // Half a metre behind the mounting point, measured along the bike's own heading.
        const Vec3 guarda = ponto - m_MotoPropria->BikeFlatForward() * 0.5f;
        m_P->Pressa = Plano(m_P->transform()->position() - guarda) > 2.5f ? 1.0f : 0.0f;
        // Captured by value so that the callback stops the passenger who was sent, even if m_P has
        // changed by the time he arrives.
        const Ref<Passageiro> p = m_P;
        m_P->AndarAte(guarda, kNaN, {this, [p] {
                                         if (p) p->Parar();
                                     }});
        return;
    }
    IrPilotar(m_MotoPropria);
}

// Starts the walk to the bike. The mounting point and heading are stored in members because
// IndoPilotar compares the bike's later position against them and may teleport him there.
void ParceiroDoJogador::IrPilotar(const Moto& moto) {
    if (!m_P || !moto) return;
    m_MotoDaFuga = moto;
    m_P->EsquecerAGarupa();
    m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(moto, m_LadoDeMontar, m_PontoDeMontar, m_RumoDeMontar);
    // Cleared before the walk is ordered, because the callback given to AndarAte sets it; clearing
    // it afterwards could wipe out an arrival.
    m_ChegouNaMoto = false;
    m_IndoPilotarDesde = Time::now();
    SetFase(Fase::IndoPilotar);
    m_P->Pressa = 1;
    m_P->Urgencia = 1;
    m_P->AndarAte(m_PontoDeMontar, m_RumoDeMontar, {this, [this] { m_ChegouNaMoto = true; }});
    Log::info("[Parceiro] o jogador montou na moto roubada: {} vai pegar a {} (lado {}).", m_Skin, Nome(moto),
              m_LadoDeMontar < 0 ? "esquerdo" : "direito");
}

void ParceiroDoJogador::IndoPilotar(const Situacao_&) {
    if (!m_P) {
        m_MotoDaFuga = nullptr;
        return SetFase(Fase::Ausente);
    }
    // If the bike became unusable or somebody else mounted it, there is nothing left to fetch and
    // he goes back to following.
    if (!MotoUsavel(m_MotoDaFuga) || m_MotoDaFuga->Montado()) {
        m_MotoDaFuga = nullptr;
        return SetFase(Fase::Seguindo);
    }
    // Being busy holds back everything below, the 12 s limit included, except while he is taking
    // the helmet off.
    if (m_P->Ocupado() && m_P->Atual() != Modo::TirandoCapacete) return;
    const float agora = Time::now();
    // After 12 s without arriving he is put at the mounting point instead. The jump waits while
    // both his position and that point are in view; one of them hidden is enough to go ahead.
    if (m_ChegouNaMoto || agora - m_IndoPilotarDesde > 12) {
        if (!m_ChegouNaMoto) {
            if (Visivel(m_P->transform()->position()) && Visivel(m_PontoDeMontar)) return;
            m_P->Teleportar(m_PontoDeMontar, m_RumoDeMontar);
        }
        return ComecarFuga(m_MotoDaFuga);
    }
    if (agora < m_ProximaOrdem) return;
    // m_ProximaOrdem is shared with FicarDoLadoDaMoto and EsperarForaDaBancada, so an order given
    // in one delays the next in the others.
    m_ProximaOrdem = agora + 0.5f;
    Vec3 ponto;
    float rumo = 0;
    m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(m_MotoDaFuga, m_LadoDeMontar, ponto, rumo);
    // The bike may be pushed while he walks. The comparison is with the point last ordered, so
    // small shifts add up: two nudges of 0.3 m the same way make 0.6 m and trigger a new walk,
    // while one alone does not.
    if (Plano(ponto - m_PontoDeMontar) > 0.5f) {
        m_PontoDeMontar = ponto;
        m_RumoDeMontar = rumo;
        m_P->AndarAte(m_PontoDeMontar, m_RumoDeMontar, {this, [this] { m_ChegouNaMoto = true; }});
    }
}

// Seats him and plans the whole ride. The phase becomes Fugindo even when he cannot mount or no
// spot is found, since Fugir resolves those cases by moving the bike off camera.
void ParceiroDoJogador::ComecarFuga(const Moto& moto) {
    // A fallen bike is stood up first, on the ground beneath it, so that mounting and routing both
    // start from an upright bike.
    if (moto->Caida())
        moto->RecolocarEmPe(Chao(moto->transform()->position(), moto->transform()->position().y), moto->Rumo());
    m_MotoDaFuga = moto;
    m_MotorDaFuga = moto->object()->getInChildren<KelsaBikeIntegration::LqmBikeEngineSound>();
    // The engine sound may sit below or above the bike in the hierarchy. It can still be null
    // after both searches, so later uses check it.
    if (!m_MotorDaFuga) m_MotorDaFuga = moto->object()->getInParent<KelsaBikeIntegration::LqmBikeEngineSound>();
    m_Montando = m_P && m_P->PilotarA(moto, m_LadoDeMontar);
    if (!m_Montando)
        Log::warning("[Parceiro] nao consegui subir na {}: ela vai direto para o desmanche fora da camera.",
                     Nome(moto));

    const Vaga vaga = AcharVaga();
    m_Vaga = vaga.lugar;
    m_RumoDaVaga = vaga.rumo;
    m_TemVaga = vaga.achou;
    m_Rota.clear();
    m_Trecho = 0;
    m_ParaEm = 3.5f;
    m_PeloPortao = false;
    if (m_TemVaga) {
        // With an entrance path the street route is calculated only to its first point and the
        // entrance points are appended; without one it runs to the spot itself, which is added as
        // the last point.
        const bool dentro = !m_Entrada.empty();
        const Vec3 destino = dentro ? m_Entrada.front() : m_Vaga;
        if (RedeDeRuas* rede = RedeDeRuas::Atual()) {
            float segundos = 0;
            // A failed calculation may leave points behind, so the route is emptied and only the
            // entrance points or the spot remain in it.
            if (!rede->Calcular(moto->transform()->position(), destino, false, m_Rota, segundos)) m_Rota.clear();
        }
        if (dentro) {
            m_Rota.insert(m_Rota.end(), m_Entrada.begin(), m_Entrada.end());
            m_PeloPortao = true;
            m_ParaEm = 1.2f;
        } else {
            m_Rota.push_back(m_Vaga);
        }
    }
    m_FugaDesde = Time::now();
    // -1 means the slow-speed clock is not running; Fugir counts him as stuck only from a value of
    // 0 or more.
    m_DevagarDesde = -1;
    m_ReAte = -1;
    m_SaidaDeRe = false;
    m_DirecaoSuave = 0;
    m_DesvioQuer = 0;
    m_Desvio = 0;
    m_RumoAnteriorDaFuga = kNaN;
    m_GuinadaDaFuga = 0;
    m_Estacionando = false;
    SetFase(Fase::Fugindo);
    if (m_TemVaga)
        Log::info("[Parceiro] {} subindo na {} para fugir: rota de {} pontos ate ({:.0f}, {:.0f}, {:.0f}).", m_Skin,
                  Nome(moto), m_Rota.size(), m_Vaga.x, m_Vaga.y, m_Vaga.z);
    else
        Log::info("[Parceiro] {} subindo na {} para fugir: rota de {} pontos ate (sem vaga no desmanche).", m_Skin,
                  Nome(moto), m_Rota.size());
}

// The ride

void ParceiroDoJogador::Fugir(const Situacao_& jogador, float dt) {
    // The bike is checked before the partner because everything below reads it. If both are gone,
    // the phase becomes Ausente.
    if (!MotoUsavel(m_MotoDaFuga)) {
        SoltarAMotoDaFuga();
        // Set down on the ground beside where the seat was last, not left in the air where the bike stood.
        if (m_P && m_P->Atual() == Modo::Pilotando) {
            float rumo = 0;
            const Vec3 lugar = m_P->AoLadoDoBancoVisto(rumo);
            m_P->SairDaPilotagemNaHora(lugar, rumo);
        }
        return SetFase(m_P ? Fase::Seguindo : Fase::Ausente);
    }
    if (!m_P) {
        SoltarAMotoDaFuga();
        return SetFase(Fase::Ausente);
    }
    const Moto moto = m_MotoDaFuga;
    if (m_Montando) {
        if (m_P->Atual() == Modo::Pilotando) {
            // Being in riding mode is not enough: the bike is handed to him only once he is
            // settled on the seat. m_FugaDesde then restarts, so the time spent climbing on does
            // not count towards the limits below.
            if (!m_P->NoBancoDoPiloto()) return;
            m_Montando = false;
            if (moto->ComecarPilotoNpc()) {
                if (m_MotorDaFuga) m_MotorDaFuga->LigarPeloParceiro();
                m_FugaDesde = Time::now();
                m_SaidaDeRe = PrecisaSairDeRe(moto);
                Log::info("[Parceiro] {} sentou e saiu com a {}{}", m_Skin, Nome(moto),
                          m_SaidaDeRe ? " (de re: parede na frente)." : ".");
            }
        } else {
            // Any other mode means the climb was broken off. Clearing the flag lets the "nao
            // pilotou" case below apply.
            m_Montando = false;
        }
    }
    // Bike and partner must agree that he is riding; if either one drops out, no driving command
    // is sent.
    const bool pilotando = moto->PilotadaPorNpc() && m_P->Atual() == Modo::Pilotando;
    const float d = Plano(moto->transform()->position() - jogador.Posicao);
    const float agora = Time::now();
    if (agora >= m_ProximaOlhadaDaFuga) {
        m_ProximaOlhadaDaFuga = agora + 0.4f;
        const float t = agora - m_FugaDesde;
        const char* motivo = nullptr;
        // The first reason that fits wins. At 80 m from the player, 20 s into the ride, the reason
        // is "longe"; at 10 s there is none yet, which gives him time to pull away. More than 8 s
        // of crawling gives "presa" at any distance.
        if (pilotando) {
            if (!m_TemVaga)
                motivo = "sem vaga";
            else if (m_DevagarDesde >= 0 && agora - m_DevagarDesde > 8)
                motivo = "presa";
            else if (t > 150)
                motivo = "demorou";
            else if (d > 70 && t > 12)
                motivo = "longe";
        } else if (t > 2.5f && !m_Montando) {
            motivo = "nao pilotou";
        }
        // A reason alone does not move the bike: it must also be out of view and more than 30 m
        // away. A bike stuck at 25 m is left to keep trying, and the reason is worked out again at
        // the next look.
        if (motivo && !Visivel(moto->transform()->position()) && d > 30) {
            Log::info("[Parceiro] moto levada direto para o desmanche fora da camera ({}, {:.0f} s pilotando, {:.0f} m "
                      "de voce).",
                      motivo, t, d);
            return EstacionarNaHora();
        }
    }
    if (!pilotando) return;
    if (!m_Estacionando) return Pilotar(moto, dt);
    const float v = Velocidade(moto);
    // While parking, the second command stays at full until the speed falls to 0.3 m/s. He gets
    // off below 0.4 m/s, or after 4 s if the bike keeps rolling.
    moto->ComandarNpc(0, v > 0.3f ? 1.0f : 0.0f, 0);
    if (v < 0.4f || agora - m_EstacionandoDesde > 4) DescerNaVaga();
}

// Ends the ride at once, without a dismount. It serves the off-camera shortcut in Fugir and is the
// fallback of DescerNaVaga when bike or partner is missing. With no spot the bike stays where it
// is and he is put beside it.
void ParceiroDoJogador::EstacionarNaHora() {
    m_Estacionando = false;
    const Moto moto = m_MotoDaFuga;
    if (!moto) return SetFase(m_P ? Fase::Seguindo : Fase::Ausente);
    moto->PararPilotoNpc();
    if (m_MotorDaFuga) m_MotorDaFuga->Desligar(false);
    // The bike has to be moved before LadoParaFicar runs, because that reads the bike's current
    // position; in the other order he would be left at the old place.
    if (m_TemVaga) moto->RecolocarEmPe(m_Vaga, m_RumoDaVaga);
    const auto [lugar, rumo] = LadoParaFicar(moto);
    if (m_P) m_P->Teleportar(lugar, rumo);
    ChegouNoDesmanche(moto);
}

// Ends the ride with a dismount, leaving the bike where it stopped rather than snapping it to
// m_Vaga.
void ParceiroDoJogador::DescerNaVaga() {
    m_Estacionando = false;
    const Moto moto = m_MotoDaFuga;
    if (!moto || !m_P) return EstacionarNaHora();
    moto->PararPilotoNpc();
    if (m_MotorDaFuga) m_MotorDaFuga->Desligar(true);
    const auto [lugar, rumo] = LadoParaFicar(moto);
    m_P->DescerDaPilotagem(lugar, rumo);
    ChegouNoDesmanche(moto);
}

// Common end of every way to the chop shop. Callers must pass their own copy of the handle: given
// m_MotoDaFuga itself, the first assignment would clear the argument too. They also need m_TemVaga
// and m_FugaDesde set, for the message and the log.
void ParceiroDoJogador::ChegouNoDesmanche(const Moto& moto) {
    m_MotoDaFuga = nullptr;
    m_MotorDaFuga = nullptr;
    m_MotoPropria = moto;
    m_AcenouNoDesmanche = false;
    SetFase(Fase::NoDesmanche);
    Log::info("[Parceiro] {} chegou no desmanche com a {} ({:.0f} s).", m_Skin, Nome(moto), Time::now() - m_FugaDesde);
    // Left where it stood for want of a spot, the bike is not at the chop shop: say nothing of it being there.
    if (m_TemVaga) Avisar(NomeDe(m_Skin) + " deixou sua moto no desmanche e está te esperando lá.");
}

std::pair<Vec3, float> ParceiroDoJogador::LadoParaFicar(const Moto& moto) {
    const Vec3 centro = moto->transform()->position();
    // Up crossed with forward gives the right-hand side: for a bike facing +z the result is +x.
    const Vec3 direita = cross(Vec3::up(), moto->BikeFlatForward()).normalized();
    const Vec3 esquerda = Chao(centro - direita * 0.95f, centro.y);
    const Vec3 direitaNoChao = Chao(centro + direita * 0.95f, centro.y);
    // The left is preferred. The right is taken only when the left is blocked and the right is
    // free, so with both blocked he still gets the left.
    const Vec3 lugar = !LugarLivre(esquerda) && LugarLivre(direitaNoChao) ? direitaNoChao : esquerda;
    Vec3 alvo;
    // He faces the chop shop or, without a mission, the way the bike points. If he would stand
    // right on the target, the bike's heading is used.
    if (!Desmanche(alvo)) alvo = centro + moto->BikeFlatForward();
    float rumo = RumoPara(lugar, alvo);
    if (std::isnan(rumo)) rumo = moto->Rumo();
    return {lugar, rumo};
}

// Waiting at the chop shop

void ParceiroDoJogador::NoDesmanche(const Situacao_& jogador) {
    if (!m_P) return SetFase(Fase::Ausente);
    m_P->Olhar = jogador.Personagem ? jogador.Personagem->transform() : nullptr;
    const float d = Plano(m_P->transform()->position() - jogador.Posicao);
    // One wave per arrival: the flag is cleared in ChegouNoDesmanche and is set here only when he
    // is free to wave.
    if (!m_AcenouNoDesmanche && d < 16 && !m_P->Ocupado()) {
        m_AcenouNoDesmanche = true;
        m_P->AcenarPor(2.5f);
    }
    const Moto moto = jogador.Moto ? MotoDoJogador() : nullptr;
    if (moto && PodeIrNaGarupa(moto)) return SetFase(Fase::Seguindo);
    if (moto) {
        // Offered only when he is near and free and the mission is not using the prompt itself.
        // The bike is captured by value, so accepting releases the one that was offered.
        if (d < 12 && !m_P->Ocupado() && !TarjaDaMissao())
            KelsaTrabalhos::AcaoNoLugar::Oferecer(this, 20,
                                                  NomeDe(m_Skin) + " pode ir com você na garupa da moto roubada.",
                                                  "LEVAR NA GARUPA", {this, [this, moto] { LiberarARoubada(moto); }});
        return FicarDoLadoDaMoto();
    }
    // With the player on foot he stays put until they come within 8 m, then follows.
    if (jogador.APe && d < 8) SetFase(Fase::Seguindo);
}

void ParceiroDoJogador::FicarDoLadoDaMoto() {
    if (!m_P || !MotoUsavel(m_MotoPropria) || m_P->Ocupado()) return;
    const float agora = Time::now();
    if (agora < m_ProximaOrdem) return;
    m_ProximaOrdem = agora + 0.5f;
    const auto [lugar, rumo] = LadoParaFicar(m_MotoPropria);
    const float longe = Plano(m_P->transform()->position() - lugar);
    // The 1.5 m margin keeps him from shuffling after small differences in the spot, and a walk
    // already under way is not restarted.
    if (longe < 1.5f || m_P->Atual() == Modo::Saindo) return;
    m_P->EsquecerAGarupa();
    m_P->Pressa = longe > 3 ? 1.0f : 0.0f;
    const Ref<Passageiro> p = m_P;
    m_P->AndarAte(lugar, rumo, {this, [p] {
                                    if (p) p->Parar();
                                }});
}

void ParceiroDoJogador::LiberarARoubada(const Moto& roubada) {
    // The offer is accepted through a callback, so the phase is checked again; a late acceptance
    // must not pull him out of another phase.
    if (!m_P || m_FaseValor != Fase::NoDesmanche) return;
    m_RoubadaLiberada = roubada;
    SetFase(Fase::Seguindo);
    Log::info("[Parceiro] o jogador deixou {} ir na garupa da moto roubada {}.", m_Skin, Nome(roubada));
}

// Moving bike and partner while nobody looks

void ParceiroDoJogador::LevarAMotoSemEle(const Situacao_& jogador) {
    // Covers the case where the partner is too far from the bike to fetch it himself. The tests
    // run before anything is moved, with the camera checks late because they cast rays.
    if (m_Skin.empty()) return;
    const float agora = Time::now();
    if (agora < m_ProximaMotoSemEle) return;
    m_ProximaMotoSemEle = agora + 0.5f;
    if (EstadoDoRoubo() != MissaoDaXJ6::Fase::Fugir && !JogadorNaRoubada(jogador)) return;
    // In these phases the bike is already being guarded, fetched, ridden or waited beside, and
    // moving it here would cut across that.
    if (m_FaseValor == Fase::VigiandoAMoto || m_FaseValor == Fase::IndoPilotar || m_FaseValor == Fase::Fugindo ||
        m_FaseValor == Fase::NoDesmanche)
        return;
    if (!EhMotoRoubada(MotoDoJogador()) || MotoPropriaNoDesmanche()) return;
    const Moto moto = m_MotoPropria;
    if (!MotoUsavel(moto) || moto->Montado() || moto->PilotadaPorNpc() ||
        moto->State() != LqmBikeDriveSource::RideState::OnFoot)
        return;
    const Vec3 aMoto = moto->transform()->position();
    if (Plano(aMoto - jogador.Posicao) < 35) return;
    if (m_P) {
        if (m_P->NaGarupa() || m_P->NaQueda()) return;
        // Within 50 m of the bike he can still fetch it himself. At 45 m nothing happens; at 60 m
        // and unseen, both are moved.
        if (Plano(m_P->transform()->position() - aMoto) < 50) return;
        if (Visivel(m_P->transform()->position())) return;
    }
    if (Visivel(aMoto)) return;
    const Vaga vaga = AcharVaga();
    // Without a spot nothing has been changed yet, and the next try comes half a second later.
    if (!vaga.achou) return;
    m_Vaga = vaga.lugar;
    m_RumoDaVaga = vaga.rumo;
    m_TemVaga = true;
    if (moto->Caida()) moto->RecolocarEmPe(Chao(aMoto, aMoto.y), moto->Rumo());
    if (!moto->RecolocarEmPe(m_Vaga, m_RumoDaVaga)) return;
    const auto [lugar, rumo] = LadoParaFicar(moto);
    // A partner already in the world is moved; otherwise one is spawned beside the bike.
    if (m_P)
        m_P->Teleportar(lugar, rumo);
    else
        m_P = Nascer(m_Skin, lugar, rumo, jogador);
    if (!m_P) return;
    m_P->Olhar = jogador.Personagem ? jogador.Personagem->transform() : nullptr;
    m_Garupa = nullptr;
    // No ride took place, so the clock starts now and the arrival log shows 0 s.
    m_FugaDesde = agora;
    Log::info(
        "[Parceiro] {} nao estava perto da {}: ela foi para o desmanche ({:.0f}, {:.0f}, {:.0f}) e ele espera la.",
        m_Skin, Nome(moto), m_Vaga.x, m_Vaga.y, m_Vaga.z);
    ChegouNoDesmanche(moto);
}

// Tries 12 directions, 30 degrees apart, at 3, 5, 8 and 12 m from the bike, nearest ring first,
// and takes the first walkable, free and unseen point. The heading falls back to 0 if it cannot be
// worked out.
bool ParceiroDoJogador::AparecerPertoDaMotoPropria(const Situacao_& jogador) {
    if (!m_MotoPropria) return false;
    const Vec3 aMoto = m_MotoPropria->transform()->position();
    for (const float distancia : {3.0f, 5.0f, 8.0f, 12.0f})
        for (int i = 0; i < 12; ++i) {
            const Vec3 direcao = Quat::angleAxis(30.0f * float(i), Vec3::up()) * Vec3::forward();
            Vec3 chao;
            if (!ChaoAndavel(aMoto + direcao * distancia, aMoto.y, chao) || std::abs(chao.y - aMoto.y) > 2) continue;
            if (!LugarLivre(chao) || Visivel(chao)) continue;
            const float rumo = RumoPara(chao, aMoto);
            m_P = Nascer(m_Skin, chao, std::isnan(rumo) ? 0.0f : rumo, jogador);
            // A failed spawn ends the search instead of trying the remaining points, and the next
            // attempt is put off by 5 s.
            if (!m_P) {
                m_ProximaVolta = Time::now() + 5;
                return false;
            }
            m_Garupa = nullptr;
            SetFase(Fase::Seguindo);
            Log::info("[Parceiro] {} voltou perto da {} ({:.0f} m dela, fora da camera) para leva-la ao desmanche.",
                      m_Skin, Nome(m_MotoPropria), distancia);
            return true;
        }
    return false;
}

// Keeping out of the chop-shop bench

bool ParceiroDoJogador::EsperarForaDaBancada(const Situacao_& jogador) {
    Vec3 centro;
    float raio = 0;
    // BancadaEmUso fills centro and raio, so it has to come before the distance tests that use
    // them. Leaving the situation also drops the chosen spot, and the next visit picks a new one.
    if (!m_P || !MissaoDaXJ6::Instancia() || !MissaoDaXJ6::BancadaEmUso(centro, raio) ||
        Plano(jogador.Posicao - centro) >= k_JogadorNaBancada || Plano(m_P->transform()->position() - centro) >= 30) {
        m_TemLugarNaBancada = false;
        return false;
    }
    const float agora = Time::now();
    // True means he is being held here, even on ticks when no new order is given.
    if (agora < m_ProximaOrdem || m_P->Ocupado()) return true;
    m_ProximaOrdem = agora + 0.2f;
    // The spot is dropped when the player comes within 1.4 m or the bench radius grows over it. A
    // new spot needs 1.8 m, and the gap prevents flicker: one chosen at 1.9 m survives the player
    // stepping up to 1.5 m.
    if (m_TemLugarNaBancada &&
        (Plano(m_LugarNaBancada - jogador.Posicao) < 1.4f || Plano(m_LugarNaBancada - centro) < raio))
        m_TemLugarNaBancada = false;
    const Vec3 aqui = m_P->transform()->position();
    if (!m_TemLugarNaBancada) {
        if (!AcharLugarNaBancada(centro, raio, aqui, jogador.Posicao, m_LugarNaBancada)) {
            // With no free spot he is sent straight out from the centre through where he stands,
            // 0.6 m past the radius. If he is exactly at the centre, the direction away from the
            // player is used.
            Vec3 fora = (aqui - centro).flat();
            if (fora.lengthSquared() < 1e-6f) fora = (centro - jogador.Posicao).flat();
            fora = PlanoOuFrente(fora);
            m_LugarNaBancada = Chao(centro + fora * (raio + 0.6f), centro.y);
        }
        m_TemLugarNaBancada = true;
        m_ProximaTentativaNaBancada = 0;
        m_PosNaBancada = aqui;
        m_ParadoNaBancadaDesde = agora;
        Log::info("[Parceiro] bancada do desmanche em uso: {} espera fora dela, a {:.1f} m da moto (raio {:.1f} m).",
                  m_Skin, Plano(m_LugarNaBancada - centro), raio);
    }
    const Vec3 lugar = m_LugarNaBancada;
    const float w = Plano(aqui - lugar);
    float rumo = RumoPara(lugar, centro);
    if (std::isnan(rumo)) rumo = 0;
    const float g = Plano(aqui - centro);
    if (w > 0.6f) {
        // Moving more than 0.3 m inside the radius counts as progress and restarts the stuck
        // clock.
        if (g < raio && Plano(aqui - m_PosNaBancada) > 0.3f) {
            m_PosNaBancada = aqui;
            m_ParadoNaBancadaDesde = agora;
        }
        // He is teleported at once when too close to the centre, or after 2.5 s inside the radius
        // without progress. With a radius of 3 m, standing 2 m from the centre for 2.6 s is
        // enough.
        if (g < k_DentroDaMoto || (g < raio && agora - m_ParadoNaBancadaDesde > 2.5f)) {
            Log::info("[Parceiro] {} estava {} (a {:.2f} m do centro): posto no lugar de espera.", m_Skin,
                      g < k_DentroDaMoto ? "dentro da moto da bancada" : "preso na area da bancada", g);
            m_P->Teleportar(lugar, rumo);
            m_P->Parar();
            m_P->Pressa = 0;
            m_PosNaBancada = lugar;
            m_ParadoNaBancadaDesde = agora;
            return true;
        }
    }
    if (w < 0.6f) {
        // No arrival callback is given to the walk below, so it is stopped here, within 0.3 m of
        // the spot.
        if (m_P->Atual() == Modo::Saindo && w < 0.3f) m_P->Parar();
        m_P->Pressa = 0;
    } else if (!(m_P->Atual() == Modo::Saindo && Plano(m_UltimoAlvo - lugar) < 0.1f) &&
               agora >= m_ProximaTentativaNaBancada) {
        m_ProximaTentativaNaBancada = agora + 2;
        m_P->Pressa = w > 4 ? 1.0f : 0.0f;
        m_P->AndarAte(lugar, rumo);
        m_UltimoAlvo = lugar;
    }
    return true;
}

// Searches 16 directions on rings 0.6, 1.5 and 2.4 m outside the radius, so at 2.6, 3.5 and 4.4 m
// for a radius of 2. The innermost ring with a valid point wins, and on it the point nearest to
// where he is. On false, lugar is unchanged.
bool ParceiroDoJogador::AcharLugarNaBancada(Vec3 centro, float raio, Vec3 de, Vec3 jogador, Vec3& lugar) {
    for (int anel = 0; anel < 3; ++anel) {
        const float r = raio + 0.6f + 0.9f * float(anel);
        float melhor = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 16; ++i) {
            const Vec3 direcao = Quat::angleAxis(22.5f * float(i), Vec3::up()) * Vec3::forward();
            const Vec3 p = Chao(centro + direcao * r, centro.y);
            if (std::abs(p.y - centro.y) > 0.6f || Plano(p - jogador) < 1.8f || !LivreParaFicar(p)) continue;
            // The line is checked to 1.6 m from the centre rather than to the centre, where the
            // bike on the bench would block it.
            if (!CaminhoLivre(p, Chao(centro + direcao * 1.6f, centro.y))) continue;
            const float longe = Plano(p - de);
            if (longe < melhor) {
                melhor = longe;
                lugar = p;
            }
        }
        if (std::isfinite(melhor)) return true;
    }
    return false;
}

} // namespace KelsaParceiro
