/*
 * Keeps the list of enabled cameras and works out a camera's pose for the frame. Enabling appends
 * to the list, which is scanned both to pick the camera to show and to pass a target's jump on to
 * the trackers that follow it. An update fills m_state, lets extensions, aim and noise change it
 * in turn, and only then writes the pose to the transform.
 */
#include "framework/camera_rig/VirtualCamera.h"

#include "framework/camera_rig/CameraExtension.h"

namespace camera_rig {
namespace {

/// In the order enabled.
Static<std::vector<Ref<VirtualCamera>>> s_enabled;

} // namespace

void VirtualCamera::onEnable() {
    s_enabled.push_back(this);
    snap();
}

void VirtualCamera::onDisable() {
    std::erase(*s_enabled, this);
}

Ref<VirtualCamera> VirtualCamera::foremost() {
    Ref<VirtualCamera> best;
    // The list is in enabling order, so >= hands a tie to the later camera: of priorities 10, 20,
    // 20 the third wins.
    for (const Ref<VirtualCamera>& camera : s_enabled)
        if (!best || camera->priority >= best->priority) best = camera;
    return best;
}

void VirtualCamera::notifyJump(const Transform& target, Vec3 offset) {
    for (const Ref<VirtualCamera>& camera : s_enabled)
        if (camera->follow == &target) camera->tracker.shift(offset);
}

std::optional<Vec3> VirtualCamera::lookPoint() const {
    const Transform* target = lookAt ? lookAt : follow;
    if (!target) return std::nullopt;
    return target->position() + Quat::look(target->forward().flat()) * lookOffset;
}

void VirtualCamera::updateState(float delta) {
    if (m_updatedInFrame == Time::frameCount()) return;
    // After an update in frame 7, one in frame 8 continues and one in frame 9 does not. A negative
    // delta also breaks the run.
    m_continuous = delta >= 0 && m_updatedInFrame == Time::frameCount() - 1;
    m_updatedInFrame = Time::frameCount();
    if (!m_continuous) delta = -1;

    getAll(m_extensions);
    m_state = {.rawPosition = follow ? place(delta) : transform()->position(),
               .rawRotation = transform()->rotation(),
               .lookPoint = lookPoint(),
               .lens = lens};
    runExtensions(CameraStage::Body, delta);
    if (m_state.lookPoint) m_state.rawRotation = Quat::look(*m_state.lookPoint - m_state.position());
    noise.apply(m_state, delta);
    runExtensions(CameraStage::Final, delta);
    transform()->setPose(m_state.rawPosition, m_state.rawRotation);
}

void VirtualCamera::runExtensions(CameraStage stage, float delta) {
    for (const Ref<CameraExtension>& extension : m_extensions)
        if (extension && extension->enabled()) extension->adjust(*this, stage, m_state, delta);
}

} // namespace camera_rig
