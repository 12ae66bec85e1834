/*
 * Runs the partner's phases around the player: a handler checks the situation, gives orders to the
 * passenger body m_P and hands over with SetFase. The usual round is Ausente, Seguir,
 * IndoNaGarupa, NaGarupa and back to Seguir. Seguir creates the seat m_Garupa, which the boarding
 * and riding phases and the dismount code then share. The player's dismount runs beside the
 * phases: SeguraADescida records the request, and CuidarDaDescidaDoPiloto keeps it until the
 * partner is clear, then asks the bike to let the rider off.
 */
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/GerenteDoUberMoto.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/people/garupa/GarupaDaMoto.h"
#include "game/police/Captura.h"

// What the partner does as a companion: coming back, following on foot along the player's track, climbing on the
// pillion, riding and falling with the bike, and holding the player's dismount until he is off first.

namespace KelsaParceiro {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaUber::GarupaDaMoto;
using Modo = KelsaUber::PassageiroDeMoto::Modo;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Saindo is the mode treated here as walking on foot, in which he can be stopped or given a new
// target.
bool Andando(const Ref<KelsaUber::PassageiroDeMoto>& p) {
    return p->Atual() == Modo::Saindo;
}

} // namespace

void ParceiroDoJogador::Ausente(const Situacao_& jogador) {
    if (m_Skin.empty()) return SetFase(Fase::Nenhum);
    if (m_P) return SetFase(Fase::Seguindo);
    const float agora = Time::now();
    if (agora < m_ProximaVolta || ZavivuvAzuv::Captura::Prendendo() || ZavivuvAzuv::Captura::NoPreto()) return;
    const Moto moto = MotoDoJogador();
    // A negative start time means that the state does not hold now. With m_APeDesde at 10, the
    // player counts as on foot at 10.9 but not yet at 10.5, so a brief hop off the bike does not
    // bring the partner back.
    const bool aPe = m_APeDesde >= 0 && agora - m_APeDesde > 0.8f;
    const bool naMoto = moto && PodeIrNaGarupa(moto) && m_ParadoNaMotoDesde >= 0 && agora - m_ParadoNaMotoDesde > 1.5f;
    // Comes before the test for a settled player, so the partner can appear by his own bike while
    // the player is still riding.
    if (!m_Cumprimentar && JogadorNaRoubada(jogador) && MotoPropriaParada(jogador.Posicao, 60) &&
        !MotoPropriaNoDesmanche()) {
        m_ProximaVolta = agora + 1;
        AparecerPertoDaMotoPropria(jogador);
        return;
    }
    if (!aPe && !naMoto) return;
    // Set before the search, so a failed search is retried after a second rather than on the next
    // call. A failed spawn waits five.
    m_ProximaVolta = agora + 1;
    Ponto ponto;
    if (m_Cumprimentar) {
        ponto = AcharPontoAoLado(jogador);
        if (!ponto.achou) ponto = AcharPontoEscondido(jogador, 3, 35);
    } else {
        ponto = AcharPontoEscondido(jogador, 6, 30);
    }
    if (!ponto.achou) return;
    m_P = Nascer(m_Skin, ponto.lugar, ponto.rumo, jogador);
    if (!m_P) {
        m_ProximaVolta = agora + 5;
        return;
    }
    m_Garupa = nullptr;
    SetFase(Fase::Seguindo);
    if (m_Cumprimentar) {
        m_Cumprimentar = false;
        m_P->AcenarPor(2);
    }
    Log::info("[Parceiro] {} apareceu a {:.0f} m do jogador.", m_Skin, Plano(ponto.lugar - jogador.Posicao));
}

