#pragma once

#include "engine/ui/Graphic.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class RigidBody;
}

class Vekt_CarController;

/// A line graph that builds its own mesh: a ring of samples for each series, over a background and a grid.
class Vekt_UIGraph : public Graphic {
public:
    struct GraphSeries {
        std::string label = "Series";
        Color color{0, 1, 0, 1};
        float lineWidth = 1.5f;
        std::vector<float> samples; ///< A ring.
        int head = 0;               ///< Where the next sample goes.
        int count = 0;              ///< How many are valid.
    };

    int maxSamples = 256;
    bool autoRange = true;
    Vec2 fixedRange{0, 1}; ///< Low, high.
    bool showGrid = true;
    Color gridColor{1, 1, 1, 0.1f};
    int gridLinesX = 4, gridLinesY = 4;
    Color backgroundColor{0, 0, 0, 0.5f};
    std::vector<GraphSeries> series;

    void PushSample(int seriesIndex, float value);
    void PushSamples(std::span<const float> values);
    /// Resolution points of the curve between the two x values.
    void SetStaticCurve(int seriesIndex, const Curve& curve, float xMin, float xMax, int resolution);
    void Clear();
    void EnsureBuffer(GraphSeries& line);
    static void AddQuad(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);

    void buildMesh(UiMesh& mesh) override;
    void onLateUpdate();

private:
    void Write(GraphSeries& line, float value);
    bool _dirty = false;
};

/// Feeds a graph from the player's car every frame.
class Vekt_UIGraphDriver : public Vekt_UIComponent {
public:
    enum class DataChannel {
        EngineRPM,
        Speed,
        ThrottleInput,
        BrakeInput,
        SteerInput,
        ProducedTorque,
        ForwardSlip,
        SidewaysSlip,
        GForce_Longitudinal,
        GForce_Lateral
    };
    struct ChannelBinding {
        DataChannel channel = DataChannel::EngineRPM;
        int targetSeriesIndex = 0;
    };

    Ref<Vekt_UIGraph> targetGraph;
    std::vector<ChannelBinding> bindings;

    float ReadChannel(Vekt_CarController& car, DataChannel channel);
    static float AverageWheelValue(Vekt_CarController& car, bool forward);
    float ComputeGForce(Vekt_CarController& car, bool longitudinal);
    void ShowTorqueCurve(int seriesIndex);
    void ShowSteeringCurve(int seriesIndex);

    void onUpdate();

private:
    Ref<Vekt_CarController> PlayerCar();

    Ref<Vekt_CarController> _cachedVehicle;
    Ref<RigidBody> _cachedRigidbody;
    Vec3 _previousVelocity;
};
