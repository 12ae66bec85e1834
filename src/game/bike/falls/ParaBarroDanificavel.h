#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"
#include "engine/render/PropertySet.h"

#include <set>

namespace engine {
class Collider;
class Material;
class Mesh;
class MeshRenderer;
class RigidBody;
class Renderer;
class Shader;
class SoundClip;
class Texture;
} // namespace engine

namespace Brivo_Pro {
class BrivoBikeController;
struct BikeReferences;
} // namespace Brivo_Pro

namespace KelsaBikeIntegration {

class EfeitosDaRaspada;
class LqmBikeDriveSource;
class PoolDeLascas;
class RastrosDaRaspada;
class TomboDaMoto;

/// A bike's rear fender, which a wheelie held too high presses on the road: it sets the wheelie's ceiling, bends,
/// breaks off in steps and tears off, and then the rear fairing takes over and is ground away. It also judges when
/// a scrape ends in a crash.
class ParaBarroDanificavel : public Behaviour {
public:
    static constexpr int kOrder = 14900; // After the controller and the rider's animator, before the bridge.

    static constexpr const char* NomeDoShader = "Kelsa/Moto/Para-barro com Dano";
    static constexpr const char* NomeDoShaderDasParticulas = "Kelsa/Moto/Particula da Raspada";
    static constexpr const char* NomeDoShaderDoRastro = "Kelsa/Moto/Rastro da Raspada";

    /// A further fairing that wears or falls with the main one.
    struct OutraCarenagem {
        Ref<MeshRenderer> renderer;
        float angulo = 0;          ///< Wheelie angle at which it starts to touch; 0 or less: not measured.
        bool comecaOApoio = false; ///< Its angle counts for where the fairing's support begins.
        std::vector<Vec4> contatos;
        bool tampar = true;
        float caiDepoisDe = 0;
        bool costasInteiras = false;
        float ritmoDoDesgaste = 1;
    };
    /// One column of the cap that closes the worn fairing.
    struct ColunaDaTampa {
        float u = 0;
        int trechos = 0;
        Vec2 a, b;
        float e = math::kNaN;
    };
    /// The box under the seat, in the fairing's space times its scale, where a cut shows foam.
    struct ZonaDaEspumaNaCarenagem {
        Vec4 basePlano; ///< Normal toward the bike's up, and the offset of the seat base.
        Vec4 adiante;   ///< Forward axis, and the zone's centre along it.
        Vec4 deLado;    ///< Sideways axis, and the zone's centre along it.
        Vec4 medidas;   ///< Half length forward, half width sideways.
        bool Contem(Vec3 p, float folgaAbaixoDaBase) const;
    };
    /// One cut of the fairing while its cap table is measured: outline segments (uA, vA, uB, vB) and their flags.
    struct Secao {
        float angulo = 0;
        bool emBaixo = false;
        std::vector<Vec4> segmentos;
        std::vector<bool> vidro;
        std::vector<bool> banco;
        std::vector<Vec4> colunas;
        std::vector<float> fundos;
    };

    // The damaged look, which the engine guard's wear borrows; an empty shader takes the game's own.
    Asset<Shader> shaderDeDano;
    // How a scrape looks and sounds; empty shaders and clips take the game's own.
    Asset<Shader> shaderDasParticulas;
    Asset<Shader> shaderDoRastro;
    Ref<SceneObject> modeloDasLascas;
    Asset<SoundClip> somDaQuebra;
    Asset<SoundClip> somDeRaspar;

