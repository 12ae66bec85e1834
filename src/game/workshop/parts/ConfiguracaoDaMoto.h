#pragma once

#include <string>
#include <string_view>

namespace KelsaVadarez {

/// The saved state of one part.
struct PinturaDaPeca {
    std::string Id;
    std::string Opcao; ///< Empty when none was chosen.
};

/// A bike's saved customisation.
struct ConfiguracaoDaMoto {
    /// An empty one when nothing is saved.
    static ConfiguracaoDaMoto Carregar(std::string_view idDaMoto);

    const PinturaDaPeca* Achar(std::string_view idDaPeca) const;
};

} // namespace KelsaVadarez
