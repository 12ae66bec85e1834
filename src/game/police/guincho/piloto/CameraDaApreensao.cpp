/*
 * Drives the cinematic camera of the impound scene. Ligar creates it, takes over from the main
 * camera and cuts to the first shot. After that callers set Lugar, Alvo, Raio and Enquadramento,
 * and onLateUpdate eases the picture towards them. A free place for the lens is searched for now
 * and then, while Aplicar checks for walls on every frame. s_Vivas counts the live cameras, for
 * Ativa.
 */
#include "game/police/guincho/piloto/CameraDaApreensao.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace KelsaGuincho {
namespace {

constexpr float k_Busca = 0.2f;

} // namespace

Static<int> CameraDaApreensao::s_Vivas{0};

bool CameraDaApreensao::Ativa() {
    return *s_Vivas > 0;
}

void CameraDaApreensao::ZerarAsVivas() {
    s_Vivas = 0;
}

// Returns null when there is no main camera, so the caller must be able to go on without one.
Ref<CameraDaApreensao> CameraDaApreensao::Ligar(Vec3 lugar, Vec3 alvo, float raio) {
    const Ref<engine::Camera> principal = engine::Camera::main();
    if (!principal) {
        Log::warning("[Apreensao] sem camera principal: a cena segue sem a camera cinematica.");
        return nullptr;
    }
    const Ref<CameraDaApreensao> camera = SceneObject::create("Camera da apreensao")->add<CameraDaApreensao>();
    camera->Montar(principal);
    camera->Cortar(lugar, alvo, raio);
    return camera;
}

void CameraDaApreensao::onCreate() {
    s_Vivas = *s_Vivas + 1;
    m_Contou = true;
}

void CameraDaApreensao::Montar(Ref<engine::Camera> principal) {
    m_Camera = m_Principal.Tomar(object(), principal, {.acima = 5, .perto = 0.2f, .ceuOuCor = true});
}

// Jumps to a new shot: the eased values are set to their goals and the velocities cleared,
// otherwise the old movement would carry on into the new picture.
void CameraDaApreensao::Cortar(Vec3 lugar, Vec3 alvo, float raio) {
    Lugar = lugar;
    Alvo = alvo;
    Raio = raio;
    m_LugarLivre = LugarLivre(lugar, alvo, m_Perto, m_Toques);
    m_LugarDaBusca = lugar;
    m_ProximaBusca = Time::unscaledNow() + k_Busca;
    m_Pos = m_LugarLivre;
    m_Olhar = alvo;
    m_Raio = raio;
    m_Enquadramento = Enquadramento;
    m_VelPos = m_VelOlhar = {};
    m_VelRaio = 0;
    m_VelEnquadramento = {};
    Aplicar();
}

void CameraDaApreensao::onLateUpdate() {
    const float dt = std::max(Time::unscaledDelta(), 0.0001f);
    const float agora = Time::unscaledNow();
    // The physics search runs every 0.2 s, or at once when the wanted place has moved more than 1
    // m. Unscaled time keeps the camera moving when the game's time is slowed.
    if (agora >= m_ProximaBusca || distance(Lugar, m_LugarDaBusca) > 1) {
        m_LugarDaBusca = Lugar;
        m_ProximaBusca = agora + k_Busca;
        m_LugarLivre = LugarLivre(Lugar, Alvo, m_Perto, m_Toques);
    }
    m_Pos = smoothDamp(m_Pos, m_LugarLivre, m_VelPos, TempoDoLugar, 12, dt);
    m_Olhar = smoothDamp(m_Olhar, Alvo, m_VelOlhar, TempoDoOlhar, 40, dt);
    m_Raio = math::smoothDamp(m_Raio, Raio, m_VelRaio, 0.8f, 20, dt);
    // Eased with the place, so the picture glides into its framing with the camera.
    m_Enquadramento.x =
        math::smoothDamp(m_Enquadramento.x, Enquadramento.x, m_VelEnquadramento.x, TempoDoLugar, 10, dt);
    m_Enquadramento.y =
        math::smoothDamp(m_Enquadramento.y, Enquadramento.y, m_VelEnquadramento.y, TempoDoLugar, 10, dt);
    Aplicar();
}

