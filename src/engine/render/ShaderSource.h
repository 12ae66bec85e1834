#pragma once

#include "engine/core/Result.h"
#include "engine/render/PropertySet.h"
#include "engine/render/RenderState.h"

#include <functional>
#include <optional>

namespace engine {

/// What a texture property reads while it has no texture.
enum class BlankTexture : uint8_t { White, Black, Grey, Clear, Normal };

/// A shader file with its includes expanded and its pragmas understood.
struct ShaderSource {
    /// A macro that is defined while a keyword is on, a texture is set or a number is above a threshold.
    struct Switch {
        std::string macro;
        PropertyId id;
        bool isKeyword = false;
        float threshold = 0;
        /// Its code adds nothing while the number is at or under the threshold (`feature ... THRESHOLD adds`): where
        /// the level asks for fewer programs (`QualityLevel::fewerPrograms`), it is always compiled in.
        bool adds = false;
    };
    static constexpr size_t kMostSwitches = 32;

    std::string code;
    std::vector<std::string> files; ///< By the numbers that the compiler's messages use.
    PropertySet defaults;
    std::vector<std::pair<PropertyId, BlankTexture>> blanks;
    std::vector<Switch> switches;
    std::vector<PropertyId> passes;
    /// Passes declared with a state of their own (`#pragma pass NAME blend min ...`), which ignores the material's.
    std::vector<std::pair<PropertyId, RenderState>> passStates;
    RenderState state;
    /// The blend where the pass draws straight into the screen's painted colours (`#pragma direct_blend`), in place of
    /// the material's, for a shader whose painted output asks for another.
    std::optional<RenderState> directBlend;
    int queue = queue::kOpaque;
    bool lit = false;        ///< Comes in variants with shadows and lamps.
    bool mergeable = false;  ///< Never looks at the object's own space, so static meshes may be merged.
    bool depthFirst = false; ///< Costly and drawn in large pieces: their depth goes first, so each pixel shades once.

    using Reader = std::function<Result<std::string>(const std::string& file)>;
    static Result<ShaderSource> parse(const std::string& file, const Reader& read);

    /// Counts from 1; 0 is the ordinary pass, which also stands in for those not declared.
    int passIndex(PropertyId pass) const;
    /// Null unless the pass was declared with its own state.
    const RenderState* passState(PropertyId pass) const;
};

} // namespace engine
