/*
 * Keeps a ring of samples for each series and draws them as lines, while a driver feeds it from
 * the player's car. The driver reads its channels in onUpdate, pushing a value writes the ring and
 * marks the graph dirty, onLateUpdate passes that on as one change, and buildMesh then reads the
 * rings from oldest to newest. Fixed curves go through the same rings. All series share
 * maxSamples, and a ring of another size is emptied at its next write.
 */
#include "game/car/ui/telemetry/Vekt_UIGraph.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

void Vekt_UIGraph::EnsureBuffer(GraphSeries& line) {
    if (int(line.samples.size()) == maxSamples) return;
    line.samples.assign(size_t(std::max(maxSamples, 0)), 0);
    line.head = 0;
    line.count = 0;
}

// The head is the next slot to write and, once the ring is full, also the oldest sample. With
// maxSamples 4, the fifth value lands in slot 0, the head moves to 1 and the count stays 4.
// EnsureBuffer must come first so that the head fits the buffer, and the return keeps the modulo
// from dividing by zero.
void Vekt_UIGraph::Write(GraphSeries& line, float value) {
    EnsureBuffer(line);
    if (maxSamples <= 0) return;
    line.samples[size_t(line.head)] = value;
    line.head = (line.head + 1) % maxSamples;
    if (line.count < maxSamples) ++line.count;
}

void Vekt_UIGraph::PushSample(int seriesIndex, float value) {
    if (seriesIndex < 0 || seriesIndex >= int(series.size())) return;
    Write(series[size_t(seriesIndex)], value);
    _dirty = true;
}

void Vekt_UIGraph::PushSamples(std::span<const float> values) {
    // Surplus values or series are ignored.
    for (size_t i = 0; i < std::min(values.size(), series.size()); ++i) Write(series[i], values[i]);
    _dirty = true;
}

void Vekt_UIGraph::SetStaticCurve(int seriesIndex, const Curve& curve, float xMin, float xMax, int resolution) {
    if (seriesIndex < 0 || seriesIndex >= int(series.size()) || resolution <= 0) return;
    // Only ever raised here. Since the size is shared, the other series lose their history at
    // their next write after a rise.
    if (maxSamples < resolution) maxSamples = resolution;
    GraphSeries& line = series[size_t(seriesIndex)];
    line.samples.assign(size_t(maxSamples), 0);
    for (int k = 0; k < resolution; ++k) {
        // Both ends are included: 5 points over 0 to 200 fall at 0, 50, 100, 150 and 200. A single
        // point sits at xMin and avoids dividing by zero.
        const float share = resolution > 1 ? math::clamp01(float(k) / float(resolution - 1)) : 0;
        line.samples[size_t(k)] = curve.evaluate(xMin + (xMax - xMin) * share);
    }
    line.count = resolution;
    // Set as if the points had been pushed one by one. A curve that fills the buffer wraps the
    // head to 0, and counting back from it still finds slot 0 as the oldest.
    line.head = resolution % maxSamples;
    _dirty = true;
}

void Vekt_UIGraph::Clear() {
    for (GraphSeries& line : series) {
        line.head = 0;
        line.count = 0;
        line.samples.assign(size_t(std::max(maxSamples, 0)), 0);
    }
    _dirty = true;
}

// Gathers any number of pushes in a frame into one rebuild.
void Vekt_UIGraph::onLateUpdate() {
    if (!_dirty) return;
    _dirty = false;
    markChanged();
}

// The corners must follow the outline in order, because the two triangles share the diagonal from
// a to c.
void Vekt_UIGraph::AddQuad(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const Color32 tint(color);
    const int first = mesh.addVertex(a, tint);
    mesh.addVertex(b, tint);
    mesh.addVertex(c, tint);
    mesh.addVertex(d, tint);
    mesh.addTriangle(first, first + 1, first + 2);
    mesh.addTriangle(first, first + 2, first + 3);
}

