#pragma once

#include "game/jobs/gps/GradeDeNos.h"

class Qzt_Waypoint;

namespace KelsaMapa {

/// The road graph, made from the traffic lanes' waypoints. Every edge runs both ways, and costs seconds of travel.
/// Searches share its scratch space, and so allocate nothing.
class RedeDeRuas {
public:
    /// The active scene's, built on first use. Null without lanes. Not to be kept.
    static RedeDeRuas* Atual();
    /// The same, its landmarks left as they are: for where the roads lie, which they do not help to find.
    static RedeDeRuas* AtualSemOsMarcos();
    /// Builds it now, so that the first search does not stall. Its landmarks are left to `MedirUmMarcoSeFaltar`, one a
    /// frame once the loading screen has gone: all at once they made one of its longest frames. Until they are
    /// measured, searches find the same ways, only with less help.
    static void Aquecer();
    /// True when a landmark was left, and has been measured.
    static bool MedirUmMarcoSeFaltar();
    /// The scene's active waypoints; just after a build, without searching again.
    static std::vector<Ref<Qzt_Waypoint>> WaypointsLigados();

    // These two measure in the ground plane.
    static Vec3 ProjetarNoSegmento(Vec3 ponto, Vec3 a, Vec3 b);
    static float Horizontal(Vec3 a, Vec3 b) { return distance(a.xz(), b.xz()); }

    int Quantidade() const { return int(m_Pos.size()); }
    /// Searches rings of 35, 70, 140, 280 and 560 m, and no ring wider than `raioMaximo` but the first. When it finds
    /// nothing, `ponto` is `onde`.
    bool PontoMaisProximo(Vec3 onde, float raioMaximo, Vec3& ponto);
    /// Where a car pulls up for a place beside the street: the nearest point of a lane within `raioMaximo` (at most
    /// 35 m). When there is none, `ponto` is `onde`.
    bool BeiraDaRua(Vec3 onde, float raioMaximo, Vec3& ponto);
    /// The quickest way, as a simplified polyline. It includes an end only when that is beside the road.
    /// With `destinoSoNoPlano`, the destination's height is not trusted.
    bool Calcular(Vec3 origem, Vec3 destino, bool destinoSoNoPlano, std::vector<Vec3>& rota, float& segundos);

private:
    static constexpr float k_Celula = 40;
    static constexpr float k_VelocidadeMaxima = 33.333336f; ///< m/s. No edge is faster, so the search may assume it.

    /// Landmarks: the outermost node in each of so many directions.
    static constexpr size_t k_Marcos = 8;
    using PorMarco = std::array<float, k_Marcos>;

    struct Aresta {
        int De = 0;
        int Para = 0;
        float Custo = 0;
    };

    struct Candidato {
        int No = -1;
        float Distancia = 0; ///< Metres off the road, with height counting double.
    };

    /// A binary min-heap, in which a node may stand more than once.
    class Monte {
    public:
        Monte();
        void Por(int no, float chave);
        /// False, with node -1 and key 0, when empty.
        bool Tirar(int& no, float& chave);
        void Limpar() { m_Quantos = 0; }

    private:
        // Side by side, and grown together.
        std::vector<int> m_Nos;
        std::vector<float> m_Chaves;
        int m_Quantos = 0;
    };

    // Building.
    RedeDeRuas() = default;
    static std::unique_ptr<RedeDeRuas> Construir();
    static float Velocidade(const Qzt_Waypoint& waypoint);
    void Numerar(std::span<const Ref<Qzt_Waypoint>> waypoints);
    std::vector<Aresta> LigarPelasFaixas(std::span<const Ref<Qzt_Waypoint>> waypoints) const;
    std::vector<Vec2> Direcoes(std::span<const Aresta> arestas) const;
    void LigarPelaGeometria(std::span<const Ref<Qzt_Waypoint>> waypoints, std::vector<Aresta>& arestas) const;
    void Comprimir(std::span<const Aresta> arestas);
    void ReservarABusca();
    void MedirDosMarcos();
    /// False once every landmark is measured.
    bool MedirUmMarco();

    // Searching.
    std::optional<Candidato> Acesso(int no, Vec3 onde, bool soNoPlano, float raio) const;
    static void Inserir(std::vector<Candidato>& lista, Candidato novo, size_t limite);
    void Vizinhos(Vec3 onde, bool soNoPlano, float raioMaximo, std::vector<Candidato>& saida, size_t limite) const;
    void Acessos(Vec3 onde, bool soNoPlano, bool podeCortar, std::vector<Candidato>& saida);
    /// Away from the roads, the nearest lane may run behind the wall of the yard that the end lies in: then only the
    /// lanes that he could walk from to the end stay ends, while any does.
    void TirarOsFinsAtrasDeMuros(Vec3 destino);
    void NovoCarimbo();
    void MarcarOsFins();
    /// Never more than the seconds really left from that node.
    float Estimativa(int no) const;
    void Relaxar(int no, float custo, int pai);
    /// The best end node, or -1.
    int Buscar(float& segundos);
    /// Where the node's own edges pass closest to `destino`.
    Vec3 BeiraMaisPerta(int no, Vec3 destino) const;
    /// The search weighs the last stretch at walking pace, so it may stop a node or two short of the door, or on the
    /// street's far lane: rides on along the road while that comes nearer, ends where the road passes closest, and
    /// crosses to a nearer lane beside it.
    void SeguirAteOMaisPerto(int fim, Vec3 destino, std::vector<Vec3>& rota, float& segundos) const;
    static void Aparar(std::vector<Vec3>& rota);
    void Simplificar(std::vector<Vec3>& rota);

    std::vector<Vec3> m_Pos;
    std::vector<int> m_Faixa; ///< Each node's lane, numbered from 0.
    // Node i's edges are the entries from m_Inicio[i] up to m_Inicio[i + 1].
    std::vector<int> m_Inicio;
    std::vector<int> m_Para;
    std::vector<float> m_Custo;
    GradeDeNos m_Grade{k_Celula};
    std::vector<PorMarco> m_DosMarcos; ///< Seconds from each landmark to each node; 0 where there is no way.
    size_t m_MarcosMedidos = 0;
    bool m_SemMarcos = false; ///< While a landmark is measured, the search may lean only on the straight line.

    // A node's mark counts only while it equals the search's stamp, so nothing is cleared between searches.
    int m_Carimbo = 0;
    std::vector<int> m_Visto;
    std::vector<int> m_Fechou;
    std::vector<int> m_FimCarimbo;
    std::vector<float> m_G;
    std::vector<float> m_FimCusto;
    std::vector<int> m_Pai;
    Vec3 m_DestinoDaBusca;
    // The destination's time from each landmark, over all its candidates.
    PorMarco m_FimMaisCedo{};
    PorMarco m_FimMaisTarde{};
    Monte m_Aberta;
    std::vector<Candidato> m_Inicios;
    std::vector<Candidato> m_Fins;
    std::vector<Candidato> m_Livres;
    std::vector<Candidato> m_MelhorPorFaixa;
    std::vector<int> m_Caminho;
    std::vector<std::pair<int, int>> m_Trechos;
    std::vector<bool> m_Fica;
};

} // namespace KelsaMapa
