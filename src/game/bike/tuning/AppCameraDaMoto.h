#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// The app that adjusts the bike's cameras.
class AppCameraDaMoto : public AppDoCelular {
public:
    static void Instalar();
};

} // namespace KelsaCelular
