/*
 * Finds shaders by path, parses their text once and keeps the outcome for the rest of the run.
 * find looks them up under a lock, require turns its null into the fallback, and programs makes
 * the set of compiled programs when first asked for it.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/platform/Files.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/detail/Program.h"
#include "engine/render/detail/WarnOnce.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {
namespace {

constexpr const char* kExtension = ".glsl";

Static<PropertySet> s_globals;

/// Outlives resets, as the graphics context does: compiling is slow.
struct Library {
    std::mutex mutex;
    std::map<std::string, Asset<Shader>, std::less<>> shaders;
};

std::string fullPath(const std::string& file) {
    return Resources::folder() + "/shaders/" + file;
}

// Null for a file that is not there and for one that does not parse, but only the second is logged
// here. "Sky/Deep Blue" reads "Sky/Deep-Blue.glsl", while the shader's name keeps the space.
Asset<Shader> load(std::string_view path) {
    std::string file = std::string(path) + kExtension;
    std::ranges::replace(file, ' ', '-');
    if (!Files::exists(fullPath(file))) return nullptr;
    auto source = ShaderSource::parse(file, [](const std::string& name) { return Files::readText(fullPath(name)); });
    if (!source) {
        Log::error("Bad shader: {}", source.error());
        return nullptr;
    }
    Asset<Shader> shader = makeAsset<Shader>(std::move(*source));
    shader->setName(std::string(path));
    return shader;
}

} // namespace

Shader::Shader(ShaderSource source) : m_source(std::make_unique<ShaderSource>(std::move(source))) {}
Shader::~Shader() = default;

Asset<Shader> Shader::find(std::string_view path) {
    static Library library;
    // Held while loading too, so two threads that want one path cannot both parse it.
    std::lock_guard lock(library.mutex);
    const auto known = library.shaders.find(path);
    // A null is stored as well, so a path that failed is not tried again.
    return known != library.shaders.end() ? known->second : library.shaders.emplace(path, load(path)).first->second;
}

Asset<Shader> Shader::require(std::string_view path) {
    if (Asset<Shader> shader = find(path)) return shader;
    warnOnce("Missing shader '" + std::string(path) + "'");
    return fallback();
}

Asset<Shader> Shader::fallback() {
    return find("Hidden/Missing");
}

std::vector<std::string> Shader::paths() {
    std::vector<std::string> found = Resources::listFiles("shaders", "", kExtension);
    std::erase_if(found, [](const std::string& path) { return path.find("include/") != std::string::npos; });
    return found;
}

PropertySet& Shader::globals() {
    return s_globals;
}

gl::ProgramSet& Shader::programs() const {
    if (!m_programs) m_programs = std::make_shared<gl::ProgramSet>(*this);
    return *m_programs;
}

void Shader::releasePrograms() const {
    // The parsed source stays, so programs can make a new set from it.
    m_programs.reset();
}

} // namespace engine
