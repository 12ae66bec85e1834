#include "engine/ui/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFar = 1e12f;

/// Squared distances to the nearest seed, by the lower envelope of parabolas along each column and then each row.
class DistanceGrid {
public:
    DistanceGrid(int width, int height, float initial)
        : m_width(width), m_height(height), m_squared(std::size_t(width) * height, initial),
          m_line(std::max(width, height)), m_apex(m_line.size()), m_start(m_line.size() + 1) {}

    void seed(int x, int y, float distance) { m_squared[std::size_t(y) * m_width + x] = distance * distance; }
    float distance(int x, int y) const { return std::sqrt(m_squared[std::size_t(y) * m_width + x]); }

    void propagate() {
        for (int x = 0; x < m_width; ++x) sweep(&m_squared[x], m_width, m_height);
        for (int y = 0; y < m_height; ++y) sweep(&m_squared[std::size_t(y) * m_width], 1, m_width);
    }

private:
    float crossing(int a, int b) const { return (m_line[a] - m_line[b] + float(a * a - b * b)) / float(2 * (a - b)); }

    void sweep(float* cells, int stride, int count) {
        for (int i = 0; i < count; ++i) m_line[i] = cells[i * stride];
        int last = 0;
        m_apex[0] = 0;
        m_start[0] = -INFINITY;
        for (int i = 1; i < count; ++i) {
            while (crossing(i, m_apex[last]) <= m_start[last]) --last;
            m_start[last + 1] = crossing(i, m_apex[last]);
            m_apex[++last] = i;
        }
        m_start[last + 1] = INFINITY;
        for (int i = 0, parabola = 0; i < count; ++i) {
            while (m_start[parabola + 1] < float(i)) ++parabola;
            const int offset = i - m_apex[parabola];
            cells[i * stride] = m_line[m_apex[parabola]] + float(offset * offset);
        }
    }

    int m_width;
    int m_height;
    std::vector<float> m_squared;
    std::vector<float> m_line;
    std::vector<int> m_apex;
    std::vector<float> m_start;
};

} // namespace

GreyImage distanceField(const GreyImage& coverage, int reduction, int spread) {
    const auto reduced = [&](int size) { return (size + reduction - 1) / reduction + 2 * spread; };
    GreyImage field(reduced(coverage.width), reduced(coverage.height));
    const int margin = spread * reduction;

    DistanceGrid toInk(field.width * reduction, field.height * reduction, kFar);
    DistanceGrid toPaper(field.width * reduction, field.height * reduction, 0);
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            if (coverage.at(x, y) == 0) continue;
            // A partly covered pixel says how far from its centre the outline passes.
            const float depth = coverage.at(x, y) / 255.0f - 0.5f;
            const bool solid = coverage.at(x, y) == 255;
            toInk.seed(x + margin, y + margin, std::max(0.0f, -depth));
            toPaper.seed(x + margin, y + margin, solid ? std::sqrt(kFar) : std::max(0.0f, depth));
        }
    }
    toInk.propagate();
    toPaper.propagate();

    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int fineY = y * reduction; fineY < (y + 1) * reduction; ++fineY) {
                for (int fineX = x * reduction; fineX < (x + 1) * reduction; ++fineX)
                    sum += toPaper.distance(fineX, fineY) - toInk.distance(fineX, fineY);
            }
            const float depth = sum / float(reduction * reduction * margin);
            field.at(x, y) = std::uint8_t(std::lround(255 * std::clamp(0.5f + 0.5f * depth, 0.0f, 1.0f)));
        }
    }
    return field;
}

} // namespace engine
