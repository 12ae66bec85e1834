#include "content/town/look/Paintings.h"

namespace content::town {
namespace {

constexpr float kSide = Painting::kSide;
constexpr Color kFrame = Color::hex(0xf2f0ea);
constexpr Color kShadow{0, 0, 0, 0.3f};
constexpr Color kGlassMask{1, 1, 1};
constexpr Color kUntinted{0, 0, 1};
constexpr uint32_t kGoods[] = {0xe4483a, 0xf5c236, 0x3d8fd6, 0x54b45a, 0xf28a30, 0xf4efe4, 0xb45ab0};

void untinted(Painting& painting, Vec2 min, Vec2 max, Color color) {
    painting.color.rect(min, max, color);
    painting.mask.rect(min, max, kUntinted);
}

/// A pane set back in the wall: the lintel and one jamb shade it.
void glass(Painting& painting, Vec2 min, Vec2 max) {
    painting.color.gradient(min, max, Color::hex(0x2c4352), Color::hex(0x587f98));
    painting.color.rect({min.x, max.y - 9}, max, kShadow).rect(min, {min.x + 5, max.y}, kShadow);
    painting.mask.rect(min, max, kGlassMask);
}

void mullions(Painting& painting, Vec2 min, Vec2 max, int across, int up, float thickness, Color color) {
    for (int i = 0; i <= across; ++i) {
        const float x = math::lerp(min.x, max.x, static_cast<float>(i) / static_cast<float>(across));
        untinted(painting, {x - thickness / 2, min.y}, {x + thickness / 2, max.y}, color);
    }
    for (int i = 0; i <= up; ++i) {
        const float y = math::lerp(min.y, max.y, static_cast<float>(i) / static_cast<float>(up));
        untinted(painting, {min.x - thickness / 2, y - thickness / 2}, {max.x + thickness / 2, y + thickness / 2},
                 color);
    }
}

void window(Painting& painting, Vec2 min, Vec2 max, int across, int up, float thickness) {
    glass(painting, min, max);
    const float curtain = (max.x - min.x) * 0.2f;
    painting.color.rect(min, {min.x + curtain, max.y}, Color::hex(0xe8dcc0, 0.5f));
    painting.color.rect({max.x - curtain / 2, min.y}, max, Color::hex(0xe8dcc0, 0.5f));
    mullions(painting, min, max, across, up, thickness, kFrame);
}

void slats(Painter& painter, Vec2 min, Vec2 max, float pitch) {
    for (float y = min.y; y + pitch <= max.y; y += pitch) {
        painter.gradient({min.x, y}, {max.x, y + pitch}, {1, 1, 1, 0.1f}, {0, 0, 0, 0.3f});
    }
}

void sunkenPanel(Painter& painter, Vec2 min, Vec2 max) {
    painter.rect(min, max, {0, 0, 0, 0.28f}).rect(min + Vec2{7, 2}, max - Vec2{4, 5}, {1, 1, 1, 0.3f});
}

void goods(Painter& painter, Vec2 min, Vec2 max, int shelves, float alpha) {
    Rng rng(shelves);
    const float pitch = (max.y - min.y) / static_cast<float>(shelves);
    for (float y = min.y; y < max.y - 1; y += pitch) {
        for (float x = min.x; x < max.x - 14;) {
            const Vec2 size{rng.range(9, 24), pitch * rng.range(0.4f, 0.75f)};
            painter.rect({x, y + 4}, minEach(Vec2{x, y + 4} + size, max),
                         Color::hex(kGoods[rng.next() % std::size(kGoods)], alpha), 2);
            x += size.x + 3;
        }
        painter.rect({min.x, y}, {max.x, y + 4}, kFrame.withAlpha(alpha));
    }
}

/// A white surround with a shallow arch, around an opening that is painted first.
void archedSurround(Painting& painting) {
    constexpr float kJamb = 24;
    for (float x = 0; x < kSide; ++x) {
        const float fromMiddle = std::abs(x + 0.5f - kSide / 2) / (kSide / 2 - kJamb);
        const float top = fromMiddle >= 1 ? 0 : kSide - 14 - 26 * fromMiddle * fromMiddle;
        painting.color.rect({x, top - 5}, {x + 1, top}, kShadow);
        untinted(painting, {x - 0.5f, top}, {x + 1.5f, kSide}, kFrame);
    }
}

void door(Painter& painter, int across, int up) {
    painter.rect({}, {kSide, kSide}, Color::grey(0.88f));
    const Vec2 panel = Vec2{kSide - 50, kSide - 24} / Vec2(across, up);
    for (int column = 0; column < across; ++column) {
        for (int row = 0; row < up; ++row) {
            const Vec2 corner = Vec2{25, 12} + panel * Vec2(column, row);
            sunkenPanel(painter, corner + Vec2{12, 6}, corner + panel - Vec2{12, 6});
        }
    }
    painter.rect({214, 116}, {240, 122}, Color::grey(0.2f), 2);
}

void paintTag(Painter& painter) {
    painter.rect({}, {kSide, kSide}, Color::hex(0x35286b)).circle({60, 170}, 80, Color::hex(0xe8468c));
    painter.circle({210, 70}, 75, Color::hex(0x22b8c8)).circle({190, 215}, 30, Color::hex(0xffd23c));
    painter.text("GRAU", {132, 122}, 104, Color::hex(0x18141f), 214, 0.42f);
    painter.text("GRAU", {128, 128}, 104, Color::hex(0xfff06a), 204, 0.22f);
}

void paintSun(Painter& painter) {
    painter.gradient({}, {kSide, kSide}, Color::hex(0xffc43c), Color::hex(0xef5a4c));
    for (float angle = 0; angle <= 180; angle += 20) {
        painter.line({128, 60}, Vec2{128, 60} + Vec2{math::cosDeg(angle), math::sinDeg(angle)} * 240, 12,
                     {1, 1, 0.7f, 0.4f});
    }
    painter.circle({128, 70}, 62, Color::hex(0xfff2a0));
    painter.polygon({{0, 0}, {0, 90}, {45, 130}, {110, 40}, {170, 55}, {215, 110}, {256, 60}, {256, 0}},
                    Color::hex(0x1c8a5a));
    painter.text("PAZ", {128, 196}, 56, Color::white(), 150, 0.26f);
}

void paintWaves(Painter& painter) {
    painter.shade([](Vec2 uv, Color) {
        constexpr uint32_t kBands[] = {0x12508c, 0x1c86c8, 0x46c4dc, 0xf4f4ec, 0x2fa85a, 0xffd83c};
        const float band = uv.y * 5 + 0.5f + 0.45f * std::sin(uv.x * 12 + uv.y * 4);
        return Color::hex(kBands[math::clamp(static_cast<int>(band), 0, 5)]);
    });
}

void paintPoster(Painting& painting, uint32_t top, uint32_t bottom, const char* name, const char* slogan) {
    painting.color.gradient({}, {kSide, kSide}, Color::hex(bottom), Color::hex(top));
    painting.color.circle({222, 220}, 70, {1, 1, 1, 0.16f}).circle({20, 30}, 60, {1, 1, 1, 0.12f});
    painting.color.text(name, {128, 156}, 76, Color::white(), 220, 0.16f);
    painting.color.text(slogan, {128, 58}, 32, Color::hex(0xffe45c), 220, 0.14f);
    painting.mask.rect({}, {kSide, kSide}, {0, 0.5f, 0});
}

} // namespace

void paintFacade(Surface surface, Painting& painting) {
    Painter& painter = painting.color;
    switch (surface) {
    case Surface::FlatsFacade:
        paintMaterial(Surface::Plaster, painting);
        painter.rect({0, 0}, {kSide, 10}, {0, 0, 0, 0.1f}).rect({52, 14}, {204, 84}, {0, 0, 0, 0.13f});
        window(painting, {52, 88}, {204, 206}, 2, 1, 6);
        break;
    case Surface::OfficeFacade:
        glass(painting, {0, 62}, {kSide, kSide});
        painter.rect({0, 62}, {kSide, kSide}, Color::hex(0x4aa0b8, 0.3f));
        mullions(painting, {0, 62}, {kSide, kSide}, 3, 1, 5, Color::hex(0xaeb6bb));
        break;
    case Surface::BalconyFacade:
        paintMaterial(Surface::Plaster, painting);
        window(painting, {30, 16}, {226, 206}, 3, 1, 6);
        break;
    case Surface::DistantFacade:
        painter.rect({}, {kSide, kSide}, Color::grey(0.95f));
        glass(painting, {80, 92}, {176, 188});
        break;
    case Surface::ShopWindow:
        glass(painting, {0, 24}, {kSide, kSide});
        goods(painter, {10, 34}, {160, 184}, 3, 0.55f);
        mullions(painting, {0, 24}, {170, 206}, 1, 1, 6, Color::hex(0xc8ccd0));
        mullions(painting, {170, 0}, {kSide, 206}, 1, 1, 8, Color::hex(0xc8ccd0));
        mullions(painting, {0, 206}, {kSide, kSide}, 3, 1, 6, Color::hex(0xc8ccd0));
        break;
    case Surface::Shutter:
        slats(painter, {0, 12}, {kSide, kSide}, 8);
        painter.rect({}, {kSide, 12}, Color::grey(0.5f)).rect({}, {4, kSide}, Color::grey(0.45f)).mottle(4, 0.06f);
        break;
    case Surface::Seats:
        painter.rect({}, {kSide, kSide}, Color::grey(0.6f));
        for (int seat = 0; seat < 40; ++seat) {
            const Vec2 corner = Vec2(seat % 8, seat / 8) * Vec2{28, 51} + Vec2{2, 8};
            painter.rect(corner, corner + Vec2{24, 34}, Color::white(), 6);
        }
        untinted(painting, {228, 0}, {kSide, kSide}, Color::hex(0xc9c5bb));
        break;
    case Surface::Shelves:
        painter.rect({}, {kSide, kSide}, Color::hex(0x4a4540));
        goods(painter, {4, 0}, {kSide - 4, kSide}, 5, 1);
        break;
    default: break;
    }
}

void paintPicture(Surface surface, Painting& painting) {
    Painter& painter = painting.color;
    switch (surface) {
    case Surface::SlidingWindow: window(painting, {6, 6}, {250, 250}, 2, 1, 13); break;
    case Surface::ShutteredWindow:
        window(painting, {66, 6}, {190, 250}, 2, 3, 8);
        slats(painter, {8, 10}, {56, 250}, 15);
        slats(painter, {200, 10}, {248, 250}, 15);
        break;
    case Surface::BarredWindow:
        glass(painting, {}, {kSide, kSide});
        mullions(painting, {5, 5}, {251, 251}, 7, 3, 8, Color::hex(0xd8d8d2));
        break;
    case Surface::ArchedWindow:
        window(painting, {52, 34}, {204, 236}, 2, 4, 7);
        untinted(painting, {}, {kSide, 16}, kFrame);
        archedSurround(painting);
        break;
    case Surface::ArchedDoor:
        door(painter, 2, 3);
        archedSurround(painting);
        break;
    case Surface::WoodenDoor: door(painter, 2, 3); break;
    case Surface::MetalDoor:
        slats(painter, {20, 10}, {236, 130}, 10);
        glass(painting, {30, 142}, {226, 240});
        mullions(painting, {30, 142}, {226, 240}, 3, 2, 6, Color::grey(0.75f));
        break;
    case Surface::GarageDoor:
        slats(painter, {6, 6}, {250, 250}, 20);
        painter.rect({126, 0}, {130, kSide}, kShadow);
        break;
    case Surface::Machine:
        untinted(painting, {30, 110}, {226, 226}, Color::hex(0x23272c));
        painter.rect({54, 168}, {202, 214}, Color::hex(0x7fd8e8), 4).rect({70, 70}, {186, 78}, Color::grey(0.12f));
        painting.mask.rect({54, 168}, {202, 214}, {0, 1, 1});
        mullions(painting, {80, 120}, {176, 156}, 3, 3, 5, Color::grey(0.7f));
        break;
    case Surface::SunMural: paintSun(painter); break;
    case Surface::WaveMural: paintWaves(painter); break;
    case Surface::TagMural: paintTag(painter); break;
    case Surface::StopSign:
        painter.rect({}, {kSide, kSide}, Color::hex(0xc9221e)).text("PARE", {128, 128}, 72, Color::white(), 200, 0.2f);
        break;
    case Surface::SpeedSign:
        painter.rect({}, {kSide, kSide}, Color::hex(0xc9221e)).circle({128, 128}, 96, Color::white());
        painter.text("60", {128, 142}, 78, Color::black(), 130, 0.2f).text("KM/H", {128, 74}, 24, Color::black(), 90);
        break;
    case Surface::DrinkPoster: paintPoster(painting, 0x14964c, 0x0a5a34, "GUARAMAR", "O SABOR DO LITORAL"); break;
    case Surface::BikePoster: paintPoster(painting, 0xe8482c, 0x7c1830, "VADAREZ", "SUA MOTO EM BOAS MÃOS"); break;
    default: break;
    }
}

} // namespace content::town
