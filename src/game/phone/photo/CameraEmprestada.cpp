/*
 * Silences a camera by emptying its layer mask, and counts its borrowers in one shared list. Calar
 * opens or joins an entry, Devolver leaves it, and the settings are reapplied for whoever remains.
 * The entry goes when its last borrower does.
 */
#include "game/phone/photo/CameraEmprestada.h"

namespace KelsaCelular {
namespace {

struct Emprestimo {
    Ref<Camera> camera;
    CameraSettings antes;
    int donos = 0;
    int pretos = 0;
};

Static<std::vector<Emprestimo>> s_Emprestimos;

Emprestimo* Achar(const Ref<Camera>& camera) {
    // Each lookup first drops cameras that no longer exist. This can move the entries, so a
    // pointer from an earlier call must not be kept.
    std::erase_if(*s_Emprestimos, [](const Emprestimo& e) { return !e.camera; });
    for (Emprestimo& e : *s_Emprestimos) {
        if (e.camera == camera) return &e;
    }
    return nullptr;
}

void Aplicar(const Emprestimo& e) {
    Camera& camera = *e.camera;
    camera.layerMask = 0;
    camera.postProcessing = false;
    // Black holds while at least one borrower wants it: when the only such one leaves, `pretos`
    // falls from 1 to 0 and the original background returns.
    camera.background = e.pretos > 0 ? Background::Color : e.antes.background;
    camera.backgroundColor = e.pretos > 0 ? Color::black() : e.antes.backgroundColor;
}

} // namespace

void CameraEmprestada::Calar(Ref<Camera> principal, bool emPreto) {
    // Gives back first, so a borrower that calls twice is counted once.
    Devolver();
    if (!principal) return;
    Emprestimo* e = Achar(principal);
    if (!e) e = &s_Emprestimos.emplace_back(Emprestimo{.camera = principal, .antes = principal->settings()});
    e->donos += 1;
    e->pretos += emPreto ? 1 : 0;
    m_Principal = principal;
    m_EmPreto = emPreto;
    Aplicar(*e);
}

void CameraEmprestada::Devolver() {
    const Ref<Camera> principal = std::exchange(m_Principal, nullptr);
    if (!principal) return;
    Emprestimo* e = Achar(principal);
    if (!e) return;
    e->donos -= 1;
    e->pretos -= m_EmPreto ? 1 : 0;
    if (e->donos > 0) {
        Aplicar(*e);
        return;
    }
    principal->layerMask = e->antes.layerMask;
    principal->postProcessing = e->antes.postProcessing;
    principal->background = e->antes.background;
    principal->backgroundColor = e->antes.backgroundColor;
    std::erase_if(*s_Emprestimos, [&](const Emprestimo& outro) { return outro.camera == principal; });
}

int CameraEmprestada::Donos(const Ref<Camera>& camera) {
    const Emprestimo* e = Achar(camera);
    return e ? e->donos : 0;
}

CameraSettings CameraEmprestada::Original(const Ref<Camera>& camera) {
    if (const Emprestimo* e = Achar(camera)) return e->antes;
    return camera ? camera->settings() : CameraSettings{};
}

} // namespace KelsaCelular
