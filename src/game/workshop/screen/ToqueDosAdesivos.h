#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaVadarez {

/// Hands the pointer events of one piece of the sticker editor (its touch area, a handle or a slider) to the
/// workshop screen, with drags starting at the first movement.
class ToqueDosAdesivos : public Behaviour, public PressListener, public DragListener, public WheelListener {
public:
    enum class Papel { Area = 0, Tamanho = 1, Giro = 2, Barra = 3 };
    enum class Fase { Desceu = 0, Comecou = 1, Arrastou = 2, Terminou = 3, Subiu = 4, Rodinha = 5 };

    Papel Qual = Papel::Area;
    Callback<int, int, const PointerEvent&> Aviso;

    void onPress(PointerEvent& e) override { Avisar(Fase::Desceu, e); }
    void onRelease(PointerEvent& e) override { Avisar(Fase::Subiu, e); }
    void onDragPrepare(PointerEvent& e) override { e.dragThreshold = 0; }
    void onDragBegin(PointerEvent& e) override { Avisar(Fase::Comecou, e); }
    void onDrag(PointerEvent& e) override { Avisar(Fase::Arrastou, e); }
    void onDragEnd(PointerEvent& e) override { Avisar(Fase::Terminou, e); }
    void onWheel(PointerEvent& e) override { Avisar(Fase::Rodinha, e); }

private:
    void Avisar(Fase fase, const PointerEvent& e) {
        if (Aviso) Aviso(int(Qual), int(fase), e);
    }
};

} // namespace KelsaVadarez
