#include "engine/audio/SoundListener.h"

#include "engine/core/Static.h"
#include "engine/scene/Find.h"

namespace engine {
namespace {

Static<std::vector<Ref<SoundListener>>> s_found;
/// The answer of the last search, good until a listener is enabled or disabled.
Static<Ref<SoundListener>> s_current;
Static<bool> s_known;

} // namespace

Ref<SoundListener> SoundListener::current() {
    if (*s_known && (!*s_current || (*s_current)->isActiveAndEnabled())) return *s_current;
    Find::all(*s_found);
    *s_known = true;
    *s_current = nullptr;
    for (const Ref<SoundListener>& listener : s_found)
        if (listener->isActiveAndEnabled()) {
            *s_current = listener;
            break;
        }
    s_found.clear();
    return *s_current;
}

// One that comes may stand before the one that hears.
void SoundListener::onEnable() {
    *s_known = false;
}

void SoundListener::onDisable() {
    *s_known = false;
}

} // namespace engine
