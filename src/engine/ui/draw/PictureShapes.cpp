/*
 * Builds the triangles of a picture, whole, in nine parts or partly filled. Shapes are worked out
 * as fractions of a unit square and then mapped onto both the canvas area and the texture
 * rectangle, so a partial fill uncovers the picture instead of squeezing it.
 */
#include "engine/ui/draw/PictureShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// Each origin as a point of the unit square.
constexpr Vec2 kOrigins[] = {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr Vec2 kMiddle{0.5f, 0.5f};

Rect part(Rect whole, Rect fraction) {
    return Rect::fromMinMax(pointIn(whole, fraction.min()), pointIn(whole, fraction.max()));
}

Rect straightPart(Fill::Origin origin, float amount) {
    switch (origin) {
    case Fill::Origin::Right: return {1 - amount, 0, amount, 1};
    case Fill::Origin::Bottom: return {0, 0, 1, amount};
    case Fill::Origin::Top: return {0, 1 - amount, 1, amount};
    default: return {0, 0, amount, 1};
    }
}

/// A sweep inside the unit square. It turns in a space where the square reaches one unit from the hub in every
/// direction, so that its corners lie at odd eighths of a turn.
void addSweep(UiMesh& mesh, const Patch& patch, Color32 color, Fill fill, float amount) {
    // The enumerator is the index, so `kOrigins` has to keep the order of `Fill::Origin`.
    const Vec2 origin = kOrigins[int(fill.origin)];
    const bool circle = fill.shape == Fill::Shape::Circle;
    const Vec2 hub = circle ? kMiddle : origin;
    const Vec2 reach{std::max(hub.x, 1 - hub.x), std::max(hub.y, 1 - hub.y)};
    const float range = circle ? 1 : fill.shape == Fill::Shape::Half ? 0.5f : 0.25f;
    const float direction = fill.clockwise ? -1 : 1;
    // The sweep is centred on the direction from the origin into the square. For a clockwise half
    // from the left, outwards is 0.5 turns and the start 0.5 - 0.25 = 0.25, straight up; it then
    // passes right and ends straight down.
    const float outwards = std::atan2(origin.y - kMiddle.y, origin.x - kMiddle.x) / kTurn;
    const float start = outwards + direction * (1 - range) / 2;

    const auto addPoint = [&](Vec2 point) {
        return mesh.addVertex(pointIn(patch.area, point), color, pointIn(patch.uv, point));
    };
    const auto addRimPoint = [&](float turns) {
        const Vec2 ray{std::cos((start + direction * turns) * kTurn), std::sin((start + direction * turns) * kTurn)};
        // Dividing by the longer component moves the ray from the circle to the square's edge.
        // From a hub at (0, 0.5), an eighth of a turn gives (1, 1) times the reach (1, 0.5), which
        // lands on the corner (1, 1).
        return addPoint(hub + Vec2{ray.x * reach.x, ray.y * reach.y} / std::max(std::abs(ray.x), std::abs(ray.y)));
    };

    constexpr float kStep = 1.0f / 8;
    const int centre = addPoint(hub);
    int previous = addRimPoint(0);
    // Stepping by eighths puts a point on each corner passed, so no triangle cuts one off. A
    // circle filled to 0.3 ends its triangles at 0.125, 0.25 and 0.3.
    for (float turns = 0; turns < range * amount; turns += kStep) {
        const int next = addRimPoint(std::min(turns + kStep, range * amount));
        mesh.addTriangle(centre, previous, next);
        previous = next;
    }
}

std::array<Vec2, 4> gridLines(Rect area, Insets border) {
    const Rect inner = border.shrink(area);
    return {area.min(), inner.min(), inner.max(), area.max()};
}

} // namespace

Insets fitBorder(Insets border, Vec2 size) {
    float scale = 1;
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 30 and 30 on a width of 40 give a scale of 2/3, applied to all four sides. An
        // axis without borders is skipped, which avoids dividing by zero.
        if (border.total()[axis] > 0) scale = std::min(scale, std::max(0.0f, size[axis]) / border.total()[axis]);
    }
    return border * Vec2{scale, scale};
}

void addPatch(UiMesh& mesh, const Patch& patch, Color32 color, bool withCentre) {
    // With no border there is one rectangle, drawn whatever `withCentre` says.
    if (patch.border == Insets{}) return mesh.addRect(patch.area, color, patch.uv);
    const auto lines = gridLines(patch.area, patch.border);
    const auto uvLines = gridLines(patch.uv, patch.uvBorder);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& grid) {
                return Rect::fromMinMax({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
            };
            const Rect area = cell(lines);
            const bool centre = row == 1 && column == 1;
            // A side without a border, or borders that fill the area, leave cells of no size,
            // which are skipped.
            if (area.width > 0 && area.height > 0 && (withCentre || !centre)) mesh.addRect(area, color, cell(uvLines));
        }
    }
}

void addFilled(UiMesh& mesh, const Patch& patch, Color32 color, Fill fill, float amount) {
    // Written as a negation so that NaN draws nothing either.
    if (!(amount > 0)) return;
    // A full sweep covers the whole rectangle, so it takes the plain path below, where an amount
    // of 1 gives the unit square for any origin.
    if (fill.shape != Fill::Shape::Straight && amount < 1) return addSweep(mesh, patch, color, fill, amount);
    const Rect shown = straightPart(fill.origin, amount);
    mesh.addRect(part(patch.area, shown), color, part(patch.uv, shown));
}

} // namespace engine::ui