    bool limitarGrau = true;
    float anguloDoResto = 0;
    Vec3 pontoDoResto;
    float metrosParaArrancar = 60;
    float anguloDaCarenagem = 0;
    Vec3 pontoDaCarenagem;
    float anguloDoCorpo = 0;
    Vec3 pontoDoCorpo;
    /// The fender body's box in its own unscaled space: the torn piece's collider.
    Bounds caixaDoCorpo{Vec3{0, -0.0008f, -0.0006f}, Vec3{0.0044f, 0.0024f, 0.0016f}};
    float vidaDoArrancado = 6;
    Ref<MeshRenderer> carenagem;
    bool rasparCarenagem = true;
    float anguloMaximoDaCarenagem = 117;
    float metrosParaGastarACarenagem = 250;
    float vezesMaisLentoNoBanco = 3;
    bool tamparBuracos = true;
    Color corDoMiolo{0.05f, 0.05f, 0.055f, 1};
    bool espumaDoBanco = true;
    Color corDaEspuma{0.93f, 0.76f, 0.3f, 1};
    /// Metres from the rear wheel, along the bike, to the back of the seat.
    float bancoAtras = -0.21f;
    float bancoNaFrente = 0.54f;
    float baseDoBancoAtras = 0.566f;
    float baseDoBancoNaFrente = 0.481f;
    float meiaLarguraDoBanco = 0.138f;
    bool espumaAteABase = false;
    std::vector<Asset<Material>> materiaisDoBanco;
    bool espumaSoNosMateriaisDoBanco = false;
    float grausEntreLascasDaCarenagem = 4;
    std::vector<Vec4> contatosDaCarenagem;
    int colunasDaTampa = 48;
    bool placaJusta = false;
    bool tamparVidro = true;
    int versaoDaPlacaJusta = 0;
    static constexpr int k_VersaoDaPlacaJusta = 2;
    std::vector<Vec4> tampaDaCarenagem;
    std::vector<float> espumaDaTampa;
    int versaoDaInstalacao = 0;
    float raioNaMedida = 0;
    bool eixoNoGrau = false;
    Vec3 rodaParadaNoPai;
    int versaoDoEixo = 0;
    static constexpr int k_VersaoDoEixo = 2;
    static constexpr int k_VersaoDaRodaParada = 2;

    bool podeCapotar = true;
    float segundosRaspandoParaCair = 1.7f;
    float folgaDoContato = 0.25f;
    float segundosAcelerandoRaspando = 0.3f;
    float gasQueContaComoAcelerar = 0.5f;
    float segundosDoFreioPerdendo = 0.2f;
    float folgaSobreAPuxadaComum = 10;
    float batidaQueDerrubaSempre = 140;
    bool maoNoAsfaltoRaspaSemCair = true;
    float segundosParadaEmpinada = 1;
    float velocidadeDeParada = 1;
    float grausAlemDoEquilibrioParada = 3;
    float segundosAcelerandoParaCapotar = 1.5f;
    float grausAlemDoEquilibrio = 30;
    float segundosDeTrasParaCapotar = 2.5f;
    float velocidadeQueSegura = 4.5f;
    float segundosParadaParaCapotar = 0.25f;
    float descerNaParede = 70;
    float descerAte = 20;
    float segundosDaParede = 0.6f;
    float batidaQueCapota = 140;
    float velocidadeDaCapotagem = 80;
    float torqueDaCapotagem = 320;
    float afastarOPiloto = 0.9f;

    Vec3 eixoDaPonta{0, -0.472f, -0.881f};
    float inicioDaPonta = 0.182f;
    float fimDaPonta = 0.4125f;
    Vec3 pontaNoObjeto{0, -0.3145f, -0.2972f};
    Vec3 direcaoDaDobra{0, 0.881f, -0.472f};
    float forcaDaDobra = 0.9f;
    float dobraAoRaspar = 0.25f;
    float amassado = 0.012f;
    float limiteDeQuebra = 0.2f;
    int numeroDeQuebras = 7;
    float corteMaximo = 1;
    float irregularidade = 0.18f;
    Color corDaBorda{0.55f, 0.55f, 0.55f, 0.8f};
    float forcaDoArranhao = 0.8f;
    Color corDoArranhao{0.5f, 0.5f, 0.5f, 1};
    Asset<Texture> texturaDeArranhao;
    LayerMask camadaDoChao = 1;
    float alcanceDoRaio = 0.06f;
    float grauMinimo = 45;
    float intervaloDeChecagem = 0.05f;
    float velocidadeMinimaKmh = 5;
    float danoPorMetro = 0.004f;
    float danoPorImpacto = 0.016f;
    float dano = 0;
    bool efeitos = true;
    bool raspadaNoResto = true;
    float volumeDoChiado = 0.25f;
    float volumeDoEstalo = 0.8f;
    bool deixarRastro = true;    ///< Scraping marks the road.
    float segundosDoRastro = 90; ///< How long a mark lasts.
    int segmentosDoRastro = 512;
    float larguraDoRastroDoParaBarro = 0.06f;
    float clareiaDoRastro = 1.9f;
    float escureceDoRastro = 0.55f;
    float forcaDoRastro = 0.85f;
    int jogosNoPool = 3;
    float vidaDasLascas = 4;
    float escalaDasLascas = 1.6f;
    int camadaDasLascas = 2;
    Vec2 uvDasLascas{0.4321f, 0.7254f};
    bool preaquecerLascas = true;
    static constexpr float k_Folga = 0.3f;
    static constexpr float k_MargemDoTeto = 0.75f;

