#include "engine/scene/Resources.h"

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/scene/TemplateUse.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Loading.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_set>

namespace engine {
namespace {

namespace fs = std::filesystem;

template <class Value> using ByPath = std::map<std::string, Value, std::less<>>;

/// Everything known about one type of resource.
struct Shelf {
    ByPath<Resources::Recipe> recipes;
    ByPath<Asset<Resource>> loaded;
    std::vector<Resources::Provider> providers;
    std::vector<Resources::Lister> listers;
};

/// A template's worker part, begun before or by its first load: every load until it is built takes it rather than
/// running it again, since the recipe takes what it made once.
struct AheadRun {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr fault;

    void finish(std::exception_ptr thrown) {
        const std::scoped_lock lock(mutex);
        done = true;
        fault = std::move(thrown);
        ended.notify_all();
    }
    bool isDone() {
        const std::scoped_lock lock(mutex);
        return done;
    }
    /// Throws what the part threw.
    void wait() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return done; });
        if (fault) std::rethrow_exception(fault);
    }
};

struct Template {
    std::function<Ref<SceneObject>()> recipe;
    Ref<SceneObject> built;
    std::function<void()> ahead;
    std::shared_ptr<AheadRun> begun;          ///< Its worker part, until the recipe has run.
    std::vector<Ref<SceneObject>> madeBeside; ///< Other roots its recipe made, which the built tree may point to.
    std::vector<Ref<SceneObject>> copies;     ///< Cloned from the built root; dead ones are dropped now and then.
    std::function<void()> released;
};

Asset<Resource> readTextFile(const std::string& path) {
    for (const char* extension : {".json", ".txt"}) {
        std::ifstream file(Resources::folder() + "/data/" + path + extension, std::ios::binary);
        if (!file) continue;
        auto asset = makeAsset<TextFile>();
        asset->text.assign(std::istreambuf_iterator<char>(file), {});
        return asset;
    }
    return nullptr;
}

std::vector<std::string> listTextFiles(const std::string& folder) {
    std::vector<std::string> paths = Resources::listFiles("data", folder, ".json");
    std::ranges::move(Resources::listFiles("data", folder, ".txt"), std::back_inserter(paths));
    return paths;
}

struct Library {
    std::map<std::type_index, Shelf> shelves{{typeid(TextFile), Shelf{{}, {}, {readTextFile}, {listTextFiles}}}};
    ByPath<Template> templates;
    std::unordered_map<const SceneObject*, Template*> byRoot; ///< The built ones, to notice their copies.
    std::unordered_set<const Transform*> claimed;             ///< Template roots that some built template owns.
    std::vector<std::function<void()>> nextFrame;
};

Library& library() {
    static Static<Library> instance;
    return instance;
}

/// A path may hold a stored id, which must not lead out of the shipped files.
bool staysInside(std::string_view path) {
    return !path.starts_with('/') && !path.starts_with("../") && path.find("/../") == std::string_view::npos;
}

Asset<Resource> make(const Shelf& shelf, const std::string& path) {
    if (const auto recipe = shelf.recipes.find(path); recipe != shelf.recipes.end()) return recipe->second();
    if (!staysInside(path)) return nullptr;
    for (const Resources::Provider& provider : shelf.providers)
        if (Asset<Resource> provided = provider(path)) return provided;
    return nullptr;
}

template <class Value> std::vector<std::string> pathsBelow(const ByPath<Value>& entries, std::string_view folder) {
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + "/";
    std::vector<std::string> paths;
    for (auto entry = entries.lower_bound(prefix); entry != entries.end() && entry->first.starts_with(prefix); ++entry)
        paths.push_back(entry->first);
    return paths;
}

/// Runs the recipe and notes every root it made, leaving out those of the templates that it loaded in turn.
void buildNoting(Template& entry) {
    const std::unordered_set<const Transform*> before(templateScene().roots.begin(), templateScene().roots.end());
    entry.built = Resources::buildTemplate(entry.recipe);
    if (!entry.built) return;
    Library& all = library();
    for (const Transform* root : templateScene().roots) {
        const Ref<SceneObject> made = &Hierarchy::objectOf(*root);
        if (made != entry.built && !before.contains(root) && !all.claimed.contains(root))
            entry.madeBeside.push_back(made);
    }
    all.claimed.insert(entry.built->transform().get());
    for (const Ref<SceneObject>& made : entry.madeBeside) all.claimed.insert(made->transform().get());
    all.byRoot[entry.built.get()] = &entry;
}

