#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace engine {

/// The name of a shader property or keyword, interned. Keep one in a constant when it is written every frame.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& name() const;
    auto operator<=>(const PropertyId&) const = default;

private:
    int m_index = 0;
};

/// The names that the engine itself reads.
namespace property {
inline const PropertyId kBaseMap{"_BaseMap"};
inline const PropertyId kBaseMapTiling{"_BaseMap_ST"};
inline const PropertyId kBaseColor{"_BaseColor"};
inline const PropertyId kMainTexture{"_MainTex"};
inline const PropertyId kSmoothness{"_Smoothness"};
inline const PropertyId kMetallic{"_Metallic"};
inline const PropertyId kEmissionColor{"_EmissionColor"};
inline const PropertyId kCutoff{"_Cutoff"};
inline const PropertyId kSurface{"_Surface"};
inline const PropertyId kSourceBlend{"_SrcBlend"};
inline const PropertyId kDestinationBlend{"_DstBlend"};
inline const PropertyId kDepthWrite{"_ZWrite"};
inline const PropertyId kDepthTest{"_ZTest"};
inline const PropertyId kDepthBias{"_DepthBias"};
inline const PropertyId kCull{"_Cull"};
inline const PropertyId kAlphaTestKeyword{"_ALPHATEST_ON"};
inline const PropertyId kEmissionKeyword{"_EMISSION"};
inline const PropertyId kShadowPass{"ShadowCaster"};
} // namespace property

} // namespace engine
