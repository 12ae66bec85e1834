/*
 * Photographs a copy of an object under lighting of its own and returns the pictures pasted into
 * one sheet. The constructor clones the subject under a private root and switches off the scene's
 * lights and probes; the destructor undoes this, so the scene stays changed for as long as a
 * Studio lives. Each sheet method gathers the subject's points in world space, lays a floor, then
 * has `photograph` fit the camera to those points for each cell. Since the points are gathered at
 * the call, `compressWheels` must come before the sheet it is meant to affect.
 */
#include "Studio.h"

#include "Step.h"

#include "content/cars/CarDimensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipMixer.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace drive {
namespace {

constexpr int kLayer = 27; // unused by the game
constexpr float kFieldOfView = 24;
constexpr float kMargin = 1.08f;
constexpr int kOversampling = 2;
constexpr int kStripColumns = 4;
constexpr int kStripRows = 2;
constexpr Color kBackdrop(0.76f, 0.81f, 0.86f);

/// Pastes the picture into its cell of a grid, in reading order.
void pasteCell(Image& sheet, const Image& picture, int cell, int columns) {
    // Rows count down from the top while y counts up from the bottom: on an 800x600 sheet with two
    // columns, cell 1 goes to (400, 300) and cell 2 to (0, 0).
    sheet.paste(picture, cell % columns * picture.width(), sheet.height() - (cell / columns + 1) * picture.height());
}

// The box starts at the first point, not at the origin, which would otherwise be counted in; the
// list must therefore not be empty.
Bounds boundsOf(std::span<const Vec3> points, Quat turn = {}) {
    Bounds box(turn * points.front(), {});
    for (Vec3 point : points) box.encapsulate(turn * point);
    return box;
}

/// Where a camera turned so must stand for all the points to show.
Vec3 fittingPosition(std::span<const Vec3> points, Quat rotation, float aspect) {
    // Half the height seen per metre of distance, narrowed by the margin: tan 12° / 1.08 is about
    // 0.197.
    const float slope = math::tanDeg(kFieldOfView / 2) / kMargin;
    const Vec3 middle = boundsOf(points, rotation.inverse()).center;
    float distance = 0.05f;
    for (Vec3 point : points) {
        const Vec3 seen = rotation.inverse() * point - middle;
        // A point shows when its offset is at most slope times its depth, and its depth is
        // distance + seen.z. One 1 m above the middle with seen.z 0 needs about 5.1 m; one nearer
        // the camera has a negative z and pushes the camera further back.
        distance = std::max(distance, std::max(std::abs(seen.x) / aspect, std::abs(seen.y)) / slope - seen.z);
    }
    return rotation * (middle - Vec3::forward() * distance);
}

} // namespace

Studio::Studio(const SceneObject& subject) : m_root(SceneObject::create("Studio")) {
    m_subject = clone(&subject, Vec3::zero(), Quat::identity(), m_root);
    // The clone may come from an inactive object, which would not be drawn.
    m_subject->setActive(true);
    m_subject->setLayerRecursively(kLayer);
    for (const Ref<LodGroup>& group : m_subject->getAllInChildren<LodGroup>()) group->forceLevel(0);
    // Needs m_root and the clone in place: lights below the root are left on, so the subject keeps
    // its own lamps.
    takeOverLighting();

    m_camera = SceneObject::create("Camera", m_root)->add<Camera>();
    // Kept off so that it draws only when `photograph` calls drawNow.
    m_camera->setEnabled(false);
    m_camera->settings() = {.fieldOfView = kFieldOfView,
                            .layerMask = Layers::bit(kLayer),
                            .background = Background::Color,
                            .backgroundColor = kBackdrop,
                            .volumeMask = 0};
}

Studio::~Studio() {
    // The studio's objects go first, at once, so its sun is gone before the scene's lights come
    // back on.
    destroyNow(m_root);
    for (const Ref<Component>& component : m_switchedOff)
        if (component) component->setEnabled(true);
    Environment::current() = m_sceneEnvironment;
    Quality::current() = m_sceneQuality;
}

Image Studio::fourSides(Vec2i size) {
    constexpr Angle kAngles[] = {{38, 14}, {90, 2}, {218, 20}, {0, 4}};
    return twoByTwo(kAngles, size);
}

