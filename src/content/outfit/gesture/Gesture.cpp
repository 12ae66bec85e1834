#include "content/outfit/Outfit.h"

namespace content::outfit {

void installGesture() {}

} // namespace content::outfit
