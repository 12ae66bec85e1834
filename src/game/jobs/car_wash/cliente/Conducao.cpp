/*
 * Turns a route of points into throttle, brake and steering for the customer's car or motorbike.
 * Conduzir does the work on each call: it advances along m_Rota, takes aim points from
 * PontoAdiante, free distance from Livre and a bend limit from VelocidadeDaCurva, and lets Limitar
 * keep the lowest wanted speed. The pedals then go out through Comandar, or through DarRe while
 * reversing. Sensor, bend and progress readings live in members and are refreshed by timers, so
 * several calls share one reading. When the reverse leg ends, TerminarARe throws the route away
 * and SeguirPelaRua fills in a new one.
 */
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/passageiro/PassageiroDeMoto.h"

#include <cmath>

// The customer drives its own vehicle along a route: a point ahead to aim at, a wanted speed lowered by bends, the
// bay and obstacles, sphere casts to swerve and wait, and a watch for being stuck.

namespace KelsaLavaRapido {

using KelsaMapa::RedeDeRuas;
using KelsaPersonagem::JogadorAtivo;

namespace {

/// Signed degrees from `de` to `para` about the vertical, positive to the right.
float AnguloAssinado(Vec3 de, Vec3 para) {
    // Height is ignored. From +z to +x the cross term is 1 and the dot term 0, giving +90. The
    // inputs need not be unit length, because both terms scale alike.
    const float cruz = de.z * para.x - de.x * para.z;
    return std::atan2(cruz, de.x * para.x + de.z * para.z) * math::kRadToDeg;
}

// Moves by at most `passo` and stops on the target: from 18 towards 20 with a step of 4 gives 20,
// not 22.
float Aproximar(float de, float para, float passo) {
    return de < para ? std::min(de + passo, para) : std::max(de - passo, para);
}

Vec3 Girar(Vec3 d, float graus) {
    return Quat::angleAxis(graus, Vec3::up()) * d;
}

float Horizontal(Vec3 a, Vec3 b) {
    return ClienteDoLavaRapido::Plano(b - a);
}

} // namespace

// Metres per second for both kinds of vehicle; the car reports km/h, so 36 becomes 10. The car's
// sign is dropped, so rolling backwards also reads as positive. A missing vehicle, controller or
// body counts as standing still.
float ClienteDoLavaRapido::Velocidade() const {
    if (EhCarro) return m_Carro ? std::abs(m_Carro->speed) / 3.6f : 0;
    if (!m_Moto || !m_Moto->Controlador()) return 0;
    const Ref<RigidBody> rb = m_Moto->Controlador()->bikeReferences.BikeRb;
    return rb ? Plano(rb->velocity()) : 0;
}

// Only a strictly lower limit wins. The order of the calls therefore can't change the final speed,
// only which reason is reported when two limits are equal.
void ClienteDoLavaRapido::Limitar(float& quer, float limite, const char* motivo, const char*& razao) {
    if (limite < quer) {
        quer = limite;
        razao = motivo;
    }
}

// Does nothing unless m_Dirigindo is set. Only the steering is clamped here, so callers must bring
// gas and brake already in range.
void ClienteDoLavaRapido::ComandarCarro(float gas, float freio, float direcao, bool freioDeMao) {
    if (!m_Carro || !m_Dirigindo) return;
    const Ref<Vekt_Input> input = m_Carro->Inputs();
    if (!input) return;
    Vekt_Inputs r;
    r.throttleInput = gas;
    r.brakeInput = freio;
    r.steerInput = std::clamp(direcao, -1.0f, 1.0f);
    r.handbrakeInput = freioDeMao ? 1.0f : 0.0f;
    input->OverrideInputs(r);
}

// The way out for forward driving. SoltarARe comes first so that a car leaving reverse gets its
// automatic reverse back; it returns at once when reverse was not engaged. The handbrake has no
// counterpart on the motorbike and is dropped there.
void ClienteDoLavaRapido::Comandar(float gas, float freio, float direcao, bool freioDeMao) {
    if (EhCarro) {
        SoltarARe();
        ComandarCarro(gas, freio, direcao, freioDeMao);
    } else if (m_Moto) {
        m_Moto->ComandarNpc(std::clamp(gas, 0.0f, 1.0f), std::clamp(freio, 0.0f, 1.0f),
                            std::clamp(direcao, -1.0f, 1.0f));
    }
}

// Projects `pos` on the current segment and walks `distancia` along the route from there.
// `restante` gets the length from the projection to the route's end, whatever `distancia` is. With
// points at 0, 10 and 20 m and the vehicle at 4, `restante` is 16, and a distance of 8 uses up 6
// and lands at 12. Beyond the end the last point is returned.
Vec3 ClienteDoLavaRapido::PontoAdiante(Vec3 pos, float distancia, float& restante) const {
    const size_t n = m_Rota.size();
    if (n == 0) {
        restante = 0;
        return pos;
    }
    if (n == 1) {
        restante = Horizontal(pos, m_Rota[0]);
        return m_Rota[0];
    }
    // Kept at n - 2 at most, so that point i + 1 exists.
    const size_t i = size_t(std::clamp(m_Trecho, 0, int(n) - 2));
    const Vec3 p = RedeDeRuas::ProjetarNoSegmento(pos, m_Rota[i], m_Rota[i + 1]);
    restante = Horizontal(p, m_Rota[i + 1]);
    for (size_t k = i + 1; k + 1 < n; ++k) restante += Horizontal(m_Rota[k], m_Rota[k + 1]);
    Vec3 atual = p;
    for (size_t k = i + 1; k < n; ++k) {
        const float e = Horizontal(atual, m_Rota[k]);
        // The floor of 0.001 avoids dividing by zero when two route points coincide.
        if (distancia <= e)
            return atual + (m_Rota[k] - atual) * std::clamp(distancia / std::max(e, 0.001f), 0.0f, 1.0f);
        distancia -= e;
        atual = m_Rota[k];
    }
    return m_Rota.back();
}

// Samples the route every 2.5 m up to 45 m and finds the speed allowed now so that each bend can
// be met at its own speed. It uses v² = bend² + k * distance, so a distant bend limits less. For a
// car, a 150 degree bend 10 m away has a bend speed of 4.5 * 0.6 = 2.7, which allows sqrt(70 +
// 7.29), about 8.8 m/s, now.
float ClienteDoLavaRapido::VelocidadeDaCurva(Vec3 pos) {
    float resto = 0;
    for (int i = 0; i < 19; ++i) m_PontosDaCurva[size_t(i)] = PontoAdiante(pos, 2.5f * float(i), resto);
    const float maxima = Maxima();
    float menor = maxima;
    // Each sample is compared with those two before and two after, so the range 2 to 16 stays
    // inside the 19 samples.
    for (int i = 2; i <= 16; ++i) {
        const Vec3 entra = (m_PontosDaCurva[size_t(i)] - m_PontosDaCurva[size_t(i - 2)]).flat();
        const Vec3 sai = (m_PontosDaCurva[size_t(i + 2)] - m_PontosDaCurva[size_t(i)]).flat();
        // Past the route's end the samples pile up on the last point and have no usable direction.
        if (entra.length() < 1 || sai.length() < 1) continue;
        const float h = angle(entra, sai);
        // Up to 15 degrees counts as straight. From there to 90 the loss grows evenly: at 52.5
        // degrees a car loses half of 8.5, that is 4.25 m/s.
        if (h <= 15) continue;
        float curva;
        if (h <= 90)
            curva = maxima - (EhCarro ? 8.5f : 10.5f) * (h - 15) / 75;
        else
            curva = (EhCarro ? 4.5f : 5.5f) * (1 - 0.4f * std::clamp((h - 90) / 60, 0.0f, 1.0f));
        const float agora = std::sqrt((EhCarro ? 7.0f : 9.0f) * 2.5f * float(i) + curva * curva);
        menor = std::min(menor, agora);
    }
    return std::min(menor, maxima);
}

bool ClienteDoLavaRapido::Meu(const Ref<Collider>& c) const {
    const Ref<Transform> t = c ? c->transform() : nullptr;
    if (!t) return false;
    for (const Ref<Transform>& dono : {Veiculo ? Veiculo->transform() : Ref<Transform>(), Corpo()})
        if (dono && (t == dono || t->isChildOf(dono.get()))) return true;
    return false;
}

bool ClienteDoLavaRapido::DoJogador(const Ref<Collider>& c) const {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    const Ref<Transform> t = c ? c->transform() : nullptr;
    return jogador && t && (t == jogador->transform() || t->isChildOf(jogador->transform().get()));
}

// Returns the free distance along `dir`, or `alcance` when nothing is in the way. It also leaves
// in m_UltimoTapouGente and m_UltimoTapouVeiculo what the nearest hit was. Each call overwrites
// both, so a caller must read them before casting again.
float ClienteDoLavaRapido::Livre(Vec3 dir, float alcance, bool deTras) {
    m_UltimoTapouGente = m_UltimoTapouVeiculo = false;
    const Ref<Transform> nav = Nav();
    if (!nav) return alcance;
    const float adiante = EhCarro ? 1.6f : 0.6f;
    // The sphere starts towards the nose, or towards the tail when reversing, to look out from
    // that end of the vehicle.
    const Vec3 origem = nav->position() + Frente() * (deTras ? -adiante : adiante) + Vec3::up() * 0.75f;
    const int n = Physics::sweepAll(Probe::sphere(origem, EhCarro ? 0.75f : 0.35f), dir, m_Toques, alcance,
                                    Physics::kDefaultMask, Triggers::Ignore);
    float livre = alcance;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_Toques[size_t(i)];
        // Surfaces tilted less than about 32 degrees are taken as ground to drive on, and the
        // customer's own vehicle and body are passed over.
        if (!h.collider || h.normal.y > 0.85f || Meu(h.collider)) continue;
        // The cast began inside something.
        if (h.distance <= 0 && h.point == Vec3()) {
            m_UltimoTapouGente = DoJogador(h.collider);
            m_UltimoTapouVeiculo = !m_UltimoTapouGente && h.body && !h.body->isKinematic();
            return 0;
        }
        if (h.distance < livre) {
            livre = h.distance;
            m_UltimoTapouGente = DoJogador(h.collider);
            // A body moved by physics counts as a vehicle to wait for. Static and kinematic things
            // are plain obstacles to swerve round.
            m_UltimoTapouVeiculo = !m_UltimoTapouGente && h.body && !h.body->isKinematic();
        }
    }
    return livre;
}