Image Studio::leftAndRight(Vec2i size) {
    constexpr Angle kAngles[] = {{90, 2}, {270, 2}, {38, 12}, {322, 12}};
    return twoByTwo(kAngles, size);
}

Image Studio::twoByTwo(std::span<const Angle> angles, Vec2i size) {
    std::vector<Vec3> subject;
    addSubjectPoints(subject);
    addFloor(boundsOf(subject));
    // Odd sizes are halved downwards, so a sheet 801 wide holds two cells of 400 and one column of
    // bare backdrop.
    Image sheet(size.x, size.y, kBackdrop);
    for (int cell = 0; cell < std::ssize(angles); ++cell)
        pasteCell(sheet, photograph(subject, angles[cell], {size.x / 2, size.y / 2}), cell, 2);
    return sheet;
}

void Studio::compressWheels() {
    float rise = 0;
    // The largest rise among the wheels serves for all four nodes, to keep the car level: a travel
    // of 0.2 with a target position of 0.5 lifts them by 0.1.
    for (const Ref<WheelCollider>& wheel : m_subject->getAllInChildren<WheelCollider>(Inactive::Include))
        rise = std::max(rise, wheel->travel() * wheel->suspension().targetPosition);
    if (rise == 0) throw StepFailed(m_subject->name() + " has no suspension");
    for (const char* name : content::carNode::kWheels) {
        const Ref<Transform> wheel = m_subject->transform()->findDeep(name);
        if (!wheel) throw StepFailed(m_subject->name() + " has no " + name);
        wheel->setLocalPosition(wheel->localPosition() + Vec3::up() * rise);
    }
}

Image Studio::clipStrip(const Asset<AnimationClip>& clip, Vec2i size) {
    constexpr int kPoses = kStripColumns * kStripRows;
    const Ref<Animator> animator = m_subject->getInChildren<Animator>();
    if (!animator || !animator->isHumanoid()) throw StepFailed(m_subject->name() + " has no body to play a clip on");
    const std::shared_ptr<ClipMixer> mixer = animator->addMixer(1);
    const auto pose = [&](int index) {
        // A looping clip ends where it starts, so its length is split in 8 and the last pose is
        // not the first again; another is split in 7 to reach its end. Over 2 s the last pose is
        // at 1.75 s or at 2 s.
        mixer->tracks[0] = {clip, 1, clip->length() * index / (clip->looping() ? kPoses : kPoses - 1)};
        animator->evaluate(0);
    };

    // Points from every pose go into one list before any picture is taken, so all cells share one
    // framing and the body keeps its scale and place. The origin is added to keep the root's level
    // in view.
    std::vector<Vec3> reach{Vec3::zero()};
    for (int index = 0; index < kPoses; ++index) {
        pose(index);
        addSubjectPoints(reach);
    }
    // At the root's level, so that feet which sink or float show.
    const Bounds box = boundsOf(reach);
    // With the centre raised to half the height, the box's bottom lies at 0, where `addFloor` puts
    // the floor. A reach from -0.1 to 1.7 becomes 0 to 1.8, and feet at -0.1 visibly sink.
    addFloor({box.center.withY(box.extents.y), box.size()});
    Image sheet(size.x, size.y, kBackdrop);
    for (int index = 0; index < kPoses; ++index) {
        pose(index);
        pasteCell(sheet, photograph(reach, {65, 6}, {size.x / kStripColumns, size.y / kStripRows}), index,
                  kStripColumns);
    }
    return sheet;
}

void Studio::takeOverLighting() {
    const auto switchOff = [this](const auto& components) {
        for (const auto& component : components) {
            // Only components that were on are recorded, so the destructor does not light up what
            // the scene itself had off.
            if (!component->enabled() || component->transform()->isChildOf(m_root->transform())) continue;
            component->setEnabled(false);
            m_switchedOff.emplace_back(component);
        }
    };
    switchOff(Find::all<Light>());
    switchOff(Find::all<ReflectionProbe>());

    m_sun = SceneObject::create("Sun", m_root)->add<Light>();
    m_sun->type = LightType::Directional;
    m_sun->color = {1, 0.97f, 0.92f};
    m_sun->intensity = 1.5f;
    m_sun->shadows = LightShadows::Soft;
    Environment::current() = {.sun = m_sun};
    Quality::current() = {
        .shadowCascades = 1, .hasAmbientOcclusion = true, .ambientOcclusion = true, .smallestObject = 0};
}

