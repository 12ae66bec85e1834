/*
 * Gives the damage code one shared set of handles to material properties, so that no string is
 * looked up while values are sent. Most names are written to the damage materials; a few are read
 * from the bike's original materials to choose and convert them. Each string must match the name
 * declared in the shader, letter for letter. Being inline, each constant is a single object for
 * all the files that include it.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/render/PropertySet.h"

// The properties of the fender's damage shader, resolved once.
namespace KelsaBikeIntegration::parabarro {

inline const PropertyId ID_Dano{"_Dano"};
inline const PropertyId ID_Pressao{"_Pressao"};
inline const PropertyId ID_Corte{"_Corte"};
inline const PropertyId ID_EixoDaPonta{"_EixoDaPonta"};
inline const PropertyId ID_InicioDaPonta{"_InicioDaPonta"};
inline const PropertyId ID_FimDaPonta{"_FimDaPonta"};
inline const PropertyId ID_DirecaoDaDobra{"_DirecaoDaDobra"};
inline const PropertyId ID_FibraNeutra{"_FibraNeutra"};
inline const PropertyId ID_ForcaDaDobra{"_ForcaDaDobra"};
inline const PropertyId ID_DobraAoRaspar{"_DobraAoRaspar"};
inline const PropertyId ID_Amassado{"_Amassado"};
inline const PropertyId ID_Irregularidade{"_Irregularidade"};
inline const PropertyId ID_CorDaBorda{"_CorDaBorda"};
inline const PropertyId ID_ArranhaoForca{"_ArranhaoForca"};
inline const PropertyId ID_CorDoArranhao{"_CorDoArranhao"};
inline const PropertyId ID_ArranhaoMap{"_ArranhaoMap"};
inline const PropertyId ID_BaseMap{"_BaseMap"};
inline const PropertyId ID_BaseColor{"_BaseColor"};
// _MainTex and _Color are the older names for _BaseMap and _BaseColor, and serve as the fallback
// when an original material lacks the newer ones.
inline const PropertyId ID_MainTex{"_MainTex"};
inline const PropertyId ID_Color{"_Color"};
inline const PropertyId ID_Cull{"_Cull"};
inline const PropertyId ID_Surface{"_Surface"};
// Receives the original's _Cull value, or 0 when the original has no such property.
inline const PropertyId ID_CullDaFrente{"_CullDaFrente"};
inline const PropertyId ID_ModoPlano{"_ModoPlano"};
inline const PropertyId ID_PlanoDoCorte{"_PlanoDoCorte"};
inline const PropertyId ID_TamparBuracos{"_TamparBuracos"};
inline const PropertyId ID_CorDoMiolo{"_CorDoMiolo"};
inline const PropertyId ID_CorDaEspuma{"_CorDaEspuma"};
inline const PropertyId ID_EspumaBase{"_EspumaBase"};
inline const PropertyId ID_EspumaFrente{"_EspumaFrente"};
inline const PropertyId ID_EspumaLado{"_EspumaLado"};
inline const PropertyId ID_EspumaMedidas{"_EspumaMedidas"};
inline const PropertyId ID_ETampa{"_ETampa"};
inline const PropertyId ID_CostasInteiras{"_CostasInteiras"};

} // namespace KelsaBikeIntegration::parabarro
