#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// A kind of thing that is carried in the right hand and swung.
struct ItemType : Resource {
    /// Path of its template; may be empty.
    std::string model;
    /// The template's pose from the wrist, as in the T pose: fingers along +x, palm down, thumb towards +z.
    Pose grip;
    float damage = 25;
    /// Metres in front of the chest that a blow reaches.
    float reach = 1.3f;
    /// From one swing to the next.
    float swingSeconds = 1;
};

struct ItemStack {
    Asset<ItemType> type;
    int amount = 1;
};

} // namespace onfoot
