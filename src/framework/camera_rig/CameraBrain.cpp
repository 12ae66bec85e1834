/*
 * Each late update picks the foremost virtual camera, updates it and writes the resulting pose and
 * lens to this object. A change of camera starts a blend timed by m_blendLeft, during which the
 * outgoing camera is updated too. m_shown keeps the last state written, from which a new blend
 * starts when it interrupts another.
 */
#include "framework/camera_rig/CameraBrain.h"

#include "engine/render/Camera.h"
#include "framework/camera_rig/VirtualCamera.h"

namespace camera_rig {
namespace {

CameraState blend(const CameraState& from, const CameraState& to, float t) {
    return {.rawPosition = lerp(from.position(), to.position(), t),
            .rawRotation = slerp(from.rotation(), to.rotation(), t),
            .lens = {math::lerp(from.lens.fieldOfView, to.lens.fieldOfView, t),
                     math::lerp(from.lens.nearPlane, to.lens.nearPlane, t),
                     math::lerp(from.lens.farPlane, to.lens.farPlane, t)}};
}

} // namespace

void CameraBrain::onDisable() {
    // Going to no camera starts no blend, and the next one after that is cut to at once.
    switchTo(nullptr);
}

void CameraBrain::onLateUpdate() {
    if (const Ref<VirtualCamera> wanted = VirtualCamera::foremost(); wanted != m_live) switchTo(wanted);
    if (!m_live) return;
    m_live->updateState(Time::delta());
    m_shown = isBlending() ? blendedState() : m_live->state();
    show(m_shown);
}

void CameraBrain::switchTo(Ref<VirtualCamera> camera) {
    const Ref<VirtualCamera> previous = std::exchange(m_live, camera);
    // This reads the old blend's state, so it must come before m_blendLeft is set again.
    m_outgoing = isBlending() ? nullptr : previous;
    m_from = m_shown;
    const bool wasShowing = previous.id() != 0; // even if it has just been destroyed
    m_blendLeft = wasShowing && camera ? blendSeconds : 0;
    if (camera) camera->wentLive.raise(camera, previous);
}

CameraState CameraBrain::blendedState() {
    if (m_outgoing) {
        m_outgoing->updateState(Time::delta());
        m_from = m_outgoing->state();
    }
    m_blendLeft -= Time::delta();
    // With blendSeconds at 0.5 and 0.125 left, the share is 0.75 before smoothing. A switch made
    // with blendSeconds at 0 never gets here, since isBlending() is then false.
    return blend(m_from, m_live->state(), math::smooth01(1 - m_blendLeft / blendSeconds));
}

void CameraBrain::show(const CameraState& state) {
    transform()->setPose(state.position(), state.rotation());
    const Ref<Camera> camera = get<Camera>();
    if (!camera) return;
    camera->fieldOfView = state.lens.fieldOfView;
    camera->nearPlane = state.lens.nearPlane;
    camera->farPlane = state.lens.farPlane;
}

} // namespace camera_rig
