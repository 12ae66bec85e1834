/*
 * Combines a helmet picker, a sticker editor and helmet file handling in one UI component whose
 * parts share the same selection state. Configurar supplies the parent rectangle and the font, so
 * it has to come before Abrir, which builds the widgets the first time. The viewed helmet id,
 * paint id and sticker list are kept as members, and the picker, editor and share-file operations
 * all work on them. The editor is a mode inside the tab, entered with EntrarNosAdesivos and left
 * with SairDosAdesivos, with its own selected sticker, view and gesture state. Sticker changes and
 * their projection onto the showcase helmet are separate steps, linked by a pending flag.
 */
#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

#include <array>
#include <map>
#include <optional>
#include <set>

namespace engine {
// Forward declarations are enough here because these types appear just inside Ref, Asset, pointers
// or references. A source that calls their members must include their own headers.
class Button;
class Font;
class Graphic;
class Label;
class Picture;
class RawPicture;
class ScrollView;
class Slider;
class UiRect;
struct PointerEvent;
} // namespace engine

namespace KelsaPersonagem {
struct PacoteDeCapacete;
}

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

    // Channels run from 0 to 1 in red, green, blue, alpha order: 0.647 here is 165 out of 255. A
    // fourth value of 0, as in k_Nada, makes a colour fully transparent.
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
    // The step has to stay larger than k_Mini or neighbouring tiles overlap: 120 - 104 leaves a
    // gap of 16.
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
    // The id arrives by reference, so Ver(Vendo()) passes m_Vendo itself. Assigning that member
    // inside the call also changes the argument.
    void Ver(const std::string& id);
    void VerPintura(const std::string& pintura);
    bool EmUso(std::string_view id) const;
    void Avisar(std::string_view texto, Color cor);
    void Atualizar();
    void EscolherDono(Dono dono);
    void AoUsar();
    void AoTocarNaPeca(Parte parte);
    static Color T(Color cor);

    // The sticker editor: the helmet flat from one side, and the working list's stickers on it.
    using Adesivo = KelsaVadarez::AdesivoDaMoto;
    using Vista = KelsaVadarez::VistaDoAdesivo;
    // Nenhum is the resting state, and m_Gesto starts there. One value is held at a time, so
    // moving, pinching, resizing and turning by a handle exclude one another.
    enum class Gesto { Nenhum = 0, Fora = 1, Mover = 2, Pinca = 3, Tamanho = 4, Giro = 5 };

    // Sizes are fractions, not pixels. By the rule Prender keeps, a sticker of this size may have
    // its centre outside the helmet's box by at most 0.08 / 4 = 0.02.
    static constexpr float k_TamanhoNovo = 0.08f;
    // Spacing the projections limits their cost during a drag: one every 0.07 seconds is about 14
    // a second, where pointer moves can arrive far more often.
    static constexpr float k_RefazerACada = 0.07f;
    static constexpr float k_ZonaMorta = 10;
    // The length matches m_VistaFundo and m_VistaRotulo, so another view means growing all three
    // arrays. In UTF-8 the accented letter takes two bytes, so a byte count of these names is not
    // a letter count.
    static constexpr std::array<const char*, 5> k_NomesDasVistas{"DIREITA", "ESQUERDA", "FRENTE", "TRÁS", "CIMA"};

    void EntrarNosAdesivos();
    /// Projects what is due; stores nothing. Does nothing outside the editor.
    void SairDosAdesivos();
    void TrocarVista(Vista vista);
    void Selecionar(const std::shared_ptr<Adesivo>& adesivo);
    void AoNovoAdesivo();
    void CriarAdesivo(const std::string& imagem);
    void AoEspelhar();
    void AoOutroLado();
    void AoDuplicar();
    void AoApagarAdesivo();
    void AoTirarTodos();
    void AoMudarABarraDoTamanho(float valor);
    void AoMudarABarraDoGiro(float valor);
    void AoTocar(int papel, int fase, const PointerEvent& e);
    void MudouOAdesivo();
    void Recompor();
    void TerminarGesto();

    bool Editando() const { return m_Editando; }
    Vista VistaAtual() const { return m_Vista; }
    // Returns a reference to the member, so a caller that keeps it sees the next selection. Copy
    // the shared_ptr to hold on to one particular sticker.
    const std::shared_ptr<Adesivo>& AdesivoAtual() const { return m_AdesivoAtual; }
    Gesto GestoAtual() const { return m_Gesto; }
    bool ForaDoCapacete() const { return m_ForaDoCapacete; }
    bool RecomporPendente() const { return m_RecomporPendente; }
    std::string TextoDaNota() const;
    Ref<SceneObject> Moldura() const;
    Ref<SceneObject> NovoAdesivo() const { return m_NovoAdesivo; }
    /// The sticker's tile in the strip; null when it has none.
    Ref<SceneObject> MiniaturaDe(const std::shared_ptr<Adesivo>& adesivo) const;
    /// The sticker component of the showcase helmet; null without one.
    Ref<KelsaPersonagem::AdesivosDoCapacete> Decalques() const;

    static float Normalizar(float graus);
    static float Imantar(float graus, float folga);
    // This and TamanhoParaBarra must stay inverses. The slider sets the size through one and is
    // placed from the size through the other, so a mismatch would make the knob jump after an
    // edit.
    static float BarraParaTamanho(float valor);
    static float TamanhoParaBarra(float tamanho);
    /// Keeps the sticker's centre within a quarter of its size of the helmet's box on its side.
    void Prender(Adesivo& adesivo) const;
    Vec2 CentroDaVista() const;

    // The helmet files: paints, the texture to paint over, share files.
    void AoImportar();
    void BaixarTextura();
    void AoApagar();
    void AoExportar();
    void AoImportarArquivo();
    /// Puts a read share file on the tab as a copy not yet applied.
    void AplicarPacote(KelsaPersonagem::PacoteDeCapacete& pacote);
    bool Exportando() const { return m_Exportando; }
    bool AbrindoArquivo() const { return m_AbrindoArquivo; }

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
    // Keeps the widgets of one helmet row beside its id, so the row can be repainted for a new
    // selection without being rebuilt.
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
    // The colour is stored apart from the graphic, so a theme change can start again from the base
    // colour instead of from one already converted.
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

    // The tile shares ownership of its sticker, so a sticker taken off the list stays alive until
    // its tile is destroyed too.
    struct MiniaturaDeAdesivo {
        std::shared_ptr<KelsaVadarez::AdesivoDaMoto> Adesivo;
        Ref<Picture> Moldura;
        Ref<RawPicture> Imagem;
    };
    void MontarEditor(const Ref<Picture>& cartao);
    // Returns the slider and hands back the whole row through `raiz`, so that label and slider can
    // be shown or hidden together.
    Ref<Slider> LinhaDaBarra(std::string nome, const SceneEntity* pai, std::string_view rotulo, Vec2 posicao,
                             Ref<SceneObject>& raiz);
    void MontarMiniaturasDeAdesivos();
    void DestruirMiniaturasDeAdesivos();
    void AtualizarMiniaturasDeAdesivos();
    void AtualizarControlesDosAdesivos();
    void AtualizarMoldura();
    void AtualizarVistas();
    void SincronizarBarras(const Adesivo& adesivo);
    void AjeitarProporcoes();
    void AtualizarAdesivos();
    // Takes a raw pointer because this is a question of identity: it neither extends the sticker's
    // life nor needs a shared_ptr. Two stickers with equal values are still different entries.
    bool NaLista(const Adesivo* adesivo) const;
    bool NaVista(const Adesivo& adesivo) const;
    void Acrescentar(std::shared_ptr<Adesivo> adesivo);

    // The gestures.
    void ToqueNaArea(int fase, const PointerEvent& e);
    void ToqueNaAlca(int papel, int fase, const PointerEvent& e);
    void Rodinha(const PointerEvent& e);
    void UmDedo(int id, Vec2 tela);
    void DoisDedos();
    void Arrastou(int id);
    void UmDedoContinuando();
    void Soltou();
    bool Dentro(const Adesivo& adesivo, Vec2 p, float margem) const;
    std::shared_ptr<Adesivo> AdesivoEm(Vec2 p, float margem) const;
    void PegarDoisDedos(Vec2& p0, Vec2& p1) const;
    float Margem() const;

    void AbrirGuardado();
    // The path and the error arrive separately, so a choice that was cancelled, with no path and
    // no error, can be told from one that failed.
    void AoAbrirArquivo(std::optional<std::string> caminho, std::string erro);

    // Building helpers.
    Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Color cor);
    Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view texto, TextAlign alinhamento,
                     float tamanho, Color cor, Vec2 posicao, Vec2 tamanhoDoQuadro);
    // The action is held as a std::function. One that captures `this` may run only while the tab
    // is alive.
    Botao BotaoSimples(std::string nome, const SceneEntity* pai, std::string_view rotulo, std::function<void()> acao,
                       Vec2 posicao, Vec2 tamanho, Color fundo, Color corDoRotulo, float tamanhoDoTexto);
    static void Posicionar(UiRect& rt, Vec2 posicao, Vec2 tamanho);
    static void Esticar(UiRect& rt);
    static void Cores(Button& botao);
    // A template declared without a body, so its definition must be visible in the source that
    // uses it. Returning the same Ref type lets a creation call be wrapped in place.
    template <class G> Ref<G> Registrar(Ref<G> grafico, Color cor);

    Ref<UiRect> m_Aba;
    Asset<Font> m_Fonte;
    // Guards the one-time build. Until it is true, the widget references below are still empty.
    bool m_Montada = false;
    // Not owned, and null until it is set.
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
    // One button for each part that opens: visor, chin bar and goggles.
    std::array<Botao, 3> m_Pecas;
    Dono m_Dono = Dono::Piloto;
    std::array<Botao, 2> m_Donos;
    // The widgets that belong to one mode alone, for MostrarModo to switch. A new widget put in
    // neither list stays visible in both modes.
    std::vector<Ref<SceneObject>> m_SoNormal;
    std::vector<Ref<SceneObject>> m_SoAdesivos;
    Ref<SceneObject> m_BotaoAdesivos;
    Botao m_Exportar;
    Botao m_Importar;
    bool m_Editando = false;
    std::string m_Vendo;
    std::string m_PinturaVista;
    ListaDeAdesivos m_Adesivos;
    // A separate flag is needed because stickers are edited through shared pointers: moving one
    // leaves the list's pointers and length as they were, so comparing those would miss the
    // change.
    bool m_AdesivosMudaram = false;

    Vista m_Vista = Vista::Esquerda;
    std::array<Ref<Picture>, 5> m_VistaFundo;
    std::array<Ref<Label>, 5> m_VistaRotulo;
    Ref<UiRect> m_TrilhoDosAdesivos;
    Ref<ScrollView> m_RolagemDosAdesivos;
    std::vector<MiniaturaDeAdesivo> m_MiniaturasDeAdesivos;
    Ref<SceneObject> m_NovoAdesivo;
    Ref<Slider> m_BarraDoTamanho;
    Ref<Slider> m_BarraDoGiro;
    Ref<SceneObject> m_BarraDoTamanhoRaiz;
    Ref<SceneObject> m_BarraDoGiroRaiz;
    Botao m_Espelhar;
    Botao m_OutroLado;
    Botao m_Duplicar;
    Botao m_ApagarAdesivo;
    Botao m_TirarTodos;
    Ref<Label> m_NotaDosAdesivos;
    // Set while code moves the sliders to match a sticker, so that their change handlers do not
    // take it for user input and write a rounded value back.
    bool m_SincronizandoBarras = false;
    Ref<UiRect> m_Editor;
    Ref<UiRect> m_Moldura;
    std::shared_ptr<Adesivo> m_AdesivoAtual;
    // Marks a sticker change not yet projected. Leaving the editor has to settle it, or the
    // showcase would keep the older picture.
    bool m_RecomporPendente = false;
    float m_RecomporEm = 0;
    bool m_ForaDoCapacete = false;
    // Ordered by pointer address, so a sticker is held once and the iteration order means nothing.
    // Entries also keep their stickers alive until removed.
    std::set<std::shared_ptr<Adesivo>> m_SemProporcao;
    bool m_ImportandoAdesivo = false;

    Gesto m_Gesto = Gesto::Nenhum;
    // Fingers down, by pointer id. The map iterates in id order, so ids 7 and 3 come out as 3, 7
    // whichever landed first. A stable pair order keeps the angle between two fingers from
    // flipping by 180 degrees.
    std::map<int, Vec2> m_Dedos;
    int m_DedoPrincipal = 0;
    bool m_Moveu = false;
    Vec2 m_ToqueInicial;
    Vec2 m_Pega;
    // Size and turn as the gesture began. Working from these instead of from the last event keeps
    // snapping and rounding from adding up over many moves.
    float m_TamanhoNoInicio = 0;
    float m_GiroNoInicio = 0;
    // Starts at 1 because a pinch divides by it. With 100 at the start and 150 now, a size of 0.08
    // becomes 0.08 * 150 / 100 = 0.12.
    float m_DistanciaNoInicio = 1;
    float m_AnguloNoInicio = 0;

    // Each file operation has its own flag, so one being in progress says nothing about the
    // others.
    bool m_Importando = false;
    bool m_Exportando = false;
    bool m_AbrindoArquivo = false;
};

} // namespace KelsaMenu
