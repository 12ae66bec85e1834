// The lever blades as a bent tube that turns with its lever, the grips as cylinders, and the index and middle fingers
// laid on the blades.

#include "game/bike/hands/DedosDoPiloto.h"

#include <cstring>

namespace KelsaBikeIntegration {
namespace {

using DedosDoPiloto = ManetesDaMoto::DedosDoPiloto;

// Gives the zero vector, not NaN, for a vector of length 0.00001 or less, so callers can test the
// result's squared length to see whether there was a direction.
Vec3 Normalizar(Vec3 v) {
    const float l = v.length();
    return l <= 0.00001f ? Vec3() : v / l;
}

} // namespace

// The clutch lever's parent wins when both levers are set; the brake's serves when there is no
// clutch lever, and null means neither exists.
Ref<Transform> ManetesDaMoto::PaiDasManetes() const {
    if (maneteDaEmbreagem) return maneteDaEmbreagem->parent();
    if (maneteDoFreio) return maneteDoFreio->parent();
    return nullptr;
}

// One measured grip is enough: the contact must be on, the grip radius above 0.001 and at least
// one of the two axes longer than 0.0001.
bool ManetesDaMoto::TemMedidas() const {
    return ContatoLigado() && raioDaManopla > 0.001f &&
           (eixoDaManoplaEsquerda.lengthSquared() > 1e-8f || eixoDaManoplaDireita.lengthSquared() > 1e-8f);
}

// True only for a blade with at least two measured points; an estimated line does not count here,
// unlike in TemLinhaDaLamina.
bool ManetesDaMoto::TemLaminaMedida(int mao) const {
    const Ref<Transform> lida = Lida(mao);
    const std::vector<Vec4>& lamina = mao == 0 ? laminaDaEmbreagem : laminaDoFreio;
    const Vec3 eixo = mao == 0 ? eixoDaEmbreagem : eixoDoFreio;
    return lida && lida->parent() && lamina.size() > 1 && eixo.lengthSquared() > 1e-8f;
}

// Sideways bulge of an unmeasured blade at fraction t of its length. It is zero up to 0.1, eases
// up to its peak at 0.55, sags by a parabola to about 0.74 at 0.86, then fades linearly to zero at
// 0.97. At 0.915 half of the fade is done, which leaves about 0.37.
float ManetesDaMoto::CurvaDaLamina(float t) {
    if (t <= 0.1f) return 0;
    if (t < 0.55f) return Suave((t - 0.1f) / 0.45f);
    const float u = (math::min(t, 0.86f) - 0.55f) / 0.36f;
    const float v = 1 - 0.35f * u * u;
    return t > 0.86f ? v * math::clamp01(1 - (t - 0.86f) / 0.11f) : v;
}

void ManetesDaMoto::LinhaEstimada(Vec3 pivo, Vec3 ponta, Vec3 eixo, std::array<Vec4, k_PontosSemMedida>& linha,
                                  bool& ok) {
    const Vec3 d = ponta - pivo;
    const float l = d.length();
    ok = d.lengthSquared() >= 1e-10f;
    if (!ok) return;
    const Vec3 c = cross(eixo, d);
    // The bulge goes at right angles to both the turning axis and the blade. With an axis along
    // the blade there is no such direction, so n is zero and the line stays straight.
    const Vec3 n = c.lengthSquared() <= 1e-12f || c.length() <= 0.00001f ? Vec3() : c.normalized();
    for (int i = 0; i < k_PontosSemMedida; ++i) {
        // r runs from k_InicioDaLinhaSemMedida at the first point to exactly 1, the tip, at the
        // last.
        const float r = k_InicioDaLinhaSemMedida + (1 - k_InicioDaLinhaSemMedida) * i / (k_PontosSemMedida - 1);
        const Vec3 p = pivo + d * r + n * (l * k_CurvaDaLaminaSemMedida * CurvaDaLamina(r));
        const float raio =
            k_RaioDaLaminaSemMedida + (k_RaioDaBolaSemMedida - k_RaioDaLaminaSemMedida) * Suave((r - 0.88f) / 0.09f);
        linha[i] = {p, raio};
    }
}

// Prefers the measured line and otherwise estimates one afresh into this hand's own buffer. The
// span points into the member storage, so it must not outlive a change to that vector or the next
// estimate for the same hand. It is empty when no line can be made.
std::span<const Vec4> ManetesDaMoto::LinhaDaLamina(int mao) {
    const std::vector<Vec4>& medida = mao == 0 ? laminaDaEmbreagem : laminaDoFreio;
    if (medida.size() > 1) return medida;
    std::array<Vec4, k_PontosSemMedida>& linha = mao == 0 ? m_LinhaSemMedidaE : m_LinhaSemMedidaD;
    bool ok = false;
    if (mao == 0)
        LinhaEstimada(pivoDaEmbreagem, pontaDaEmbreagem, eixoDaEmbreagem, linha, ok);
    else
        LinhaEstimada(pivoDoFreio, pontaDoFreio, eixoDoFreio, linha, ok);
    return ok ? std::span<const Vec4>(linha) : std::span<const Vec4>();
}

// Accepts an estimated line as well as a measured one. Asking may rewrite the hand's estimate
// buffer, so this is not a const question.
bool ManetesDaMoto::TemLinhaDaLamina(int mao) {
    const Ref<Transform> lida = Lida(mao);
    const Vec3 eixo = mao == 0 ? eixoDaEmbreagem : eixoDoFreio;
    return lida && lida->parent() && LinhaDaLamina(mao).size() > 1 && eixo.lengthSquared() > 1e-8f;
}

// Writes the grip's centre and unit axis in world space for this hand. On false the world values
// of an earlier call stay in place, so the result must be checked before they are read.
bool ManetesDaMoto::ManoplaNoMundo(int mao, const Ref<Transform>& pai) {
    const Vec3 c = mao == 0 ? centroDaManoplaEsquerda : centroDaManoplaDireita;
    const Vec3 a = mao == 0 ? eixoDaManoplaEsquerda : eixoDaManoplaDireita;
    if (a.lengthSquared() < 1e-8f || !pai) return false;
    // The pass asks for each grip several times under a bar that has not moved since.
    ManoplaPosta& posta = m_ManoplaPosta[mao];
    // The key is the parent's id and version plus the raw bytes of centre and axis, so editing a
    // measurement refreshes the grip even under a parent that has not moved.
    const uint32_t versao = pai->version();
    if (posta.pai == pai.id() && posta.versao == versao && std::memcmp(&posta.centro, &c, sizeof c) == 0 &&
        std::memcmp(&posta.eixo, &a, sizeof a) == 0)
        return true;
    posta = {pai.id(), versao, c, a};
    m_CentroNoMundo[mao] = pai->transformPoint(c);
    m_EixoNoMundo[mao] = Normalizar(pai->transformDirection(a));
    return true;
}

// Places one hand's blade in world space and prepares the data that the distance and cut methods
// read. Both hands share these buffers, so this must run for the right hand and angle before those
// methods, and a call for the other hand replaces everything.
void ManetesDaMoto::LaminaNoMundo(int mao, float graus) {
    const std::span<const Vec4> linha = LinhaDaLamina(mao);
    const Ref<Transform> lida = Lida(mao);
    const Ref<Transform> pai = lida ? lida->parent() : nullptr;
    // Both counts are cleared: the first tells the readers that there is no blade, the second
    // keeps the next call from matching the cache.
    if (linha.empty() || !pai) {
        m_PontosDaLamina = 0;
        m_LaminaPosta.pontos = 0;
        return;
    }
    const Vec3 pivo = mao == 0 ? pivoDaEmbreagem : pivoDoFreio;
    // The same blade at the same angle under the same bar is where it was: the pass asks for it several times.
    LaminaPosta& posta = m_LaminaPosta;
    const float abertura = mao == 0 ? aberturaDaEmbreagem : aberturaDoFreio;
    const Vec3 eixoDado = mao == 0 ? eixoDaEmbreagem : eixoDoFreio;
    const Mat4& mundo = pai->localToWorld();
    const auto igual = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // A line too long for the cache's fixed array is still placed, but its cached count is stored
    // as 0, so the next call works it out again.
    const bool cabe = linha.size() <= posta.linha.size();
    if (cabe && posta.pontos == linha.size() && m_PontosDaLamina == int(linha.size()) &&
        m_Lamina.size() >= linha.size() && posta.mao == mao && igual(posta.graus, graus) &&
        igual(posta.abertura, abertura) && igual(posta.pivo, pivo) && igual(posta.eixo, eixoDado) &&
        igual(posta.mundo, mundo) && std::memcmp(posta.linha.data(), linha.data(), linha.size_bytes()) == 0)
        return;
    posta.mao = mao;
    posta.graus = graus;
    posta.abertura = abertura;
    posta.pivo = pivo;
    posta.eixo = eixoDado;
    posta.mundo = mundo;
    posta.pontos = cabe ? linha.size() : 0;
    if (cabe) std::copy(linha.begin(), linha.end(), posta.linha.begin());
    const Vec3 eixo = Normalizar(mao == 0 ? eixoDaEmbreagem : eixoDoFreio);
    // The points are stored as they lie at the opening angle, so only the difference turns them:
    // at 12 degrees with an opening of 2, the blade turns by 10 about its pivot.
    const Quat r = Quat::angleAxis(graus - (mao == 0 ? aberturaDaEmbreagem : aberturaDoFreio), eixo);
    // The buffers only grow. After a longer blade they hold stale points at the end, so readers
    // must go by m_PontosDaLamina and not by the vector's size.
    if (m_Lamina.size() < linha.size()) {
        m_Lamina.resize(linha.size());
        m_RaioDaLamina.resize(linha.size());
        m_InversoDoTrecho.resize(linha.size());
    }
    for (size_t i = 0; i < linha.size(); ++i) {
        const Vec3 p{linha[i].x, linha[i].y, linha[i].z};
        m_Lamina[i] = pai->transformPoint(pivo + r * (p - pivo));
        m_RaioDaLamina[i] = linha[i].w;
    }
    m_PontosDaLamina = static_cast<int>(linha.size());
    // Storing the inverse squared length saves a division for each query. A segment of no length
    // gets 0, which pins the nearest point to its start instead of dividing by zero.
    for (size_t i = 0; i + 1 < linha.size(); ++i) {
        const float l2 = (m_Lamina[i + 1] - m_Lamina[i]).lengthSquared();
        m_InversoDoTrecho[i] = l2 > 1e-12f ? 1 / l2 : 0;
    }
    // Segments are grouped in twos under one bounding sphere. Six points make five segments and
    // three pairs, covering points 0 to 2, 2 to 4 and 4 to 5; neighbouring pairs share a point, so
    // no segment falls between them.
    m_ParesDaLamina.resize(linha.size() / 2);
    for (size_t par = 0; par < m_ParesDaLamina.size(); ++par) {
        const size_t fim = std::min(2 * par + 2, linha.size() - 1);
        ParDeTrechos& esfera = m_ParesDaLamina[par];
        Vec3 menor = m_Lamina[2 * par], maior = menor;
        esfera.menorRaio = esfera.maiorRaio = m_RaioDaLamina[2 * par];
        for (size_t i = 2 * par + 1; i <= fim; ++i) {
            menor = minEach(menor, m_Lamina[i]);
            maior = maxEach(maior, m_Lamina[i]);
            esfera.menorRaio = math::min(esfera.menorRaio, m_RaioDaLamina[i]);
            esfera.maiorRaio = math::max(esfera.maiorRaio, m_RaioDaLamina[i]);
        }
        // The sphere sits at the middle of the points' box and reaches the farthest point, so it
        // holds the centre lines whole. Thickness is not included; the smallest and largest radius
        // are kept apart for the query.
        esfera.centro = (menor + maior) * 0.5f;
        esfera.raio = 0;
        for (size_t i = 2 * par; i <= fim; ++i)
            esfera.raio = math::max(esfera.raio, (m_Lamina[i] - esfera.centro).length());
    }
    Vec3 centro;
    for (size_t i = 0; i < linha.size(); ++i) centro += m_Lamina[i];
    m_CentroDaLamina = centro / static_cast<float>(linha.size());
    // Unlike the pair spheres, this reach includes the tube's radius, so the sphere about
    // m_CentroDaLamina encloses the entire blade.
    m_AlcanceDaLamina = 0;
    for (size_t i = 0; i < linha.size(); ++i)
        m_AlcanceDaLamina = math::max(m_AlcanceDaLamina, (m_Lamina[i] - m_CentroDaLamina).length() + m_RaioDaLamina[i]);
}

// Signed distance to one tapered segment, negative inside the tube. The radius is blended along
// it: between 0.004 and 0.008 the midpoint counts as 0.006. The caller must keep i + 1 below
// m_PontosDaLamina.
float ManetesDaMoto::DistanciaAoTrecho(Vec3 p, int i) const {
    const Vec3 a = m_Lamina[i];
    const Vec3 d = m_Lamina[i + 1] - a;
    const float ra = m_RaioDaLamina[i];
    const float t = math::clamp01(dot(p - a, d) * m_InversoDoTrecho[i]);
    return (p - (a + d * t)).length() - (ra + t * (m_RaioDaLamina[i + 1] - ra));
}

// Smallest signed distance to the blade, with the segment that gave it. Segments that cannot come
// nearer than basta are passed over; if that happens to all of them, basta itself comes back and
// trecho stays 0, so such an answer means only "no nearer than this". A blade of fewer than two
// points gives the largest float.
float ManetesDaMoto::DistanciaALamina(Vec3 p, int& trecho, float basta) const {
    trecho = 0;
    const Vec3* linha = m_Lamina.data();
    const float* raio = m_RaioDaLamina.data();
    const float* inverso = m_InversoDoTrecho.data();
    // Asked for every point of every finger tried, so read through plain pointers, unchecked.
    const ParDeTrechos* pares = m_ParesDaLamina.data();
    const int pontos = m_PontosDaLamina;
    float menor = std::numeric_limits<float>::max();
    bool longe = false;
    for (int i = 0; i + 1 < pontos; ++i) {
        if ((i & 1) == 0) {
            // A pair of segments whose sphere lies farther than what is known, or than what matters, would have each
            // of them passed over below; the margin stands above the rounding.
            const ParDeTrechos& par = pares[i >> 1];
            const float m = math::min(menor, basta);
            const float alcance = par.raio + m + par.maiorRaio + 1e-5f;
            // The sum must be positive before it is squared, since a negative bound would lose its
            // sign and reject segments wrongly. With a bound of 0.01, a sphere of 0.02 and a
            // largest radius of 0.006, the pair is passed over from about 0.036 away.
            if (m + par.menorRaio > 0 && (p - par.centro).lengthSquared() >= alcance * alcance) {
                longe = longe || menor == std::numeric_limits<float>::max();
                // Together with the loop's own step this jumps over both segments, so i stays even
                // whenever a pair is tested.
                ++i;
                continue;
            }
        }
        const Vec3 a = linha[i];
        const Vec3 d = linha[i + 1] - a;
        const Vec3 ap = p - a;
        const float t = math::clamp01(dot(ap, d) * inverso[i]);
        const float r = raio[i] + t * (raio[i + 1] - raio[i]);
        const float q = (ap - d * t).lengthSquared();
        // No root for a segment already farther than what is known, or than what matters.
        const float limite = math::min(menor, basta) + r;
        // While both bounds are the largest float, the square overflows to infinity and nothing is
        // passed over, so the first segment is then measured in full.
        if (limite > 0 && q >= limite * limite) {
            longe = longe || menor == std::numeric_limits<float>::max();
            continue;
        }
        const float dist = std::sqrt(q) - r;
        // The comparison is strict, so of two equally near segments the earlier one is reported.
        if (dist < menor) {
            menor = dist;
            trecho = i;
        }
    }
    return menor == std::numeric_limits<float>::max() && longe ? basta : menor;
}

// Gives two world directions at the present angle: fecha is the way the tip travels as the angle
// grows, and cima is the turning axis, flipped if needed to point upward in the parent's space.
void ManetesDaMoto::DirecoesDaLamina(int mao, float graus, Vec3& fecha, Vec3& cima) {
    const Vec3 pivo = mao == 0 ? pivoDaEmbreagem : pivoDoFreio;
    const Vec3 ponta = mao == 0 ? pontaDaEmbreagem : pontaDoFreio;
    const Vec3 eixo = Normalizar(mao == 0 ? eixoDaEmbreagem : eixoDoFreio);
    const Ref<Transform> lida = Lida(mao);
    const Ref<Transform> pai = lida ? lida->parent() : nullptr;
    Vec3 c = cross(eixo, ponta - pivo);
    // A tip lying on the axis does not travel at all, so a fixed forward direction stands in and
    // fecha never starts from a zero vector.
    c = c.lengthSquared() <= 1e-12f ? Vec3::forward() : Normalizar(c);
    const Quat r = Quat::angleAxis(graus - (mao == 0 ? aberturaDaEmbreagem : aberturaDoFreio), eixo);
    const Vec3 acima = eixo.y < 0 ? -eixo : eixo;
    fecha = Normalizar(pai ? pai->transformDirection(r * c) : r * c);
    cima = Normalizar(pai ? pai->transformDirection(acima) : acima);
}

// Finds where the plane through q with normal m cuts the blade's centre line. A bent blade may
// cross it more than once, and the crossing nearest q wins. It returns false only for a blade of
// fewer than two points.
bool ManetesDaMoto::CorteDaLamina(Vec3 q, Vec3 m, Vec3& corte, float& raio, int& trecho) const {
    corte = Vec3();
    raio = 0;
    trecho = 0;
    const int n = m_PontosDaLamina;
    if (n < 2) return false;
    const Vec3* p = m_Lamina.data();
    const float* r = m_RaioDaLamina.data();
    float melhor = std::numeric_limits<float>::max();
    bool cruzou = false;
    float antes = dot(m, p[0] - q);
    for (int i = 1; i < n; ++i) {
        const float s = dot(m, p[i] - q);
        if ((antes > 0) != (s > 0)) {
            // The two signs differ here, so the divisor cannot be zero. With 0.02 before and -0.01
            // after, t is 0.67 and the cut lies two thirds along the segment.
            const float t = math::clamp01(antes / (antes - s));
            const Vec3 x = p[i - 1] + (p[i] - p[i - 1]) * t;
            if ((x - q).lengthSquared() < melhor) {
                melhor = (x - q).lengthSquared();
                corte = x;
                trecho = i - 1;
                raio = r[i - 1] + t * (r[i] - r[i - 1]);
                cruzou = true;
            }
        }
        antes = s;
    }
    // A plane that misses the blade still gets an answer, the end nearer to it. The segment is
    // capped at n - 2 so that its second point exists.
    if (!cruzou) {
        const int ponta = math::abs(dot(m, p[n - 1] - q)) < math::abs(dot(m, p[0] - q)) ? n - 1 : 0;
        corte = p[ponta];
        raio = r[ponta];
        trecho = math::min(ponta, n - 2);
    }
    return true;
}

// How near the hand is to its blade, measured from the middle finger's base: 1 up to 0.095 away,
// easing to 0 at 0.125. Each hand has 15 bones, three per finger, so offset 6 is that base and 8
// its last joint.
float ManetesDaMoto::PertoDaLamina(int mao) {
    if (!m_Dedos || !m_Dedos->Ossos[mao * 15 + 6]) return 0;
    const DedosDoPiloto& d = *m_Dedos;
    LaminaNoMundo(mao, m_GrausFinais[mao]);
    if (m_PontosDaLamina < 2) return 0;
    int trecho = 0;
    const float dist = DistanciaALamina(d.Ossos[mao * 15 + 6]->position(), trecho);
    if (dist < 0.07f && d.Ossos[mao * 15 + 3] && d.Ossos[mao * 15 + 8]) m_LogouGancho[mao] = true;
    return 1 - Suave((dist - 0.095f) / 0.03f);
}

// Finds the plane in which a finger bends, where that plane cuts the blade (q) and the blade's
// front side. The blade must already be placed by LaminaNoMundo, and m_Dedos and the bone must
// exist.
bool ManetesDaMoto::PlanoDoDedo(int o, Vec3 fecha, Vec3& q, Vec3& frente, Vec3* eixo) {
    const DedosDoPiloto& d = *m_Dedos;
    const Transform& osso = *d.Ossos[o];
    const Quat pai = osso.parent() ? osso.parent()->rotation() : Quat::identity();
    // The axis comes from the parent's rotation and the rest data, not from the joint's own
    // rotation, so the finger's present curl does not change it.
    const Vec3 n = Normalizar(pai * d.Reto[o] * d.Eixo[o]);
    if (eixo) *eixo = n;
    frente = Vec3();
    float raio = 0;
    int s = 0;
    if (!CorteDaLamina(osso.position(), n, q, raio, s)) return false;
    // Keeps the stretch of blade points around the cut, one segment to each side: a cut in segment
    // 3 of an eight-point blade gives points 2 to 5.
    m_TrechoIni = math::max(s - 1, 0);
    m_TrechoFim = math::min(m_PontosDaLamina - 1, s + 2);
    // The front is opposite to the closing direction, flattened into the bending plane. If nothing
    // is left after flattening, the unflattened direction is used.
    frente = Normalizar(-(fecha - n * dot(fecha, n)));
    if (frente.lengthSquared() <= 1e-8f) frente = -fecha;
    return true;
}

void ManetesDaMoto::RestaurarDedo(int o, Quat a0, Quat a1, Quat a2) {
    const DedosDoPiloto& d = *m_Dedos;
    d.Ossos[o]->setLocalRotation(a0);
    d.Ossos[o + 1]->setLocalRotation(a1);
    d.Ossos[o + 2]->setLocalRotation(a2);
}

// Lays one finger on the blade by solving its first two bones as a triangle, then eases between a
// straight and a hooked finger by the lever's pull, filters over time and blends in by peso. dedo
// must be 1 or 2, which gives slots 0 and 1 for the left hand, 2 and 3 for the right.
void ManetesDaMoto::DedoNaLamina(int mao, int dedo, float peso) {
    const int slot = 2 * mao + dedo - 1;
    const int o = 15 * mao + 3 * dedo;
    const DedosDoPiloto& d = *m_Dedos;
    bool ossos = true;
    for (int j = 0; j < 3; ++j) ossos = ossos && d.Ossos[o + j] && d.Eixo[o + j].lengthSquared() >= 0.5f;
    // Dropping the flag makes the next contact start at its own angles instead of easing from old
    // ones.
    if (peso <= 0.001f || !ossos) {
        m_TemGrausNaLamina[slot] = false;
        return;
    }
    Transform& base = *d.Ossos[o];
    Transform& meio = *d.Ossos[o + 1];
    Transform& ponta = *d.Ossos[o + 2];
    const float graus = m_GrausFinais[mao];
    LaminaNoMundo(mao, graus);
    Vec3 fecha, cima, q, frente, n;
    DirecoesDaLamina(mao, graus, fecha, cima);
    // The base's axis hangs on the hand alone, which nothing below turns.
    if (!PlanoDoDedo(o, fecha, q, frente, &n)) {
        m_TemGrausNaLamina[slot] = false;
        return;
    }
    // Reads the parent's rotation at the moment of the call, so the middle joint's axis must be
    // asked for after the base has been turned.
    const auto eixoDe = [&](int i) {
        const Ref<Transform> pai = d.Ossos[i]->parent();
        return Normalizar((pai ? pai->rotation() : Quat::identity()) * d.Reto[i] * d.Eixo[i]);
    };
    Vec3 corte;
    float rho = 0;
    int trecho = 0;
    // Cuts again through q itself, this time to get the blade's radius there.
    CorteDaLamina(q, n, corte, rho, trecho);

    // The saved rotations serve twice: to undo everything on an early exit, and as the starting
    // pose of the final blend.
    const std::array<Quat, 3> salvos{base.localRotation(), meio.localRotation(), ponta.localRotation()};
    const auto devolver = [&] {
        RestaurarDedo(o, salvos[0], salvos[1], salvos[2]);
        m_TemGrausNaLamina[slot] = false;
    };
    // The finger is straightened before measuring, because the angles found below are counted from
    // this zero pose.
    RestaurarDedo(o, Local(o, 0), Local(o + 1, 0), Local(o + 2, 0));
    const Vec3 p0 = base.position();
    const Vec3 s0 = base.rotation() * d.Seg[o];
    const Vec3 s1 = meio.rotation() * d.Seg[o + 1];
    const float l0 = s0.length(), l1 = s1.length();
    if (l0 < 1e-4f || l1 < 1e-4f) return devolver();

    // What remains of r is the direction across the blade toward the knuckle, inside the bending
    // plane. If it vanishes there is no side to hook from, and the finger is given back.
    Vec3 r = p0 - q;
    if (n.lengthSquared() >= std::numeric_limits<float>::min()) r = projectOnPlane(r, n);
    r -= frente * dot(r, frente);
    if (r.lengthSquared() < 1e-8f) return devolver();
    // Our own mend: the finger keeps the skin's clearance off the blade, so that it lies on it rather than in it.
    const float m = rho + k_MeioDedo + *FolgaDaPele;
    // The target for the last joint lies at distance m from the blade's centre, swung by this
    // angle from the front toward the knuckle's side: 0 would be straight in front, 90 beside it.
    const float junta = k_AnguloDaJuntaNaLamina * math::kDegToRad;
    const Vec3 alvo = q + (frente * std::cos(junta) + Normalizar(r) * std::sin(junta)) * m;

    const Vec3 dAlvo = projectOnPlane(alvo - p0, n);
    const float qd = dAlvo.length();
    const float r0 = 0.88f * (l0 + l1);
    float alcance = qd;
    // Reach is exact up to 88 percent of the two bones and then levels off toward 98.5 percent, so
    // the finger never snaps straight. For bones adding to 0.05, a target 0.05 away becomes a
    // reach of about 0.0476.
    if (qd > r0) {
        const float folga = 0.985f * (l0 + l1) - r0;
        alcance = r0 + folga * (1 - std::exp(-(qd - r0) / folga));
    }
    // Two bones of unequal length cannot fold shorter than their difference; below that the
    // triangle would not close.
    alcance = math::max(alcance, math::abs(l0 - l1) + 1e-4f);
    // Law of cosines: beta is the inner angle at the middle joint, alfa the one at the base. With
    // both bones and the reach equal, each is 60 degrees. The clamps keep rounding from pushing
    // acos into NaN.
    const float beta = std::acos(math::clamp((l0 * l0 + l1 * l1 - alcance * alcance) / (2 * l0 * l1), -1, 1));
    const float alfa = std::acos(math::clamp((l0 * l0 + alcance * alcance - l1 * l1) / (2 * l0 * alcance), -1, 1));

    const Vec3 d0 = qd <= 1e-5f ? Vec3() : Quat::angleAxis(-alfa * math::kRadToDeg, n) * (dAlvo / qd);
    const Vec3 s0p = projectOnPlane(s0, n);
    const float a = signedAngle(s0p, d0, n);
    // Must be set now, since the middle joint's axis and direction below are read from the turned
    // base.
    base.setLocalRotation(Local(o, a));

    const Vec3 nm = eixoDe(o + 1);
    const Vec3 proximal = Normalizar(projectOnPlane(base.rotation() * d.Seg[o], nm));
    // A straight finger has beta at 180 and so no bend; beta at 60 bends the middle joint by 120
    // degrees.
    const Vec3 querido = Quat::angleAxis(180 - beta * math::kRadToDeg, nm) * proximal;
    const float mAng = signedAngle(projectOnPlane(meio.rotation() * d.Seg[o + 1], nm), querido, nm);
    const float t = math::max(mAng, 0.0f) * k_PontaSegueOMeio;

    const float sinal = math::clamp01(mao == 0 ? Embreagem : Freio);
    const float p = Suave(sinal);
    const Vec3 v = projectOnPlane(q - p0, n);
    float angBase = a, angMeio = mAng, angPonta = t;
    // The asin needs the knuckle farther from the blade than m, and the 0.002 keeps it off the
    // limit. At twice m the finger is tilted 30 degrees from the line to the blade, just enough to
    // graze it.
    if (p < 0.999f && v.length() > m + 0.002f) {
        // Unpulled, the finger lies straight along the blade, touching it.
        const Vec3 tangente = Quat::angleAxis(-std::asin(m / v.length()) * math::kRadToDeg, n) * (v / v.length());
        const float c = signedAngle(s0p, tangente, n);
        angBase = c + p * (a - c);
        angMeio = k_MeioEsticado + p * (mAng - k_MeioEsticado);
        angPonta = k_PontaEsticada + p * (t - k_PontaEsticada);
    }
    const Vec3 flexao = *FlexaoDoDedo;
    // The two outer joints may not bend backward; only the base may, by AberturaDoDedo.
    angPonta = math::clamp(angPonta, 0, flexao.z);
    angMeio = math::clamp(angMeio, 0, flexao.y);
    angBase = math::clamp(angBase, -*AberturaDoDedo, flexao.x);

    const float dt = Time::delta();
    std::array<float, 3> novos{angBase, angMeio, angPonta};
    if (m_TemGrausNaLamina[slot] && dt >= 0) {
        // The share taken depends on elapsed time, not on the frame count: a step equal to
        // k_FiltroDosDedos covers about 63 percent of the gap, and a step of no time keeps the old
        // angles.
        const float k = dt == 0 ? 0 : 1 - std::exp(-dt / k_FiltroDosDedos);
        for (int j = 0; j < 3; ++j)
            novos[j] = m_GrausNaLamina[slot * 3 + j] + k * (novos[j] - m_GrausNaLamina[slot * 3 + j]);
    }
    // Hooked round our thick blades the reach can curl the fingertip into the blade: the last two joints open, by
    // halving, until the finger clears it.
    const Quat base0 = Local(o, novos[0]);
    const auto folga = [&](float escala) {
        // Only compared with the skin's clearance: the first point nearer than it answers.
        return FolgaDaCadeia(mao, dedo, {base0, Local(o + 1, novos[1] * escala), Local(o + 2, novos[2] * escala)}, 1,
                             true, false, -std::numeric_limits<float>::max(), *FolgaDaPele);
    };
    if (folga(1) < *FolgaDaPele) {
        float& abertura = m_AberturaDoGancho[slot];
        Bissecar(abertura, 1, *FolgaDaPele, [&](float t) { return folga(1 - t); });
        // An opening of 0.25 leaves 75 percent of both bends; the base keeps its angle.
        novos[1] *= 1 - abertura;
        novos[2] *= 1 - abertura;
    } else {
        m_AberturaDoGancho[slot] = 0;
    }

    // Stored after the opening and before the weight, so the next call filters from the angles
    // that cleared the blade, whatever peso was.
    for (int j = 0; j < 3; ++j) m_GrausNaLamina[slot * 3 + j] = novos[j];
    m_TemGrausNaLamina[slot] = true;

    base.setLocalRotation(slerp(salvos[0], base0, peso));
    meio.setLocalRotation(slerp(salvos[1], Local(o + 1, novos[1]), peso));
    ponta.setLocalRotation(slerp(salvos[2], Local(o + 2, novos[2]), peso));
}

} // namespace KelsaBikeIntegration
