/*
 * Keeps at most one of its models switched on, turning the old one off before the new one on and
 * announcing the change last.
 */
#include "framework/onfoot/model/ModelManager.h"

namespace onfoot {

void ModelManager::addModel(Ref<SceneObject> model) {
    m_models.push_back(model);
    if (!m_active) m_active = model;
    model->setActive(model == m_active);
}

void ModelManager::setActiveModel(Ref<SceneObject> model) {
    if (!model || std::ranges::find(m_models, model) == m_models.end())
        throw std::invalid_argument(fmt::format("'{}' was asked to show a model that is not its own", name()));
    // Choosing the model already shown raises no event.
    if (model == m_active) return;
    if (m_active) m_active->setActive(false);
    m_active = model;
    model->setActive(true);
    modelChanged.raise(model);
}

} // namespace onfoot
