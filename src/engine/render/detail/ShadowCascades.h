#pragma once

#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/View.h"
#include "engine/render/detail/ViewUniforms.h"

#include <array>

namespace engine {

struct QualityLevel;

/// Lays the sun's shadow maps over a view: squares in the sun's frame, each a tile of one atlas. They keep their size
/// as the camera turns and move by whole texels, so that edges do not crawl.
class ShadowCascades {
public:
    static constexpr int kMost = 4;

    struct Cascade {
        Mat4 viewProjection;
        CullVolume volume;
        int tileX = 0; ///< In texels.
        int tileY = 0;
    };

    /// Fills the shadow fields of `uniforms`, whose sun direction it reads.
    ShadowCascades(const View& view, const QualityLevel& quality, ViewUniforms& uniforms);

    std::span<const Cascade> cascades() const { return std::span(m_cascades).first(m_count); }
    int atlasSize() const { return m_atlasSize; }
    int tileSize() const { return m_count == 1 ? m_atlasSize : m_atlasSize / 2; }

private:
    struct Square {
        Vec2 center;
        float halfSize = 0;
    };

    void fitDepth(const View& view, float distance, ViewUniforms& uniforms);
    Square squareAround(const View& view, float distance) const;
    Mat4 projectionOnto(const Square& square) const;
    void describe(int index, const Square& square, ViewUniforms& uniforms) const;

    std::array<Cascade, kMost> m_cascades;
    int m_count;
    int m_atlasSize;
    Mat4 m_worldToSun;
    float m_nearest = 0;
    float m_farthest = 0;
};

} // namespace engine
