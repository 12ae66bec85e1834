#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"
#include "game/workshop/stickers/ProjecaoDeAdesivo.h"

#include <map>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
} // namespace engine

namespace KelsaPersonagem {

class PecasDoCapacete;

/// The player's pictures stuck on a helmet: each owner keeps one list a model in the settings store, and this
/// component, on a built helmet, cuts each sticker out of the helmet's meshes with the workshop's projection. Every
/// piece is a small child of the surface it lies on; those over the visor draw after the glass.
class AdesivosDoCapacete : public Behaviour {
public:
    using Adesivo = KelsaVadarez::AdesivoDaMoto;
    using ListaDeAdesivos = KelsaVadarez::ListaDeAdesivos;
    using Projecao = KelsaVadarez::ProjecaoDeAdesivo;

    /// After the helmet's own late update, so that pieces follow what it showed and hid this frame.
    static constexpr int kOrder = 15280;

    static constexpr int k_Maximo = 12;
    static constexpr float k_Menor = 0.03f;
    static constexpr float k_Maior = 0.35f;
    static constexpr std::string_view k_NomeDoPedaco = "Adesivo (capacete)";
    static constexpr std::string_view k_NomeDaMalha = "Adesivo do capacete";
    static constexpr std::string_view k_Chave = "KelsaPersonagem.Capacete.Adesivos.";
    static constexpr std::string_view k_Material = "KelsaVadarezAdesivo";
    static constexpr int k_FilaBase = 2501;
    static constexpr int k_FilaSobreVidro = 3001;
    /// Positions past this share the last queue.
    static constexpr int k_UltimaCamada = 90;

    /// One helmet surface that can take stickers.
    struct Alvo {
        Ref<engine::MeshRenderer> Renderer;
        Asset<engine::Mesh> Malha;
        int32_t Submalha = 0;
        bool Vidro = false;
    };

    struct PedacoMontado {
        int Superficie = 0;
        Ref<SceneObject> Objeto;
        Ref<engine::MeshRenderer> Renderer;
        Asset<engine::Mesh> Malha;
        bool Cheio = false;
    };

    struct Montado {
        std::shared_ptr<Adesivo> Dados;
        std::string Imagem;
        Asset<engine::Material> Material;
        Asset<engine::Material> MaterialSobreVidro;
        Asset<engine::Texture> Textura;
        bool Pronto = false;
        std::vector<PedacoMontado> Pedacos;
    };

    static void NoBoot();

    // The stored lists.

    static std::string Chave(DonoDoCapacete dono, std::string_view modelo);
    /// After the record's own normalising: laid over every surface, sized for a helmet.
    static void Ajeitar(Adesivo& adesivo);
    /// The valid stored stickers in helmet form, at most 12; a list that does not read gives none, with a warning.
    static ListaDeAdesivos Ler(DonoDoCapacete dono, std::string_view modelo);
    static bool Tem(DonoDoCapacete dono, std::string_view modelo);
    /// Stores copies of the valid ones at once; none deletes the key.
    static void Gravar(DonoDoCapacete dono, std::string_view modelo, const ListaDeAdesivos& adesivos);
    /// What `Gravar` stores; empty when no sticker is valid.
    static std::string Json(const ListaDeAdesivos& adesivos);
    static ListaDeAdesivos Copiar(const ListaDeAdesivos& adesivos);
    /// Of every mesh of the helmet, sticker pieces left out, in the helmet's own space.
    static bool CaixaDoCapacete(const PecasDoCapacete* pecas, Bounds& caixa);
    static void Faixa(const Bounds& caixa, Vec3 eixo, float& menor, float& maior);
    /// Added when missing; null without a helmet.
    static Ref<AdesivosDoCapacete> De(Ref<PecasDoCapacete> pecas);
    /// Mounts the owner's stored stickers for the helmet's model; null, and nothing added, when there are none.
    static Ref<AdesivosDoCapacete> Instalar(Ref<PecasDoCapacete> pecas, DonoDoCapacete dono);
    static Ref<AdesivosDoCapacete> Instalar(PecasDoCapacete& pecas, DonoDoCapacete dono);

    void onDestroy();
    void onLateUpdate();

    /// Takes every sticker off, then mounts each valid one in order and draws them in that order.
    void Carregar(const ListaDeAdesivos& adesivos);
    /// Mounts a sticker or follows its placement and picture; the triangles it landed on.
    int Atualizar(const std::shared_ptr<Adesivo>& adesivo);
    /// With its texture at hand, as the editor's preview has it.
    int MontarComTextura(const std::shared_ptr<Adesivo>& adesivo, const Asset<engine::Texture>& textura);
    /// Later stickers of the list draw over earlier ones.
    void Camadas(const ListaDeAdesivos& ordem);
    void Desmontar(const Adesivo* adesivo);
    void DesmontarTodos();
    Asset<engine::Texture> TexturaDe(const Adesivo* adesivo) const;
    const Montado* MontadoDe(const Adesivo* adesivo) const;
    bool TemLataria();
    /// Pieces shown now.
    int PedacosVisiveis() const;

private:
    void AcharSuperficies();
    std::unique_ptr<Projecao::Superficie> LerSuperficie(const Alvo& alvo, int indice, Projecao::MalhasLidas& lidas);
    int Cortar(Montado& montado);
    PedacoMontado* PedacoDe(Montado& montado, int superficie);
    void AplicarTextura(Montado& montado, Asset<engine::Texture> textura);
    void Sincronizar();
    void Destruir(Montado& montado);
    static Asset<engine::Material> NovoMaterial(bool sobreVidro);

    Ref<PecasDoCapacete> m_Pecas;
    Transient<std::vector<Alvo>> m_Alvos;
    Transient<Projecao::Superficies> m_Superficies;
    bool m_TemSuperficies = false;
    Transient<std::map<const Adesivo*, Montado>> m_Montados;
    Transient<std::vector<const Adesivo*>> m_Ordem;
    uint32_t m_Geracao = 0;
};

} // namespace KelsaPersonagem