void Studio::addFloor(const Bounds& subject) {
    const Ref<SceneObject> floor = SceneObject::create("Floor", m_root);
    // Wide enough to lie under the subject from any side: a box of 4 x 1.5 x 2 has a diagonal of
    // 4.72, which gives a disc 7.55 wide.
    const float width = subject.size().length() * 1.6f;
    const float thickness = width * 0.002f;
    floor->setLayer(kLayer);
    floor->transform()->setLocalPosition(subject.center.withY(subject.min().y - thickness));
    floor->transform()->setLocalScale({width, thickness, width});
    MeshRenderer::addTo(*floor, primitives::cylinder(), {Material::lit("Floor", {0.56f, 0.55f, 0.53f})})
        ->setShadowMode(ShadowMode::Off);
}

// Appends to the list without clearing it, which lets `clipStrip` collect several poses.
void Studio::addSubjectPoints(std::vector<Vec3>& points) const {
    Mesh posed;
    for (const Ref<Renderer>& renderer : m_subject->getAllInChildren<Renderer>()) {
        if (!renderer->enabled() || renderer->isForcedOff() || !renderer->mesh()) continue;
        const Ref<SkinnedMeshRenderer> skinned = renderer.as<SkinnedMeshRenderer>();
        // A skinned mesh's own vertices are in the bind pose; baking gives them as the bones hold
        // them now.
        if (skinned) skinned->bake(posed);
        const Mat4& toWorld = renderer->transform()->localToWorld();
        // A mesh that let its vertices go once drawn keeps its box, a little looser than the vertices.
        if (!skinned && renderer->mesh()->verticesReleased()) {
            // The bits of `corner` pick the signs: 5 is binary 101, so +x, -y, +z.
            const Bounds box = renderer->mesh()->bounds();
            for (int corner = 0; corner < 8; ++corner)
                points.push_back(toWorld.transformPoint(
                    box.center + box.extents * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1)));
            continue;
        }
        for (Vec3 position : (skinned ? posed : *renderer->mesh()).positions())
            points.push_back(toWorld.transformPoint(position));
    }
    if (points.empty()) throw StepFailed(m_subject->name() + " has nothing to draw");
}

Image Studio::photograph(std::span<const Vec3> subject, Angle angle, Vec2i size) {
    // The half turn makes the camera look back at the subject: at around 0 it stands on the +z
    // side and looks towards -z.
    const Quat rotation = Quat::euler(angle.above, angle.around + 180, 0);
    const Vec3 position = fittingPosition(subject, rotation, static_cast<float>(size.x) / size.y);
    const Bounds box = boundsOf(subject);
    const float distance = (box.center - position).length();
    const float radius = box.extents.length();
    m_camera->transform()->setPose(position, rotation);
    // Both planes follow the distance, so small and large subjects alike fit between them: at
    // distance 10 and radius 2.5 they lie at 0.5 and 20, and shadows reach 18.
    m_camera->nearPlane = distance * 0.05f;
    m_camera->farPlane = distance + 4 * radius;
    // The sun turns with the camera, always 35 degrees off its heading, so each side is lit alike.
    m_sun->transform()->setRotation(Quat::euler(48, angle.around + 215, 0));
    Quality::current().shadowDistance = (distance + 2 * radius) * 1.2f;

    // Drawn at twice the size each way and shrunk by the blit below, which smooths the edges.
    m_camera->setTarget(RenderTexture::create(size.x * kOversampling, size.y * kOversampling));
    m_camera->drawNow();
    RenderTexture shrunk(size.x, size.y);
    Graphics::blit(*m_camera->target(), shrunk);
    Result<Image> picture = shrunk.read();
    if (!picture) throw StepFailed(picture.error());
    // Alpha left by the drawing would make parts of the saved picture see-through.
    for (Color32& pixel : picture->pixels()) pixel.a = 255;
    return std::move(*picture);
}

} // namespace drive
