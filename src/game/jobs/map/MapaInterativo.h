#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Sprite;
class UiRect;
} // namespace engine

namespace KelsaMapa {
class IconesNoMapaGrande;
class LinhaDaRota;
} // namespace KelsaMapa

namespace KelsaTrabalhos {

/// The big city map: one finger pans it, two or the wheel zoom it, and a tap chooses a destination. It follows the
/// player until it is dragged. "Area" points are measured from the centre of its rectangle; "content" points from the
/// centre of the unzoomed square picture, whose side is `lado`.
class MapaInterativo : public Behaviour,
                       public PressListener,
                       public DragListener,
                       public WheelListener,
                       public ClickListener {
public:
    static constexpr float ZoomMinimo = 1;
    static constexpr float ZoomMaximo = 8;
    static constexpr float ZoomAoSeguir = 4;

    Callback<Vec3> AoEscolherDestino;

    /// Only the first call does anything. The pins are meshes, so `pino` is not used.
    void Montar(Asset<Sprite> mapa, Bounds limites, Asset<Sprite> pino, Asset<Sprite> circulo, Color corDoDestino);
    /// Follows the player again.
    void Recentralizar(bool deUmaVez);
    void DefinirAlvoDoServico(bool mostrar, Vec3 onde);
    /// Stops following, and fits the player, the route and the destination between the margins.
    void Enquadrar(std::span<const Vec3> rota, Vec3 destino, float margemDeCima, float margemDeBaixo);
    bool Seguindo() const { return m_Seguindo; }
    float Zoom() const { return m_Zoom; }

    Vec2 NoConteudo(Vec3 mundo, float lado) const;
    Vec2 NaArea(Vec2 noConteudo) const { return m_Pan + noConteudo * m_Zoom; }
    Vec2 NaAreaDoMundo(Vec3 mundo, float lado) const { return NaArea(NoConteudo(mundo, lado)); }

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onDrag(PointerEvent& evento) override;
    void onWheel(PointerEvent& evento) override;
    void onClick(PointerEvent& evento) override;
    void onLateUpdate();
    void onDisable();

private:
    float Lado() const;
    std::optional<Vec2> Toque(const PointerEvent& evento) const;
    void MarcarAPinca();
    /// The point of the map at `de` ends up at `para`.
    void AmpliarEm(Vec2 de, Vec2 para, float fator);
    void PararDeSeguir();
    void Seguir(Vec2 jogador);
    void PorPino(UiRect& pino, bool mostrar, Vec3 onde, float lado) const;
    void DesenharARota(float lado);

    Ref<UiRect> m_Area;
    Ref<UiRect> m_Conteudo;
    Ref<KelsaMapa::LinhaDaRota> m_Linha;
    Ref<UiRect> m_Jogador;
    Ref<UiRect> m_Seta;
    Ref<UiRect> m_PinoDoDestino;
    Ref<UiRect> m_PinoDoServico;
    Ref<KelsaMapa::IconesNoMapaGrande> m_Icones;
    Bounds m_Limites;
    bool m_TemLimites = false;

    float m_Zoom = ZoomAoSeguir;
    std::optional<float> m_ZoomAlvo;
    Vec2 m_Pan;
    bool m_Seguindo = true;
    bool m_CentrarDeUmaVez = false;

    std::map<int, Vec2> m_Dedos;
    bool m_GestoDeDoisDedos = false;
    float m_UltimaDistancia = 0;
    Vec2 m_UltimoMeio;

    bool m_MostrarServico = false;
    Vec3 m_Servico;

    // What the route was last drawn for.
    int m_VersaoDesenhada = -1;
    int m_SegmentoDesenhado = -1;
    float m_ZoomDesenhado = -1;
    float m_LadoDesenhado = -1;
    float m_ProximoDesenho = 0;
    std::vector<Vec2> m_Pontos;
};

} // namespace KelsaTrabalhos
