#include "content/outfit/Outfit.h"

namespace content::outfit {

void installHelmets() {}

} // namespace content::outfit
