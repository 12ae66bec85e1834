#pragma once

#include "engine/Core.h"
#include "engine/ui/Gui.h"

#include <memory>
#include <unordered_map>

namespace engine {

class Canvas;
class Label;
class Picture;
class Sprite;
class Texture;

/// Shows an immediate-mode interface over the screen. After every late update it runs one pass of `drawing` with
/// the mouse's state, then mirrors what the pass drew onto pooled widgets of its own canvas, in the order drawn.
class GuiView : public Behaviour {
public:
    static constexpr int kOrder = 1000; // after the game's late updates, so a pass shows this frame's state

    GuiView() = default;
    GuiView(const GuiView&) = delete;

    /// The scene's view, made on first use.
    static Ref<GuiView> shared();
    /// The scene's view if one is made; for leaving it without making one.
    static Ref<GuiView> existing();

    Event<Gui&> drawing;
    Gui& gui() { return m_gui; }

    void onCreate();
    void onLateUpdate();

    /// Runs one pass with the given pointer, as the loop does with the mouse.
    void pass(const GuiInput& input);

private:
    struct Slot {
        Ref<Picture> panel;
        Ref<Label> text;
    };
    struct Uploaded {
        Asset<Texture> texture;
        Asset<Sprite> sprite;
        int version = -1;
        bool pointFilter = false;
    };

    void show(const GuiCommand& command, Slot& slot);
    const Asset<Sprite>& spriteOf(const GuiImage& image);

    Gui m_gui;
    Ref<Canvas> m_canvas;
    std::vector<Slot> m_slots;
    std::unordered_map<const GuiImage*, Uploaded> m_images;
};

} // namespace engine