// The early exits come first, then progress along the route, arrival, sensors, wanted speed, the
// stuck watch and finally the pedals. `chegando` means the route ends in the bay; otherwise its
// end only raises m_FimDaRota or, in reverse, starts the forward leg.
void ClienteDoLavaRapido::Conduzir(float dt, bool chegando) {
    const float agora = Time::now();
    if (m_Resgatando) return Comandar(0, 0, 0, true);
    if (m_Rota.empty()) {
        if (chegando) Mudar(Fase::Parando);
        return;
    }
    if (m_ParadoAte > agora) return Comandar(0, 0, 0, true);
    const Ref<Transform> nav = Nav();
    if (!nav) return;
    const Vec3 pos = nav->position();
    const Vec3 frente = Frente();
    // Angles and casts are measured from the direction of travel, which is backwards in reverse.
    const Vec3 direcao = m_DeRe ? -frente : frente;
    // The last point is renewed on each call, so the route's end follows the bay target. The
    // empty-route exit above makes back() valid.
    if (chegando) m_Rota.back() = AlvoDaVaga();
    const Vec3 alvo = m_Rota.back();
    const int n = int(m_Rota.size());

    // A segment is done when it has no length, when the vehicle has passed its end, or within 3 m
    // of that end. Being a loop, it can skip several short segments in one call; it stops on the
    // last segment, which PontoAdiante still needs.
    while (m_Trecho < n - 2) {
        const Vec3 a = m_Rota[size_t(m_Trecho)], b = m_Rota[size_t(m_Trecho + 1)];
        const Vec3 ab = (b - a).flat();
        const float l2 = ab.lengthSquared();
        if (l2 < 0.0001f || dot((pos - a).flat(), ab) >= l2 || Horizontal(pos, b) < 3)
            ++m_Trecho;
        else
            break;
    }
    // The yard is the last three segments: with 6 points, those starting at 2, 3 and 4.
    const bool patio = chegando && m_Trecho >= n - 4;
    const float v = Velocidade();
    // The aim point moves away with speed: 9.5 m ahead at 10 m/s, between 3 and 15 m. Reverse is
    // slow and uses a fixed short distance.
    const float L = m_DeRe ? 2.6f : std::clamp(0.7f * v + 2.5f, 3.0f, 15.0f);
    float restante = 0, resto2 = 0;
    const Vec3 p1 = PontoAdiante(pos, L, restante);
    const Vec3 p2 = PontoAdiante(pos, L + 10, resto2);

    if (chegando) {
        // Having slipped just past the target also counts as arrived; otherwise the aim point
        // would lie behind and the vehicle would try to turn back to it.
        const bool atras = m_Trecho >= n - 2 && dot(frente, (alvo - pos).flat()) < 0 && Horizontal(pos, alvo) <= 1.5f;
        if (restante < 0.45f || atras) {
            Mudar(Fase::Parando);
            return Comandar(0, 1, 0, true);
        }
    } else if (m_DeRe) {
        if (restante < 1.2f) return TerminarARe();
    } else if (restante < 4) {
        m_FimDaRota = true;
        if (v < 0.3f) Comandar(0, 1, 0, true);
        return;
    }
    // Tested after arrival, so reaching the end also cuts a manoeuvre short.
    if (m_ManobraAte > agora) return Manobrar();

    Vec3 d = (p1 - pos).flat();
    // With the aim point on top of the vehicle there is no direction to normalise, so it keeps
    // going straight.
    if (d.length() < 0.01f) d = direcao;
    Vec3 dir = d.normalized();
    float mira = AnguloAssinado(direcao, dir);
    const float alcance = m_DeRe ? 3.5f : std::clamp(1.8f * v + 2.5f, 3.0f, 32.0f);

    // Casts run about ten times a second, and the last readings hold in between.
    if (agora >= m_ProximoSensor) {
        m_ProximoSensor = agora + 0.1f;
        const float a9 = std::min(alcance, 9.0f);
        m_LivreNoDesvio = Livre(dir, a9, m_DeRe);
        m_DesvioQuer = 0;
        if (m_LivreNoDesvio < a9 - 0.05f) {
            // Small angles are tried first, and a wider one must beat the best so far by 0.75 m.
            // With 4 m free on the aim line, 4.5 m at 20 degrees is refused, while a clear 9 m at
            // -20 is taken and ends the search.
            for (const float graus : {20.0f, -20.0f, 40.0f, -40.0f, 65.0f, -65.0f}) {
                const float livre = Livre(Girar(dir, graus), a9, m_DeRe);
                if (livre > m_LivreNoDesvio + 0.75f) {
                    m_DesvioQuer = graus;
                    m_LivreNoDesvio = livre;
                }
                if (livre >= a9 - 0.05f) break;
            }
        }
        // This cast must be the last one, since the flags read below describe only the latest call
        // of Livre. The range is stored too, because `alcance` changes with speed before the next
        // reading and the free distance must be compared with the range it was measured over.
        m_OlhadaNaFrente = std::max(alcance, 3.0f);
        m_LivreNaFrente = Livre(direcao, m_OlhadaNaFrente, m_DeRe);
        m_GenteNaFrente = m_UltimoTapouGente;
        m_VeiculoNaFrente = m_LivreNaFrente < m_OlhadaNaFrente - 0.05f && m_UltimoTapouVeiculo;
    }

    bool esperandoVeiculo = false;
    if (m_VeiculoNaFrente) {
        if (m_VeiculoDesde < 0) m_VeiculoDesde = agora;
        // A vehicle ahead is given six seconds to move, with no swerve. After that it is treated
        // as any other obstacle, and the stuck watch may run.
        if (agora - m_VeiculoDesde < 6) {
            esperandoVeiculo = true;
            m_DesvioQuer = 0;
        }
    } else {
        m_VeiculoDesde = -1;
    }

    // Turns the jumps between sensor readings into a sweep of 200 degrees a second: a 40 degree
    // swerve takes 0.2 s.
    m_Desvio = Aproximar(m_Desvio, m_DesvioQuer, 200 * dt);
    if (std::abs(m_Desvio) > 0.5f) mira = AnguloAssinado(direcao, Girar(dir, m_Desvio));

    const Vec3 adiante = (p2 - p1).flat();
    // Goes into the driving report only; the bend limit comes from VelocidadeDaCurva.
    const float curvaAFrente = adiante.length() < 0.01f ? 0 : angle(d, adiante);

    // Starts at the top speed; each Limitar below can only lower it.
    float D = Maxima();
    const char* razao = "reta";
    if (!m_DeRe) {
        if (agora >= m_ProximaCurva) {
            m_ProximaCurva = agora + 0.1f;
            m_LimiteDaCurva = VelocidadeDaCurva(pos);
        }
        Limitar(D, m_LimiteDaCurva, "curva a frente", razao);
    }
    if (std::abs(mira) > 40)
        Limitar(D, EhCarro ? 4.0f : 5.0f, "virando", razao);
    else if (std::abs(mira) > 25)
        Limitar(D, EhCarro ? 6.5f : 8.0f, "virando", razao);
    if (std::abs(m_Desvio) > 0.5f) Limitar(D, 3, "desvio", razao);
    if (patio) {
        Limitar(D, EhCarro ? 3.2f : 4.0f, "patio", razao);
    } else if (chegando && n >= 4) {
        float ultimos = 0;
        for (int k = n - 4; k < n - 1; ++k) ultimos += Horizontal(m_Rota[size_t(k)], m_Rota[size_t(k + 1)]);
        // Braking curve that meets the yard at its own limit, 3.2 m/s for a car since 10.24 is
        // 3.2². Ten metres before the yard it allows sqrt(10.24 + 60), about 8.4 m/s.
        Limitar(D, std::sqrt((EhCarro ? 10.24f : 16.0f) + (EhCarro ? 6.0f : 7.0f) * std::max(0.0f, restante - ultimos)),
                "freando para o patio", razao);
    }
    if (m_DeRe) Limitar(D, 1.8f, "re", razao);
    // Slows with the distance left, 3 m/s at 4 m. The floor of 0.9 keeps the vehicle moving until
    // the arrival test accepts it.
    if (chegando) Limitar(D, std::max(0.75f * restante, 0.9f), "chegando", razao);
    // Aims to stop 1.5 m short: with 8.5 m free a car may do sqrt(7 * 7) = 7 m/s.
    if (m_LivreNaFrente < m_OlhadaNaFrente - 0.05f)
        Limitar(D, std::sqrt((EhCarro ? 7.0f : 9.0f) * std::max(0.0f, m_LivreNaFrente - 1.5f)), "obstaculo", razao);

    const bool esperando = m_GenteNaFrente || esperandoVeiculo;
    const bool segurando = m_PartidaAte > agora;
    // Times how long the vehicle has wanted to stand still without a good reason. Waiting for the
    // player or a vehicle, or the grace time after reversing, restarts the count.
    if (esperando || D >= 0.3f || segurando)
        m_BloqueadoDesde = -1;
    else if (m_BloqueadoDesde < 0)
        m_BloqueadoDesde = agora;
    // Times pushing without moving. It uses the gas of the previous call, since this call's is
    // worked out further down.
    if (m_UltimoGas > 0.25f && v < 0.35f && !segurando) {
        if (m_EmpurrandoDesde < 0) m_EmpurrandoDesde = agora;
    } else {
        m_EmpurrandoDesde = -1;
    }
    const float lado = m_Desvio != 0 ? m_Desvio : mira;
    if (agora >= m_ProximaConferida) {
        m_ProximaConferida = agora + 0.5f;
        // The third watch catches a vehicle that moves but gets nowhere: less than 1 m from the
        // marked place after 3 s, while wanting more than 0.5 m/s. The mark is renewed on real
        // progress or when there is a reason to stand.
        if (!esperando && D > 0.5f && !segurando && m_ConferidaEm >= 0 && Horizontal(pos, m_LugarConferido) < 1 &&
            agora - m_ConferidaEm >= 3) {
            m_ConferidaEm = -1;
            return ComecarManobra(lado);
        }
        if (m_ConferidaEm < 0 || Horizontal(pos, m_LugarConferido) >= 1 || D <= 0.5f || esperando || segurando) {
            m_LugarConferido = pos;
            m_ConferidaEm = agora;
        }
    }
    if ((m_BloqueadoDesde >= 0 && agora - m_BloqueadoDesde > 2.5f) ||
        (m_EmpurrandoDesde >= 0 && agora - m_EmpurrandoDesde > 1.3f))
        return ComecarManobra(lado);

    // Full lock is reached at 32 degrees for a car, so 16 gives 0.5. In reverse the sign flips: a
    // point to the right of the backward direction lies on the vehicle's left, and steering left
    // brings the tail there.
    const float alvoDaDirecao = std::clamp(mira / (EhCarro ? 32.0f : 28.0f), -1.0f, 1.0f) * (m_DeRe ? -1.0f : 1.0f);
    m_DirecaoSuave = Aproximar(m_DirecaoSuave, alvoDaDirecao, 3.5f * dt);

    float gas = 0, freio = 0;
    if (D < 0.2f) {
        freio = 1;
    } else if (v < D - 0.4f) {
        // A car wanting 8 m/s and doing 7 gets 0.8 * (0.35 + 0.25) = 0.48. Between the wanted
        // speed and 0.8 above it neither pedal is used, which keeps gas and brake from
        // alternating.
        const float teto = EhCarro ? 0.8f : 1.0f, ganho = EhCarro ? 0.35f : 0.5f, base = EhCarro ? 0.25f : 0.45f;
        gas = teto * std::clamp(ganho * (D - v) + base, 0.0f, 1.0f);
    } else if (v < D) {
        gas = 0.2f;
    } else if (v > D + 0.8f) {
        freio = std::clamp(0.35f * (v - D) + 0.2f, 0.0f, 1.0f);
    }
    float empinada = 0;
    if (!EhCarro && m_Moto && m_Moto->Controlador()) {
        empinada = m_Moto->Controlador()->wheelieAngle;
        // A raised front wheel comes down by easing off: half gas above 5, none above 10.
        if (empinada > 10)
            gas = 0;
        else if (empinada > 5)
            gas *= 0.5f;
    }
    // Stored after the wheelie cut, so gas held back for it does not count as pushing.
    m_UltimoGas = gas;

    if (*RelatarConducao && agora >= m_ProximoRelatoDeConducao) {
        m_ProximoRelatoDeConducao = agora + 1;
        const std::string moto = EhCarro ? std::string() : fmt::format(", empinada {:.0f}", empinada);
        Log::info(
            "[LavaRapido] conducao {} ({}): {:.0f} km/h, quer {:.0f} ({}), gas {:.2f}, freio {:.2f}, livre {:.1f} "
            "m, curva {:.0f}, angulo {:.0f}{}.",
            Modelo, NomeDaFase(Atual), v * 3.6f, D * 3.6f, razao, gas, freio, m_LivreNaFrente, curvaAFrente, mira,
            moto);
    }

    // The handbrake waits until the vehicle has almost stopped; the brake pedal does the slowing
    // before that.
    const bool freioDeMao = D < 0.2f && v < 0.3f;
    if (m_DeRe)
        DarRe(gas, freio, m_DirecaoSuave, freioDeMao);
    else
        Comandar(gas, freio, m_DirecaoSuave, freioDeMao);
}

