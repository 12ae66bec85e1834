#pragma once

#include "engine/physics/Contact.h"
#include "engine/physics/detail/ContactFinder.h"
#include "engine/scene/ComponentType.h"

namespace engine::physics {

/// Tells components about contacts and triggers. All is copied out before the first hook runs, so that a hook may
/// change or destroy anything.
class Notifier {
public:
    void gather(ContactFinder& contacts);
    void send();

private:
    /// As seen from the first collider.
    struct Notice {
        Hook hook;
        Ref<Collider> first;
        Ref<Collider> second;
        Vec3 relativeVelocity;
        Vec3 impulse;
        size_t firstPoint = 0;
        size_t pointCount = 0;
    };

    void gatherContact(const Pair& pair, Hook hook);
    void sendContact(const Notice& notice, const Ref<Collider>& own, const Ref<Collider>& other, float sign);

    std::vector<Notice> m_notices;
    std::vector<ContactPoint> m_points;
    std::vector<ContactPoint> m_ownPoints;
};

} // namespace engine::physics
