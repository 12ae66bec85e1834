#include "Commands.h"
#include "Driver.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <optional>

#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/character/first_person/AjusteDaPrimeiraPessoa.h"
#include "game/character/first_person/CameraPorMoto.h"

namespace drive {

namespace {

/// Where the box round the object's bodies and wheels stands on the screen's camera, uncut: its lowest and highest
/// corners, 0..1 from the lower left; null without a camera or a body, and the whole screen for a box that reaches
/// behind the lens. Each part's box turns with the part: boxes squared to the world's axes grow round a vehicle that
/// turns, and read a pickup turning at a junction as 0.41 of the screen where its own boxes cover 0.16.
std::optional<std::pair<Vec2, Vec2>> onTheScreen(const SceneObject& object) {
    const Ref<Camera> camera = Camera::onScreen();
    if (!camera) return std::nullopt;
    bool any = false;
    Vec2 low(math::kMaxFloat, math::kMaxFloat), high(-math::kMaxFloat, -math::kMaxFloat);
    // Particles, lines and light cones reach far beyond what it is.
    for (const Ref<Renderer>& renderer : object.getAllInChildren<Renderer>()) {
        const RendererKind kind = renderer->kind();
        if (!renderer->enabled() || (kind != RendererKind::Mesh && kind != RendererKind::SkinnedMesh)) continue;
        any = true;
        const Bounds box = renderer->localBounds();
        const Mat4 toWorld = renderer->transform()->localToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 place = camera->worldToViewport(toWorld.transformPoint(box.corner(corner)));
            if (place.z <= camera->nearPlane) return std::pair(Vec2(), Vec2(1, 1));
            low = minEach(low, place.xy());
            high = maxEach(high, place.xy());
        }
    }
    if (!any) return std::nullopt;
    return std::pair(low, high);
}

float rounded(float value) {
    return std::round(value * 1000) / 1000;
}

} // namespace

Json screenShare(const SceneObject& object) {
    const auto placed = onTheScreen(object);
    if (!placed) return Json();
    const Vec2 low = maxEach(placed->first, Vec2()), high = minEach(placed->second, Vec2(1, 1));
    if (high.x <= low.x || high.y <= low.y) return Json(0.0f);
    return Json(rounded((high.x - low.x) * (high.y - low.y)));
}

Json roomBelow(const SceneObject& object) {
    const auto placed = onTheScreen(object);
    return placed ? Json(rounded(placed->first.y)) : Json();
}

void addFeelAndViewCommands(Driver& driver) {
    using KelsaBikeIntegration::GasEFreio::AjusteDoGasEFreio;
    using KelsaBikeIntegration::GasEFreio::ParteDoGasEFreio;
    driver.addField("feel", [] {
        Json feel = Json::object();
        feel.add("gas", AjusteDoGasEFreio::PerfilAtual(ParteDoGasEFreio::Gas));
        feel.add("freio", AjusteDoGasEFreio::PerfilAtual(ParteDoGasEFreio::Freio));
        return feel;
    });
    // The body spring's profile, or "off" while it is switched off.
    driver.addField("spring", [] {
        using KelsaBikeIntegration::AjusteDoMolejo;
        return Json(AjusteDoMolejo::Config().Ligado >= 0.5f ? AjusteDoMolejo::PerfilAtual() : std::string("off"));
    });
    // What the first-person view of the bike he rides opens to, its own or the default one; null on foot.
    driver.addField("fov", [] {
        using namespace KelsaPersonagem;
        const std::string moto = CameraPorMoto::MotoMontada();
        if (moto.empty()) return Json();
        const float campo = CameraPorMoto::De(moto).campo;
        return Json(campo > 0 ? campo : AjusteDaPrimeiraPessoa::Atual().campoDeVisao);
    });
    // The vertical field of view of the camera whose picture is on the screen: of those drawing there and seeing
    // something, the one drawn last; null when none is.
    driver.addField("camfov", []() -> Json {
        const Ref<Camera> top = Camera::onScreen();
        return top ? Json(top->fieldOfView) : Json();
    });
    driver.addField("campitch", []() -> Json {
        const Ref<Camera> top = Camera::onScreen();
        if (!top) return Json();
        return Json(std::round(-math::asinDeg(math::clamp(top->transform()->forward().y, -1, 1)) * 10) / 10);
    });
}

} // namespace drive
