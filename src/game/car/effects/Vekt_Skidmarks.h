#pragma once

#include "engine/Prelude.h"
#include "engine/core/Jobs.h"

#include <atomic>

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

/// The marks on one kind of ground: a ring of sections along the tyres' tracks, drawn as one mesh that is rebuilt
/// after each frame in which a section was added. Its object stays at the world's origin.
class Vekt_Skidmarks : public Behaviour {
public:
    struct MarkSection {
        Vec3 pos; ///< Lifted off the ground.
        Vec3 normal;
        Vec4 tangent; ///< The side, and 1.
        Vec3 posl, posr;
        float intensity = 0;
        int lastIndex = 0; ///< The running index of the strip's previous section; -1 starts a strip.
    };

    int maxMarks = 1024;
    float groundOffset = 0.02f;
    float minDistance = 0.04f; ///< m², from the previous section: 0.2 m.

    /// Continues the strip from `lastIndex`, or starts one at -1. Returns the running index to go on from, or -1.
    int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, float width, int lastIndex);
    /// Empties the mesh at the next rebuild; the old sections stay in the ring.
    void Clean();
    int Count() const { return numMarks; }
    const Asset<Mesh>& MarksMesh() const { return mesh; }

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onLateUpdate();

private:
    struct Buffers {
        std::vector<Vec3> rawVertices, rawNormals;
        std::vector<Vec4> rawTangents;
        std::vector<Color> rawColors;
        std::vector<Vec2> rawUvs;
        std::vector<uint32_t> rawTriangles;
    };

    struct WorkerBuild {
        std::vector<MarkSection> ring;
        int count = 0, ringSize = 0;
        std::shared_ptr<std::atomic<bool>> cancelled;
        Buffers built;
        int segments = 0;
        Task task;
    };

    const MarkSection& At(int index) const { return skidmarks[size_t(index % maxMarks)]; }
    bool Live(int index) const { return index >= 0 && index > numMarks - maxMarks; }
    /// Fills `out` with the segments of the ring; returns how many.
    static int Build(const std::vector<MarkSection>& ring, int count, int maxMarks, Buffers& out, bool growOnly);
    static bool Live(int index, int count, int maxMarks) { return index >= 0 && index > count - maxMarks; }
    void BuildOnMainThread();
    void BuildOnWorker();
    void TakeWorkerBuild();
    void Upload(const Buffers& from, int segments);

    Transient<Asset<Mesh>> mesh;
    std::vector<MarkSection> skidmarks;
    int numMarks = 0;
    bool updated = false;
    bool asyncDrawing = false;
    Transient<Buffers> raw;
    Transient<std::shared_ptr<std::atomic<bool>>> cancellation;
    Transient<std::shared_ptr<WorkerBuild>> worker;
};
