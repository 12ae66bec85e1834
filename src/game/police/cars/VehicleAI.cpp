#include "game/police/cars/VehicleAI.h"

namespace KqoTPS::AI {

void VehicleAI::RecalculatePath() {
    if (!EnablePathfinding) return;
    m_Segments.clear();
    const Vec3 from = transform()->position();
    if (!Navigation::findPath(from, Destination, m_Path)) return;
    const float length = Vehicle ? math::clamp(math::abs(Vehicle->ForwardSpeed()) * 0.6f + 5, 5.f, 28.f) : 5.f;
    m_Segments.push_back(from);
    for (size_t i = 1; i < m_Path.corners.size(); ++i) {
        const Vec3 start = m_Segments.back(), end = m_Path.corners[i];
        const float leg = distance(start, end);
        for (float done = length; done < leg; done += length) m_Segments.push_back(lerp(start, end, done / leg));
        m_Segments.push_back(end);
    }
}

} // namespace KqoTPS::AI
