#include "content/outfit/Outfit.h"

namespace content::outfit {

void installAccessories() {}

} // namespace content::outfit
