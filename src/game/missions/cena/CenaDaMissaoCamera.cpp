/*
 * Places the cut-scene's own camera. Plano and PlanoVivo store a shot, and Posicionar works out
 * lens, target and field of view from it, at once and again on each late update. The lens is then
 * brought under the ceiling, in front of obstacles and above ground or sea, and only after that
 * shaken. LigarCamera has to succeed first: without a camera, shots are ignored. The ray helpers
 * share one hit buffer, so each must finish reading before the next casts.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

#include <cmath>

namespace KelsaMissaoMotoca {
namespace {

// Near plane, kept below the 0.15 that LenteLivre leaves before a wall, so that the wall is less
// likely to be cut open.
constexpr float k_Perto = 0.05f;
constexpr float k_LongeMinimo = 300;

} // namespace

bool CenaDaMissao::CameraNaTela() {
    const Ref<CenaDaMissao> cena = *s_Atual;
    return cena && cena->m_Camera && cena->m_TemPlano;
}

Ref<Camera> CenaDaMissao::CameraDaCena() const {
    return m_Camera;
}

void CenaDaMissao::LigarCamera() {
    const Ref<Camera> principal = Camera::main();
    if (!principal) {
        Log::warning("[Missao] sem camera principal: a cena roda sem camera propria.");
        return;
    }
    const CameraSettings antes = KelsaCelular::CameraEmprestada::Original(principal);
    m_Camera = m_Vista.Tomar(object(), principal, {.acima = 5, .perto = k_Perto, .ceuOuCor = true});
    // A main camera that sees 150 far gives 300 here; one that sees 1000 keeps its 1000.
    m_Camera->farPlane = math::max(antes.farPlane, k_LongeMinimo);
    // Posicionar does nothing before the first shot, so until then the scene shows the game's own
    // view.
    transform()->setPose(principal->transform()->position(), principal->transform()->rotation());
}

void CenaDaMissao::DesligarCamera() {
    m_Vista.Devolver();
    if (m_Camera) m_Camera->setEnabled(false);
    // With no camera, Posicionar and new shots return early, even though m_TemPlano stays set.
    m_Camera = nullptr;
}

void CenaDaMissao::Plano(Vec3 lenteDe, Vec3 lenteAte, Vec3 alvoDe, Vec3 alvoAte, float fov, float duracao,
                         float fovFinal) {
    if (!m_Camera) return;
    m_LenteViva = nullptr;
    m_AlvoVivo = nullptr;
    m_Seguido = nullptr;
    m_LenteDe = lenteDe;
    m_LenteAte = lenteAte;
    m_AlvoDe = alvoDe;
    m_AlvoAte = alvoAte;
    m_FovDe = fov;
    m_FovAte = fovFinal > 0 ? fovFinal : fov;
    // The lower bound keeps Posicionar from dividing by zero.
    m_PlanoDura = math::max(duracao, 0.05f);
    m_PlanoDesde = Time::now();
    m_TemPlano = true;
    // A negative value makes LenteLivre take the new free distance at once instead of easing out
    // from the last shot's.
    m_DistLivre = -1;
    SemTrafegoEm(alvoAte);
    // Placed now, so that no frame shows the new shot from the old position.
    Posicionar();
}

void CenaDaMissao::Plano(Vec3 lente, Vec3 alvo, float fov) {
    Plano(lente, lente, alvo, alvo, fov, 1, -1);
}

void CenaDaMissao::PlanoVivo(Ponto lente, Ponto alvo, float fov) {
    if (!m_Camera) return;
    m_LenteViva = std::move(lente);
    m_AlvoVivo = std::move(alvo);
    m_FovDe = m_FovAte = fov;
    m_Seguido = nullptr;
    m_DistLivre = -1;
    m_TemPlano = true;
    if (m_AlvoVivo) SemTrafegoEm(m_AlvoVivo());
    Posicionar();
}

void CenaDaMissao::Seguir(Ponto ponto, bool lente, bool alvo) {
    // The point is read before it is moved from. A new shot drops the follow, so this is called
    // after Plano; live shots do not use it.
    m_SeguidoDe = ponto ? ponto() : Vec3::zero();
    m_Seguido = std::move(ponto);
    m_SegueLente = lente;
    m_SegueAlvo = alvo;
}

void CenaDaMissao::Sacudir(float metros) {
    m_Sacudida = metros;
    m_SacudidaDesde = Time::now();
}

float CenaDaMissao::Tremor() const {
    return m_Tremor;
}

void CenaDaMissao::SetTremor(float metros) {
    m_Tremor = math::max(metros, 0.0f);
}

void CenaDaMissao::IgnorarNaLente(Ref<Transform> t) {
    m_IgnorarNaLente = std::move(t);
}

void CenaDaMissao::SemTrafegoEm(Vec3 onde) {
    if (!m_SemTrafego) {
        m_SemTrafego = KelsaVeiculos::ZonaSemTrafego::Abrir(onde, k_RaioSemTrafego, "cena da missao");
        return;
    }
    // Moves only once the target is more than 2 units away, which spares the zone small shifts
    // between shots.
    if ((m_SemTrafego->transform()->position() - onde).lengthSquared() > 4) m_SemTrafego->Mover(onde);
}

void CenaDaMissao::Posicionar() {
    if (!m_Camera || !m_TemPlano) return;
    const float agora = Time::now();
    Vec3 lente, alvo;
    float fov = m_FovDe;
    if (m_LenteViva && m_AlvoVivo) {
        lente = m_LenteViva();
        alvo = m_AlvoVivo();
    } else {
        const float s = math::clamp01((agora - m_PlanoDesde) / m_PlanoDura);
        // Smooth-step: a quarter of the way through the time, the move has covered about 0.16 of
        // its path; halfway through, 0.5.
        const float e = s * s * (3 - 2 * s);
        lente = lerp(m_LenteDe, m_LenteAte, e);
        alvo = lerp(m_AlvoDe, m_AlvoAte, e);
        fov = math::lerp(m_FovDe, m_FovAte, e);
        if (m_Seguido) {
            const Vec3 andou = m_Seguido() - m_SeguidoDe;
            if (m_SegueLente) lente += andou;
            if (m_SegueAlvo) alvo += andou;
        }
    }

    // The order matters: the ceiling changes the lens height, the line of sight is tested from
    // that height, and the ground comes last so that no earlier correction leaves the lens below
    // it.
    AbaixoDoTeto(alvo, lente);
    LenteLivre(alvo, lente);
    AcimaDoChao(lente);

    // Added after the corrections, so that the sway does not feed into the obstacle distance.
    // Noise around 0.5 becomes roughly -1 to 1 times m_Tremor on each axis.
    if (m_Tremor > 0) {
        const float u = agora * 0.6f + m_Semente;
        lente += Vec3((math::perlin(u, 0.3f) - 0.5f) * 2 * m_Tremor, (math::perlin(0.7f, u) - 0.5f) * 2 * m_Tremor,
                      (math::perlin(u, 0.5f * u) - 0.5f) * 2 * m_Tremor);
    }
    const float t = agora - m_SacudidaDesde;
    // The swing dies out linearly over the quarter second. With 0.1 metres, at 0.125 s the lens is
    // 0.5 * sin(7.5) * 0.1, about 0.047, lower.
    if (t >= 0 && t < 0.25f) lente += Vec3::down() * ((1 - 4 * t) * std::sin(60 * t) * m_Sacudida);

    const Vec3 olhar = alvo - lente;
    // A lens on top of its target has no direction to look in, so the last rotation stays.
    const Quat giro = olhar.lengthSquared() < 1e-6f ? transform()->rotation() : Quat::look(olhar, Vec3::up());
    transform()->setPose(lente, giro);
    m_Camera->fieldOfView = fov;
}

int CenaDaMissao::Raios(Vec3 de, Vec3 direcao, float comprimento, bool costas) {
    std::array<RayHit, 16>& toques = *s_Toques;
    const Vec3 d = direcao.normalized();
    int n = Physics::raycastAll(de, d, toques, comprimento, Physics::kDefaultMask, Triggers::Ignore);
    // A full buffer has no room for the second ray.
    if (!costas || n >= int(toques.size())) return n;
    // The faces turned away are the front faces of the same ray run backwards. Only a mesh has faces of its own:
    // a solid shape that the ray starts in stays unseen, as it does going forwards.
    const Vec3 fim = de + d * comprimento;
    const int voltas = Physics::raycastAll(fim, -d, std::span(toques).subspan(size_t(n)), comprimento,
                                           Physics::kDefaultMask, Triggers::Ignore);
    int total = n;
    for (int i = n; i < n + voltas; ++i) {
        RayHit h = toques[size_t(i)];
        if (h.triangle < 0) continue;
        // Measured from the far end, so it is turned round: on a ray of 12, a backward hit at 9
        // lies 3 from the start. Kept hits are packed down over the dropped ones.
        h.distance = comprimento - h.distance;
        toques[size_t(total++)] = h;
    }
    return total;
}

bool CenaDaMissao::Ignorada(const Ref<Collider>& c) const {
    if (!c) return true;
    const Transform* t = c->transform().get();
    return (m_IgnorarNaLente && t->isChildOf(m_IgnorarNaLente.get())) ||
           (m_ObjetoDoJogador && t->isChildOf(m_ObjetoDoJogador.get()));
}

void CenaDaMissao::AbaixoDoTeto(Vec3 alvo, Vec3& lente) {
    const int n = Raios(alvo, Vec3::up(), 12, true);
    float teto = math::kInfinity;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = (*s_Toques)[size_t(i)];
        // Hits with a body are not ceilings, and neither is anything within 0.4 of the target.
        if (h.body || h.distance < 0.4f) continue;
        teto = math::min(teto, alvo.y + h.distance);
    }
    // With the target at 1 and a hit 2.5 above it, the ceiling is at 3.5 and the lens goes no
    // higher than 3.15.
    if (teto == math::kInfinity || lente.y <= teto - 0.35f) return;
    lente.y = math::max(teto - 0.35f, alvo.y + 0.05f);
}

void CenaDaMissao::LenteLivre(Vec3 alvo, Vec3& lente) {
    const Vec3 linha = lente - alvo;
    const float distancia = linha.length();
    if (distancia < 0.05f) return;
    const Vec3 direcao = linha / distancia;
    // The ray runs 0.15 past the lens, so that a wall just behind it still gets its margin.
    const int n = Raios(alvo, direcao, distancia + 0.15f, true);
    float perto = math::kInfinity;
    for (int i = 0; i < n; ++i) {
        const RayHit& h = (*s_Toques)[size_t(i)];
        if (h.body || Ignorada(h.collider)) continue;
        perto = math::min(perto, h.distance);
    }
    // A wall 3 from the target leaves 2.85 free; a very close one still leaves 0.3.
    const float livre = perto == math::kInfinity ? distancia : math::max(perto - 0.15f, 0.3f);
    // The lens comes in at once, so that it never stays behind a wall, but goes back out at 1.2
    // units per second, so that a passing obstacle does not make it jump.
    if (m_DistLivre >= 0 && livre >= m_DistLivre)
        m_DistLivre = math::moveTowards(m_DistLivre, livre, 1.2f * Time::delta());
    else
        m_DistLivre = livre;
    if (m_DistLivre < distancia - 0.001f) lente = alvo + direcao * m_DistLivre;
}

void CenaDaMissao::AcimaDoChao(Vec3& lente) {
    const float mar = KelsaJet::AguaDoMar::Nivel() + 0.4f;
    std::array<RayHit, 16>& toques = *s_Toques;
    // Starts a little above the lens, so that ground just over it is found as well.
    int n = Physics::raycastAll(lente + Vec3::up() * 0.3f, Vec3::down(), toques, 80, Physics::kDefaultMask,
                                Triggers::Ignore);
    float chao = -math::kInfinity;
    for (int i = 0; i < n; ++i)
        if (!toques[size_t(i)].body) chao = math::max(chao, toques[size_t(i)].point.y);
    float piso = mar;
    if (chao > -math::kInfinity) {
        piso = math::max(mar, chao + 0.35f);
    } else {
        // Under the ground: the surface above is the one to stand on.
        n = Physics::raycastAll(lente + Vec3::up() * 60, Vec3::down(), toques, 140, Physics::kDefaultMask,
                                Triggers::Ignore);
        float acima = math::kInfinity;
        for (int i = 0; i < n; ++i) {
            // The lowest surface above the lens is taken, so that it comes up onto the nearest one
            // and not onto something higher.
            const RayHit& h = toques[size_t(i)];
            if (!h.body && h.point.y > lente.y) acima = math::min(acima, h.point.y);
        }
        if (acima < math::kInfinity) piso = math::max(mar, acima + 0.35f);
    }
    if (lente.y < piso) lente.y = piso;
}

} // namespace KelsaMissaoMotoca