// The order of the tests is the priority. What his body is already doing comes first, then the
// theft and the partner's own bike, and then riding with the player or walking after him.
void ParceiroDoJogador::Seguir(const Situacao_& jogador) {
    if (!m_P) return SetFase(Fase::Ausente);
    m_P->Olhar = jogador.Personagem ? jogador.Personagem->transform() : nullptr;
    const float dist = Plano(m_P->transform()->position() - jogador.Posicao);
    if (m_P->NaGarupa()) return SetFase(Fase::NaGarupa);
    if (m_P->NaQueda() || m_P->Atual() == Modo::Pilotando) return;
    const KelsaXJ6::MissaoDaXJ6::Fase roubo = EstadoDoRoubo();
    if ((roubo == KelsaXJ6::MissaoDaXJ6::Fase::Micha || roubo == KelsaXJ6::MissaoDaXJ6::Fase::Montar) &&
        MotoPropriaParada(jogador.Posicao, 60)) {
        m_IndoVigiar = false;
        return SetFase(Fase::VigiandoAMoto);
    }
    const bool naRoubada = JogadorNaRoubada(jogador);
    // Distance is taken from the partner here, whereas the guarding test above takes it from the
    // player.
    if (naRoubada && MotoPropriaParada(m_P->transform()->position(), 60)) {
        if (MotoPropriaNoDesmanche()) {
            m_AcenouNoDesmanche = true;
            return SetFase(Fase::NoDesmanche);
        }
        if (!m_P->Ocupado()) IrPilotar(m_MotoPropria);
        return;
    }
    // Infinity accepts his bike at whatever distance. Out of sight he goes absent, which lets
    // Ausente try to place him beside it; in sight he has to walk, with the order renewed at most
    // every half second.
    if (naRoubada && MotoPropriaParada(m_P->transform()->position(), std::numeric_limits<float>::infinity()) &&
        !MotoPropriaNoDesmanche()) {
        if (!Visivel(m_P->transform()->position())) return FicarAusente();
        const float agora = Time::now();
        if (!m_P->Ocupado() && agora >= m_ProximaOrdem) {
            m_ProximaOrdem = agora + 0.5f;
            m_P->Pressa = 1;
            m_P->AndarAte(m_MotoPropria->transform()->position(), kNaN);
        }
        return;
    }
    if (jogador.Moto) {
        const Moto moto = MotoDoJogador();
        // While the player waits to get off this bike, the partner must not set out to climb on
        // again.
        if (m_DescidaAte >= 0 && m_MotoDaDescida == moto) return;
        if (moto && PodeIrNaGarupa(moto) && !KelsaUber::GerenteDoUberMoto::EmCorrida() && dist < 30 &&
            !m_P->Ocupado()) {
            // A bike that yields no seat falls through to the end of the method, where he stops
            // and may vanish if he is far off and unseen.
            if (Garupas garupa = GarupaDaMoto::De(moto)) {
                m_Garupa = garupa;
                m_P->Pressa = 1;
                m_P->Urgencia = 1;
                m_P->IrAteAMoto(garupa);
                // Clears the stop timer of an earlier boarding, so IndoNaGarupa times this stop
                // from its own start.
                m_ParadaDesde = -1;
                return SetFase(Fase::IndoNaGarupa);
            }
        }
    } else if (jogador.APe) {
        if (EsperarForaDaBancada(jogador)) return;
        const float agora = Time::now();
        if (dist > k_ReaparecerLonge && agora >= m_ProximaOlhada) {
            m_ProximaOlhada = agora + 0.5f;
            if (!Visivel(m_P->transform()->position())) return ReaparecerAtras(jogador);
        }
        if (m_Cumprimentar && dist < 6) {
            m_P->AcenarPor(2);
            m_Cumprimentar = false;
        }
        return AndarNoRastro(jogador, dist);
    }
    if (Andando(m_P)) m_P->Parar();
    if (dist > k_SumirLonge && !Visivel(m_P->transform()->position())) FicarAusente();
}

