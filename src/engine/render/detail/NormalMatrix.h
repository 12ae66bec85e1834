#pragma once

#include "engine/math/Mat4.h"

#include <span>
#include <vector>

namespace engine {

/// Whether the matrix turns things inside out, so that their triangles must be wound the other way.
inline bool mirrors(const Mat4& matrix) {
    return dot(cross(matrix.columns[0].xyz(), matrix.columns[1].xyz()), matrix.columns[2].xyz()) < 0;
}

/// Takes normals where a matrix takes points, also under uneven and mirrored scales.
class NormalMatrix {
public:
    explicit NormalMatrix(const Mat4& matrix) : m_mirrors(engine::mirrors(matrix)) {
        for (int axis = 0; axis < 3; ++axis)
            m_axes[axis] = cross(matrix.columns[(axis + 1) % 3].xyz(), matrix.columns[(axis + 2) % 3].xyz());
    }

    bool mirrors() const { return m_mirrors; }

    Vec3 operator()(Vec3 normal) const {
        const Vec3 turned = m_axes[0] * normal.x + m_axes[1] * normal.y + m_axes[2] * normal.z;
        const float length = turned.length();
        return length > 0 ? turned / (m_mirrors ? -length : length) : normal;
    }

private:
    Vec3 m_axes[3];
    bool m_mirrors;
};

inline void appendTriangles(std::vector<uint32_t>& into, std::span<const uint32_t> indices, uint32_t firstVertex,
                            bool reversed) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        into.push_back(firstVertex + indices[i]);
        into.push_back(firstVertex + indices[reversed ? i + 2 : i + 1]);
        into.push_back(firstVertex + indices[reversed ? i + 1 : i + 2]);
    }
}

} // namespace engine
