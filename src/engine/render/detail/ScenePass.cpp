#include "engine/render/detail/ScenePass.h"

#include "engine/core/Heap.h"
#include "engine/core/Time.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/MergedCaster.h"
#include "engine/render/Quality.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/TextureStreamer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// When reflections are taken again: after so many seconds, or so much change in the light.
constexpr double kSkyLifetime = 2;
constexpr float kSkyLightChange = 0.04f;
constexpr double kRealtimeProbeLifetime = 1;
constexpr float kProbeLightChange = 0.3f;
constexpr float kFarthestProbe = 80;
/// How near a large piece must come to the eye for its depth to go first. Further off it fills little of the screen
/// and hides little of itself, and laying its triangles twice cost a software renderer's drawing thread more than the
/// pixels that it spared.
constexpr float kEarlyDepthReach = 20;
/// The hole cut along the player's line of sight (include/sight.glsl): its ends, each with its radius, and its share.
const PropertyId kSightFrom{"_SightFrom"}, kSightTo{"_SightTo"}, kSightCut{"_SightCut"};

std::optional<SightHole> sightHole(Vec3 eye) {
    const PropertySet& globals = Shader::globals();
    if (globals.floatValue(kSightCut) <= 0) return std::nullopt;
    const Vec4 from = globals.vector(kSightFrom), to = globals.vector(kSightTo);
    const Vec3 a = from.xyz(), b = to.xyz();
    // The hole lies within the balls round its two ends, so no point of it is further from the eye than the farther.
    const float reach = math::max(distance(eye, a) + from.w, distance(eye, b) + to.w);
    return SightHole{.box = Bounds::fromMinMax(minEach(a - Vec3::one() * from.w, b - Vec3::one() * to.w),
                                               maxEach(a + Vec3::one() * from.w, b + Vec3::one() * to.w)),
                     .reachSquared = math::square(reach)};
}

float nearestSquared(const DrawCommand& command, Vec3 eye) {
    return command.bounds ? command.bounds->distanceSquared(eye) : command.batchNearestSquared;
}

ViewUniforms uniformsOf(const View& view, const gl::Target& target) {
    ViewUniforms uniforms{.viewProjection = view.projection * view.worldToView,
                          .view = view.worldToView,
                          .projection = view.projection,
                          .cameraPosition = Vec4(view.eye.position, view.settings.orthographic ? 1 : 0),
                          .time = {Time::now(), Time::unscaledNow(), 0, 0}};
    uniforms.setScreen(target.width, target.height);
    return uniforms;
}

View faceView(int face, Vec3 position, CameraSettings settings = {}) {
    settings.fieldOfView = 90;
    settings.lensShift = {};
    return View(settings, gl::ReflectionMap::faceViewpoint(face, position), 1);
}

bool needsCapture(ReflectionProbe& probe, const ViewUniforms& daylight) {
    const gl::ReflectionMap& map = probe.map();
    return map.lightChange(daylight) > kProbeLightChange ||
           (probe.mode == ProbeMode::Realtime && map.age() > kRealtimeProbeLifetime);
}

uint32_t versionOf(const Renderer& renderer) {
    return renderer.object()->transform()->version();
}

bool holds(const std::vector<std::pair<const Renderer*, uint32_t>>& casters, const Renderer& renderer,
           uint32_t version) {
    const auto found = std::ranges::lower_bound(casters, &renderer, {}, &std::pair<const Renderer*, uint32_t>::first);
    return found != casters.end() && found->first == &renderer && found->second == version;
}

void clearToBackground(const CameraSettings& settings, const gl::Target& target, bool painted) {
    const Color color = settings.background == Background::Keep ? Color::clear() : settings.backgroundColor;
    const Vec3 light = painted ? Vec3(color.r, color.g, color.b) : linearLight(color);
    target.clear(gl::kAllBuffers, light.x, light.y, light.z, color.a);
}

} // namespace

ScenePass::ScenePass(Painter& painter)
    : m_painter(painter), m_defaultSky(Material::create(Shader::require("Sky/Procedural"))),
      m_skyline(Material::create(Shader::require("Hidden/Skyline"))) {
    m_lighting.skyReflections = &m_skyReflections;
}

ScenePass::~ScenePass() = default;

