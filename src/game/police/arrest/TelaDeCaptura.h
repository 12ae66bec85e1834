#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Label;
class Picture;
class SoundClip;
class SoundSource;
class Texture;
class UiRect;
} // namespace engine

namespace ZavivuvAzuv {

/// The arrest screen: a thud, darkened edges, a band with the title whose outline flashes red and blue, the fine
/// under it, then the black. All in real time, so the slow motion does not slow it.
class TelaDeCaptura : public Behaviour {
public:
    static constexpr int k_Ordem = 1001;

    std::string Titulo = "VAI PAGAR A COCA BRAÇÃO";
    std::string Subtitulo = "você foi capturado";
    float DuracaoDoTexto = 3.4f;
    float DuracaoDoFechar = 0.7f;
    float DuracaoDoAbrir = 1.3f;

    /// The screen, made when missing and kept across scenes.
    static Ref<TelaDeCaptura> Garantir();
    static Ref<TelaDeCaptura> Instancia();
    static void FecharSeAberta();
    static void Zerar();

    /// The subtitle: the text, or `Subtitulo` when it is empty.
    void Dizer(std::string_view texto);
    Routine Entrar();
    Routine FecharNoPreto();
    Routine SegurarNoPreto(float segundos);
    Routine Abrir();
    /// Everything transparent and the overlay off.
    void Fechar();
    /// The caption as it stands that many seconds in.
    void Quadro(float t);
    bool Aberta() const;

    static float Suave(float k);
    static float SaidaSuave(float k);
    static float VoltaSuave(float k);
    /// The thud: 1.4 s of a falling 90 to 42 Hz tone over a short burst of noise.
    static std::vector<float> AmostrasDoBaque();
    /// Alpha of the vignette for a pixel of a texture of side n: 64 at the centre, 255 in the corners.
    static uint8_t AlfaDaVinheta(int i, int j, int n);
    static uint8_t AlfaDaFaixa(int i, int h);

    template <class T> static Ref<T> Criar(std::string nome, const SceneEntity* pai) {
        return CriarObjeto(std::move(nome), pai)->template add<T>();
    }

    void onCreate();
    void onDisable();
    void onDestroy();

private:
    static Ref<SceneObject> CriarObjeto(std::string nome, const SceneEntity* pai);
    void Montar();

    Ref<Canvas> m_Canvas;
    Ref<Picture> m_Vinheta;
    Ref<Picture> m_Faixa;
    Ref<Picture> m_Preto;
    Ref<Label> m_TextoDoTitulo;
    Ref<Label> m_TextoDoSub;
    Asset<Texture> m_TexVinheta;
    Asset<Texture> m_TexFaixa;
    Ref<SoundSource> m_Som;
    Asset<SoundClip> m_Baque;
};

} // namespace ZavivuvAzuv
