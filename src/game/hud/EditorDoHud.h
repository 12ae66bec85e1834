#pragma once

#include "game/hud/editor/Fantasma.h"

namespace engine {
class Label;
}

namespace KelsaUI {
class TelaConfiguracoes;
class TelaControles;
} // namespace KelsaUI

namespace KelsaHud {

/// The screen on which the player moves, resizes and fades the HUD's pieces, with a tab for each context. It stops the
/// clock and edits a copy of the layout.
class EditorDoHud : public Behaviour {
public:
    /// The names of its canvases start with this, so that the HUD leaves them alone.
    static constexpr const char* k_Nome = "Editor do HUD";

    /// Wires the button of every controls page, now and after each scene load.
    static void Ligar();
    /// `de`, if any, is the page to come back to. Outside the city it only says that it cannot open.
    static void Abrir(Ref<KelsaUI::TelaControles> de);
    static bool Aberto();

    void Fechar(bool salvar);

    void onUpdate();
    void onDestroy();

private:
    static void LigarAsTelas();
    static void Aviso(std::string_view texto);

    void Comecar(Ref<KelsaUI::TelaConfiguracoes> voltar);
    void Construir();
    void ConstruirABarra(Ref<UiRect> area);
    void EncaixarABarra();
    void ConstruirOMiniPainel();
    Ref<Label> Passo(const char* rotulo, float y, bool escala);

    void Ir(ContextoDoHud aba);
    void Adicionar(const ElementoDoCatalogo& def);
    std::optional<AjusteDoElemento> Ajuste(const Fantasma& fantasma) const;
    AjusteDoElemento& Editar(const Fantasma& fantasma);
    void Mostrar(Fantasma& fantasma);
    Vec2 LongeDaBarra(Vec2 centro, Vec2 tamanho) const;
    void Valores();

    void Escolher(Fantasma& fantasma);
    void Arrastar(Fantasma& fantasma, Vec2 delta);
    void Mudar(bool escala, float passo);
    void Padrao();
    void Restaurar();
    void Confirmar(bool pedindo);
    void Pinca();
    void MiniPainel();

    Ref<KelsaUI::TelaConfiguracoes> m_Voltar;
    float m_EscalaDoTempo = 1;
    DadosDoHud m_Dados;
    ContextoDoHud m_Aba = ContextoDoHud::APe;
    Transient<std::deque<Fantasma>> m_Fantasmas; ///< A deque, so that they stay put as more are added.
    Fantasma* m_Escolhido = nullptr;
    std::optional<float> m_ConfirmarAte;
    float m_PincaAnterior = 0;
    bool m_Arrastando = false;
    Vec2 m_Tela;
    bool m_Recolocar = false;

    CamadasDoEditor m_Camadas;
    Ref<UiRect> m_Painel;
    Ref<UiGroup> m_BarraGrupo;
    Ref<UiRect> m_Barra;
    std::array<Ref<Picture>, DadosDoHud::k_Contextos> m_Abas;
    Ref<UiRect> m_Mini;
    Ref<Label> m_Nome, m_Tamanho, m_Opacidade, m_Restaurar;
};

} // namespace KelsaHud