void CameraDaApreensao::Aplicar() {
    if (!m_Camera) return;
    // Checked against the eased position, since the glide between two free places can still pass
    // behind a wall. The result isn't written back to m_Pos, so the easing stays smooth.
    const Vec3 lente = SemParede(m_Olhar, m_Pos, m_Toques);
    Vec3 v = m_Olhar - lente;
    if (v.lengthSquared() < 0.01f) v = m_Camera->transform()->forward();
    m_Camera->transform()->setPose(lente, Quat::look(v, Vec3::up()));
    m_Camera->fieldOfView = CampoDeVisao(m_Raio, v.length());
    m_Camera->lensShift = m_Enquadramento;
}

// The angle that just holds a sphere of this radius, with 15% to spare, kept between 26 and 58
// degrees. Radius 2 at 8 m gives about 28.1, so 32.3; radius 4 at 5 m would give about 89 and is
// cut to 58.
float CameraDaApreensao::CampoDeVisao(float raio, float distancia) {
    const float graus = 2 * std::atan(std::max(raio, 0.5f) / std::max(distancia, 1.0f)) * math::kRadToDeg;
    return std::clamp(graus * 1.15f, 26.0f, 58.0f);
}

// Tries the sideways offsets at the wanted height, then again 0.8 m higher, and takes the first
// place that is clear and sees the target. If none does, the wanted place is returned as it is.
Vec3 CameraDaApreensao::LugarLivre(Vec3 lugar, Vec3 alvo, std::span<Ref<Collider>> perto, std::span<RayHit> toques) {
    const Vec3 chao = (alvo - lugar).flat();
    const Vec3 lado = chao.length() > 0.01f ? cross(Vec3::up(), chao.normalized()) : Vec3::right();
    for (const float altura : {0.0f, 0.8f}) {
        for (const float deslocamento : k_Lados) {
            const Vec3 candidato = lugar + lado * deslocamento + Vec3::up() * altura;
            if (LenteLivre(candidato, perto) && !Encoberto(alvo, candidato, toques)) return candidato;
        }
    }
    return lugar;
}

bool CameraDaApreensao::LenteLivre(Vec3 ponto, std::span<Ref<Collider>> perto) {
    return Physics::overlap(Probe::sphere(ponto, 0.5f), perto, Physics::kDefaultMask, Triggers::Ignore) == 0;
}

bool CameraDaApreensao::Encoberto(Vec3 alvo, Vec3 lente, std::span<RayHit> toques) {
    const Vec3 ate = lente - alvo;
    const float d = ate.length();
    if (d < 0.5f) return false;
    const int n = Physics::sweepAll(Probe::sphere(alvo, 0.3f), ate, toques, d, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        // Vehicles and characters move: they never hide the target for long.
        if (toque.collider && !toque.collider->body() && toque.distance > 0) return true;
    }
    return false;
}

Vec3 CameraDaApreensao::SemParede(Vec3 alvo, Vec3 lente, std::span<RayHit> toques) {
    const Vec3 ate = lente - alvo;
    const float d = ate.length();
    if (d < 0.5f) return lente;
    const int n =
        Physics::sweepAll(Probe::sphere(alvo, 0.25f), ate, toques, d, Physics::kDefaultMask, Triggers::Ignore);
    float perto = math::kInfinity;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        if (toque.collider && !toque.collider->body() && toque.distance > 0) perto = std::min(perto, toque.distance);
    }
    if (perto >= d) return lente;
    // Stops 0.3 m short of the nearest wall but at least 1.2 m from the target: a wall at 3 m puts
    // the lens at 2.7 m, one at 1 m puts it at 1.2 m.
    return alvo + ate / d * std::max(perto - 0.3f, 1.2f);
}

void CameraDaApreensao::Desligar() {
    m_Principal.Devolver();
    destroy(object().get());
}

void CameraDaApreensao::onDestroy() {
    // m_Contou lets each camera be subtracted once, and the floor of 0 covers one destroyed after
    // ZerarAsVivas. Devolver is repeated here for a camera destroyed without Desligar.
    if (m_Contou) s_Vivas = std::max(0, *s_Vivas - 1);
    m_Contou = false;
    m_Principal.Devolver();
}

} // namespace KelsaGuincho
