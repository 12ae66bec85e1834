#pragma once

#include "engine/Prelude.h"

namespace engine {
class Light;
class Material;
class Mesh;
class MeshRenderer;
class RigidBody;
struct MeshData;
struct RayHit;
} // namespace engine

namespace KelsaLuzes {

/// Baked ground under the lamps; see `PostesDeLuz::Assar`.
struct ChaoAssado : Resource {
    std::vector<uint8_t> bytes;
};

/// Every street lamp below its object, with no light for each: pools are merged into one mesh a cell of the town, and
/// glows and cones into one a larger cell, and a single real light follows the player.
class PostesDeLuz : public Behaviour {
public:
    static constexpr int kOrder = 20100;
    /// The marker at each lamp's head; its parent is the pole.
    static constexpr const char* NomeDoPontoDeLuz = "PontoDeLuz";
    static constexpr const char* ArquivoAssado = "PostesDeLuzAssado";
    /// The player's meshes are moved here while the real light shines on them.
    static constexpr int CamadaIluminavel = 24;

    Color m_Tom{1, 0.8f, 0.56f};
    float m_ForcaNoChao = 1.2f;
    float m_ForcaDaLampada = 1.3f;
    float m_ForcaDoCone = 0.04f;
    float m_ConeNaChuva = 0.5f;
    float m_RaioDaLampada = 0.55f;
    float m_ManchaAoLongo = 13;  ///< Half the length of a pool.
    float m_ManchaDeLado = 8.5f; ///< Half its width.
    float m_ManchaParaARua = 1;  ///< How far towards the street its middle lies.
    bool m_IluminarOJogador = true;
    float m_ForcaNoJogador = 0.8f;
    float m_ForcaNoVeiculo = 1.8f;
    bool m_IluminarNoTunel = true;
    float m_ForcaNoTunel = 1.3f;
    float m_RaioNoTunel = 15;
    Color m_TomDoTunel{1, 0.86f, 0.66f};
    bool m_IluminarNosInteriores = true;
    float m_ForcaNosInteriores = 1.2f;
    /// Of the settings above; old defaults are brought up to date on creation.
    int m_Versao = 0;

    bool Acesos() const { return m_Acesos; }
    /// How the ground was obtained, in a line.
    const std::string& Medicao() const { return m_Medicao; }
    /// Measures the ground finely, for the resource `ArquivoAssado`, which spares the measuring at start.
    std::vector<uint8_t> Assar(std::string& resumo);

    void onCreate() { Migrar(); }
    Routine onStart();
    void onLateUpdate();
    void onDisable();

private:
    /// A pool is a grid: columns along the street, rows across it.
    static constexpr int k_Colunas = 9;
    static constexpr int k_Linhas = 9;
    static constexpr int k_PorPoste = k_Colunas * k_Linhas;
    static constexpr float k_Busca = 32;
    /// Takes the eased night past every lamp's threshold.
    static constexpr float k_NoiteCheia = 1.42f;

    struct Lampada {
        Vec3 Lente;
        Vec3 Centro; ///< Of its pool, on the ground.
        Vec3 AoLongo;
        Vec3 ParaRua;
        float Limiar = 0; ///< Lamps come on one by one.
        float Variacao = 1;
        bool TemChao = false;
    };

    struct PontoDoChao {
        Vec3 posicao;
        float ganho = 0; ///< 0 where the lamp cannot see it.
        bool semChao = true;
    };

    struct LuzDeArea {
        Vec3 Centro, Frente, Direita, Cima;
        float MeiaLargura, MeiaAltura, Alcance, Peso;
        Color Cor;
    };

    /// Lights of one kind, added up at the player.
    struct Soma {
        float peso = 0;
        Vec3 direcao;
        Color cor;
    };

    enum class TipoDeFoco { APe, Moto, OutroVeiculo };

    struct Trocado {
        Ref<SceneObject> objeto;
        Ref<Transform> dono;
    };

    // PostesDeLuz.cpp
    static int64_t Chave(Vec3 ponto, float tamanho);
    static Color GanhoSuave(Color ganho);
    void Migrar();
    void JuntarLampadas();
    void AtualizarNoite(bool forcar);

