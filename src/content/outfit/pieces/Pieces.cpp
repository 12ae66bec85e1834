#include "content/outfit/Outfit.h"

namespace content::outfit {

void installPieces() {}

} // namespace content::outfit
