/*
 * Keeps the number of patrolling pairs up to Duplas, looking twice a second. The update first
 * drops or recalls pairs that no longer patrol whole, then, if no chase or arrest is on and the
 * pause in m_NaoAntesDe has run out, tries one birth. Nascer picks a waypoint ahead of the camera
 * but out of its view, and NascerEm checks the ground and the room there before it has the bikes
 * built. From then on the leader's own patrol component drives the pair, and this one just watches
 * its mode, position and time held up.
 */
#include "game/police/bikes/PatrulhaDeMotos.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/MotoDaPolicia.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/bikes/MontagemDaMotoPolicial.h"
#include "game/police/bikes/PatrulhaDaMotoPolicial.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"

namespace ZavivuvAzuv {
namespace {

Static<int> s_Nascidas;

bool Patrulhando(const Ref<MotoDaPolicia>& moto) {
    return moto && moto->ModoAtual() == MotoDaPolicia::Modo::Patrulha;
}

Vec3 Esquerda(Vec3 d) {
    return {-d.z, 0, d.x};
}

} // namespace

int PatrulhaDeMotos::Nascidas() {
    return *s_Nascidas;
}

void PatrulhaDeMotos::Zerar() {
    *s_Nascidas = 0;
}

// Until m_Preparado is set, onUpdate does nothing, so no pair is born during the two frames waited
// here or the 4 s after them. Without the template it stays off.
Routine PatrulhaDeMotos::onStart() {
    co_await nextFrame();
    co_await nextFrame();
    m_Spawner = Find::first<Qzt_TrafficSpawner>();
    m_Preparado = MontagemDaMotoPolicial::Disponivel();
    if (!m_Preparado) Log::warning("[ZavivuvAzuv] sem o molde da moto policial: sem patrulha de motos.");
    m_NaoAntesDe = Time::now() + 4;
}

void PatrulhaDeMotos::onDestroy() {
    for (const Dupla& dupla : m_Duplas)
        for (const Ref<MotoDaPolicia>& moto : {dupla.Lider, dupla.Ala})
            if (moto) destroy(moto->object().get());
    m_Duplas.clear();
}

// Erases by index, so a caller looping over m_Duplas must go from the end. The pause of 3 s is
// shorter than the one after a pair leaves for a chase.
void PatrulhaDeMotos::Recolher(int i) {
    for (const Ref<MotoDaPolicia>& moto : {m_Duplas[size_t(i)].Lider, m_Duplas[size_t(i)].Ala})
        if (moto) destroy(moto->object().get());
    m_Duplas.erase(m_Duplas.begin() + i);
    m_NaoAntesDe = Time::now() + 3;
}

void PatrulhaDeMotos::onUpdate() {
    const float agora = Time::now();
    if (!m_Preparado || agora < m_Proxima) return;
    m_Proxima = agora + 0.5f;
    Ref<Camera> camera = CameraDaViatura::DaTela();
    if (!camera) camera = Camera::main();
    const bool ligadas = OpcoesDoJogo::ViaturasLigadas();
    for (int i = int(m_Duplas.size()) - 1; i >= 0; --i) {
        const Dupla& dupla = m_Duplas[size_t(i)];
        const bool lider = Patrulhando(dupla.Lider), ala = Patrulhando(dupla.Ala);
        // Neither bike patrols any more: the pair is forgotten but not destroyed, since the bikes
        // may be busy with a chase.
        if (!lider && !ala) {
            m_Duplas.erase(m_Duplas.begin() + i);
            m_NaoAntesDe = agora + EsperaDepoisDeSair;
        } else if (lider != ala) {
            // One bike is left over. It stays while it is on screen and is destroyed once out of
            // view. The reference points into the vector, so the bike must be destroyed before the
            // entry is erased.
            const Ref<MotoDaPolicia>& sobra = lider ? dupla.Lider : dupla.Ala;
            if (sobra->NaTela(0.15f, 250)) continue;
            destroy(sobra->object().get());
            m_Duplas.erase(m_Duplas.begin() + i);
            m_NaoAntesDe = agora + EsperaDepoisDeSair;
        } else if (!ligadas) {
            // With patrol vehicles switched off the pair goes at once, even in plain sight.
            Recolher(i);
        } else if (camera && !dupla.Lider->NaTela(0.15f, 250) && !dupla.Ala->NaTela(0.15f, 250)) {
            const Vec3 olho = camera->transform()->position();
            const Vec3 ondeLider = dupla.Lider->transform()->position();
            const bool presa = dupla.Lider->Patrulha() && dupla.Lider->Patrulha()->Presa > 10;
            const bool longe = distance(ondeLider, olho) > DistanciaParaRecolher;
            // 8100 is 90 m squared.
            const bool separadas = (dupla.Ala->transform()->position() - ondeLider).lengthSquared() > 8100;
            if (presa || longe || separadas) Recolher(i);
        }
    }
    const bool livre = ligadas && !CoordenadorDaPolicia::Perseguindo() && !Captura::Prendendo();
    if (livre) MontagemDaMotoPolicial::Repor();
    // The pause is set after a failed try too, so the waypoint search does not run at each check.
    if (livre && !CoordenadorDaPolicia::EmTregua() && int(m_Duplas.size()) < Duplas && agora >= m_NaoAntesDe && camera)
        m_NaoAntesDe = agora + (Nascer(*camera) ? 2.f : 1.5f);
}

// Tests a point 1 m above the ground against the view with a margin of a tenth on each side. Walls
// are not considered, and beyond 260 m a point counts as unseen.
bool PatrulhaDeMotos::NaTela(const Camera& camera, Vec3 ponto) {
    const Vec3 v = camera.worldToViewport(ponto + Vec3::up());
    return v.z > 0 && v.z < 260 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
}

// Of the surfaces met between 6 m above and 8 m below, takes the one nearest in height to the
// waypoint, so that a bridge overhead does not win over the road. Bodies, slopes steeper than
// about 37 degrees and surfaces over 4 m off are skipped. On failure chao is just the point asked
// for.
bool PatrulhaDeMotos::AcharAsfalto(Vec3 ponto, Vec3& chao) {
    chao = ponto;
    const LayerMask mascara = m_Spawner ? m_Spawner->spawnGroundMask : MotoDaPolicia::MascaraDoChao();
    const int n = Physics::raycastAll(ponto + Vec3::up() * 6, Vec3::down(), m_Raios, 14, mascara, Triggers::Ignore);
    const RayHit* melhor = nullptr;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = m_Raios[size_t(i)];
        if (!toque.collider || toque.body || toque.normal.y < 0.8f || math::abs(toque.point.y - ponto.y) > 4) continue;
        if (!melhor || math::abs(toque.point.y - ponto.y) < math::abs(melhor->point.y - ponto.y)) melhor = &toque;
    }
    if (!melhor) return false;
    chao = melhor->point;
    return true;
}

