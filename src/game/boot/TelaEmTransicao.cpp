/*
 * Lists the owners that hold the lock, each once however often it calls Ligar, so a single
 * Desligar releases it.
 */
#include "game/boot/TelaEmTransicao.h"

namespace KelsaUI {

namespace {

Static<std::vector<Ref<SceneEntity>>> s_Donos;

} // namespace

void TelaEmTransicao::Ligar(SceneEntity* dono) {
    const Ref<SceneEntity> novo = dono;
    if (novo && std::ranges::find(s_Donos, novo) == s_Donos.end()) s_Donos.push_back(novo);
}

void TelaEmTransicao::Desligar(SceneEntity* dono) {
    std::erase(*s_Donos, Ref<SceneEntity>(dono));
}

bool TelaEmTransicao::Ativa() {
    // References to destroyed owners compare equal to null.
    std::erase(*s_Donos, nullptr);
    return !s_Donos.empty();
}

void TelaEmTransicao::NoBoot() {
    s_Donos.clear();
}

} // namespace KelsaUI
