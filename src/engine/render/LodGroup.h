#pragma once

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Renderer;

struct LodLevel {
    /// The level shows down to this share of the screen's height. Under the last level's, nothing is drawn.
    /// At 60 degrees a thing of size s fills 0.87 s / distance.
    float screenHeight = 0;
    std::vector<Ref<Renderer>> renderers;
};

/// Shows one of several sets of renderers, by how large the object is on screen. Finest level first.
class LodGroup : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    const std::vector<LodLevel>& levels() const { return m_levels; }
    /// Also measures the group, so give the renderers their meshes first.
    void setLevels(std::vector<LodLevel> levels);

    /// The longest side of the renderers' bounds, and their centre, in the object's space.
    float size() const { return m_size; }
    Vec3 center() const { return m_center; }
    void setExtent(Vec3 center, float size);
    void measure();
    float worldSize() const;
    Vec3 worldCenter() const;

    /// Shows that level at any distance; -1 goes back to choosing.
    void forceLevel(int level);
    int forcedLevel() const { return m_forcedLevel; }

    /// A lighter level that casts the shadow in place of the finer ones while they show, at a quality level with
    /// `QualityLevel::lightCasters`; -1, the default, lets every level cast its own, as does a forced level. With
    /// `onlyInTheirPlace`, that level and the lighter ones cast nothing while they show themselves, at any quality.
    int shadowLevel() const { return m_shadowLevel; }
    void setShadowLevel(int level, bool onlyInTheirPlace = false);
    /// The level that casts for the finer ones now, or -1.
    int castingLevel() const;
    /// Whether a level casts its own shadow while it shows.
    bool castsWhileShown(int level) const;

    void onEnable() { claimRenderers(); }
    void onDisable() { releaseRenderers(); }

private:
    void claimRenderers();
    void releaseRenderers();

    std::vector<LodLevel> m_levels;
    Vec3 m_center;
    float m_size = 1;
    int m_forcedLevel = -1;
    int m_shadowLevel = -1;
    bool m_onlyInTheirPlace = false;
};

} // namespace engine
