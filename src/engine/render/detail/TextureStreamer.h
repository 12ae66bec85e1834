#pragma once

#include "engine/render/TextureStreaming.h"
#include "engine/render/detail/DrawList.h"

#include <span>

namespace engine {

class Texture;
struct View;

/// The streamed textures, and the frame's work of bringing each to the levels that it should have.
class TextureStreamer {
public:
    // From any thread, as textures are made and go.
    static void add(const Texture& texture);
    static void remove(const Texture& texture);
    /// Pictures that do not stream, as they reach the chip and leave it.
    static void noteFixed(int64_t bytes);

    // On the thread that draws.
    /// What a view is about to draw asks for levels by its size on the screen.
    static void noteView(const View& view, int pixelsHigh, std::span<const DrawCommand* const> commands);
    /// The finest level that a texture's first upload takes.
    static int firstTop(const Texture& texture);
    /// After each frame: chooses every texture's levels under the budget, and moves some towards them.
    static void update();
    static StreamingCounts counts();
    /// Finishes every change under way and starts the rest, for tests and the driver.
    static void settle();
};

} // namespace engine
