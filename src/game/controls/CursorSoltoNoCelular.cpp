/*
 * Keeps the pointer unlocked on a phone by one check, run as the object is created, after each
 * scene load and on every update. A lock that the player asked for is left alone while PC mode is
 * active and the capture has not been refused.
 */
#include "game/controls/CursorSoltoNoCelular.h"

#include "engine/input/Mouse.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"

namespace KelsaControles {
namespace {

Static<Ref<CursorSoltoNoCelular>> s_Instancia;
Static<bool> s_JaContou;

} // namespace

void CursorSoltoNoCelular::Garantir() {
    if (!ModoPC::ComoNoAparelho() || s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Cursor solto (celular)");
    objeto->keepAcrossScenes();
    s_Instancia = objeto->add<CursorSoltoNoCelular>();
}

void CursorSoltoNoCelular::onCreate() {
    Scenes::loaded.add(this, [](Scene, LoadMode) { Soltar(); });
    Soltar();
}

void CursorSoltoNoCelular::Soltar() {
    if (!Mouse::locked()) return;
    if (ModoPC::Ativo() && CursorComF1::PresoPeloJogador() && !ModoPC::CapturaRecusada()) return;
    Mouse::setLocked(false);
    // The flag outlives the object, so the release is logged just once.
    if (std::exchange(*s_JaContou, true)) return;
    Log::info(
        "[Cursor] no celular o cursor fica SOLTO. Alguem o travou e eu soltei: com ele travado a interface nao entrega arraste nenhum, e analogico, camera e slider param enquanto os botoes continuam respondendo.");
}

} // namespace KelsaControles