void ParceiroDoJogador::AndarNoRastro(const Situacao_& jogador, float dist) {
    const float agora = Time::now();
    if (agora < m_ProximaOrdem || m_P->Ocupado()) return;
    m_ProximaOrdem = agora + 0.2f;
    const Vec3 aqui = m_P->transform()->position();
    const auto [alvo, falta] = AlvoNoRastro(aqui, jogador.Posicao);
    // Stuck means more than 5 m still to go and less than 0.5 m moved from the mark for over 4 s.
    // Moving further or coming nearer resets both mark and timer.
    if (falta > 5 && Plano(aqui - m_PosDoPreso) < 0.5f) {
        if (agora - m_PresoDesde > 4) {
            // Restarted before the visibility test, so if he is seen or no spot turns up, the next
            // attempt comes after another 4 s.
            m_PresoDesde = agora;
            if (!Visivel(aqui)) {
                const Ponto ponto = AcharPontoEscondido(jogador, 3, 14);
                if (ponto.achou) {
                    m_P->Teleportar(ponto.lugar, ponto.rumo);
                    Log::info("[Parceiro] preso a {:.0f} m do jogador: reapareceu no rastro atras dele.", falta);
                    return;
                }
            }
        }
    } else {
        m_PosDoPreso = aqui;
        m_PresoDesde = agora;
    }
    if (dist < 1.6f || falta < k_Perto) {
        if (Andando(m_P)) m_P->Parar();
        m_P->Pressa = 0;
        return;
    }
    // A player standing still or running pulls him into a run; a walking player lets him walk.
    m_P->Pressa = falta > 4 || m_VelDoJogador > 2.2f || m_VelDoJogador < 0.5f ? 1.0f : 0.0f;
    if (Andando(m_P)) {
        // m_UltimoAlvo changes only when an order is given, so small shifts add up: a target
        // creeping 0.12 m a pass is passed on at the third, at 0.36 m.
        if (Plano(alvo - m_UltimoAlvo) <= 0.3f) return;
        m_P->SeguirPara(alvo);
    } else {
        m_P->AndarAte(alvo, kNaN);
    }
    m_UltimoAlvo = alvo;
}

// Returns where to walk next and how much way is left to the player. With a short, clear line, or
// hardly any track, the target is 2 m from the player on the partner's side: from 4 m away he is
// sent halfway. Otherwise he joins the track at its nearest point and follows it.
std::pair<Vec3, float> ParceiroDoJogador::AlvoNoRastro(Vec3 a, Vec3 j) {
    // Along the ground: a ramp or a kerb between them makes the way no longer.
    const float direto = Plano(a - j);
    if (m_Rastro.size() < 2 || (direto < 4.5f && CaminhoLivre(a, j))) {
        if (direto <= 0.001f) return {a, direto};
        return {j + (a - j).flat() / direto * 2.0f, direto};
    }
    const int n0 = std::max(0, int(m_Rastro.size()) - 200);
    int n = n0;
    float melhor = std::numeric_limits<float>::infinity();
    for (int i = n0; i < int(m_Rastro.size()); ++i) {
        const Vec3 d = m_Rastro[size_t(i)] - a;
        // Height counts double in this distance, so track on another level loses: a point 1 m
        // above scores 4, one 1.9 m away on the flat 3.61, and the flat one is chosen.
        const float m = d.x * d.x + 4 * d.y * d.y + d.z * d.z;
        if (m < melhor) {
            melhor = m;
            n = i;
        }
    }
    const Vec3 novo = m_Rastro.back();
    float caminho = Plano(novo - j);
    for (int i = n; i + 1 < int(m_Rastro.size()); ++i) caminho += Plano(m_Rastro[size_t(i) + 1] - m_Rastro[size_t(i)]);
    const float falta = std::sqrt(melhor) + caminho;
    // How far to advance along the track to end k_Atras behind the player; zero or less means that
    // the nearest point is already close enough.
    const float adiante = caminho - k_Atras;
    if (adiante <= 0) return {m_Rastro[size_t(n)], falta};
    float feito = 0;
    Vec3 ultimo = m_Rastro[size_t(n)];
    // Looks a short way ahead so that he keeps to the track's bends. With points 1 m apart,
    // adiante = 1.4 gives a target 0.4 m into the second segment, while adiante = 10 stops at the
    // third point ahead, the first at least 2.5 m along.
    for (int i = n; i + 1 < int(m_Rastro.size()); ++i) {
        const Vec3 p0 = m_Rastro[size_t(i)], p1 = m_Rastro[size_t(i) + 1];
        const float comprimento = Plano(p1 - p0);
        if (adiante <= feito + comprimento)
            return {p0 + (p1 - p0) * math::clamp((adiante - feito) / std::max(comprimento, 0.001f), 0.0f, 1.0f), falta};
        ultimo = p1;
        if (feito + comprimento >= 2.5f) return {p1, falta};
        feito += comprimento;
    }
    // The track is used up, so the rest is laid on the line from its newest point to the player.
    const float e = Plano(j - novo);
    if (adiante - feito > 0 && e > 0.001f)
        return {novo + (j - novo) * math::clamp((adiante - feito) / e, 0.0f, 1.0f), falta};
    return {ultimo, falta};
}

