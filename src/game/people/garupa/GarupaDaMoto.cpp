/*
 * Works out where a passenger sits on a motorcycle and answers live questions about the bike and
 * its rider. De measures the bike's length first, then Medir turns the bike's and both bodies'
 * measures into hip, foot and rotation values local to the leaning frame; DefinirGarupa measures
 * again for another passenger. The query methods convert those stored values to world space when
 * called, so they follow the moving bike. Others plan the walk around it, or read the rider's
 * bones while he is posed.
 */
#include "game/people/garupa/GarupaDaMoto.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"

#include <cmath>
#include <unordered_map>

namespace KelsaUber {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
// Also marks a length not yet measured: minus infinity for the tail, plus infinity for the front.
constexpr float kInfinito = std::numeric_limits<float>::infinity();

/// Seat side drops by bike, frame scale and 2 cm of hip: the vertex scan is costly.
Static<std::unordered_map<std::string, float>> s_Rebaixos;

bool Contem(const std::string& nome, std::string_view pedaco) {
    return nome.find(pedaco) != std::string::npos;
}

/// Signed angle from a to b about c, in degrees.
float AnguloComSinal(Vec3 a, Vec3 b, Vec3 c) {
    const float raiz = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (raiz < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    const float graus = std::acos(std::clamp(dot(a, b) / raiz, -1.f, 1.f)) * math::kRadToDeg;
    return dot(c, cross(a, b)) < 0 ? -graus : graus;
}

// Passes the renderer through only if it is active, enabled and has a mesh, so hidden parts do not
// count in the measurements.
Ref<MeshRenderer> Desenhavel(const Ref<MeshRenderer>& r) {
    return r && r->object()->activeInHierarchy() && r->enabled() && r->mesh() ? r : nullptr;
}

} // namespace

std::shared_ptr<GarupaDaMoto> GarupaDaMoto::De(RefDaMoto moto) {
    if (!moto || !moto->Controlador()) return nullptr;
    auto g = std::make_shared<GarupaDaMoto>();
    g->m_Moto = moto;
    const Brivo_Pro::BikeReferences& refs = moto->Controlador()->bikeReferences;
    g->m_Quadro = refs.LeanTransform ? refs.LeanTransform : moto->transform();
    g->m_Nivel = refs.Rotator ? refs.Rotator : moto->transform();
    g->m_Corpo = refs.BikeRb;
    g->m_AlvoPeEsquerdo = Achar(g->m_Quadro, "Left Foot Target");
    g->m_AlvoPeDireito = Achar(g->m_Quadro, "Right Foot Target");
    if (const MedidaDaMoto* medida = MedidasDaGarupa::Moto(moto)) g->m_Medida = *medida;
    // Must come before Medir, which needs the tail position to keep the hip on a bike without seat
    // measurements.
    g->MedirOComprimento();
    g->Medir();
    return g;
}

void GarupaDaMoto::ZerarRebaixos() {
    (*s_Rebaixos).clear();
}

// Depth-first search for an exact name, the root included; the first match wins.
Ref<Transform> GarupaDaMoto::Achar(Ref<Transform> raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (int i = 0; i < raiz->childCount(); ++i)
        if (Ref<Transform> achado = Achar(raiz->child(i), nome)) return achado;
    return nullptr;
}

// Factor from metres to the frame's local units: at a vertical scale of 0.5 it is 2, so 0.1 m
// becomes 0.2. The floor of 0.05 limits it to 20. Callers check m_Quadro first.
float GarupaDaMoto::K() const {
    return 1.f / std::max(std::abs(m_Quadro->worldScale().y), 0.05f);
}

void GarupaDaMoto::MedirOComprimento() {
    if (!m_Quadro) return;
    for (const Ref<MeshRenderer>& r : m_Quadro->getAllInChildren<MeshRenderer>()) {
        if (!Desenhavel(r)) continue;
        const Bounds caixa = r->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
            const float z = m_Quadro->inverseTransformPoint(r->transform()->transformPoint(caixa.corner(i))).z;
            // The first corner has to replace the marker outright: a minimum taken with minus
            // infinity would stay there, as would a maximum with plus infinity.
            m_TraseiraLocal = m_TraseiraLocal == -kInfinito ? z : std::min(m_TraseiraLocal, z);
            m_FrenteLocal = m_FrenteLocal == kInfinito ? z : std::max(m_FrenteLocal, z);
        }
    }
}

