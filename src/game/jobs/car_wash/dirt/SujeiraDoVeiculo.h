/*
 * Declares the Behaviour that holds a vehicle's washing state as parallel vectors, one entry per
 * grid cell, addressed through Indice. MedirASuperficie turns the parts' triangles into occupied
 * cells and normals, then marks the outside and the interior, and sets Pronta once the reach
 * routine has ended. VistasDeFora separately draws the layers from 14 directions and, where the
 * picture can be read back, fills m_Visto for the visibility queries. Both results reach the
 * overlay as flags on the entries of m_Fixas, applied through AtualizarACamada.
 */
#pragma once

#include "engine/Prelude.h"
#include "engine/render/RenderTexture.h"
#include "game/jobs/car_wash/Ferramenta.h"

#include <array>
#include <memory>

namespace engine {
class LodGroup;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class Shader;
class VolumeTexture;
struct LodLevel;
} // namespace engine
namespace KelsaBikeIntegration {
class ParaBarroDanificavel;
}
namespace KelsaVadarez {
class DesgasteDoProtetorDeMotor;
class PecasDaMoto;
} // namespace KelsaVadarez

namespace KelsaLavaRapido {

/// A vehicle's dirt: a grid of cubic cells over its parts, each with its dirt, foam, wetness and how long the foam
/// has acted, shown through an overlay layer on every part and washed cell by cell by the tools.
class SujeiraDoVeiculo : public Behaviour {
public:
    static constexpr int kOrder = 32000;

    static constexpr float TempoDeAgir = 15;
    static constexpr float SoAgua = 0.35f;
    static constexpr float Cobertura = 0.7f;
    static constexpr float k_Limpo = 0.12f;
    static constexpr float k_Seco = 0.12f;
    static constexpr float k_Espumado = 0.5f;
    static constexpr int k_MaximoDeCelulas = 16000;
    static constexpr std::string_view k_NomeDaCamada = "Sujeira (lava-rapido)";
    // The picture is split into 4 by 4 tiles of 256 pixels, one tile per view. VistoDeFora does
    // its pixel arithmetic with 1024 and 1023 written out, so those numbers must change together
    // with this one.
    static constexpr int k_LadoDasVistas = 1024;

    /// One overlay layer: a second renderer over a part, sharing its mesh.
    struct Camada {
        Ref<MeshRenderer> Render;
        Ref<SceneObject> Peca;
        Mat4 CaixaDaPeca{}; ///< The part's space to normalised grid coordinates, at the pose its dirt is fixed to.
        std::vector<Asset<Material>> Mats;
        // Set from the grid's interior marks by MarcarOLadoDeFora, independently of Escondida,
        // which comes from the rendered views.
        bool DeDentro = false;
        bool Escondida = false;
        Ref<MeshRenderer> Fonte;
        // The renderer holds its mesh here: the holders are the renderers themselves.
        Ref<MeshRenderer> FiltroDaFonte;
        // The outside views and the hidden-part test take their mesh from here, while Fonte
        // decides whether the part is in view.
        Ref<MeshRenderer> Filtro;
        bool Ligada = true;
        // Indexed by submesh and allowed to be shorter than the mesh's submesh count: a submesh
        // without an entry is drawn.
        std::vector<bool> SemPeca;
        std::vector<bool> ComDano;
        std::vector<const Material*> OrigemDoDano;
    };

    /// The 14 directions of the outside views, in the root's space.
    static const std::array<Vec3, 14> Direcoes;
    // When false, the bytes read back are released as soon as the hidden parts are marked.
    // VistasDasContadas then returns -1 and CentroDaCabine returns false, so this must be on
    // before the views run if those queries are needed.
    static inline Static<bool> GuardarAsVistas{false};

    // Levels and wash state.
    bool Pronta = false;
    bool Lavando = false;
    float Espumado = 0, Limpo = 0, Seco = 0, ComEspuma = 0, AgiuNaEspuma = 0, Qualidade = 0;
    float UltimaEspuma = -1;
    int PecasMantidas = 0;
    int PecasDeDentro = 0;
    // Becomes true at the end of VistasDeFora even if the readback failed or is unsupported, so it
    // does not promise that m_Visto has data. It stays false when the shader pass or a usable
    // format is missing.
    bool VistasProntas = false;
    // Names joined by commas for the log. Adding stops once the text passes 299 characters, so
    // QuantasEscondidas can be larger than the number of names here.
    std::string PecasEscondidas;
    int QuantasEscondidas = 0;

    SujeiraDoVeiculo() = default;
    SujeiraDoVeiculo(const SujeiraDoVeiculo& other);
    ~SujeiraDoVeiculo() override;

    static Ref<SujeiraDoVeiculo> Sujar(Ref<SceneObject> veiculo, float quantidade);
    static Ref<SujeiraDoVeiculo> SujarNoNivel(Ref<SceneObject> veiculo, float nivel);

    void DefinirNivel(float nivel);
    void SubirAte(float nivel);
    float NivelRestante() const;
    bool PecasVivas() const;
    void ComecarLavagem();
    void Fixar();
    bool Remontar();
    void SeguirAsPecas(bool procurarNovas);