    std::vector<OutraCarenagem> outrasCarenagens;
    bool trocaDePecaConserta = true;

    /// Touching the ground now.
    bool m_Encostado = false;
    /// Counts every change that shows; readers compare it with the value they saw last.
    int VersaoDoQueSeVe = 0;
    /// Paint handed to the chips of the fender.
    std::optional<PropertySet> BlocoDasLascas;
    bool PecaPresaCaiu = false; ///< The plate fixed to it fell.

    // Ceiling hit speeds of an ordinary throttle pull, by ceiling.
    static constexpr std::array<float, 7> k_TetosDaPuxada{72, 80, 85, 90, 95, 100, 105};
    static constexpr std::array<float, 7> k_BatidasDaPuxada{104, 109, 112, 117, 121, 123.5f, 125};
    static constexpr Vec4 k_ColunaVazia{1, -1, 1, -1};
    static constexpr float k_RecuoDaTampa = 0.007f;
    static constexpr float k_FolgaDaTampa = 0.003f;
    static constexpr float k_FolgaDaTampaJusta = 0.0015f;
    static constexpr float k_CelulaDaTampaJusta = 0.001f;
    static constexpr float k_PassoDaTampa = 0.5f;
    static constexpr int k_ColunasDaTampa = 48;
    static constexpr float k_EspumaMinima = 0.015f;
    static constexpr float k_EspumaMinimaNoBanco = 0.003f;
    static constexpr int k_RefinoDaTampaJusta = 3;
    static constexpr float k_ErroMedioDaTampaJusta = 0.004f;
    static constexpr float k_ErroMaximoDaTampaJusta = 0.01f;
    static constexpr float k_CordaDaCasca = 0.66f;
    static constexpr float k_PontaAteAVizinha = 0.045f;
    static constexpr int k_SeloDaFresta = 2;

    ParaBarroDanificavel();
    ParaBarroDanificavel(const ParaBarroDanificavel& outro);
    ~ParaBarroDanificavel();

    void onCreate();
    void onStart();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();
    void onLateUpdate();

    // What other systems read.
    float Dano() const { return dano; }
    bool Raspando() const { return m_Encostado; }
    bool Capotando() const { return m_Capotando; }
    bool Arrancado() const { return m_Arrancado; }
    /// Its renderer is off because the workshop took the part away.
    bool Tirado() const;
    bool ForaDaMoto() const;
    /// Scraped or torn enough that the workshop must mend it.
    bool PrecisaDeConserto() const;
    bool AlgumaOutraCaiu() const;
    /// Whether further fairing `i` fell off; false for an index out of the list.
    bool OutraCaida(int i) const;
    void AvisarQueMudou() { ++VersaoDoQueSeVe; }
    /// How close the current rest or scrape is to a crash, 0..1.
    float CargaDeCapotar() const { return math::max(m_Carga, m_Aviso); }
    /// The fender's own wheelie ceiling; infinite when none.
    float TetoDoGrau() const { return math::min(m_AnguloDaPontaDobrada, m_AnguloDoRestoAgora); }
    /// Whether a point in the world lies in the part that was scraped away.
    bool PontoRaspado(Vec3 ponto) const;
    /// As new: no wear, the plate back and torn pieces in place.
    void Reparar() { DefinirDano(0); }
    void DefinirDano(float valor);
    bool EhOutraCarenagem(const Renderer* r) const;
    float GastoDaCarenagem() const { return m_GastoDaCarenagem; }
    int Quebras() const { return m_Quebras; }
    float Corte() const { return m_Corte; }
    float Pressao() const { return m_Pressao; }
    float Desgaste() const { return m_Desgaste; }
    float Escala() const;

