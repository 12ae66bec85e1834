#pragma once

#include "engine/Prelude.h"
#include "engine/render/Image.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace content {

/// `count` pictures that come out the same on every start of a build, painted by `paint` unless the start cache holds
/// them.
std::vector<Image> keptPictures(std::string_view name, size_t count, const std::function<std::vector<Image>()>& paint);

/// The pictures as the start cache keeps them, and back: nothing unless the bytes hold exactly `count` whole ones.
std::vector<std::uint8_t> picturesAsBytes(const std::vector<Image>& pictures);
std::optional<std::vector<Image>> picturesFromBytes(std::span<const std::uint8_t> bytes, size_t count);

} // namespace content