void ScenePass::updateReflections(const View& view) {
    // The menu draws the default sky, a town its own: the default's programs held a megabyte or more of a software
    // driver's memory all through the town. They link again if a scene without a sky comes.
    const bool ownSky = Environment::current().sky != nullptr;
    if (ownSky && std::exchange(m_defaultSkyMayBeLinked, false)) m_defaultSky->shader()->releasePrograms();
    if (!ownSky) m_defaultSkyMayBeLinked = true;
    ViewUniforms daylight;
    SceneLighting::fillDaylight(view.settings, daylight);
    if (m_reflectedSky != &sky() || m_skyReflections.age() > kSkyLifetime ||
        m_skyReflections.lightChange(daylight) > kSkyLightChange)
        captureSky(view.settings, daylight);

    for (ReflectionProbe* probe : RenderWorld::get().probes) {
        const Bounds box = probe->box();
        const bool matters =
            box.distanceSquared(view.eye.position) < math::square(kFarthestProbe) && view.frustum.touches(box);
        if (matters && needsCapture(*probe, daylight)) return captureProbe(*probe, daylight);
    }
}

void ScenePass::draw(const View& view, const gl::Target& target, Into into) {
    const bool intoProbe = into == Into::Probe;
    const bool direct = into == Into::Pixels;
    ViewUniforms uniforms = uniformsOf(view, target);
    m_culler.begin(view);
    m_lighting.gather(view, uniforms);
    m_lighting.usesProbes = !intoProbe;
    m_lighting.shadowFilter = drawShadows(view, uniforms);

    // A probe's views are few and wide, and its mirror forgives: only a camera's view leaves out what is hidden.
    if (!intoProbe) m_occlusion.build(view, RenderWorld::get().occluders);
    m_culler.collect({.frustum = view.frustum, .occlusion = intoProbe ? nullptr : &m_occlusion}, m_list);
    const auto commands = m_list.ordered();
    const auto solidCount = static_cast<size_t>(
        std::ranges::lower_bound(commands, queue::kFirstTransparent, {}, &DrawCommand::queue) - commands.begin());
    if (!intoProbe) TextureStreamer::noteView(view, target.height, commands);
    // A probe's or a mirror's view cuts nothing.
    const std::optional<SightHole> hole = intoProbe ? std::nullopt : sightHole(view.eye.position);
    const PassSetup setup{.lighting = &m_lighting,
                          .direct = direct,
                          .cheap = Quality::current().cheapShading,
                          .lampsOnCutouts = Quality::current().lampsOnCutouts,
                          .lampTwins = Quality::current().lampTwins,
                          .fewerPrograms = Quality::current().fewerPrograms,
                          .mirrored = intoProbe,
                          .mipLimit = Quality::current().textureMipLimit,
                          .sightHole = hole ? &*hole : nullptr};
    clearToBackground(view.settings, target, direct);
    m_painter.setView(uniforms);
    m_painter.load(m_list);
    // Large pieces come in no order within themselves, so their pixels would be shaded more than once.
    m_early.clear();
    // A hole cut along the player's line of sight is cut in this depth too (Hidden/Shadow's SceneDepth pass).
    for (const DrawCommand* command : commands.first(solidCount)) {
        const Material& material = *command->draw.material;
        const ShaderSource& source = material.shader()->source();
        if (source.depthFirst && command->draw.skin.empty() && !material.hasKeyword(property::kAlphaTestKeyword) &&
            nearestSquared(*command, view.eye.position) <= math::square(kEarlyDepthReach))
            m_early.push_back(command);
    }
    if (!m_early.empty())
        m_painter.draw(m_early, {.depthOnly = true, .cheap = setup.cheap, .sightHole = setup.sightHole});
    PassSetup solids = setup;
    solids.laidEarly = m_early;
    m_painter.draw(commands.first(solidCount), solids);
    if (view.settings.background == Background::Sky)
        m_painter.fill(sky(), nullptr, {.direct = direct, .cheap = setup.cheap, .fewerPrograms = setup.fewerPrograms});
    m_painter.draw(commands.subspan(solidCount), setup);
}

const Material& ScenePass::sky() const {
    const Asset<Material>& chosen = Environment::current().sky;
    return chosen ? *chosen : *m_defaultSky;
}

