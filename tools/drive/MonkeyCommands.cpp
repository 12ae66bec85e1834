#include "Commands.h"
#include "Driver.h"

#include "engine/input/SimulatedInput.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

namespace drive {
namespace {

constexpr int kFingers = 3;
/// Ids that the scripts' own fingers never reach.
constexpr int kFirstFinger = 1000;
constexpr float kLongestPause = 0.4f;

/// Held for a while, so that the monkey gets somewhere.
constexpr Key kHeldKeys[] = {Key::W,         Key::W,     Key::W,        Key::A, Key::S, Key::D,
                             Key::LeftShift, Key::Space, Key::LeftCtrl, Key::E, Key::B, Key::Up};
constexpr Key kOtherKeys[] = {Key::F,  Key::F,      Key::Escape, Key::Tab,    Key::Enter,
                              Key::F1, Key::Digit0, Key::Digit1, Key::Digit2, Key::Digit5};

/// Plays at random with keys and fingers. It has its own generator, so the game's draws stay the game's.
class Monkey {
public:
    Monkey(Driver& driver, uint64_t seed) : m_driver(driver), m_rng(seed) {}

    void play(double seconds) {
        m_driver.ignoreQuit();
        const double end = Time::real() + seconds;
        while (Time::real() < end) {
            act();
            m_driver.run(m_rng.range(0.02f, kLongestPause));
        }
        for (Key key : std::exchange(m_held, {})) SimulatedInput::key(key, false);
        for (int finger = 0; finger < kFingers; ++finger) lift(finger);
        m_driver.frame();
    }

private:
    template <class List> auto pick(const List& list) { return list[m_rng.rangeInt(0, int(std::size(list)))]; }

    void act() {
        // A phone that sees a key goes over to keyboard and mouse, and then the touch controls would go untried.
        if (!Device::current().isMobile() && m_rng.chance(0.6f))
            m_rng.chance(0.6f) ? toggle(pick(kHeldKeys)) : tapKey();
        else
            touch(m_rng.rangeInt(0, kFingers));
    }

    void toggle(Key key) {
        const bool down = m_held.insert(key).second;
        if (!down) m_held.erase(key);
        SimulatedInput::key(key, down);
    }

    void tapKey() {
        const Key key = m_rng.chance(0.5f) ? pick(kOtherKeys) : Key(m_rng.rangeInt(int(Key::A), int(Key::Z) + 1));
        toggle(key);
        m_driver.frame();
        toggle(key);
    }

    void touch(int finger) {
        std::optional<Vec2>& place = m_fingers[finger];
        if (!place) return SimulatedInput::fingerDown(kFirstFinger + finger, *(place = somewhere()));
        if (m_rng.chance(0.7f)) return lift(finger);
        *place += m_rng.insideCircle() * (0.3f * Window::height());
        SimulatedInput::fingerMove(kFirstFinger + finger, *place);
    }

    void lift(int finger) {
        if (const std::optional<Vec2> place = std::exchange(m_fingers[finger], std::nullopt))
            SimulatedInput::fingerUp(kFirstFinger + finger, *place);
    }

    /// Half the time on a button: blind touches would seldom hit the small ones.
    Vec2 somewhere() {
        const std::vector<Ref<Button>> buttons = Find::all<Button>();
        if (!buttons.empty() && m_rng.chance(0.5f)) return pick(buttons)->get<UiRect>()->screenRect().center();
        const float x = m_rng.value();
        return Window::size() * Vec2(x, m_rng.value());
    }

    Driver& m_driver;
    Rng m_rng;
    std::set<Key> m_held;
    std::optional<Vec2> m_fingers[kFingers];
};

} // namespace

void addMonkeyCommands(Driver& driver) {
    driver.addCommand("monkey S", [&](const Step& step) {
        Monkey(driver, driver.options().seed + Time::frameCount()).play(step.number(0));
    });
}

} // namespace drive
