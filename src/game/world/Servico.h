#pragma once

#include "engine/Prelude.h"
#include "game/boot/CenaDeJogo.h"

namespace KelsaMundo {

/// The boot of a component that the city has one of, on an object of its own that outlives scenes.
/// `criar` is the caller, which is run again on each entry into the city.
template <class T> void CriarServico(Ref<T>& instancia, const char* nome, void (*criar)()) {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(criar);
    if (instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create(nome);
    objeto->keepAcrossScenes();
    instancia = objeto->add<T>();
}

/// Makes `candidato` the instance. When there is one already, it destroys the candidate's object and gives false.
template <class T> bool AssumirInstancia(Ref<T>& instancia, T* candidato) {
    if (instancia && instancia != candidato) {
        destroy(candidato->object());
        return false;
    }
    instancia = candidato;
    return true;
}

/// True at most once every `intervalo` seconds of unscaled time; `proxima` keeps the deadline.
inline bool ChegouAHora(float& proxima, float intervalo) {
    if (Time::unscaledNow() < proxima) return false;
    proxima = Time::unscaledNow() + intervalo;
    return true;
}

} // namespace KelsaMundo
