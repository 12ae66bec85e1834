#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// The phone's selfie camera.
class SelfieDoCelular : public Behaviour {
public:
    static bool Ativa();
    static void Abrir(Ref<Behaviour> app, Ref<SceneObject> visor);
    static void Fechar(Ref<Behaviour> app);
    static std::optional<std::string> Fotografar(Ref<Behaviour> app, const std::string& nome);
};

} // namespace KelsaCelular