bool PatrulhaDeMotos::Ocupado(Vec3 chao, Quat rotacao) {
    const int n = Physics::overlap(Probe::box(chao + Vec3::up() * 0.9f, {0.6f, 0.7f, 1.6f}, rotacao), m_Colisores,
                                   Physics::kDefaultMask, Triggers::Ignore);
    // Just colliders that belong to a rigid body block the place; the road and other static shapes
    // inside the box do not.
    for (int i = 0; i < n; ++i)
        if (m_Colisores[size_t(i)] && m_Colisores[size_t(i)]->getInParent<RigidBody>(Inactive::Include)) return true;
    return false;
}

bool PatrulhaDeMotos::Nascer(const Camera& camera) {
    if (!m_Spawner) m_Spawner = Find::first<Qzt_TrafficSpawner>();
    if (!m_Spawner || m_Spawner->waypointsInRadius.empty()) return false;
    const std::vector<Ref<Qzt_Waypoint>>& pontos = m_Spawner->waypointsInRadius;
    const Vec3 olho = camera.transform()->position();
    const Vec3 frenteDoOlho = camera.transform()->forward().flat();
    if (frenteDoOlho.lengthSquared() < 0.01f) return false;
    const Vec3 adiante = frenteDoOlho.normalized();
    const int total = int(pontos.size());
    // A random start that wraps round varies the place: with 10 waypoints and a start of 7 the
    // order is 7, 8, 9, 0 and so on, for 300 at most.
    const int inicio = Random::range(0, total);
    for (int k = 0; k < math::min(300, total); ++k) {
        const Ref<Qzt_Waypoint>& W = pontos[size_t((inicio + k) % total)];
        if (!W || !W->nextWaypoint) continue;
        const Vec3 w = W->KnownPosition();
        const Vec3 doOlho = (w - olho).flat();
        const float d = doOlho.length();
        if (d < DistanciaDoNascimento.x || d > DistanciaDoNascimento.y) continue;
        // Keeps to about 72 degrees either side of the camera's heading, so pairs appear where the
        // player is facing.
        if (dot(doOlho / math::max(d, 0.001f), adiante) < 0.3f) continue;
        if (NaTela(camera, w)) continue;
        const int nasceu = NascerEm(W, &camera);
        // No room (-1) moves on to the next waypoint; a failed assembly (0) ends this attempt.
        if (nasceu >= 0) return nasceu > 0;
    }
    return false;
}