void forgetBuilt(Template& entry) {
    Library& all = library();
    if (entry.built) {
        all.byRoot.erase(entry.built.get());
        all.claimed.erase(entry.built->transform().get());
    }
    for (const Ref<SceneObject>& made : entry.madeBeside)
        if (made) all.claimed.erase(made->transform().get());
    entry.built = nullptr;
    entry.begun = nullptr;
    entry.madeBeside.clear();
    entry.copies.clear();
}

} // namespace

void loading::noteCopy(const SceneObject& original, SceneObject& copy) {
    Library& all = library();
    const auto found = all.byRoot.find(&original);
    if (found == all.byRoot.end()) return;
    std::vector<Ref<SceneObject>>& copies = found->second->copies;
    // Effects are cloned from templates all the time: the list keeps only the living.
    if (copies.size() == copies.capacity()) std::erase_if(copies, [](const Ref<SceneObject>& one) { return !one; });
    copies.emplace_back(&copy);
}

void loading::finishResourceLoads() {
    for (const auto& action : std::exchange(library().nextFrame, {})) guarded("a resource load", action);
}

namespace Resources {

void defineAny(const std::type_info& type, std::string path, Recipe recipe) {
    Shelf& shelf = library().shelves[type];
    shelf.loaded.erase(path);
    // No recipe takes the path's away, as though it had never been defined: one that makes nothing is still listed.
    if (!recipe)
        shelf.recipes.erase(path);
    else
        shelf.recipes[std::move(path)] = std::move(recipe);
}

void addProviderAny(const std::type_info& type, Provider provider, Lister lister) {
    Shelf& shelf = library().shelves[type];
    shelf.providers.push_back(std::move(provider));
    if (lister) shelf.listers.push_back(std::move(lister));
}

Asset<Resource> loadAny(const std::type_info& type, std::string_view path) {
    Shelf& shelf = library().shelves[type];
    if (const auto known = shelf.loaded.find(path); known != shelf.loaded.end()) return known->second;

    // A recipe may hold templates, and may be asked for in the middle of building a scene.
    const TargetSceneScope target(templateScene());
    const size_t roots = templateScene().roots.size();
    const Asset<Resource> resource = make(shelf, std::string(path));
    // Objects made for a resource are the resource's, never those of a template that happened to ask for it.
    for (size_t root = roots; root < templateScene().roots.size(); ++root)
        library().claimed.insert(templateScene().roots[root]);
    if (!resource) return nullptr;
    if (resource->name().empty()) resource->setName(std::string(path.substr(path.rfind('/') + 1)));
    shelf.loaded.emplace(path, resource);
    return resource;
}

Asset<Resource> madeAny(const std::type_info& type, std::string_view path) {
    const Shelf& shelf = library().shelves[type];
    const auto known = shelf.loaded.find(path);
    return known != shelf.loaded.end() ? known->second : nullptr;
}

void forgetAny(const std::type_info& type, std::string_view path) {
    Shelf& shelf = library().shelves[type];
    if (const auto known = shelf.loaded.find(path); known != shelf.loaded.end()) shelf.loaded.erase(known);
}

std::vector<std::string> listAny(const std::type_info& type, std::string_view folder) {
    const Shelf& shelf = library().shelves[type];
    std::vector<std::string> paths = pathsBelow(shelf.recipes, folder);
    for (const Lister& lister : shelf.listers)
        std::ranges::move(lister(std::string(folder)), std::back_inserter(paths));
    std::ranges::sort(paths);
    paths.erase(std::ranges::unique(paths).begin(), paths.end());
    return paths;
}

void onNextFrame(std::function<void()> action) {
    library().nextFrame.push_back(std::move(action));
}

void defineTemplate(std::string path, std::function<Ref<SceneObject>()> recipe, std::function<void()> ahead) {
    Template& entry = library().templates[std::move(path)];
    forgetBuilt(entry);
    entry = {std::move(recipe), nullptr, std::move(ahead)};
}

Ref<SceneObject> buildTemplate(const std::function<Ref<SceneObject>()>& recipe) {
    const TargetSceneScope target(templateScene());
    return recipe();
}

Ref<SceneObject> loadTemplate(std::string_view path) {
    const auto found = library().templates.find(path);
    if (found == library().templates.end()) return nullptr;
    Template& entry = found->second;
    if (!entry.built) {
        // Its recipe takes what that part made, and would make it again beside a part still running.
        if (entry.begun) guarded("the worker's part of template " + found->first, [&] { entry.begun->wait(); });
        entry.begun = nullptr;
        buildNoting(entry);
    }
    return entry.built;
}

bool templateInUse(std::string_view path) {
    const auto found = library().templates.find(path);
    return found != library().templates.end() &&
           std::ranges::any_of(found->second.copies, [](const Ref<SceneObject>& copy) { return bool(copy); });
}

bool releaseTemplate(std::string_view path) {
    const auto found = library().templates.find(path);
    if (found == library().templates.end() || !found->second.built || templateInUse(path)) return false;
    Template& entry = found->second;
    destroy(entry.built.get());
    for (const Ref<SceneObject>& made : entry.madeBeside) destroy(made.get());
    forgetBuilt(entry);
    if (entry.released) guarded("forgetting what template " + found->first + " left", entry.released);
    return true;
}

void onTemplateReleased(std::string_view path, std::function<void()> forget) {
    if (const auto found = library().templates.find(path); found != library().templates.end())
        found->second.released = std::move(forget);
}

namespace {

/// The entry's worker part, noted as begun. A failure is kept for the load to report, and thrown on too with `rethrow`.
std::function<void()> runOnce(Template& entry, bool rethrow) {
    auto run = std::make_shared<AheadRun>();
    entry.begun = run;
    return [ahead = entry.ahead, run, rethrow] {
        try {
            ahead();
        } catch (...) {
            run->finish(std::current_exception());
            if (rethrow) throw;
            return;
        }
        run->finish(nullptr);
    };
}

/// The template's worker part, begun now unless it was already; null where there is none to wait for.
std::shared_ptr<AheadRun> beginAhead(std::string_view path) {
    const auto found = library().templates.find(path);
    if (found == library().templates.end() || found->second.built || !found->second.ahead) return nullptr;
    if (!found->second.begun) Jobs::run(runOnce(found->second, false));
    return found->second.begun;
}

/// Builds the template once the worker's part is done, looking again each frame.
void finishTemplate(std::shared_ptr<ResourceLoad<Ref<SceneObject>>> request, std::string path,
                    std::shared_ptr<AheadRun> ahead) {
    if (ahead && !ahead->isDone()) return onNextFrame([=] { finishTemplate(request, path, ahead); });
    request->done = true;
    request->result = loadTemplate(path);
}

} // namespace

std::shared_ptr<ResourceLoad<Ref<SceneObject>>> loadTemplateAsync(std::string path) {
    auto request = std::make_shared<ResourceLoad<Ref<SceneObject>>>();
    std::shared_ptr<AheadRun> ahead = beginAhead(path);
    onNextFrame([=] { finishTemplate(request, path, ahead); });
    return request;
}

void beginTemplateAhead(std::string_view path) {
    beginAhead(path);
}

std::function<void()> templateAhead(std::string_view path) {
    const auto found = library().templates.find(path);
    if (found == library().templates.end() || found->second.built || !found->second.ahead || found->second.begun)
        return {};
    return runOnce(found->second, true);
}

std::vector<std::string> listTemplates(std::string_view folder) {
    return pathsBelow(library().templates, folder);
}

void unloadUnused() {
    // Dropping a material can leave its textures unused in turn.
    for (size_t dropped = 1; dropped > 0;) {
        dropped = 0;
        for (auto& [type, shelf] : library().shelves)
            dropped += std::erase_if(shelf.loaded, [](const auto& entry) { return entry.second->useCount() == 1; });
    }
}

const std::string& folder() {
    static const std::string path = [] {
        std::error_code unknown;
        return (fs::read_symlink("/proc/self/exe", unknown).parent_path() / "assets").string();
    }();
    return path;
}

std::vector<std::string> listFiles(std::string_view kind, std::string_view subfolder, std::string_view extension) {
    const fs::path base = fs::path(folder()) / kind;
    std::vector<std::string> paths;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base / subfolder, missing))
        if (entry.path().extension() == extension)
            paths.push_back(entry.path().lexically_relative(base).replace_extension().generic_string());
    std::ranges::sort(paths);
    return paths;
}

} // namespace Resources
} // namespace engine
