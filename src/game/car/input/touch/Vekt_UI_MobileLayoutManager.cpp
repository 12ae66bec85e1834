/*
 * Lets the touch controls be moved in an edit mode and keeps each one's place in Settings as two
 * fractions of the container. Creation collects the controls with their factory placements, and
 * start then applies the stored layout, so collecting must come first. Entering an edit suspends
 * the control components, adds draggers and takes control from the player's car; EndEdit undoes
 * this from the lists filled on the way in. Committed drags, resizes during an edit and saves read
 * places with GetNormalized, and ApplyNormalized turns fractions back into anchors and offsets.
 */
#include "game/car/input/touch/Vekt_UI_MobileLayoutManager.h"

#include "engine/platform/Settings.h"
#include "engine/ui/UiRect.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/input/touch/Vekt_MobileInputs.h"
#include "game/car/input/touch/Vekt_UIController.h"
#include "game/car/input/touch/Vekt_UI_DraggableControl.h"
#include "game/car/input/touch/Vekt_UI_Joystick.h"
#include "game/car/ui/Vekt_UI_SteeringWheelController.h"

namespace {

constexpr const char* prefPrefix = "Vekt_MobileLayout_";
constexpr const char* versionKey = "Vekt_MobileLayout_Version";

Static<bool> s_anyEditing;

// Axis 0 is x, any other is y: a control named "Gas" gets "Vekt_MobileLayout_Gas_x" and
// "Vekt_MobileLayout_Gas_y". Changing this form orphans the layouts already stored.
std::string keyOf(const std::string& control, int axis) {
    return prefPrefix + control + (axis == 0 ? "_x" : "_y");
}

} // namespace

bool Vekt_UI_MobileLayoutManager::IsAnyEditing() {
    return s_anyEditing;
}

bool Vekt_UI_MobileLayoutManager::IsMovableControl(const UiRect& rect) {
    return rect.get<Vekt_UIController>() || rect.get<Vekt_UI_Joystick>() || rect.get<Vekt_UI_SteeringWheelController>();
}

// With a zero size GetNormalized answers 0.5, so a save without this test would overwrite stored
// places with the middle.
bool Vekt_UI_MobileLayoutManager::ContainerIsMeasurable() const {
    return controlsContainer && controlsContainer->width() > 0 && controlsContainer->height() > 0;
}

void Vekt_UI_MobileLayoutManager::onCreate() {
    if (const Ref<Vekt_MobileInputs> reader = Vekt_MobileInputs::Instance();
        !controlsContainer && reader && reader->mobileCanvas)
        controlsContainer = reader->mobileCanvas->get<UiRect>();
    if (!controlsContainer) {
        Log::warning(
            "Vekt: '{}' has no controls container assigned and none could be found. Mobile control layout editing is disabled.",
            name());
        // The control list stays empty here, and the update and EnterEditMode both stop at the
        // missing container.
        return;
    }
    CollectControls();
    if (editorOverlay) editorOverlay->setActive(false);
}

void Vekt_UI_MobileLayoutManager::CollectControls() {
    controls.clear();
    for (const Transform* child : controlsContainer->transform()->children()) {
        const Ref<UiRect> rect = child->get<UiRect>();
        if (!rect || !IsMovableControl(*rect)) continue;
        // The name is the storage key, so the first control of a name is kept and later ones
        // cannot be moved. The placement is taken before any stored layout is applied, which makes
        // it the factory one.
        if (std::ranges::count(controls, rect->name(), &ControlEntry::id) == 0)
            controls.push_back({rect, rect->name(), rect->placement()});
        else
            Log::warning(
                "Vekt: two mobile controls under '{}' are both named '{}'. Layout is stored per name, so they would share one saved position. Rename one of them.",
                controlsContainer->name(), rect->name());
    }
    if (controls.empty())
        Log::warning(
            "Vekt: '{}' found no movable mobile controls under '{}'. Movable controls must be direct children carrying Vekt_UIController, Vekt_UI_Joystick, or Vekt_UI_SteeringWheelController.",
            name(), controlsContainer->name());
}

