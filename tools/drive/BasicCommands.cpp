/*
 * Adds the general commands of a script: waiting, checking fields, printing state and the object
 * tree, and sending the application's signals. A check reads its field through the driver again
 * and again until compare() accepts it or the time runs out. The tree and the systems field both
 * walk the scenes from their roots, the kept one included, one to print and the other to count.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Heap.h"
#include "engine/core/ListenerCount.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"

namespace drive {
namespace {

// In the order of the operators in check(), which casts the index of the choice to this type;
// compare() also relies on the two orderings coming after Different.
enum class Comparison { Equal, Different, Less, Greater };

bool compare(const Json& value, Comparison comparison, const std::string& expected) {
    // A field that is null while it reads nothing is told from one that reads a number by `== null` and `!= null`.
    if (!value.isNumber() || expected == "null") {
        if (comparison > Comparison::Different) {
            if (expected == "null") throw BadUsage("only numbers can be less or greater");
            // A field that reads nothing yet, or a text, is not less or greater: the check waits or fails.
            parseNumber(expected);
            return false;
        }
        // A string is compared without its quotes and anything else as written JSON, so a true
        // field matches the word true and an empty one the word null.
        const std::string text = value.isString() ? value.asString() : value.write();
        // The match is compared with what was asked, so != holds exactly when == does not.
        return (text == expected) == (comparison == Comparison::Equal);
    }
    const double actual = value.asDouble(), limit = parseNumber(expected);
    if (comparison == Comparison::Less) return actual < limit;
    if (comparison == Comparison::Greater) return actual > limit;
    // Numbers within 0.0001 of each other are equal: 0.30004 passes == 0.3 and fails != 0.3.
    return (std::abs(actual - limit) < 1e-4) == (comparison == Comparison::Equal);
}

void check(Driver& driver, const Step& step) {
    const std::string& field = step.text(0);
    const auto comparison = Comparison(step.choice(1, {"==", "!=", "<", ">"}));
    // The value that failed is the one told: a field that gathers over frames starts afresh once read.
    Json last;
    const auto holds = [&] {
        last = driver.field(field);
        return compare(last, comparison, step.text(2));
    };
    // Without a fourth argument the time allowed is 0 s.
    if (!driver.runUntil(holds, step.number(3, 0))) throw StepFailed(fmt::format("{} is {}", field, last.write()));
}

void printTree(const Transform& node, int depth) {
    const Ref<SceneObject> object = node.object();
    std::string line = std::string(2 * depth, ' ') + node.name() + (object->activeSelf() ? "" : " (inactive)");
    // Leaves out the first component, so the object must have at least one; countBelow() does
    // count it.
    for (const Component* component : object->components().subspan(1))
        line += fmt::format(" [{}{}]", component->typeName(), component->enabled() ? "" : " off");
    Driver::print(line);
    for (const Transform* child : node.children()) printTree(*child, depth + 1);
}

void tree(const Step& step) {
    if (step.count() > 0) {
        // Inactive objects are found too, as the tree marks them and does not hide them.
        const Ref<SceneObject> object = Find::byName(step.text(0), Inactive::Include);
        if (!object) throw StepFailed("there is no such object");
        return printTree(*object->transform(), 0);
    }
    std::vector<Scene> scenes = Scenes::all();
    scenes.push_back(Scenes::kept());
    for (Scene scene : scenes) {
        Driver::print(scene.name() + ":");
        for (const Ref<SceneObject>& root : scene.roots()) printTree(*root->transform(), 1);
    }
}

// Adds to the caller's totals, so one pair can gather many roots. A node with two children and two
// components on each of the three adds 3 and 6.
void countBelow(const Transform& node, int& objects, int& components) {
    ++objects;
    components += int(node.object()->components().size());
    for (const Transform* child : node.children()) countBelow(*child, objects, components);
}

/// What a trip to the menu and back must not pile up: the objects and components of every scene, those kept across
/// scenes (the game's systems), and the listeners of every event.
Json systems() {
    int objects = 0, components = 0, keptObjects = 0, keptComponents = 0;
    for (Scene scene : Scenes::all())
        for (const Ref<SceneObject>& root : scene.roots()) countBelow(*root->transform(), objects, components);
    for (const Ref<SceneObject>& root : Scenes::kept().roots())
        countBelow(*root->transform(), keptObjects, keptComponents);
    Json counts = Json::object();
    // The totals include the kept objects, while "kept" tells the components of those alone, so
    // growth in the systems can be told from growth in a scene.
    counts.set("objects", objects + keptObjects);
    counts.set("components", components + keptComponents);
    counts.set("kept", keptComponents);
    counts.set("listeners", liveListeners());
    return counts;
}

void application(Driver& driver, const Step& step) {
    // In the order of the words in the choice below, whose index picks the case.
    enum Signal { Pause, Resume, LowMemory, Quit };
    switch (step.choice(0, {"pause", "resume", "lowmem", "quit"})) {
    // Focus goes before the pause and comes back after it ends, so the two cases mirror each
    // other.
    case Pause: Loop::setFocused(false); return Loop::setPaused(true);
    case Resume: Loop::setPaused(false); return Loop::setFocused(true);
    // The frame lets the game run once after the signal, before the script's next step.
    case LowMemory: Device::signalLowMemory(); return driver.frame();
    case Quit: return Loop::requestQuit();
    }
}

} // namespace

// The commands keep a reference to the driver, which must outlive them.
void addBasicCommands(Driver& driver) {
    driver.addCommand("wait S", [&](const Step& step) { driver.run(step.number(0)); });
    driver.addCommand("check FIELD OP VALUE [S]", [&](const Step& step) { check(driver, step); });
    driver.addCommand("state", [&](const Step&) { Driver::print(driver.state().write()); });
    driver.addCommand("stats", [&](const Step&) { Driver::print(driver.takeStats().write()); });
    driver.addCommand("trim", [](const Step&) { Heap::trim(); });
    driver.addCommand("slow MS", [&](const Step& step) { Driver::print(driver.slowFrames(step.number(0)).write()); });
    // The number is cut to a whole one: 7.9 seeds as 7.
    driver.addCommand("seed N", [](const Step& step) { Random::seed(static_cast<uint64_t>(step.number(0))); });
    driver.addCommand("tree [NAME]", tree);
    driver.addCommand("app pause|resume|lowmem|quit", [&](const Step& step) { application(driver, step); });
    driver.addCommand("resize WxH", [&](const Step& step) {
        const Vec2i size = parseSize(step.text(0));
        Window::setSize(size.x, size.y);
        // One frame runs at the new size before the next step.
        driver.frame();
    });
    driver.addField("scene", [] { return Scenes::active().name(); });
    driver.addField("systems", systems);
}

} // namespace drive
