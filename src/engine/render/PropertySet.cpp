/*
 * Keeps shader values in a flat list with one entry for each id, searched from the front. Setters
 * go through slot(), which finds or adds the entry and marks its kind; readers go through find()
 * and fall back to an empty value.
 */
#include "engine/render/PropertySet.h"

#include <algorithm>

namespace engine {

void PropertySet::setFloat(PropertyId id, float value) {
    slot(id, PropertyKind::Float).numbers = {value, 0, 0, 0};
}

void PropertySet::setVector(PropertyId id, Vec4 value) {
    slot(id, PropertyKind::Vector).numbers = value;
}

void PropertySet::setColor(PropertyId id, Color value) {
    slot(id, PropertyKind::Color).numbers = value.rgba();
}

void PropertySet::setTexture(PropertyId id, Asset<Texture> value) {
    slot(id, PropertyKind::Texture).texture = std::move(value);
}

void PropertySet::setMatrix(PropertyId id, const Mat4& value) {
    // Stored as an array, so vector() does not see the matrix; read it through find().
    setVectors(id, value.columns);
}

void PropertySet::setVectors(PropertyId id, std::span<const Vec4> values) {
    slot(id, PropertyKind::Array).array.assign(values.begin(), values.end());
}

void PropertySet::setFloats(PropertyId id, std::span<const float> values) {
    std::vector<Vec4>& array = slot(id, PropertyKind::Array).array;
    array.clear();
    // Each float takes a whole vector and sits in its x, so three floats make three vectors.
    for (float value : values) array.emplace_back(value, 0, 0, 0);
}

float PropertySet::floatValue(PropertyId id) const {
    // The kind is not checked: a vector read as a float gives its x.
    return vector(id).x;
}

Vec4 PropertySet::vector(PropertyId id) const {
    const PropertyValue* value = find(id);
    return value ? value->numbers : Vec4();
}

Color PropertySet::color(PropertyId id) const {
    const Vec4 numbers = vector(id);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

Asset<Texture> PropertySet::texture(PropertyId id) const {
    const PropertyValue* value = find(id);
    return value ? value->texture : nullptr;
}

const PropertyValue* PropertySet::find(PropertyId id) const {
    const auto found = std::ranges::find(m_values, id, &PropertyValue::id);
    // Points into the list, so it holds only until an entry is added or removed.
    return found == m_values.end() ? nullptr : &*found;
}

void PropertySet::merge(const PropertySet& other) {
    // The whole entry is copied over, with its kind, texture and array.
    for (const PropertyValue& value : other.m_values) slot(value.id, value.kind) = value;
}

void PropertySet::remove(PropertyId id) {
    std::erase_if(m_values, [id](const PropertyValue& value) { return value.id == id; });
}

PropertyValue& PropertySet::slot(PropertyId id, PropertyKind kind) {
    const auto found = std::ranges::find(m_values, id, &PropertyValue::id);
    // Adding may move the other entries, so use the returned reference before the next call.
    PropertyValue& value = found != m_values.end() ? *found : m_values.emplace_back(PropertyValue{.id = id});
    // Only the kind changes here; what an earlier setter left in the other fields stays, so the
    // kind tells which field counts.
    value.kind = kind;
    return value;
}

} // namespace engine