void Vekt_UI_MobileLayoutManager::onStart() {
    // If the container has no size yet, this does nothing, and the later change of size makes
    // onUpdate load again.
    LoadLayout();
    if (controlsContainer) lastContainerSize = controlsContainer->rect().size();
}

void Vekt_UI_MobileLayoutManager::onUpdate() {
    if (!controlsContainer) return;
    if (m_editing && VektSceneManager()->activePlayerVehicle != editedVehicle) {
        // Release comes first, because AcquireVehicle overwrites both the car and the note of
        // whether to give control back.
        ReleaseVehicle();
        AcquireVehicle(VektSceneManager()->activePlayerVehicle);
    }
    if (approximately(controlsContainer->rect().size(), lastContainerSize)) return;
    lastContainerSize = controlsContainer->rect().size();
    // During an edit a reload would throw away moves not yet saved, so the present places are
    // fitted to the new size instead.
    if (!m_editing) return LoadLayout();
    for (const ControlEntry& control : controls)
        if (control.rect) ApplyNormalized(*control.rect, GetNormalized(*control.rect));
}

Vec2 Vekt_UI_MobileLayoutManager::GetNormalized(const UiRect& rect) const {
    const Rect area = controlsContainer ? controlsContainer->rect() : Rect();
    // The local position is measured in the parent's space, so the rectangle must be a direct
    // child of the container. With a left edge at -400, a width of 800 and a pivot at 200, x is
    // 600 / 800 = 0.75.
    const Vec2 pivot = rect.transform()->localPosition().xy() - area.min();
    return {area.width > 0 ? pivot.x / area.width : 0.5f, area.height > 0 ? pivot.y / area.height : 0.5f};
}

Vec2 Vekt_UI_MobileLayoutManager::ClampNormalized(const UiRect& rect, Vec2 fractions) const {
    const Vec2 room = controlsContainer ? controlsContainer->rect().size() : Vec2::zero();
    // The scale is made positive so that a mirrored control still has a positive size.
    const Vec2 size = rect.rect().size() * absEach(rect.transform()->localScale()).xy();
    for (int axis = 0; axis < 2; ++axis) {
        if (room[axis] <= 0) continue;
        // The pivot splits the size into the parts before and after it. For a control 200 wide
        // with pivot 0.5 and padding 12 in a container of 1000, low is 112 / 1000 = 0.112 and high
        // is 0.888.
        const float low = (size[axis] * rect.pivot()[axis] + edgePadding) / room[axis];
        const float high = 1 - (size[axis] * (1 - rect.pivot()[axis]) + edgePadding) / room[axis];
        // A control too large for the container gets low above high, which clamp must not be
        // given; it is centred between the two instead. At 1200 wide in that container, 0.612 and
        // 0.388 give 0.5.
        fractions[axis] = low <= high ? math::clamp(fractions[axis], low, high) : (low + high) / 2;
    }
    return fractions;
}

// Exactly 1/3 and 2/3 count as the middle: 0.2 gives 0, 0.5 gives 0.5 and 0.8 gives 1.
Vec2 Vekt_UI_MobileLayoutManager::AnchorForNormalized(Vec2 fractions) {
    const auto third = [](float fraction) {
        if (fraction < 1 / 3.0f) return 0.0f;
        return fraction > 2 / 3.0f ? 1.0f : 0.5f;
    };
    return {third(fractions.x), third(fractions.y)};
}

void Vekt_UI_MobileLayoutManager::ApplyNormalized(UiRect& rect, Vec2 fractions) const {
    if (!controlsContainer) return;
    const Vec2 place = ClampNormalized(rect, fractions);
    const Vec2 anchor = AnchorForNormalized(place);
    // The offset runs from the anchor to the clamped place: 0.888 of a width of 1000 with anchor 1
    // gives -112. The present size is passed along so that changing the anchors does not resize
    // the control.
    rect.place(
        Placement::at(anchor, rect.pivot(), controlsContainer->rect().size() * (place - anchor), rect.rect().size()));
}

