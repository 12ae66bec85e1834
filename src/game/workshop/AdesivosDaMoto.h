#pragma once

#include "engine/Prelude.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"
#include "game/workshop/stickers/ProjecaoDeAdesivo.h"

#include <map>
#include <memory>
#include <optional>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class Texture;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class ParaBarroDanificavel;
} // namespace KelsaBikeIntegration

namespace KelsaVadarez {

class PecasDaMoto;
class TuningDoCarro;

/// Puts a vehicle's stickers on its body: each record of the vehicle's saved list is cut out of the body meshes as
/// seen from its view, and every piece becomes a small child of the renderer it lies on. It also knows what stickers
/// can lie on: the frame they are placed in, the body at rest, and the parts a sticker may be stuck to.
class AdesivosDaMoto : public Behaviour {
public:
    /// After the bike's rider bridge, so that the bars it turns are straightened while editing.
    static constexpr int kOrder = 15010;

    static constexpr int k_Maximo = 20;
    static constexpr int k_FilaBase = 2501;
    static constexpr int k_FilaMaior = 2591;
    static constexpr std::string_view k_Material = "KelsaVadarezAdesivo";
    static constexpr std::string_view k_NomeDoPedaco = "Adesivo (oficina)";
    static constexpr std::string_view k_NomeDaMalha = "Adesivo da oficina";
    static constexpr float k_Intervalo = 0.2f;
    /// A drift of the body from its measured rest below this changes nothing.
    static constexpr float k_Deriva = 0.005f;

    /// One sub-mesh that can take stickers.
    struct Alvo {
        Ref<engine::MeshRenderer> Renderer;
        Asset<engine::Mesh> Malha;
        int Submalha = 0;
        Ref<KelsaBikeIntegration::ParaBarroDanificavel> Esmeril;
        std::optional<std::string> PecaId; ///< The bike part this sub-mesh belongs to.
        std::string PecaNome;
    };

    /// One part offered to the player.
    struct PecaParaEscolher {
        std::string Chave;
        std::string Nome;
        bool Debaixo = false;
    };

    struct PedacoMontado {
        int Superficie = 0;
        Ref<SceneObject> Objeto;
        Ref<engine::MeshRenderer> Renderer;
        Asset<engine::Mesh> Malha;
        bool Cheio = false;
    };

    struct Montado {
        std::shared_ptr<AdesivoDaMoto> Dados;
        std::string Imagem;
        Asset<engine::Material> Material;
        Asset<engine::Texture> Textura;
        bool Pronto = false;
        std::string PecaUsada;
        std::vector<PedacoMontado> Pedacos;
    };

    /// Whether the renderer is one of the sticker pieces, which other systems skip.
    static bool EhAdesivo(const Renderer& renderer);
    static bool EhAdesivo(const SceneEntity& entidade);
    /// The bike's own, added when missing; null for null.
    static Ref<AdesivosDaMoto> De(Ref<PecasDaMoto> pecas);
    /// Finds or adds the sticker set on the car's object, linked to the car; null when there is none to be had.
    static Ref<AdesivosDaMoto> DoCarro(Ref<TuningDoCarro> carro);

    /// Raised when a piece object is created or a built sticker is removed.
    Event<> PedacosMudaram;

    void onCreate();
    void onDestroy();
    void onLateUpdate();

    // The set.

    /// The holder's saved list: the bike's configuration, else the car's; null without one.
    ListaDeAdesivos* Lista() const;
    /// Rebuilds the whole set from the list, one sticker a frame when `aosPoucos` and the vehicle is in the scene.
    void Montar(bool aosPoucos);
    /// Builds or refreshes one sticker; the triangles drawn on visible surfaces (0: it is off the body).
    int Atualizar(const std::shared_ptr<AdesivoDaMoto>& adesivo);
    /// Later stickers draw over earlier ones.
    void Camadas();
    void Desmontar(const AdesivoDaMoto* adesivo);
    /// Shows or hides every piece by whether its sticker is ready and the part under it shows.
    void AtualizarVisibilidade();
    void ComecarAEditar();
    void Esquecer();
    bool Editando() const { return m_Editando; }
    bool MontandoAosPoucos() const;
    Asset<engine::Texture> TexturaDe(const AdesivoDaMoto* adesivo) const;
    std::string PecaDe(const AdesivoDaMoto* adesivo) const;
    const Montado* MontadoDe(const AdesivoDaMoto* adesivo) const;
    /// Sticker pieces switched on now.
    int PedacosVisiveis() const;

