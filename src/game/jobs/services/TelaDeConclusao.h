#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Graphic;
class Label;
class SoundClip;
class SoundSource;
class UiGroup;
} // namespace engine

namespace KelsaTrabalhos {

/// The overlay that celebrates each job the wallet pays, and announces other results. Touches pass through it.
/// Outside the city the calls do nothing.
class TelaDeConclusao : public Behaviour {
public:
    std::string m_Titulo = "TRABALHO CONCLUÍDO";
    float m_DuracaoSemMusica = 5;
    Color m_CorDoTitulo{1, 0.83f, 0.32f, 1};
    Color m_CorDoValor{0.45f, 1, 0.5f, 1};
    float m_OpacidadeDaVinheta = 0.88f;

    /// Counts up to the amount.
    static void Mostrar(int centavos);
    /// `linha` takes the amount's place.
    static void MostrarMensagem(std::string_view titulo, std::string_view linha, std::string_view extra = {});
    /// Returns how many unscaled seconds it will last.
    static float MostrarComSom(std::string_view titulo, std::string_view linha, std::string_view extra,
                               Asset<SoundClip> som, std::optional<Color> corDoTitulo);

    static void CriarSozinho();

    void onCreate();
    void onEnable();
    void onDisable();

private:
    struct Anuncio {
        int Centavos = 0;
        std::string_view Titulo;
        std::string_view Linha;
        std::string_view Extra;
        Asset<SoundClip> Som;
        std::optional<Color> CorDoTitulo;
    };

    static float Anunciar(const Anuncio& anuncio);
    void Montar();
    void AoPagar(const std::string& fonte, int centavos, const std::string& rotulo);
    float Tocar(const Anuncio& anuncio);
    void Escrever(const Anuncio& anuncio);
    Routine Animar(int centavos, float duracao, bool comLinha);
    Routine TocarSemOCelular(int centavos);
    void Posar(float t);
    void Apagar();

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<Graphic> m_Vinheta;
    Ref<Graphic> m_Faixa;
    Ref<Graphic> m_Linha;
    Ref<Label> m_TextoDoTitulo;
    Ref<Label> m_TextoDoValor;
    Ref<Label> m_TextoExtra;
    Ref<SoundSource> m_Som;
    RoutineHandle m_Rodando;
    RoutineHandle m_Esperando; ///< For the phone to be put away.
};

} // namespace KelsaTrabalhos
