#pragma once

#include "game/boot/CenaDeJogo.h"

namespace KelsaBoot {

/// The whole of a city system's `CriarSozinho`: outside the city it registers that function to be called again on
/// entry; inside, it makes the system's object, kept across scenes, unless `instancia` is alive.
template <class T> void CriarNaCidade(Ref<T>& instancia, const char* nome, void (*criarSozinho)()) {
    if (!CenaDeJogo::Ativa()) return CenaDeJogo::AoEntrar(criarSozinho);
    if (instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create(nome);
    objeto->keepAcrossScenes();
    instancia = objeto->add<T>();
}

} // namespace KelsaBoot
