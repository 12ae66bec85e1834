#include "ScreenTargets.h"

#include "engine/core/Text.h"
#include "engine/platform/Window.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Ui.h"
#include "engine/ui/draw/CanvasWalk.h"

#include <cctype>
#include <cstdio>

namespace drive {
namespace {

/// Fractions of a target to try, for one that is partly scrolled away or covered.
constexpr Vec2 kSpots[] = {{0.5f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}};

bool s_WholeWords = false;

bool inWord(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

bool atWordEdges(std::string_view shown, std::string_view part) {
    for (size_t at = shown.find(part); at != std::string_view::npos; at = shown.find(part, at + 1)) {
        const size_t end = at + part.size();
        const bool opens = !inWord(part.front()) || at == 0 || !inWord(shown[at - 1]);
        const bool closes = !inWord(part.back()) || end == shown.size() || !inWord(shown[end]);
        if (opens && closes) return true;
    }
    return false;
}

struct Target {
    Ref<UiRect> widget;
    Rect area; ///< In its own space.
};

std::optional<Vec2> parsePoint(const std::string& what) {
    int x = 0, y = 0, length = 0;
    if (std::sscanf(what.c_str(), "%6d,%6d%n", &x, &y, &length) != 2 || length != int(what.size())) return std::nullopt;
    return Vec2(x, Window::height() - y);
}

std::string oneLine(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

std::vector<Ref<Label>> visibleLabels() {
    auto labels = Find::all<Label>();
    std::erase_if(labels,
                  [](const Ref<Label>& label) { return !label->isVisible() || text::isBlank(label->shownText()); });
    return labels;
}

/// Where the letters are, which may be a corner of the label's box.
Rect inkOf(Label& label) {
    Vec2 low = Vec2::one() * math::kInfinity;
    Vec2 high = -low;
    for (const PlacedGlyph& glyph : label.glyphs()) {
        low = minEach(low, glyph.pen);
        high = maxEach(high, glyph.pen + Vec2(glyph.character.glyph.advance, 0.7f) * glyph.size);
    }
    return low.x <= high.x ? Rect::fromMinMax(low, high) : label.rect();
}

std::vector<Target> targetsFor(const std::string& what) {
    std::vector<Target> exact, partial;
    for (const Ref<Label>& label : visibleLabels()) {
        const std::string shown = oneLine(label->shownText());
        if (!showsText(shown, what)) continue;
        const std::vector<std::string> alternatives = text::split(what, "|");
        const bool whole = std::ranges::find(alternatives, shown) != alternatives.end();
        (whole ? exact : partial).push_back({label->uiRect(), inkOf(*label)});
    }
    for (const Ref<UiRect>& widget : Find::all<UiRect>()) {
        if (widget->name() == what) exact.push_back({widget, widget->rect()});
    }
    return exact.empty() ? partial : exact;
}

bool shows(const UiRect& widget, Vec2 localPoint) {
    const auto state = ui::Inherited::at(*widget.transform());
    return state && state->opacity > 0 && state->clip.contains(state->toCanvas.transformPoint(Vec3(localPoint)).xy()) &&
           Rect({}, Window::size()).contains(widget.toScreen(localPoint));
}

/// Whether a touch on `hit` counts as one on `widget`: they are parts of one control, or one holds the other.
bool belongsTo(const SceneObject& hit, const UiRect& widget) {
    const Ref<Control> control = hit.getInParent<Control>();
    const Ref<Transform> owner = control ? control->transform() : hit.transform();
    return hit.transform()->isChildOf(widget.transform()) || widget.transform()->isChildOf(owner);
}

/// What lies over the widget at that point, if anything.
Ref<SceneObject> coverOf(const UiRect& widget, Vec2 point) {
    const Ref<SceneObject> top = Pointers::objectAt(point);
    if (!top || belongsTo(*top, widget)) return nullptr;
    // A caption may lie on a button without being its child: made touchable, it would come first.
    const Ref<Graphic> graphic = widget.get<Graphic>();
    if (!graphic || graphic->touchable()) return top;
    graphic->setTouchable(true);
    const bool onTop = Pointers::objectAt(point) == widget.object();
    graphic->setTouchable(false);
    return onTop ? nullptr : top;
}

} // namespace

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (const Ref<Label>& label : visibleLabels()) texts.push_back(oneLine(label->shownText()));
    return texts;
}

std::vector<std::string> overflowingTexts(bool boxesOnly) {
    // A text changed in this frame, by a translation say, has not yet been fitted by its layout.
    Layout::settleAll();
    std::vector<std::string> found;
    for (const Ref<Label>& label : visibleLabels()) {
        // Those that cut or shorten themselves are meant to fit so.
        if (label->style().overflow != TextOverflow::Spill || label->glyphs().empty()) continue;
        const Rect box = label->rect();
        const Rect ink = inkOf(*label);
        // The ink is reckoned from advances and a cap height: a quarter of an em keeps bearings out of it.
        const float slack = math::max(2.0f, 0.25f * label->shownFontSize());
        const bool wide = ink.x < box.x - slack || ink.xMax() > box.xMax() + slack;
        const bool tall = ink.y < box.y - slack || ink.yMax() > box.yMax() + slack;
        if (wide || tall)
            found.push_back(fmt::format("{} ({}: {:.0f}x{:.0f} in {:.0f}x{:.0f})", oneLine(label->shownText()),
                                        label->transform()->path(), ink.width, ink.height, box.width, box.height));
    }
    if (boxesOnly) return found;
    // Cut by the screen's edge, as on a screen of another shape, where no clip of its own meant it to be.
    for (const Ref<Label>& label : visibleLabels()) {
        const auto state = ui::Inherited::at(*label->transform());
        if (!state || state->opacity <= 0 || label->glyphs().empty()) continue;
        const Ref<Canvas> canvas = label->object()->getInParent<Canvas>();
        if (!canvas || canvas->mode() != Canvas::Mode::Overlay) continue;
        // A title that slams in grows past the edges on purpose, until it settles at its own size.
        if (label->transform()->localScale().x > 1.001f) continue;
        const Rect ink = inkOf(*label);
        Vec2 low = Vec2::one() * math::kInfinity;
        Vec2 high = -low;
        bool inItsClip = true;
        for (const Vec2 corner : {ink.min(), ink.max(), Vec2(ink.x, ink.yMax()), Vec2(ink.xMax(), ink.y)}) {
            low = minEach(low, label->uiRect()->toScreen(corner));
            high = maxEach(high, label->uiRect()->toScreen(corner));
            inItsClip = inItsClip && state->clip.contains(state->toCanvas.transformPoint(Vec3(corner)).xy());
        }
        constexpr float kSlack = 2;
        const Vec2 screen = Window::size();
        const bool off = low.x < -kSlack || low.y < -kSlack || high.x > screen.x + kSlack || high.y > screen.y + kSlack;
        if (inItsClip && off)
            found.push_back(fmt::format("{} ({}: off the screen at {:.0f},{:.0f} to {:.0f},{:.0f})",
                                        oneLine(label->shownText()), label->transform()->path(), low.x,
                                        screen.y - high.y, high.x, screen.y - low.y));
    }
    return found;
}

bool showsText(std::string_view shown, std::string_view what) {
    return std::ranges::any_of(text::split(what, "|"), [&](const std::string& part) {
        return !part.empty() && (s_WholeWords ? atWordEdges(shown, part) : text::contains(shown, part));
    });
}

void matchWholeWords(bool on) {
    s_WholeWords = on;
}

Vec2 locate(const std::string& what, Ref<UiRect>* found) {
    if (const auto point = parsePoint(what)) return *point;
    std::optional<Vec2> inert;
    Ref<UiRect> inertWidget;
    Ref<SceneObject> cover;
    for (const auto& [widget, area] : targetsFor(what)) {
        for (const Vec2 spot : kSpots) {
            if (!shows(*widget, pointIn(area, spot))) continue;
            const Vec2 point = widget->toScreen(pointIn(area, spot));
            if (const auto above = coverOf(*widget, point)) {
                cover = above;
                continue;
            }
            // A title often says the same as a button: the one that listens is meant.
            const Ref<SceneObject> hit = Pointers::objectAt(point);
            if (hit && hit->getInParent<PressListener>()) {
                if (found) *found = widget;
                return point;
            }
            if (!inert) {
                inert = point;
                inertWidget = widget;
            }
        }
    }
    if (inert) {
        if (found) *found = inertWidget;
        return *inert;
    }
    if (cover) throw StepFailed(fmt::format("\"{}\" is covered by {}", what, cover->transform()->path()));
    throw StepFailed(fmt::format("\"{}\" is not on the screen", what));
}

} // namespace drive
