#pragma once

#include "engine/math/Color.h"

#include <span>
#include <string_view>

namespace content::people {

using engine::Color;

struct Build {
    float hipHeight = 0.98f; ///< Metres.
    float humanScale = 1.1616f;
    float belly = 0; ///< Metres added in front of the waist.
};

enum class Haircut { Fade, Short, Curls, Balding };
enum class Beard { None, Stubble, Moustache, Goatee, Full };

struct Face {
    Color skin;
    Color hair;
    Haircut haircut = Haircut::Short;
    Beard beard = Beard::None;
    Color eyes = Color::hex(0x4a2c17);
    float noseWidth = 1;
    float jawWidth = 1;
};

enum class TopCut { TShirt, LongSleeves, Jacket, Hoodie };
enum class TopPattern { Plain, Raglan, Hoops, Plaid, Flowers, Zigzag, SleeveStripes, Reflective };

struct Top {
    TopCut cut = TopCut::TShirt;
    TopPattern pattern = TopPattern::Plain;
    Color color;
    Color trim;
    std::string_view backText = {}; ///< Across the shoulders, and small on the chest.
    std::string_view number = {};
    Color ink = Color::white();
};

enum class BottomCut { Jeans, TrackTrousers, WorkTrousers, Dungarees, Shorts };

struct Bottom {
    BottomCut cut = BottomCut::Jeans;
    Color color;
    Color trim;
};

enum class ShoeKind { Trainers, Boots, FlipFlops };

struct Shoes {
    ShoeKind kind = ShoeKind::Trainers;
    Color color;
    Color trim;
    Color sole = Color::hex(0xf2f0ea);
};

enum class Hat { None, Cap, CapBackwards, HardHat, StrawHat, Beanie, Helmet };
enum class Eyewear { None, Shades, Spectacles };

struct Extras {
    Hat hat = Hat::None;
    Color hatColor = {};
    Color hatTrim = {};
    Eyewear eyewear = Eyewear::None;
    Color gloves = Color::clear(); ///< Clear for bare hands.
    bool chain = false;
    bool watch = false;
};

/// Everything that makes one person out of the shared body.
struct Look {
    std::string_view id;
    Build build;
    Face face;
    Top top;
    Bottom bottom;
    Shoes shoes;
    Extras extras = {};
};

/// The player's six skins and his four uniforms.
std::span<const Look> allLooks();

} // namespace content::people
