#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <array>

namespace engine {
class Button;
class Font;
class Graphic;
class Label;
class Picture;
class RawPicture;
class ScrollView;
class UiRect;
} // namespace engine

namespace KelsaMenu {

class PreviaDeCapacete;

/// The helmets tab of the characters screen: for the rider and for the partner apart, which helmet and paint are
/// worn, looked at on a turning showcase whose visor, chin bar and goggles open. It works on a copy, stored only by
/// the main button; closing the tab, or viewing another helmet or owner, drops what was not applied.
class AbaDeCapacetes : public Behaviour {
public:
    using Catalogo = KelsaPersonagem::CatalogoDeCapacetes;
    using Dono = Catalogo::Dono;
    using Parte = Catalogo::Parte;
    using ListaDeAdesivos = KelsaPersonagem::AdesivosDoCapacete::ListaDeAdesivos;

    static constexpr Color k_Roxo{0.647f, 0.173f, 1, 1};
    static constexpr Color k_Cartao{1, 1, 1, 1};
    static constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
    static constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
    static constexpr Color k_Apagado{0.8f, 0.8f, 0.8f, 1};
    static constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
    static constexpr Color k_Laranja{1, 0.529f, 0.043f, 1};
    static constexpr Color k_Vermelho{0.86f, 0.18f, 0.18f, 1};
    static constexpr Color k_Azul{0.16f, 0.52f, 1, 1};
    static constexpr Color k_Nada{0, 0, 0, 0};

    static constexpr float k_Largura = 1490;
    static constexpr float k_Altura = 746;
    static constexpr float k_Vitrine3D = 430;
    static constexpr float k_Mini = 104;
    static constexpr float k_PassoMini = 120;
    static constexpr float k_MargemDeCima = 100;
    static constexpr float k_DuracaoDoAviso = 2.4f;

    /// Everything is built inside `aba`, on the first opening.
    void Configurar(Ref<UiRect> aba, Asset<Font> fonte);
    void Abrir();
    /// Drops what was not applied, and lets go of the showcase and the paints' pictures.
    void Fechar();
    void AplicarTema();
    bool Aberta() const;

    const KelsaPersonagem::ModeloDeCapacete* ModeloVisto() const;
    void Ver(const std::string& id);
    void VerPintura(const std::string& pintura);
    bool EmUso(std::string_view id) const;
    void Avisar(std::string_view texto, Color cor);
    void Atualizar();
    void EscolherDono(Dono dono);
    void AoUsar();
    void AoTocarNaPeca(Parte parte);
    static Color T(Color cor);

    // Reached from the tab's buttons; the sticker editor and the helmet files take them over.
    void AbrirAdesivos();
    void ImportarPintura();
    void BaixarTextura();
    void ApagarPintura();
    void Exportar();
    void ImportarArquivo();

    Dono DonoAtual() const { return m_Dono; }
    const std::string& Vendo() const { return m_Vendo; }
    const std::string& PinturaVista() const { return m_PinturaVista; }
    const ListaDeAdesivos& Adesivos() const { return m_Adesivos; }
    bool AdesivosMudaram() const { return m_AdesivosMudaram; }
    Ref<PreviaDeCapacete> Previa() const { return m_Previa; }
    /// The notice while it shows, else empty.
    std::string TextoDoAviso() const;
    std::string TextoDoPrincipal() const;
    std::string TextoVazio() const;
    /// The paint tiles, by paint id, in their order.
    std::vector<std::string> Pinturas() const;
    float LarguraDasPinturas() const;

    void onUpdate();
    void onDestroy();

private:
    struct Item {
        std::string Id;
        Ref<Picture> Fundo;
        Ref<Picture> Faixa;
        Ref<Label> Nome;
        Ref<Label> Descricao;
        Ref<Label> EmUso;
    };
    struct Miniatura {
        std::string Pintura;
        Ref<Picture> Moldura;
        Ref<SceneObject> Marca;
    };
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };
    struct Botao {
        Ref<Picture> Fundo;
        Ref<Button> Componente;
        Ref<Label> Rotulo;
    };

    void Montar();
    void MontarLista();
    void MontarVitrine();
    void MontarMiniaturas(const KelsaPersonagem::ModeloDeCapacete* modelo);
    void CarregarDecalques();
    void MostrarModo();
    void AtualizarDono();
    void AtualizarPecas();
    void PintarBotao(const Botao& botao, bool ligado);

    // Building helpers.
    Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Color cor);
    Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view texto, TextAlign alinhamento,
                     float tamanho, Color cor, Vec2 posicao, Vec2 tamanhoDoQuadro);
    Botao BotaoSimples(std::string nome, const SceneEntity* pai, std::string_view rotulo, std::function<void()> acao,
                       Vec2 posicao, Vec2 tamanho, Color fundo, Color corDoRotulo, float tamanhoDoTexto);
    static void Posicionar(UiRect& rt, Vec2 posicao, Vec2 tamanho);
    static void Esticar(UiRect& rt);
    static void Cores(Button& botao);
    template <class G> Ref<G> Registrar(Ref<G> grafico, Color cor);

    Ref<UiRect> m_Aba;
    Asset<Font> m_Fonte;
    bool m_Montada = false;
    const Catalogo* m_Catalogo = nullptr;
    std::vector<Item> m_Itens;
    std::vector<Neutro> m_Neutros;
    std::vector<Miniatura> m_Miniaturas;
    Ref<PreviaDeCapacete> m_Previa;
    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_Vazio;
    Ref<Label> m_Dica;
    Ref<Label> m_NomeGrande;
    Ref<Label> m_DescricaoGrande;
    Ref<Label> m_Aviso;
    float m_AvisoAte = 0;
    Ref<Button> m_Usar;
    Ref<Picture> m_UsarFundo;
    Ref<Label> m_UsarRotulo;
    Ref<UiRect> m_TrilhoDasPinturas;
    Ref<SceneObject> m_ImportarTile;
    Ref<SceneObject> m_BaixarTile;
    Ref<ScrollView> m_RolagemDasPinturas;
    Ref<SceneObject> m_Apagar;
    std::array<Botao, 3> m_Pecas;
    Dono m_Dono = Dono::Piloto;
    std::array<Botao, 2> m_Donos;
    std::vector<Ref<SceneObject>> m_SoNormal;
    std::vector<Ref<SceneObject>> m_SoAdesivos;
    Ref<SceneObject> m_BotaoAdesivos;
    Botao m_Exportar;
    Botao m_Importar;
    bool m_Editando = false;
    std::string m_Vendo;
    std::string m_PinturaVista;
    ListaDeAdesivos m_Adesivos;
    bool m_AdesivosMudaram = false;
};

} // namespace KelsaMenu