// Leaves him where he is when no hidden spot is found; Seguir tries again at its next look, half a
// second later at the earliest.
void ParceiroDoJogador::ReaparecerAtras(const Situacao_& jogador) {
    if (!m_P || m_P->NaGarupa() || m_P->NaQueda() || m_P->Atual() == Modo::Pilotando) return;
    const Ponto ponto = AcharPontoEscondido(jogador, 9, 35);
    if (ponto.achou) m_P->Teleportar(ponto.lugar, ponto.rumo);
}

void ParceiroDoJogador::IndoNaGarupa(const Situacao_&) {
    if (!m_P) return SetFase(Fase::Ausente);
    const Moto montada = MotoDoJogador();
    if (m_Garupa && m_Garupa->Valida()) {
        if (m_P->Subiu()) {
            m_TemPosDaGarupa = false;
            SetFase(Fase::NaGarupa);
            Log::info("[Parceiro] na garupa de {}.", m_Garupa->Moto()->object()->name());
            return;
        }
        // Once he is turning, putting the helmet on or on the pillion, the passenger carries on
        // alone and the checks on the bike below no longer apply.
        if (m_P->NaGarupa() || m_P->Atual() == Modo::Virando || m_P->Atual() == Modo::PondoCapacete) return;
        if (m_P->NaQueda()) return SetFase(Fase::Seguindo);
        const Moto moto = m_Garupa->Moto();
        if (moto && moto->Montado() && moto == montada) {
            const float agora = Time::now();
            const float velocidade = m_Garupa->Velocidade();
            const bool parada = velocidade < k_Parada && m_Garupa->DePe();
            if (parada) {
                if (m_ParadaDesde < 0) m_ParadaDesde = agora;
            } else {
                m_ParadaDesde = -1;
                // Gives up only when the bike is both far and moving off; behind a slow or nearby
                // bike he keeps coming.
                if (m_P->DistanciaAteAMoto() > 8 && velocidade > 2.5f) {
                    m_P->DesistirDeSubir();
                    return SetFase(Fase::Seguindo);
                }
            }
            m_P->Urgencia = 1;
            m_P->Pressa = m_P->DistanciaAteAMoto() > 1.5f ? 1.0f : 0.6f;
            if (m_P->NoPeDaMoto() && parada && m_P->Atual() == Modo::IndoAteAMoto &&
                agora - m_ParadaDesde > (m_P->Urgencia <= 0.9f ? 0.15f : 0.05f)) {
                // Measured before the climb starts, because the climb relies on the seat position
                // and the stop just checked gives Medir the still, upright bike it needs.
                m_Garupa->Medir();
                m_P->Subir();
                return;
            }
            if (m_P->NoPeDaMoto() && !parada && agora >= m_AvisoEm) {
                m_AvisoEm = agora + 2;
                Segurar("Pare a moto para " + NomeDe(m_Skin) + " subir na garupa.", 2);
            }
            return;
        }
    }
    // Reached when the seat is no longer valid or the player is not riding that bike any more.
    m_P->DesistirDeSubir();
    SetFase(Fase::Seguindo);
}

// Asks for the side opposite to the rider's, so that the two do not step down onto the same spot:
// a rider's side of 1 asks for -1. Without a bike the rider's side is taken as 1.
int ParceiroDoJogador::LadoDeDescer(const Moto& moto) {
    const int doPiloto = moto ? moto->LadoDaDescidaDoPiloto() : 1;
    return m_P->LadoLivreParaDescer(-doPiloto);
}

