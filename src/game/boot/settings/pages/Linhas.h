#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Slider.h"
#include "game/boot/settings/SeletorDeOpcao.h"

// The rows that the settings pages share. A page ties each to a field of its pending settings, and any may be missing.

namespace KelsaUI {

/// A slider, and the text that shows its value.
struct LinhaDePorcento {
    Ref<Slider> Controle;
    Ref<Label> Valor;

    /// From now on, what the player slides goes into `campo`, a field of `pagina`.
    void Ligar(Component* pagina, int& campo) const;
    /// Without writing the field.
    void Mostrar(int valor) const;
    void MostrarPorcento(int valor) const;
};

/// A selector whose index is the value.
struct LinhaDeEscolha {
    Ref<SeletorDeOpcao> Seletor;

    void Ligar(Component* pagina, int& campo) const;
    void Mostrar(int indice) const;
};

/// A selector of two options that stands for a flag.
struct LinhaDeInterruptor {
    int IndiceLigado; ///< The option that means true.
    Ref<SeletorDeOpcao> Seletor;

    void Ligar(Component* pagina, bool& campo) const;
    void Mostrar(bool ligado) const;
};

/// The two buttons at the foot of a page.
struct BotoesDaPagina {
    Ref<Button> Restaurar;
    Ref<Button> Aplicar;

    template <class Pagina> void Ligar(Pagina* pagina) const {
        if (Restaurar) Restaurar->clicked.add(pagina, &Pagina::Restaurar);
        if (Aplicar) Aplicar->clicked.add(pagina, &Pagina::Aplicar);
    }
};

/// The component T of the direct child of that name; null without either.
template <class T> Ref<T> PecaDe(const SceneEntity& pai, std::string_view nome) {
    const Ref<Transform> filho = pai.transform()->find(nome);
    return filho ? filho->get<T>() : nullptr;
}

/// Moves a row up or down, keeping its x.
void PorNaAltura(UiRect& linha, float y);

} // namespace KelsaUI
