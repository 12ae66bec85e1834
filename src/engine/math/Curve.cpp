/*
 * Evaluates keyed curves and gradients by finding the two keys around a time and blending between
 * them. The search is binary, so keys must stay in rising time order: Curve sorts them once on
 * construction and inserts new ones in place, while Gradient relies on its owner. Slopes are
 * worked out when keys are made or added, and evaluate just reads them.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {
namespace {

// Looks up the first key later than time, so before.time <= time < after->time and the span is
// never zero. Outside the keys the nearest end value holds.
template <class Key, class Value>
Value blendKeys(const std::vector<Key>& keys, Value Key::*value, float time, Value none) {
    if (keys.empty()) return none;
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return keys.front().*value;
    if (after == keys.end()) return keys.back().*value;
    const Key& before = after[-1];
    return before.*value + ((*after).*value - before.*value) * math::inverseLerp(before.time, after->time, time);
}

Curve throughPoints(std::initializer_list<Vec2> points) {
    std::vector<CurveKey> keys;
    for (Vec2 point : points) keys.push_back({point.x, point.y});
    return Curve(std::move(keys));
}

} // namespace

// A stable sort keeps keys of equal time in the order given; at that time evaluate takes the last
// of them, which makes a jump.
Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    std::ranges::stable_sort(m_keys, {}, &CurveKey::time);
}

Curve Curve::linear(float startTime, float startValue, float endTime, float endValue) {
    return polyline({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::easeInOut(float startTime, float startValue, float endTime, float endValue) {
    // The slopes stay 0, so the curve starts and ends flat.
    return throughPoints({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::polyline(std::initializer_list<Vec2> points) {
    Curve curve = throughPoints(points);
    // Both ends of a segment get its own slope, which makes the cubic a straight line. The first
    // inSlope and last outSlope are never read.
    for (int i = 0; i + 1 < curve.size(); ++i)
        curve.m_keys[i].outSlope = curve.m_keys[i + 1].inSlope = curve.slopeAfter(i);
    return curve;
}

Curve Curve::smooth(std::initializer_list<Vec2> points) {
    Curve curve = throughPoints(points);
    for (int i = 0; i < curve.size(); ++i) curve.smoothKey(i);
    return curve;
}

float Curve::evaluate(float time) const {
    if (m_keys.empty()) return 0;
    const auto after = std::ranges::upper_bound(m_keys, time, {}, &CurveKey::time);
    if (after == m_keys.begin()) return m_keys.front().value;
    if (after == m_keys.end()) return m_keys.back().value;
    const CurveKey& before = after[-1];
    // Must come before the blend, where an infinite slope times zero would give NaN. The old value
    // holds until the next key's time.
    if (std::isinf(before.outSlope) || std::isinf(after->inSlope)) return before.value;

    const float span = after->time - before.time;
    const float t = (time - before.time) / span;
    // The slope part of the Hermite form. From (0, 0) to (2, 4) with slopes of 2, t = 0.25 gives
    // 0.625 from smoothLerp plus 0.375 here, which is 1, on the line.
    const float bend = t * (1 - t) * span * ((1 - t) * before.outSlope - t * after->inSlope);
    return math::smoothLerp(before.value, after->value, t) + bend;
}

int Curve::addKey(CurveKey key) {
    const auto place = std::ranges::lower_bound(m_keys, key.time, {}, &CurveKey::time);
    if (place != m_keys.end() && place->time == key.time) return -1;
    // Taken before the insert, which may invalidate place.
    const int index = int(place - m_keys.begin());
    m_keys.insert(place, key);
    return index;
}

int Curve::addKey(float time, float value) {
    const int index = addKey(CurveKey{time, value});
    if (index < 0) return index;
    // The new key changes the slopes towards it, so its neighbours are redone too, replacing any
    // slopes set by hand.
    for (int i = math::max(index - 1, 0); i <= math::min(index + 1, size() - 1); ++i) smoothKey(i);
    return index;
}

void Curve::removeKey(int index) {
    if (index >= 0 && index < size()) m_keys.erase(m_keys.begin() + index);
}

void Curve::smoothKey(int index) {
    if (size() < 2) return;
    // At either end both terms pick the same segment, so the mean is that segment's slope. Between
    // slopes of 2 and 0 a key gets 1.
    const float slope = (slopeAfter(math::max(index - 1, 0)) + slopeAfter(math::min(index, size() - 2))) / 2;
    m_keys[index].inSlope = m_keys[index].outSlope = slope;
}

float Curve::slopeAfter(int index) const {
    const float span = m_keys[index + 1].time - m_keys[index].time;
    // Keys may share a time, and a zero span would divide by zero.
    return span > 0 ? (m_keys[index + 1].value - m_keys[index].value) / span : 0;
}

Color Gradient::evaluate(float time) const {
    // The colour keys' own alpha is blended too, then replaced by that of the alpha keys.
    return blendKeys(colors, &ColorKey::color, time, Color::white())
        .withAlpha(blendKeys(alphas, &AlphaKey::alpha, time, 1.0f));
}

} // namespace engine
