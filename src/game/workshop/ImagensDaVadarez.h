#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The workshop's store of pictures imported from the phone's gallery.
class ImagensDaVadarez {
public:
    /// The folder that holds them.
    static std::string Pasta();
    /// Whether this device can pick a picture from its gallery.
    static bool PodeImportar();
};

} // namespace KelsaVadarez
