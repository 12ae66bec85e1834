#pragma once

#include "engine/Prelude.h"
#include "engine/render/Camera.h"

namespace KelsaCelular {

/// Keeps the main camera from drawing while another one has the screen. Several borrowers may hold one camera at
/// once: the first keeps the settings it found, and only the last to give it back restores them.
class CameraEmprestada {
public:
    CameraEmprestada() = default;
    /// A copy has borrowed nothing.
    CameraEmprestada(const CameraEmprestada&) {}
    CameraEmprestada& operator=(const CameraEmprestada&) = delete;

    /// `emPreto` also drops its sky, for as long as this borrower holds it.
    void Calar(Ref<Camera> principal, bool emPreto);
    void Devolver();
    bool Calando() const { return static_cast<bool>(m_Principal); }

    /// How many borrowers hold `camera` now.
    static int Donos(const Ref<Camera>& camera);
    /// Its settings as the first borrower found them, or as they are when nobody holds it.
    static CameraSettings Original(const Ref<Camera>& camera);

private:
    Ref<Camera> m_Principal;
    bool m_EmPreto = false;
};

} // namespace KelsaCelular
