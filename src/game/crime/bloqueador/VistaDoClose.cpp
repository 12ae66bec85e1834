// The close-up's clear view: the device is raised before his chest, and a bike he stands at may have a mirror or a
// lever just there. What of a vehicle beside him lies between the close-up and the device or his hands is left out of
// that camera's picture alone, and drawn as ever by every other.

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/crime/BloqueadorDeSinal.h"
#include "game/crime/CloseDoBloqueador.h"
#include "game/crime/ModeloDoBloqueador.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaBloqueador {

using KelsaVeiculos::VeiculoDaGaragem;

namespace {

/// Vehicles whose centre is farther from him cannot reach into his hold.
constexpr float k_PertoDoJogador = 4;

/// Where a segment from `de` of length `ate` along `dir` crosses the triangle, either face.
bool Cruza(Vec3 de, Vec3 dir, float ate, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = cross(dir, e2);
    const float det = dot(e1, p);
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1 / det;
    const Vec3 s = de - a;
    const float u = dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const Vec3 q = cross(s, e1);
    const float v = dot(dir, q) * inv;
    if (v < 0 || u + v > 1) return false;
    const float t = dot(e2, q) * inv;
    return t > 0 && t < ate;
}

/// Whether the renderer's surface crosses the segment, in its own space; its box alone when its mesh keeps no
/// vertices.
bool Tapa(const MeshRenderer& r, Vec3 de, Vec3 para) {
    const Mat4 local = r.transform()->worldToLocal();
    const Vec3 a = local.transformPoint(de), b = local.transformPoint(para);
    const float ate = distance(a, b);
    if (ate < 1e-5f) return false;
    const Ray raio(a, b - a);
    const std::optional<float> entra = r.localBounds().raycast(raio);
    if (!entra || *entra > ate) return false;
    const Asset<Mesh> malha = r.mesh();
    if (!malha || malha->verticesReleased()) return true;
    const std::vector<Vec3>& v = malha->positions();
    for (int sub = 0; sub < malha->subMeshCount(); ++sub) {
        const std::vector<uint32_t>& t = malha->triangles(sub);
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            if (Cruza(raio.origin, raio.direction, ate, v[t[i]], v[t[i + 1]], v[t[i + 2]])) return true;
    }
    return false;
}

} // namespace

void BloqueadorDeSinal::onEnable() {
    Camera::beforeDraw.add(this, &BloqueadorDeSinal::AntesDoClose);
    Camera::afterDraw.add(this, &BloqueadorDeSinal::DepoisDoClose);
}

void BloqueadorDeSinal::onDisable() {
    Camera::beforeDraw.remove(this, &BloqueadorDeSinal::AntesDoClose);
    Camera::afterDraw.remove(this, &BloqueadorDeSinal::DepoisDoClose);
    m_Tapam.clear();
}

void BloqueadorDeSinal::AcharOQueTapa() {
    m_Tapam.clear();
    if (!m_Close || !m_Modelo || !m_Jogador) return;
    const Ref<Camera> camera = m_Close->CameraDoClose();
    if (!camera) return;
    // From where the close-up starts and from where it comes to rest, as near again along the same line.
    const Ref<Transform> aparelho = m_Modelo->transform();
    const Vec3 inicio = camera->transform()->position();
    const Vec3 mira = aparelho->position() - aparelho->up() * 0.015f;
    const std::array<Vec3, 2> olhos{inicio, mira + (inicio - mira) / 1.6f};

    // Points of the device's faces that look toward the close-up, and of his forearms and hands.
    std::array<Vec3, 64> alvos;
    size_t n = 0;
    const Vec3& meia = ModeloDoBloqueador::MeiaCaixa;
    const Vec3 olhoLocal = aparelho->inverseTransformPoint(inicio);
    for (int eixo = 0; eixo < 3; ++eixo) {
        const float lado = olhoLocal[eixo] >= 0 ? 1.0f : -1.0f;
        const int a = (eixo + 1) % 3, b = (eixo + 2) % 3;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                Vec3 p;
                p[eixo] = lado * meia[eixo];
                p[a] = meia[a] * (i * 0.5f - 0.75f);
                p[b] = meia[b] * (j * 0.5f - 0.75f);
                alvos[n++] = aparelho->transformPoint(p);
            }
    }
    const auto segmento = [&](const Ref<Transform>& de, const Ref<Transform>& ate, int pontos) {
        if (!de || !ate) return;
        for (int i = 0; i < pontos && n < alvos.size(); ++i)
            alvos[n++] = lerp(de->position(), ate->position(), float(i + 1) / float(pontos));
    };
    segmento(m_CotoveloE, m_MaoE, 4);
    segmento(m_CotoveloD, m_MaoD, 4);
    segmento(m_MaoE, m_DedosE[8], 2);
    segmento(m_MaoD, m_DedosD[8], 2);

    const Vec3 aqui = m_Jogador->transform()->position();
    for (const Ref<VeiculoDaGaragem>& v : VeiculoDaGaragem::Todos()) {
        if (!v || !v->isActiveAndEnabled() || distance(v->Centro(), aqui) > k_PertoDoJogador) continue;
        for (const Ref<MeshRenderer>& r : v->object()->getAllInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || r->isForcedOff()) continue;
            for (size_t i = 0; i < 2 * n; ++i)
                if (Tapa(*r, olhos[i / n], alvos[i % n])) {
                    m_Tapam.push_back(r);
                    break;
                }
        }
    }
    m_Apagados.reserve(m_Tapam.size());
}

void BloqueadorDeSinal::AntesDoClose(Camera& camera) {
    if (m_Tapam.empty() || !m_Close || camera.object() != m_Close->object()) return;
    for (const Ref<Renderer>& r : m_Tapam)
        if (r && !r->isForcedOff()) {
            r->setForcedOff(true);
            m_Apagados.push_back(r);
        }
}

void BloqueadorDeSinal::DepoisDoClose(Camera&) {
    for (const Ref<Renderer>& r : m_Apagados)
        if (r) r->setForcedOff(false);
    m_Apagados.clear();
}

} // namespace KelsaBloqueador
