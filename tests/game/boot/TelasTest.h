/*
 * Gives screen tests a start in the menu and helpers that find, click and read what is on show by
 * object path. Waiting is done in game time through runUntil, and a click is followed by one
 * frame, so that the screen has reacted before the next check.
 */
#pragma once

#include "app/Assemble.h"
#include "engine/core/Text.h"
#include "engine/ui/Ui.h"
#include "game/boot/Cenas.h"
#include "support/GameTest.h"

/// For tests that work the real screens.
class TelasTest : public GameTest {
protected:
    static void startInMenu() {
        Startup::run(KelsaBoot::k_CenaDoMenu);
        frame();
    }

    /// The active object at that path; fails the test by throwing when there is none.
    template <class T> static Ref<T> part(std::string_view path) {
        const Ref<SceneObject> object = Find::byName(path);
        if (!object) throw std::runtime_error(fmt::format("no {} on the screen", path));
        // The path may name a container, since the component is also looked for below it.
        return object->getInChildren<T>();
    }

    static void click(std::string_view path) {
        part<Button>(path)->click();
        frame();
    }

    static bool shows(std::string_view words) {
        return std::ranges::any_of(Find::all<Label>(), [&](const Ref<Label>& label) {
            return label->isVisible() && text::contains(label->shownText(), words);
        });
    }

    static bool comesToShow(std::string_view words, double seconds) {
        return runUntil([&] { return shows(words); }, seconds);
    }

    static bool comesToScene(std::string_view name, double seconds) {
        return runUntil([&] { return Scenes::active().name() == name; }, seconds);
    }
};
