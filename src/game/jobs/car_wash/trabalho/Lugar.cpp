// The bay's survey and the job's physics probes.
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/vehicles/VeiculoDaGaragem.h"

#include <cmath>

namespace KelsaLavaRapido {

namespace {

constexpr Vec3 k_Cima{0, 1, 0};

/// The right-hand side of a horizontal axis.
Vec3 Lado(Vec3 a) {
    // Swaps the two horizontal parts, so {0, 0, 1} gives {1, 0, 0} and a unit axis stays unit
    // length.
    return {a.z, 0, -a.x};
}

std::string Ponto(Vec3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

} // namespace

float GerenteDoLavaRapido::Plano(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Heading in degrees from +Z towards +X, in 0 to 360: +X gives 90, and -X comes out of atan2 as
// -90 and is lifted to 270. A direction with almost no horizontal length gives 0.
float GerenteDoLavaRapido::Rumo(Vec3 dir) {
    if (dir.x * dir.x + dir.z * dir.z <= 0.000001f) return 0;
    const float graus = std::atan2(dir.x, dir.z) * math::kRadToDeg;
    return graus < 0 ? graus + 360 : graus;
}

// Casts from 2.5 m above p, with a reach of 8, so floor down to 5.5 m below p is found. Anything
// with a rigid body is passed over, or a parked vehicle's roof would be taken for ground. Without
// a hit the caller's reserva comes back.
float GerenteDoLavaRapido::ChaoEstatico(Vec3 p, float reserva) {
    const int n =
        Physics::raycastAll(p + k_Cima * 2.5f, Vec3::down(), m_Toques, 8, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& hit = (m_Toques)[size_t(i)];
        if (!hit.collider || hit.collider->isTrigger() || hit.body) continue;
        // The lot's own box is not floor; its top would otherwise raise every measured point.
        if (m_Area && hit.collider->object() == m_Area) continue;
        return hit.point.y;
    }
    return reserva;
}

// Bodies are ignored here too, so passing vehicles do not shorten the measure. A result equal to
// alcance means nothing fixed was met. It shares m_Toques with ChaoEstatico, so neither may rely
// on the buffer after calling the other.
float GerenteDoLavaRapido::Livre(Vec3 de, Vec3 dir, float alcance) {
    const int n = Physics::raycastAll(de, dir, m_Toques, alcance, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& hit = (m_Toques)[size_t(i)];
        if (!hit.body) return hit.distance;
    }
    return alcance;
}

// The lower point sits 0.4 above the floor with a radius of 0.3, and the 0.1 left over keeps flat
// ground from counting as an obstacle.
bool GerenteDoLavaRapido::CabeUmaPessoa(Vec3 chao) {
    return !Physics::overlapsAny(Probe::capsule(chao + k_Cima * 0.4f, chao + k_Cima * 1.6f, 0.3f),
                                 Physics::kDefaultMask, Triggers::Ignore);
}

bool GerenteDoLavaRapido::VagaOcupada() {
    // The box is capped at 1.6 by 3.0 from the centre, so in a large lot just the middle is
    // tested, and it starts 0.1 above the floor.
    const Vec3 h = m_Caixa.extents;
    const int n = Physics::overlap(Probe::box(m_Vaga + k_Cima * 0.9f, {std::min(h.x, 1.6f), 0.8f, std::min(h.z, 3.0f)}),
                                   m_Perto, Physics::kDefaultMask, Triggers::Ignore);
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& c = (m_Perto)[size_t(i)];
        if (!c) continue;
        const Ref<RigidBody> corpo = c->body();
        if (!corpo || corpo->isKinematic()) continue;
        // Colliders under the player's transform do not occupy the bay. With no player object, any
        // non-kinematic body does.
        if (!jogador || !c->transform()->isChildOf(jogador->transform().get())) return true;
    }
    return false;
}

// Returns the first unmounted bike in list order whose centre is under 3 m away on the ground
// plane, or null; height plays no part.
Ref<KelsaVeiculos::VeiculoDaGaragem> GerenteDoLavaRapido::MotoNaVaga() {
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v) continue;
        const auto moto = v->Moto();
        if (!moto || moto->Montado()) continue;
        if (Plano(v->Centro() - m_Vaga) < 3) return v;
    }
    return nullptr;
}

bool GerenteDoLavaRapido::VeiculoPerto(Vec3 p, float raio) {
    const int n = Physics::overlap(Probe::sphere(p + k_Cima, raio), m_Perto, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& c = (m_Perto)[size_t(i)];
        if (!c) continue;
        const Ref<RigidBody> corpo = c->body();
        if (corpo && !corpo->isKinematic()) return true;
    }
    return false;
}

