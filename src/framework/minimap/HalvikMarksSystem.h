#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Picture;
} // namespace engine

namespace minimap {

class HalvikMarksCanvas;

/// A picture of the world from above, with +z at the top, and what it covers.
struct HmkMapProfile : Resource {
    Asset<Sprite> MapTexture;
    Bounds MapBounds;

    /// Where a world point lies on the picture, 0..1 from its bottom-left corner.
    Vec2 fractionOf(Vec3 point) const;
};

enum class MinimapMode { RotateMap = 0, RotatePlayer = 1 };

/// Pans, turns and zooms the minimap around whatever it follows.
class HalvikMarksSystem : public Behaviour {
public:
    static constexpr int kOrder = 19000; // After the cameras, and before whatever draws on the map.

    bool useMinimap = true;
    /// Used where no scene manager has given another.
    Asset<HmkMapProfile> minimapProfile;
    Asset<HmkMapProfile> currentMinimapProfile;
    MinimapMode minimapMode = MinimapMode::RotateMap;
    // Canvas units a metre: the map draws back as the player gains speed.
    float restingScale = 1.1f;
    float fastScale = 0.65f;
    float fastSpeed = 30; ///< m/s.

    // Metres within which elements show, unless they ask otherwise.
    float minimapRadius = 200;
    float radarRadius = 200;
    float indicatorRadius = 100;
    /// An indicator nearer than this would only be in the way.
    float indicatorHideDistance = 3;

    static Ref<HalvikMarksSystem> Instance();

    const Asset<HmkMapProfile>& profile() const {
        return currentMinimapProfile ? currentMinimapProfile : minimapProfile;
    }
    /// Its position is the map's centre, and its heading the map's up.
    Ref<Transform> PlayerController() const { return m_player; }
    void ChangePlayerController(Ref<Transform> player);
    /// The one that indicators are placed for.
    Ref<Camera> camera() const { return m_camera; }
    void ChangePlayerCamera(Ref<Camera> camera) { m_camera = camera; }

    /// A world point's offset from the minimap's centre, in canvas units.
    Vec2 toMinimap(Vec3 point) const;

    void onCreate();
    void onLateUpdate();

private:
    float mapHeading() const;
    void zoom();
    void showProfile(HalvikMarksCanvas& canvas);

    Ref<Transform> m_player;
    Ref<Camera> m_camera;
    Ref<Picture> m_map;
    std::optional<Vec3> m_lastPosition;
    float m_speed = 0; ///< Smoothed.
    float m_scale = 1;
};

} // namespace minimap
