#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
class Canvas;
class Label;
class Picture;
class Sprite;
class Texture;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaGuincho {

/// The impound scene's letterbox: black bars sliding in at the top and bottom, a caption on the bottom one, and a
/// "PULAR" button that fades in at the top right. Built in code once and reused; times are unscaled, so it animates
/// while the game is slowed.
class TelaDaApreensao : public Behaviour {
public:
    static constexpr float k_AlturaDaFaixa = 112;
    static constexpr int k_Ordem = 960;

    static Ref<TelaDaApreensao> Instancia();
    static bool Aberta();

    void Abrir(std::function<void()> aoPular);
    /// Null counts as empty.
    void Legenda(std::string_view texto);
    const std::string& Legenda() const { return m_TextoDaLegenda; }
    void Fechar();
    /// The skip button's click.
    void Pulou();
    /// The bars and the button as they stand at t (0..1) of the slide.
    void Animar(float t);
    float AlfaDoBotao() const;
    bool BotaoAtivo() const;

    /// Alpha of pixel (x, y) of the rounded square of that side and corner radius.
    static float AlfaDoArredondado(int x, int y, int lado, int raio);

    static void Zerar();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    void Montar();
    Asset<Sprite> CriarArredondado(int lado, int raio);

    Ref<SceneObject> m_Tela;
    Ref<Canvas> m_Canvas;
    Ref<Picture> m_Cima;
    Ref<Picture> m_Baixo;
    Ref<Picture> m_Botao;
    Ref<Label> m_Legenda;
    Ref<UiGroup> m_GrupoDoBotao;
    Ref<Button> m_Clique;
    Transient<std::function<void()>> m_AoPular;
    float m_AbriuEm = 0;
    bool m_SoltouCursor = false;
    Asset<Sprite> m_Arredondado;
    Asset<Texture> m_Textura;
    std::string m_TextoDaLegenda;
};

} // namespace KelsaGuincho
