#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace content::town {

class Terrain;

/// The camera whose picture is on the screen: the one drawn last, by depth and then by age.
Ref<Camera> screenCamera();

/// Stands in for the hills beyond a view that is cut short, as it is at the lower qualities: a ring just inside the
/// far plane, whose top follows the skyline that the camera would see, in the hills' own colours and shading under a
/// light haze. It melts into the fog at its foot, where the drawn ground ends.
class DistantHills : public Behaviour {
public:
    /// A tower that the ring shows where it stands beyond it, with its lit windows at night.
    struct Tower {
        Vec3 foot; ///< The middle of its shaft, at the ground.
        float halfWidth = 0;
        float height = 0;
        int storeys = 0;
        uint32_t seed = 0;
    };

    /// After the cameras have moved.
    static constexpr int kOrder = 32500;

    void setTerrain(const Terrain& terrain) { m_terrain = &terrain; }
    /// The town's solid material, whose night light the favela's windows on the far hills take.
    void setWindows(Asset<Material> town) { m_town = std::move(town); }
    void setTowers(std::vector<Tower> towers) { m_towers = std::move(towers); }
    void onCreate();
    void onLateUpdate();

private:
    void rebuild(Vec3 eye, float reach);

    const Terrain* m_terrain = nullptr;
    Asset<Material> m_town;
    std::vector<Tower> m_towers;
    Transient<Asset<Mesh>> m_mesh;
    Ref<MeshRenderer> m_renderer;
    Vec3 m_builtAt{math::kInfinity, 0, 0};
    float m_builtReach = 0;
    float m_builtWhen = 0;
};

} // namespace content::town
