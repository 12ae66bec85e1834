/*
 * Keeps tyre marks as sections in a fixed ring and turns neighbouring sections of a strip into
 * quads of one mesh. AddSkidMark takes the running index it returned before, writes the next
 * section and sets `updated`, which lets onLateUpdate start a build on this thread or as a job on
 * a copy of the ring. A job's result is uploaded in a later late update, and `asyncDrawing` stays
 * set until then. Running indices keep growing and find their slot modulo `maxMarks`, so an index
 * must be checked for age before its slot is taken as a predecessor.
 */
#include "game/car/effects/Vekt_Skidmarks.h"

#include "engine/core/Jobs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_SceneManager.h"

namespace {

/// A longer step is a car put somewhere else, not a skid.
constexpr float kLongestSegment = 10;
// Compared with a squared length, so vectors shorter than 0.00001 count as zero.
constexpr float kTiny = 1e-10f;

bool isZero(Vec3 v) {
    return v.lengthSquared() < kTiny;
}

} // namespace

void Vekt_Skidmarks::onCreate() {
    // Vertices are written as world positions, so any other pose would shift the marks off the
    // tracks.
    transform()->setPose(Vec3::zero(), Quat::identity());
    skidmarks.assign(size_t(math::max(maxMarks, 1)), MarkSection{});
    const Ref<MeshRenderer> renderer = getOrAdd<MeshRenderer>();
    mesh = Mesh::create(object()->name());
    renderer->setMesh(mesh);
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setReceivesShadows(false);
}

void Vekt_Skidmarks::onEnable() {
    asyncDrawing = updated = false;
}

// Lets go of a pending build without waiting for it; the job's lambda holds its own pointer to the
// data. The ring and the count stay, so the next section added brings the old marks into the
// rebuild too.
void Vekt_Skidmarks::onDisable() {
    asyncDrawing = updated = false;
    worker.reset();
}

void Vekt_Skidmarks::onDestroy() {
    if (!cancellation) cancellation = std::make_shared<std::atomic<bool>>(false);
    // A job that has not begun building sees this and returns; one past its check finishes on its
    // own copy.
    cancellation->store(true);
}

int Vekt_Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, float width, int lastIndex) {
    intensity = math::min(intensity, 1);
    if (intensity < 0 || isZero(pos) || isZero(normal)) return -1;
    if (int(skidmarks.size()) != maxMarks) skidmarks.assign(size_t(math::max(maxMarks, 1)), MarkSection{});
    // Too close to add: the caller gets its old index back, so the distance keeps growing from the
    // same section until it is enough.
    if (lastIndex > 0 && (pos - At(lastIndex).pos).lengthSquared() < minDistance) return lastIndex;

    MarkSection& section = skidmarks[size_t(numMarks % maxMarks)];
    // With 1024 slots, running index 1030 lands in slot 6. The whole section is replaced, so no
    // edges of the overwritten mark survive; a strip's first section has none until the second
    // gives a direction.
    section = {.pos = pos + normal * groundOffset, .normal = normal, .intensity = intensity, .lastIndex = lastIndex};
    if (lastIndex != -1) {
        MarkSection& previous = skidmarks[size_t(lastIndex % maxMarks)];
        const Vec3 across = cross(section.pos - previous.pos, normal);
        // Movement straight along the normal gives no sideways direction; a zero side collapses
        // the width instead of normalising a zero vector.
        const Vec3 side = across.length() < 1e-5f ? Vec3{} : across.normalized();
        section.tangent = {side, 1};
        section.posl = section.pos + side * width / 2;
        section.posr = section.pos - side * width / 2;
        // The first segment gets parallel ends.
        if (previous.lastIndex == -1) {
            previous.tangent = section.tangent;
            previous.posl = previous.pos + side * width / 2;
            previous.posr = previous.pos - side * width / 2;
        }
    }
    updated = true;
    return numMarks++;
}

void Vekt_Skidmarks::Clean() {
    numMarks = 0;
    updated = true;
}

void Vekt_Skidmarks::onLateUpdate() {
    if (asyncDrawing) TakeWorkerBuild();
    if (!updated) return;
    updated = false;
    if (!*Vekt_SceneManager::multithreadingSupported)
        BuildOnMainThread();
    else if (!asyncDrawing)
        BuildOnWorker();
}

