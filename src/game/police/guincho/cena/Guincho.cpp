/*
 * Takes the tow truck through its part of the impound scene as a timed state machine, from waiting
 * and driving in to leaving with the load. Each call of PassoDoGuincho handles one state, using
 * the time since Fase last changed it. Dirigir and Reverter move the truck through the shared m_V
 * and m_A, and Bloqueado can hold them for traffic. With the platform down, the pilot's state m_P
 * decides whether the load is winched or ridden up. Both ways use ComecarPuxada and then
 * PosarNaSubida, and they meet again at Recolhendo.
 */
#include "game/police/guincho/CenaDaApreensao.h"

#include "game/boot/sound/Som.h"
#include "game/police/guincho/TelaDaApreensao.h"
#include "game/police/guincho/caminhao/CargaDoGuincho.h"
#include "game/police/guincho/caminhao/GuinchoDaCena.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaGuincho {
namespace {

using KelsaSom::CategoriaDeSom;
using KelsaSom::Som;

float S(float x) {
    return math::smooth01(x);
}

// Swallows whatever the sound call throws, so a failed sound can't cut off the state change that
// comes after it in PassoDoGuincho.
void Tocar(std::string_view chave, Vec3 onde, float volume) {
    try {
        Som::TocarEm(chave, onde, volume, 25, CategoriaDeSom::Efeitos);
    } catch (...) {
        // A silent platform is still a platform.
    }
}

} // namespace

// Change m_G through here: the timings in PassoDoGuincho count from m_GDesde, and a stale clock
// would end the next state too early.
void CenaDaApreensao::Fase(Guincho estado) {
    m_G = estado;
    m_GDesde = Agora();
}

void CenaDaApreensao::PassoDoGuincho(float dt) {
    if (!g || m_G == Guincho::Fim) return;
    const float t = Agora() - m_GDesde;
    const float theta = m_Plano.m_ThetaAlvo;
    const float deslize = m_Plano.m_DeslizeAlvo;
    switch (m_G) {
    case Guincho::Esperando:
        g->Motor(0.6f, true);
        if (m_LugarSeguroResolvido || t >= 10) Fase(Guincho::Chegando);
        break;
    case Guincho::Chegando: Dirigir(dt, m_Plano.m_P1, false); break;
    case Guincho::Pausa:
        g->Motor(0.05f, true);
        if (t > 0.7f) {
            g->Re(true);
            Fase(Guincho::Re);
        }
        break;
    case Guincho::Re: Reverter(dt); break;
    case Guincho::Parado:
        g->Motor(0.05f, true);
        // Waits for the load to be frozen before solving the tilt. The local theta was read at the
        // top of the call, so the new angle is first used by the next call, in Inclinando.
        if (m_Carga && m_Carga->Congelado() && t > 0.5f) {
            m_Plano.m_ThetaAlvo = g->AnguloParaEncostar(deslize);
            Fase(Guincho::Inclinando);
        }
        break;
    case Guincho::Inclinando:
        g->PorPlataforma(S(t / 1.5f) * theta, 0);
        g->Motor(0.75f, true);
        if (t >= 1.5f) Fase(Guincho::Deslizando);
        break;
    case Guincho::Deslizando:
        g->PorPlataforma(theta, S(t / 2.4f) * deslize);
        g->Motor(0.75f, true);
        if (t < 2.4f) break;
        Log::info("[Guincho] plataforma desceu (d {:.1f} m, theta {:.1f} graus).", deslize, theta);
        Tocar("engate.engatar", g->PontoDaPlataforma(0, -4.921f, -0.243f), 1);
        if (m_P == Piloto::Nenhum) FaseDoPiloto(Piloto::Desistiu); // nobody will ride it up any more
        // With any pilot state other than Desistiu, even one still on his way, the truck waits in
        // Pilotando for him to bring the load up.
        if (m_P == Piloto::Desistiu) {
            ComecarPuxada();
            Fase(Guincho::Puxando);
        } else {
            Fase(Guincho::Pilotando);
        }
        break;
    case Guincho::Pilotando:
        g->Motor(m_P == Piloto::Subindo ? 0.45f : 0.3f, true);
        // The pilot steps reach Fim only once he is off the platform or gone, so it can be drawn
        // in without him on it.
        if (m_P == Piloto::Fim) {
            g->MoverCarga(m_FFim, 0, 0, 0);
            Fase(Guincho::Recolhendo);
        } else if (m_P == Piloto::Desistiu) {
            ComecarPuxada();
            Fase(Guincho::Puxando);
        } else if (t > 40) {
            Log::warning("[Guincho] o policial da moto passou de 40 s com a plataforma no chao ({}): segue sem "
                         "ele.",
                         NomeDe(m_P));
            LargarOPiloto(true);
            // m_Carregou tells whether the ride had begun. If so, the load is already attached and
            // is put straight at its final place; if not, the winch starts from scratch.
            if (m_Carregou) {
                FaseDoPiloto(Piloto::Fim);
                g->MoverCarga(m_FFim, 0, 0, 0);
                Fase(Guincho::Recolhendo);
            } else {
                FaseDoPiloto(Piloto::Desistiu);
                ComecarPuxada();
                Fase(Guincho::Puxando);
            }
        }
        break;
    case Guincho::Puxando: {
        const float u = math::clamp(t / m_TPuxada, 0.0f, 1.0f);
        PosarNaSubida(u);
        g->Motor(0.7f, true);
        if (u < 1) break;
        g->MoverCarga(m_FFim, 0, 0, 0);
        Log::info("[Guincho] veiculo em cima (F {:.2f} m na plataforma).", m_FFim);
        Tocar("engate.soltar", g->Posicao() + Vec3::up(), 1);
        Fase(Guincho::Recolhendo);
        break;
    }
    case Guincho::Recolhendo:
        g->PorPlataforma(theta, (1 - S(t / 2.4f)) * deslize);
        g->Motor(0.75f, true);
        if (t >= 2.4f) Fase(Guincho::Nivelando);
        break;
    case Guincho::Nivelando:
        g->PorPlataforma((1 - S(t / 1.5f)) * theta, 0);
        g->Motor(0.6f, true);
        if (t < 1.5f) break;
        g->PorPlataforma(0, 0);
        Tocar("engate.engatar", g->Posicao() + Vec3::up(), 0.8f);
        m_V = 0;
        Fase(Guincho::Saindo);
        PorLegenda(k_LegendaDaEscolta);
        break;
    case Guincho::Saindo:
        if (t < 0.8f) {
            g->Motor(0.2f, true);
            break;
        }
        Dirigir(dt, m_Plano.m_AFim, true);
        break;
    case Guincho::Fim: break;
    }
}

