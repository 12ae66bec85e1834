/*
 * Keeps a material's choices as property values, so that blending, culling and depth lie beside
 * colours and plain numbers. The setters write enums as floats, and `state` starts from the
 * shader's own state and reads those floats back over it. A change of shader merges the values
 * over the new shader's defaults. Keywords and disabled passes are lists of ids apart from the
 * properties, and the ready-made kinds are the same setters called on a stock shader.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"

#include <algorithm>

namespace engine {
namespace {

bool contains(const std::vector<PropertyId>& ids, PropertyId id) {
    return std::ranges::find(ids, id) != ids.end();
}

void setMember(std::vector<PropertyId>& ids, PropertyId id, bool member) {
    // Erasing first keeps an id in the list at most once, however often it is switched on.
    std::erase(ids, id);
    if (member) ids.push_back(id);
}

template <class Enum> Enum toEnum(float number, Enum first, Enum last) {
    // Clamping before the cast turns a number outside the enum into its nearest end, so 99 as a
    // blend factor becomes `OneMinusSourceAlpha`. This relies on enumerators that run from first
    // to last without gaps.
    return static_cast<Enum>(std::clamp(math::toInt(number), static_cast<int>(first), static_cast<int>(last)));
}

BlendFactor toBlendFactor(float number) {
    return toEnum(number, BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha);
}

} // namespace

Material::Material(Asset<Shader> shader) {
    setShader(std::move(shader));
}

Material::~Material() = default;

Asset<Material> Material::create(Asset<Shader> shader, std::string name) {
    Asset<Material> material = makeAsset<Material>(std::move(shader));
    material->setName(std::move(name));
    return material;
}

Asset<Material> Material::lit(std::string name, Color color, float smoothness, float metallic) {
    Asset<Material> material = create(Shader::lit(), std::move(name));
    material->setBaseColor(color);
    material->setFloat(property::kSmoothness, smoothness);
    material->setFloat(property::kMetallic, metallic);
    return material;
}

Asset<Material> Material::unlit(std::string name, Color color) {
    Asset<Material> material = create(Shader::unlit(), std::move(name));
    material->setBaseColor(color);
    return material;
}

Asset<Material> Material::particle(std::string name, BlendMode blend) {
    Asset<Material> material = create(Shader::particle(), std::move(name));
    material->setBlend(blend);
    return material;
}

Asset<Material> Material::copy() const {
    return makeAsset<Material>(*this);
}

void Material::setShader(Asset<Shader> shader) {
    // A null shader is replaced here because `queue` and `state` read through `m_shader` without a
    // check.
    m_shader = shader ? std::move(shader) : Shader::fallback();
    // The defaults go in first and this material's values are merged over them; the other way
    // round, a new shader would wipe out what was set.
    PropertySet values = m_shader->source().defaults;
    values.merge(*this);
    PropertySet::operator=(std::move(values));
}

void Material::setTiling(Vec2 scale, Vec2 offset) {
    setVector(property::kBaseMapTiling, {scale.x, scale.y, offset.x, offset.y});
}

void Material::setEmission(Color value) {
    setColor(property::kEmissionColor, value);
    setKeyword(property::kEmissionKeyword, true);
}

void Material::makeTransparent(BlendMode mode) {
    setFloat(property::kSurface, 1);
    setBlend(mode);
    // A blended surface that wrote depth would hide whatever is drawn behind it afterwards.
    setDepthWrite(false);
    setQueue(queue::kTransparent);
}

void Material::makeCutout(float cutoff) {
    setFloat(property::kCutoff, cutoff);
    setKeyword(property::kAlphaTestKeyword, true);
    setQueue(queue::kCutout);
}

bool Material::hasKeyword(PropertyId keyword) const {
    return contains(m_keywords, keyword);
}

void Material::setKeyword(PropertyId keyword, bool on) {
    setMember(m_keywords, keyword, on);
}

int Material::queue() const {
    // Any negative number counts as unset, not only -1.
    return m_queue >= 0 ? m_queue : m_shader->source().queue;
}

RenderState Material::state() const {
    RenderState state = m_shader->source().state;
    // Only properties that are present change anything, so the shader's own state holds for the
    // rest. A scalar is read from the first of the value's four numbers.
    for (const PropertyValue& value : values()) {
        const float number = value.numbers.x;
        if (value.id == property::kSourceBlend) state.source = toBlendFactor(number);
        if (value.id == property::kDestinationBlend) state.destination = toBlendFactor(number);
        if (value.id == property::kCull) state.cull = toEnum(number, CullMode::Off, CullMode::Back);
        if (value.id == property::kDepthTest) state.depthTest = toEnum(number, Comparison::Never, Comparison::Always);
        // Any number above 0 switches depth writing on.
        if (value.id == property::kDepthWrite) state.depthWrite = number > 0;
        if (value.id == property::kDepthBias) state.depthBias = number;
    }
    return state;
}

void Material::setBlend(BlendMode mode) {
    // A scratch state turns the mode into its two factors, so that `RenderState::setBlend` remains
    // the one place that knows the pairs.
    RenderState blend;
    blend.setBlend(mode);
    setBlend(blend.source, blend.destination);
}

void Material::setBlend(BlendFactor source, BlendFactor destination) {
    setFloat(property::kSourceBlend, static_cast<float>(source));
    setFloat(property::kDestinationBlend, static_cast<float>(destination));
}

void Material::setCull(CullMode mode) {
    setFloat(property::kCull, static_cast<float>(mode));
}

void Material::setDepthWrite(bool on) {
    setFloat(property::kDepthWrite, on ? 1 : 0);
}

void Material::setDepthTest(Comparison test) {
    setFloat(property::kDepthTest, static_cast<float>(test));
}

void Material::setDepthBias(float steps) {
    setFloat(property::kDepthBias, steps);
}

bool Material::isPassEnabled(PropertyId pass) const {
    return !contains(m_disabledPasses, pass);
}

void Material::setPassEnabled(PropertyId pass, bool enabled) {
    // The list names the disabled passes, hence the negation: an empty list means that all are
    // enabled.
    setMember(m_disabledPasses, pass, !enabled);
}

} // namespace engine
