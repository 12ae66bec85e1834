#pragma once

namespace KelsaAutoEscola {

/// The driving school: its controller in every city that has the start point.
void install();

} // namespace KelsaAutoEscola