    // Ground.cpp
    static Vec2 NaGrade(int indice);
    Vec3 PontoDaGrade(const Lampada& lampada, int indice) const;
    std::span<PontoDoChao> GradeDe(size_t lampada) { return {&m_Grade[lampada * k_PorPoste], k_PorPoste}; }
    void MedirOChao(int relevoAoLongo, int relevoDeLado);
    /// The same over a few frames, so that the city's first frame is not held for it.
    Routine MedirOChaoAosPoucos(int relevoAoLongo, int relevoDeLado, int quadros);
    struct Contagem;
    void MedirLampadas(size_t primeira, size_t fim, int relevoAoLongo, int relevoDeLado,
                       std::vector<Contagem>& contagens);
    Contagem MedirUma(size_t lampada, int relevoAoLongo, int relevoDeLado);
    void ResumirAMedicao(const std::vector<Contagem>& contagens);
    void Montar();
    void AcharCentro(Lampada& lampada) const;
    void Crescer(const Lampada& lampada, std::span<PontoDoChao> grade) const;
    static int CobrirORelevo(std::span<PontoDoChao> grade, int aoLongo, int deLado);
    bool CarregarOAssado();
    bool LerOAssado(std::span<const uint8_t> bytes);

    // Cells.cpp
    class Montagem;
    void MontarAsCelulas();
    /// What a cell draws: its fine grid, its coarse one, or from afar no pools and, at "Baixo", the far glow.
    enum class Grade { Fina, Grossa, Longe };
    /// A cell holds the pools of its lamps or their glows, each kind at its own size.
    struct Celula {
        Ref<MeshRenderer> renderer;
        Bounds caixa; ///< In the world; the cells never move.
        bool chao = false;
        Grade grade = Grade::Fina;
        bool reflexo = false; ///< Its glows' gleams on wet ground are drawn.
    };
    std::vector<Asset<Material>> MateriaisDaCelula(bool chao, Grade grade, bool reflexo) const;
    void SeguirAQualidade();

    // Focus.cpp
    void AtualizarFoco();
    void AtualizarSombra();
    void PassarParaACamadaIluminavel(Ref<Transform> raiz);
    void DevolverACamada(bool tudo);

    // RealLight.cpp
    void CriarALuzReal();
    void JuntarLuzesDoTunel();
    void JuntarLuzesDeArea();
    void BuscarPerto(Vec3 centro);
    bool TunelAtivo() const { return m_IluminarNoTunel && !m_LuzesDoTunel.empty(); }
    Soma SomaDoTunel(Vec3 centro) const;
    Soma SomaDosInteriores(Vec3 centro) const;
    Soma SomaDosPostes(Vec3 centro);
    void AtualizarLuzReal();
    void PosicionarLuz(Vec3 centro, Vec3 direcao, Color tom, float dt);

    /// The lamps that the puddles mirror.
    static constexpr size_t k_NaAgua = 4;
    /// The lamps that light the vehicles, as include/streetlamp.glsl takes them.
    static constexpr size_t k_NosVeiculos = 6;
    void MostrarNaAgua();
    void EsquecerNaAgua();

    std::vector<Lampada> m_Lampadas;
    std::vector<PontoDoChao> m_Grade; ///< Only until the meshes are built.
    std::string m_Medicao;
    std::vector<Celula> m_Celulas; ///< The pools' cells, then the glows'.
    Asset<Material> m_MaterialChao;
    Asset<Material> m_MaterialBrilho;
    float m_Noite = -1;
    bool m_Acesos = false;
    bool m_Montado = false; ///< The ground is measured and the cells are built.
    float m_ProximaNoite = 0;
    // What the materials were last given; negative forces the first write.
    Color m_UltimoChao{-1, -1, -1, -1};
    Color m_UltimoBrilho{-1, -1, -1, -1};
    Color m_UltimoCone{-1, -1, -1, -1};
    float m_UltimaNoiteNoMaterial = -1;

    Ref<Transform> m_Foco; ///< The player's vehicle, else the player.
    Ref<Transform> m_Personagem;
    Ref<RigidBody> m_CorpoDoFoco;
    Ref<Transform> m_RumoDoFoco;
    Ref<Transform> m_QuadrilDoPersonagem;
    TipoDeFoco m_TipoDoFoco = TipoDeFoco::APe;
    float m_ProximoFoco = 0;
    float m_ProximaCamada = 0;
    std::vector<Trocado> m_Trocados;

    Ref<Light> m_Luz;
    Vec3 m_DirecaoDaLuz = Vec3::up();
    float m_ForcaDaLuz = 0;
    std::unordered_map<int64_t, std::vector<int>> m_Busca;
    std::vector<int> m_Perto;
    float m_ProximaBusca = 0;
    float m_ProximaAgua = 0;
    std::vector<Vec3> m_LuzesDoTunel;
    Bounds m_CaixaDoTunel;
    std::vector<LuzDeArea> m_LuzesDeArea;
    Bounds m_CaixaDosInteriores;
};

} // namespace KelsaLuzes
