/*
 * Drives speaker cones from the bass level of a stereo. Preparar finds the cones and records a
 * rest pose and a measured front for each; onLateUpdate asks Som for the stereo, turns its Grave
 * into a distance and places each cone from its rest pose, never from the last frame's, so errors
 * do not add up. A cone with enough depth is stretched along its own axis, a flat one slides along
 * its front. Distances are in world units and are divided by the parent's scale before they reach
 * a local transform.
 */
#include "game/workshop/stereo/AltoFalante.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaSomAutomotivo {
namespace {

float Componente(Vec3 v, int eixo) {
    return eixo == 0 ? v.x : eixo == 1 ? v.y : v.z;
}

void PorComponente(Vec3& v, int eixo, float valor) {
    (eixo == 0 ? v.x : eixo == 1 ? v.y : v.z) = valor;
}

/// The unit axis of the largest component, with its sign; ties go to x, then y.
Vec3 EixoDominante(Vec3 v) {
    const Vec3 a(std::abs(v.x), std::abs(v.y), std::abs(v.z));
    if (a.x >= a.y && a.x >= a.z) return {v.x < 0 ? -1.0f : 1.0f, 0, 0};
    if (a.y >= a.z) return {0, v.y < 0 ? -1.0f : 1.0f, 0};
    return {0, 0, v.z < 0 ? -1.0f : 1.0f};
}

Asset<Mesh> MalhaDe(const Transform& t) {
    const Ref<Renderer> r = t.get<Renderer>();
    return r ? r->mesh() : nullptr;
}

// Averages the parent's three absolute scales, so an uneven parent gives an approximate factor: 1,
// 1 and 4 count as 2. A missing parent, or one scaled to almost nothing, counts as 1, because
// onLateUpdate divides by the result.
float EscalaDoPai(const Transform& cone) {
    const Ref<Transform> pai = cone.parent();
    if (!pai) return 1;
    const Vec3 s = pai->worldScale();
    const float media = (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3;
    return media > 1e-6f ? media : 1;
}

/// A centre in the cone's own mesh space, carried into its parent's frame by its rest pose.
Vec3 NoPai(const Transform& t, Vec3 centro, Vec3 escala) {
    return t.localPosition() + t.localRotation() * (centro * escala);
}

Vec3 MedirFrente(const Transform& cone, Vec3 escala) {
    const Asset<Mesh> malha = MalhaDe(cone);
    Ref<Transform> aro;
    // The rim is matched by the cone's suffix: "Cone_L" looks for "Aro_L" first, and falls back to
    // a plain "Aro" beside it.
    if (const Ref<Transform> pai = cone.parent()) {
        const std::string& nome = cone.object()->name();
        if (nome.size() > 4) aro = pai->find("Aro" + nome.substr(4));
        if (!aro) aro = pai->find("Aro");
    }
    // Offsets shorter than 1% of the scaled mesh's diagonal say nothing about direction. The limit
    // is squared to compare with lengthSquared, and its floor keeps a degenerate mesh from
    // accepting a zero offset.
    float limiar = 0;
    if (malha) limiar = std::max(std::pow((malha->bounds().size() * escala).length() * 0.01f, 2.0f), 1e-14f);
    const Asset<Mesh> malhaDoAro = aro ? MalhaDe(*aro) : nullptr;
    if (malha && malhaDoAro) {
        // The front is where the rim lies as seen from the cone's centre. Without a usable rim,
        // the direction from the mesh centre to the pivot is taken instead, and +Z when that is
        // too short as well.
        const Vec3 desvio =
            NoPai(*aro, malhaDoAro->bounds().center, aro->localScale()) - NoPai(cone, malha->bounds().center, escala);
        if (desvio.lengthSquared() > limiar) return EixoDominante(desvio);
    }
    if (malha) {
        const Vec3 desvio = cone.localPosition() - NoPai(cone, malha->bounds().center, escala);
        if (desvio.lengthSquared() > limiar) return EixoDominante(desvio);
    }
    return {0, 0, 1};
}

} // namespace

float AltoFalante::Tremida() {
    const std::uint32_t f = std::uint32_t(Time::frameCount());
    // Hashes the frame number and keeps the top 24 bits, which gives a value from 0 up to just
    // under 1. Speakers that ask in the same frame therefore shake alike, with no state to keep.
    const float h = float((std::uint32_t(std::uint64_t(f) * 2654435761u) >> 8)) / float(1 << 24);
    const float valor = 0.6f + 0.4f * h;
    return f % 2 ? -valor : valor;
}

void AltoFalante::SetIntensidade(float intensidade) {
    m_Intensidade = std::clamp(intensidade, 0.0f, 3.0f);
}

std::vector<Ref<Transform>> AltoFalante::AcharTransformsDeCone() {
    std::vector<Ref<Transform>> achados;
    std::vector<Ref<Transform>> pilha(transform()->children().begin(), transform()->children().end());
    // The stack pops from its end, so siblings go in reversed to come out in hierarchy order. That
    // keeps the cone order stable, which the list comparison in CapturarRepouso depends on.
    std::ranges::reverse(pilha);
    while (!pilha.empty()) {
        const Ref<Transform> t = pilha.back();
        pilha.pop_back();
        const std::string& nome = t->object()->name();
        // A cone belongs to its nearest speaker above, so one nested under another speaker is left
        // to that one.
        if ((nome == "Cone" || nome.starts_with("Cone_")) &&
            t->getInParent<AltoFalante>(Inactive::Include) == Ref<AltoFalante>(this))
            achados.push_back(t);
        for (auto filho = t->children().rbegin(); filho != t->children().rend(); ++filho) pilha.push_back(*filho);
    }
    return achados;
}

void AltoFalante::onCreate() {
    Preparar();
}

void AltoFalante::Preparar() {
    m_Cones.clear();
    for (const Ref<Transform>& t : AcharTransformsDeCone()) {
        Cone cone{.T = t, .Posicao = t->localPosition(), .Escala = t->localScale()};
        // A stored rest pose wins over the current one and is put back on the transform before
        // MedirCone, which reads the live position. The three saved lists are parallel, hence the
        // index checks against the other two.
        const auto salvo = std::ranges::find(m_ConesSalvos, t);
        const size_t i = size_t(salvo - m_ConesSalvos.begin());
        if (salvo != m_ConesSalvos.end() && i < m_PosicaoSalva.size() && i < m_EscalaSalva.size()) {
            cone.Posicao = m_PosicaoSalva[i];
            cone.Escala = m_EscalaSalva[i];
            t->setLocalPosition(cone.Posicao);
            t->setLocalScale(cone.Escala);
        }
        MedirCone(cone);
        m_Cones.push_back(cone);
    }
}

void AltoFalante::MedirCone(Cone& cone) {
    const Transform& t = *cone.T;
    cone.Frente = MedirFrente(t, cone.Escala);
    // The front is turned from the parent's frame into the cone's own, because local scale acts on
    // the cone's own axes.
    const Vec3 propria = t.localRotation().inverse() * cone.Frente;
    const Vec3 a(std::abs(propria.x), std::abs(propria.y), std::abs(propria.z));
    cone.Eixo = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
    cone.Profundidade = 0;
    if (const Asset<Mesh> malha = MalhaDe(t)) {
        const float c = Componente(malha->bounds().center, cone.Eixo);
        const float e = Componente(malha->bounds().extents, cone.Eixo);
        // This is how far the mesh reaches behind the pivot, away from the front. With centre
        // -0.04, extent 0.05 and a positive front it is 0.09. A mesh that reaches less than
        // k_ProfundidadeMin in world units keeps 0 and is moved, not stretched.
        const float profundidade =
            (Componente(propria, cone.Eixo) >= 0 ? e - c : c + e) * std::abs(Componente(cone.Escala, cone.Eixo));
        if (profundidade * EscalaDoPai(t) >= k_ProfundidadeMin) cone.Profundidade = profundidade;
    }
}

float AltoFalante::MedirProfundidade(Ref<Transform> cone) {
    if (!cone) return 0;
    const Ref<AltoFalante> dono = cone->getInParent<AltoFalante>(Inactive::Include);
    Cone medido{.T = cone, .Posicao = cone->localPosition(), .Escala = cone->localScale()};
    if (dono) dono->MedirCone(medido);
    return medido.Profundidade * EscalaDoPai(*cone);
}

// Takes the transforms as they stand, so the cones must be at rest when it is called. m_Cones
// keeps its old poses until Preparar runs again.
bool AltoFalante::CapturarRepouso() {
    std::vector<Ref<Transform>> cones;
    std::vector<Vec3> posicoes, escalas;
    for (const Cone& cone : m_Cones) {
        if (!cone.T) continue;
        cones.push_back(cone.T);
        posicoes.push_back(cone.T->localPosition());
        escalas.push_back(cone.T->localScale());
    }
    if (cones == m_ConesSalvos && posicoes == m_PosicaoSalva && escalas == m_EscalaSalva) return false;
    m_ConesSalvos = std::move(cones);
    m_PosicaoSalva = std::move(posicoes);
    m_EscalaSalva = std::move(escalas);
    return true;
}

void AltoFalante::onEnable() {
    m_ProximaBusca = 0;
}

void AltoFalante::onDisable() {
    Repousar();
}

void AltoFalante::onParentChanged() {
    m_Achado = nullptr;
    m_ProximaBusca = 0;
}

void AltoFalante::Repousar() {
    for (const Cone& cone : m_Cones) {
        if (!cone.T) continue;
        cone.T->setLocalPosition(cone.Posicao);
        cone.T->setLocalScale(cone.Escala);
    }
}

// Climbs to the nearest ancestor that holds more than one speaker, so that a group of loose
// speakers shares one stereo. The climb ends at the first ancestor farther than k_DistanciaDoDono,
// and the speaker then hosts the stereo itself.
Ref<SceneObject> AltoFalante::HospedeDoSom() {
    const Vec3 aqui = transform()->position();
    for (Ref<Transform> t = transform()->parent(); t; t = t->parent()) {
        if ((t->position() - aqui).length() > k_DistanciaDoDono) break;
        if (t->getAllInChildren<AltoFalante>(Inactive::Include).size() > 1) return t->object();
    }
    return object();
}

Ref<SomAutomotivo> AltoFalante::Som() {
    // The found stereo is reused while it is active and, unless m_Som was set by hand, still on
    // this speaker's vehicle.
    if (m_Achado && m_Achado->isActiveAndEnabled() && (m_Som || m_Achado->Veiculo() == m_MeuVeiculo))
        return m_Achado->Principal();
    m_Achado = nullptr;
    // A new search walks the hierarchy, so it runs at most once per second of real time. Until
    // then the speaker has no stereo and its cones rest; onEnable and onParentChanged zero the
    // time to search at once.
    const double agora = Time::unscaledNowPrecise();
    if (agora < m_ProximaBusca) return nullptr;
    m_ProximaBusca = agora + 1;

    m_MeuVeiculo = SomAutomotivo::VeiculoDe(object());
    // The order of preference is m_Som or a stereo above, then the vehicle's main one if that is
    // missing or inactive, then one anywhere in the vehicle, even inactive. Only when nothing at
    // all is found is a stereo created.
    Ref<SomAutomotivo> candidato = m_Som ? m_Som : getInParent<SomAutomotivo>(Inactive::Include);
    if ((!candidato || !candidato->isActiveAndEnabled()) && m_MeuVeiculo)
        if (const Ref<SomAutomotivo> principal = SomAutomotivo::DoVeiculo(m_MeuVeiculo)) candidato = principal;
    if (!candidato && m_MeuVeiculo)
        candidato = m_MeuVeiculo->transform()->getInChildren<SomAutomotivo>(Inactive::Include);
    if (!candidato && m_CriarSomSeNaoHouver) {
        const Ref<SceneObject> hospede = m_MeuVeiculo ? object() : HospedeDoSom();
        candidato = hospede->transform()->getOrAdd<SomAutomotivo>();
    }
    m_Achado = candidato;
    return candidato && candidato->isActiveAndEnabled() ? candidato->Principal() : nullptr;
}

void AltoFalante::onLateUpdate() {
    if (m_Cones.empty()) return;
    const Ref<SomAutomotivo> som = Som();
    const float g = som ? som->Grave() : 0;
    // With the default travel and shake, a bass of 1 and a shake of 0.8, the distance is 0.015 +
    // 0.012 * 0.8 = 0.0246; on the next frame, at -0.8, it is 0.0054.
    float d = g * m_Intensidade * (m_Curso + m_Tremida * Tremida());
    if (m_Inverter) d = -d;
    for (const Cone& cone : m_Cones) {
        if (!cone.T) continue;
        const float p = EscalaDoPai(*cone.T);
        if (cone.Profundidade > 0) {
            // Scaling about the pivot carries the back of the mesh forward by d: with depth 0.1, d
            // 0.02 and parent scale 1, the factor is 0.8 and the back goes from -0.1 to -0.08. The
            // clamp keeps a strong bass from flattening the cone or turning it inside out.
            const float f = std::clamp(1 - d / (cone.Profundidade * p), k_EscalaMin, k_EscalaMax);
            Vec3 escala = cone.Escala;
            PorComponente(escala, cone.Eixo, Componente(escala, cone.Eixo) * f);
            cone.T->setLocalScale(escala);
        } else {
            cone.T->setLocalPosition(cone.Posicao + cone.Frente * (d / p));
        }
    }
}

} // namespace KelsaSomAutomotivo