void Vekt_UI_MobileLayoutManager::DragTo(UiRect& rect, Vec2 point) const {
    if (!ContainerIsMeasurable()) return;
    const Rect area = controlsContainer->rect();
    // The position is an offset from the point that the pivot marks between the anchors. With both
    // anchors at 1, a drag to the middle of a width of 1000 sets 1000 * (0.5 - 1) = -500.
    const Vec2 reference = rect.anchorMin() + rect.pivot() * (rect.anchorMax() - rect.anchorMin());
    rect.setPosition(area.size() * (ClampNormalized(rect, (point - area.min()) / area.size()) - reference));
}

void Vekt_UI_MobileLayoutManager::CommitDrag(UiRect& rect) {
    // The drag kept the old anchors; this chooses those that suit the new place.
    ApplyNormalized(rect, GetNormalized(rect));
    dirty = true;
}

void Vekt_UI_MobileLayoutManager::SaveLayout() {
    if (!ContainerIsMeasurable()) return;
    for (const ControlEntry& control : controls) {
        if (!control.rect) continue;
        const Vec2 place = GetNormalized(*control.rect);
        for (int axis = 0; axis < 2; ++axis) Settings::setFloat(keyOf(control.id, axis), place[axis]);
    }
    // LoadLayout ignores every stored place unless this key exists, so it has to be written along
    // with them.
    Settings::setInt(versionKey, LayoutVersion);
    Settings::save();
}

void Vekt_UI_MobileLayoutManager::LoadLayout() {
    if (!ContainerIsMeasurable() || !Settings::has(versionKey)) return;
    if (const int version = Settings::getInt(versionKey); version != LayoutVersion) {
        Log::warning("[Vekt] The saved touch layout is of version {}, not {}; it is dropped", version, LayoutVersion);
        return ClearSaved();
    }
    // A saved place is a fraction of the screen: one outside it is warned of and held to its edge.
    for (const ControlEntry& control : controls) {
        const std::string x = keyOf(control.id, 0), y = keyOf(control.id, 1);
        // Both axes must be stored; a control with only one stays where it is.
        if (control.rect && Settings::has(x) && Settings::has(y))
            ApplyNormalized(*control.rect,
                            {Settings::getFloatWithin(x, 0.5f, 0, 1), Settings::getFloatWithin(y, 0.5f, 0, 1)});
    }
}

// Clears only the store. The controls themselves do not move; RestoreDefaults does that.
void Vekt_UI_MobileLayoutManager::ClearSaved() {
    for (const ControlEntry& control : controls)
        for (int axis = 0; axis < 2; ++axis) Settings::remove(keyOf(control.id, axis));
    Settings::remove(versionKey);
    Settings::save();
}

void Vekt_UI_MobileLayoutManager::RestoreDefaults() {
    for (ControlEntry& control : controls) {
        // The snapshot changes too, so cancelling after a restore keeps the factory places rather
        // than returning to a layout whose stored copy is gone.
        control.sessionSnapshot = control.factory;
        if (control.rect) control.rect->place(control.factory);
    }
    ClearSaved();
    // Keeps the end of the edit from writing the defaults back as a stored layout, unless a
    // control is dragged afterwards.
    dirty = false;
}

void Vekt_UI_MobileLayoutManager::ToggleEditMode() {
    if (m_editing)
        ExitEditMode();
    else
        EnterEditMode();
}

