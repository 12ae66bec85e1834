/*
 * Clones a template, or creates a bare object, and marks it to outlive scene loads; a child canvas
 * is detached from its parent first.
 */
#include "game/boot/ui/InterfacePronta.h"

namespace KelsaUI {

void InterfacePronta::Soltar(Ref<SceneObject> canvas) {
    if (!canvas || !canvas->transform()->parent()) return;
    canvas->transform()->setParent(nullptr, Keep::Local);
    canvas->keepAcrossScenes();
}

Ref<SceneObject> InterfacePronta::Modelo(std::string_view arquivo) {
    return Resources::loadTemplate(std::string(Pasta).append(arquivo));
}

Ref<SceneObject> InterfacePronta::NovoObjeto(Ref<SceneObject> modelo, std::string nome) {
    const Ref<SceneObject> objeto = modelo ? clone(modelo.get()) : SceneObject::create(nome);
    // A clone takes the caller's name in place of the template's.
    objeto->setName(std::move(nome));
    objeto->keepAcrossScenes();
    return objeto;
}

} // namespace KelsaUI
