#pragma once

#include "engine/Prelude.h"
#include "engine/ui/UiRect.h"

#include <span>

namespace KelsaControles {

/// Finds what other features built, by name, under every root canvas. Inactive objects count, and the walk is
/// depth-first with a parent before its children.
class AcharNaUI {
public:
    static Ref<UiRect> PorNome(std::string_view nome);
    static Ref<UiRect> Na(const Transform& t, std::string_view nome);

    /// One walk for several names: `saida[i]` gets the first `nomes[i]` wherever `procurar[i]` is set.
    static void PorNomes(std::span<const std::string_view> nomes, std::span<const bool> procurar,
                         std::span<Ref<UiRect>> saida);
    /// Returns how many of the `faltam` wanted names are still missing.
    static int Varios(const Transform& t, std::span<const std::string_view> nomes, std::span<const bool> procurar,
                      std::span<Ref<UiRect>> saida, int faltam);

    /// Empties `saida` first.
    static void TodosPorNome(std::string_view nome, std::vector<Ref<UiRect>>& saida);
    static void Todos(const Transform& t, std::string_view nome, std::vector<Ref<UiRect>>& saida);

    /// The first object of that name that carries a T.
    template <class T> static Ref<T> ComComponente(std::string_view nome) {
        if (nome.empty()) return nullptr;
        for (const Ref<Transform>& raiz : Raizes())
            if (const Ref<T> achado = NaComComponente<T>(*raiz, nome)) return achado;
        return nullptr;
    }

    template <class T> static Ref<T> NaComComponente(const Transform& t, std::string_view nome) {
        if (t.name() == nome && t.get<T>()) return t.get<T>();
        for (const Transform* filho : t.children())
            if (const Ref<T> achado = NaComComponente<T>(*filho, nome)) return achado;
        return nullptr;
    }

private:
    static std::vector<Ref<Transform>> Raizes();
};

} // namespace KelsaControles
