#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

/// A tab bar: shows the page of one tab at a time.
class NavegacaoDeAbas : public Behaviour {
public:
    /// Any part may be missing.
    struct Aba {
        Ref<Button> Botao;
        Ref<Picture> Fundo;
        Ref<Picture> Icone;
        Ref<Label> Nome;
        Ref<SceneObject> Painel;
    };

    std::vector<Aba> m_Abas;
    Color m_FundoAtivo = Color::bytes(36, 36, 36);
    Color m_FundoNormal = Color::white();
    Color m_TintaAtiva = Color::white();
    Color m_TintaNormal = Color::bytes(36, 36, 36);

    int Atual() const { return m_Atual; }
    /// The index is clamped.
    void Mostrar(int indice);
    void ReaplicarTema() { Mostrar(m_Atual); }
    /// Paints nothing. Only the buttons that it has when it is created are wired.
    void Preencher(std::vector<Aba> abas, int inicial);

    void onCreate();

private:
    int m_Atual = 0;
};

} // namespace KelsaUI
