#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/render/PropertyId.h"

#include <span>
#include <vector>

namespace engine {

class Texture;

enum class PropertyKind : uint8_t { Float, Vector, Color, Texture, Array };

struct PropertyValue {
    PropertyId id;
    PropertyKind kind = PropertyKind::Float;
    Vec4 numbers;
    Asset<Texture> texture;
    std::vector<Vec4> array; ///< A matrix is its four columns.
};

/// Named values for shaders: a material's own, a renderer's overrides, or the global ones.
/// Colours are given as painted (sRGB) and reach the shader linear; channels above 1 scale the light.
/// Reading what is not there gives zero.
class PropertySet {
public:
    void setFloat(PropertyId id, float value);
    void setVector(PropertyId id, Vec4 value);
    void setColor(PropertyId id, Color value);
    void setTexture(PropertyId id, Asset<Texture> value);
    void setMatrix(PropertyId id, const Mat4& value);
    void setVectors(PropertyId id, std::span<const Vec4> values);
    void setFloats(PropertyId id, std::span<const float> values);

    float floatValue(PropertyId id) const;
    Vec4 vector(PropertyId id) const;
    Color color(PropertyId id) const;
    Asset<Texture> texture(PropertyId id) const;

    bool has(PropertyId id) const { return find(id) != nullptr; }
    const PropertyValue* find(PropertyId id) const;
    std::span<const PropertyValue> values() const { return m_values; }
    /// Takes every value of `other`, and keeps the rest.
    void merge(const PropertySet& other);
    void remove(PropertyId id);
    void clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }

private:
    PropertyValue& slot(PropertyId id, PropertyKind kind);

    std::vector<PropertyValue> m_values;
};

} // namespace engine
