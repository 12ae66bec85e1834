#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

struct EstadoGrafico {
    bool PosProcessamento = true;
};

class ConfiguracoesGraficas {
public:
    static EstadoGrafico Atual();
    /// Metres.
    static float AlcanceDeVisao();
    static bool Processo32Bits();
    static void Reaplicar(bool relistarLentes);
    /// Also takes in the virtual cameras under that object.
    static void Reaplicar(Ref<SceneObject> raizDasLentes);
};

} // namespace KelsaUI
