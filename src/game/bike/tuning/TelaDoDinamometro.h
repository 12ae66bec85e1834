#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Canvas;
class Font;
class Label;
class Picture;
class Texture;
} // namespace engine

namespace KelsaControles {
class BotaoDeToque;
}

namespace KelsaBikeIntegration {

class Dinamometro;
struct DadosDoDinamometro;

/// What the player sees of the dyno: the glass screen at the machine and the buttons over the game.
class TelaDoDinamometro : public Behaviour {
public:
    static Ref<TelaDoDinamometro> Criar(Ref<Transform> maquina, Ref<Dinamometro> dino);

    void Mostrar(std::string_view moto, const DadosDoDinamometro& dados);
    void Dormir();
    bool Dormindo() const;

    void Convidar();
    void Recado(std::string_view texto);
    void PedirOInicio();
    void Ajustando();
    void Armada();
    void Comecar();
    void AoVivo(float rpm, float kmh, float cv, float nm);
    void NoLimitador();
    void Descendo();
    void Resultado(const DadosDoDinamometro* dados);
    void Cancelada();
    void Marcha(int marcha);
    void ApagarOAviso();

    /// The on-screen throttle, 0..1; 0 while hidden.
    float Acelerador() const;
    /// Whether the throttle button went down in this or the previous frame; answers true once.
    bool ApertouAgora();

    static constexpr int k_Largura = 1632;
    static constexpr int k_Altura = 928;
    static constexpr float k_MetrosPorPixel = 0.002f;
    static constexpr Vec3 k_VidroNoDino{-0.14231f, -0.11936f, 0.1853f};
    static constexpr int k_LarguraDoGrafico = 520;
    static constexpr int k_AlturaDoGrafico = 350;

    void onUpdate();

    int MarchaAtual() const { return m_MarchaAtual; }
    bool Avisando() const { return m_NoLimitador; }
    const std::string& CurvaDesenhada() const { return m_CurvaDesenhada; }
    Ref<Label> Placar() const { return m_TextoDoPlacar; }
    Ref<Label> Dica() const { return m_Dica; }
    Ref<Label> Tabela() const { return m_Tabela; }
    Asset<Texture> Textura() const { return m_Textura; }

    /// The scoreboard's line for a record's result; empty when it has no curve.
    static std::string LinhaDoResultado(const DadosDoDinamometro& dados);
    static std::string TextoDaTabela(const DadosDoDinamometro* dados);

private:
    void Montar();
    void MontarOHud();
    void Escrever(const DadosDoDinamometro* dados);
    void Desenhar(const DadosDoDinamometro* dados);
    /// The scoreboard, unless the limiter warning shows or a run is measured.
    void NoPlacar(std::string_view texto, bool mesmoMedindo = false);
    bool Medindo() const;
    const DadosDoDinamometro* DadosDoDono() const;
    /// What SAIR does: the dyno lets the bike go, or without one the screen sleeps.
    void Sair();
    void Botao(std::string_view rotulo, Vec2 onde, Vec2 tamanho, Color cor, Callback<> acao);

    Ref<Dinamometro> m_Dino;
    Ref<Transform> m_Maquina;
    Asset<Font> m_Fonte;
    std::string m_NomeDaMoto;
    Ref<Canvas> m_Vidro;
    Ref<Label> m_Titulo, m_AoVivo, m_Tabela, m_Dica, m_EscalaX, m_EscalaY;
    Ref<Picture> m_Grafico;
    Asset<Texture> m_Textura;
    Ref<Canvas> m_Hud;
    Ref<Picture> m_PainelDoHud;
    Ref<Label> m_TextoDoRemap;
    std::array<Ref<Picture>, 3> m_Pipocos;
    Ref<Picture> m_Placar, m_FundoDoPlacar;
    Ref<Label> m_TextoDoPlacar;
    Ref<Picture> m_Acelerador;
    Ref<KelsaControles::BotaoDeToque> m_ToqueDoAcelerador;
    Ref<Picture> m_HaloDoGas;
    Ref<Label> m_AvisoNoGas;
    int m_MarchaAtual = 0;
    bool m_NoLimitador = false;
    std::string m_CurvaDesenhada;
    std::string m_Escrita;
};

} // namespace KelsaBikeIntegration
