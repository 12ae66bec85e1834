#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Creates the interfaces that survive scene loads.
class InterfacePronta {
public:
    static constexpr std::string_view Pasta = "InterfacePronta/";

    /// From the template `Pasta` + `arquivo` when there is one that carries a T, else a bare object with a new T.
    template <class T> static Ref<T> Criar(std::string_view arquivo, std::string nome) {
        const Ref<SceneObject> modelo = Modelo(arquivo);
        const bool serve = modelo && modelo->get<T>();
        const Ref<SceneObject> objeto = NovoObjeto(serve ? modelo : nullptr, std::move(nome));
        return objeto->getOrAdd<T>();
    }

    /// Makes a child canvas a root of its own that survives scene loads. One that is a root already is left alone.
    static void Soltar(Ref<SceneObject> canvas);

private:
    static Ref<SceneObject> Modelo(std::string_view arquivo);
    static Ref<SceneObject> NovoObjeto(Ref<SceneObject> modelo, std::string nome);
};

} // namespace KelsaUI