void GarupaDaMoto::MedirOPiloto() {
    Ref<Animator> animador = m_Moto ? m_Moto->AnimadorDoPiloto() : nullptr;
    if (!animador)
        animador = KelsaPersonagem::JogadorAtivo::AnimadorHumanoide(KelsaPersonagem::JogadorAtivo::Objeto().get());
    m_CorpoDoPiloto = MedidasDaGarupa::Skin(animador ? animador->object()->name() : std::string(), animador);
    // Set even when no animator was found, since Skin is then asked with an empty name.
    m_TemCorpoDoPiloto = true;
}

void GarupaDaMoto::DefinirGarupa(const std::string& skin, Ref<Animator> animador) {
    m_SkinDoGarupa = skin;
    m_AnimadorDoGarupa = animador;
    Medir();
}

// Everything stored here is local to the frame. With no frame or bike it returns early and leaves
// the earlier values in place.
void GarupaDaMoto::Medir() {
    if (!m_Quadro || !m_Moto) return;
    const Ref<Animator> piloto = m_Moto->AnimadorDoPiloto();
    const Ref<Transform> quadrisDoPiloto = piloto && piloto->isHumanoid() ? piloto->bone(HumanBone::Hips) : nullptr;
    // The hip bone marks the rider's place only while he is mounted; otherwise the seat point
    // stands in for it.
    const bool pelosQuadris = quadrisDoPiloto && m_Moto->Montado();
    float riderZ =
        m_Quadro->inverseTransformPoint(pelosQuadris ? quadrisDoPiloto->position() : m_Moto->PontoDoBancoParaManobra())
            .z;

    MedirOPiloto();
    m_CorpoDoGarupa = MedidasDaGarupa::Skin(m_SkinDoGarupa, m_AnimadorDoGarupa);
    m_TemCorpoDoGarupa = true;

    const float k = K();
    // Smallest distance between the two hips: the rider's depth behind, the passenger's depth in
    // front and a gap, in local units.
    const float folga = k * (m_CorpoDoPiloto.Traseiro + m_CorpoDoGarupa.Barriga + k_FolgaAtePiloto);
    float seatY = 0, hipZ = 0;
    if (Medida()) {
        const MedidaDaMoto& m = *m_Medida;
        if (!pelosQuadris) riderZ = m.ZDoPiloto;
        const float limite = riderZ - folga;
        const float l = k * m_CorpoDoGarupa.Traseiro;
        const float minZ = m.FimDoBanco + 0.7f * l;
        // The outer minimum gives the rider's clearance priority: on a short seat the hip may lie
        // behind minZ, but not ahead of limite.
        const float inicio = std::min(std::max(m.ZDoGarupa, minZ), limite);
        // Forward from the back of the seat, to the front edge of a raised pillion pad.
        float z = inicio;
        float ultimo = inicio;
        bool achou = false;
        // Computing z from the index avoids accumulated rounding, and the small tolerance lets
        // limite itself be tried. The body runs at least once, because inicio never exceeds
        // limite.
        for (int i = 0; (z = inicio + 0.01f * float(i)) <= limite + 0.0001f; ++i) {
            ultimo = z;
            const float perto = m.BaixoEntre(z - 0.06f * k, z);
            const float longe = m.BaixoEntre(z - 0.11f * k, z - 0.05f * k);
            // An edge is where the seat just behind z lies more than 2.5 cm lower than the stretch
            // further back. NaN on either side means there is no height to compare.
            if (!std::isnan(perto) && !std::isnan(longe) && longe - perto > 0.025f * k) {
                achou = true;
                break;
            }
        }
        // With k at 1, a start of -0.30, minZ of -0.35 and limite of -0.20, an edge found at -0.25
        // puts the hip at -0.29, 4 cm behind it. Without an edge the hip moves up to about -0.20,
        // close behind the rider.
        hipZ = achou ? std::min(std::max({std::min(m.ZDoGarupa, limite), ultimo - 0.04f * k, minZ}), limite)
                     : std::min(std::max(ultimo, minZ), limite);
        const float topo = m.TopoEntre(hipZ - 0.8f * l, hipZ);
        // The top is taken under the passenger's seat area, from the hip back, then lowered for
        // sloping sides. If that stretch has no height, the bike's general pillion height is used.
        seatY = !std::isnan(topo) ? topo - RebaixoDosLados(hipZ - 0.8f * l, hipZ, topo) : m.AssentoDoGarupa;
    } else {
        const float acima = Ajuste(m_Moto->object()->name());
        seatY =
            m_Quadro->inverseTransformPoint(m_Moto->PontoDoBancoParaManobra()).y - k * m_CorpoDoPiloto.Bunda + acima;
        hipZ = riderZ - folga;
        // Here the tail outranks the rider's clearance: a hip that would fall too near the end of
        // the bike is moved forward.
        if (m_TraseiraLocal != -kInfinito && !(riderZ - folga > m_TraseiraLocal + k_FolgaDaTraseira))
            hipZ = m_TraseiraLocal + k_FolgaDaTraseira;
    }
    m_QuadrilLocal = {0, seatY + k * m_CorpoDoGarupa.Bunda - k_Afunda * k, hipZ};
    const float hipY = m_QuadrilLocal.y;

    // Right after measuring, Giro matches the orientation of m_Nivel; from then on it turns with
    // the frame.
    m_GiroLocal = m_Quadro->rotation().inverse() * Quat::look(m_Nivel->forward(), m_Nivel->up());

    if (m_Medida && m_Medida->TemPedaleiraE && m_Medida->TemPedaleiraD) {
        // Scales the leg distances to the passenger's size: 0.14 gives 1, while 0.07 would give
        // 0.5 and is held at 0.7.
        const float c = std::clamp(m_CorpoDoGarupa.Bunda / 0.14f, 0.7f, 1.4f);
        const float kc = k * c;
        const float dentro = PeParaDentro(m_Medida->Id);
        const std::array<Vec3, 2> pedaleiras = {m_Medida->PedaleiraE, m_Medida->PedaleiraD};
        for (size_t i = 0; i < 2; ++i) {
            const Vec3 peg = pedaleiras[i];
            const float x = peg.x >= 0 ? peg.x - dentro : peg.x + dentro;
            // The foot sits slightly above the peg but within the leg's reach below the hip. With
            // kc at 1, hip at 0.9 and peg at 0.3, the wanted 0.37 lies inside 0.14 to 0.42 and is
            // kept.
            m_PeLocal[i] = {0.96f * x, std::clamp(peg.y + 0.07f * kc, hipY - 0.76f * kc, hipY - 0.48f * kc),
                            peg.z - 0.1f * kc};
            m_ApoioLocal[i] = {0.97f * x, peg.y, peg.z};
        }
        return;
    }
    int n = 0;
    float somaY = 0, somaX = 0;
    for (const Ref<Transform>& alvo : {m_AlvoPeEsquerdo, m_AlvoPeDireito}) {
        if (!alvo) continue;
        const Vec3 local = m_Quadro->inverseTransformPoint(alvo->position());
        ++n;
        somaY += local.y;
        // Absolute values, because the left and right targets have opposite signs and would cancel
        // out.
        somaX += std::abs(local.x);
    }
    const float meia = n == 0 ? 0.2f : std::max(k_PeAbre * somaX / float(n), 0.17f);
    const float y =
        std::clamp(n == 0 ? hipY - 0.7f : somaY / float(n) + k_PeAcima, hipY - k_PernaMaxima, hipY - k_PernaMinima);
    m_PeLocal = {Vec3{-meia, y, hipZ + k_PeFrente}, Vec3{meia, y, hipZ + k_PeFrente}};
    for (size_t i = 0; i < 2; ++i) m_ApoioLocal[i] = {m_PeLocal[i].x, y - 0.07f, hipZ + 0.13f};
}

