#pragma once

#include "engine/core/Asset.h"
#include "engine/render/PropertySet.h"
#include "engine/render/RenderState.h"

namespace engine {

class Shader;

/// A shader with values for its properties; it starts with the shader's defaults. May be built on any thread.
///
/// "Lit" has `_BaseMap _BaseMap_ST _BaseColor _Metallic _Smoothness _ClearCoat _Translucency _Cutoff _BumpMap
/// _BumpScale _MaskMap _EmissionColor _EmissionMap`. Up to smoothness 0.3 a surface is matt, which is much cheaper.
class Material : public Resource, public PropertySet {
public:
    /// A null shader draws magenta.
    explicit Material(Asset<Shader> shader);
    ~Material() override;

    static Asset<Material> create(Asset<Shader> shader, std::string name = {});
    static Asset<Material> lit(std::string name, Color color, float smoothness = 0.2f, float metallic = 0);
    static Asset<Material> unlit(std::string name, Color color);
    /// Soft round dots until it is given a `_BaseMap`.
    static Asset<Material> particle(std::string name, BlendMode blend = BlendMode::Alpha);
    Asset<Material> copy() const;

    const Asset<Shader>& shader() const { return m_shader; }
    /// Keeps the values that were set.
    void setShader(Asset<Shader> shader);

    Color baseColor() const { return color(property::kBaseColor); }
    void setBaseColor(Color value) { setColor(property::kBaseColor, value); }
    Asset<Texture> baseMap() const { return texture(property::kBaseMap); }
    void setBaseMap(Asset<Texture> map) { setTexture(property::kBaseMap, std::move(map)); }
    void setTiling(Vec2 scale, Vec2 offset = {});
    /// Sets `_EmissionColor` and the keyword `_EMISSION`, without which it has no effect.
    void setEmission(Color value);
    /// Glass, glows and stains: blends, writes no depth, casts no shadow and joins the transparent queue.
    void makeTransparent(BlendMode mode = BlendMode::Alpha);
    /// Leaves and fences: drops the pixels whose alpha is under `cutoff`, in the shadow too.
    void makeCutout(float cutoff = 0.5f);
    void makeTwoSided() { setCull(CullMode::Off); }

    bool hasKeyword(PropertyId keyword) const;
    void setKeyword(PropertyId keyword, bool on);
    const std::vector<PropertyId>& keywords() const { return m_keywords; }

    /// The shader's, unless set; -1 goes back to it.
    int queue() const;
    void setQueue(int queue) { m_queue = queue; }
    bool isTransparent() const { return queue() >= queue::kFirstTransparent; }

    /// The shader's, with `_SrcBlend _DstBlend _ZWrite _ZTest _Cull _DepthBias` on top; the setters write those.
    RenderState state() const;
    void setBlend(BlendMode mode);
    void setBlend(BlendFactor source, BlendFactor destination);
    void setCull(CullMode mode);
    void setDepthWrite(bool on);
    void setDepthTest(Comparison test);
    void setDepthBias(float steps);

    /// Every pass starts enabled. Disabling "ShadowCaster" takes the shadow away.
    bool isPassEnabled(PropertyId pass) const;
    void setPassEnabled(PropertyId pass, bool enabled);

private:
    Asset<Shader> m_shader;
    int m_queue = -1;
    std::vector<PropertyId> m_keywords;
    std::vector<PropertyId> m_disabledPasses;
};

} // namespace engine