    // Washing.
    int IndiceDe(Vec3 p) const;
    std::array<int, 3> Celula(Vec3 p) const;
    bool Cruzar(Vec3 o, Vec3 d, float& entrada, float& saida) const;
    bool Bater(Vec3 o, Vec3 d, float alcance, float& t) const;
    bool RaioBate(Vec3 origem, Vec3 direcao, float alcance, Vec3& ponto) const;
    static Vec2 NoRetangulo(float s, float ax, float az);
    void Raio(Vec3 o, Vec3 d, float limite);
    Routine MarcarOQueOJatoAlcanca();
    void MarcarACaixa(const Bounds& b, const Mat4& m, std::vector<int>& contagem);
    bool Aplicar(Ferramenta ferramenta, Vec3 bico, Vec3 direcao, float alcance, float dt, Vec3& ponto, Vec3& normal);
    float AgiuAgora(int i, float agora) const;
    void Contar();
    bool Completar();
    void Medir();
    void MedirAgora();
    void ForcarTudo(Ferramenta ferramenta);
    void Restos(float& sujeira, float& espuma, float& molhado, float& menorEspuma) const;
    void NoVeiculoTodo(float& limpo, float& seco) const;
    float SujeiraDaPeca(const SceneObject* peca) const;
    void Faltando(Ferramenta ferramenta, std::vector<Vec3>& pontos, std::vector<Vec3>& normais, int maximo) const;

    // Surface, outside and hidden cells.
    float VistasDasContadas() const;
    // On false, mundo still holds Centro() and celulas is 0, so a caller gets a usable point
    // either way.
    bool CentroDaCabine(Vec3& mundo, int& celulas) const;

    // Following the parts.
    void SeguirQuemMudou();
    void SeguirAPeca(int k);
    static void MandarACaixa(const Camada& c);
    bool TemPecaNova();
    static bool EhDoDano(const Material* m);

    // Queries.
    int Ocupadas() const { return m_Ocupadas; }
    int Contadas() const { return m_Contadas; }
    Ref<Transform> Raiz() const { return m_Raiz; }
    Vec3 MinimoLocal() const { return m_Min; }
    Vec3 TamanhoLocal() const { return m_Tam; }
    Vec3 Centro() const;
    std::string Grade() const;
    float CoberturaDaGrade() const;
    Bounds CaixaNoMundo() const;
    int CamadasDesenhadas() const;
    std::string FormatoDasVistas() const;
    bool VistasGuardadas() const { return !m_Visto.empty(); }
    int NX() const { return m_NX; }
    int NY() const { return m_NY; }
    int NZ() const { return m_NZ; }
    float Cel() const { return m_Cel; }
    bool TemEstado() const { return !m_S.empty(); }
    const std::vector<Camada>& Camadas() const { return m_Fixas; }
    /// Cell state, for the tests and the driver.
    float S(int i) const { return m_S[size_t(i)]; }
    float S0(int i) const { return m_S0[size_t(i)]; }
    float E(int i) const { return m_E[size_t(i)]; }
    float M(int i) const { return m_M[size_t(i)]; }
    float Base(int i) const { return m_Base[size_t(i)]; }
    bool Ocupada(int i) const { return m_Ocupada[size_t(i)]; }
    // Answers false for an index out of range and before the marks have been computed, unlike
    // Ocupada, which indexes directly.
    bool Interior(int i) const { return i >= 0 && size_t(i) < m_Interior.size() && m_Interior[size_t(i)]; }
    bool Conta(int i) const { return i >= 0 && size_t(i) < m_Conta.size() && m_Conta[size_t(i)]; }
    bool Apagada() const { return m_Apagada; }
    bool Medindo() const { return m_Medindo.isRunning(); }
    bool SoFora() const { return m_SoFora; }
    const Asset<VolumeTexture>& Textura() const { return m_Tex; }

    // Runs along x first, then y, then z. With NX = 10 and NY = 5, cell (2, 3, 1) is 2 + 10 * (3 +
    // 5 * 1) = 82, and 82 % 10, (82 / 10) % 5 and 82 / 50 give 2, 3 and 1 back. The coordinates
    // must be in range, as a larger x would land in the next row.
    int Indice(int x, int y, int z) const { return x + m_NX * (y + m_NY * z); }
    // A component near zero gives 1 instead of a huge or infinite value: 0.25 gives 4, but 1e-7
    // gives 1. Callers must therefore treat an axis with almost no direction separately.
    static float Inverso(float x) { return std::abs(x) < 1e-6f ? 1 : 1 / x; }
    static bool AVista(const Renderer* r);

