#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
}

namespace KelsaHud {

/// The root canvases, so that the HUD need not search whole scenes. They are found by a slow scan of the scenes' roots
/// and their children, and at once when code registers a control.
class RaizesDaUi {
public:
    /// In the order found, and all alive. `nomes` runs index for index with them; a renamed canvas keeps its old name
    /// there until the next full scan.
    static std::span<const Ref<Canvas>> Lista(std::span<const std::string>& nomes);
    /// Adds the outermost canvas at or above `t`.
    static void Registrar(const Transform& t);
    /// The objects at and below `t`: a cheap sign that something was built or destroyed there.
    static int Contar(const Transform& t);

    static void NoBoot();

private:
    static void Atualizar();
    static void Conferir(Scene cena, bool completa);
    static void Adicionar(Ref<Canvas> canvas);
};

} // namespace KelsaHud
