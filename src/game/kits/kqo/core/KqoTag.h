#pragma once

#include "engine/Prelude.h"

namespace Kqo {

/// An identity that labels sounds and escape areas: two tags are the same only when they are one asset, whatever
/// their names. `name()` is what messages print.
class KqoTag : public Resource {
public:
    static Asset<KqoTag> Create(std::string name) {
        Asset<KqoTag> tag = makeAsset<KqoTag>();
        tag->setName(std::move(name));
        return tag;
    }
};

} // namespace Kqo
