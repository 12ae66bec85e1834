#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// Keeps a character's models, which are children of its object, and shows one of them.
class ModelManager : public Behaviour {
public:
    /// With the model now on show.
    Event<Ref<SceneObject>> modelChanged;

    const std::vector<Ref<SceneObject>>& models() const { return m_models; }
    /// The first one added is shown, and the others are deactivated.
    void addModel(Ref<SceneObject> model);

    Ref<SceneObject> activeModel() const { return m_active; }
    /// May be called at any time, a create hook included. Throws unless it is one of `models`.
    void setActiveModel(Ref<SceneObject> model);

private:
    std::vector<Ref<SceneObject>> m_models;
    Ref<SceneObject> m_active;
};

} // namespace onfoot