void ScenePass::captureSky(const CameraSettings& camera, const ViewUniforms& daylight) {
    for (int face = 0; face < gl::ReflectionMap::kFaces; ++face) {
        const gl::Target target = m_skyReflections.faceTarget(face);
        ViewUniforms uniforms = uniformsOf(faceView(face, {}), target);
        SceneLighting::fillDaylight(camera, uniforms);
        target.clear(gl::kAllBuffers);
        m_painter.setView(uniforms);
        m_painter.fill(sky(), nullptr, {.fewerPrograms = Quality::current().fewerPrograms});
        m_painter.fill(*m_skyline);
    }
    m_skyReflections.finishCapture(daylight);
    m_reflectedSky = &sky();
}

void ScenePass::captureProbe(ReflectionProbe& probe, const ViewUniforms& daylight) {
    const CameraSettings settings{.nearPlane = 0.2f, .farPlane = probe.farPlane, .layerMask = probe.layerMask};
    for (int face = 0; face < gl::ReflectionMap::kFaces; ++face) {
        View view = faceView(face, probe.transform()->position(), settings);
        view.staticOnly = probe.mode == ProbeMode::Baked;
        draw(view, probe.map().faceTarget(face), Into::Probe);
    }
    probe.map().finishCapture(daylight);
}

