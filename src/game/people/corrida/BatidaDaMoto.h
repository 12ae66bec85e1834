#pragma once

#include "engine/Prelude.h"

#include <functional>

namespace KelsaUber {

/// On the bike's body during a ride: hands each collision that begins to the ride's rating.
class BatidaDaMoto : public Behaviour {
public:
    Transient<std::function<void(const Contact&)>> AoBater;

    void onContactBegin(const Contact& contato);
};

} // namespace KelsaUber
