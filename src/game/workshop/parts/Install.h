#pragma once

namespace KelsaVadarez {

/// The bike parts' shared looks and the generated finishes, forgotten as the program starts.
void installPecas();

} // namespace KelsaVadarez
