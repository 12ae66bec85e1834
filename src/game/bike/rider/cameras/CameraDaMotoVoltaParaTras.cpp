/*
 * Turns on heading recentring for each free-look camera under a rig, inactive ones included, and
 * hooks a listener that recentres the heading at once when such a camera goes live.
 */
#include "game/bike/rider/cameras/CameraDaMotoVoltaParaTras.h"

#include "framework/camera_rig/FreeLookCamera.h"

namespace KelsaBikeIntegration {
namespace {

using namespace camera_rig;

void RecentrarAoEntrar(Ref<VirtualCamera> entrando, Ref<VirtualCamera> anterior) {
    if (const Ref<FreeLookCamera> livre = entrando.as<FreeLookCamera>()) livre->heading.recentreNow();
}

} // namespace

void CameraDaMotoVoltaParaTras::Garantir(SceneObject& raiz) {
    for (const Ref<FreeLookCamera>& camera : raiz.getAllInChildren<FreeLookCamera>(Inactive::Include)) {
        if (camera->tracker.frame == FollowFrame::Trailing) camera->tracker.frame = FollowFrame::TargetHeading;
        camera->heading.recentring = {.enabled = true, .wait = Espera, .time = Volta};
        // Removed before it is added, so that repeated calls leave only one listener.
        camera->wentLive.remove(RecentrarAoEntrar);
        camera->wentLive.add(RecentrarAoEntrar);
    }
}

} // namespace KelsaBikeIntegration
