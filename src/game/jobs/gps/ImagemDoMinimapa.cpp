/*
 * Finds the picture that the minimap shows, and compares the scales of widgets. Perfil is the gate
 * to the rest: Achar follows the canvas and its container without checking them, so it must be
 * given a profile that Perfil has just returned.
 */
#include "game/jobs/gps/ImagemDoMinimapa.h"

#include "engine/ui/Picture.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"

namespace KelsaMapa::ImagemDoMinimapa {

const minimap::HmkMapProfile* Perfil() {
    const auto sistema = minimap::HalvikMarksSystem::Instance();
    const auto canvas = minimap::HalvikMarksCanvas::Instance();
    if (!sistema || !sistema->useMinimap || !canvas) return nullptr;
    if (!canvas->Minimap.MapContainer || !canvas->Minimap.MaskImage) return nullptr;
    const minimap::HmkMapProfile* perfil = sistema->profile().get();
    return perfil && perfil->MapTexture ? perfil : nullptr;
}

Ref<Picture> Achar(const minimap::HmkMapProfile& perfil) {
    Ref<Picture> ultima;
    for (const Transform* filho :
         minimap::HalvikMarksCanvas::Instance()->Minimap.MapContainer->transform()->children()) {
        const Ref<Picture> imagem = filho->get<Picture>();
        // When several children match, the last one wins; inactive ones are passed over.
        if (imagem && filho->object()->activeInHierarchy() && imagem->sprite() == perfil.MapTexture) ultima = imagem;
    }
    return ultima;
}

float EscalaRelativa(const SceneEntity& de, const SceneEntity& sobre) {
    const float uma = math::abs(de.transform()->worldScale().x), outra = math::abs(sobre.transform()->worldScale().x);
    // Only the x scales count, without their signs: 2 over -0.5 gives 4.
    return math::min(uma, outra) > 1e-5f ? uma / outra : 1;
}

} // namespace KelsaMapa::ImagemDoMinimapa
