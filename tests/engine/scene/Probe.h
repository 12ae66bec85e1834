/*
 * Lets scene tests check which hooks ran and in what order: probes append to one shared trace, and
 * taking it also empties it, so each check sees only what is new.
 */
#pragma once

#include "support/EngineTest.h"

#include <gmock/gmock.h>

using Trace = std::vector<std::string>;
inline Static<Trace> g_trace;

inline Trace takeTrace() {
    return std::exchange(*g_trace, {});
}

/// Records its hooks as "object.hook", and then runs the action of the same name.
class Probe : public Behaviour {
public:
    Transient<std::map<std::string, std::function<void()>>> actions;

    void onCreate() { note("create"); }
    void onEnable() { note("enable"); }
    void onStart() { note("start"); }
    void onUpdate() { note("update"); }
    void onDisable() { note("disable"); }
    void onDestroy() { note("destroy"); }

private:
    void note(const std::string& hook) {
        g_trace.push_back(name() + "." + hook);
        // Noted first, so whatever the action causes is listed after it. Indexing without the
        // check would insert an empty function, and calling that throws.
        if (actions.contains(hook)) actions[hook]();
    }
};

inline Ref<Probe> makeProbe(std::string name, const SceneEntity* parent = nullptr) {
    return SceneObject::create(std::move(name), parent)->add<Probe>();
}