// Reverse

void ClienteDoLavaRapido::DarRe(float gas, float freio, float direcao, bool parar) {
    if (!EhCarro) {
        if (!m_Moto) return;
        if (parar) return m_Moto->ComandarNpc(0, 0, 0);
        m_Moto->ComandarNpc(0, gas > 0 ? 1.0f : 0.6f, std::clamp(direcao, -1.0f, 1.0f));
        return;
    }
    if (parar) return ComandarCarro(0, 0, 0, true);
    // While the gear is not in yet, the car is only held lightly on the brake, and the request is
    // repeated on the next call.
    if (!EngatarARe()) return ComandarCarro(0, 0.3f, 0, false);
    const float v = Velocidade();
    const float agora = Time::now();
    float b = 0.28f;
    if (gas > 0 && v < 0.3f) {
        if (m_ReParadaDesde < 0) m_ReParadaDesde = agora;
        // The pedal's ceiling rises only if the car won't start: 0.28 for the first second, 0.365
        // after two, 0.45 from three on. Moving off puts it back to 0.28.
        b = 0.28f + 0.17f * std::clamp((agora - m_ReParadaDesde - 1) / 2, 0.0f, 1.0f);
    } else {
        m_ReParadaDesde = -1;
    }
    float pedal = 0;
    // Less pedal as speed rises: 0.22 at 1.5 m/s. At a standstill the formula gives 0.4, which the
    // ceiling `b` cuts.
    if (gas > 0 && v < 2.5f) pedal = std::clamp((2.5f - v) * 0.12f + 0.1f, 0.1f, b);
    float trava = 0;
    if (freio > 0 || v > 2.9f) trava = std::clamp(std::max(0.3f * freio, 0.3f * (v - 2.5f)), 0.08f, 0.3f);
    // The wheel's share falls with speed, never below 0.45; the side is the driver's own.
    const float volante = direcao * std::clamp(1.4f / std::max(v, 0.1f), 0.45f, 1.0f);
    ComandarCarro(trava, pedal, volante, false);
    MedirARe(v, pedal, trava);
    if (const Ref<RigidBody> rb = m_Carro ? m_Carro->Rigid() : nullptr) {
        Vec3 w = rb->angularVelocity();
        // Caps the spin about the vertical at 0.9 rad/s and keeps its side; the other two axes are
        // left as they are.
        if (std::abs(w.y) > 0.9f) {
            w.y = std::copysign(0.9f, w.y);
            rb->setAngularVelocity(w);
        }
    }
}

