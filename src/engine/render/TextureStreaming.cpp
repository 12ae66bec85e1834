/*
 * Passes the streaming settings straight through to the current quality level and the totals
 * through from the streamer. Nothing is stored here, so a setter changes the level that is current
 * at the call, and a getter can answer differently once another level becomes current.
 */
#include "engine/render/TextureStreaming.h"

#include "engine/render/Quality.h"
#include "engine/render/detail/TextureStreamer.h"

#include <algorithm>

namespace engine {

bool TextureStreaming::active() {
    return Quality::current().textureStreaming;
}

void TextureStreaming::setActive(bool active) {
    Quality::current().textureStreaming = active;
}

float TextureStreaming::budgetMb() {
    return Quality::current().textureBudgetMb;
}

void TextureStreaming::setBudgetMb(float megabytes) {
    // A negative budget is held at 0, so -5 is stored as 0.
    Quality::current().textureBudgetMb = std::max(megabytes, 0.0f);
}

int TextureStreaming::maxReduction() {
    return Quality::current().textureReduction;
}

void TextureStreaming::setMaxReduction(int levels) {
    Quality::current().textureReduction = std::max(levels, 0);
}

StreamingCounts TextureStreaming::counts() {
    return TextureStreamer::counts();
}

} // namespace engine
