#pragma once

namespace content {

/// Defines the floating markers, the courier's bag and the jingle of a finished job.
void installJobProps();

} // namespace content