// Each axis gives its gap to the box, or 0 within its span: for x from -3 to 3, a point at 5 gives
// 2. Inside the footprint the result is 0.
float GerenteDoLavaRapido::DistanciaDaArea(Vec3 p) const {
    const Vec3 lo = m_Caixa.min(), hi = m_Caixa.max();
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dz * dz);
}

// Needs m_Area set, and must run before the methods that read m_Caixa, m_Vaga, m_Eixo or m_Aberto.
// The steps build on each other: box, floor, bay centre, street axis, open side, then the points
// derived from them.
void GerenteDoLavaRapido::MedirOLugar() {
    if (const Ref<Collider> caixa = m_Area->get<Collider>()) {
        m_Caixa = caixa->bounds();
        // As a trigger the box is skipped by the probes below, which would otherwise hit the lot
        // itself.
        caixa->setTrigger(true);
    } else {
        m_Caixa = Bounds(m_Area->transform()->position(), k_MeiaCaixa * 2);
    }
    const Vec3 c = m_Caixa.center, h = m_Caixa.extents, tamanho = m_Caixa.size();
    m_Chao = ChaoEstatico(c, c.y - h.y);
    m_Vaga = {c.x, m_Chao, c.z};
    Vec3 a = tamanho.z >= tamanho.x ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    // This default lies along a, so the sign test below keeps the axis as it is when no street is
    // found.
    Vec3 rua = m_Vaga + a * 20;
    // Only where the street lies: the graph's landmarks, which only its routes want, are measured later.
    if (KelsaMapa::RedeDeRuas* rede = KelsaMapa::RedeDeRuas::AtualSemOsMarcos()) {
        Vec3 ponto;
        if (rede->PontoMaisProximo(m_Vaga, 80, ponto)) rua = ponto;
    }
    // From here +a points to the street and -a into the lot. A street 12 m towards -Z turns {0, 0,
    // 1} into {0, 0, -1}.
    if (dot(a, rua - m_Vaga) < 0) a = -a;
    m_Eixo = a;
    const Vec3 s = Lado(a);
    // One part of a is 1 or -1 and the other 0, so each sum picks a single side of the box: with a
    // along Z, comprido is tamanho.z and largo is tamanho.x.
    const float comprido = std::abs(a.x) * tamanho.x + std::abs(a.z) * tamanho.z;
    const float largo = std::abs(a.x) * tamanho.z + std::abs(a.z) * tamanho.x;
    const float meio = comprido / 2;
    m_RumoDaVaga = Rumo(-a);

    m_Entrada = m_Vaga + a * (meio + 4);
    m_Entrada.y = ChaoEstatico(m_Entrada, m_Chao);

    const float v = Livre(m_Vaga + k_Cima, s, 25), y = Livre(m_Vaga + k_Cima, -s, 25);
    m_Aberto = v > y ? s : -s;
    const Vec3 o = m_Aberto;

    const auto noChao = [this](Vec3 p) {
        p.y = ChaoEstatico(p, m_Chao);
        return p;
    };
    // Out on the open side, beyond where his camera stands as he washes a flank: by the machine, where he takes the
    // hose and washes from, the customer stood between it and the vehicle.
    m_Espera = m_Vaga + o * 5.2f + a * 1.5f;
    // Distances are tried in order of preference and the first with room for a person wins; if
    // none has, the 5.2 m point set above stands.
    for (const float k : {5.2f, 4.6f, 6.0f, 4.0f}) {
        const Vec3 p = noChao(m_Vaga + o * k + a * 1.5f);
        if (CabeUmaPessoa(p)) {
            m_Espera = p;
            break;
        }
    }
    m_Espera = noChao(m_Espera);
    m_RumoDaEspera = Rumo(m_Vaga - m_Espera);

    // The path runs deeper into the lot, swings round on the open side and returns past the bay to
    // the street end. Each point gets its own floor height.
    m_SaidaDoLote.clear();
    for (const Vec3 p :
         {m_Vaga - a * 5, m_Vaga - a * 8.6f + o * 1.6f, m_Vaga - a * 9.8f + o * 4.6f, m_Vaga - a * 7.6f + o * 7.6f,
          m_Vaga - a * 2 + o * 8.2f, m_Vaga + a * (meio + 3.5f) + o * 7.8f})
        m_SaidaDoLote.push_back(noChao(p));

    float distancia = 0;
    const Vec3 d = FaixasDoCliente::SentidoEmFrente(m_Entrada, 1.7f, distancia);
    Vec3 r = s;
    const Vec3 plano{d.x, 0, d.z};
    // The lane counts if it runs roughly across the entrance, within about 66 degrees of s. The
    // length test comes first so that a zero direction is not normalized.
    if (plano.lengthSquared() > 0.01f && std::abs(dot(s, plano.normalized())) > 0.4f) {
        Log::info("[LavaRapido] faixa em frente a {:.1f} m da entrada, andando para {} graus.", distancia,
                  math::roundToInt(Rumo(d)));
        // r points against the lane, so the vehicle backs up against the traffic's direction and
        // m_FrenteDepoisDaRe, its opposite, faces along it.
        r = dot(s, d) > 0 ? -s : s;
    } else {
        const float e = Livre(m_Entrada + k_Cima, s, 25), dd = Livre(m_Entrada + k_Cima, -s, 25);
        Log::warning("[LavaRapido] sem faixa do trafego em frente a entrada: a re vai para o lado mais livre.");
        r = dd > e ? -s : s;
    }
    m_SaidaDeRe.clear();
    m_SaidaDeRe.push_back(noChao(m_Vaga + a * (meio + 2)));
    m_SaidaDeRe.push_back(noChao(m_Vaga + a * (meio + 7) + r * 3.5f));
    m_FrenteDepoisDaRe = -r;

    Log::info("[LavaRapido] area {} (comprido {:.1f}, largo {:.1f}), lado aberto livre {:.1f} m, fechado {:.1f} m.",
              Ponto(tamanho), comprido, largo, std::max(v, y), std::min(v, y));
}

