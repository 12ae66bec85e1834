#pragma once

#include "game/car/Vekt_Component.h"

/// Stores the part in the first of the slots that is of its kind. False when none is.
template <class... Kinds> bool storeByKind(Vekt_Component& part, Ref<Kinds>&... slots) {
    const auto store = [&part]<class Kind>(Ref<Kind>& slot) {
        Kind* match = dynamic_cast<Kind*>(&part);
        if (match) slot = match;
        return match != nullptr;
    };
    return (store(slots) || ...);
}
