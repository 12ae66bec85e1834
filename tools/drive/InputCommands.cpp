#include "Commands.h"
#include "Driver.h"
#include "ScreenTargets.h"

#include "engine/core/Text.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/ui/Control.h"
#include "engine/ui/Pointers.h"
#include "game/boot/menu/AvisoDaFuga.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/controls/AndarPorToque.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/economy/panels/PainelDeCompra.h"
#include "game/hud/HudNq2.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/screen/PainelDaVadarez.h"

namespace drive {
namespace {

/// How long a tap or a key stays down: a few frames and at least one physics step.
constexpr double kPressSeconds = 0.05;

/// The script's fingers. Those left down are known by what they hold.
class Hand {
public:
    explicit Hand(Driver& driver) : m_driver(driver) {}

    void hold(const std::string& what) {
        if (m_held.contains(what)) throw StepFailed("a finger is already there");
        m_held[what] = land(what);
    }

    void release(const std::string& what) {
        const auto entry = m_held.extract(what);
        if (!entry) throw StepFailed("no finger holds that");
        lift(entry.mapped());
    }

    void tap(const std::string& what) {
        const Finger finger = land(what);
        m_driver.run(kPressSeconds);
        lift(finger);
    }

    /// A finger that holds `what` moves and stays down; otherwise a new one lands, moves and lifts.
    void drag(const std::string& what, Vec2 offset, float seconds) {
        if (const auto held = m_held.find(what); held != m_held.end()) return slide(held->second, offset, seconds);
        Finger finger = land(what);
        slide(finger, offset, seconds);
        lift(finger);
    }

    /// Two fingers land on either side of `what`, spread apart by `factor` and turn by `degrees` anticlockwise, and
    /// lift.
    void pinch(const std::string& what, float factor, float degrees, float seconds) {
        constexpr float kHalfSpan = 60;
        const Vec2 centre = locate(what);
        const auto at = [&](float share, float side) {
            const float radius = kHalfSpan * math::lerp(1.0f, factor, share);
            const float angle = degrees * share * math::kDegToRad;
            return centre + Vec2(std::cos(angle), std::sin(angle)) * (radius * side);
        };
        Finger a{m_nextId++, at(0, -1)}, b{m_nextId++, at(0, 1)};
        SimulatedInput::fingerDown(a.id, a.position);
        m_driver.frame();
        SimulatedInput::fingerDown(b.id, b.position);
        m_driver.frame();
        const int frames = std::max(1, math::roundToInt(seconds * m_driver.options().framesPerSecond));
        for (int frame = 1; frame <= frames; ++frame) {
            const float share = float(frame) / float(frames);
            a.position = at(share, -1);
            b.position = at(share, 1);
            SimulatedInput::fingerMove(a.id, a.position);
            SimulatedInput::fingerMove(b.id, b.position);
            m_driver.frame();
        }
        SimulatedInput::fingerUp(b.id, b.position);
        m_driver.frame();
        lift(a);
    }

private:
    struct Finger {
        int id = 0;
        Vec2 position;
    };

    Finger land(const std::string& what) {
        const Finger finger{m_nextId++, locate(what)};
        SimulatedInput::fingerDown(finger.id, finger.position);
        m_driver.frame();
        return finger;
    }

    void slide(Finger& finger, Vec2 offset, float seconds) {
        const Vec2 start = finger.position;
        const int frames = std::max(1, math::roundToInt(seconds * m_driver.options().framesPerSecond));
        for (int frame = 1; frame <= frames; ++frame) {
            finger.position = start + offset * (float(frame) / float(frames));
            SimulatedInput::fingerMove(finger.id, finger.position);
            m_driver.frame();
        }
    }

    void lift(const Finger& finger) {
        SimulatedInput::fingerUp(finger.id, finger.position);
        m_driver.frame();
        m_driver.frame(); // What the click opened has now had its first update.
    }

