#pragma once

#include "engine/core/Asset.h"
#include "engine/render/PropertySet.h"

#include <memory>

namespace engine {

struct ShaderSource;
namespace gl {
class ProgramSet;
}

/// A file under assets/shaders/, found by its path without ".glsl": "Lit", "Sky/Procedural". Spaces in a path are
/// dashes in the file's name. docs/rendering.md describes the format. It is compiled when first drawn.
class Shader : public Resource {
public:
    explicit Shader(ShaderSource source);
    ~Shader() override;

    /// Null when there is no such file. Any thread may call these.
    static Asset<Shader> find(std::string_view path);
    /// A missing one gives a warning, once, and a shader that draws magenta.
    static Asset<Shader> require(std::string_view path);
    static Asset<Shader> lit() { return require("Lit"); }
    static Asset<Shader> unlit() { return require("Unlit"); }
    static Asset<Shader> particle() { return require("Particle"); }
    static Asset<Shader> fallback();
    /// The paths of all shader files.
    static std::vector<std::string> paths();

    /// Values for every shader that declares a plain uniform of that name.
    static PropertySet& globals();

    const ShaderSource& source() const { return *m_source; }
    gl::ProgramSet& programs() const;
    /// Lets go of every linked program, for a shader that will not be drawn for a long while; its next draw links
    /// what it needs again. Never while a pass draws.
    void releasePrograms() const;

private:
    std::unique_ptr<ShaderSource> m_source;
    mutable std::shared_ptr<gl::ProgramSet> m_programs;
};

} // namespace engine