float GarupaDaMoto::RebaixoDosLados(float z0, float z1, float topo) const {
    if (!m_Moto || !m_Quadro) return 0;
    // The hip position is rounded to 2 cm cells: -0.304 and -0.296 both give -15 and share one
    // scan.
    const std::string chave =
        fmt::format("{}|{:.3f}|{}", m_Moto->object()->name(), m_Quadro->worldScale().y, math::roundToInt(z1 * 50));
    if (const auto achado = (*s_Rebaixos).find(chave); achado != (*s_Rebaixos).end()) return achado->second;
    const float k = K();
    // Left outer, left inner, right inner, right outer.
    std::array<float, 4> faixas;
    faixas.fill(-kInfinito);
    for (const Ref<MeshRenderer>& r : m_Moto->getAllInChildren<MeshRenderer>()) {
        if (!Desenhavel(r) || r->mesh()->verticesReleased()) continue;
        // One combined matrix per mesh saves going through world space for each vertex.
        const Mat4 paraOQuadro = m_Quadro->worldToLocal() * r->transform()->localToWorld();
        for (const Vec3 v : r->mesh()->positions()) {
            const Vec3 p = paraOQuadro.transformPoint(v);
            // Parts standing clearly above the seat are left out, or they would pass for its
            // sides.
            if (p.z < z0 || p.z > z1 || p.y > topo + 0.05f * k) continue;
            const float w = std::abs(p.x) / k;
            if (w < 0.06f || w > 0.12f) continue;
            const size_t faixa = p.x < 0 ? (w < 0.09f ? 1 : 0) : (w < 0.09f ? 2 : 3);
            faixas[faixa] = std::max(faixas[faixa], p.y);
        }
    }
    int n = 0;
    float soma = 0;
    for (const float altura : faixas) {
        if (altura == -kInfinito) continue;
        ++n;
        soma += topo - altura;
    }
    // One band alone is too little evidence and gives no drop. With k at 1, band drops of 0.01,
    // 0.03, 0.01 and 0.03 average 0.02, and 60% of that lowers the seat by 0.012.
    const float rebaixo = n >= 2 ? std::clamp(0.6f * soma / float(n), 0.f, 0.02f * k) : 0.f;
    (*s_Rebaixos).emplace(chave, rebaixo);
    return rebaixo;
}

