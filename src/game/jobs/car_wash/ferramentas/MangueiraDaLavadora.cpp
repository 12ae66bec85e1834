/*
 * Simulates a hose as a chain of points between two transforms and redraws it as a tube in late
 * update. Montar has to run first, because Quadro does nothing without the mesh and both ends.
 * Quadro carries the points on by their last displacement plus gravity, corrects spacing, bend and
 * ground contact in repeated passes, then hands them to Desenhar. Iniciar lays the points out
 * afresh on first use or after the tip jumps, and MedirOChao refreshes the ground heights that
 * solver and drawing share. Once everything is still, the simulation parks until an end moves.
 */
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/jobs/car_wash/CronometroDoLavaRapido.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"

#include <numbers>

namespace KelsaLavaRapido {
namespace {

constexpr int k_Ultimo = MangueiraDaLavadora::k_Pontos - 1;

Vec3 Normalizar(Vec3 v) {
    const float n = v.length();
    return n > 0.00001f ? v / n : Vec3();
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 shape the slopes there, so neighbouring spans join
// without a kink.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

} // namespace

void MangueiraDaLavadora::Montar(Asset<Material> material) {
    MeshData dados;
    dados.positions.assign(k_Vertices, Vec3());
    dados.normals.assign(k_Vertices, Vec3::up());
    dados.uvs.assign(k_Vertices, Vec2());
    std::vector<uint32_t>& tri = dados.triangles(0);
    tri.reserve(k_Indices);
    for (int k = 0; k < k_Curva - 1; ++k)
        for (int j = 0; j < k_Lados; ++j) {
            // A ring holds k_PorAnel = 9 vertices, so k = 1, j = 0 gives v = 9 and the triangles
            // 9, 10, 18 and 10, 19, 18. The ninth vertex repeats the first position so that the
            // texture can end at 1 there.
            const uint32_t v = static_cast<uint32_t>(k * k_PorAnel + j);
            tri.insert(tri.end(), {v, v + 1, v + k_PorAnel, v + 1, v + k_PorAnel + 1, v + k_PorAnel});
        }
    m_Malha = Mesh::create("Mangueira da lavadora", std::move(dados));
    m_Desenho = object()->add<MeshRenderer>();
    m_Desenho->setMesh(m_Malha);
    m_Desenho->setMaterial(std::move(material));
    m_Desenho->setShadowMode(ShadowMode::Off);
    transform()->setParent(transform()->parent(), Keep::World);
    // Desenhar writes world coordinates into the mesh, so any other pose here would be added on
    // top of them.
    transform()->setPose(Vec3(), Quat::identity());
    transform()->setLocalScale(Vec3::one());
}

void MangueiraDaLavadora::Reiniciar() {
    m_Iniciada = false;
    m_Parada = false;
    m_AssentadaDesde = -1;
}

// Straight distance between the ends as a share of Maximo: 12 apart with Maximo 15 gives 0.8. It
// can exceed 1.
float MangueiraDaLavadora::Esticada() const {
    if (!Saida || !Ponta) return 0;
    return (Ponta->position() - Saida->position()).length() / std::max(Maximo, 0.1f);
}

void MangueiraDaLavadora::Iniciar() {
    const Vec3 S = Saida->position(), T = Ponta->position();
    m_Solto = std::clamp((S - T).length() * 1.25f + 1, 2.5f, Maximo);
    const Vec3 u = (T - S).lengthSquared() > 0.0001f ? (T - S).normalized() : Vec3::forward();
    const Vec3 w = cross(Vec3::up(), u);
    for (int i = 0; i < k_Pontos; ++i) {
        const float t = static_cast<float>(i) / k_Ultimo;
        const float arco = std::sin(std::numbers::pi_v<float> * t) * 0.6f;
        Vec3 p(S.x + (T.x - S.x) * t + w.x * arco, S.y + (T.y - S.y) * t, S.z + (T.z - S.z) * t + w.z * arco);
        if (i > 0 && i < k_Ultimo) p.y = std::clamp(p.y, Chao + Raio, Chao + Raio + 0.05f);
        // Equal current and previous positions mean the point starts with no speed.
        m_P[i] = m_Antes[i] = p;
    }
    m_Parada = false;
    m_Iniciada = true;
    m_AssentadaDesde = -1;
    // The rays start from the points just laid out, so this has to follow the loop above; the loop
    // below then lifts points that lie under what was found.
    MedirOChao();
    m_ProximoChao = Time::now() + 0.1f;
    for (int i = 1; i < k_Ultimo; ++i)
        if (m_P[i].y < m_ChaoDe[i] + Raio) m_P[i].y = m_Antes[i].y = m_ChaoDe[i] + Raio;
}

void MangueiraDaLavadora::MedirOChao() {
    // The climb from Saida repeats only until a machine is found. Its own colliders are skipped
    // below, so the hose does not rest on the machine it comes out of.
    if (!m_Maquina && Saida)
        for (Ref<Transform> t = Saida; t; t = t->parent())
            if (t->object()->get<MaquinaDaLavadora>()) {
                m_Maquina = t->object();
                break;
            }
    const Transform* maquina = m_Maquina ? m_Maquina->transform().get() : nullptr;
    auto& toques = m_Toques;
    for (int i = 1; i < k_Ultimo; ++i) {
        const Vec3 origem(m_P[i].x, std::max(Chao, m_P[i].y) + 0.6f, m_P[i].z);
        const int n = Physics::raycastAll(origem, Vec3::down(), toques, 2.5f, Physics::kDefaultMask, Triggers::Ignore);
        float chao = Chao;
        for (int h = 0; h < n; ++h) {
            const RayHit& toque = toques[h];
            if (!toque.collider || toque.collider->body()) continue;
            const Transform& t = *toque.collider->transform();
            if (toque.collider->object()->get<onfoot::CharacterMotor>()) continue;
            if (maquina && (&t == maquina || t.isChildOf(maquina))) continue;
            chao = toque.point.y;
            break;
        }
        m_ChaoDe[i] = chao;
    }
    // The end points cast no ray, yet Desenhar interpolates between neighbouring heights, so they
    // borrow the nearest measured one.
    m_ChaoDe[0] = m_ChaoDe[1];
    m_ChaoDe[k_Ultimo] = m_ChaoDe[k_Ultimo - 1];
}

void MangueiraDaLavadora::onLateUpdate() {
    int64_t bytes = 0;
    const int64_t t0 = CronometroDoLavaRapido::Comecar(bytes);
    const Finally parar([t0, bytes] { CronometroDoLavaRapido::Parar(t0, bytes); });
    Quadro();
}

void MangueiraDaLavadora::Quadro() {
    if (!Saida || !Ponta || !m_Malha) return;
    const Vec3 saida = Saida->position(), ponta = Ponta->position();
    const Ref<Camera> camera = Camera::main();
    // 4900 is 70 squared. Past that distance from the exit the hose is hidden and its points stay
    // frozen.
    const bool visivel = !camera || (camera->transform()->position() - saida).lengthSquared() < 4900;
    if (m_Desenho && m_Desenho->enabled() != visivel) m_Desenho->setEnabled(visivel);
    if (!visivel) return;
    if (!m_Iniciada || (m_P[k_Ultimo] - ponta).lengthSquared() > 9) Iniciar();
    // The cap keeps one long frame from turning into a huge gravity step, and a zero step, as when
    // time is stopped, changes nothing.
    const float h = std::min(Time::delta(), 1.f / 30);
    if (h <= 0) return;
    const bool parado =
        (saida - m_SaidaAntes).lengthSquared() < 0.000001f && (ponta - m_PontaAntes).lengthSquared() < 0.000001f;
    m_SaidaAntes = saida;
    m_PontaAntes = ponta;
    if (m_Parada) {
        if (parado) return;
        m_Parada = false;
        m_AssentadaDesde = -1;
    }
    // Ends 4 apart ask for 4 * 1.18 + 1.2 = 5.92 of hose. The length in use creeps there at 4 per
    // second, so a quick tip does not jerk the chain.
    const float querido = std::clamp((saida - ponta).length() * 1.18f + 1.2f, 2.5f, Maximo);
    m_Solto = math::moveTowards(m_Solto, querido, 4 * h);
    if (Time::now() >= m_ProximoChao) {
        m_ProximoChao = Time::now() + 0.1f;
        MedirOChao();
    }
    const float L = m_Solto / k_Ultimo;
    const Vec3 g = Physics::gravity();
    for (int i = 1; i < k_Ultimo; ++i) {
        // Speed is not stored: it is the difference between the last two positions, so every
        // correction made below also changes the next frame's motion.
        Vec3 v = (m_P[i] - m_Antes[i]) * 0.97f;
        if (m_P[i].y <= m_ChaoDe[i] + Raio + 0.004f) {
            v.x *= 0.7f;
            v.z *= 0.7f;
        }
        m_Antes[i] = m_P[i];
        m_P[i] = m_P[i] + v + g * (h * h);
    }
    m_P[0] = saida;
    m_P[k_Ultimo] = ponta;
    for (int passo = 0; passo < k_Iteracoes; ++passo) {
        for (int j = 0; j < k_Ultimo; ++j) {
            const Vec3 e = m_P[j + 1] - m_P[j];
            const float d = e.length();
            if (d < 0.00001f) continue;
            // c is the excess over the rest length L. The two ends are pinned, so their neighbours
            // take the whole correction while inner pairs share it.
            const Vec3 c = e * ((d - L) / d);
            if (j == 0)
                m_P[1] = m_P[1] - c;
            else if (j == k_Ultimo - 1)
                m_P[j] = m_P[j] + c;
            else {
                m_P[j] = m_P[j] + c * 0.5f;
                m_P[j + 1] = m_P[j + 1] - c * 0.5f;
            }
        }
        for (int k = 0; k < k_Ultimo - 1; ++k) {
            const Vec3 e = m_P[k + 2] - m_P[k];
            const float d = e.length();
            // Points two apart would be 2 * L apart on a straight hose. Pushing them out to at
            // least 1.6 * L limits how sharply it can fold.
            if (d >= 1.6f * L || d < 0.00001f) continue;
            const Vec3 c = e * ((d - 1.6f * L) / d);
            if (k == 0)
                m_P[2] = m_P[2] - c;
            else if (k == k_Ultimo - 2)
                m_P[k_Ultimo - 2] = m_P[k_Ultimo - 2] + c;
            else {
                m_P[k] = m_P[k] + c * 0.5f;
                m_P[k + 2] = m_P[k + 2] - c * 0.5f;
            }
        }
        for (int i = 1; i < k_Ultimo; ++i) {
            if (Empurrar) m_P[i] = Empurrar(m_P[i]);
            // The ground comes last in each pass, so neither the spacing nor Empurrar can leave a
            // point under it.
            m_P[i].y = std::max(m_P[i].y, m_ChaoDe[i] + Raio);
        }
    }
    Desenhar();
    float m = 0;
    for (int i = 1; i < k_Ultimo; ++i) m = std::max(m, (m_P[i] - m_Antes[i]).lengthSquared());
    // The limit is 0.0005 squared. Both ends and all inner points must stay this still for over a
    // second before the hose parks.
    if (parado && m < 0.00000025f) {
        if (m_AssentadaDesde < 0)
            m_AssentadaDesde = Time::now();
        else if (Time::now() - m_AssentadaDesde > 1)
            m_Parada = true;
    } else {
        m_AssentadaDesde = -1;
    }
}

void MangueiraDaLavadora::Desenhar() {
    auto& curva = m_Curva;
    for (int i = 0; i < k_Ultimo; ++i) {
        const Vec3 p0 = m_P[std::max(i - 1, 0)], p1 = m_P[i], p2 = m_P[i + 1], p3 = m_P[std::min(i + 2, k_Ultimo)];
        for (int j = 0; j < k_Sub; ++j) {
            const float t = static_cast<float>(j) / k_Sub;
            Vec3 c = CatmullRom(p0, p1, p2, p3, t);
            c.y = std::max(c.y, m_ChaoDe[i] + (m_ChaoDe[i + 1] - m_ChaoDe[i]) * t + Raio);
            curva[i * k_Sub + j] = c;
        }
    }
    curva[k_Curva - 1] = m_P[k_Ultimo];

    MeshData& dados = m_Malha->editVertices(0, k_Vertices);
    Vec3 N, menor = curva[0], maior = curva[0];
    float s = 0;
    for (int k = 0; k < k_Curva; ++k) {
        if (k > 0) s += (curva[k] - curva[k - 1]).length();
        menor = minEach(menor, curva[k]);
        maior = maxEach(maior, curva[k]);
        Vec3 T = curva[std::min(k + 1, k_Curva - 1)] - curva[std::max(k - 1, 0)];
        if (T.lengthSquared() < 1e-8f) T = Vec3::forward();
        T = Normalizar(T);
        if (k == 0) {
            N = Normalizar(cross(T, std::abs(T.y) < 0.95f ? Vec3::up() : Vec3::right()));
        } else {
            // Carrying the previous ring's N along, less its part along T, keeps the tube from
            // twisting between rings.
            N = N - T * dot(N, T);
            if (N.lengthSquared() < 0.000001f) N = cross(T, Vec3::up());
            N = Normalizar(N);
        }
        const Vec3 B = cross(T, N);
        for (int j = 0; j < k_PorAnel; ++j) {
            const float a = j * 45.f * math::kDegToRad;
            const Vec3 radial = N * std::cos(a) + B * std::sin(a);
            const int v = k * k_PorAnel + j;
            dados.positions[v] = curva[k] + radial * Raio;
            dados.normals[v] = radial;
            dados.uvs[v] = Vec2(j * 0.125f, s / k_MetrosPorTextura);
        }
    }
    const Vec3 folga = Vec3::one() * (2 * Raio);
    m_Malha->setBounds(Bounds::fromMinMax(menor - folga, maior + folga));
}

void MangueiraDaLavadora::onDestroy() {
    m_Malha = nullptr;
}

} // namespace KelsaLavaRapido
