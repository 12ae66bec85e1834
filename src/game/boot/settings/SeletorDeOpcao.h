#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

/// A row of buttons of which exactly one is chosen.
class SeletorDeOpcao : public Behaviour {
public:
    using EventoDeIndice = Event<int>;

    /// Any part may be missing.
    struct Opcao {
        Ref<Button> Botao;
        Ref<Picture> Fundo;
        Ref<Graphic> Destaque; ///< Enabled only on the chosen one.
        Ref<Label> Rotulo;
    };

    std::vector<Opcao> m_Opcoes;
    Color m_FundoEscolhido = Color::bytes(36, 36, 36);
    Color m_FundoNormal = Color::bytes(230, 231, 233);
    Color m_TextoEscolhido = Color::white();
    Color m_TextoNormal = Color::bytes(36, 36, 36);

    /// Also when the player picks the option that was already chosen.
    EventoDeIndice AoEscolher;

    int Selecionado() const { return m_Selecionado; }
    /// As the player would. An index out of range does nothing.
    void Escolher(int indice);
    /// The same without `AoEscolher`.
    void Mostrar(int indice);
    void Pintar();
    void ReaplicarTema() { Pintar(); }
    /// Paints nothing. Only the buttons that it has when it is created are wired.
    void Preencher(std::vector<Opcao> opcoes) { m_Opcoes = std::move(opcoes); }

    void onCreate();

private:
    bool Existe(int indice) const { return indice >= 0 && indice < int(m_Opcoes.size()); }

    int m_Selecionado = 0;
};

} // namespace KelsaUI
