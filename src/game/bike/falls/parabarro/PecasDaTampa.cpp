// The cap that closes a worn fairing: quads between neighbouring columns of the cap table, split into seat foam and
// the fairing's core, and the box under the seat that decides where the cut shows foam.
#include "game/bike/falls/parabarro/Ids.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

using namespace parabarro;

namespace {

// Two coinciding seat points in ZonaDaEspuma end up here as a zero vector and give a zero normal.
Vec3 Normalizado(Vec3 v) {
    return v.length() <= 0.00001f ? Vec3{} : v.normalized();
}

// Index 0 is the first span and any other index the second. Whether the column really has that
// span is for the caller to know.
Vec2 Trecho(const ParaBarroDanificavel::ColunaDaTampa& c, int i) {
    return i == 0 ? c.a : c.b;
}

constexpr const char* k_NomeDaTampa = "Tampa do corte";

} // namespace

// Appends to the column the span that lies a fraction k of the way from deI to deJ: {0.1, 0.3} and
// {0.2, 0.5} at 0.5 give {0.15, 0.4}. A span whose x exceeds its y is empty. If one side is empty
// the other is taken unblended, and if both are, nothing is added. A column holds two spans, so
// call this at most twice for each.
void ParaBarroDanificavel::Juntar(ColunaDaTampa& coluna, Vec2 deI, Vec2 deJ, float k) {
    const bool temI = deI.x <= deI.y, temJ = deJ.x <= deJ.y;
    if (!temI && !temJ) return;
    const Vec2 trecho = temI && temJ ? deI + (deJ - deI) * math::clamp01(k) : temI ? deI : deJ;
    (coluna.trechos == 0 ? coluna.a : coluna.b) = trecho;
    ++coluna.trechos;
}

bool ParaBarroDanificavel::MaisPerto(Vec2 I, const ColunaDaTampa& outra) {
    if (outra.trechos != 2) return false;
    const float meio = I.x + I.y;
    return math::abs(outra.b.x + outra.b.y - meio) < math::abs(outra.a.x + outra.a.y - meio);
}

// Gives the height that splits a span into foam and core. Foam belongs to the outermost span
// alone, the first when it lies at the low end and the last otherwise. Any other span, or a column
// whose e is NaN, returns the edge on the foam side, so its foam strip has no height.
float ParaBarroDanificavel::FundoDoBanco(const ColunaDaTampa& coluna, int indice, Vec2 trecho) const {
    const int lado = m_EspumaEmBaixo ? 0 : coluna.trechos - 1;
    if (indice == lado && !std::isnan(coluna.e)) return math::clamp(coluna.e, trecho.x, trecho.y);
    return m_EspumaEmBaixo ? trecho.x : trecho.y;
}

// Adds one quad between two columns, from plane coordinates in world size back to mesh units by
// dividing by escala. The strips share no vertices, because the foam flag in the first UV
// component must change sharply where foam meets core.
void ParaBarroDanificavel::Faixa(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, float ua, float vaLo, float vaHi,
                                 float ub, float vbLo, float vbHi, float espuma) {
    // Dropped only when both ends are closed; a strip that narrows to a point at one end is still
    // drawn as a wedge.
    if (vaHi - vaLo < 0.00001f && vbHi - vbLo < 0.00001f) return;
    const uint32_t s = uint32_t(m_VerticesDaTampa.size());
    m_VerticesDaTampa.push_back((o + U * ua + V * vaLo) / escala);
    m_VerticesDaTampa.push_back((o + U * ub + V * vbLo) / escala);
    m_VerticesDaTampa.push_back((o + U * ub + V * vbHi) / escala);
    m_VerticesDaTampa.push_back((o + U * ua + V * vaHi) / escala);
    for (int k = 0; k < 4; ++k) {
        m_NormaisDaTampa.push_back(N);
        m_UVsDaTampa.push_back({espuma, 0});
    }
    // Two triangles over the four vertices just added: for s = 8 the indices are 8, 9, 10 and 8,
    // 10, 11.
    for (const uint32_t i : {s, s + 1, s + 2, s, s + 2, s + 3}) m_TriangulosDaTampa.push_back(i);
}

// Joins one span of each column with two strips, below and above the foam split found by
// FundoDoBanco. m_EspumaEmBaixo decides which of them is flagged as foam, and Faixa drops a strip
// that has no height at either end.
void ParaBarroDanificavel::Ligar(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, const ColunaDaTampa& a, int ia,
                                 const ColunaDaTampa& b, int jb) {
    const Vec2 A = Trecho(a, ia), B = Trecho(b, jb);
    const float fa = FundoDoBanco(a, ia, A), fb = FundoDoBanco(b, jb, B);
    Faixa(o, U, V, N, escala, a.u, A.x, fa, b.u, B.x, fb, m_EspumaEmBaixo ? 1 : 0);
    Faixa(o, U, V, N, escala, a.u, fa, A.y, b.u, fb, B.y, m_EspumaEmBaixo ? 0 : 1);
}

