#pragma once

/// The names of the town's grounds and of their physics materials, by which tyres know what they stand on.
namespace content::groundKind {

/// Also what ground with no material counts as.
constexpr const char* kAsphalt = "Asfalto";
constexpr const char* kGrass = "Grama";
constexpr const char* kDirt = "Terra batida";
constexpr const char* kSand = "Areia";

} // namespace content::groundKind
