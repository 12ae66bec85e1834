#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaMar {

/// The look of one sea, handed to its surface and its beach without touching their shared materials.
class MarMobile : public Behaviour {
public:
    float alturaDasOndas = 0.24f;
    float velocidade = 1;
    float larguraDaEspuma = 1.8f;
    float espuma = 0.75f;
    float relevoDaAgua = 0.78f;
    float reflexoDoCeu = 0.24f;
    float alcanceNaAreia = 3.4f;
    Ref<Renderer> superficie; ///< The renderer on this object, unless set.
    Ref<Renderer> faixaDaPraia;
    Ref<Transform> praia;

    /// Call it after changing a value.
    void Aplicar();

    void onEnable() { Aplicar(); }
    void onDisable();
};

} // namespace KelsaMar
