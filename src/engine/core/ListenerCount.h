#pragma once

namespace engine {

/// The listeners of every event in the process whose owners live, for telling listeners that pile up, as a system
/// made twice would leave them. Kept out of Event.h, which every file includes.
int liveListeners();

} // namespace engine