// W must have a next waypoint; both callers check it. The tests come before the assembly, so a
// refusal leaves no bikes behind.
int PatrulhaDeMotos::NascerEm(const Ref<Qzt_Waypoint>& W, const Camera* camera) {
    const Vec3 w = W->KnownPosition();
    const Vec3 faixa = (W->nextWaypoint->KnownPosition() - w).flat();
    if (faixa.lengthSquared() < 0.25f) return -1;
    const Vec3 dir = faixa.normalized();
    Vec3 chaoLider, chaoAla;
    if (!AcharAsfalto(w + Esquerda(dir) * 0.55f, chaoLider)) return -1;
    Vec3 chegando = dir;
    if (W->previousWaypoint) {
        const Vec3 antes = (w - W->previousWaypoint->KnownPosition()).flat();
        if (antes.length() > 0.5f) chegando = antes.normalized();
    }
    // The wing goes 7 m back along the way into W, not out of it, so on a bend it still stands on
    // the lane. The 7 m and 0.55 m match the default slot of the patrol, and it need not shuffle
    // into place.
    if (!AcharAsfalto(w - chegando * 7 - Esquerda(dir) * 0.55f, chaoAla)) return -1;
    if (camera && NaTela(*camera, chaoAla)) return -1;
    const Quat giroLider = Quat::look(dir);
    const Vec3 entre = (chaoLider - chaoAla).flat();
    // The wing faces the leader, unless the two are too close together to give a direction.
    const Quat giroAla = Quat::look(entre.lengthSquared() < 0.5f ? dir : entre.normalized());
    if (Ocupado(chaoLider, giroLider) || Ocupado(chaoAla, giroAla)) return -1;

    Ref<MotoDaPolicia> lider, ala;
    if (!MontagemDaMotoPolicial::NovaDupla("patrulha", lider, ala, nullptr, {chaoLider, giroLider}, {chaoAla, giroAla}))
        return 0;
    lider->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    ala->DefinirModo(MotoDaPolicia::Modo::Patrulha, nullptr);
    lider->Colocar(chaoLider, giroLider, 8);
    ala->Colocar(chaoAla, giroAla, 8);
    // The leader already stands at W, so its route begins at the next waypoint.
    if (lider->Patrulha()) lider->Patrulha()->Comecar(W->nextWaypoint);
    m_Duplas.push_back({lider, ala});
    ++*s_Nascidas;
    return 1;
}

// With no camera the view is not tested, and neither the limit of Duplas nor the birth pause
// applies.
bool PatrulhaDeMotos::NascerNoPonto(const Ref<Qzt_Waypoint>& ponto) {
    return m_Preparado && ponto && ponto->nextWaypoint && NascerEm(ponto, nullptr) > 0;
}

} // namespace ZavivuvAzuv