void Vekt_UI_MobileLayoutManager::EnterEditMode() {
    if (m_editing || !controlsContainer || controls.empty()) return;
    if (!isActiveAndEnabled()) {
        Log::warning("Vekt: cannot open the mobile control layout editor while '{}' is inactive or disabled.", name());
        return;
    }
    s_anyEditing = m_editing = true;
    dirty = false;
    controlsContainer->object()->setActive(true);
    AcquireVehicle(VektSceneManager()->activePlayerVehicle);

    const Ref<Vekt_MobileInputs> reader = Vekt_MobileInputs::Instance();
    if (reader) reader->ClearInputs();
    Suspend(reader);
    for (ControlEntry& control : controls)
        if (control.rect) MakeDraggable(control);
    // Runs after MakeDraggable has noted whether each control was active, so EndEdit can undo what
    // this changes on them.
    if (reader) reader->ShowSteeringControls();
    for (const Ref<SceneObject>& hidden : hideWhileEditing) SetActiveForEdit(hidden, false);
    if (editorOverlay) editorOverlay->setActive(true);
}

void Vekt_UI_MobileLayoutManager::MakeDraggable(ControlEntry& control) {
    UiRect& rect = *control.rect;
    control.sessionSnapshot = rect.placement();
    SetActiveForEdit(rect.object(), true);
    Suspend(rect.get<Vekt_UIController>());
    Suspend(rect.get<Vekt_UI_Joystick>());
    Suspend(rect.get<Vekt_UI_SteeringWheelController>());
    // The dragger stays on the object after the edit, merely disabled, and the next edit reuses
    // it.
    const Ref<Vekt_UI_DraggableControl> dragger = rect.getOrAdd<Vekt_UI_DraggableControl>();
    dragger->Initialize(this);
    dragger->setEnabled(true);
}

void Vekt_UI_MobileLayoutManager::Suspend(Component* component) {
    // Components already disabled are not listed, so EndEdit will not switch them on. Null is
    // expected here, as a control need not carry all three kinds.
    if (!component || !component->enabled()) return;
    component->setEnabled(false);
    suspended.push_back(component);
}

void Vekt_UI_MobileLayoutManager::SetActiveForEdit(Ref<SceneObject> target, bool active) {
    if (!target) return;
    m_previousStates.emplace_back(target, target->activeSelf());
    target->setActive(active);
}

void Vekt_UI_MobileLayoutManager::CancelEditMode() {
    if (!m_editing) return;
    for (const ControlEntry& control : controls)
        if (control.rect) control.rect->place(control.sessionSnapshot);
    EndEdit(false);
}

void Vekt_UI_MobileLayoutManager::EndEdit(bool save) {
    if (!m_editing) return;
    // Cleared before the objects below change state: should that disable this manager, onDisable
    // calls EndEdit again, and the second call returns at once.
    s_anyEditing = m_editing = false;
    if (save && dirty) SaveLayout();
    for (const ControlEntry& control : controls) {
        if (!control.rect) continue;
        if (const auto dragger = control.rect->get<Vekt_UI_DraggableControl>()) dragger->setEnabled(false);
    }
    // The exchange empties the member before the loop, so enabling a component cannot disturb the
    // list being walked.
    for (const Ref<Component>& component : std::exchange(suspended, {}))
        if (component) component->setEnabled(true);
    for (const auto& [target, wasActive] : std::exchange(m_previousStates, {}))
        if (target) target->setActive(wasActive);
    if (editorOverlay) editorOverlay->setActive(false);
    ReleaseVehicle();
    dirty = false;
}

void Vekt_UI_MobileLayoutManager::AcquireVehicle(Ref<Vekt_CarController> car) {
    editedVehicle = car;
    // A car that had no control when the edit took it is not handed control at the end.
    restoreControlOnExit = car && car->canControl;
    if (restoreControlOnExit) Vekt::SetControl(car, false);
}

void Vekt_UI_MobileLayoutManager::ReleaseVehicle() {
    // Control is given back only if the car still lacks it.
    if (restoreControlOnExit && editedVehicle && !editedVehicle->canControl) Vekt::SetControl(editedVehicle, true);
    editedVehicle = nullptr;
    restoreControlOnExit = false;
}
