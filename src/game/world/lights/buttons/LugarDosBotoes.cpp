/*
 * Decides where the vehicle's light buttons go, and finds those already in the interface by name.
 * They join the touch controls' group if it exists, or else get an overlay canvas of their own.
 */
#include "game/world/lights/buttons/LugarDosBotoes.h"

#include "engine/ui/Ui.h"
#include "game/controls/ControlesDeToque.h"
#include "game/world/Botoes.h"

namespace KelsaLuzes {
namespace {

constexpr const char* k_Grupo = "Controles do veiculo";
constexpr int kOrdemDoCanvas = 65;

} // namespace

Ref<Transform> GrupoDosControles(std::string nomeDoCanvas, Ref<SceneObject>& canvasProprio) {
    if (const auto controles = Find::first<KelsaControles::ControlesDeToque>(Inactive::Include)) {
        if (const Ref<Transform> grupo = controles->transform()->findDeep(k_Grupo)) return grupo;
    }
    const Ref<Canvas> canvas =
        ui::overlay(std::move(nomeDoCanvas), kOrdemDoCanvas, CanvasScaling::expand(ui::kReferenceSize));
    // Written only on this path, so a caller whose reference stays null has no canvas to destroy.
    canvasProprio = canvas->object();
    return KelsaMundo::AreaSeguraDe(*canvas);
}

std::vector<Ref<SceneObject>> AchadosNaUI(std::string_view nome) {
    std::vector<Ref<SceneObject>> achados;
    // Inactive ones count too, because the buttons are hidden whenever they are not in use.
    for (const Ref<UiRect>& retangulo : Find::all<UiRect>(Inactive::Include)) {
        if (retangulo->name() == nome) achados.push_back(retangulo->object());
    }
    return achados;
}

} // namespace KelsaLuzes