void Vekt_UIGraph::buildMesh(UiMesh& mesh) {
    mesh.clear();
    const Rect area = rect();
    const float x0 = area.x, y0 = area.y, w = area.width, h = area.height;
    if (w <= 0 || h <= 0) return;
    if (backgroundColor.a > 0) AddQuad(mesh, {x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, backgroundColor);
    if (showGrid) {
        // The bound is inclusive, so 4 divisions give 5 lines, edges among them. The second test
        // guards the division when the setting is zero.
        for (int j = 0; j <= gridLinesY && gridLinesY > 0; ++j) {
            const float y = y0 + h * float(j) / float(gridLinesY);
            AddQuad(mesh, {x0, y - 0.5f}, {x0, y + 0.5f}, {x0 + w, y + 0.5f}, {x0 + w, y - 0.5f}, gridColor);
        }
        for (int j = 0; j <= gridLinesX && gridLinesX > 0; ++j) {
            const float x = x0 + w * float(j) / float(gridLinesX);
            AddQuad(mesh, {x - 0.5f, y0}, {x - 0.5f, y0 + h}, {x + 0.5f, y0 + h}, {x + 0.5f, y0}, gridColor);
        }
    }

    // A sample is read only from within its series' own buffer: `maxSamples` may have changed since it was written.
    const auto valid = [&](const GraphSeries& line) {
        return std::min({line.count, int(line.samples.size()), maxSamples});
    };
    // Here k = 0 is the oldest sample and count - 1 the newest. In a full ring of 4 with the head
    // at 1, k = 0 gives (1 - 4) % 4 = -3, and adding 4 yields slot 1. The addition is needed
    // because the C++ remainder keeps the minus sign.
    const auto at = [&](const GraphSeries& line, int k, int count) {
        const int size = int(line.samples.size());
        return line.samples[size_t(((line.head - count + k) % size + size) % size)];
    };
    float low = fixedRange.x, high = fixedRange.y;
    if (autoRange) {
        bool any = false;
        for (const GraphSeries& line : series) {
            const int count = valid(line);
            for (int k = 0; k < count; ++k) {
                const float value = at(line, k, count);
                // The first value replaces the fixed range outright, so those bounds cannot widen
                // the automatic one.
                low = any ? std::min(low, value) : value;
                high = any ? std::max(high, value) : value;
                any = true;
            }
        }
        if (!any) low = high = 0;
        // A flat or empty graph still needs height: a constant 5 gets 4.5 to 5.5 and runs through
        // the middle.
        if (!any || high == low) {
            low -= 0.5f;
            high += 0.5f;
        } else {
            // Leaves a margin at both ends: values from 0 to 100 are drawn in a range of -5 to
            // 105.
            const float pad = (high - low) * 0.05f;
            low -= pad;
            high += pad;
        }
    }
    const float span = high - low;
    // Equal fixed bounds would divide by zero below, so only the background and grid are drawn.
    if (span == 0) return;

    for (const GraphSeries& line : series) {
        const int count = valid(line);
        // A line needs two points, and a single one would make the divisor count - 1 zero.
        if (count < 2) continue;
        Vec2 previous;
        for (int k = 0; k < count; ++k) {
            // The samples present are spread over the full width, so a ring still filling looks
            // stretched and the newest value sits at the right edge. Heights are not clamped, so
            // values beyond a fixed range leave the rectangle.
            const Vec2 point{x0 + w * float(k) / float(count - 1), y0 + h * (at(line, k, count) - low) / span};
            if (k > 0) {
                const Vec2 along = point - previous;
                const float length = along.length();
                // Very short segments have no usable direction and would divide by almost nothing.
                if (length > 0.001f) {
                    const Vec2 side = Vec2{-along.y, along.x} / length * (line.lineWidth / 2);
                    AddQuad(mesh, previous - side, previous + side, point + side, point - side, line.color);
                }
            }
            previous = point;
        }
    }
}

Ref<Vekt_CarController> Vekt_UIGraphDriver::PlayerCar() {
    const Ref<Vekt_SceneManager> manager = VektSceneManager();
    return manager ? manager->activePlayerVehicle : nullptr;
}

void Vekt_UIGraphDriver::onUpdate() {
    const Ref<Vekt_CarController> car = PlayerCar();
    if (!targetGraph || !car) return;
    // A new car starts from its own velocity. Comparing with the previous car's would give a false
    // G-force spike in the first frame.
    if (car != _cachedVehicle) {
        _cachedVehicle = car;
        _cachedRigidbody = car->Rigid();
        _previousVelocity = _cachedRigidbody ? _cachedRigidbody->velocity() : Vec3::zero();
    }
    for (const ChannelBinding& binding : bindings)
        targetGraph->PushSample(binding.targetSeriesIndex, ReadChannel(*car, binding.channel));
    // Once a frame, after every channel, so that both G-force channels read the same pair of velocities.
    if (_cachedRigidbody) _previousVelocity = _cachedRigidbody->velocity();
}

float Vekt_UIGraphDriver::ReadChannel(Vekt_CarController& car, DataChannel channel) {
    switch (channel) {
    case DataChannel::EngineRPM: return car.engineRPM;
    case DataChannel::Speed: return car.speed;
    case DataChannel::ThrottleInput: return car.throttleInput_V;
    case DataChannel::BrakeInput: return car.brakeInput_V;
    case DataChannel::SteerInput: return car.steerInput_V;
    case DataChannel::ProducedTorque: return car.producedEngineTorque;
    case DataChannel::ForwardSlip: return AverageWheelValue(car, true);
    case DataChannel::SidewaysSlip: return AverageWheelValue(car, false);
    case DataChannel::GForce_Longitudinal: return ComputeGForce(car, true);
    case DataChannel::GForce_Lateral: return ComputeGForce(car, false);
    }
    return 0;
}

// Signed slips are summed, so opposite signs cancel. Missing wheels do not count, and no wheels at
// all gives 0.
float Vekt_UIGraphDriver::AverageWheelValue(Vekt_CarController& car, bool forward) {
    float sum = 0;
    int count = 0;
    for (const Ref<Vekt_WheelCollider>& wheel : car.AllWheelColliders()) {
        if (!wheel) continue;
        sum += forward ? wheel->ForwardSlip() : wheel->SidewaysSlip();
        ++count;
    }
    return count ? sum / float(count) : 0;
}

// Takes the change in velocity since the last update along the car's present axis, in units of
// 9.81: a gain of 0.1962 over 0.02 s is 9.81, or 1 G. It returns 0 while time stands still.
// Gravity is not added, so a car at rest reads 0.
float Vekt_UIGraphDriver::ComputeGForce(Vekt_CarController& car, bool longitudinal) {
    const float dt = Time::delta();
    if (!_cachedRigidbody || dt <= 0) return 0;
    const Vec3 acceleration = (_cachedRigidbody->velocity() - _previousVelocity) / dt;
    const Vec3 axis = longitudinal ? car.transform()->forward() : car.transform()->right();
    return dot(acceleration, axis) / 9.81f;
}

// Draws the curve once from idle to top engine speed. The series should have no channel bound to
// it, since later pushes would be appended and gradually displace the curve.
void Vekt_UIGraphDriver::ShowTorqueCurve(int seriesIndex) {
    const Ref<Vekt_CarController> car = PlayerCar();
    const Ref<Vekt_Engine> engine = car ? car->Engine() : nullptr;
    if (!targetGraph || !engine) return;
    targetGraph->SetStaticCurve(seriesIndex, engine->NMCurve, engine->minEngineRPM, engine->maxEngineRPM, 64);
}

void Vekt_UIGraphDriver::ShowSteeringCurve(int seriesIndex) {
    const Ref<Vekt_CarController> car = PlayerCar();
    const Ref<Vekt_Input> input = car ? car->Inputs() : nullptr;
    if (!targetGraph || !input) return;
    // The horizontal axis is fixed at 0 to 200, whatever the car, and is sampled at 64 points.
    targetGraph->SetStaticCurve(seriesIndex, input->steeringCurve, 0, 200, 64);
}