float GarupaDaMoto::Ajuste(const std::string& nome) {
    if (nome.empty()) return k_Acima;
    const std::string n = text::lower(nome);
    // The first matching group wins. "r1" is also part of "r1250", which belongs to the next
    // group, so it is excluded here.
    if (Contem(n, "s1000") || (Contem(n, "r1") && !Contem(n, "r1250")) || Contem(n, "cbr") || Contem(n, "ninja") ||
        Contem(n, "hornet"))
        return 0.12f;
    for (const char* alta : {"xre", "tiger", "r1250", "gs", "bros", "lander", "africa"})
        if (Contem(n, alta)) return 0.06f;
    if (Contem(n, "pop") || Contem(n, "biz")) return 0.04f;
    return k_Acima;
}

// Compares the whole id, unlike Ajuste, which looks for fragments of the name.
float GarupaDaMoto::PeParaDentro(const std::string& id) {
    const std::string n = text::lower(id);
    if (n == "mt07") return 0.044f;
    if (n == "africatwin") return 0.08f;
    return 0;
}

bool GarupaDaMoto::Valida() const {
    return m_Moto && m_Quadro && m_Moto->isActiveAndEnabled();
}

Vec3 GarupaDaMoto::Quadril() const {
    return m_Quadro ? m_Quadro->transformPoint(m_QuadrilLocal) : Vec3{};
}

Quat GarupaDaMoto::Giro() const {
    return m_Quadro ? m_Quadro->rotation() * m_GiroLocal : Quat::identity();
}

Vec3 GarupaDaMoto::FrentePlana() const {
    Vec3 f = Giro() * Vec3::forward();
    f.y = 0;
    // With the bike pointing almost straight up or down, too little of the direction is left to
    // normalize, so world forward is used.
    return f.lengthSquared() <= 0.0001f ? Vec3::forward() : f.normalized();
}

Vec3 GarupaDaMoto::DireitaPlana() const {
    const Vec3 f = FrentePlana();
    // A quarter turn on the ground plane: forward (0, 0, 1) gives right (1, 0, 0), still of unit
    // length.
    return {f.z, 0, -f.x};
}

