#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

namespace KelsaXJ6 {

/// The lock-pick's dial, drawn into its own mesh around the rectangle's pivot: the disc, the track, the target window
/// and its glow, the ticks, the pointer and, after a try, the result ring. Its owner sets the fields every frame and
/// calls `markChanged`.
class AnelDaMicha : public Graphic {
public:
    static constexpr Color k_Acerto{0.43f, 0.96f, 0.73f, 1};
    static constexpr Color k_Janela{0.29f, 0.9f, 0.79f, 1};
    static constexpr Color k_Falha{1, 0.39f, 0.4f, 1};

    /// Degrees from the top, clockwise.
    float Angulo = 0;
    /// The window's centre, degrees.
    float Alvo = 0;
    float Janela = 34;
    /// Time left as a fraction; the dial does not draw it.
    float Restante = 1;
    bool NoAlvo = false;
    bool Flash = false;
    bool Acerto = false;

protected:
    void buildMesh(UiMesh& mesh) override;
};

} // namespace KelsaXJ6
