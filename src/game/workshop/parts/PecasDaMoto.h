#pragma once

#include "engine/Prelude.h"
#include "engine/render/PropertySet.h"
#include "game/workshop/parts/ConfiguracaoDaMoto.h"

namespace engine {
class Material;
class Renderer;
class Texture;
} // namespace engine

namespace KelsaVadarez {

class AdesivosDaMoto;

/// How a part takes paint.
enum class ModoDePintura : int32_t {
    Tinta = 0,    ///< Through the material's base colour and base map.
    Plastico = 1, ///< Through the bike shader's plastic-paint inputs.
};

/// One painted material slot.
struct AlvoDaPeca {
    Ref<engine::Renderer> Renderer;
    int32_t Material = 0;
};

/// One model that a part can be swapped for.
struct OpcaoDaPeca {
    std::string Id = "original";
    std::string Nome = "Original";
    std::vector<Ref<SceneObject>> Objetos; ///< Shown while it is chosen.
    std::string Nota;
    std::string RequerPeca; ///< Another part this option needs; empty for none.
    bool RequerRemovida = false;
    std::vector<std::string> RequerOpcoes;
    std::string Requisito; ///< The refusal's own text, when set.

    bool TemRequisito() const { return !RequerPeca.empty(); }
};

/// One customisable part of a bike.
struct PecaDaMoto {
    std::string Id = "tanque";
    std::string Nome = "Tanque";
    ModoDePintura Modo = ModoDePintura::Tinta;
    std::vector<AlvoDaPeca> Alvos;
    bool AceitaImagem = true;
    Rect RetanguloUV{0, 0, 1, 1}; ///< The part's area in its texture.
    bool Removivel = false;
    float LimiteDeBrilho = 0.06f;
    float LimiteDeSaturacao = 0.35f;
    float BrilhoDoPlastico = 0.012f;
    Vec3 CentroLocal;                   ///< Framing box centre, in the first renderer's space.
    float Tamanho = 0;                  ///< Framing box side; 0 measures the renderers instead.
    std::vector<Ref<Renderer>> Objetos; ///< Hidden whole when it is removed.
    bool SemPintura = false;
    std::vector<OpcaoDaPeca> Opcoes; ///< The first is the factory's.
    std::string ApoiadaEm;           ///< The part it rests on.

    bool TemOpcoes() const { return Opcoes.size() > 1; }
    /// -1 without options; 0 for an empty or unknown id.
    int IndiceDaOpcao(std::string_view id) const;
};

/// A bike's list of workshop parts, on its root object: what they are, and how its shared configuration looks on it.
class PecasDaMoto : public Behaviour {
public:
    struct Enfeite {
        std::string_view Id;
        std::string_view Nome;
        bool Pinta;
        std::vector<std::string_view> Nomes;
    };

    static constexpr std::string_view k_IdDoAdesivo = "adesivo";
    static const std::array<std::string_view, 22> k_OrdemDoMenu;
    static const std::array<Enfeite, 5> k_Enfeites;

    // Shader properties of the paint.
    static const PropertyId k_BaseMap, k_BaseMapST, k_BaseColor, k_Smoothness, k_Metallic, k_PinturaCor, k_PinturaFaixa,
        k_PinturaMapa, k_PinturaUsarMapa, k_PinturaCaixaMin, k_PinturaCaixaTam, k_PinturaLado, k_PinturaCima,
        k_PinturaSoImagem, k_PinturaAcabamento;

    std::string IdDaMoto; ///< The key of its record; the object's name when empty.
    std::vector<PecaDaMoto> Pecas;
    /// Ignores the stored customisation: a factory record of its own, no twins, never saved.
    bool SemCustomizacao = false;

    void onCreate();
    void onEnable();
    void onDisable();
    void onStart();
    void onDestroy();

    std::string Id() const;
    bool Comecou() const { return m_Comecou; }
    int VersaoDasPecas() const { return m_VersaoDasPecas; }
    void SetVersaoDasPecas(int versao) { m_VersaoDasPecas = versao; }
    static const std::vector<Ref<PecasDaMoto>>& Todas();

    // The part list.
    static std::vector<PecaDaMoto> Detectar(Ref<SceneObject> moto);
    static PecaDaMoto& Garantir(std::vector<PecaDaMoto>& lista, std::string_view id, std::string_view nome,
                                ModoDePintura modo);
    static PecaDaMoto* Procurar(std::vector<PecaDaMoto>& lista, std::string_view id);
    static const PecaDaMoto* Procurar(const std::vector<PecaDaMoto>& lista, std::string_view id);
    PecaDaMoto* Peca(std::string_view id);
    const PecaDaMoto* Peca(std::string_view id) const;
    static void Ordenar(std::vector<PecaDaMoto>& lista);
    static void OrdenarMenu(std::vector<PecaDaMoto>* lista);
    static bool TemAlvo(const PecaDaMoto& peca, const Ref<Renderer>& renderer, int slot);
    static bool Contem(const SceneObject& objeto, std::span<const std::string_view> fragmentos);
    static bool Sob(const SceneObject& objeto, std::string_view fragmento);
    static const Enfeite* EnfeiteRemovivel(const SceneObject& objeto);
    static bool Tingido(const Material& material);
    static bool Transparente(const Material& material);
    static bool EhNomeDeAdesivo(std::string_view nome);
    /// Mends an authored list in place; the notes say what changed.
    static std::vector<std::string> Corrigir(Ref<SceneObject> moto, std::vector<PecaDaMoto>& lista);
    static int CompletarAlvos(PecaDaMoto& peca);
    static std::set<Ref<Renderer>> RenderersUsados(const std::vector<PecaDaMoto>& lista);
    static Ref<Renderer> RendererDeReferencia(const PecaDaMoto& peca);
    void AdesivoDeFabrica();
    Ref<Transform> Referencial() const;
    Bounds CaixaNoMundo(const PecaDaMoto& peca) const;