// Side 0 counts as right, here and in ApoioDoPe.
Vec3 GarupaDaMoto::Pedaleira(int lado) const {
    return m_Quadro ? m_Quadro->transformPoint(m_PeLocal[lado >= 0 ? 1 : 0]) : Vec3{};
}

Vec3 GarupaDaMoto::ApoioDoPe(int lado) const {
    return m_Quadro ? m_Quadro->transformPoint(m_ApoioLocal[lado >= 0 ? 1 : 0]) : Vec3{};
}

Vec3 GarupaDaMoto::PeDeSubir(int lado) {
    const Vec3 ponto = lado < 0 ? Quadril() - DireitaPlana() * k_LadoEsquerdo + FrentePlana() * k_FrenteEsquerda
                                : Quadril() + DireitaPlana() * k_LadoDireito + FrentePlana() * k_FrenteDireita;
    return Chao(ponto);
}

Vec3 GarupaDaMoto::PeDeDescer() {
    return Chao(Quadril());
}

Vec3 GarupaDaMoto::Chao(Vec3 p) {
    const int n = Physics::raycastAll(p + Vec3::up(), Vec3::down(), m_Toques, 4, ~Layers::bit(2), Triggers::Ignore);
    float melhor = kInfinito;
    float altura = p.y - 0.9f;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Toques[size_t(i)];
        // Only the static world: never the bike or a car.
        if (!toque.collider || toque.collider->body() || toque.distance >= melhor) continue;
        melhor = toque.distance;
        altura = toque.point.y;
    }
    return {p.x, altura, p.z};
}

int GarupaDaMoto::LadoDe(Vec3 p, float zonaMorta) const {
    const float s = dot(p - Quadril(), DireitaPlana());
    return s > zonaMorta ? 1 : s < -zonaMorta ? -1 : 0;
}

