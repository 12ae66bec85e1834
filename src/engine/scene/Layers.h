#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Bit n stands for layer n.
using LayerMask = uint32_t;

/// The names of the 32 layers.
namespace Layers {

inline constexpr int kCount = 32;
inline constexpr LayerMask kAll = ~LayerMask(0);

/// 0 for a layer out of range, such as the -1 of an unknown name.
constexpr LayerMask bit(int layer) {
    return layer >= 0 && layer < kCount ? LayerMask(1) << layer : 0;
}

void setName(int layer, std::string name);
/// Empty for an unnamed layer.
const std::string& name(int layer);
/// -1 for an unknown name.
int find(std::string_view name);
/// Unknown names are skipped.
LayerMask mask(std::initializer_list<std::string_view> names);

} // namespace Layers
} // namespace engine