// Returns true only once the car is really in reverse, so it has to be called repeatedly. The
// first call turns off the automatic reverse and sets m_ReNaCaixa, which tells SoltarARe there is
// something to undo. A new shift is not asked for while one is under way.
bool ClienteDoLavaRapido::EngatarARe() {
    if (!m_Carro) return false;
    if (!m_ReNaCaixa) {
        m_ReNaCaixa = true;
        if (const Ref<Vekt_Input> input = m_Carro->Inputs()) input->autoReverse = false;
    }
    if (m_Carro->reversingNow) return true;
    const Ref<Vekt_Gearbox> caixa = m_Carro->Gearbox();
    if (caixa && !caixa->shiftingNow && !m_Carro->shiftingNow) caixa->ShiftReverse();
    return false;
}

// Undoes EngatarARe. The flag is cleared before the car is checked, so a missing car does not
// leave it set.
void ClienteDoLavaRapido::SoltarARe() {
    if (!m_ReNaCaixa) return;
    m_ReNaCaixa = false;
    m_ReParadaDesde = -1;
    if (!m_Carro) return;
    if (const Ref<Vekt_Input> input = m_Carro->Inputs()) input->autoReverse = true;
    if (m_Carro->reversingNow)
        if (const Ref<Vekt_Gearbox> caixa = m_Carro->Gearbox()) caixa->ShiftToGear(0);
}

