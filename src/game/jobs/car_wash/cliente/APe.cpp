/*
 * Moves the customer on foot, to the waiting place, to the player and back to the vehicle.
 * Caminhar turns a destination into points, IrAoPasso sends the body to the one at m_Passo, and
 * AndarPelosPassos moves on to the next; the last point ends through the body's own callback, and
 * m_Passo at -1 means no walk. EhCarro picks the body that gets the orders, m_Corpo or m_P. The
 * walks to the player and back to the vehicle have a time limit, after which the body is placed at
 * its goal.
 */
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/people/passageiro/PassageiroDeMoto.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/guincho/piloto/PilotoDoGuincho.h"
#include "game/police/licence/CortinaDaAula.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

#include <cmath>

// Off its vehicle the customer walks in steps (round the vehicle first), waits, goes to the player to pay and back.

namespace KelsaLavaRapido {

using KelsaAutoEscola::CortinaDaAula;
using KelsaGuincho::PilotoDoGuincho;
using KelsaPersonagem::JogadorAtivo;
using KelsaUber::PassageiroDeMoto;

namespace {

// Passed as the heading of points along the way, where no final direction is asked for.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Stands in for the last destination so that the next real one counts as moved by more than 0.5.
const Vec3 kLonge{1000000, 0, 0};

} // namespace

void ClienteDoLavaRapido::Caminhar(Vec3 destino, float rumo, Callback<> aoChegar) {
    // Replaces a walk in progress, its arrival callback included. The destination is added after
    // the detour, so the list has at least one point.
    m_Passos.clear();
    if (const Ref<Transform> corpo = Corpo()) Contorno(corpo->position(), destino, m_Passos);
    m_Passos.push_back(destino);
    m_Passo = 0;
    m_RumoDoFim = rumo;
    m_AoChegarNoFim = std::move(aoChegar);
    IrAoPasso();
}

void ClienteDoLavaRapido::IrAoPasso() {
    if (m_Passo < 0 || m_Passo >= int(m_Passos.size())) return;
    const Ref<Transform> corpo = Corpo();
    // Place and time restart here for the stuck test in AndarPelosPassos.
    if (corpo) m_PassoDe = corpo->position();
    m_PassoDesde = Time::now();
    const Vec3 alvo = m_Passos[size_t(m_Passo)];
    const bool ultimo = m_Passo == int(m_Passos.size()) - 1;
    Callback<> chegou;
    if (ultimo) {
        const Ref<ClienteDoLavaRapido> eu(this);
        chegou = {this, [eu] {
                      if (!eu) return;
                      eu->m_Passo = -1;
                      // m_Passo is cleared and the callback copied before the call, because the
                      // callback may start another Caminhar that overwrites both.
                      const Callback<> depois = eu->m_AoChegarNoFim;
                      if (depois) depois();
                  }};
    }
    const float rumo = ultimo ? m_RumoDoFim : kNaN;
    if (EhCarro) {
        if (m_Corpo) m_Corpo->AndarAte(alvo, rumo, chegou);
    } else if (m_P) {
        m_P->AndarAte(alvo, rumo, chegou);
    }
}

void ClienteDoLavaRapido::AndarPelosPassos() {
    // The last point is left out: its arrival is reported by the body, not measured here.
    if (m_Passo < 0 || m_Passo >= int(m_Passos.size()) - 1) return;
    const Ref<Transform> corpo = Corpo();
    if (!corpo) return;
    const Vec3 aqui = corpo->position();
    bool feito = Plano(aqui - m_Passos[size_t(m_Passo)]) < 0.55f;
    if (!feito) {
        // More than 0.25 of movement restarts the 1.5 s clock, so a slow walker is not taken for a
        // stuck one.
        if (Plano(aqui - m_PassoDe) > 0.25f) {
            m_PassoDe = aqui;
            m_PassoDesde = Time::now();
            return;
        }
        if (Time::now() - m_PassoDesde <= 1.5f) return;
        feito = true; // skipped: it cannot be reached
    }
    ++m_Passo;
    IrAoPasso();
}

void ClienteDoLavaRapido::IndoAoJogador() {
    if (!m_Jogador) {
        const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
        m_Jogador = jogador ? jogador->transform() : nullptr;
    }
    const Ref<Transform> corpo = Corpo();
    if (!m_Jogador || !corpo) return;
    const Vec3 eu = corpo->position(), ele = m_Jogador->position();
    const float d = Plano(ele - eu);
    // The aim below is 1.15 from the player, so the customer counts as arrived shortly before
    // reaching it.
    if (d < 1.45f) return ChegouNoJogador(eu, Rumo(ele - eu));
    const float agora = Time::now();
    if (agora >= m_ProximoRelato) {
        m_ProximoRelato = agora + 2;
        Log::info("[LavaRapido] {} indo ao jogador: {:.1f} m, passo {}/{}, corpo ({:.1f}, {:.1f}, {:.1f}), jogador "
                  "({:.1f}, {:.1f}, {:.1f}), {:.0f} s.",
                  Skin, d, m_Passo, m_Passos.size(), eu.x, eu.y, eu.z, ele.x, ele.y, ele.z, NaFaseHa());
    }
    if (NaFaseHa() > 10) {
        // The flag keeps the curtain from being started again on the following frames while the
        // routine runs.
        if (!m_PulandoAoJogador) {
            m_PulandoAoJogador = true;
            CortinaDaAula::Rodar(PularAoJogador(Ref<ClienteDoLavaRapido>(this)));
        }
        return;
    }
    if (agora < m_ProximaOrdem) return;
    m_ProximaOrdem = agora + 0.4f;
    const Vec3 para = (ele - eu).flat().normalized();
    // On the line between the two, on the customer's side: with the player 5 away, the walk is
    // 3.85 long.
    Vec3 alvo = ele - para * 1.15f;
    alvo.y = Chao(alvo, ele.y);
    // A player who shifts by less than 0.5 does not restart the walk; without one under way it
    // starts anyway.
    if (distance(alvo, m_UltimoDestino) > 0.5f || m_Passo < 0) {
        m_UltimoDestino = alvo;
        if (!EhCarro && m_P) m_P->Pressa = 0.5f;
        Caminhar(alvo, Rumo(ele - alvo), {});
    }
    if (EhCarro) {
        if (m_Corpo) m_Corpo->Olhar = m_Jogador->object();
    } else if (m_P) {
        m_P->Olhar = m_Jogador;
    }
}

void ClienteDoLavaRapido::ChegouNoJogador(Vec3 onde, float rumo) {
    const Ref<SceneObject> jogador = m_Jogador ? m_Jogador->object() : JogadorAtivo::Objeto();
    if (EhCarro) {
        if (m_Corpo) {
            m_Corpo->PorEm(onde, rumo);
            m_Corpo->Olhar = jogador;
            m_Corpo->VirarParaOAlvo = true;
        }
    } else if (m_P) {
        m_P->Parar();
        m_P->Olhar = jogador ? jogador->transform() : nullptr;
    }
    m_Passo = -1;
    Mudar(Fase::NoJogador);
    const std::string d = jogador ? fmt::format("{:.1f}", Plano(jogador->transform()->position() - onde)) : "?";
    Log::info("[LavaRapido] {} chegou no jogador ({} m).", Skin, d);
    if (Gesto) {
        Gesto->Para = jogador;
        // Cleared at each arrival, so a value from an earlier approach does not carry over.
        Gesto->Entregou = false;
        Gesto->Quer = 1;
    }
}

void ClienteDoLavaRapido::SeguirOJogador() {
    const Ref<Transform> corpo = Corpo();
    if (!m_Jogador || !corpo) return;
    // Arrival is at 1.45 but the chase resumes beyond 2.6, so small steps of the player do not
    // flip the phase back and forth.
    if (Plano(m_Jogador->position() - corpo->position()) <= 2.6f) return;
    Mudar(Fase::IndoAoJogador);
    m_UltimoDestino = kLonge;
    // With no waiting time and a far last destination, the next frame gives a new walking order.
    m_ProximaOrdem = 0;
    if (Gesto) Gesto->Quer = 0;
}

Routine ClienteDoLavaRapido::PularAoJogador(Ref<ClienteDoLavaRapido> cliente) {
    auto fechar = CortinaDaAula::Fechar(0.3f);
    co_await fechar;
    // Checked again after the wait: the customer may have gone, or reached the player on foot,
    // while the curtain closed.
    if (cliente && cliente->Atual == Fase::IndoAoJogador && cliente->m_Jogador && cliente->Corpo()) {
        ClienteDoLavaRapido& c = *cliente;
        const Vec3 ele = c.m_Jogador->position();
        Vec3 para = (ele - c.Corpo()->position()).flat();
        // Standing on the same spot gives no direction; the player's reversed forward then puts
        // the customer in front of him.
        para = para.length() < 0.01f ? -c.m_Jogador->forward().flat().normalized() : para.normalized();
        Vec3 lugar = ele - para * 1.15f;
        lugar.y = c.Chao(lugar, ele.y);
        const float rumo = Rumo(ele - lugar);
        if (c.EhCarro) {
            if (c.m_Corpo) c.m_Corpo->PorEm(lugar, rumo);
        } else if (c.m_P) {
            c.m_P->Teleportar(lugar, rumo);
        }
        c.ChegouNoJogador(lugar, rumo);
        Log::info("[LavaRapido] {} nao alcancou o jogador andando: posto na frente dele atras da cortina.", c.Skin);
    }
    // Lets one frame pass at the new place before the curtain opens, which happens even if the
    // customer is gone.
    co_await nextFrame();
    if (cliente) cliente->m_PulandoAoJogador = false;
    auto abrir = CortinaDaAula::Abrir(0.35f);
    co_await abrir;
}

void ClienteDoLavaRapido::VoltarAoVeiculo() {
    if (Gesto) Gesto->Quer = 0;
    m_ChegouParaMontar = false;
    m_PondoCapacete = false;
    Mudar(Fase::VoltandoAoVeiculo);
    const Ref<ClienteDoLavaRapido> eu(this);
    const Callback<> chegou{this, [eu] {
                                if (eu) eu->m_ChegouParaMontar = true;
                            }};
    if (EhCarro && m_Corpo) {
        m_Corpo->Olhar = nullptr;
        m_Corpo->VirarParaOAlvo = false;
        // The driver may have been ended when the car was parked at once, so a new one is made for
        // the way back.
        if (!m_Motorista) {
            std::string porque;
            m_Motorista = PilotoDoGuincho::CriarNoCarro(m_Corpo, m_Ponte, JogadorAtivo::Objeto(), porque);
            if (!m_Motorista) return Falhar("o motorista nao entra de volta: " + porque);
            m_Motorista->object()->setName("Motorista do cliente");
        }
        Vec3 lugar;
        m_Motorista->LugarDeMontar(-1, lugar);
        const Ref<Transform> nav = Nav();
        lugar.y = Chao(lugar, nav ? nav->position().y : lugar.y);
        m_LugarDeMontar = lugar;
        m_RumoDeMontar = Rumo(m_Motorista->FrenteDeMontar());
        Caminhar(m_LugarDeMontar, m_RumoDeMontar, chegou);
    } else if (!EhCarro && m_P) {
        m_P->Olhar = nullptr;
        m_P->EsquecerAGarupa();
        m_P->Pressa = 0.5f;
        // The call returns the side to use and fills in the place and heading for it.
        m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(m_Moto, m_LadoDeMontar, m_LugarDeMontar, m_RumoDeMontar);
        Caminhar(m_LugarDeMontar, m_RumoDeMontar, chegou);
    } else {
        Falhar("o corpo sumiu");
    }
}

void ClienteDoLavaRapido::Voltando() {
    if (EhCarro) {
        if (!m_Corpo || !m_Motorista) return Falhar("o motorista sumiu");
        if (!m_ChegouParaMontar) {
            if (NaFaseHa() <= 15) return;
            // After 15 s the body is put at the door and the phase goes on as if it had walked
            // there.
            m_Corpo->PorEm(m_LugarDeMontar, m_RumoDeMontar);
            m_ChegouParaMontar = true;
        }
        const float giro = std::abs(math::deltaAngle(m_Corpo->transform()->eulerAngles().y, m_RumoDeMontar));
        // The shortest turn counts: heading 350 against 5 is 15 degrees off, so it keeps turning,
        // until 18 s in the phase at the latest.
        if (giro > 12 && NaFaseHa() < 18) return;
        m_Motorista->Montar(-1);
    } else {
        if (!m_P) return Falhar("o corpo sumiu");
        if (!m_ChegouParaMontar) {
            if (NaFaseHa() <= 10) return;
            m_P->Teleportar(m_LugarDeMontar, m_RumoDeMontar);
            m_ChegouParaMontar = true;
        }
        // He puts his helmet on before he climbs on.
        if (!m_PondoCapacete && !m_P->ComCapacete()) {
            // Marks the helmet as begun, so this step runs once; if the gesture cannot start, the
            // helmet goes on at once.
            m_PondoCapacete = true;
            m_CapaceteEm = Time::now();
            if (!m_P->PorCapacete()) m_P->CapaceteNaHora(true);
            return;
        }
        if (m_PondoCapacete && m_P->MexendoNoCapacete()) {
            // The gesture gets 2.5 s, then the helmet is forced on so that the phase cannot hang
            // on it.
            if (Time::now() - m_CapaceteEm < 2.5f) return;
            m_P->CapaceteNaHora(true);
        }
        Vec3 lugar;
        float rumo = 0;
        // Measured again now that the helmet took its time; a body more than 0.3 off is moved
        // before it climbs on.
        m_LadoDeMontar = m_P->PontoDeSubirNoPiloto(m_Moto, m_LadoDeMontar, lugar, rumo);
        if (distance(m_P->transform()->position(), lugar) > 0.3f) m_P->Teleportar(lugar, rumo);
        if (!m_P->PilotarA(m_Moto, m_LadoDeMontar)) return Falhar("nao subiu de volta");
    }
    Mudar(Fase::Montando);
}

} // namespace KelsaLavaRapido