void ParceiroDoJogador::NaGarupa(const Situacao_&) {
    if (!m_P) return SetFase(Fase::Ausente);
    if (m_P->NaQueda()) return;
    if (m_P->NaGarupa()) {
        const Moto moto = m_Garupa ? m_Garupa->Moto() : nullptr;
        if (!m_Garupa || !m_Garupa->Valida() || !m_Garupa->Quadro() || !moto || !moto->object()->activeInHierarchy()) {
            m_P->Arrancar();
            return SetFase(Fase::Seguindo);
        }
        const Ref<RigidBody> corpo = m_Garupa->Corpo();
        const Vec3 aqui = corpo ? corpo->position() : moto->transform()->position();
        // A leap of over 15 m between two calls means that the bike was moved, not ridden: even 50
        // m/s covers just 5 m in a tenth of a second. IndoNaGarupa clears the flag on boarding, so
        // the position from an earlier ride is not compared.
        if (m_TemPosDaGarupa && Plano(aqui - m_PosDaGarupa) > 15) {
            m_TemPosDaGarupa = false;
            m_P->Arrancar();
            return FicarAusente();
        }
        m_PosDaGarupa = aqui;
        m_TemPosDaGarupa = true;
        if (moto->Caida() || moto->State() == LqmBikeDriveSource::RideState::Falling) return m_P->Cair();
        if (!moto->Montado() && m_P->Subiu() && m_Garupa->Velocidade() < k_Parada && m_Garupa->DePe())
            m_P->Descer(LadoDeDescer(moto));
        return;
    }
    // The seat is kept until he is free again, since NoCaminho needs it while he steps down and
    // takes the helmet off.
    if (!m_P->Ocupado()) {
        SetFase(Fase::Seguindo);
        m_Garupa = nullptr;
        m_P->EsquecerAGarupa();
    }
}

// The player's dismount with the partner aboard

bool ParceiroDoJogador::NoCaminho(const Moto& moto) const {
    if (!m_P || !m_Garupa || m_Garupa->Moto() != moto || !m_Garupa->Quadro()) return false;
    const Modo modo = m_P->Atual();
    // Covers the moments of getting ready or stepping down beside the bike; a partner who merely
    // walks past does not count.
    if (modo != Modo::Virando && modo != Modo::PondoCapacete && modo != Modo::Descendo && modo != Modo::TirandoCapacete)
        return false;
    // Flat: his feet are a metre below the seat's hip point.
    return Plano(m_P->transform()->position() - m_Garupa->Quadril()) < 1.4f;
}

// True tells the caller that the dismount is on hold. Asking again restarts the 12 s limit.
bool ParceiroDoJogador::SeguraADescida(Moto moto) {
    const Ref<ParceiroDoJogador> p = Instancia();
    if (!p || !moto || (!p->EmCima(moto) && !p->NoCaminho(moto))) return false;
    p->m_MotoDaDescida = moto;
    p->m_ProcessarDescida = true;
    p->m_DescidaAte = Time::now() + 12;
    // Starts the smoothed speed at the real one, so no value from an earlier request delays or
    // cancels this one.
    p->m_VelDaDescida = Velocidade(moto);
    return true;
}

void ParceiroDoJogador::CuidarDaDescidaDoPiloto(float dt) {
    if (m_DescidaAte < 0) return;
    const auto terminar = [this] {
        m_DescidaAte = -1;
        m_MotoDaDescida = nullptr;
        m_ProcessarDescida = false;
    };
    if (!m_MotoDaDescida || !m_MotoDaDescida->Montado() || Time::now() > m_DescidaAte) return terminar();
    if (m_ProcessarDescida) {
        m_ProcessarDescida = false;
        ProcessarADescida(m_MotoDaDescida);
        // ProcessarADescida may have called the request off.
        if (m_DescidaAte < 0) return;
    }
    // A copy, because terminar clears the field and the bike is still needed after it.
    const Moto moto = m_MotoDaDescida;
    // Smooths over about 0.3 s whatever the frame rate, so a jolt does not count as riding off: a
    // step of 0.03 s closes about 9.5% of the gap.
    m_VelDaDescida += (Velocidade(moto) - m_VelDaDescida) * math::clamp(1 - std::exp(-dt / 0.3f), 0.0f, 1.0f);
    const bool emCima = EmCima(moto);
    if (m_VelDaDescida > 1 && !emCima) return terminar();
    if (m_VelDaDescida > k_Parada || emCima || NoCaminho(moto) || TravaAMoto()) return;
    // The rider has no free side and the partner stands within 3.5 m, so he is sent away once and
    // the request waits for him to clear the way.
    const Ref<SceneObject> piloto = moto->Piloto();
    if (piloto && !moto->AnyClearMountLocation(piloto) && m_P && !m_P->Ocupado() &&
        Plano(m_P->transform()->position() - moto->transform()->position()) < 3.5f) {
        if (!m_AfastandoDaSaida) {
            m_AfastandoDaSaida = true;
            Vec3 longe = (m_P->transform()->position() - moto->transform()->position()).flat();
            // Standing right at the bike's centre gives no direction to normalise, so he goes off
            // behind it.
            if (longe.lengthSquared() < 1e-6f) longe = -moto->transform()->forward().flat();
            m_P->AndarAte(m_P->DestinoLivreParaLonge(longe.normalized(), 3.5f), kNaN);
            Log::info("[Parceiro] parado na unica saida do piloto: saindo da frente para ele descer.");
        }
        return;
    }
    m_AfastandoDaSaida = false;
    terminar();
    moto->PedirDescer();
}