// Clips the segment against the four box sides, narrowing the part inside to t0..t1. From (-2, 0)
// to (2, 0) through a box of half-size 1, that is 0.25 to 0.75. The strict comparison at the end
// means touching a corner is not a crossing.
bool GarupaDaMoto::Corta(Vec2 a, Vec2 b, Vec2 min, Vec2 max) {
    const Vec2 d = b - a;
    const std::array<std::pair<float, float>, 4> pares = {
        std::pair{-d.x, a.x - min.x}, {d.x, max.x - a.x}, {-d.y, a.y - min.y}, {d.y, max.y - a.y}};
    float t0 = 0, t1 = 1;
    for (const auto& [p, q] : pares) {
        if (std::abs(p) < 0.000001f) {
            if (q < 0) return false;
            continue;
        }
        const float r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    return t0 < t1;
}

// Gives the destination itself when the straight path misses the bike, otherwise a single corner
// to walk to first. Works in a flat plane centred on the hip, with x to the right and y forwards.
Vec3 GarupaDaMoto::Contornar(Vec3 de, Vec3 para) const {
    if (!m_Quadro) return para;
    const Vec3 origem = Quadril();
    const Vec3 f = FrentePlana();
    Vec3 r = DireitaPlana();
    r.y = 0;
    const auto coordenadas = [&](Vec3 p) { return Vec2(dot(p - origem, r), dot(p - origem, f)); };
    const Vec2 a = coordenadas(de);
    const Vec2 b = coordenadas(para);
    const float d = std::max(m_Quadro->worldScale().z, 0.5f);
    const bool medida = m_TraseiraLocal != -kInfinito && m_FrenteLocal != kInfinito;
    const float tras = medida ? (m_TraseiraLocal - m_QuadrilLocal.z) * d - k_PontaFolga : -1.47f;
    const float frente = medida ? (m_FrenteLocal - m_QuadrilLocal.z) * d + k_PontaFolga : 1.67f;
    if (!Corta(a, b, {-k_MeiaLargura, tras}, {k_MeiaLargura, frente})) return para;

    const float desvio = k_MeiaLargura + k_Folga;
    const auto sinal = [](float v) { return v < 0 ? -1.f : 1.f; };
    float t = -1, e = 0;
    if (a.y >= frente || a.y <= tras) {
        // From ahead or behind, go round on the destination's side; if that is nearly central, on
        // the walker's own side, and failing that on the left.
        t = std::abs(b.x) > 0.05f ? sinal(b.x) : std::abs(a.x) > 0.05f ? sinal(a.x) : -1.f;
        e = a.y >= frente ? frente + 0.25f : tras - 0.25f;
    } else {
        // Beside the bike he stays on his own side and takes whichever end makes the shorter path.
        t = std::abs(a.x) > 0.001f ? sinal(a.x) : -1.f;
        const auto caminho = [&](float ponta) {
            const Vec2 canto(desvio * t, ponta);
            return distance(a, canto) + distance(canto, b);
        };
        e = caminho(frente + 0.25f) <= caminho(tras - 0.25f) ? frente + 0.25f : tras - 0.25f;
    }
    Vec3 ponto = origem + r * (desvio * t) + f * e;
    ponto.y = de.y;
    return ponto;
}

// The animator is written only once the mount and weight tests pass, so callers may use it only on
// true.
bool GarupaDaMoto::PilotoPosado(Ref<Animator>& animador) const {
    if (!m_Moto || !m_Moto->Montado() || m_Moto->PesoDoPiloto() < 0.5f) return false;
    animador = m_Moto->AnimadorDoPiloto();
    return animador && animador->isHumanoid();
}

bool GarupaDaMoto::CinturaDoPiloto(Vec3& centro, Vec3& direita, Vec3& frente) const {
    // Set before the tests so that the outputs hold defined values on failure too.
    centro = {};
    direita = Vec3::right();
    frente = Vec3::forward();
    Ref<Animator> a;
    if (!PilotoPosado(a) || !m_Quadro) return false;
    const Ref<Transform> quadris = a->bone(HumanBone::Hips);
    if (!quadris) return false;
    const Ref<Transform> coluna = a->bone(HumanBone::Spine);
    const Ref<Transform> peito = a->bone(HumanBone::Chest);
    const Vec3 cima = m_Quadro->up();
    if (coluna && peito)
        centro = coluna->position() + (peito->position() - coluna->position()) * 0.85f;
    else if (coluna)
        centro = coluna->position() + cima * 0.12f;
    else
        centro = quadris->position() + cima * 0.25f;
    direita = m_Quadro->right();
    frente = m_Quadro->forward();
    const Ref<Transform> coxaE = a->bone(HumanBone::LeftUpperLeg);
    const Ref<Transform> coxaD = a->bone(HumanBone::RightUpperLeg);
    if (coxaE && coxaD) {
        const Vec3 v = projectOnPlane(coxaD->position() - coxaE->position(), cima);
        // Thighs that almost coincide, or whose direction opposes the frame's right, say nothing
        // useful about the waist, so the frame's axes stay.
        if (v.lengthSquared() > 0.0001f && dot(v, m_Quadro->right()) > 0) {
            direita = slerp(m_Quadro->right(), v.normalized(), 0.7f).normalized();
            frente = cross(direita, cima).normalized();
        }
    }
    return true;
}

bool GarupaDaMoto::EixoDoPiloto(Vec3& quadril, Vec3& pescoco, Vec3& cabeca) const {
    quadril = pescoco = cabeca = {};
    Ref<Animator> a;
    if (!PilotoPosado(a)) return false;
    const Ref<Transform> quadris = a->bone(HumanBone::Hips);
    const Ref<Transform> topo = a->bone(HumanBone::Head);
    if (!quadris || !topo) return false;
    quadril = quadris->position();
    cabeca = topo->position();
    const Ref<Transform> pescocoOsso = a->bone(HumanBone::Neck);
    pescoco = pescocoOsso ? pescocoOsso->position() : quadril + (cabeca - quadril) * 0.85f;
    return true;
}

bool GarupaDaMoto::TroncoDoPiloto(float& inclinacao, Vec3& peito, Vec3& cabeca) const {
    inclinacao = 0;
    peito = cabeca = {};
    Ref<Animator> a;
    if (!PilotoPosado(a)) return false;
    const Ref<Transform> quadris = a->bone(HumanBone::Hips);
    Ref<Transform> topo = a->bone(HumanBone::Neck);
    if (!topo) topo = a->bone(HumanBone::Head);
    if (!quadris || !topo) return false;
    const Vec3 q = quadris->position();
    Ref<Transform> osso = a->bone(HumanBone::UpperChest);
    if (!osso) osso = a->bone(HumanBone::Chest);
    peito = osso ? osso->position() : q + (topo->position() - q) * 0.6f;
    const Ref<Transform> cabecaOsso = a->bone(HumanBone::Head);
    cabeca = (cabecaOsso ? cabecaOsso : topo)->position();
    // Measured from hips to neck, or to the head when there is no neck bone.
    inclinacao = InclinacaoDe(topo->position() - q);
    return true;
}

float GarupaDaMoto::InclinacaoDe(Vec3 paraCima) const {
    if (!m_Nivel) return 0;
    const Vec3 eixo = m_Nivel->forward();
    const Vec3 cima = projectOnPlane(m_Nivel->up(), eixo);
    // Projecting along the forward axis removes any bend forwards or backwards, leaving only the
    // sideways lean; positive is to the left.
    const Vec3 v = projectOnPlane(paraCima, eixo);
    if (cima.lengthSquared() < 0.000001f || v.lengthSquared() < 0.000001f) return 0;
    return AnguloComSinal(cima, v, eixo);
}

float GarupaDaMoto::RecuoPeloPiloto() const {
    Ref<Animator> a;
    if (!PilotoPosado(a) || !m_Quadro) return 0;
    const Ref<Transform> quadris = a->bone(HumanBone::Hips);
    if (!quadris) return 0;
    const float riderZ = m_Quadro->inverseTransformPoint(quadris->position()).z;
    const float g = m_TemCorpoDoPiloto && m_TemCorpoDoGarupa
                        ? K() * (m_CorpoDoPiloto.Traseiro + m_CorpoDoGarupa.Barriga + 0.02f)
                        : k_DistanciaDosQuadris;
    // Compares the wanted hip distance with the rider's present one. With g at 0.36, rider at 0.05
    // and passenger at -0.25, 0.06 is missing; the result is held to 0.1 and scaled to world size.
    return std::abs(m_Quadro->worldScale().z) * std::clamp(g + m_QuadrilLocal.z - riderZ, 0.f, 0.1f);
}

float GarupaDaMoto::RecuoMaximo() const {
    if (!m_Quadro) return 0;
    float fim = 0, margem = 0;
    if (Medida()) {
        fim = m_Medida->FimDoBanco;
        margem = m_TemCorpoDoGarupa ? K() * 0.7f * m_CorpoDoGarupa.Traseiro : 0.09f;
    } else if (m_TraseiraLocal == -kInfinito) {
        return 0.1f;
    } else {
        fim = m_TraseiraLocal;
        margem = k_FolgaDaTraseira;
    }
    // Room left behind the hip: hip at -0.30, seat end at -0.45 and a margin of 0.09 leave 0.06.
    return std::abs(m_Quadro->worldScale().z) * std::clamp(m_QuadrilLocal.z - (fim + margem), 0.f, 0.1f);
}

float GarupaDaMoto::Velocidade() const {
    return m_Corpo ? m_Corpo->velocity().length() : 0;
}

float GarupaDaMoto::Diva() const {
    return m_Moto && m_Moto->Controlador() ? m_Moto->Controlador()->wheelieAngle : 0;
}

// Lean of the frame against m_Nivel about the frame's own forward axis, positive to the left.
float GarupaDaMoto::Inclinacao() const {
    if (!m_Quadro || !m_Nivel) return 0;
    const Vec3 eixo = m_Quadro->forward();
    const Vec3 de = projectOnPlane(m_Nivel->up(), eixo);
    const Vec3 para = projectOnPlane(m_Quadro->up(), eixo);
    if (de.lengthSquared() < 0.000001f || para.lengthSquared() < 0.000001f) return 0;
    return AnguloComSinal(de, para, eixo);
}

bool GarupaDaMoto::DePe() const {
    if (!m_Moto || m_Moto->Caida()) return false;
    const Vec3 cima = m_Quadro ? m_Quadro->up() : Vec3::up();
    // Measures tilt in any direction, so a steep pitch of the frame fails just as a sideways lean
    // does.
    return angle(cima, Vec3::up()) < 30;
}

} // namespace KelsaUber
