/*
 * Turns a table of surveyed heights, a shoreline and a list of hills into a continuous height for
 * a point of the map. Construction rounds the shore and solves for one weight per surveyed point;
 * `gradeAt` sums those weights against the same table, so the two have to stay in the same order.
 * `heightAt` adds hills and mountains to that grade and blends it into the beach and sea bed,
 * using the inland distance that the caller has already got from `inlandAt`.
 */
#include "content/town/plan/Landform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content::town {
namespace {

// clang-format off
constexpr Vec3 kSurvey[] = {
    // The coast road.
    {-228, -2.78f, -62}, {-228, -2.79f, 4}, {-184, -2.763f, 150}, {-184, -2.763f, 240}, {-184, -2.763f, 300},
    {-184, -2.763f, 390}, {-142, -2.763f, 500}, {-160, -2.763f, 580}, {-175, -2.763f, 646}, {-194, -2.763f, 730},
    {-262, -1.2f, 885}, {-380, 1.6f, 940}, {-464, 1.69f, 975}, {-570, 1.8f, 1020}, {-640, 4, 1190},
    // The centre climbs gently from the stadium to Rua Leste.
    {-150, -2.81f, 4}, {-80, -2.81f, 4}, {-20, -1.6f, 4}, {60, 2.6f, 4}, {140, 6.8f, 4}, {255, 11, 4},
    {-90, -2.8f, -62}, {60, 2.2f, -62}, {255, 10.5f, -62}, {255, 11.08f, 90}, {255, 11.08f, 170},
    {255, 11.08f, 138},
    {-105, -2.5f, 170}, {-20, -1.2f, 170}, {140, 6.3f, 170}, {255, 8.4f, 240}, {-105, -2.4f, 390},
    {-20, -1.2f, 390}, {140, 3, 390}, {291, 4.6f, 390}, {430, 6, 240}, {430, 4.4f, 315},
    // The valley of the player's house.
    {291, 3.6f, 474}, {345, 3.08f, 474}, {385, 3.08f, 474}, {430, 3.4f, 474}, {352, 3.9f, 560}, {291, 4.5f, 560},
    {430, 4.6f, 560}, {291, 7, 650}, {430, 5.6f, 650}, {407, 6.1f, 792},
    {428, 6, 735}, {422, 6.3f, 790}, {424, 7.6f, 870}, {291, 10.05f, 730}, {291, 10.089f, 770},
    {291, 10.1f, 830}, {-20, -0.8f, 560}, {140, 3, 560}, {-20, 0.5f, 730}, {140, 5, 730}, {60, 4.5f, 830},
    // The mansion's hill.
    {540, 10.5f, 332}, {592, 16.5f, 420}, {574, 22.9f, 548}, {574, 22.95f, 580}, {590, 23.8f, 604}, {680, 28.8f, 610},
    {695, 33.2f, 690}, {640, 34.7f, 712}, {612, 34.8f, 712}, {590, 34.6f, 712}, {545, 30.5f, 770}, {552, 33.2f, 718}, {535, 21.5f, 900},
    // The favela.
    {291, 11, 1040}, {390, 13.5f, 1040}, {500, 18.3f, 1040}, {500, 19.7f, 1080}, {500, 19.9f, 1125},
    {500, 27, 1190}, {585, 22, 1040}, {590, 26.5f, 1120}, {578, 33, 1190}, {690, 31, 1110}, {640, 38, 1185},
    {400, 18, 1130}, {400, 8.5f, 900},
    // The countryside.
    {-300, 4, 1010}, {-130, 6, 1020}, {0, 6, 950}, {-380, 9, 1200}, {-130, 11, 1200}, {60, 12, 1200},
    {260, 13, 1190},
    // The rim, which keeps the surface from running away.
    {-800, 0, 1400}, {0, 18, 1400}, {600, 55, 1330}, {900, 45, 1100}, {900, 22, 600}, {900, 14, -200},
    {0, 2, -200}, {-800, -3, -200}, {-800, -3, 700},
};
// Listed from south to north because `inlandAt` takes the land to lie on the right of this
// direction; reversing the points would swap land and sea.
constexpr Vec2 kShore[] = {
    {-380, -900}, {-300, -120}, {-290, 40}, {-246, 120}, {-245, 430}, {-212, 510}, {-262, 750}, {-310, 845},
    {-672, 990}, {-720, 1120}, {-760, 2400},
};
// clang-format on

struct Hill {
    Vec2 centre;
    // Half-axes of the ellipse, parallel to the map's axes, at whose edge the hill has faded out.
    Vec2 radii;
    float height;
};
constexpr Hill kHills[] = {
    {{65, 1215}, {150, 190}, 34},  // the tunnel's ridge
    {{-440, 1110}, {130, 70}, 15}, //
    {{-120, 880}, {110, 90}, 21},  // the beach's favela
    {{170, 950}, {100, 100}, 16},  //
    {{520, 90}, {190, 210}, 52},   //
    {{760, 880}, {170, 160}, 44},  //
    {{570, 1290}, {230, 120}, 30}, // behind the favela
    {{648, 1115}, {62, 75}, 17},   // and within it
};

/// Metres over which a surveyed height stays level: larger is smoother but overshoots.
constexpr double kSurveySoftness = 35;
constexpr float kShoreRounding = 60;
constexpr float kBeachSlope = 0.05f;
// With the slope above, the beach levels out at -5 + 42 * 0.05 = -2.9.
constexpr float kBeachWidth = 42;
// The slope reaches this depth 160 m out to sea and the bed stays flat from there.
constexpr float kSeaBed = -13;
constexpr float kMountainHeight = 62;

// Grows with distance from a minimum of 35 at the point itself, which rounds off what would be a
// sharp cone. The fit and `gradeAt` have to share this function, or the weights no longer
// reproduce the heights.
double influence(Vec2 a, Vec2 b) {
    const Vec2 gap = a - b;
    return std::sqrt(static_cast<double>(dot(gap, gap)) + kSurveySoftness * kSurveySoftness);
}

/// Weights with which the summed influences pass through every surveyed height (Gauss-Jordan with pivoting).
std::vector<double> fitSurvey() {
    constexpr size_t count = std::size(kSurvey);
    std::vector<std::vector<double>> rows(count);
    for (size_t row = 0; row < count; ++row) {
        for (const Vec3& other : kSurvey) {
            rows[row].push_back(influence(planar(kSurvey[row]), planar(other)));
        }
        // The heights ride along as an extra last column, so row swaps and eliminations apply to
        // them too.
        rows[row].push_back(kSurvey[row].y);
    }
    for (size_t pivot = 0; pivot < count; ++pivot) {
        const auto first = rows.begin() + static_cast<std::ptrdiff_t>(pivot);
        // The diagonal starts out with the smallest influence of each row, 35, so the largest
        // entry among the rows not yet used is swapped in as the divisor. Two surveyed points with
        // the same x and z would make two equal rows and leave no usable divisor.
        std::iter_swap(first, std::ranges::max_element(first, rows.end(), {},
                                                       [pivot](const auto& row) { return std::abs(row[pivot]); }));
        for (size_t row = 0; row < count; ++row) {
            // Zero spares the pivot row itself. The factor is taken before the loop because the
            // loop's first column clears the entry it comes from.
            const double factor = row == pivot ? 0 : rows[row][pivot] / rows[pivot][pivot];
            for (size_t column = pivot; column <= count; ++column) {
                rows[row][column] -= factor * rows[pivot][column];
            }
        }
    }
    std::vector<double> weights;
    for (size_t row = 0; row < count; ++row) {
        // Only the diagonal and the last column are left. Swaps reorder equations, not unknowns,
        // so weight i still belongs to `kSurvey[i]`.
        weights.push_back(rows[row][count] / rows[row][row]);
    }
    return weights;
}

float hillsAt(Vec2 point) {
    const float roughness = 1 + 0.22f * landNoise(point / 75) + 0.07f * landNoise(point / 26);
    float height = 0;
    for (const Hill& hill : kHills) {
        const Vec2 offset = point - hill.centre;
        // Dividing by the radii turns the ellipse into a unit circle: 75 m along x from the first
        // hill's centre counts as 0.5. Where hills overlap, their heights add up.
        height += hill.height * easeBetween(1, 0, Vec2{offset.x / hill.radii.x, offset.y / hill.radii.y}.length());
    }
    // Taking the largest of the three keeps the mountains from doubling up in the corners where
    // two edges meet.
    const float rim =
        std::max({easeBetween(-85, -200, point.y), easeBetween(1250, 1400, point.y), easeBetween(745, 900, point.x)});
    // The roughness multiplies the sum, so ground without hill or mountain gets no bumps from it.
    return (height + rim * kMountainHeight * (1 + 0.4f * landNoise(point / 190))) * roughness;
}

} // namespace

