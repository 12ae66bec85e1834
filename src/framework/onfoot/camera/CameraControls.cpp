#include "framework/onfoot/camera/CameraControls.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "framework/onfoot/input/CharacterInput.h"

namespace onfoot {

void CameraControls::onUpdate() {
    const Ref<CharacterCamera> camera = get<CharacterCamera>();
    const Ref<CharacterMotor> character = camera ? camera->character() : nullptr;
    if (!character || !character->input) return;
    // Taken even when unwanted, so that it does not pile up.
    const Vec2 look = character->input->takeLook();
    if (character->listenedInput() && Time::delta() > 0) camera->turn(look);
}

} // namespace onfoot
