/*
 * The thread that drops the last use of a resource deletes it there and then.
 */
#include "engine/core/Asset.h"

#include <stdexcept>

namespace engine {

void Resource::dropUse() const {
    if (m_uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Resource::throwMissing() {
    throw std::logic_error("a missing asset was used");
}

} // namespace engine
