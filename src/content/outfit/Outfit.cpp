/*
 * Puts the outfit's four installers behind one call, run in sequence.
 */
#include "content/outfit/Outfit.h"

namespace content {

void installOutfit() {
    outfit::installHelmets();
    outfit::installGesture();
    outfit::installAccessories();
    outfit::installPieces();
}

} // namespace content
