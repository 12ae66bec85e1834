/*
 * Handles a blocked vehicle in two stages that share m_Tentativas and m_LugarDaTentativa.
 * ComecarManobra counts the attempt and sets direction, steering and end time, which Manobrar then
 * turns into driving commands. When the attempts run out, Resgatar calls Pular at once or from a
 * routine between closing and opening the curtain. Pular picks a later route point, sets the car
 * or motorbike there and moves m_Trecho to match.
 */
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/police/licence/CortinaDaAula.h"

// A stuck vehicle backs off and turns; stuck four times at one place it is put further along its route, behind the
// curtain when the player could see it.

namespace KelsaLavaRapido {

using KelsaAutoEscola::CortinaDaAula;

void ClienteDoLavaRapido::ComecarManobra(float lado) {
    m_BloqueadoDesde = m_EmpurrandoDesde = -1;
    const Ref<Transform> nav = Nav();
    const Vec3 pos = nav ? nav->position() : Vec3();
    // More than 5 units from the last attempt counts as a new place and restarts at 1. Attempts 1
    // to 3 manoeuvre; the fourth nearby one clears the count and rescues instead.
    if (Plano(pos - m_LugarDaTentativa) > 5) {
        m_Tentativas = 1;
    } else if (++m_Tentativas >= 4) {
        m_Tentativas = 0;
        m_LugarDaTentativa = pos;
        return Resgatar();
    }
    m_LugarDaTentativa = pos;
    m_ManobraParaTras = !m_DeRe;
    if (lado == 0) lado = Random::value() < 0.5f ? 1.0f : -1.0f;
    m_ManobraVira = lado >= 0 ? 1.0f : -1.0f;
    // Steering is mirrored for a backward manoeuvre, and the result is kept in the field that both
    // branches of Manobrar read.
    if (m_ManobraParaTras) m_ManobraVira = -m_ManobraVira;
    m_ManobraAte = Time::now() + 1.8f;
    Log::info("[LavaRapido] {} do cliente tapado: manobra {} ({}).", Modelo, m_Tentativas,
              m_ManobraParaTras ? "re" : "frente");
}

void ClienteDoLavaRapido::Manobrar() {
    const Vec3 dir = m_ManobraParaTras ? -Frente() : Frente();
    // Looks 1.6 ahead in the direction of travel and ends the manoeuvre early when under 0.7 is
    // free.
    if (Livre(dir, 1.6f, m_ManobraParaTras) < 0.7f) {
        m_ManobraAte = -1;
        return Comandar(0, 0, 0, true);
    }
    if (m_ManobraParaTras)
        DarRe(0.5f, 0, 0.7f * m_ManobraVira, false);
    else
        Comandar(0.4f, 0, m_ManobraVira, false);
}

void ClienteDoLavaRapido::Resgatar() {
    const Ref<Transform> nav = Nav();
    if (!nav || !Visivel(nav->position())) return Pular();
    m_Resgatando = true;
    CortinaDaAula::Rodar(ResgatarAtrasDaCortina(Ref<ClienteDoLavaRapido>(this)));
}

Routine ClienteDoLavaRapido::ResgatarAtrasDaCortina(Ref<ClienteDoLavaRapido> cliente) {
    auto fechar = CortinaDaAula::Fechar(0.35f);
    co_await fechar;
    // The customer or its vehicle may be gone once the curtain has closed, so both are tested
    // again; the curtain opens in either case.
    if (cliente && cliente->Veiculo) cliente->Pular();
    co_await nextFrame();
    if (cliente) cliente->m_Resgatando = false;
    auto abrir = CortinaDaAula::Abrir(0.45f);
    co_await abrir;
}

void ClienteDoLavaRapido::Pular() {
    // A reverse ends first: that rebuilds the route from here, and the point is chosen on the new one, never on the
    // short reverse route, whose index would lie past the new route's end.
    if (m_DeRe) TerminarARe();
    if (m_Rota.empty()) return;
    const int ultimo = int(m_Rota.size()) - 1;
    // Distance is summed from the next point, not from the vehicle. With points 4 apart the sums
    // are 0, 4, 8, so the third point is the first candidate. The last point is taken even if
    // occupied, which guarantees an end.
    int i = std::min(m_Trecho + 1, ultimo);
    float andado = 0;
    while (i < ultimo) {
        if (andado >= 6 && !OcupadoPorVeiculo(m_Rota[size_t(i)])) break;
        andado += Plano(m_Rota[size_t(i + 1)] - m_Rota[size_t(i)]);
        ++i;
    }
    const Vec3 alvo = m_Rota[size_t(i)];
    const Vec3 depois = i < ultimo ? m_Rota[size_t(i + 1)] : alvo;
    Vec3 dir = (depois - alvo).flat();
    // The last point has no successor to aim at, so the present heading is kept.
    if (dir.lengthSquared() <= 0.001f) dir = Frente();
    const float rumo = Rumo(dir);
    const Vec3 chao{alvo.x, Chao(alvo, alvo.y), alvo.z};
    const Quat giro = Quat::angleAxis(rumo, Vec3::up());
    if (EhCarro) {
        if (const Ref<RigidBody> rb = m_Carro ? m_Carro->Rigid() : nullptr) {
            // Old motion is cleared, otherwise the car would carry its speed into the new place.
            // It is set 0.3 above the ground.
            rb->setVelocity({});
            rb->setAngularVelocity({});
            rb->setPosition(chao + Vec3::up() * 0.3f);
            rb->setRotation(giro);
        }
        if (m_Carro) {
            m_Carro->transform()->setPosition(chao + Vec3::up() * 0.3f);
            m_Carro->transform()->setRotation(giro);
        }
    } else if (m_Moto) {
        m_Moto->RecolocarEmPe(chao, rumo);
    }
    m_Trecho = i;
    Log::info("[LavaRapido] {} do cliente preso fora da camera: posto no ponto {} da rota.", Modelo, i);
}

bool ClienteDoLavaRapido::OcupadoPorVeiculo(Vec3 p) {
    const int n =
        Physics::overlap(Probe::sphere(p + Vec3::up(), 2.2f), m_Perto, Physics::kDefaultMask, Triggers::Ignore);
    const Ref<Transform> meu = Veiculo ? Veiculo->transform() : nullptr;
    for (int k = 0; k < n; ++k) {
        const Ref<Collider>& c = m_Perto[size_t(k)];
        if (!c) continue;
        const Ref<RigidBody> rb = c->body();
        // Only colliders on a moving, non-kinematic body block the point; scenery and the
        // customer's own vehicle don't.
        if (!rb || rb->isKinematic()) continue;
        if (meu && rb->transform() && (rb->transform() == meu || rb->transform()->isChildOf(meu.get()))) continue;
        return true;
    }
    return false;
}

} // namespace KelsaLavaRapido