    // What stickers lie on.

    void MedirORepouso();
    std::vector<std::unique_ptr<ProjecaoDeAdesivo::Superficie>>& Superficies();
    const std::vector<Alvo>& Alvos();
    void ConferirORepouso();
    void EndireitarGuidao();
    Ref<Transform> Quadro() const;
    Quat EixosNoQuadro() const { return Quat::identity(); }
    Bounds CaixaDaMoto() const;
    Rect LatariaNaVista(int vista);
    bool TemLataria();
    void PecasParaEscolher(const AdesivoDaMoto* adesivo, std::vector<PecaParaEscolher>& saida, int maximo);
    std::string NomeDaPecaDe(const AdesivoDaMoto* adesivo);
    bool CentroDaPeca(std::string_view chave, int vista, Vec2& centro);
    /// "Peça de baixo", "Peça da frente" and the like for a mesh island; a defined part's own name.
    static std::string NomeDe(const std::vector<std::unique_ptr<ProjecaoDeAdesivo::Superficie>>& superficies,
                              const ProjecaoDeAdesivo::PecaSob& peca, const Bounds& caixa);
    static std::string Numerar(std::string_view nome, std::map<std::string, int, std::less<>>& contador);

private:
    void Destruir(Montado& montado);
    PedacoMontado* PedacoDe(Montado& montado, int superficie);
    Asset<engine::Material> NovoMaterial();
    Routine MontarAosPoucos();
    bool SuperficieAparece(int indice) const;
    bool Esmerilhado(const PedacoMontado& pedaco) const;
    void SoltarSuperficies() {
        m_Superficies.clear();
        m_TemSuperficies = false;
    }
    void AcharAlvos();
    using MalhasLidas = ProjecaoDeAdesivo::MalhasLidas;
    std::unique_ptr<ProjecaoDeAdesivo::Superficie> Ler(const Alvo& alvo, int indice, MalhasLidas& lidas);
    Mat4 MundoParaQuadro() const;
    std::string CaminhoDe(const Transform& alvo) const;
    bool DentroDePersonagem(const Transform& alvo) const;

    Ref<PecasDaMoto> m_Pecas;
    Ref<TuningDoCarro> m_Carro;
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    Ref<Transform> m_Quadro;
    Ref<Transform> m_RodaDianteira;
    Ref<Transform> m_RodaTraseira;
    Mat4 m_MotoDoMundoNoAwake;
    bool m_Medido = false;
    Transient<std::map<Ref<Renderer>, Mat4>> m_Repouso;
    Transient<std::vector<Ref<Renderer>>> m_OrdemDoRepouso;
    Transient<std::vector<ProjecaoDeAdesivo::PecaSob>> m_UltimasPecas;
    const AdesivoDaMoto* m_DonoDasUltimas = nullptr;
    Bounds m_Caixa;
    bool m_TemCaixa = false;
    Transient<std::vector<Alvo>> m_Alvos;
    Transient<std::vector<std::unique_ptr<ProjecaoDeAdesivo::Superficie>>> m_Superficies;
    bool m_TemSuperficies = false;
    bool m_AlvosProntos = false;
    Transient<std::map<const AdesivoDaMoto*, Montado>> m_Montados;
    Transient<std::vector<const AdesivoDaMoto*>> m_Remover;
    RoutineHandle m_AosPoucos;
    bool m_Editando = false;
    float m_ConferirEm = 0;
};

} // namespace KelsaVadarez
