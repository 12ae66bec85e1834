/*
 * Keeps the layer names in a table indexed by layer number and searches it to turn names into
 * numbers and masks.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Static.h"

#include <algorithm>
#include <array>

namespace engine::Layers {
namespace {

Static<std::array<std::string, kCount>> g_names;

} // namespace

void setName(int layer, std::string name) {
    g_names.at(layer) = std::move(name);
}

const std::string& name(int layer) {
    static const std::string none;
    return bit(layer) ? g_names[layer] : none;
}

int find(std::string_view name) {
    const auto found = std::ranges::find(*g_names, name);
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    return name.empty() || found == g_names.end() ? -1 : int(found - g_names.begin());
}

LayerMask mask(std::initializer_list<std::string_view> names) {
    LayerMask result = 0;
    for (std::string_view name : names) result |= bit(find(name));
    return result;
}

} // namespace engine::Layers
