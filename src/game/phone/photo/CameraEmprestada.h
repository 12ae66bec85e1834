#pragma once

#include "engine/Prelude.h"
#include "engine/render/Camera.h"

namespace KelsaCelular {

/// Keeps the main camera from drawing while another one has the screen.
class CameraEmprestada {
public:
    /// `emPreto` also drops its sky.
    void Calar(Ref<Camera> principal, bool emPreto) {
        Devolver();
        m_Principal = principal;
        m_Antes = principal->settings();
        principal->layerMask = 0;
        principal->postProcessing = false;
        if (!emPreto) return;
        principal->background = Background::Color;
        principal->backgroundColor = Color::black();
    }

    void Devolver() {
        const Ref<Camera> principal = std::exchange(m_Principal, nullptr);
        if (!principal) return;
        principal->layerMask = m_Antes.layerMask;
        principal->postProcessing = m_Antes.postProcessing;
        principal->background = m_Antes.background;
        principal->backgroundColor = m_Antes.backgroundColor;
    }

private:
    Ref<Camera> m_Principal;
    CameraSettings m_Antes;
};

} // namespace KelsaCelular
