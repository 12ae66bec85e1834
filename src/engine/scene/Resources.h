#pragma once

#include "engine/core/Asset.h"
#include "engine/scene/Routine.h"

#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class SceneObject;

/// The text of assets/data/PATH.json or PATH.txt.
struct TextFile : Resource {
    std::string text;
};

/// A resource that arrives on a later frame.
template <class Handle> struct ResourceLoad : Operation {
    Handle result; ///< Null until done, and when the resource is missing.
    bool done = false;

    bool isDone() const override { return done; }
};

/// Built-in resources by path and type; main thread only. Each is made on first use and then shared.
/// A missing one is null, not an error.
namespace Resources {

using Recipe = std::function<Asset<Resource>()>;
using Provider = std::function<Asset<Resource>(const std::string& path)>;
using Lister = std::function<std::vector<std::string>(const std::string& folder)>;

void defineAny(const std::type_info& type, std::string path, Recipe recipe);
void addProviderAny(const std::type_info& type, Provider provider, Lister lister);
Asset<Resource> loadAny(const std::type_info& type, std::string_view path);
std::vector<std::string> listAny(const std::type_info& type, std::string_view folder);
Asset<Resource> madeAny(const std::type_info& type, std::string_view path);
void forgetAny(const std::type_info& type, std::string_view path);
void onNextFrame(std::function<void()> action);

/// recipe returns an Asset<T>. A later definition of the same path replaces the earlier.
template <class T, class F> void define(std::string path, F recipe) {
    defineAny(typeid(T), std::move(path), std::move(recipe));
}
/// Asked for any path of this type that has no recipe, such as one that names a file.
template <class T, class F> void addProvider(F provider, Lister lister = {}) {
    addProviderAny(typeid(T), std::move(provider), std::move(lister));
}

/// A resource with no name gets the last part of its path.
template <class T> Asset<T> load(std::string_view path) {
    return static_cast<T*>(loadAny(typeid(T), path).get());
}
/// The one already made, without making it; null when it has not been.
template <class T> Asset<T> made(std::string_view path) {
    return static_cast<T*>(madeAny(typeid(T), path).get());
}
/// The next load makes it anew, for a recipe that reads a setting which has changed; holders keep theirs.
template <class T> void forget(std::string_view path) {
    forgetAny(typeid(T), path);
}
/// The paths of this type anywhere below the folder, sorted.
template <class T> std::vector<std::string> list(std::string_view folder) {
    return listAny(typeid(T), folder);
}
template <class T> std::vector<Asset<T>> loadAll(std::string_view folder) {
    std::vector<Asset<T>> found;
    for (const std::string& path : list<T>(folder))
        if (Asset<T> asset = load<T>(path)) found.push_back(std::move(asset));
    return found;
}
template <class T> std::shared_ptr<ResourceLoad<Asset<T>>> loadAsync(std::string path) {
    auto request = std::make_shared<ResourceLoad<Asset<T>>>();
    onNextFrame([request, path] {
        request->done = true;
        request->result = load<T>(path);
    });
    return request;
}

/// A template is an object tree to clone(). Its recipe runs once, outside every scene, and no hook runs on it.
/// `ahead`, when given, does on a worker what the recipe would otherwise wait for, touching no scene object.
void defineTemplate(std::string path, std::function<Ref<SceneObject>()> recipe, std::function<void()> ahead = {});
Ref<SceneObject> loadTemplate(std::string_view path);
/// Runs the template's `ahead` on a worker first, then its recipe on a later frame.
std::shared_ptr<ResourceLoad<Ref<SceneObject>>> loadTemplateAsync(std::string path);
std::vector<std::string> listTemplates(std::string_view folder);
/// Runs recipe as a template's is run, for a template that needs no path.
Ref<SceneObject> buildTemplate(const std::function<Ref<SceneObject>()>& recipe);

/// Drops the resources that nothing else holds. Templates stay.
void unloadUnused();

/// The folder of the shipped files, holding art/, data/, fonts/ and shaders/.
const std::string& folder();
/// For a Lister: the files below folder()/kind/subfolder with that extension, as paths from kind without it.
std::vector<std::string> listFiles(std::string_view kind, std::string_view subfolder, std::string_view extension);

} // namespace Resources
} // namespace engine