// Keeps a pair of spans from being joined twice, which would lay two quads on top of each other.
// Each pair has its own bit: ia 1 and jb 0 give 4. The caller must start feitas at 0 for each new
// pair of columns.
void ParaBarroDanificavel::LigarUmaVez(int& feitas, Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala,
                                       const ColunaDaTampa& a, int ia, const ColunaDaTampa& b, int jb) {
    const int bit = 1 << (jb + 2 * ia);
    if (feitas & bit) return;
    feitas |= bit;
    Ligar(o, U, V, N, escala, a, ia, b, jb);
}

// Ends a span that has no partner in the next column by carrying it, at the same heights, half way
// there: from 0.10 towards 0.14 it stops at 0.12.
void ParaBarroDanificavel::Toco(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, const ColunaDaTampa& a, int ia,
                                float uDaVizinha) {
    ColunaDaTampa meio = a;
    meio.u = (a.u + uDaVizinha) / 2;
    Ligar(o, U, V, N, escala, a, ia, meio, ia);
}

// Creates the cap's object, mesh and material, leaving the mesh empty for the strips to fill. It
// needs the fairing's damage materials to exist, as it copies the first opaque one. On false
// nothing was created and the members are unchanged.
bool ParaBarroDanificavel::CriarTampa() {
    Asset<Material> fonte;
    for (const Asset<Material>& m : m_CriadosDaCarenagem)
        if (m && m->queue() <= 2499) {
            fonte = m;
            break;
        }
    if (!fonte || !carenagem) return false;
    const Ref<SceneObject> tampa = SceneObject::create(k_NomeDaTampa, carenagem->object().get());
    tampa->setLayer(carenagem->object()->layer());
    // With no offset, turn or scale against the fairing, vertices in the fairing's mesh units land
    // exactly on its cut.
    tampa->transform()->setLocalPose({}, Quat::identity());
    tampa->transform()->setLocalScale(Vec3::one());
    const Asset<Mesh> malha = Mesh::create(k_NomeDaTampa);
    // A copy, so that the cap's settings below do not reach the fairing itself.
    const Asset<Material> material = fonte->copy();
    material->setName(k_NomeDaTampa);
    material->setFloat(ID_ETampa, 1);
    material->setFloat(ID_CullDaFrente, 0);
    material->setFloat(ID_Cull, 0);
    material->setCull(CullMode::Off);
    // The first UV component carries the foam flag, so a tiling inherited from the fairing would
    // distort it.
    material->setTiling({1, 1}, {0, 0});
    const Ref<MeshRenderer> desenho = MeshRenderer::addTo(*tampa, malha, {material});
    desenho->setShadowMode(ShadowMode::On);
    // Room for a usual cap, so that rebuilding it as the fairing wears allocates nothing.
    m_VerticesDaTampa.reserve(512);
    m_NormaisDaTampa.reserve(512);
    m_UVsDaTampa.reserve(512);
    // The four sizes match 128 strips, with 4 vertices and 6 indices for each.
    m_TriangulosDaTampa.reserve(768);
    m_Tampa = tampa;
    m_MalhaDaTampa = malha;
    m_MaterialDaTampa = material;
    return true;
}

// The remembered state goes together with the object, so no angle or short-cap flag from the old
// cap carries over to a new one.
void ParaBarroDanificavel::DestruirTampa() {
    if (m_Tampa) destroy(m_Tampa.get());
    m_Tampa = nullptr;
    m_MalhaDaTampa = nullptr;
    m_MaterialDaTampa = nullptr;
    m_TampaCurta = false;
    m_AnguloDaTampa = -1;
}

// Needs the bike and its rear wheel, which ZonaDaEspuma checks first. In the newer axle mode it
// uses a stored point in the wheel's parent, so the wheel's own movement against that parent does
// not shift the seat zone.
Vec3 ParaBarroDanificavel::OrigemDaAlmofada() const {
    const Ref<Transform>& roda = m_Moto->bikeReferences.RearWheel;
    if (eixoNoGrau && versaoDoEixo >= 2 && roda->parent()) return roda->parent()->transformPoint(rodaParadaNoPai);
    return EixoTraseiro(*m_Moto, eixoNoGrau);
}

