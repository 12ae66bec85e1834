#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Graphic.h"

namespace KelsaXJ6 {

/// A filled circle, or a pill when its rectangle is not square, with an optional border.
class CirculoDoT : public Graphic {
public:
    Color Borda{0, 0, 0, 0};
    float LarguraDaBorda = 0;

protected:
    void buildMesh(UiMesh& mesh) override;
};

} // namespace KelsaXJ6
