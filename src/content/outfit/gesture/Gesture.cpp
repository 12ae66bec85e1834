/*
 * Registers the helmet gesture under its path with recordHelmetGesture as its recipe, then defines
 * the balaclava.
 */
#include "content/outfit/gesture/Gesture.h"
#include "content/outfit/Outfit.h"

#include "game/character/outfit/PoseDoCapacete.h"

namespace content::outfit {

void installGesture() {
    Resources::define<KelsaPersonagem::PoseDoCapacete>(KelsaPersonagem::PoseDoCapacete::Caminho, recordHelmetGesture);
    defineBalaclava();
}

} // namespace content::outfit
