#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
struct SceneData;

/// A handle to one loaded scene. Loading the same name again gives another scene.
class Scene {
public:
    Scene() = default;
    explicit Scene(SceneData* data) : m_data(data) {}

    /// False for an empty handle and after unloading.
    bool isValid() const;
    /// Still answers after unloading.
    const std::string& name() const;
    std::vector<Ref<SceneObject>> roots() const;
    bool operator==(const Scene&) const = default;

    SceneData* data() const { return m_data; }

private:
    SceneData* m_data = nullptr;
};

} // namespace engine
