#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaDrone {

/// Flies the drone and follows its key hunt, from the phone.
class AppDoDrone : public KelsaCelular::AppDoCelular {
public:
    /// After the partner app, so that the icons after it keep their places.
    static void Instalar();
};

} // namespace KelsaDrone
