#pragma once

#include "support/EngineTest.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Quality.h"

/// A small screen and a camera 10 m behind the origin, looking along +z at a black background.
class RenderTest : public EngineTest {
protected:
    RenderTest() {
        installRender();
        Window::setSize(160, 120);
        camera = SceneObject::create("Camera")->add<Camera>();
        camera->transform()->setPosition({0, 0, -10});
        camera->background = Background::Color;
    }

    static Ref<MeshRenderer> place(Asset<Mesh> mesh, Asset<Material> material, Vec3 position,
                                   Vec3 scale = Vec3::one()) {
        const Ref<SceneObject> object = SceneObject::create(mesh->name());
        object->transform()->setPosition(position);
        object->transform()->setLocalScale(scale);
        return MeshRenderer::addTo(*object, mesh, {material});
    }

    static Ref<MeshRenderer> placeCube(Color color, Vec3 position, Vec3 scale = Vec3::one()) {
        return place(primitives::cube(), Material::unlit("Plain", color), position, scale);
    }

    static Ref<Light> addLight(LightType type, float intensity, Vec3 position, Vec3 eulerAngles = {}) {
        const Ref<Light> light = SceneObject::create("Light")->add<Light>();
        light->transform()->setPose(position, Quat::euler(eulerAngles));
        light->type = type;
        light->intensity = intensity;
        return light;
    }

    /// Draws the screen, and counts what that took.
    void shoot() {
        const DrawStats before = Graphics::stats();
        picture = *Graphics::captureScreen();
        drawCalls = Graphics::stats().drawCalls - before.drawCalls;
        triangles = Graphics::stats().triangles - before.triangles;
    }

    /// The last picture's colour where that point of the world shows.
    Color seenAt(Vec3 point) const {
        const Vec3 place = camera->worldToViewport(point);
        return picture.sample(place.x, place.y);
    }

    Ref<Camera> camera;
    Image picture;
    int64_t drawCalls = 0;
    int64_t triangles = 0;
};

/// The default tolerance lets full colours through the tone curve.
inline testing::AssertionResult looksLike(Color actual, Color expected, float tolerance = 0.25f) {
    return isNear(actual.rgb(), expected.rgb(), tolerance);
}
