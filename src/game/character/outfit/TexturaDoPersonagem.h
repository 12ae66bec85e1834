#pragma once

#include "engine/Prelude.h"

#include <map>

namespace engine {
class Material;
class Mesh;
class PropertySet;
class RenderTexture;
class Renderer;
class SkinnedMeshRenderer;
class Texture;
} // namespace engine

namespace KelsaPersonagem {

class CustomizacaoDoPersonagem;
class VestirAsPecas;

/// Lays the outfit's imported pictures over a character's renderers, through overrides that leave the shared
/// materials alone; and composes, on request, one finished texture of the body or of a piece.
class TexturaDoPersonagem {
public:
    using Roupa = CustomizacaoDoPersonagem;
    using AoFicarPronta = std::function<void(Asset<Texture>)>;

    static inline Static<Event<>> Mudou;

    static Ref<SkinnedMeshRenderer> RendererDoBase(const Ref<SceneObject>& modelo);
    static Ref<SkinnedMeshRenderer> RendererDoBase(const Ref<Transform>& modelo);
    static void VestirTudo(const Ref<SceneObject>& modelo, const Roupa* c);
    static void VestirVitrine(const Ref<SceneObject>& modelo);
    static void VestirComRoupa(const Ref<Renderer>& r, const Roupa* c);
    static void Vestir(const Ref<Renderer>& renderer);
    static void VestirPecas(const VestirAsPecas* pecas);
    static void VestirPeca(const Ref<Renderer>& pele, std::string_view recurso);
    static void VestirAcessorio(const Ref<Renderer>& r, std::string_view peca, const Roupa* c);
    static void Aplicar(const Ref<Renderer>& renderer, const Asset<Texture>& textura);
    /// The picture of an imported file, decoded once and kept; none when it is missing or does not decode.
    static Asset<Texture> Importada(std::string_view arquivo);
    static void SoltarImportadas(const Roupa* fica1, const Roupa* fica2);
    static void SoltarAsDaTela();
    /// After the outfit was saved: lets the composites go when it is original again, and tells every listener.
    static void AvisarQueMudou();
    /// The texture the player downloads to paint over, for a piece of the record.
    static Asset<Texture> TexturaParaBaixar(const Roupa* c, std::string_view peca);
    static void Zerar();

    // The compositor.

    /// Draws one finished texture into its own target on the graphics chip and reads it back.
    class Compositor {
    public:
        explicit Compositor(int lado);
        ~Compositor();
        Compositor(const Compositor&) = delete;
        Compositor& operator=(const Compositor&) = delete;

        bool Pronto() const;
        Asset<Texture> Importada(std::string_view arquivo) const;
        /// Loads the outfit's pictures for those pieces (all when none are named), a frame at a time.
        Routine Preparar(const Roupa* c, std::vector<std::string> pecas);
        void Desenhar(const Roupa* c, bool deBermuda);
        void Desenhar(const Roupa* c);
        void DesenharPeca(const Roupa* c, std::string_view recurso, const Asset<Texture>& baseDaPeca,
                          const Asset<Texture>& mascara, const Asset<RenderTexture>& destino);
        Asset<Texture> BaseDaPeca(const Roupa* c, std::string_view recurso, const Asset<Texture>& original) const;
        /// Reads the target back into a compressed texture; `bruto` gets the compressed bytes.
        Asset<Texture> Assar(std::vector<std::uint8_t>& bruto);
        void Dispose();

        const Asset<RenderTexture>& Rt() const { return m_Rt; }
        void SetRt(Asset<RenderTexture> rt) { m_Rt = std::move(rt); }

    private:
        void Desenho(const Roupa* c, std::string_view recurso, const Asset<Texture>& base,
                     const Asset<Texture>& mascara, const Asset<RenderTexture>& destino, bool deBermuda);

