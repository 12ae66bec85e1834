/*
 * Keeps the scene recipes and the loaded scenes, and carries each load from request to waking. A
 * request makes a Load, which starts its preparation on a worker at once and, except for
 * loadNow(), waits in a queue. The passes in namespace loading run build steps from that queue,
 * and activate() swaps the scenes, wakes the new one and raises the events. All of this shares one
 * State, whose building pointer sends new objects into the scene under construction. The worker
 * fills the step list, so it may be read only once the task is done.
 */
#include "engine/scene/Scenes.h"
#include "engine/scene/Refill.h"

#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/Loading.h"

#include <algorithm>
#include <deque>
#include <map>

namespace engine {
namespace {

constexpr int kKeptRank = std::numeric_limits<int>::max();

class Load : public SceneLoad {
public:
    Load(std::string name, const SceneRecipe& recipe, LoadMode mode, bool blocking)
        : name(std::move(name)), mode(mode), blocking(blocking) {
        // The worker gets its own copy of prepare and a share of the list, so it depends on
        // neither this Load nor the recipe table, which define() may change meanwhile.
        task = Jobs::run([prepare = recipe.prepare, result = steps] { *result = prepare().list; });
    }

    bool isDone() const override { return done; }
    float progress() const override {
        // Creeps towards 0.855, then jumps to 0.9 when the task is done: after one second it
        // stands at 0.855 * (1 - 0.368), about 0.54.
        if (done || task.isDone()) return done ? 1 : kReady;
        // How long the worker needs is unknown, so the figure creeps.
        return 0.95f * kReady * (1 - std::exp(-float(m_age.seconds())));
    }