// Tests a point against the zone: above the base plane, less the given slack, and within half the
// length and half the width of its centre. There is no upper limit. The point must be in the
// fairing's axes but at world size, as ZonaDaEspuma builds the planes.
bool ParaBarroDanificavel::ZonaDaEspumaNaCarenagem::Contem(Vec3 p, float folgaAbaixoDaBase) const {
    return dot(basePlano.xyz(), p) > basePlano.w - folgaAbaixoDaBase &&
           math::abs(dot(adiante.xyz(), p) - adiante.w) <= medidas.x &&
           math::abs(dot(deLado.xyz(), p) - deLado.w) <= medidas.y;
}

// Builds the seat zone in the fairing's axes. On false the zone is all zeros and should not be
// used.
bool ParaBarroDanificavel::ZonaDaEspuma(ZonaDaEspumaNaCarenagem& zona) const {
    zona = {};
    if (!m_Moto || !carenagem) return false;
    const Brivo_Pro::BikeReferences& refs = m_Moto->bikeReferences;
    if (!refs.WheelieTransform || !refs.RearWheel) return false;
    const Transform& c = *carenagem->transform();
    const Transform& pivo = *refs.WheelieTransform;
    const float s = math::max(math::abs(c.worldScale().x), 1e-6f);
    const Vec3 cima = Normalizado(c.inverseTransformDirection(pivo.up()));
    const Vec3 frente = Normalizado(c.inverseTransformDirection(pivo.forward()));
    const Vec3 lado = Normalizado(c.inverseTransformDirection(pivo.right()));
    // Multiplying by the scale brings the origin to world size, so the seat measurements can be
    // added to it directly.
    const Vec3 P = c.inverseTransformPoint(OrigemDaAlmofada()) * s;
    const Vec3 R = P + frente * bancoAtras + cima * baseDoBancoAtras;
    const Vec3 F = P + frente * bancoNaFrente + cima * baseDoBancoNaFrente;
    // R and F are the rear and front ends of the seat's base, so this normal is square to its
    // slope. It is turned upwards because Contem takes the positive side as being inside the foam.
    Vec3 n = Normalizado(cross(F - R, lado));
    if (dot(n, cima) < 0) n = -n;
    zona.basePlano = {n.x, n.y, n.z, dot(n, R)};
    // The zone is stored as centre and half length: a seat from 0.1 to 0.7 has its centre at 0.4
    // and a half length of 0.3.
    zona.adiante = {frente.x, frente.y, frente.z, dot(frente, P) + (bancoAtras + bancoNaFrente) / 2};
    zona.deLado = {lado.x, lado.y, lado.z, dot(lado, P)};
    zona.medidas = {math::abs(bancoNaFrente - bancoAtras) / 2, meiaLarguraDoBanco, 0, 0};
    return true;
}

void ParaBarroDanificavel::EnviarZonaDaEspuma() {
    ZonaDaEspumaNaCarenagem zona;
    if (!ZonaDaEspuma(zona)) return;
    constexpr Vec4 k_Nenhuma{0, 0, 0, 1000000};
    const Vec4 base = espumaDoBanco ? zona.basePlano : k_Nenhuma;
    // The restriction needs at least one listed seat material; with an empty list every fairing
    // material gets the zone.
    const bool soNoBanco = espumaSoNosMateriaisDoBanco && !materiaisDoBanco.empty();
    for (const Asset<Material>& m : m_CriadosDaCarenagem) {
        // The base plane alone switches foam on or off, so the other three vectors can be sent to
        // each material alike.
        m->setVector(ID_EspumaBase, !soNoBanco || m_CriadosDoBanco.contains(m.get()) ? base : k_Nenhuma);
        m->setVector(ID_EspumaFrente, zona.adiante);
        m->setVector(ID_EspumaLado, zona.deLado);
        m->setVector(ID_EspumaMedidas, zona.medidas);
    }
}

// Finds where a column crosses the seat's base plane, measured along V from baseDaColuna. With an
// offset of 0.8, a base at 0.5 and V along the normal, the crossing is at 0.3. It counts only
// strictly between topo and fundo; otherwise naBase stays 0 and the result is false.
bool ParaBarroDanificavel::FundoNaBaseDoBanco(const ZonaDaEspumaNaCarenagem& zona, Vec3 baseDaColuna, Vec3 V,
                                              float topo, float fundo, float& naBase) {
    naBase = 0;
    const Vec3 n = zona.basePlano.xyz();
    const float a = dot(V, n);
    // A column running along the plane has no single crossing, and the division below would blow
    // up.
    if (math::abs(a) < 0.0001f) return false;
    const float t = (zona.basePlano.w - dot(baseDaColuna, n)) / a;
    if (!(t > math::min(topo, fundo) && t < math::max(topo, fundo))) return false;
    // The point lies on the base plane itself, so without this slack rounding could make the
    // strict test in Contem reject it.
    if (!zona.Contem(baseDaColuna + V * t, 0.001f)) return false;
    naBase = t;
    return true;
}

} // namespace KelsaBikeIntegration