    // Options, removal and requirements.
    int IndiceDaOpcao(const PecaDaMoto* peca);
    const OpcaoDaPeca* OpcaoAtual(std::string_view idDaPeca);
    bool PodeEscolher(const PecaDaMoto* peca, int indice, std::string& motivo);
    bool EscolherOpcao(const PecaDaMoto* peca, int indice);
    bool Atende(const ConfiguracaoDaMoto& config, const OpcaoDaPeca* opcao) const;
    static bool Aceita(const OpcaoDaPeca* opcao, const PecaDaMoto* necessaria, int indice, bool removida);
    std::string Motivo(const OpcaoDaPeca* opcao) const;
    bool SemApoio(const ConfiguracaoDaMoto& config, const PecaDaMoto& peca) const;
    std::string MotivoDoApoio(const PecaDaMoto& peca) const;
    bool PodeMudarRemocao(const PecaDaMoto* peca, bool removida, std::string& motivo);
    bool DefinirRemovida(const PecaDaMoto* peca, bool removida, std::string& motivo);
    /// Takes back what no longer meets its requirement or support; the lists get the parts and options taken.
    bool ConferirRequisitos(ConfiguracaoDaMoto& config, std::vector<std::string>* tiradas,
                            std::vector<std::optional<std::string>>* opcoesTiradas);
    bool ConferirRequisitos();
    /// Ids of the parts the last choice took back, and beside each the option taken, or none when it was removed.
    const std::vector<std::string>& TiradasPelaUltimaEscolha() const { return m_Tiradas; }
    const std::vector<std::optional<std::string>>& OpcoesTiradasPelaUltimaEscolha() const { return m_OpcoesTiradas; }
    void AtualizarRemocoes();
    void AplicarOpcao(const PecaDaMoto& peca, bool sempreAvisar);
    void AplicarOpcoes(bool sempreAvisar);
    bool EhCarenagem(const Ref<Renderer>& renderer) const;
    static Asset<Material> Invisivel();
    static bool EhMaterialDePecaTirada(const Material* material);
    std::vector<Asset<Material>> MateriaisOriginais(const Ref<Renderer>& renderer) const;

    // Paint.
    void Pintar(const PecaDaMoto& peca);
    void PintarCom(const PecaDaMoto& peca, const PinturaDaPeca& estado, Asset<Texture> imagem);
    void LimparPintura(const PecaDaMoto& peca);
    static bool PodeTerImagem(const PecaDaMoto* peca);
    Asset<Texture> Compor(std::string_view idDaPeca, const Asset<Texture>& imagem, Color cor);
    void CaixaDaProjecao(const Ref<Renderer>& renderer, Vec4& lado, Vec4& cima, Vec4& minimo, Vec4& tamanho) const;
    static void Acabamento(PropertySet& bloco, int acabamento);
    static Vec4 AcabamentoLisoMetal(int acabamento);
    static Vec4 Encaixe(Rect retangulo);
    static bool TemAlfa(const Asset<Texture>& imagem);
    static bool EhDoParaBarro(const Ref<Renderer>& renderer);

    // Life of the customisation.
    ConfiguracaoDaMoto& Config();
    PinturaDaPeca& Estado(const PecaDaMoto& peca);
    void Aplicar(const PecaDaMoto* peca);
    void AplicarTudo() { AplicarTudo(false); }
    void AplicarTudo(bool adesivosAosPoucos);
    void AplicarAqui(bool adesivosAosPoucos);
    void AplicarPecaAqui(const PecaDaMoto& peca);
    std::vector<Ref<PecasDaMoto>> Irmas() const;
    void Salvar();
    void Restaurar(bool salvar);
    void Descartar();
    void AplicarImportado(const ConfiguracaoDaMoto* importada, bool pintura, bool pecas, bool adesivos);
    Ref<AdesivosDaMoto> Adesivos();
    /// Forgets every bike's shared configuration; run once when the program loads.
    static void NoBoot();

private:
    ConfiguracaoDaMoto Carregada();
    void AvisarOuvintes(const PecaDaMoto& peca, const OpcaoDaPeca* opcao);

    Transient<bool> m_Comecou;
    int m_VersaoDasPecas = 0;
    Transient<std::shared_ptr<ConfiguracaoDaMoto>> m_ConfigDeFabrica;
    Ref<AdesivosDaMoto> m_Adesivos;
    std::vector<std::string> m_Tiradas;
    std::vector<std::optional<std::string>> m_OpcoesTiradas;
    Transient<std::map<Ref<Renderer>, std::vector<Asset<Material>>>> m_Originais;
    Transient<std::map<std::string, int, std::less<>>> m_OpcaoAplicada;
    Transient<std::map<std::string, Asset<Texture>, std::less<>>> m_Compostas;
    Transient<std::map<std::string, std::string, std::less<>>> m_ImagemPedida;
    Transient<PropertySet> m_Bloco;
};

} // namespace KelsaVadarez
