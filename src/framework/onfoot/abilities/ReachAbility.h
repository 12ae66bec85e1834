#pragma once

#include "framework/onfoot/Ability.h"

namespace onfoot {

/// An ability that acts on something whose trigger the character stands in. It tells the motor's
/// `abilityAvailableChanged` whether it could start.
class ReachAbility : public Ability {
public:
    static constexpr std::size_t kMaxTriggers = 8;

    LayerMask detectionLayers = Layers::kAll;

    /// The objects of the triggers he stands in, valid or not. The first valid one is acted on; a subclass may reorder
    /// them.
    std::vector<Ref<SceneObject>>& detectedTriggers() { return m_triggers; }
    /// The one last found valid; null when there is none.
    Ref<SceneObject> detectedObject() const { return m_detected; }
    void setDetectedObject(Ref<SceneObject> object) { m_detected = object; }

    /// As last told to the motor.
    bool isAvailable() const { return m_available; }

    bool canStart() override;

    void onTriggerEnter(Ref<Collider> trigger);
    void onTriggerExit(Ref<Collider> trigger);

protected:
    /// Whether the ability has anything to do with this kind of trigger.
    virtual bool concerns(SceneObject& trigger) const = 0;
    /// Whether it may be acted on now.
    virtual bool isValidObject(SceneObject& trigger) { return true; }
    virtual void objectChosen(SceneObject& trigger) {}
    virtual void objectLeft(Ref<SceneObject> trigger) {}

    void updateInactive() override;
    void started() override { reportAvailable(false); }

private:
    void forget(Ref<SceneObject> trigger);
    void reportAvailable(bool available);

    std::vector<Ref<SceneObject>> m_triggers;
    Ref<SceneObject> m_detected;
    bool m_available = false;
};

} // namespace onfoot
