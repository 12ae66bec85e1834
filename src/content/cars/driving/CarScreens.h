#pragma once

#include "engine/Prelude.h"

namespace content {

/// The car screens that only the fully fitted test car brings: the dashboard with its gauge styles and lamps, the
/// tap buttons, the message banner, the settings, the customisation pages and the telemetry. They are built when the
/// car is, under it, so that they go with it.
class TestCarScreens : public Behaviour {
public:
    void onCreate();
};

} // namespace content
