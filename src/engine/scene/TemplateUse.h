#pragma once

#include <functional>
#include <string_view>

// Kept apart from Resources.h, which nearly every file includes, since only the screens that preview models and the
// content behind them need it.
namespace engine::Resources {

/// Whether a copy cloned from that template's built tree is alive.
bool templateInUse(std::string_view path);
/// Destroys a built template, with every object its recipe made, unless a copy of it is alive, and says whether it
/// did. Nothing else may keep a reference into it. Its recipe stays: the next load builds it again, the worker's part
/// first. Resources that only it held go at the next unloadUnused().
bool releaseTemplate(std::string_view path);
/// Runs when that template is released, to drop what was made beside it. Set after defining it.
void onTemplateReleased(std::string_view path, std::function<void()> forget);
/// The worker's part of a template not yet built, for a worker to run well before the template is loaded; else empty,
/// as it is once begun. Its loads take that run rather than running it again: a load at once waits for it.
std::function<void()> templateAhead(std::string_view path);
/// Starts the worker's part of a template not yet built on a worker, for one that will surely be loaded, as
/// templateAhead's run is taken.
void beginTemplateAhead(std::string_view path);

} // namespace engine::Resources
