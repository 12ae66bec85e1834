#pragma once

namespace KelsaUber {

/// The ride-hailing job's and the passengers' resets, and the job's start-up hook.
void install();

} // namespace KelsaUber
