#pragma once

#include "game/kits/kqo/ai/KqoCharacterAIBase.h"

#include <vector>

namespace Kqo::CharacterSystem::AI {

/// An AI's sight: every `RefreshRate` seconds it looks round its eye for the nearest living collider of the target
/// layers in its cone, with a clear line; between scans it answers whether one thing is in view.
class FieldOfView {
public:
    KqoCharacterAIBase* _ai = nullptr;
    float _scanTimer = 0;
    /// The last scan's finds, `MaxDetections` + 1 entries; those that failed a test are cleared.
    std::vector<Ref<Collider>> _detections;
    bool Enabled = true;
    float Distance = 20;
    /// Degrees between the view and a target: 90 is the half-space in front, 180 all around.
    float Angle = 90;
    float RefreshRate = 0.5f;
    int MaxDetections = 10;
    /// Empty sees nothing: the scene sets what it looks for.
    LayerMask TargetsLayer = 0;
    LayerMask ObstaclesLayer = 0;
    /// Empty takes any tag.
    std::vector<std::string> TargetTags;
    Ref<Transform> Pivot;
    Ref<Collider> NearestColliderInView;
    Vec3 LastColliderViewedPosition;

    std::span<const Ref<Collider>> CollidersInView() const { return _detections; }
    bool HasCollidersInView() const { return static_cast<bool>(NearestColliderInView); }
    Vec3 Center() const;
    Vec3 Forward() const;

    void Setup(KqoCharacterAIBase& ai);
    void Update();
    void Scan();
    void Reset() {}

    bool IsOnView(const Ref<Collider>& collider) const;
    bool IsOnView(const Ref<SceneObject>& object) const;
    bool IsOnView(const Bounds& box) const { return IsOnView(box.center); }
    bool IsOnView(Vec3 point) const;
    bool IsOnView(Vec3 center, Vec3 forward, Vec3 point) const;

private:
    bool TagAllowed(const SceneObject& object) const;
};

} // namespace Kqo::CharacterSystem::AI
