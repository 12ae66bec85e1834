#pragma once

#include "engine/ui/Placement.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class UiRect;
} // namespace engine

class Vekt_CarController;

/// Lets the player rearrange the car's touch controls. Places are stored by control name, as fractions of the
/// container, so that they hold on any screen.
class Vekt_UI_MobileLayoutManager : public Vekt_UIComponent {
public:
    static constexpr int LayoutVersion = 1;

    /// Its direct children are the controls. The touch reader's canvas when unset.
    Ref<UiRect> controlsContainer;
    Ref<SceneObject> editorOverlay; ///< Shown while editing.
    std::vector<Ref<SceneObject>> hideWhileEditing;
    float edgePadding = 12;

    static bool IsAnyEditing();
    bool IsEditing() const { return m_editing; }

    void EnterEditMode();
    /// Saves, if anything was moved.
    void ExitEditMode() { EndEdit(true); }
    /// Puts the controls back where the edit found them.
    void CancelEditMode();
    void ToggleEditMode();
    /// Also deletes the stored layout.
    void RestoreDefaults();

    void SaveLayout();
    void LoadLayout();
    void ClearSaved();

    static bool IsMovableControl(const UiRect& rect);
    bool ContainerIsMeasurable() const;
    /// Where its pivot is, as fractions of the container from the bottom left.
    Vec2 GetNormalized(const UiRect& rect) const;
    /// Keeps the whole control `edgePadding` inside the container.
    Vec2 ClampNormalized(const UiRect& rect, Vec2 fractions) const;
    /// The nearest third on each axis: 0, 0.5 or 1.
    static Vec2 AnchorForNormalized(Vec2 fractions);
    void ApplyNormalized(UiRect& rect, Vec2 fractions) const;
    /// To a point of the container's own space, leaving the anchors alone.
    void DragTo(UiRect& rect, Vec2 point) const;
    void CommitDrag(UiRect& rect);

    void onCreate();
    void onStart();
    void onUpdate();
    void onDisable() { EndEdit(true); }

private:
    struct ControlEntry {
        Ref<UiRect> rect;
        std::string id;
        Placement factory;
        Placement sessionSnapshot; ///< At the start of the edit.
    };

    void CollectControls();
    void MakeDraggable(ControlEntry& control);
    void Suspend(Component* component);
    void SetActiveForEdit(Ref<SceneObject> target, bool active);
    void EndEdit(bool save);
    void AcquireVehicle(Ref<Vekt_CarController> car);
    void ReleaseVehicle();

    std::vector<ControlEntry> controls;
    std::vector<Ref<Component>> suspended;
    /// The objects that the edit showed or hid, each with the state to give back.
    std::vector<std::pair<Ref<SceneObject>, bool>> m_previousStates;
    bool m_editing = false;
    bool dirty = false;
    Ref<Vekt_CarController> editedVehicle;
    bool restoreControlOnExit = false;
    Vec2 lastContainerSize;
};