void CenaDaApreensao::Dirigir(float dt, float alvo, bool saindo) {
    const float restante = alvo - m_A;
    // The speed from which a braking of k_Freio just stops within the distance left, v =
    // sqrt(2ad). It falls to 0 at the target, and the max keeps an overshoot from reaching the
    // root as a negative.
    float desejada = std::sqrt(std::max(restante, 0.0f) * 2 * k_Freio);
    if (Bloqueado(desejada, false))
        desejada = 0;
    else
        desejada = std::min(desejada, saindo ? k_VelDeSaida : k_Cruzeiro);
    const bool freando = desejada < m_V;
    const float ritmo = freando ? (saindo ? 4.0f : 4.5f) : (saindo ? 1.3f : 1.6f);
    m_V = math::moveTowards(m_V, desejada, ritmo * dt);
    m_A = std::min(alvo, m_A + m_V * dt);
    const Vec2 faixa = saindo ? m_Plano.LatSaindo(m_A) : m_Plano.LatChegando(m_A);
    m_Lat = faixa.x;
    PousarGuincho(faixa.y);
    g->Motor(saindo ? m_V * 0.7f / k_VelDeSaida + 0.3f : m_V / k_Cruzeiro, true);
    if (saindo && !m_LogouSaida && m_A > m_Plano.m_S + 20) {
        m_LogouSaida = true;
        Log::info("[Guincho] foi embora com o veiculo ({:.1f} s).", DesdeOInicio());
    }
    if (saindo) {
        if (restante < 0.05f) Fase(Guincho::Fim);
        return;
    }
    // The second test accepts a slow creep near the end: at 0.5 m left and 0.2 m/s the truck
    // counts as arrived and m_A is set to the target.
    if (restante < 0.05f || (restante < 0.6f && m_V < 0.25f)) {
        m_V = 0;
        m_A = alvo;
        Fase(Guincho::Pausa);
    }
}

