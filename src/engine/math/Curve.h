#pragma once

#include "engine/math/Color.h"

#include <initializer_list>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inSlope = 0; ///< An infinite slope makes a step.
    float outSlope = 0;
};

/// A cubic Hermite curve that holds its end values outside its keys.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector<CurveKey>(keys)) {}
    explicit Curve(std::vector<CurveKey> keys);

    static Curve constant(float value) { return {CurveKey{0, value}}; }
    static Curve linear(float startTime, float startValue, float endTime, float endValue);
    static Curve easeInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight lines through (time, value) points.
    static Curve polyline(std::initializer_list<Vec2> points);
    /// A smooth line through (time, value) points.
    static Curve smooth(std::initializer_list<Vec2> points);

    /// 0 when there are no keys.
    float evaluate(float time) const;
    /// The key's index, or -1 when a key already has that time.
    int addKey(CurveKey key);
    /// Adds a key and smooths it and its neighbours.
    int addKey(float time, float value);
    void removeKey(int index);
    /// Gives the key the mean of the slopes towards its neighbours.
    void smoothKey(int index);

    const std::vector<CurveKey>& keys() const { return m_keys; }
    int size() const { return int(m_keys.size()); }
    bool empty() const { return m_keys.empty(); }

private:
    float slopeAfter(int index) const;

    std::vector<CurveKey> m_keys;
};

/// Colour and alpha over 0..1, each blended between its own keys (in rising order). White when empty.
struct Gradient {
    struct ColorKey {
        Color color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };

    std::vector<ColorKey> colors;
    std::vector<AlphaKey> alphas;

    Color evaluate(float time) const;
};

} // namespace engine