    Driver& m_driver;
    std::map<std::string, Finger> m_held;
    int m_nextId = 0;
};

/// Argument 1 says "down" or "up"; without it, both.
void pressButton(Driver& driver, const Step& step, const std::function<void(bool)>& set) {
    if (step.count() > 1) {
        set(step.choice(1, {"up", "down"}) == 1);
    } else {
        set(true);
        driver.run(kPressSeconds);
        set(false);
    }
    driver.frame();
}

void key(Driver& driver, const Step& step) {
    const auto key = keyNamed(step.text(0));
    if (!key) throw BadUsage(fmt::format("unknown key \"{}\"", step.text(0)));
    pressButton(driver, step, [&](bool down) {
        SimulatedInput::key(*key, down);
        if (down && keyName(*key).size() == 1) SimulatedInput::type(text::lower(keyName(*key)));
    });
}

/// Where the last `mouse` put the pointer, which a locked pointer does not keep.
Static<std::optional<Vec2>> s_lastMouse;

/// The left button by default; `right` or `middle` after `down` or `up` names another. A locked pointer turns the
/// view by the move from where the last `mouse` put it, so a press where it was is no move at all.
void mouse(Driver& driver, const Step& step) {
    const Vec2 to = locate(step.text(0));
    if (Mouse::locked())
        SimulatedInput::moveMouse(to, s_lastMouse.value_or(to));
    else
        SimulatedInput::moveMouse(to);
    s_lastMouse = to;
    driver.frame();
    constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    const MouseButton button =
        step.count() > 2 ? kButtons[step.choice(2, {"left", "right", "middle"})] : MouseButton::Left;
    pressButton(driver, step, [button](bool down) { SimulatedInput::mouseButton(button, down); });
}

/// One wheel event a notch, over `what`, with Shift held when asked.
void wheel(Driver& driver, const Step& step) {
    SimulatedInput::moveMouse(locate(step.text(0)));
    driver.frame();
    const bool shift = step.count() > 2 && step.choice(2, {"shift"}) == 0;
    if (shift) SimulatedInput::key(Key::LeftShift, true);
    const int notches = math::roundToInt(step.number(1));
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        SimulatedInput::turnWheel(notches > 0 ? 1 : -1);
        driver.frame();
    }
    if (shift) SimulatedInput::key(Key::LeftShift, false);
    driver.frame();
}

void pad(Driver& driver, const Step& step) {
    if (!SimulatedInput::pad(step.text(0), step.number(1)))
        throw BadUsage("a control is named like buttonSouth, dpad/up, rightTrigger or leftStick/x");
    driver.frame();
}

void attachPad(Driver& driver) {
    if (const auto reason = SimulatedInput::attachPad()) throw StepFailed(*reason);
    driver.frame();
}

void detachPad(Driver& driver) {
    if (!SimulatedInput::detachPad()) throw StepFailed("no pad is attached");
    driver.frame();
}

bool isShown(const std::string& part) {
    return std::ranges::any_of(visibleTexts(), [&](const std::string& shown) { return showsText(shown, part); });
}

void expect(Driver& driver, const Step& step) {
    if (driver.runUntil([&] { return isShown(step.text(0)); }, step.number(1, 0))) return;
    std::string shown;
    for (const std::string& text : visibleTexts()) shown += fmt::format(" \"{}\"", text);
    throw StepFailed("the screen shows" + (shown.empty() ? " no text" : shown));
}

void absent(Driver& driver, const Step& step) {
    if (!driver.runUntil([&] { return !isShown(step.text(0)); }, step.number(1, 0)))
        throw StepFailed("it is on the screen");
}

/// The screens that ignore taps for a moment after they open, so that the tap that opened one presses nothing on it.
bool ignoresTaps(const UiRect& widget) {
    const SceneObject& object = *widget.object();
    if (const auto wardrobe = object.getInParent<KelsaPersonagem::TelaDoGuardaRoupa>(); wardrobe && wardrobe->Travado())
        return true;
    if (const auto warning = object.getInParent<KelsaUI::AvisoDaFuga>(); warning && warning->AvisoTravado())
        return true;
    // The workshop's screen covers all others while it is open, its pages built apart from its own object.
    if (const Ref<KelsaVadarez::Vadarez> workshop = KelsaVadarez::Vadarez::Instancia();
        workshop && workshop->Painel() && workshop->Painel()->Aberto() && workshop->Painel()->IgnorandoCliques())
        return true;
    const auto panel = object.getInParent<KelsaEconomia::PainelDeCompra>();
    return panel && panel->Travado();
}

/// Whether a tap now would be answered, not only land: a text on a button in a group that takes no touches yet is
/// drawn but lets the finger through, and a screen may still be ignoring taps.
bool canBeTouched(const std::string& what) {
    try {
        Ref<UiRect> widget;
        const Vec2 point = locate(what, &widget);
        if (!widget) return true;
        if (widget->object()->getInParent<Control>() && !Pointers::objectAt(point)) return false;
        return !ignoresTaps(*widget);
    } catch (const StepFailed&) {
        return false;
    }
}

void expectTouchable(Driver& driver, const Step& step, bool wanted) {
    if (!driver.runUntil([&] { return canBeTouched(step.text(0)) == wanted; }, step.number(1, 0)))
        throw StepFailed(wanted ? "it is missing, hidden or covered" : "it can be touched");
}

} // namespace

