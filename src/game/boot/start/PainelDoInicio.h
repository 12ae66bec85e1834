#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"

namespace KelsaInicio {

/// A white card of the start screen, which the player must deal with before the game goes on. It is made invisible and
/// takes no input until the start screen says so.
class PainelDoInicio : public Widget {
public:
    static constexpr Color k_Amarelo{1, 0.78f, 0};

    bool Concluido() const { return m_Concluido; }
    void SetOpacidade(float opacidade) { m_Grupo->setOpacity(opacidade); }
    void SetAceitaToques(bool aceita);

protected:
    static constexpr Color k_Cartao = Color::white();
    static constexpr Color k_Tinta = Color::grey(0.149f);
    static constexpr Color k_Cinza = Color::grey(0.46f);
    static constexpr Color k_BotaoCinza{0.86f, 0.86f, 0.87f};

    template <class Painel>
    static Ref<Painel> NovoCartao(const SceneEntity* pai, std::string nome, Vec2 tamanho, Asset<Font> fonteDaMarca) {
        const Ref<Picture> cartao = ui::panel(pai, std::move(nome), Placement::centered({}, tamanho), k_Cartao);
        const Ref<Painel> painel = cartao->add<Painel>();
        painel->Preparar(std::move(fonteDaMarca));
        return painel;
    }

    /// The title, the subtitle at its right and the rule under them.
    void Cabecalho(std::string_view titulo, float tamanho, float largura, std::string_view subtitulo,
                   float larguraDoSubtitulo);
    /// A wrapping text, "Texto".
    static Ref<Label> Corpo(const SceneEntity* pai, const Placement& lugar, std::string_view texto, float entreLinhas,
                            float entreParagrafos);
    Ref<Button> Botao(const SceneEntity* pai, std::string_view texto, const Placement& lugar, Color cor, float tamanho,
                      Callback<> acao) const;

    void Concluir() { m_Concluido = true; }
    /// Stores that this version was dealt with, and concludes.
    void Confirmar(std::string_view chave, int versao);

private:
    void Preparar(Asset<Font> fonteDaMarca);

    Asset<Font> m_FonteDaMarca;
    Ref<UiGroup> m_Grupo;
    bool m_Concluido = false;
};

} // namespace KelsaInicio