Landform::Landform() : m_shore(Polyline::rounded(kShore, kShoreRounding)), m_weights(fitSurvey()) {}

float Landform::gradeAt(Vec2 point) const {
    double height = 0;
    for (size_t i = 0; i < m_weights.size(); ++i) {
        height += m_weights[i] * influence(point, planar(kSurvey[i]));
    }
    return static_cast<float>(height);
}

float Landform::inlandAt(Vec2 point) const {
    const Polyline::Nearest nearest = m_shore.nearest(point);
    // The nearest point on the shore gives only a distance; the side of the shore's direction on
    // which the point lies gives the sign.
    const bool ashore = turnToRight(m_shore.directionAt(nearest.along), point - m_shore.pointAt(nearest.along)) > 0;
    return ashore ? nearest.distance : -nearest.distance;
}

float Landform::heightAt(Vec2 point, float inland) const {
    const float beach = std::max(kSeaLevel + std::min(inland, kBeachWidth) * kBeachSlope, kSeaBed);
    // Hills fade in between 25 and 150 m inland, so that they do not rise straight out of the
    // sand.
    const float land = gradeAt(point) + hillsAt(point) * easeBetween(25, 150, inland);
    // Up to 22 m inland the beach alone counts, from 62 m the land alone.
    return std::lerp(beach, land, easeBetween(kBeachWidth - 20, kBeachWidth + 20, inland));
}

} // namespace content::town
