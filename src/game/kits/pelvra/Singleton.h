#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Core::Helpers {

/// A component of which a scene holds one, found the first time it is asked for.
template <class T> class Singleton : public Behaviour {
public:
    static Ref<T> Instance() {
        if (*s_instance) return *s_instance;
        std::vector<Ref<T>>& found = *s_found;
        Find::all<T>(found);
        if (found.empty()) {
            Log::error("[Pelvra.Core.Helpers.Singleton] Something went wrong - specified Singleton does not found!");
            return nullptr;
        }
        *s_instance = found.front();
        if (found.size() > 1) {
            Log::error("[Pelvra.Core.Helpers.Singleton] Something went wrong - there should never be more than 1 "
                       "singleton in the scene! The first instance found will be used, and all others will be "
                       "destroyed.");
            for (std::size_t i = 1; i < found.size(); ++i) destroy(found[i].get());
        }
        return *s_instance;
    }

    static bool IsInitialized() { return static_cast<bool>(*s_instance); }

private:
    // A dead instance reads as null, so a new scene's rig is found again.
    inline static Static<Ref<T>> s_instance;
    inline static Static<std::vector<Ref<T>>> s_found;
};

} // namespace Pelvra::Core::Helpers