Vec3 GerenteDoLavaRapido::MaquinaNoLugar(float& rumo) {
    const Vec3 tamanho = m_Caixa.size(), a = m_Eixo, o = m_Aberto;
    const float largo = std::abs(a.x) * tamanho.z + std::abs(a.z) * tamanho.x;
    const float e = Livre(m_Vaga + k_Cima * 0.6f, -o, 12);
    // Normally 0.8 m outside the lot's side, pulled in to stay 0.45 short of a wall, but not
    // nearer than 1.6 m. With largo 6 the limit is 3.8: a wall at 3 gives 2.55, one at 1 gives
    // 1.6.
    const float d = std::min(largo / 2 + 0.8f, std::max(e - 0.45f, 1.6f));
    Vec3 lugar = m_Vaga - o * d + a * 1.2f;
    lugar.y = ChaoEstatico(lugar, m_Chao);
    rumo = Rumo(o);
    return lugar;
}

// Moves a hose point out of the machine first, then out of the vehicle's box. That test is done in
// the vehicle's local space, so it holds at any rotation.
Vec3 GerenteDoLavaRapido::EmpurrarAMangueira(Vec3 p) {
    if (m_Maquina) p = m_Maquina->ForaDaCaixa(p);
    const Ref<SujeiraDoVeiculo> sujeira = Sujeira();
    if (!sujeira || !sujeira->Raiz()) return p;
    const Ref<Transform> raiz = sujeira->Raiz();
    Vec3 q = raiz->inverseTransformPoint(p);
    // The box is shrunk by 0.08 on each side, letting the hose rest slightly within the bounds
    // before it is pushed.
    const Vec3 lo = sujeira->MinimoLocal() + Vec3{0.08f, 0.08f, 0.08f};
    const Vec3 hi = sujeira->MinimoLocal() + sujeira->TamanhoLocal() - Vec3{0.08f, 0.08f, 0.08f};
    if (!(q.x > lo.x && q.x < hi.x && q.y > lo.y && q.y < hi.y && q.z > lo.z && q.z < hi.z)) return p;
    // Distances to four sides and the top; the nearest face wins and a tie goes to the earlier
    // one. The underside is left out, so the hose is not pushed beneath the vehicle. With 0.5,
    // 1.2, 2.0, 0.3 and 0.7, index 3 moves q.z to hi.z.
    const float faces[5] = {q.x - lo.x, hi.x - q.x, q.z - lo.z, hi.z - q.z, hi.y - q.y};
    int melhor = 0;
    for (int i = 1; i < 5; ++i)
        if (faces[i] < faces[melhor]) melhor = i;
    switch (melhor) {
    case 0: q.x = lo.x; break;
    case 1: q.x = hi.x; break;
    case 2: q.z = lo.z; break;
    case 3: q.z = hi.z; break;
    default: q.y = hi.y; break;
    }
    return raiz->transformPoint(q);
}

} // namespace KelsaLavaRapido
