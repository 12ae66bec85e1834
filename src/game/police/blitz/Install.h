#pragma once

namespace KelsaBlitz {

/// The road blocks' resets and the start-up hook of their manager.
void install();

} // namespace KelsaBlitz