    const std::string name;
    const LoadMode mode;
    const bool blocking;
    std::shared_ptr<std::vector<SceneRecipe::Build>> steps = std::make_shared<std::vector<SceneRecipe::Build>>();
    size_t stepsRun = 0;
    int lastStepFrame = -1;
    /// Made by the first step; it joins the loaded scenes when it wakes.
    SceneData* scene = nullptr;
    Task task;
    bool done = false;

private:
    Stopwatch m_age;
};

/// Handles point into this for good, so it is never emptied; an unloaded scene is only its name.
SceneData& newScene(std::string name, bool live, int rank) {
    // A deque keeps its elements in place as it grows at the end, which the stored SceneData
    // pointers rely on.
    static std::deque<SceneData> everyScene;
    return everyScene.emplace_back(SceneData{std::move(name), {}, true, live, rank});
}

struct State {
    std::map<std::string, SceneRecipe, std::less<>> recipes;
    std::vector<std::shared_ptr<Load>> loads;
    SceneData templates;
    SceneData* kept = &newScene("Kept", true, kKeptRank);
    SceneData* active = &newScene("", true, 0);
    SceneData* building = nullptr;
    std::vector<SceneData*> loaded{active};
    int lastRank = 0;
};

State& state() {
    static Static<State> instance;
    return instance;
}

// Leaves state().active alone, so a caller that unloads the active scene must choose another.
void unloadScene(SceneData& scene) {
    Hierarchy::destroyRoots(scene);
    scene.valid = scene.live = false;
    std::erase(state().loaded, &scene);
}

std::string placeOf(const Load& load) {
    return "the recipe of scene " + load.name;
}

void runStep(Load& load) {
    load.lastStepFrame = Time::frameCount();
    if (!load.scene) load.scene = &newScene(load.name, false, 0);
    const TargetSceneScope target(*load.scene);
    // The counter moves on and the step leaves the list before it runs, so it cannot run twice and
    // its captures are let go right after it.
    guarded(placeOf(load), std::exchange((*load.steps)[load.stepsRun++], nullptr));
}

// Also true for an empty list and once every step has run. With three steps it turns true when two
// have run.
bool isLastStep(const Load& load) {
    return load.stepsRun + 1 >= load.steps->size();
}

/// Such a scene wakes at the end of a frame, and its start hooks run in the next, so that the two share no frame.
bool isStepwise(const Load& load) {
    return load.steps->size() > 1;
}

void activate(Load& load) {
    // Set first, so that a load whose preparation failed leaves the queue too. Nothing has been
    // unloaded by then, and the running scenes stay.
    load.done = true;
    if (!guarded(placeOf(load), [&] { load.task.wait(); })) return;
    while (!isLastStep(load)) runStep(load);

    SceneData* const previous = state().active;
    // A copy, since unloadScene() erases from the loaded list; the unloaded events below need it
    // as well.
    const std::vector<SceneData*> replaced =
        load.mode == LoadMode::Replace ? state().loaded : std::vector<SceneData*>();
    for (SceneData* old : replaced) unloadScene(*old);

    if (!load.scene) load.scene = &newScene(load.name, false, 0);
    SceneData& scene = *load.scene;
    scene.rank = ++state().lastRank;
    state().loaded.push_back(&scene);
    if (load.mode == LoadMode::Replace) {
        state().active = &scene;
        Time::markSceneLoad();
    }
    // Raised only now, so that listeners find the new scene listed and active, though its last
    // step and its hooks have yet to run.
    for (SceneData* old : replaced) Scenes::unloaded.raise(Scene(old));

    if (load.stepsRun < load.steps->size()) runStep(load);
    Lifecycle::wakeScene(scene);
    if (state().active != previous) Scenes::activeChanged.raise(Scene(previous), Scene(&scene));
    Scenes::loaded.raise(Scene(&scene), load.mode);
    // Building a scene frees far more than it keeps.
    Heap::trim();
}

std::shared_ptr<Load> beginLoad(std::string_view name, LoadMode mode, bool blocking) {
    const auto recipe = state().recipes.find(name);
    if (recipe != state().recipes.end()) return std::make_shared<Load>(recipe->first, recipe->second, mode, blocking);
    Log::error("There is no scene named \"{}\".", name);
    return nullptr;
}

} // namespace

SceneData& templateScene() {
    return state().templates;
}

SceneData& targetScene() {
    return state().building ? *state().building : *state().active;
}

TargetSceneScope::TargetSceneScope(SceneData& scene) : m_outer(std::exchange(state().building, &scene)) {}

TargetSceneScope::~TargetSceneScope() {
    state().building = m_outer;
}

bool Scene::isValid() const {
    return m_data && m_data->valid;
}

const std::string& Scene::name() const {
    static const std::string none;
    return m_data ? m_data->name : none;
}

std::vector<Ref<SceneObject>> Scene::roots() const {
    std::vector<Ref<SceneObject>> objects;
    if (!isValid()) return objects;
    // One allocation whatever the count: the HUD and the map list the roots on timers, and a growing vector cost
    // one more allocation each time another root (a passenger, say) crossed a power of two.
    objects.reserve(m_data->roots.size());
    for (const Transform* root : m_data->roots) objects.push_back(root->object());
    return objects;
}

void refill::roots(Scene scene, std::vector<Ref<SceneObject>>& into) {
    into.clear();
    if (!scene.isValid()) return;
    for (const Transform* root : scene.data()->roots) into.push_back(root->object());
}

// A background load that is not ready, or has steps to spread, bars later background loads from
// this pass, which keeps them in order; blocking loads ignore the bar. A load of three steps runs
// its first two in two passes, then waits for wakeSteppedScenes() to run the third. The loop walks
// a copy, since steps and hooks may request further loads.
void loading::activateReadyScenes() {
    bool mayActivate = true;
    for (const std::shared_ptr<Load>& load : std::vector(state().loads)) {
        if (load->blocking) {
            activate(*load);
        } else if (!mayActivate || !load->task.isDone() || load->isHeld()) {
            mayActivate = false;
        } else if (load->task.failed() || (isLastStep(*load) && !isStepwise(*load))) {
            activate(*load);
        } else {
            if (!isLastStep(*load)) runStep(*load);
            mayActivate = false;
        }
    }
    std::erase_if(state().loads, [](const auto& load) { return load->done; });
}

void loading::wakeSteppedScenes() {
    for (const std::shared_ptr<Load>& load : std::vector(state().loads)) {
        if (load->done) continue;
        // The task is tested before the step list is read. The frame test keeps the last step
        // apart from the others: with steps in frames 10 and 11, the third runs at the end of 12.
        const bool ready = !load->blocking && load->task.isDone() && !load->isHeld() && isStepwise(*load) &&
                           isLastStep(*load) && load->lastStepFrame != Time::frameCount();
        if (!ready) break;
        activate(*load);
    }
    std::erase_if(state().loads, [](const auto& load) { return load->done; });
}

// The first round always runs, and the limit of four ends the case where destroy hooks keep
// creating objects. Scenes still being built are not in the loaded list, so they are cleared
// through their loads.
void loading::destroyEveryObject() {
    const auto anyLeft = [] { return !state().kept->roots.empty() || !state().active->roots.empty(); };
    // Destroy hooks of the kept objects may create objects in the scene, and the other way round.
    for (int round = 0; round == 0 || (round < 4 && anyLeft()); ++round) {
        for (SceneData* scene : std::vector(state().loaded)) Hierarchy::destroyRoots(*scene);
        Hierarchy::destroyRoots(*state().kept);
    }
    for (const std::shared_ptr<Load>& load : state().loads)
        if (load->scene) Hierarchy::destroyRoots(*load->scene);
    Hierarchy::destroyRoots(state().templates);
    state().loads.clear();
}

namespace Scenes {

Static<Event<Scene, LoadMode>> loaded;
Static<Event<Scene>> unloaded;
Static<Event<Scene, Scene>> activeChanged;

void define(std::string name, SceneRecipe recipe) {
    state().recipes[std::move(name)] = std::move(recipe);
}

void define(std::string name, SceneRecipe::Build build) {
    // The worker merely hands the function over as a single step, so such a scene is not spread
    // over frames.
    define(std::move(name), SceneRecipe{[build] { return build; }});
}

bool isDefined(std::string_view name) {
    return state().recipes.contains(name);
}

void load(std::string_view name, LoadMode mode) {
    if (auto load = beginLoad(name, mode, true)) state().loads.push_back(load);
}

std::shared_ptr<SceneLoad> loadAsync(std::string_view name, LoadMode mode) {
    auto load = beginLoad(name, mode, false);
    if (load) state().loads.push_back(load);
    return load;
}

// Skips the queue, so it overtakes loads waiting there, and blocks on the worker inside
// activate().
void loadNow(std::string_view name, LoadMode mode) {
    if (auto load = beginLoad(name, mode, true)) activate(*load);
}

void unload(Scene scene) {
    if (!scene.isValid() || scene == kept() || state().loaded.size() < 2) return;
    unloadScene(*scene.data());
    // The handle still compares equal after unloading, because the scene's data stays in place.
    // The scene loaded longest ago takes over, and activeChanged is raised before unloaded.
    if (scene == active()) setActive(Scene(state().loaded.front()));
    unloaded.raise(scene);
}

Scene active() {
    return Scene(state().active);
}

void setActive(Scene scene) {
    if (!scene.isValid() || scene == active() || scene == kept()) return;
    const Scene previous(std::exchange(state().active, scene.data()));
    activeChanged.raise(previous, scene);
}

Scene current() {
    return targetScene().valid ? Scene(&targetScene()) : active();
}

Scene kept() {
    return Scene(state().kept);
}

std::vector<Scene> all() {
    return std::vector<Scene>(state().loaded.begin(), state().loaded.end());
}

// The first in loading order wins when names repeat. The kept scene is not searched.
Scene find(std::string_view name) {
    const auto found = std::ranges::find(state().loaded, name, &SceneData::name);
    return found == state().loaded.end() ? Scene() : Scene(*found);
}

} // namespace Scenes

void refill::scenes(std::vector<Scene>& into) {
    into.clear();
    for (SceneData* scene : state().loaded) into.emplace_back(scene);
}

} // namespace engine
