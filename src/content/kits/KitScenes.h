#pragma once

#include <string>
#include <string_view>

namespace content {

/// The spare kits' demo scenes. None of them is the city, and nothing in the game opens one.
namespace kitScene {
inline constexpr const char* kCar = "Kits/KitCar";
inline constexpr const char* kHumanoid = "Kits/KitHumanoid";
inline constexpr const char* kOnFoot = "Kits/KitOnFoot";
} // namespace kitScene

/// The scene of a kit's short name ("KitCar"), or empty when there is none.
std::string kitScenePath(std::string_view name);

/// Defines the kits' scenes and what they load, and lets that go when a kit scene is left.
void installKitContent();

// Each kit's share of it.
void installKitCar();
void installKitHumanoid();
void installKitOnFoot();

} // namespace content
