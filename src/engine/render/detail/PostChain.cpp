/*
 * Turns a camera's resolved light into the picture in `output`. `run` goes through optional depth
 * of field, flares and occlusion to a grade, which either draws straight to the output or passes
 * through `smoothEdges` in strips; `smoothPixels` skips all but the flares and the smoothing. Both
 * first rebuild the flare mesh and resolve the buffers, since the later steps read the light, and
 * some the depth, from there. The materials outlive a call, so settings that differ between the
 * two paths are set again each time.
 */
#include "engine/render/detail/PostChain.h"

#include "engine/render/Quality.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/FlareMesh.h"
#include "engine/render/detail/SceneLighting.h"
#include "engine/render/detail/TextureObject.h"

namespace engine {
namespace {

using Scratch = CameraBuffers::Scratch;

// In metres, like the lens lengths in `blur`, so that dividing by it gives a share of the
// picture's height.
constexpr float kFilmHeight = 0.024f;
constexpr float kMillimetre = 0.001f;

const PropertyId kDepth{"_Depth"};
const PropertyId kTexel{"_Texel"};
const PropertyId kOcclusion{"_Occlusion"};
const PropertyId kGain{"_Gain"};
const PropertyId kContrast{"_Contrast"};
const PropertyId kSaturation{"_Saturation"};
const PropertyId kVignette{"_Vignette"};
// The frame row at which the graded picture starts: 0 unless `smoothEdges` is working on a strip.
const PropertyId kOrigin{"_Origin"};
const PropertyId kStrip{"_Strip"};

Asset<Material> materialOf(std::string_view shader) {
    return Material::create(Shader::require(shader));
}

// Measured on the texture that is read, not on the one drawn into: 200 by 100 gives (0.005, 0.01).
Vec4 texelOf(const Texture& texture) {
    return {1.0f / texture.width(), 1.0f / texture.height(), 0, 0};
}

} // namespace

PostChain::PostChain(Painter& painter)
    : m_painter(painter), m_depthOfField(materialOf("Post/DepthOfField")), m_flare(materialOf("Hidden/Flare")),
      m_occlusion(materialOf("Post/Occlusion")), m_occlusionBlur(materialOf("Post/OcclusionBlur")),
      m_grade(materialOf("Post/Grade")), m_smoothEdges(materialOf("Post/SmoothEdges")),
      m_flareMesh(Mesh::create("Flares")) {}

PostChain::~PostChain() = default;

// With post-processing off the grade still runs, on default effects. Depth of field swaps the
// light for a blurred copy, and the flares go onto whichever of the two is graded, so they are
// never blurred themselves.
void PostChain::run(const View& view, CameraBuffers& buffers, const gl::Target& output) {
    const CameraSettings& camera = view.settings;
    const QualityLevel& quality = Quality::current();
    const PostEffects effects = camera.postProcessing ? PostVolume::blended(camera.volumeMask) : PostEffects();
    const bool occludes = camera.postProcessing && quality.hasAmbientOcclusion && quality.ambientOcclusion &&
                          !camera.orthographic && !effects.depthOfField;
    buildFlareMesh(view, m_flareMesh->edit());
    const bool flares = camera.postProcessing && m_flareMesh->vertexCount() > 0;

    // Occlusion, flares and depth of field all sample the depth, so the resolve is told whether
    // one of them will run. It has to come before `light()` is read.
    buffers.resolve(occludes || flares || effects.depthOfField);
    RenderTexture& light = effects.depthOfField ? blur(buffers, *effects.depthOfField) : *buffers.light();
    if (flares) addFlares(buffers, light);
    // Set even when null: the material is shared by successive cameras and would otherwise keep
    // the last one's occlusion.
    m_grade->setTexture(kOcclusion, occludes ? measureOcclusion(buffers) : nullptr);
    setGrade(effects);

    // A camera that keeps its background is laid over what the output already holds; the others
    // replace it.
    const BlendMode blend = camera.background == Background::Keep ? BlendMode::Premultiplied : BlendMode::Opaque;
    // `smoothEdges` leaves the origin at its last strip, which would shift a later grade of a
    // whole frame.
    m_grade->setVector(kOrigin, Vec4());
    if (camera.antialiasing == Antialiasing::Fast) return smoothEdges(buffers, light, output, blend);
    m_grade->setBlend(blend);
    output.bind();
    m_painter.fill(*m_grade, &light);
}

// Nothing is graded here, as the pixels are already finished; the flares are drawn as direct for
// the same reason. The strip is set back to the whole picture, scale 1 and offset 0, because
// `smoothEdges` changes it on the same material.
void PostChain::smoothPixels(const View& view, CameraBuffers& buffers, const gl::Target& output) {
    buildFlareMesh(view, m_flareMesh->edit());
    const bool flares = view.settings.postProcessing && m_flareMesh->vertexCount() > 0;
    buffers.resolve(flares);
    RenderTexture& pixels = *buffers.light();
    if (flares) addFlares(buffers, pixels, true);
    m_smoothEdges->setBlend(BlendMode::Opaque);
    m_smoothEdges->setVector(kTexel, texelOf(pixels));
    m_smoothEdges->setVector(kStrip, Vec4(1, 0, 0, 0));
    output.bind();
    m_painter.fill(*m_smoothEdges, &pixels);
}

// Each turn grades one strip and its margins into the small picture, then smooths that into its
// part of the output. Only the second step uses `blend`; the first overwrites the picture. The
// picture must not be taller than the frame, or the clamp below has its bounds crossed.
void PostChain::smoothEdges(CameraBuffers& buffers, RenderTexture& light, const gl::Target& output, BlendMode blend) {
    RenderTexture& graded = *buffers.scratch(Scratch::Graded);
    const int frameRows = light.height();
    const int pictureRows = graded.height();
    m_grade->setBlend(BlendMode::Opaque);
    m_smoothEdges->setBlend(blend);
    m_smoothEdges->setVector(kTexel, texelOf(graded));
    // Strips meet without gap or overlap because both sides of an edge round the same frame row.
    // With 1000 frame rows on 333 output rows, edges at 100 and 200 land on 33 and 67, so that
    // strip gets 34 rows.
    const auto outputRow = [&](int frameRow) {
        return math::roundToInt(float(frameRow) * float(output.height) / float(frameRows));
    };
    // The strips take the light pixel for pixel, which a filter only slows down in software.
    const TextureFilter filter = light.options().filter;
    light.setFilter(TextureFilter::Nearest);
    // A frame too short for strips is graded whole, once.
    const int step = pictureRows == frameRows ? frameRows : buffers.stripRows();
    // For example, with 1000 frame rows, strips of 100, a margin of 8 and a picture of 116 rows:
    // the strip at 100 has `from` 92 and grades rows 92 to 208, filling the picture. The strip at
    // 900 has `from` held at 884 and grades 892 to 1000, which start at picture row 8.
    for (int first = 0; first < frameRows; first += step) {
        const int end = std::min(first + step, frameRows);
        // The picture's rows never leave the frame, so that taps past its edges find the frame's own edge rows.
        const int from = std::clamp(first - CameraBuffers::kStripMargin, 0, frameRows - pictureRows);
        // The whole frame's viewport, moved down so that the picture takes its rows from `from` on.
        gl::Target strip = gl::TextureObject::of(graded).asTarget(false);
        strip.y = -from;
        strip.height = frameRows;
        m_grade->setVector(kOrigin, Vec4(0, float(from), 0, 0));
        strip.bind();
        // Only the rows that the smoothing reads: the picture is taller than a strip at either end of the frame.
        const int low = std::max(first - CameraBuffers::kStripMargin, 0);
        const int high = std::min(end + CameraBuffers::kStripMargin, frameRows);
        m_painter.fillRows(*m_grade, &light, low - from, high - low);

        gl::Target part = output;
        part.y = output.y + outputRow(first);
        part.height = outputRow(end) - outputRow(first);
        // An output far shorter than the frame can round a strip down to no rows at all.
        if (part.height <= 0) continue;
        const float rowsAcross = float(part.height) / float(output.height) * float(frameRows);
        const float firstRow = float(outputRow(first)) / float(output.height) * float(frameRows);
        // The scale and offset, as shares of the picture's height, that pick the strip out from
        // between its margins. They come from the rounded output rows, not from `first`, so the
        // sampling follows the pixels really covered. A strip of 100 rows that starts 8 into a
        // picture of 116 gives 0.862 and 0.069.
        m_smoothEdges->setVector(
            kStrip, Vec4(rowsAcross / float(pictureRows), (firstRow - float(from)) / float(pictureRows), 0, 0));
        part.bind();
        m_painter.fill(*m_smoothEdges, &graded);
    }
    // The light belongs to the camera's buffers, so its own filter is put back for whoever reads
    // it next.
    light.setFilter(filter);
}

void PostChain::fill(RenderTexture& target, const Material& material, const Texture* source) {
    gl::TextureObject::of(target).asTarget(false).bind();
    m_painter.fill(material, source);
}

// Thin lens: `farCircle` is the blur circle of a point infinitely far away. A 50 mm lens at f/2
// focused at 5 m opens 0.025 m, giving 0.025 * 0.05 / 4.95, about 0.00025 m, or 1% of the film's
// height. The lower limits keep both divisions off zero, even when the focus lies within the focal
// length.
RenderTexture& PostChain::blur(CameraBuffers& buffers, const DepthOfField& lens) {
    const float focalLength = lens.focalLength * kMillimetre;
    const float opening = focalLength / std::max(lens.aperture, 0.5f);
    const float farCircle = opening * focalLength / std::max(lens.focusDistance - focalLength, kMillimetre);
    m_depthOfField->setFloat("_FocusDistance", lens.focusDistance);
    m_depthOfField->setFloat("_FarBlur", farCircle / kFilmHeight);
    m_depthOfField->setTexture(kDepth, buffers.depth());
    RenderTexture& blurred = *buffers.scratch(Scratch::Blurred);
    fill(blurred, *m_depthOfField, buffers.light().get());
    return blurred;
}

// Expects the flare mesh to have been built for this view. `direct` tells the shader that `light`
// holds finished pixels rather than light.
void PostChain::addFlares(CameraBuffers& buffers, RenderTexture& light, bool direct) {
    m_flare->setTexture(kDepth, buffers.depth());
    m_list.clear();
    m_list.add({.mesh = m_flareMesh.get(), .material = m_flare.get()});
    m_list.keepOrder();
    gl::TextureObject::of(light).asTarget(false).bind();
    m_painter.load(m_list);
    m_painter.draw(m_list.ordered(), {.direct = direct});
}

// The blur reads the rough result, so the two need separate scratch textures and this order.
Asset<Texture> PostChain::measureOcclusion(CameraBuffers& buffers) {
    RenderTexture& rough = *buffers.scratch(Scratch::Occlusion);
    const Asset<RenderTexture>& smooth = buffers.scratch(Scratch::SmoothOcclusion);
    m_occlusion->setTexture(kDepth, buffers.depth());
    fill(rough, *m_occlusion, nullptr);
    m_occlusionBlur->setVector(kTexel, texelOf(rough));
    fill(*smooth, *m_occlusionBlur, &rough);
    return smooth;
}

// `gradeOf` packs the contrast into the gain's fourth component, so that is taken out and replaced
// by 1.
void PostChain::setGrade(const PostEffects& effects) {
    const auto [gain, look] = SceneLighting::gradeOf(effects);
    m_grade->setVector(kGain, Vec4(gain.xyz(), 1));
    m_grade->setFloat(kContrast, gain.w);
    m_grade->setFloat(kSaturation, look.x);
    m_grade->setFloat(kVignette, look.y);
}

} // namespace engine
