/*
 * Gives the known spawners, on each update, the camera that now draws to the screen, so they
 * follow a change of camera. The list of spawners is searched for again only when one of them is
 * gone or, while it is empty, every two seconds of unscaled time. If no camera qualifies, the
 * spawners keep the one they had.
 */
#include "game/vehicles/traffic/control/TrafegoSegueACameraAtiva.h"

#include "engine/render/Camera.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

#include <algorithm>

namespace KelsaVeiculos {
namespace {

constexpr float k_NovaBusca = 2;

Static<Ref<TrafegoSegueACameraAtiva>> s_Instancia;

bool DesenhaATela(const Ref<Camera>& camera) {
    // A camera with a target draws into that, not to the screen.
    return camera && camera->isActiveAndEnabled() && !camera->target();
}

} // namespace

void TrafegoSegueACameraAtiva::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Trafego Segue a Camera Ativa", CriarSozinho);
}

void TrafegoSegueACameraAtiva::NoBoot() {
    *s_Instancia = nullptr;
}

Ref<Camera> TrafegoSegueACameraAtiva::CameraAtiva() {
    if (const Ref<Camera> principal = Camera::main(); DesenhaATela(principal)) return principal;
    Ref<Camera> deCima;
    for (const Ref<Camera>& camera : Camera::all())
        if (DesenhaATela(camera) && (!deCima || camera->depth > deCima->depth)) deCima = camera;
    return deCima;
}

void TrafegoSegueACameraAtiva::onUpdate() {
    const bool perdeuUm = std::ranges::any_of(m_Spawners, [](const auto& spawner) { return !spawner; });
    if (perdeuUm || Time::unscaledNow() >= m_ProcurarEm) {
        Find::all(m_Spawners);
        // Once spawners are found, only the loss of one starts another search.
        m_ProcurarEm = m_Spawners.empty() ? Time::unscaledNow() + k_NovaBusca : math::kInfinity;
    }
    if (m_Spawners.empty()) return;
    if (const Ref<Camera> camera = CameraAtiva())
        for (const Ref<Qzt_TrafficSpawner>& spawner : m_Spawners) spawner->mainCamera = camera;
}

} // namespace KelsaVeiculos
