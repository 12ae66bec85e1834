#pragma once

namespace KelsaVadarez {

/// Share files, the device's file screens and the workshop's picture store.
void installArquivos();

} // namespace KelsaVadarez
