#pragma once

#include "engine/Prelude.h"
#include "engine/render/Image.h"

#include <functional>
#include <string_view>
#include <vector>

namespace content::town {

/// `count` pictures that come out the same on every start of a build, painted by `paint` unless the start cache holds
/// them.
std::vector<Image> keptPictures(std::string_view name, size_t count, const std::function<std::vector<Image>()>& paint);

} // namespace content::town
