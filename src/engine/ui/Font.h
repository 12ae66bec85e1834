#pragma once

#include "engine/core/Asset.h"
#include "engine/ui/text/GreyImage.h"

#include <string_view>
#include <vector>

namespace engine {

class FontFace;

/// A typeface, followed by the ones that supply the characters it lacks. Safe on any thread.
/// The resources in "Fonts/" are "Sans", "Display" and "DisplayLight" (tall capitals), "Roboto", "RobotoMedium",
/// "RobotoBold", "RobotoBlack" and "Symbols".
class Font : public Resource {
public:
    struct Family {
        const FontFace* regular;
        const FontFace* bold;
    };

    struct Glyph {
        const FontFace* face = nullptr;
        unsigned index = 0;
        float advance = 0; ///< In ems.
    };

    explicit Font(std::vector<Family> families) : m_families(std::move(families)) {}

    /// "Fonts/Sans": what a label uses when it is given no font.
    static Asset<Font> standard();
    static Asset<Font> display();
    /// Null for an unknown path.
    static Asset<Font> find(std::string_view path);
    static void registerProvider();

    const FontFace& face() const { return *m_families.front().regular; }
    bool has(char32_t character) const;
    /// A character that no face has comes out as a box.
    Glyph glyph(char32_t character, bool bold) const;

    /// The coverage of a text (lines centred; <b> and <size> are read), cropped to its ink, for painting signs and
    /// plates into textures.
    GreyImage paint(std::string_view text, int pixelsPerEm) const;

private:
    std::vector<Family> m_families;
};

} // namespace engine