    static bool Danificavel(const Material* material);
    /// The rear axle: the rear wheel, or its parent with `noGrau`.
    static Vec3 EixoTraseiro(const Brivo_Pro::BrivoBikeController& moto, bool noGrau);
    /// The cut plane of a worn fairing, in its local space times its scale: N·q − W > 0 is ground away.
    static void BaseDoPlano(const Transform& carenagem, const Transform& wheelie, Vec3 eixoNoMundo, float raio,
                            float anguloGraus, Vec3& N, float& W, Vec3& o, Vec3& U, Vec3& V);
    /// The least wheelie angle at which a point `rel` from the rear axle, in the wheelie pivot's space, touches.
    static float AnguloDeContato(Vec3 rel, float raio);
    static float BatidaDaPuxadaComum(float teto);

    // The tip's geometry, in the fender frame.
    Vec3 PontaQueSobrou(float pressao) const;
    Vec3 Deformar(Vec3 pM, float pressao) const;
    Vec3 ParaOMundo(Vec3 pontoNoQuadro) const;
    Vec3 DoMundo(Vec3 mundo) const;
    float InicioDaCarenagem() const;
    float MaximoDaCarenagem() const;
    float AnguloDaCarenagemAgora() const;
    bool CarenagemNaFrente() const;
    bool ApoioNaCarenagem() const;
    float AnguloDoApoio() const;
    Vec3 PontoDoApoio() const;
    Vec3 PontoDoApoioDoCorpo() const;
    Vec3 PontoDaCarenagemAgora() const;
    bool TemOutrasCarenagens() const { return !outrasCarenagens.empty(); }
    Ref<Transform> Frente() const;
    float LarguraDoRastro() const;
    /// The cap table can close a worn fairing.
    bool TemTampa() const;
    int LinhasDaTampa() const;
    /// Whether the cap ran out of measured rows before the current angle.
    bool TampaCurta() const { return m_TampaCurta; }
    /// The cap closing the cut, once a wear step needed it.
    Ref<SceneObject> Tampa() const { return m_Tampa; }
    const std::vector<ColunaDaTampa>& ColunasDaTampa() const { return m_ColunasDaTampa; }
    bool EspumaEmBaixo() const { return m_EspumaEmBaixo; }

    // The cap tables: the fairing cut every half degree, in columns of at most two spans of v (lo, hi; lo > hi is
    // empty), with the seat foam's bottom of each column (9 for none).
    static std::vector<Vec4> TabelaDaTampa(const MeshRenderer* carenagem, const Transform* wheelie, Vec3 eixoNoMundo,
                                           float raio, float inicio, float fim, int cols, std::vector<float>& espuma,
                                           std::span<const Asset<Material>> doBanco, bool justa, bool tamparVidro);
    /// The same, read through a filled 1 mm grid of each cut, with cuts added where two rows disagree.
    static std::vector<Vec4> TabelaDaTampaJusta(const MeshRenderer* carenagem, const Transform* wheelie,
                                                Vec3 eixoNoMundo, float raio, float inicio, float fim, int cols,
                                                std::vector<float>& espuma, std::span<const Asset<Material>> doBanco,
                                                bool tamparVidro);
    static Vec2 NoPlano(std::span<const Vec3> vertices, std::span<const float> d, uint32_t i, uint32_t j, Vec3 o,
                        Vec3 U, Vec3 V);
    /// As `NoPlano`, always from the vertex on the cut side, so that two triangles sharing an edge agree exactly.
    static Vec2 NoPlanoSemOrdem(std::span<const Vec3> vertices, std::span<const float> d, uint32_t i, uint32_t j,
                                Vec3 o, Vec3 U, Vec3 V);
    static float FundoDoBancoNaColuna(std::span<const Vec4> segmentos, const std::vector<bool>& vidro,
                                      const std::vector<bool>& banco, float uq, bool emBaixo, bool pedeBanco,
                                      float minima, std::vector<float>& cruzamentos);
    /// The inside of an outline on a grid of nu by nv cells of `cel` from (uG, vG), its gaps closed.
    static std::vector<bool> CheioPeloContorno(std::span<const Vec4> segmentos, float uG, float vG, float cel, int nu,
                                               int nv);
    static void TirarOQueSoOVidroFecha(std::vector<bool>& cheio, std::span<const Vec4> segmentos,
                                       const std::vector<bool>& vidro, float uG, float vG, float cel, int nu, int nv);
    static int QuantosTrechos(Vec4 coluna);
    static Vec4 Colapsar(Vec4 coluna);
    static Vec4 Uniao(Vec4 coluna);
    static bool Cruzam(Vec2 I, Vec2 J) { return I.y >= J.x && I.x <= J.y; }
    float TopoDaColuna(Vec4 coluna) const;
    float TopoDaColuna(const ColunaDaTampa& coluna) const;
    static float LarguraOcupada(std::span<const Vec4> tabela, int linha, int porLinha);