int ScenePass::drawShadows(const View& view, ViewUniforms& uniforms) {
    const QualityLevel& quality = Quality::current();
    // A level that casts no shadows, chosen mid-game, gives back the maps the one before it drew.
    if (quality.shadowDistance <= 0) {
        releaseHeldMap();
        releaseShadowAtlas();
        return 0;
    }
    const Light* sun = Light::sun();
    if (!view.settings.shadows || !sun || sun->shadows == LightShadows::None || sun->intensity <= 0 ||
        sun->shadowStrength <= 0 || quality.shadowDistance <= 0 || !(sun->layerMask & view.settings.layerMask))
        return 0;
    const int filter = sun->shadows == LightShadows::Hard ? 1 : quality.wideShadowFilter ? 3 : 2;

    // A probe's views, and a count of pixels, draw the whole map each time.
    const bool holding = quality.holdsFarShadows && view.looker && !Painter::counting();
    if (!quality.holdsFarShadows) releaseHeldMap();
    if (holding && std::exchange(m_heldFor, view.looker) != view.looker) m_held.valid = false;
    const ShadowCascades layout(view, quality, uniforms, holding ? &m_held : nullptr);
    gl::Target tile = shadowAtlas(layout.atlasSize());
    // Too faint to see: the map stays clear, so every pixel finds itself in the sun, and the shaders keep the
    // programs that they draw with by day, which a set without shadows would double at night.
    if (sun->intensity * sun->shadowStrength < Light::kFaintestShadow) {
        m_held.valid = false;
        if (!std::exchange(m_shadowMapClear, true)) tile.clear(GL_DEPTH_BUFFER_BIT);
        return filter;
    }
    m_shadowMapClear = false;
    if (Painter::counting()) countShadows(layout.atlasSize());
    const Finally uncounted([&] {
        if (!Painter::counting()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    });
    tile.clear(GL_DEPTH_BUFFER_BIT);
    tile.width = tile.height = layout.tileSize();
    ViewUniforms fromSun = uniforms;
    std::span<const ShadowCascades::Cascade> cascades = layout.cascades();
    // First, while the atlas is idle: a software renderer waits for the pixels drawn into both pictures before it
    // copies between them.
    if (layout.holdsFar()) {
        tile.x = cascades.back().tileX;
        tile.y = cascades.back().tileY;
        fromSun.viewProjection = cascades.back().viewProjection;
        drawHeldCascade(layout, tile, fromSun);
        cascades = cascades.first(cascades.size() - 1);
    }
    for (const ShadowCascades::Cascade& cascade : cascades) {
        tile.x = cascade.tileX;
        tile.y = cascade.tileY;
        fromSun.viewProjection = cascade.viewProjection;
        m_culler.collect(cascade.volume, m_list);
        tile.bind();
        m_painter.setView(fromSun);
        m_painter.load(m_list);
        m_painter.draw(m_list.ordered(), {.pass = property::kShadowPass});
    }
    return filter;
}

void ScenePass::drawHeldCascade(const ShadowCascades& layout, const gl::Target& tile, ViewUniforms& fromSun) {
    const ShadowCascades::Cascade& cascade = layout.cascades().back();
    const gl::Target held = heldMap(layout.tileSize());
    m_painter.setView(fromSun);
    m_seenNow.clear();
    if (layout.redrawsFar()) {
        // Still is what kept its place since the last frame; what bends (a person, a rider) is never still.
        m_heldCasters.clear();
        const std::function<bool(const Renderer&)> still = [this](const Renderer& renderer) {
            const uint32_t version = versionOf(renderer);
            m_seenNow.emplace_back(&renderer, version);
            const bool bends = dynamic_cast<const SkinnedMeshRenderer*>(&renderer) != nullptr ||
                               dynamic_cast<const MergedCaster*>(&renderer) != nullptr;
            if (bends || !holds(m_seen, renderer, version)) return false;
            m_heldCasters.emplace_back(&renderer, version);
            return true;
        };
        CullVolume lasting = layout.lastingVolume();
        lasting.admits = &still;
        m_culler.collect(lasting, m_list);
        std::ranges::sort(m_heldCasters);
        held.clear(GL_DEPTH_BUFFER_BIT);
        m_painter.load(m_list);
        m_painter.draw(m_list.ordered(), {.pass = property::kShadowPass});
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, held.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tile.framebuffer);
    glBlitFramebuffer(0, 0, held.width, held.height, tile.x, tile.y, tile.x + tile.width, tile.y + tile.height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);

    // What moved, or came into the square, since its picture was drawn.
    const std::function<bool(const Renderer&)> moving = [this](const Renderer& renderer) {
        const uint32_t version = versionOf(renderer);
        m_seenNow.emplace_back(&renderer, version);
        return !holds(m_heldCasters, renderer, version);
    };
    CullVolume volume = cascade.volume;
    volume.admits = &moving;
    volume.withBatches = false;
    m_culler.collect(volume, m_list);
    tile.bind();
    m_painter.load(m_list);
    m_painter.draw(m_list.ordered(), {.pass = property::kShadowPass});

    std::ranges::sort(m_seenNow);
    const auto [end, last] = std::ranges::unique(m_seenNow);
    m_seenNow.erase(end, last);
    std::swap(m_seen, m_seenNow);
}

void ScenePass::releaseShadowMaps() {
    releaseHeldMap();
    releaseShadowAtlas();
    if (std::exchange(m_shadowCountSize, 0) != 0) m_shadowCount.reset();
}

void ScenePass::releaseHeldMap() {
    const int size = std::exchange(m_heldMapSize, 0);
    if (size == 0) return;
    Heap::noteFreed(int64_t{2} * size * size);
    // A picture still attached to a framebuffer would outlive its name.
    m_heldFramebuffer.reset();
    m_heldMap.reset();
    m_held.valid = false;
    for (Casters* casters : {&m_heldCasters, &m_seen, &m_seenNow}) *casters = {};
}

gl::Target ScenePass::heldMap(int size) {
    if (std::exchange(m_heldMapSize, size) != size) {
        m_heldMap.reset();
        glActiveTexture(GL_TEXTURE0 + gl::kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, m_heldMap.name());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
        glBindFramebuffer(GL_FRAMEBUFFER, m_heldFramebuffer.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_heldMap.name(), 0);
    }
    return {m_heldFramebuffer.name(), size, size};
}

void ScenePass::countShadows(int size) {
    if (std::exchange(m_shadowCountSize, size) != size) {
        m_shadowCount.reset();
        glActiveTexture(GL_TEXTURE0 + gl::kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, m_shadowCount.name());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size, size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_shadowCount.name(), 0);
}

void ScenePass::releaseShadowAtlas() {
    const int size = std::exchange(m_shadowMapSize, 0);
    if (size == 0) return;
    Heap::noteFreed(int64_t{2} * size * size);
    m_shadowFramebuffer.reset();
    m_shadowMap.reset();
    m_shadowMapClear = false;
}

gl::Target ScenePass::shadowAtlas(int size) {
    if (std::exchange(m_shadowMapSize, size) != size) {
        m_shadowMapClear = false;
        m_shadowMap.reset();
        // A new name, so this binds it and leaves its unit active.
        gl::bindTexture(gl::kShadowUnit, GL_TEXTURE_2D, m_shadowMap.name());
        // Sixteen bits split the few hundred metres that the cascades span into steps of millimetres, finer than
        // the bias that keeps surfaces from shadowing themselves, at half the memory of floats.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
            glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap.name(), 0);
    }
    return {m_shadowFramebuffer.name(), size, size};
}

} // namespace engine