// Adds one call to the running reverse figures until ZerarAMedidaDaRe clears them. A call counts
// once as skidding however many wheels slip, and only the first skid's conditions are kept as
// text.
void ClienteDoLavaRapido::MedirARe(float v, float pedal, float trava) {
    ++*ReQuadros;
    *ReMaiorVelocidade = std::max(*ReMaiorVelocidade, v);
    if (!m_Carro) return;
    bool derrapa = false;
    for (const Ref<Vekt_WheelCollider>& roda : m_Carro->AllWheelColliders()) {
        if (!roda) continue;
        *ReMaiorPatinada = std::max(*ReMaiorPatinada, roda->TotalSlip());
        derrapa = derrapa || roda->isSkidding;
    }
    if (!derrapa) return;
    if ((*ReOndeDerrapou).empty())
        *ReOndeDerrapou = fmt::format("{:.1f} km/h, acelerador {:.2f}, freio {:.2f}", v * 3.6f, pedal, trava);
    ++*ReDerrapando;
}

void ClienteDoLavaRapido::ZerarAMedidaDaRe() {
    *ReQuadros = 0;
    *ReDerrapando = 0;
    *ReMaiorPatinada = 0;
    *ReMaiorVelocidade = 0;
    (*ReOndeDerrapou).clear();
}

