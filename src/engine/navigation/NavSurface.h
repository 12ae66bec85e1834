#pragma once

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace engine {

/// Offers its navigation mesh to path finding while it is enabled and its object active.
class NavSurface final : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    const Asset<NavMesh>& mesh() const { return m_mesh; }
    void setMesh(Asset<NavMesh> mesh) {
        Navigation::remove(m_handle);
        m_mesh = std::move(mesh);
        m_handle = m_enabled ? Navigation::add(m_mesh) : 0;
    }

    void onEnable() {
        m_enabled = true;
        m_handle = Navigation::add(m_mesh);
    }
    void onDisable() {
        m_enabled = false;
        Navigation::remove(m_handle);
        m_handle = 0;
    }

private:
    Asset<NavMesh> m_mesh;
    Navigation::Handle m_handle = 0;
    bool m_enabled = false;
};

} // namespace engine
