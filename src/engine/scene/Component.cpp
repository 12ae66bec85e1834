/*
 * Searches an object, its children or its parents for components of a type, and passes a
 * component's other work on to the lifecycle and the routines. A search walks the transforms and
 * tries each component against the query. Without a collector the first find ends it; with one,
 * the finds are appended and the result is null.
 */
#include "engine/scene/Component.h"

#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/Routines.h"
#include "engine/scene/detail/TypeRegistry.h"

#include <stdexcept>

namespace engine {
namespace {

struct Search {
    TypeQuery& query;
    Inactive inactive;
    const SceneEntity::Collector* collector;

    void* onObject(const SceneObject& object) const {
        for (Component* component : object.components()) {
            // The result points to the queried type. For an interface that address can differ from
            // the component's, so it is handed on as it is.
            void* found = TypeRegistry::cast(*component, query);
            if (!found) continue;
            if (!collector) return found;
            collector->append(collector->list, found);
        }
        // Null also after appending, which keeps the walks below going to their end.
        return nullptr;
    }

    void* downwards(const Transform& transform) const {
        if (void* found = onObject(Hierarchy::objectOf(transform))) return found;
        for (const Transform* child : transform.children()) {
            // Skips the child with everything below it. The object the search starts from is not
            // tested.
            if (inactive == Inactive::Skip && !Hierarchy::objectOf(*child).activeSelf()) continue;
            if (void* found = downwards(*child)) return found;
        }
        return nullptr;
    }

    void* upwards(const Transform& start) const {
        for (const Transform* node = &start; node; node = Hierarchy::parentOf(*node)) {
            const SceneObject& object = Hierarchy::objectOf(*node);
            // Only this ancestor is passed over: an active one above it is still searched.
            if (node != &start && inactive == Inactive::Skip && !object.activeSelf()) continue;
            if (void* found = onObject(object)) return found;
        }
        return nullptr;
    }
};

} // namespace

void* SceneEntity::search(TypeQuery& query, Reach reach, Inactive inactive, const Collector* collector) const {
    if (!m_object || !m_object->isAlive()) return nullptr;
    const Search search{query, inactive, collector};
    if (reach == Reach::Self) return search.onObject(*m_object);
    return reach == Reach::Children ? search.downwards(*m_transform) : search.upwards(*m_transform);
}

void SceneEntity::attach(Component* component, ComponentType& type) {
    if (!m_object || !m_object->isAlive()) {
        // add() has allocated the component and nothing owns it yet, so it is freed before the
        // throw.
        delete static_cast<SceneEntity*>(component);
        throw std::logic_error("a component was added to an object that does not exist");
    }
    Hierarchy::addComponent(*m_object, *component, type);
    Lifecycle::refresh(*component);
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before it is attached, a component only keeps the flag; attach() does the refresh.
    if (m_object) Lifecycle::refresh(*this);
}

void Component::setIdleIn(Hook pass, bool idle) {
    // The passes come first in Hook, as 0 to 2, so Create, which is 3, throws.
    if (int(pass) >= kPassCount) throw std::invalid_argument("only the passes have idle components");
    Lifecycle::setIdle(*this, pass, idle);
}

const std::string& Component::typeName() const {
    return m_type->registry->name;
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Routines::start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    Routines::stopAll(*this);
}

} // namespace engine