    // The cap's pieces.
    static void Juntar(ColunaDaTampa& coluna, Vec2 deI, Vec2 deJ, float k);
    static bool MaisPerto(Vec2 I, const ColunaDaTampa& outra);
    float FundoDoBanco(const ColunaDaTampa& coluna, int indice, Vec2 trecho) const;
    void Faixa(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, float ua, float vaLo, float vaHi, float ub, float vbLo,
               float vbHi, float espuma);
    void Ligar(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, const ColunaDaTampa& a, int ia, const ColunaDaTampa& b,
               int jb);
    void LigarUmaVez(int& feitas, Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, const ColunaDaTampa& a, int ia,
                     const ColunaDaTampa& b, int jb);
    void Toco(Vec3 o, Vec3 U, Vec3 V, Vec3 N, float escala, const ColunaDaTampa& a, int ia, float uDaVizinha);
    bool CriarTampa();
    void DestruirTampa();
    Vec3 OrigemDaAlmofada() const;
    bool ZonaDaEspuma(ZonaDaEspumaNaCarenagem& zona) const;
    static bool FundoNaBaseDoBanco(const ZonaDaEspumaNaCarenagem& zona, Vec3 baseDaColuna, Vec3 V, float topo,
                                   float fundo, float& naBase);
    const std::vector<Vec3>& VerticesDaTampa() const { return m_VerticesDaTampa; }
    const std::vector<Vec2>& UVsDaTampa() const { return m_UVsDaTampa; }
    const std::vector<uint32_t>& TriangulosDaTampa() const { return m_TriangulosDaTampa; }
    /// Rebuilds the cap for the fairing's current angle.
    void AtualizarTampa();

    // Measuring, when the bike's template is built.
    /// The fender's tip, the rest of it and its body, from its own mesh.
    void MedirParaBarro(const Brivo_Pro::BrivoBikeController& moto);
    /// The piece among `pecas` that touches first in a wheelie becomes the fairing; its angle, or infinity.
    float MedirCarenagem(const Brivo_Pro::BrivoBikeController& moto, std::span<const Ref<MeshRenderer>> pecas,
                         Vec3& pontoNoMundo, std::string& deQuem);
    float MedirOutras(const Brivo_Pro::BrivoBikeController& moto, Vec3& pontoNoMundo, std::string& quem);
    float MaximoDaCarenagemMedido(const Brivo_Pro::BrivoBikeController& moto) const;
    /// The rear axle the fairing is cut about, from this bike's controller.
    Vec3 EixoDoCorte() const;
    static std::vector<Vec4> TabelaDaCarenagem(const MeshRenderer& peca, const Transform& roda, Vec3 eixo, float raio,
                                               float inicio, float fim);
    static float MenorAngulo(const MeshRenderer& peca, const Transform& roda, Vec3 eixo, float raio,
                             Vec3& pontoNoMundo);
    static bool EhRoda(const Transform& parte, const Brivo_Pro::BikeReferences& refs);
    static Vec3 PontoDaTabela(std::span<const Vec4> tabela, const Transform& t, float angulo);
    static float AlturaNoGrau(const Transform& roda, Vec3 eixo, float raio, Vec3 mundo, float c, float s);
    // The editor's measuring commands; a running game has no editor.
    void MedirPeloMenu() {}
    bool MedirPelaMalha(std::string& relatorio);
    bool MedirSoACarenagem(std::string& relatorio);
    bool MedirSoATampa(std::string& relatorio);
    bool PassarParaOEixoDoGrau(std::string& relatorio);

