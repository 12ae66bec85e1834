/*
 * Gives an object a camera modelled on the main one, and hands the main camera and its sound
 * listener back afterwards. Several views can silence the same listener, so s_Ouvidos counts its
 * holders across all of them. Tomar adds a holder, and DevolverOuvido removes one and re-enables
 * the listener after the last.
 */
#include "game/phone/photo/VistaEmprestada.h"

#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"

namespace KelsaCelular {
namespace {

/// A main camera's listener switched off by views, and how many of them hold it.
struct OuvidoCalado {
    Ref<SoundListener> ouvido;
    int donos = 0;
};

Static<std::vector<OuvidoCalado>> s_Ouvidos;

// Drops destroyed listeners before searching. The pointer leads into the vector, so use it before
// anything is added or erased.
OuvidoCalado* Achar(const Ref<SoundListener>& ouvido) {
    std::erase_if(*s_Ouvidos, [](const OuvidoCalado& o) { return !o.ouvido; });
    for (OuvidoCalado& o : *s_Ouvidos)
        if (o.ouvido == ouvido) return &o;
    return nullptr;
}

} // namespace

Ref<Camera> VistaEmprestada::Tomar(const Ref<SceneObject>& objeto, const Ref<Camera>& principal,
                                   const AjusteDaVista& ajuste) {
    // Ends an earlier loan first, so that taking twice does not count this view twice.
    Devolver();
    const Ref<Camera> camera = objeto->add<Camera>();
    if (principal) {
        camera->copyFrom(*principal);
        camera->settings() = CameraEmprestada::Original(principal);
        camera->depth += ajuste.acima;
    }
    if (ajuste.ceuOuCor && camera->background != Background::Sky && camera->background != Background::Color)
        camera->background = Background::Sky;
    // Never found as the main camera itself.
    objeto->setTag("Untagged");
    camera->setTarget(nullptr);
    // Zero or less keeps the field of view copied from the main camera.
    if (ajuste.campo > 0) camera->fieldOfView = ajuste.campo;
    camera->nearPlane = ajuste.perto;
    if (principal) {
        m_Principal = principal;
        // Comes after the copy, so the new camera does not inherit the silenced state.
        m_Emprestada.Calar(principal, false);
    }
    if (!ajuste.ouvido) return camera;
    if (const Ref<SoundListener> ouvido = principal ? principal->get<SoundListener>() : nullptr) {
        if (OuvidoCalado* calado = Achar(ouvido)) {
            calado->donos += 1;
            m_OuvidoPrincipal = ouvido;
        } else if (ouvido->enabled()) {
            // A listener that somebody else had already disabled is not recorded, so no view will
            // switch it on later.
            ouvido->setEnabled(false);
            (*s_Ouvidos).push_back({ouvido, 1});
            m_OuvidoPrincipal = ouvido;
        }
    }
    objeto->add<SoundListener>();
    return camera;
}

void VistaEmprestada::DevolverCamera() {
    m_Emprestada.Devolver();
    m_Principal = nullptr;
}

void VistaEmprestada::DevolverOuvido() {
    // Emptying the member makes a second call harmless. With two holders the first return leaves
    // the count at 1 and the listener off; the second reaches 0 and enables it.
    const Ref<SoundListener> ouvido = std::exchange(m_OuvidoPrincipal, nullptr);
    OuvidoCalado* calado = ouvido ? Achar(ouvido) : nullptr;
    if (!calado || --calado->donos > 0) return;
    ouvido->setEnabled(true);
    std::erase_if(*s_Ouvidos, [&](const OuvidoCalado& o) { return o.ouvido == ouvido; });
}

int VistaEmprestada::DonosDoOuvido(const Ref<SoundListener>& ouvido) {
    const OuvidoCalado* calado = Achar(ouvido);
    return calado ? calado->donos : 0;
}

} // namespace KelsaCelular
