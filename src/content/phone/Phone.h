#pragma once

#include "engine/Prelude.h"

namespace content {

/// The phone's screen mask and the photos' watermark.
void installPhone();

/// The phone with its on-screen button and the apps that come with it.
void addPhone(const SceneObject& parent);

} // namespace content