    void onLateUpdate();
    void onDestroy();

private:
    bool Montar(float quantidade);
    void Desmontar();
    void AcharQuemMuda();
    void Candidatas(std::vector<Ref<MeshRenderer>>& saida) const;
    bool PecaQueVolta(const MeshRenderer& r) const;
    static bool PecaDeVerdade(const MeshRenderer& r);
    bool DeAlguem(const MeshRenderer& r) const;
    static Ref<Transform> AncestralComum(const std::vector<Ref<MeshRenderer>>& pecas, Ref<Transform> raiz);
    Ref<Transform> SemEscala(Ref<Transform> comum);
    void PorAsCamadas();
    std::vector<Asset<Material>> Materiais(const MeshRenderer& r, int quantos) const;
    void Prender(bool soQuemFicouNoLugar);
    Mat4 PoseNaRaiz(int k, const SceneObject* peca) const;
    Mat4 DaGrade() const;
    void Enviar();
    void AtualizarACamada(int k);
    void LimparEstado(int i);
    void MarcarMudou() { m_Mudou = true; }

    // Surface, outside and hidden cells.
    Routine MedirASuperficie();
    void MarcarOLadoDeFora();
    bool PecaDeDentro(const SceneObject& peca, const Mat4& m) const;
    void DesenharDeFora();
    Routine VistasDeFora();
    static std::optional<TextureFormat> EscolherOFormato();
    static void BaseDaVista(Vec3 d, Vec3& r, Vec3& u);
    float Guardado(int px, int py) const;
    bool VistoDeFora(Vec3 caixa, Vec3 normal, float sobe, float folgaEmMetros) const;
    void MarcarAsEscondidas();
    // Until m_Interior has one mark per cell of m_S, every cell counts as outside.
    bool DeFora(int i) const { return m_Interior.size() != m_S.size() || !m_Interior[size_t(i)]; }
    void PararAsRotinas();
    float AlcanceDaAgua(int i, float agora) const;

    // Grid.
    Ref<Transform> m_Raiz;
    int m_NX = 0, m_NY = 0, m_NZ = 0, m_N = 0;
    // Lowest corner and extent of the grid in the root's space. Normalised grid coordinates become
    // root coordinates by multiplying by m_Tam and adding m_Min.
    Vec3 m_Min, m_Tam;
    float m_Cel = 0;

    // Cells.
    std::vector<float> m_S, m_S0, m_E, m_M, m_EspumouEm, m_Agiu, m_Base;
    // m_Perto is true for an occupied cell and for its six face neighbours. It is the thickened
    // wall that stops the flood of outside air.
    std::vector<bool> m_Espumada, m_Enxaguada, m_Ocupada, m_Perto;
    // Holds a sum of triangle normals while the surface is being measured, and afterwards a unit
    // vector, or zero where the sum cancelled out.
    std::vector<Vec3> m_Normal;
    // Markings, kept while the grid stays the one they were computed for.
    std::vector<bool> m_Conta, m_ArDeFora, m_Fora, m_Interior;
    std::array<int, 3> m_GradeDasMarcas{};
    int m_Ocupadas = 0, m_Contadas = 0;

    // Texture and upload.
    Asset<VolumeTexture> m_Tex;
    std::vector<Color32> m_Px;
    bool m_Mudou = false;
    float m_ProximoEnvio = 0, m_ProximaMedida = 0;
    bool m_Apagada = false;

    // Overlay and parts.
    Asset<Material> m_Mat;
    std::vector<Ref<MeshRenderer>> m_Pecas;
    std::vector<Camada> m_Fixas;
    std::vector<Ref<SceneObject>> m_Camadas;
    std::unordered_set<Ref<MeshRenderer>> m_ComCamada;
    std::vector<std::pair<Ref<LodGroup>, std::vector<LodLevel>>> m_Lods;
    Ref<SceneObject> m_Referencia;
    float m_Semente = -1;
    Ref<KelsaVadarez::PecasDaMoto> m_Vadarez;
    int m_VersaoDaVadarez = 0;
    std::vector<Ref<KelsaBikeIntegration::ParaBarroDanificavel>> m_Raspadas;
    std::vector<int> m_VersoesDasRaspadas;
    std::vector<Ref<KelsaVadarez::DesgasteDoProtetorDeMotor>> m_Protetores;
    std::vector<int> m_VersoesDosProtetores;
    std::vector<int> m_DaRaspada;

    // Outside views and measuring.
    RoutineHandle m_Medindo;
    // Kept so that DesenharDeFora can stop a run in progress before it starts the next one.
    RoutineHandle m_Vendo;
    RoutineHandle m_Alcance;
    // Gate for the outside views: while false, DesenharDeFora does nothing.
    bool m_SoFora = false;
    // Created on the first run of VistasDeFora and reused by later ones. The routine also stops if
    // this becomes empty between frames.
    Asset<RenderTexture> m_Vistas;
    // Raw bytes of the view picture, row after row. Empty means no visibility data, and
    // VistoDeFora then reports everything as seen.
    std::vector<uint8_t> m_Visto;
    // Follows the format of m_Vistas: 2 for HalfSingle, 1 for Single, 4 for Rgba. It must be set
    // before Guardado reads m_Visto.
    int m_BytesPorPonto = 4;

    // Completion.
    bool m_EspumaCompleta = false, m_AguaCompleta = false, m_SecoCompleto = false;
    float m_LimpezaNaEntrega = -1;
};

} // namespace KelsaLavaRapido
