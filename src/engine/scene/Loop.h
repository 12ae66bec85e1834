#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"

#include <string>

namespace engine {

/// Where an engine module runs within a frame.
enum class Phase {
    Input,           ///< First of all, before posted work and scene loads.
    Physics,         ///< Each physics step, after the onPhysicsStep hooks.
    BeforeUpdate,    ///< After the last step: interpolation, pointer events.
    Animation,       ///< Between the onUpdate hooks with their routines, and onLateUpdate.
    AfterLateUpdate, ///< Particles, layout, visibility, audio: whatever must be right with nothing drawn.
    Draw,            ///< Only in frames that are drawn.
    EndOfFrame,      ///< After the routines that wait for the frame's end.
    Count
};

enum class StartupStage { Earliest, BeforeSplash, BeforeFirstScene, AfterFirstScene, Count };

/// Start-up hooks, registered by each area's install function and run once, stage by stage, in that order.
namespace Startup {

void add(StartupStage stage, void (*hook)());
/// Runs the stages around the load of the first scene.
void run(std::string_view firstScene);

} // namespace Startup

namespace Loop {

/// Within a phase, lower order runs first.
void add(Phase phase, void (*system)(), int order = 0);
/// Runs one frame that lasted so many real seconds.
void frame(double seconds);

bool isDrawing();
void setDrawing(bool drawing);

/// What the system tells the application; each reaches the components' hooks once for each change.
void setPaused(bool paused);
bool isPaused();
void setFocused(bool focused);
bool hasFocus();
extern Static<Event<bool>> pauseChanged;
extern Static<Event<bool>> focusChanged;

/// The application ends after this frame.
void requestQuit();
bool quitRequested();
/// Sends the quit hooks, raises quitting, destroys every object and raises stopped.
void shutDown();
extern Static<Event<>> quitting;
/// The last chance to save.
extern Static<Event<>> stopped;

/// Destroys every object and restores every Static, so modules and areas must be installed again.
void reset();

} // namespace Loop
} // namespace engine
