/*
 * Times the drawing of a crowded town while a camera moves through it, once at each of three
 * quality levels. drawTown has buildTown fill a reset scene with houses, trees, ground, a shadowed
 * sun and fog, then sets the quality and window size before it measures. One generator with a
 * fixed seed runs through the helpers, so each level meets the same town; an added or reordered
 * draw changes whatever is built after it, and the figures too.
 */
#include "engine/Prelude.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 20'000;
constexpr int kMaterials = 48;
constexpr int kTreeEvery = 5;
constexpr float kTownSide = 1300;
constexpr float kStreetHalfWidth = 9;

Asset<Material> paintedMaterial(Rng& random) {
    Image grain(128, 128);
    for (Color32& pixel : grain.pixels()) pixel = Color::grey(random.range(0.85f, 1));
    const Asset<Material> material = Material::lit("Wall", Color::fromHsv(random.value(), 0.4f, 0.85f));
    material->setBaseMap(Texture::create(std::move(grain)));
    return material;
}

/// A mesh of its own, in two materials.
void addHouse(SceneObject& object, const std::vector<Asset<Material>>& materials, Rng& random) {
    // Four boxes of random size, centred 1, 2.5, 4 and 5.5 up, merge into one mesh. block / 3 puts
    // the lower three in submesh 0 and the top one in submesh 1, in the order of the two materials
    // given below.
    MeshData data;
    for (int block = 0; block < 4; ++block) {
        const Vec3 size = Vec3(4, 3, 4) + random.insideSphere() * 2;
        data.append(primitives::cube()->data(), Mat4::trs({0, 1 + 1.5f * block, 0}, {}, size), block / 3);
    }
    // The top block draws on the first six materials only: wall 47 gives 47 / 8 = 5.
    const int wall = random.rangeInt(0, kMaterials);
    MeshRenderer::addTo(object, Mesh::create("House", std::move(data)), {materials[wall], materials[wall / 8]});
}

/// Shared meshes, with two levels of detail.
void addTree(SceneObject& object, const Asset<Material>& material) {
    object.transform()->setLocalScale({3, 6, 3});
    const Ref<MeshRenderer> near = MeshRenderer::addTo(object, primitives::sphere(), {material});
    const Ref<MeshRenderer> far = MeshRenderer::addTo(object, primitives::cube(), {material});
    object.add<LodGroup>()->setLevels({{0.06f, {near}}, {0.01f, {far}}});
}

/// A town with a street along z through its middle; gives the camera, which stands in that street.
Ref<Camera> buildTown() {
    Loop::reset();
    installRender();
    Rng random(3);
    std::vector<Asset<Material>> materials;
    for (int i = 0; i < kMaterials; ++i) materials.push_back(paintedMaterial(random));
    const Ref<SceneObject> town = SceneObject::create("Town");
    for (int i = 0; i < kObjects; ++i) {
        const Ref<SceneObject> object = SceneObject::create("Object", town);
        // Even objects go to positive x and odd ones to negative x. Centres stay at least 9 from
        // the middle and a house reaches at most 3 sideways, so the camera's path is clear.
        const float x = random.range(kStreetHalfWidth, kTownSide / 2) * (i % 2 == 0 ? 1 : -1);
        object->transform()->setPosition({x, 0, random.range(-kTownSide / 2, kTownSide / 2)});
        i % kTreeEvery == 0 ? addTree(*object, materials[0]) : addHouse(*object, materials, random);
    }
    const Ref<SceneObject> ground = SceneObject::create("Ground", town);
    ground->transform()->setLocalScale(Vec3::one() * (kTownSide / 10));
    MeshRenderer::addTo(*ground, primitives::plane(), {materials[1]});
    MeshRenderer::markStatic(*town);

    const Ref<Light> sun = SceneObject::create("Sun")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->transform()->setEulerAngles({50, 30, 0});
    Environment::current().fog.enabled = true;
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    camera->farPlane = 516;
    camera->transform()->setPosition({0, 2, -300});
    return camera;
}

/// Rides down the street. With a real driver this times the drawing too; with GALLIUM_NOOP=1, Mesa's driver that
/// takes every call and draws nothing, it times culling and submitting alone.
void drawTown(benchmark::State& state) {
    const Ref<Camera> camera = buildTown();
    Quality::select(static_cast<int>(state.range(0)));
    Window::setSize(1280, 720);
    Graphics::drawFrame();
    // Taken after one drawn frame, so that what the first frame adds to the totals stays out of
    // the averages.
    const DrawStats before = Graphics::stats();
    int frame = 0;
    for (auto _ : state) {
        // Moves 0.4 a frame, from -299.6 on frame 1 to -140.4 on frame 399; frame 400 jumps back
        // to -300.
        camera->transform()->setPosition({0, 2, -300 + ++frame % 400 * 0.4f});
        Graphics::drawFrame();
    }
    const auto perFrame = [](int64_t total) {
        return benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
    };
    state.counters["draw_calls"] = perFrame(Graphics::stats().drawCalls - before.drawCalls);
    state.counters["triangles"] = perFrame(Graphics::stats().triangles - before.triangles);
    Loop::reset();
}
// CPU time covers the whole process, so work on other threads counts, while wall time decides how
// many iterations run.
BENCHMARK(drawTown)
    ->ArgName("quality")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
