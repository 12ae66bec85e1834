#pragma once

#include "content/town/model/ShopLights.h"
#include "engine/Prelude.h"
#include "engine/render/Material.h"

namespace content::town {

/// Tells the puddles where the lit shop fronts nearest the camera are, so that their water mirrors the glass at
/// night as it mirrors the lamps.
class ShopWindowsInWater : public Behaviour {
public:
    /// After the cameras have moved.
    static constexpr int kOrder = 32500;
    /// Each window is two vectors: its middle and half its width; its facing across the ground, half its height and
    /// 1 while it is lit. Their light, the same for all, is another.
    static constexpr size_t kNearest = 4;

    void setWindows(std::vector<ShopWindow> windows, Asset<Material> town);
    void onLateUpdate();
    void onDisable();

private:
    std::vector<ShopWindow> m_windows;
    Asset<Material> m_town;
    float m_nextLook = 0;
};

} // namespace content::town
