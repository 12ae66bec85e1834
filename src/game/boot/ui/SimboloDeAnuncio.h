#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Graphic.h"

namespace KelsaUI {

/// A frame with a play sign at its left.
class SimboloDeAnuncio : public Graphic {
protected:
    void buildMesh(UiMesh& malha) override;
};

} // namespace KelsaUI
