#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// Edits the rider's body spring.
class AppMolejo : public AppDoCelular {
public:
    /// Installs the apps before it first, so that the icons keep their order.
    static void Instalar();
};

} // namespace KelsaCelular
