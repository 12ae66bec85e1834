#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"

namespace engine {
class Picture;
class UiRect;
} // namespace engine

namespace KelsaCelular {
class PinoDoMapa;
}

namespace KelsaDelivery {
class WaypointDaEntrega;
}

namespace KelsaMapa {

class LinhaDaRota;

/// Routes the player to one destination, his own or the job's, and draws the route and a needle on the minimap.
class GpsDoMapa : public Behaviour {
public:
    enum class Fonte { Nenhuma = 0, Jogador = 1, Trabalho = 2 };

    Color m_Cor{0.6f, 0.32f, 1, 1};
    Color m_CorDaBorda{0.22f, 0.06f, 0.45f, 1};
    // In the minimap's canvas units.
    float m_LarguraNoMinimapa = 5;
    float m_BordaNoMinimapa = 1.5f;
    Vec2 m_TamanhoDaAgulha{24, 34};

    float m_DistanciaDeChegada = 25;
    float m_DesvioParaRecalcular = 30;
    float m_TempoForaDaRota = 1.2f;
    float m_IntervaloEntreCalculos = 2;
    float m_VelocidadeMedia = 40; ///< km/h.

    /// Creates it when it is missing.
    static Ref<GpsDoMapa> Instancia();
    static Ref<GpsDoMapa> Existente();

    /// Holds until he arrives, or the job's waypoint changes. The point's height is not used.
    void DefinirDestino(Vec3 ponto);
    /// Only the player's own destination can be cancelled.
    void Cancelar();

    bool TemDestino() const { return m_Fonte != Fonte::Nenhuma; }
    Fonte FonteDoDestino() const { return m_Fonte; }
    Vec3 Destino() const { return m_Destino; }
    /// There is a line to draw.
    bool TemRota() const;
    /// In a tunnel.
    static bool SemSinal();
    /// The road ends short of the destination, and he has reached its end.
    bool NaUltimaMilha() const { return TemDestino() && m_UltimaMilha; }
    bool SemCaminho() const { return TemDestino() && m_UltimoFalhou && m_Rota.size() < 2; }
    float MetrosRestantes() const;
    float SegundosRestantes() const;

    /// Grows whenever the line to draw changes, other than by his progress along it.
    int Versao() const { return m_Versao; }
    /// He is between this point of the route and the next.
    int Segmento() const { return m_Segmento; }
    const std::vector<Vec3>& Rota() const { return m_Rota; }
    Color Cor() const { return m_Cor; }
    Color CorDaBorda() const { return m_CorDaBorda; }

    /// A world point on a map of `limites` that fills `area`.
    static Vec2 NoRetangulo(Rect area, const Bounds& limites, Vec3 ponto);
    /// Refills `pontos` with what is left of the route, on such a map.
    void PontosNoRetangulo(Rect area, const Bounds& limites, std::vector<Vec2>& pontos) const;

    Ref<UiRect> AgulhaDoMinimapa() const;
    void VestirAgulha(Asset<Sprite> icone, Color corDoPino, Color corDoIcone, float largura, float proporcao);
    void DespirAgulha();

    static void AoIniciar();
    /// Once the minimap has turned and zoomed for this frame.
    static void EndireitarAgulha();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    struct Vestido {
        Asset<Sprite> Icone;
        Color CorDoPino;
        Color CorDoIcone;
        float Largura = 0;
        float Proporcao = 0;
    };

    /// A circle in the coordinates of the minimap's picture.
    struct Janela {
        Vec2 Centro;
        float Raio = math::kInfinity;
    };

    /// What the minimap's line was last drawn for.
    struct Desenho {
        int Versao = -1;
        int Segmento = -1;
        Vec3 Projecao;
        float Escala = -1;
        Janela Recorte;
    };

    void Tick();
    void OlharOAlvoDoTrabalho();
    void Chegar();
    /// True while the road is of no more use.
    bool ConferirAUltimaMilha(Vec3 jogador, float ateODestino);
    void ConferirODesvio(Vec3 jogador);
    float Progredir(Vec3 jogador);
    void Recalcular();
    void TrocarDeDestino(Fonte fonte, Vec3 destino);
    static float AlturaDoChao(Vec3 ponto);

    bool LinhaNoMinimapa();
    void CriarAgulha();
    void AplicarVestido();
    void DesenharNoMinimapa();
    void DesenharALinha(const Bounds& limites);
    float EscalaDoMinimapa() const;
    std::optional<Janela> JanelaNaCidade() const;
    void Recortar(const Janela& recorte);

    Fonte m_Fonte = Fonte::Nenhuma;
    Vec3 m_Destino;
    Ref<KelsaDelivery::WaypointDaEntrega> m_Marca; ///< Of the player's own destination.
    std::vector<Vec3> m_Rota;
    int m_Segmento = 0;
    Vec3 m_Projecao;
    int m_Versao = 0;
    bool m_Chegou = false;
    bool m_UltimaMilha = false;
    bool m_UltimoFalhou = false;

    // Unscaled times.
    float m_ProximoTick = 0;
    float m_UltimoCalculo = -99;
    float m_ForaDesde = -1; ///< Negative while he is on the route.

    bool m_TinhaAlvoDoTrabalho = false;
    int m_VersaoDoAlvoDoTrabalho = -1;
    Vec3 m_AlvoDoTrabalho;

    Ref<LinhaDaRota> m_LinhaDoMinimapa;
    Ref<KelsaCelular::PinoDoMapa> m_Agulha;
    Ref<Picture> m_MapaDoMinimapa;
    Ref<UiRect> m_Janela;
    float m_ProcurarMinimapaEm = 0;
    std::optional<Vestido> m_Vestido;
    Desenho m_Desenhado;
    std::vector<Vec2> m_Pontos2D;
    std::vector<Vec2> m_RotaInteira2D;
    std::vector<int> m_Quebras;
};

} // namespace KelsaMapa
