#pragma once

#include "engine/Prelude.h"
#include "engine/math/Rng.h"
#include "engine/ui/Placement.h"
#include "game/boot/language/TradutorDeTextos.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Camera;
class Font;
class Label;
class Picture;
class RawPicture;
class Sprite;
class Texture;
class UiRect;
} // namespace engine

namespace KelsaDrone {

/// The drone's picture: its on-screen display (REC and the flight time, height, distance and speed, the keys, a
/// compass with the keys' bearings, the signal, markers over the keys in sight, a message line), the lost-signal
/// static and the landing and camera buttons. One is made at the first flight and reused.
class TelaDoDrone : public Behaviour {
public:
    static constexpr Color Branco{1, 1, 1, 0.92f};
    static constexpr Color Sombra{0, 0, 0, 0.55f};
    static constexpr Color Ouro{1, 0.78f, 0.25f, 1};
    static constexpr Color Vermelho{1, 0.25f, 0.25f, 1};
    static constexpr std::array<std::string_view, 8> Pontos{"N", "NE", "L", "SE", "S", "SO", "O", "NO"};
    static constexpr float LarguraDaBussola = 560;
    static constexpr float GrausVisiveis = 120;

    Callback<> AoPousar;
    Callback<> AoTrocarCamera;

    static Ref<TelaDoDrone> Criar();
    static void Registrar();
    void Mostrar(bool sim);
    void Pousando(bool sim);
    void Avisar(std::string_view texto, float segundos);
    void SinalPerdido(bool sim);
    void Atualizar(const std::vector<Vec3>* chaves, const std::vector<bool>* pegas, const Ref<Camera>& cam,
                   float tempoDeVoo, float altura, float distancia, float kmh, float sinal, float rumo, Vec3 posicao);

    // What the display reads now, for the tests.
    const Ref<Label>& Rec() const { return m_Rec; }
    const Ref<Label>& Telemetria() const { return m_Telemetria; }
    const Ref<Label>& Chaves() const { return m_Chaves; }
    const Ref<Label>& AvisoAtual() const { return m_Aviso; }
    const Ref<Picture>& Barra(int i) const { return m_Barras[static_cast<std::size_t>(i)]; }
    const std::vector<Ref<Picture>>& Marcas() const { return m_Marcas; }
    const std::vector<Ref<Label>>& Letras() const { return m_Letras; }
    const std::vector<Ref<UiRect>>& Alvos() const { return m_Alvos; }
    const std::vector<Ref<Label>>& DistanciaDosAlvos() const { return m_DistanciaDosAlvos; }
    bool EstaPousando() const { return m_Pousando; }
    const Ref<SceneObject>& Perdido() const { return m_Perdido; }

    /// "REC mm:ss", "1.5 km" and the like.
    static std::string TextoDoTempo(float tempoDeVoo);
    static std::string TextoDaDistancia(float metros);
    /// Lit bars, 0..5.
    static int BarrasAcesas(float sinal);

    void onLateUpdate();

private:
    void Montar();
    void Colocar(const SceneEntity* item, float direcao, float rumo, float y, bool limitar);
    /// On a screen too narrow for it, the compass shrinks about its centre to clear the signal gauge.
    void EncaixarBussola();
    void Estatica();
    Ref<Label> Txt(std::string nome, const SceneEntity* pai, std::string_view texto, bool centrado, Asset<Font> fonte,
                   const Placement& lugar, float tamanho, Color cor);
    std::pair<Ref<Label>, Ref<Label>> Rotulo(const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, std::string_view texto,
                                             float tamanho_, Asset<Font> fonte);
    Ref<Button> BotaoNq2(std::string nome, const SceneEntity* pai, Asset<Sprite> figura, std::string_view cima,
                         std::string_view baixo, Asset<Font> fonte, Vec2 posicao);
    static Asset<Sprite> Circulo();

    static inline Static<Asset<Sprite>> s_Circulo;

    Ref<UiRect> m_Raiz, m_Bussola;
    Ref<Label> m_Rec, m_Telemetria, m_Chaves, m_Aviso, m_SemSinal, m_Bateu;
    Ref<Picture> m_Ponto;
    std::array<Ref<Picture>, 5> m_Barras;
    Ref<UiRect> m_AlvosRaiz;
    std::vector<Ref<UiRect>> m_Alvos;
    std::vector<Ref<Label>> m_DistanciaDosAlvos;
    std::vector<Ref<Picture>> m_Marcas;
    std::vector<Ref<Label>> m_Letras;
    std::vector<Ref<Picture>> m_Riscos;
    Ref<RawPicture> m_Estatica;
    Asset<Texture> m_Ruido;
    Rng m_Rand{5};
    Ref<SceneObject> m_Osd, m_Perdido;
    /// The compass letters are directions, not words: "L" is east, "O" west.
    KelsaIdioma::TradutorDeTextos::NoContexto m_PontosCardeais;
    float m_AvisoAte = 0;
    Ref<Button> m_Pousar, m_Camera;
    Ref<Picture> m_GlifoPousar;
    std::pair<Ref<Label>, Ref<Label>> m_PousarCima, m_PousarBaixo;
    Asset<Sprite> m_SpritePousar, m_SpriteCancelar;
    bool m_Pousando = false;
    // The numbers last written, so that a frame rewrites only the texts whose numbers changed.
    int m_SegundosEscritos = -1;
    std::string m_TelemetriaEscrita;
    int m_ChavesEscritas = -1;
};

} // namespace KelsaDrone
