#pragma once

#include "engine/Prelude.h"

#include <string>

namespace engine {
class Label;
}

namespace KqoTPS::ActionScripts {
class KqoCoverController;
}

namespace KqoTPS::UI {

/// The prompt that tells the kit's player what he can do next: take cover, use what is near him, or pick an item up.
/// It hangs over the wall or the thing itself.
class UIInteractMessages : public Behaviour {
public:
    static constexpr int kOrder = 200; // after the searches and the cameras of the frame

    Ref<SceneObject> PickUpMessageObject;
    bool SetMessagePositionToItemPosition = true;
    Vec3 Offset;
    bool ShowItemNameOnText = false;
    Ref<engine::Label> WarningText;
    std::string PickUpLabelText = "[HOLD] TO PICK UP ";
    std::string InteractLabelText = "TO INTERACT";
    std::string CoverLabelText = "TO COVER";
    /// The player's cover controller, found before the first frame.
    Ref<ActionScripts::KqoCoverController> PlayerCover;
    /// The key to press, as the device in use names it; on a phone, in its place, the use button's picture.
    Ref<engine::Label> KeyBadge;
    Ref<SceneObject> TouchBadge;
    std::string KeyboardKey = "F";
    std::string GamepadKey = "X";

    /// The text shown now, or empty while the prompt is hidden.
    std::string ShownText() const;

    void onStart();
    void onLateUpdate();

private:
    void Show(bool shown);
};

} // namespace KqoTPS::UI
