#pragma once

#include "engine/Prelude.h"

#include "engine/render/Quality.h"

namespace KelsaUI {

struct EstadoGrafico;

/// Writes render scale, multisampling, shadows and ambient occlusion into the quality level in use. It works from the
/// level as it first met it, so that raising a setting again restores what was authored.
class EscritaDoNivel {
public:
    /// `tetoDePixels` bounds the shorter side of the scene's picture.
    void Escrever(const EstadoGrafico& estado, float tetoDePixels);

private:
    std::map<int, QualityLevel> m_Autorados;
};

} // namespace KelsaUI
