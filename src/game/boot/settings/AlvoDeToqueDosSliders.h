#pragma once

#include "engine/Prelude.h"

namespace engine {
class Graphic;
class Slider;
} // namespace engine

namespace KelsaUI {

/// Makes thin sliders wide enough for a finger.
class AlvoDeToqueDosSliders {
public:
    /// Every slider below `raiz`, inactive ones too.
    static void Consertar(Ref<SceneObject> raiz);
    static void Consertar(const Slider& slider);
    /// Null when the slider shows nothing but its fill and its handle.
    static Ref<Graphic> Trilho(const Slider& slider);
};

} // namespace KelsaUI