void addInputCommands(Driver& driver) {
    const auto hand = std::make_shared<Hand>(driver);
    driver.addCommand("tap WHAT", [hand](const Step& step) { hand->tap(step.text(0)); });
    driver.addCommand("hold WHAT", [hand](const Step& step) { hand->hold(step.text(0)); });
    driver.addCommand("release WHAT", [hand](const Step& step) { hand->release(step.text(0)); });
    driver.addCommand("drag WHAT DX DY S", [hand](const Step& step) {
        hand->drag(step.text(0), {step.number(1), -step.number(2)}, step.number(3));
    });
    driver.addCommand("pinch WHAT FACTOR DEGREES S", [hand](const Step& step) {
        hand->pinch(step.text(0), step.number(1), step.number(2), step.number(3));
    });
    driver.addCommand("wheel WHAT NOTCHES [shift]", [&](const Step& step) { wheel(driver, step); });
    driver.addCommand("key NAME [down|up]", [&](const Step& step) { key(driver, step); });
    driver.addCommand("type TEXT", [&](const Step& step) {
        SimulatedInput::type(step.text(0));
        driver.frame();
    });
    driver.addCommand("mouse WHAT [down|up] [left|right|middle]", [&](const Step& step) { mouse(driver, step); });
    driver.addCommand("pad CONTROL VALUE", [&](const Step& step) { pad(driver, step); });
    driver.addSubcommand("pad attach", [&](const Step&) { attachPad(driver); });
    driver.addSubcommand("pad detach", [&](const Step&) { detachPad(driver); });
    driver.addField("gamepad", [] { return Json(Gamepad::connected()); });
    // On a desktop a free pointer also takes his controls away, until F1 locks it again.
    driver.addField("pointer", [] {
        if (!KelsaControles::ModoPC::Ativo()) return Json();
        return Json(KelsaControles::CursorComF1::Livre() ? "free" : "locked");
    });
    // On a phone, what walks the on-foot stick: a finger by its number, or the mouse.
    driver.addField("walkstick", []() -> Json {
        const std::optional<int> dedo = KelsaControles::AndarPorToque::Dedo();
        if (!dedo) return Json();
        return *dedo < 0 ? Json("mouse") : Json(*dedo);
    });
    driver.addField("keycaps", [] { return Json(KelsaHud::HudNq2::TecladoEmUso()); });
    driver.addCommand("expect TEXT [S]", [&](const Step& step) { expect(driver, step); });
    driver.addCommand("absent TEXT [S]", [&](const Step& step) { absent(driver, step); });
    driver.addCommand("shown WHAT [S]", [&](const Step& step) { expectTouchable(driver, step, true); });
    driver.addCommand("hidden WHAT [S]", [&](const Step& step) { expectTouchable(driver, step, false); });
    driver.addCommand("words whole|part", [](const Step& step) {
        matchWholeWords(step.choice(0, {"whole", "part"}) == 0);
    });
    driver.addCommand("texts", [](const Step&) { std::ranges::for_each(visibleTexts(), &Driver::print); });
    // For a real window's play: where a player's click on WHAT would land, in pixels from the top left.
    driver.addCommand("where WHAT", [](const Step& step) {
        const Vec2 point = locate(step.text(0));
        Driver::print(fmt::format(R"({{"where":[{},{}]}})", int(point.x), int(Window::height() - point.y)));
    });
    driver.addCommand("fits [boxes]", [](const Step& step) {
        const std::vector<std::string> spilling = overflowingTexts(step.count() > 0 && step.choice(0, {"boxes"}) == 0);
        if (!spilling.empty()) throw StepFailed(fmt::format("spills out of its box: {}", text::join(spilling, "; ")));
    });
}

} // namespace drive