// Switches from the reverse leg to driving forwards. The vehicle stands for 0.4 s, then has 4 more
// seconds in which the stuck watch does not count against it.
void ClienteDoLavaRapido::TerminarARe() {
    m_DeRe = false;
    SoltarARe();
    m_Tentativas = 0;
    m_ManobraAte = -1;
    const float agora = Time::now();
    m_ParadoAte = agora + 0.4f;
    m_PartidaAte = agora + 4.4f;
    const Ref<Transform> nav = Nav();
    // Read before the route is cleared, because the fallback is the route's own first point.
    const Vec3 pos = nav ? nav->position() : (m_Rota.empty() ? Vec3() : m_Rota.front());
    m_Rota.clear();
    m_Rota.push_back(pos);
    SeguirPelaRua(pos, Frente());
    m_FimDaRota = false;
    // The segment index belonged to the old route and must start over with the new one.
    m_Trecho = 0;
    Log::info("[LavaRapido] {} do cliente saiu de re ate a rua: segue de frente ({} pontos).", Modelo, m_Rota.size());
}

// Appends to m_Rota without clearing it, so the caller puts the starting point in first. It tries
// the traffic lanes, then the street network towards m_SaidaLonge, and as a last resort a point 30
// m straight ahead.
void ClienteDoLavaRapido::SeguirPelaRua(Vec3 de, Vec3 frente) {
    const std::array<Ref<Transform>, 2> ignorar{Veiculo ? Veiculo->transform() : Ref<Transform>(), Corpo()};
    std::vector<Vec3> caminho;
    std::string conta;
    if (FaixasDoCliente::Saida(de, frente, EhCarro ? k_LarguraCarro : k_LarguraMoto, 260, ignorar, caminho, conta)) {
        // Saida's first point is `de`, which the route already holds. Its success means more than
        // two points, so begin() + 1 is valid.
        m_Rota.insert(m_Rota.end(), caminho.begin() + 1, caminho.end());
        Log::info("[LavaRapido] {} do cliente sai pela rua: {}.", Modelo, conta);
        return;
    }
    if (RedeDeRuas* rede = RedeDeRuas::Atual()) {
        float segundos = 0;
        caminho.clear();
        if (rede->Calcular(de, m_SaidaLonge, false, caminho, segundos)) {
            m_Rota.insert(m_Rota.end(), caminho.begin(), caminho.end());
        } else {
            // Drops whatever a failed calculation left behind, so the warning below reports 0
            // points.
            caminho.clear();
            Vec3 f = frente.flat();
            f = f.lengthSquared() < 0.0001f ? Vec3::forward() : f.normalized();
            m_Rota.push_back(de + f * 30);
        }
    } else {
        Vec3 f = frente.flat();
        f = f.lengthSquared() < 0.0001f ? Vec3::forward() : f.normalized();
        m_Rota.push_back(de + f * 30);
    }
    Log::warning("[LavaRapido] {} do cliente: nenhuma faixa livre na saida, vai pelo GPS ({} pontos).", Modelo,
                 caminho.size());
}

} // namespace KelsaLavaRapido