        std::map<std::string, Asset<Texture>> m_Texturas;
        std::array<Vec4, 8> m_Cores{};
        std::array<float, 8> m_Referencia{};
        std::array<float, 32> m_PecaDaIlha{};
        std::array<float, 8> m_SlotDoGrupo{};
        std::array<std::string, 3> m_PecaDoSlot;
        bool m_Solto = false;
        Asset<RenderTexture> m_Rt;
    };

    static Asset<Texture> TexturaOriginal();
    static const char* PecaDoGrupo(std::string_view recurso, int grupo, bool deBermuda);
    static Asset<Texture> MascaraDaPeca(std::string_view recurso);
    static Asset<Texture> MascaraParaMontar(std::string_view recurso);
    static const char* RecursoParaBaixar(std::string_view peca);
    static Asset<Texture> OriginalDoRecurso(std::string_view recurso);
    static bool DesenharParaBaixar(Compositor* compositor, const Roupa* c, std::string_view peca);

    // Composite requests and their cache files.

    static constexpr std::string_view k_Cache = "textura.gpu";
    static constexpr std::array<char, 4> k_Assinatura = {'N', 'Q', '2', 'T'};
    static constexpr std::int32_t k_FormatoDoCache = 2;

    static constexpr std::array<std::string_view, 3> k_PecasDoCorpo = {"camiseta", "calca", "tenis"};
    static constexpr std::array<std::string_view, 3> k_PecasDoCorpoDeBermuda = {"camiseta", "bermuda", "tenis"};
    static constexpr std::array<std::string_view, 1> k_PecasDaJaqueta = {"jaqueta"};
    static constexpr std::array<std::string_view, 1> k_PecasDaBermuda = {"bermuda"};
    static constexpr std::array<std::string_view, 2> k_PecasDaBermudaChinelo = {"bermuda", "chinelo"};
    static constexpr std::array<std::string_view, 2> k_PecasDoChinelo = {"calca", "chinelo"};

    /// The finished texture of one separate piece.
    struct PecaPronta {
        Asset<Texture> Textura;
        std::uint32_t Assinatura = 0;
        bool Montando = false;
        std::shared_ptr<Roupa> Pedida;
        std::uint32_t AssinaturaPedida = 0;
        Asset<Texture> Original;
        Asset<Texture> Mascara;
        std::vector<AoFicarPronta> Esperando;
    };

    /// Runs the build routines, on a hidden object kept across scenes.
    class Rodador : public Behaviour {
    public:
        static Ref<Rodador> Instancia();
    };

    static int LadoFinal();
    static const Asset<Texture>& Pronta();
    static bool CorpoDeBermuda();
    static std::uint32_t AssinaturaDoCorpo(const Roupa* c, bool deBermuda);
    static std::uint32_t AssinaturaDaPeca(const Roupa& c, std::string_view recurso);
    static std::span<const std::string_view> PecasDaMalha(std::string_view recurso, bool deBermuda);
    static bool PintaPecas(const Roupa* c);
    static bool PrecisaMontar(const Roupa* c, std::string_view recurso);
    static std::string ArquivoDaPeca(std::string_view recurso);
    static Asset<Texture> OriginalDaPeca(const Ref<Renderer>& pele);
    static void Configurar(Texture& t);
    static void Pedir(const Roupa& c, AoFicarPronta fim);
    static void PedirPeca(const Roupa& c, std::string_view recurso, Asset<Texture> original, Asset<Texture> mascara,
                          AoFicarPronta fim);
    static void Guardar(PecaPronta& p, Asset<Texture> t, std::uint32_t assinatura);
    static void Adotar(Asset<Texture> pronta, const Roupa* c);
    static void Soltar();
    static void SoltarParaProva();
    static void SoltarPecas();
    static Asset<Texture> LerCache(std::string_view arquivo, std::uint32_t assinatura);
    static void GravarCache(std::string_view arquivo, std::uint32_t assinatura, const Texture& t,
                            std::vector<std::uint8_t> bruto);

private:
    static void ZerarComposicao();
    static Routine MontarCorpo();
    static Routine MontarPeca(std::string recurso);
};

} // namespace KelsaPersonagem