    /// Threshold of break `k`, and the cut after `k` breaks.
    float LimiarDaQuebra(int k) const;
    float CorteDe(int k) const;
    void SomarDano(float quanto);
    void Checar(float passo);
    /// Wears the fairing by that many metres of scraping.
    void GastarCarenagem(float metros);
    /// Tears the fender off, throwing its body away.
    void Arrancar();
    /// Adds just the damage that makes the next break.
    void TestarQuebra();

private:
    struct Vazio {};
    bool Presente(const Renderer* r) const;
    float Comprimento() const { return math::max(fimDaPonta - inicioDaPonta, 0.0001f); }
    Vec3 Eixo() const;
    Vec3 Dobra() const;
    Vec3 PontoNoMundoDoToque(bool naPonta) const;
    Vec3 Tras() const;

    // Damage, breaks and the materials.
    void ContarQuebras();
    void Quebrar();
    void EnviarDano();
    void EnviarPressao(bool noAlvo);
    void EnviarCorte();
    void AplicarParametros();
    void TrocarMateriais();
    static Asset<Material> MaterialDeDano(const Material& original, const Asset<Shader>& shader);
    Asset<Shader> ShaderDeDano() const;
    void ConferirPecasNaMoto();
    void Recolocar();
    void MedirOQueFaltaEmRuntime();
    void GarantirPool();
    void CriarEfeitos(SceneObject& raiz);
    void CriarRastros();
    void CriarPecaArrancada();
    static void CopiarBlocos(const Renderer& de, Renderer& para);
    void ZerarRaspada();

    // The ceiling and crashes.
    void AtualizarTeto();
    void OuvirBatidas();
    bool ChaoNaTraseira();
    float GasNaRoda() const;
    float LimiteDoGas() const { return gasQueContaComoAcelerar > 0 ? gasQueContaComoAcelerar : 0.5f; }
    void AvaliarCapotagem(float dt);
    bool AvaliarRaspada(float dt, float teto, bool apoiada);
    bool ContarParadaEmpinada(float dt, float w, float frente);
    void Capotar();
    bool TombarComPiloto();
    void SemearLado(Transform& lean, int sinal);
    void AfastarPiloto(Vec3 lado);
    bool SegurandoNaParede() const;
    float AnguloDaPontaNoPivo(float pressao, Vec3 eixo, const Transform& pivo, float raio) const;

    // Ground contact and wear.
    float RitmoDasOutras() const;
    void SoltarLascas(Vec3 ponto, bool doParaBarro);
    void AtualizarEfeitos();
    void AtualizarRastros();
    bool AcertoDoChao(Vec3 origem, float alcance, RayHit& achado);
    void JuntarColisores();

    // The fairing.
    bool TrocarCarenagem();
    void EnviarPlanoDaCarenagem();
    void DesfazerCarenagem();
    bool TabelaDaTampaPresente() const;
    /// What every scraped copy of a fairing's material gets; `frente` is the bike's forward in the fairing's space.
    void PrepararRaspada(Material& m, Vec3 frente) const;
    void EnviarZonaDaEspuma();
    void ConferirQuedaDasOutras(bool soEsconder);
    bool PontoDasOutras(float angulo, Vec3& ponto) const;
    void TrocarOutras(const Asset<Shader>& shader);
    void EnviarPlanoDasOutras();
    void DesfazerOutras();
    void SoltarOutra(int i, bool soEsconder);
    void RecolocarOutras();