// Answers a request once. A seated partner is told to climb down and the request stays open, so
// the rider follows without pressing again; on a moving or leaning bike it is dropped and he must
// ask again.
void ParceiroDoJogador::ProcessarADescida(const Moto& moto) {
    const std::string nome = NomeDe(!m_Skin.empty() ? m_Skin : m_P ? m_P->Skin() : std::string());
    if (EmCima(moto) && m_P->Subiu()) {
        if (Velocidade(moto) > k_Parada || (m_Garupa && !m_Garupa->DePe())) {
            AvisoDaDescida("Pare a moto e aperte DESCER de novo: " + nome + " desce primeiro.");
            // The caller passes this very field by reference, so moto is null from here on.
            m_MotoDaDescida = nullptr;
            m_DescidaAte = -1;
            return;
        }
        m_P->Descer(LadoDeDescer(moto));
        return;
    }
    if (EmCima(moto)) {
        if (m_P->Atual() == Modo::Subindo) AvisoDaDescida("Espere " + nome + " subir.");
        if (m_P->Atual() == Modo::Descendo) AvisoDaDescida("Espere " + nome + " descer.");
        return;
    }
    if (NoCaminho(moto)) AvisoDaDescida("Espere " + nome + " sair do lado da moto.");
}

void ParceiroDoJogador::AvisoDaDescida(const std::string& texto) {
    const float agora = Time::now();
    if (agora < m_AvisoEm) return;
    // IndoNaGarupa uses the same timer, so its notice and this one do not overwrite each other.
    m_AvisoEm = agora + 1.5f;
    Segurar(texto, 2.5f);
}

// Refuses a riderless bike while the partner is on it or beside it. The message is limited to one
// every 2.5 s, but the refusal holds in between.
bool ParceiroDoJogador::BloqueiaMontar(Moto moto) {
    const Ref<ParceiroDoJogador> p = Instancia();
    if (!p || !moto || moto->Montado() || (!p->EmCima(moto) && !p->NoCaminho(moto))) return false;
    const float agora = Time::now();
    if (agora >= p->m_AvisoDeMontarEm) {
        p->m_AvisoDeMontarEm = agora + 2.5f;
        p->Dizer("Espere " + NomeDe(p->m_P ? p->m_P->Skin() : p->m_Skin) + " descer da moto.");
    }
    return true;
}

// Applies only with a rider on the bike. TirandoCapacete is left out, unlike in NoCaminho, as he
// is off the bike by then.
bool ParceiroDoJogador::TravaAMoto() {
    const Ref<ParceiroDoJogador> p = Instancia();
    if (!p || !p->m_P || !p->m_Garupa || !p->m_Garupa->Moto() || !p->m_Garupa->Moto()->Montado()) return false;
    const Modo modo = p->m_P->Atual();
    return modo == Modo::Virando || modo == Modo::PondoCapacete || modo == Modo::Subindo || modo == Modo::Descendo;
}

} // namespace KelsaParceiro
