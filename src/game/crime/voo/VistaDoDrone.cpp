// The drone flight's view and controls: its own camera over a blanked main one, the touch controls cut down to the
// stick and the two buttons, and every other screen hidden, each change recorded so that the end puts back exactly
// what was there.
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/ModeloDoDrone.h"
#include "game/crime/TelaDoDrone.h"
#include "game/police/CameraDaViatura.h"

#include <cmath>

namespace KelsaDrone {
namespace {

constexpr LayerMask k_SemPersonagem = ControleDoDrone::Mascara & ~ControleDoDrone::CamadasDoPersonagem;

} // namespace

void ControleDoDrone::LigarCamera() {
    const Ref<Camera> principal = Camera::main();
    try {
        ZavivuvAzuv::CameraDaViatura::Sair("drone", true);
    } catch (...) {
        Log::exception("[Drone] sair da camera da viatura");
    }
    // Drawn 10 over the main camera, which runs on drawing nothing; the player hears from the drone.
    m_Cam = m_Vista.Tomar(SceneObject::create("Camera do drone", object()), principal,
                          {.acima = 10, .campo = 78, .perto = 0.05f, .ouvido = true});
    if (m_Modelo) m_Proprios = m_Modelo->object()->getAllInChildren<Renderer>(Inactive::Include);
    m_Apagados.reserve(m_Proprios.size());
    Posicionar(1);
}

void ControleDoDrone::onEnable() {
    Camera::beforeDraw.add(this, &ControleDoDrone::AntesDaCamera);
    Camera::afterDraw.add(this, &ControleDoDrone::DepoisDaCamera);
}

void ControleDoDrone::onDisable() {
    Camera::beforeDraw.remove(this, &ControleDoDrone::AntesDaCamera);
    Camera::afterDraw.remove(this, &ControleDoDrone::DepoisDaCamera);
    AcenderProprios();
}

void ControleDoDrone::AntesDaCamera(Camera& camera) {
    // Low over the ground the gimbal camera is lifted above the body, and its wide view takes in the arms and rotors.
    if (m_Terceira || !m_Cam || &camera != m_Cam.get()) return;
    for (const Ref<Renderer>& r : m_Proprios)
        if (r && r->isActiveAndEnabled() && !r->isForcedOff()) {
            r->setForcedOff(true);
            m_Apagados.push_back(r);
        }
}

void ControleDoDrone::DepoisDaCamera(Camera&) {
    AcenderProprios();
}

void ControleDoDrone::AcenderProprios() {
    for (const Ref<Renderer>& r : m_Apagados)
        if (r) r->setForcedOff(false);
    m_Apagados.clear();
}

void ControleDoDrone::Posicionar(float dt) {
    if (!m_Modelo || !m_Cam) return;
    const Quat h = Quat::euler(0, m_Rumo, 0);
    const Vec3 fwd = h * Vec3::forward();
    const Ref<Transform> cam = m_Cam->transform();
    const Vec3 drone = transform()->position();
    if (m_Terceira) {
        const Vec3 pivo = drone + Vec3(0, 0.1f, 0);
        Vec3 desejado = pivo + h * Vec3(0, 1.05f, -2.7f);
        const Vec3 caminho = desejado - pivo;
        const float distancia = caminho.length();
        if (distancia > 1e-5f) {
            const Vec3 direcao = caminho / distancia;
            if (const std::optional<RayHit> toque =
                    Physics::sweep(Probe::sphere(pivo, 0.2f), direcao, distancia, k_SemPersonagem, Triggers::Ignore))
                desejado = pivo + direcao * std::max(0.4f, toque->distance - 0.1f);
        }
        const Vec3 ponto = dt >= 1 ? desejado : lerp(cam->position(), desejado, math::clamp01(1 - std::exp(-10 * dt)));
        cam->setPose(ponto, Quat::look(pivo + fwd * 2.5f - Vec3(0, 0.6f, 0) - ponto, Vec3::up()));
        m_Cam->nearPlane = 0.1f;
        return;
    }
    Vec3 ponto = m_Modelo->Gimbal ? m_Modelo->Gimbal->position() : drone;
    if (const std::optional<RayHit> chao =
            Physics::raycast(drone + Vec3(0, 0.2f, 0), Vec3::down(), 2.5f, k_SemPersonagem, Triggers::Ignore))
        ponto.y = std::max(ponto.y, chao->point.y + 0.28f);
    cam->setPose(ponto, Quat::euler(InclinacaoDoGimbal, m_Rumo, 0));
    m_Cam->nearPlane = 0.05f;
}

void ControleDoDrone::LigarControles() {
    m_Tomada.LigarControles("[Drone] ControlesDeToque nao achado: so o teclado comanda.");
    if (!m_Tomada.Controles()) return;
    const auto achou = [](bool sim) { return sim ? "True" : "False"; };
    Log::info("[Drone] comando: analogico {}, acelerar {}, frear {}.", achou(bool(m_Tomada.Alavanca())),
              achou(bool(m_Tomada.Acelerar())), achou(bool(m_Tomada.Frear())));
}

void ControleDoDrone::EsconderCanvases(bool esconder) {
    m_Tomada.EsconderCanvases(esconder, *s_Tela ? (*s_Tela)->object() : nullptr);
}

std::vector<std::function<void()>> ControleDoDrone::PassosDeDevolver() {
    std::vector<std::function<void()>> passos;
    // The main camera's mask and post-processing, and its listener, come back once no other view holds them.
    passos.emplace_back([this] { m_Vista.DevolverCamera(); });
    passos.emplace_back([this] { m_Vista.DevolverOuvido(); });
    passos.emplace_back([this] {
        if (m_Cam) destroy(m_Cam->object());
        m_Cam = nullptr;
    });
    m_Tomada.PassosDeDevolver(passos);
    return passos;
}

} // namespace KelsaDrone
