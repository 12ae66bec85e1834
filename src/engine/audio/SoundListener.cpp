#include "engine/audio/SoundListener.h"

#include "engine/core/Static.h"
#include "engine/scene/Find.h"

namespace engine {
namespace {

Static<std::vector<Ref<SoundListener>>> s_found;

} // namespace

Ref<SoundListener> SoundListener::current() {
    Find::all(*s_found);
    for (const Ref<SoundListener>& listener : s_found)
        if (listener->isActiveAndEnabled()) return listener;
    return nullptr;
}

} // namespace engine