void CenaDaApreensao::Reverter(float dt) {
    const float restante = m_A - m_Plano.m_S;
    // Same braking curve at 1.1 m/s² (2.2 is twice that): 1 m left allows about 1.48 m/s before
    // the k_VelDeRe cap. The 1.3 rate below is higher, so m_V can follow the curve down.
    float desejada = std::sqrt(std::max(restante, 0.0f) * 2.2f);
    if (Bloqueado(desejada, true))
        desejada = 0;
    else
        desejada = std::min(desejada, k_VelDeRe);
    m_Lat = m_Plano.m_LatFinal;
    m_V = math::moveTowards(m_V, desejada, 1.3f * dt);
    m_A = std::max(m_Plano.m_S, m_A - m_V * dt);
    PousarGuincho(0);
    g->Motor(m_V * 0.2f / k_VelDeRe + 0.25f, true);
    if (!(restante < 0.02f || (restante < 0.3f && m_V < 0.1f))) return;
    m_V = 0;
    m_A = m_Plano.m_S;
    PousarGuincho(0);
    g->Re(false);
    Fase(Guincho::Parado);
    Log::info("[Guincho] chegou (along {:.1f}, lat {:.1f}, {:.1f} s).", m_Plano.m_S, m_Plano.m_LatFinal,
              DesdeOInicio());
    PorLegenda(k_LegendaDoCarregamento);
}

// Looks ahead by the braking distance at the current speed plus 4 m, leaving out the impounded
// vehicle. m_BloqueadoDesde is -1 while the way is clear, otherwise the time the wait began.
bool CenaDaApreensao::Bloqueado(float, bool deRe) {
    if (m_IgnorarObstaculo) {
        // After a wait has run out, traffic is ignored until the truck reports itself solid again;
        // then the normal check resumes in this same call.
        if (!g || !g->Solidos()) return false;
        m_IgnorarObstaculo = false;
        m_BloqueadoDesde = -1;
        Log::info("[Guincho] caixas de volta: o caminhao volta a esperar o transito.");
    }
    if (!g) return false;
    const Ref<SceneObject> ignorar = d && d->Veiculo ? d->Veiculo->object() : nullptr;
    if (!g->Obstaculo(m_V * m_V / (2 * k_Freio) + 4, deRe, ignorar)) {
        m_BloqueadoDesde = -1;
        return false;
    }
    if (m_BloqueadoDesde < 0) {
        m_BloqueadoDesde = Agora();
        Log::info("[Guincho] transito na frente: esperando.");
    }
    if (Agora() - m_BloqueadoDesde <= 4) return true;
    m_IgnorarObstaculo = true;
    g->Solido(false);
    Log::warning("[Guincho] transito parado na frente ha 4 s: seguindo sem esperar (sem a caixa, para nao empurrar o "
                 "carro).");
    return false;
}

void CenaDaApreensao::ComecarPuxada() {
    if (!g || !m_Carga) return;
    m_Carga->Medir();
    g->Carregar(m_Carga, m_F0, m_Lat0, m_Psi0);
    m_FFim = 0.801f - m_Carga->PontaDaFrente;
    // The front end normally stops at 0.801. If front plus rear exceed 5.602, the load moves
    // forward to bring its rear to -4.801, but its front never passes 1.101. With 3 m each way,
    // -2.199 is below -1.801, so m_FFim becomes -1.899.
    if (m_FFim < m_Carga->PontaDeTras - 4.801f)
        m_FFim = std::min(m_Carga->PontaDeTras - 4.801f, 1.101f - m_Carga->PontaDaFrente);
    // About 1.3 m/s on average, but never under 2.6 s: 6.5 m takes 5 s, 2 m still takes 2.6 s.
    m_TPuxada = std::max(2.6f, std::abs(m_FFim - m_F0) / 1.3f);
}

// Places the load for climb progress u from 0 to 1 and returns its position f. Sideways offset and
// heading error fade out over the first 1.5 m; the last factor fades as the rear passes the
// platform's foot. The 0.3 floor keeps that division away from zero.
float CenaDaApreensao::PosarNaSubida(float u) {
    const float f = m_F0 + S(u) * (m_FFim - m_F0);
    const float k = S((f - m_F0) / 1.5f);
    const float entreTras = m_Carga ? m_Carga->EntreTras : 0.7f;
    const float pe = g ? g->EncontroComOChao() : GuinchoDaCena::Rabo;
    const float w = S((f - m_F0) / std::max(pe + entreTras - m_F0, 0.3f));
    if (g) g->MoverCarga(f, (1 - k) * m_Lat0, (1 - k) * m_Psi0, 1 - w);
    return f;
}

} // namespace KelsaGuincho
