#pragma once

namespace KelsaEconomia {

/// Registers the start-up hooks of the wallet and its statement.
void install();

} // namespace KelsaEconomia
