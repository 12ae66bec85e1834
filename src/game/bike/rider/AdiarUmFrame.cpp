/*
 * Queues callbacks on a single object kept across scenes, created at the first request, and runs
 * them in its late update.
 */
#include "game/bike/rider/AdiarUmFrame.h"

#include "game/boot/VoltarAoMenu.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<AdiarUmFrame>> s_Instancia;
Static<bool> s_Encerrando{false};

void AoEncerrar() {
    s_Encerrando = true;
}

} // namespace

void AdiarUmFrame::NoBoot() {
    s_Instancia = nullptr;
    s_Encerrando = false;
    // Removing first keeps a single registration however often this runs.
    Loop::quitting.remove(AoEncerrar);
    Loop::quitting.add(AoEncerrar);
}

void AdiarUmFrame::Fazer(Callback<> acao) {
    if (!acao || s_Encerrando || KelsaUI::VoltarAoMenu::Voltando()) return;
    if (!s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Kelsa Bike - trabalho adiado");
        objeto->keepAcrossScenes();
        s_Instancia = objeto->add<AdiarUmFrame>();
    }
    s_Instancia->m_Fila.push_back(std::move(acao));
}

void AdiarUmFrame::onLateUpdate() {
    // Swapping first lets a callback queue more work without changing the list being walked; the
    // new work waits for the next late update.
    m_Rodando.swap(m_Fila);
    for (const Callback<>& acao : m_Rodando) guarded("[KelsaBike] trabalho adiado", acao);
    m_Rodando.clear();
}

} // namespace KelsaBikeIntegration