    Ref<MeshRenderer> m_Renderer;
    std::vector<Asset<Material>> m_Originais;
    std::vector<Asset<Material>> m_Criados;
    Asset<Material> m_MaterialDasLascas;
    Ref<RigidBody> m_Corpo;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    Ref<SceneObject> m_RaizDaMoto;
    Ref<LqmBikeDriveSource> m_Ponte;
    bool m_NaParede = false;
    float m_TetoDaParede = math::kInfinity;
    Ref<TomboDaMoto> m_Tombo;
    float m_PressaoDaQueda = 0;
    Transient<std::vector<Ref<Collider>>> m_ColisoresDaMoto;
    Transient<std::unique_ptr<PoolDeLascas>> m_Pool;
    Transient<Ref<SceneObject>> m_ModeloGerado;
    Transient<std::vector<Asset<Mesh>>> m_MalhasGeradas;
    Transient<std::unique_ptr<EfeitosDaRaspada>> m_Efeitos;
    Transient<std::array<RayHit, 8>> m_Acertos;
    float m_DanoEnviado = -1;
    float m_PressaoEnviada = -1;
    float m_Pressao = 0;
    float m_PressaoAlvo = 0;
    float m_ProximaChecagem = 0;
    float m_UltimaChecagem = 0;
    int m_Quebras = 0;
    float m_Corte = 0;
    bool m_TetoSujo = true;
    float m_AnguloDaPontaReta = math::kInfinity;
    float m_AnguloDaPontaDobrada = math::kInfinity;
    float m_AnguloDoRestoAgora = math::kInfinity;
    float m_Rampa = 0;
    bool m_ParaBarroAlcanca = true;
    int m_Batidas = 0;
    float m_ProximoEstalo = 0;
    Transient<Ref<SceneObject>> m_Tampa;
    Transient<Asset<Mesh>> m_MalhaDaTampa;
    Transient<Asset<Material>> m_MaterialDaTampa;
    float m_AnguloDaTampa = -1;
    std::vector<ColunaDaTampa> m_ColunasDaTampa;
    bool m_EspumaEmBaixo = false;
    bool m_TampaCurta = false;
    std::vector<Vec3> m_VerticesDaTampa;
    std::vector<Vec3> m_NormaisDaTampa;
    std::vector<Vec2> m_UVsDaTampa;
    std::vector<uint32_t> m_TriangulosDaTampa;
    float m_GastoDaCarenagem = 0;
    std::vector<Asset<Material>> m_OriginaisDaCarenagem;
    std::vector<Asset<Material>> m_CriadosDaCarenagem;
    std::set<const Material*> m_CriadosDoBanco;
    bool m_CarenagemTrocada = false;
    float m_ProximaLascaDaCarenagem = 0;
    float m_Desgaste = 0;
    bool m_Arrancado = false;
    Transient<Ref<SceneObject>> m_PecaArrancada;
    float m_FimDaPeca = 0;
    float m_Carga = 0;
    bool m_Capotando = false;
    float m_InicioDaCapotagem = 0;
    float m_InicioDoApoio = -1;
    float m_VelocidadeAoApoiar = 0;
    float m_TempoRaspando = 0;
    float m_TempoAcelerando = 0;
    float m_TempoFreioPerdendo = 0;
    float m_TempoParadaEmpinada = 0;
    float m_TempoSemRaio = 0;
    float m_InicioDaRaspada = -1;
    float m_UltimoContato = 0;
    float m_TetoNoContato = 0;
    float m_KmhAoEncostar = 0, m_GasNaRaspada = 0, m_FreioNaRaspada = 0, m_MaiorBatida = 0, m_UltimaBatida = 0;
    float m_HoraDaUltimaBatida = -10;
    float m_Aviso = 0;
    bool m_EncostadoNoParaBarro = false;
    Vec3 m_PontoDoContato;
    Vec3 m_NormalDoContato = Vec3::up();
    float m_Velocidade = 0;
    Transient<std::unique_ptr<RastrosDaRaspada>> m_Rastros;
    int m_QuemRaspa = -1;
    std::vector<std::vector<Asset<Material>>> m_OriginaisDasOutras;
    std::vector<std::vector<Asset<Material>>> m_CriadosDasOutras;
    int m_PecasNaMoto = -1;
    std::vector<bool> m_OutrasCaidas;
    std::vector<Ref<SceneObject>> m_PecasDasOutras;
};

/// The number plate that rides on a fender: the first scrape or any damage throws a loose copy of it off, which
/// tumbles away, and it shows again once the fender is repaired.
class PlacaDoParaBarro : public Behaviour {
public:
    float vidaDaPlacaCaida = 6;
    float empurrao = 0.8f;

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onLateUpdate();

    /// The loose copy, once it was thrown.
    Ref<SceneObject> Copia() const { return m_Copia; }

private:
    void Soltar();
    void CriarCopia();

    Ref<ParaBarroDanificavel> m_ParaBarro;
    Ref<MeshRenderer> m_Renderer;
    Ref<RigidBody> m_CorpoDaMoto;
    Ref<SceneObject> m_RaizDaMoto;
    bool m_Caiu = false;
    Transient<Ref<SceneObject>> m_Copia;
    Ref<RigidBody> m_CorpoDaCopia;
    float m_FimDaCopia = 0;
    Transient<std::vector<Ref<Collider>>> m_ColisoresDaMoto;
};

} // namespace KelsaBikeIntegration