int Vekt_Skidmarks::Build(const std::vector<MarkSection>& ring, int count, int maxMarks, Buffers& out, bool growOnly) {
    const int slots = math::min(count, maxMarks);
    // A section whose predecessor may have been overwritten gets no segment, or it would be joined
    // to an unrelated newer mark. At a count of 1030 with 1024 slots, predecessors from index 7 up
    // qualify.
    const auto predecessor = [&](const MarkSection& s) { return Live(s.lastIndex, count, maxMarks); };
    int segments = 0;
    for (int k = 0; k < slots; ++k) segments += predecessor(ring[size_t(k)]) ? 1 : 0;

    // Growing to the full ring at once means the reused buffers need no further allocation at that
    // ring size; a job's fresh buffers get just what they need.
    const size_t capacity = size_t(growOnly ? math::max(segments, maxMarks) : segments);
    if (out.rawVertices.size() < capacity * 4) {
        out.rawVertices.resize(capacity * 4);
        out.rawNormals.resize(capacity * 4);
        out.rawTangents.resize(capacity * 4);
        out.rawColors.resize(capacity * 4);
        out.rawUvs.resize(capacity * 4);
        out.rawTriangles.resize(capacity * 6);
    }

    int n = 0;
    for (int k = 0; k < slots; ++k) {
        const MarkSection& s = ring[size_t(k)];
        if (!predecessor(s)) continue;
        const MarkSection& p = ring[size_t(s.lastIndex % maxMarks)];
        const size_t v = size_t(n) * 4, t = size_t(n) * 6;
        // A predecessor without position or normal is a blank slot, as left when the ring is
        // refilled for a new `maxMarks`.
        const bool drawn = !isZero(p.pos) && !isZero(p.normal) && distance(s.pos, p.pos) < kLongestSegment;
        if (drawn) {
            const MarkSection* ends[] = {&p, &p, &s, &s};
            const Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (size_t i = 0; i < 4; ++i) {
                out.rawVertices[v + i] = i % 2 == 0 ? ends[i]->posl : ends[i]->posr;
                out.rawNormals[v + i] = ends[i]->normal;
                out.rawTangents[v + i] = ends[i]->tangent;
                out.rawColors[v + i] = {0, 0, 0, ends[i]->intensity};
                out.rawUvs[v + i] = corners[i];
            }
            const uint32_t first = uint32_t(v);
            // Corners 0 and 1 are the older section's left and right, 2 and 3 the newer one's; the
            // two triangles share the edge from 1 to 2.
            const uint32_t indices[] = {first, first + 2, first + 1, first + 2, first + 3, first + 1};
            std::ranges::copy(indices, out.rawTriangles.begin() + std::ptrdiff_t(t));
        } else {
            // Reused buffers hold old data, so a gap is written out in full.
            std::fill_n(out.rawVertices.begin() + std::ptrdiff_t(v), 4, Vec3{});
            std::fill_n(out.rawNormals.begin() + std::ptrdiff_t(v), 4, Vec3{});
            std::fill_n(out.rawTangents.begin() + std::ptrdiff_t(v), 4, Vec4{});
            std::fill_n(out.rawColors.begin() + std::ptrdiff_t(v), 4, Color{0, 0, 0, 0});
            std::fill_n(out.rawUvs.begin() + std::ptrdiff_t(v), 4, Vec2{});
            // Six equal indices make two triangles without area, so the gap keeps its place in the
            // arrays but draws nothing.
            std::fill_n(out.rawTriangles.begin() + std::ptrdiff_t(t), 6, 0u);
        }
        ++n;
    }
    return n;
}

void Vekt_Skidmarks::Upload(const Buffers& from, int segments) {
    // Into the mesh's own arrays, which keep their memory from one build to the next.
    const auto first = [](auto& to, const auto& values, size_t count) {
        to.assign(values.begin(), values.begin() + std::ptrdiff_t(count));
    };
    MeshData& data = mesh->edit();
    data.clear();
    // Reused buffers can be longer than this build, so the copy goes by the segment count and
    // leaves their stale tail behind.
    const size_t vertices = size_t(segments) * 4;
    first(data.positions, from.rawVertices, vertices);
    first(data.normals, from.rawNormals, vertices);
    first(data.tangents, from.rawTangents, vertices);
    first(data.colors, from.rawColors, vertices);
    first(data.uvs, from.rawUvs, vertices);
    first(data.triangles(), from.rawTriangles, size_t(segments) * 6);
}

void Vekt_Skidmarks::BuildOnMainThread() {
    Upload(raw, Build(skidmarks, numMarks, maxMarks, raw, true));
}

void Vekt_Skidmarks::BuildOnWorker() {
    asyncDrawing = true;
    if (!cancellation) cancellation = std::make_shared<std::atomic<bool>>(false);
    // The worker builds from a copy, while physics steps go on adding to the ring; the result is taken on this thread.
    auto job = std::make_shared<WorkerBuild>();
    job->ring = skidmarks;
    job->count = numMarks;
    job->ringSize = maxMarks;
    job->cancelled = cancellation;
    worker = job;
    // The lambda captures the job and not the component, and Build is static, so nothing here
    // touches the live ring.
    job->task = Jobs::run([job] {
        if (job->cancelled->load()) return;
        job->segments = Build(job->ring, job->count, job->ringSize, job->built, false);
    });
}

void Vekt_Skidmarks::TakeWorkerBuild() {
    // This copy keeps the job alive for the upload after `worker` is reset. A failed job still
    // clears `asyncDrawing`, so a later build can start, and the mesh keeps its previous marks.
    const std::shared_ptr<WorkerBuild> job = worker;
    if (!job || !job->task.isDone()) return;
    worker.reset();
    asyncDrawing = false;
    if (!job->cancelled->load() && !job->task.failed()) Upload(job->built, job->segments);
}
