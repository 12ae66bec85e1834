// The drone flight's view and controls: its own camera over a blanked main one, the touch controls cut down to the
// stick and the two buttons, and every other screen hidden, each change recorded so that the end puts back exactly
// what was there.
#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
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
    Posicionar(1);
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
