#pragma once

#include "engine/Prelude.h"
#include "engine/math/Shapes.h"
#include "engine/ui/TextStyle.h"
#include "game/workshop/stickers/AdesivoDaMoto.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Font;
class Graphic;
class GridLayout;
class Label;
class Picture;
class RawPicture;
class ScrollView;
class Slider;
class Sprite;
class Texture;
class UiRect;
struct PointerEvent;
} // namespace engine

namespace KelsaBikeIntegration {
class LqmBikeDriveSource;
class ParaBarroDanificavel;
} // namespace KelsaBikeIntegration

namespace KelsaVadarez {

class AdesivosDaMoto;
class CameraDaVadarez;
class PecasDaMoto;
class PortaMalas;
class TuningDoCarro;
class Vadarez;
struct ImagemDaVadarez;
struct PacoteDeCustomizacao;
struct PecaDaMoto;
struct PinturaDaPeca;

/// The whole workshop screen: a side panel over the framed vehicle, rebuilt page by page from code, the two round
/// buttons the service shows outside, and the sticker editor's overlay. Built at first use and kept.
///
/// One class, one file a concern: Frame.cpp and Widgets.cpp (frame, footer, saving, widget kit), CarPages.cpp,
/// BikePages.cpp, ModulePages.cpp, SharePages.cpp, StickerPages.cpp, StickerGestures.cpp, StickerImage.cpp.
class PainelDaVadarez : public Behaviour {
public:
    using Acao = std::function<void()>;

    enum class Pagina {
        Principal = 0,
        Rodas = 1,
        Pneus = 2,
        Tamanho = 3,
        Suspensao = 4,
        Cambagem = 5,
        Pintura = 6,
        Som = 7,
        MotoPrincipal = 8,
        MotoPeca = 9,
        MotoZevova = 10,
        MotoAdesivos = 11,
        MotoAdesivoImagem = 12,
        MotoImportar = 13,
    };
    enum class AbaDoSom { Caixa = 0, Falante = 1, Corneta = 2, Tweeter = 3, Acabamento = 4 };
    enum class AbaDaPeca { Cor = 0, Acabamento = 1, Imagem = 2 };
    enum class ConfirmacaoDoAdesivo { Nenhuma = 0, Apagar = 1, TirarTodos = 2 };
    enum class GestoDoAdesivo { Nenhum = 0, Mover = 1, Vista = 2, Pinca = 3, ZoomDaVista = 4, Tamanho = 5, Giro = 6 };

    static constexpr float k_Largura = 500;
    static constexpr float k_Margem = 20;
    static constexpr float k_Linha = 58;
    static constexpr float k_Espaco = 6;
    static constexpr Color k_Fundo{0.07f, 0.07f, 0.09f, 0.93f};
    static constexpr Color k_Botao{0.16f, 0.16f, 0.19f, 0.95f};
    static constexpr Color k_Destaque{0.2f, 0.45f, 0.75f, 0.98f};
    static constexpr Color k_Apagado{0.11f, 0.11f, 0.13f, 0.9f};
    static constexpr Color k_Texto{0.94f, 0.94f, 0.94f, 1};
    static constexpr Color k_TextoApagado{0.62f, 0.64f, 0.68f, 1};
    static constexpr Color k_Aviso{1, 0.72f, 0.3f, 1};
    static constexpr Color k_Verde{0.16f, 0.62f, 0.32f, 0.98f};
    static constexpr Color k_Vermelho{0.72f, 0.18f, 0.15f, 0.98f};
    static constexpr Color k_Laranja{0.95f, 0.52f, 0.1f, 0.94f};

    /// Share of the screen's width under the panel; the workshop camera keeps the vehicle clear of it.
    static inline float FatiaDaTela = 0.26f;

    // ---- Frame: called by the workshop service -------------------------------------------------------------------

    void Abrir(Ref<Vadarez> vadarez, Ref<TuningDoCarro> tuning, std::shared_ptr<PortaMalas> porta);
    void AbrirMoto(Ref<Vadarez> vadarez, Ref<PecasDaMoto> moto);
    void Fechar();
    void Esconder(bool esconder);
    void MostrarBotao(bool mostrar);
    void MostrarBotaoDoSom(bool mostrar, bool ligado);

    // ---- Frame: used by the pages ---------------------------------------------------------------------------------

    void Ir(Pagina pagina);
    Pagina PaginaInicial() const;
    bool TemVeiculo() const;
    void Redesenhar(bool doTopo = false);
    void Avisar(std::string_view texto, Color cor = k_TextoApagado, float segundos = 3);
    bool Pendente() const;
    void TirarFoto();
    void Descartar();
    void PedirSair();
    void SalvarComAnuncio();

    // What the screen shows, for the driver and the tests.
    bool Aberto() const { return m_Aberto; }
    bool Escondido() const { return m_Escondido; }
    /// A page just opened still ignores the click that opened it.
    bool IgnorandoCliques() const { return Time::real() < double(m_IgnorarCliquesAte); }
    Pagina PaginaAtual() const { return m_Pagina; }
    /// The footer note on show, or empty.
    std::string TextoDoAviso() const;
    /// Labels of the footer's buttons, left to right.
    std::vector<std::string> BotoesDoRodape() const;
    /// The page's rows, for tapping by name: the content of the list.
    Ref<UiRect> Conteudo() const { return m_Conteudo; }
    Ref<SceneObject> BotaoVadarez() const { return m_BotaoVadarez; }
    Ref<SceneObject> BotaoSom() const { return m_BotaoSom; }

    void onUpdate();
    void onDestroy();

    // ---- Widget kit (Widgets.cpp) -----------------------------------------------------------------------------------

    Ref<UiRect> Retangulo(std::string_view nome, const SceneEntity* pai);
    static void Encaixar(const Ref<UiRect>& rect, Vec2 ancoraMin, Vec2 ancoraMax, Vec2 cantoMin, Vec2 cantoMax);
    Ref<Label> Texto(std::string_view nome, const SceneEntity* pai, std::string_view texto, float tamanho, Color cor,
                     TextAlign alinhamento);
    Ref<UiRect> Linha(float altura);
    Ref<UiRect> Espaco(float altura);
    void Titulo(std::string_view texto);
    Ref<Label> Nota(std::string_view texto, Color cor = k_TextoApagado);
    /// A note of the given height, text at its top left (the bike and module pages).
    Ref<Label> NotaAlta(std::string_view texto, Color cor, float altura);
    Ref<GridLayout> Grade(int colunas, float alturaDaCelula, int quantos);
    Ref<SceneObject> Botao(const SceneEntity* pai, std::string_view texto, bool selecionado, bool habilitado, Acao acao,
                           float tamanhoDoTexto = 25, const Color* cor = nullptr, float altura = k_Linha);
    Ref<SceneObject> Item(std::string_view nome, std::string_view valor, Acao acao, Asset<Sprite> icone = nullptr);
    Ref<SceneObject> Amostra(const Ref<GridLayout>& grade, Color cor, bool selecionada, std::string_view rotulo,
                             Acao acao);
    Ref<SceneObject> BotaoRedondo(std::string_view nome, std::string_view rotulo, Vec2 posicao, float diametro,
                                  Color cor, Acao acao, Ref<Picture>* disco = nullptr);
    Ref<Slider> Barra(std::string_view rotulo, float valor, Asset<Sprite> fundo = nullptr);
    Ref<SceneObject> Miniatura(const Ref<GridLayout>& grade, const ImagemDaVadarez& imagem, bool selecionada,
                               Acao acao);
    /// Every tap of the pages goes through here: dropped while no vehicle is open or taps are ignored, else runs
    /// the action and redraws keeping the scroll.
    void Clique(const Acao& acao);

    Asset<Font> Fonte() const { return m_Fonte; }
    Asset<Sprite> Circulo() const { return m_Circulo; }

    // ---- Car pages (CarPages.cpp) ----------------------------------------------------------------------------------

    static std::string Centimetros(float metros);
    static std::string Graus(float graus);
    std::string RotuloDaMedida(std::string_view medida) const;
    static std::string NomeDaCor(Color cor);
    static float Arredondar(float valor);

    // ---- Bike pages (BikePages.cpp) --------------------------------------------------------------------------------

    static std::string NomeDaMoto(const PecasDaMoto* moto);
    static std::string NomeDaMoto(std::string_view idDaMoto);
    std::string ValorDaPeca(const PecaDaMoto& peca);
    std::string ValorDaPintura(const PecaDaMoto& peca, const PinturaDaPeca& registro);
    static bool PintaAgora(PecasDaMoto& moto, const PecaDaMoto& peca, std::string* nomeDoModelo);
    static const std::string* ModeloQuePinta(PecasDaMoto& moto, const PecaDaMoto& peca);
    static Ref<KelsaBikeIntegration::ParaBarroDanificavel> ParaBarroDa(PecasDaMoto& moto, const PecaDaMoto& peca,
                                                                       bool* placa);
    static int PorCentoGasto(const KelsaBikeIntegration::ParaBarroDanificavel& paraBarro);
    /// Takes an image id off every live bike and car; true when any held it.
    static bool TirarImagemDeTodas(std::string_view id);
    static Asset<Sprite> Matiz();

    // ---- Engine module (ModulePages.cpp) ---------------------------------------------------------------------------

    static std::string NomeDoModulo();
    Ref<KelsaBikeIntegration::LqmBikeDriveSource> PonteDaMotoAberta() const;
    bool ZevovaComprado() const;

    // ---- Share files (SharePages.cpp) ------------------------------------------------------------------------------

    static std::string Tamanho(int64_t bytes);
    static std::string Data(std::string_view data);
    std::string NomeDoCarroAberto() const;

    // ---- Stickers (StickerPages.cpp, StickerGestures.cpp, StickerImage.cpp) -----------------------------------------

    static constexpr const char* k_NomesDasVistas[] = {"ESQUERDA", "DIREITA", "FRENTE", "TRÁS", "CIMA"};
    static constexpr float k_RefazerACada = 0.06f;
    static constexpr float k_ZonaMorta = 10;
    static constexpr int k_MaximoDeAdesivos = 20;

    bool NoCarro() const;
    float TamanhoMaximo() const;
    std::string TextoFora() const;
    /// The open bike's parts, else the car's tuning, else nothing; late replies compare it.
    Ref<Behaviour> Veiculo() const;
    std::string IdDoVeiculo() const;
    Ref<AdesivosDaMoto> AdesivosDoVeiculo() const;
    ListaDeAdesivos* ListaDoVeiculo() const;
    Ref<CameraDaVadarez> CameraDosAdesivos() const;
    bool AdesivoOcupado() const;
    const AdesivoDaMoto* AdesivoAtual() const { return m_AdesivoAtual.get(); }
    VistaDoAdesivo VistaDosAdesivos() const { return m_VistaDosAdesivos; }

    void ReiniciarAdesivos();
    void FecharAdesivos();
    bool AbrirAVista2D();
    void MostrarVista2D();
    void DesistirDosAdesivos(std::string_view porque, std::string_view aviso);
    bool AdesivosNaVista2D();
    bool EscDosAdesivos();
    bool MontarPaginaDosAdesivos();
    void Selecionar(std::shared_ptr<AdesivoDaMoto> adesivo, bool redesenhar, bool noGesto = false);
    void TrocarVista(VistaDoAdesivo vista);
    void ZoomPeloBotao(float fator);
    void Refazer(bool agora);
    void DescarregarRefazer();
    void MudouOAdesivo();
    void SincronizarBarras(const AdesivoDaMoto& adesivo);
    float TamanhoParaBarra(float tamanho) const;
    float BarraParaTamanho(float valor) const;
    static float LarguraParaBarra(float fator);
    static float BarraParaLargura(float valor);
    static float Normalizar(float graus);
    /// Angles within `folga` degrees of a multiple of 45 become that multiple.
    static float Imantar(float graus, float folga);
    void LigarEditorDeAdesivos(bool ligar);
    void AtualizarEditorDeAdesivos();
    void TerminarGesto();
    void UsarImagem(const std::string& id);
    void ImportarAdesivo();
    Vec2 PontoParaONovo() const;

private:
    friend class ToqueDosAdesivos;

    // Frame
    void Construir();
    void AjustarLargura();
    void TampaDosAdesivos(Pagina para);
    void Rodapes();
    void MontarPagina();
    void AoSalvar(Ref<TuningDoCarro> tuning, Ref<PecasDaMoto> moto);
    static Asset<Sprite> CriarCirculo();

    // Car pages
    void Principal();
    void Rodas();
    void Pneus();
    void PaginaDoTamanho();
    void Suspensao();
    void Cambagem();
    void Pintura();
    void Som();
    void Passo(std::string_view rotulo, std::string_view valor, Acao menos, Acao mais, bool podeMenos = true,
               bool podeMais = true);
    void Pronto(const Ref<GridLayout>& grade, std::string_view rotulo, float altura);
    void ProntaCambagem(const Ref<GridLayout>& grade, std::string_view rotulo, float frente, float tras);
    void Medidor();
    void Aba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDoSom aba);
    void OpcaoDoSom(std::string_view rotulo, bool selecionada, bool cabe, Acao acao);
    void Texturas(int quantas, int atual, const std::function<void(int)>& escolher);
    void MudarSom(const std::function<void()>& mudar);
    void Testar();

    // Bike pages
    void MotoPrincipal();
    void MotoPeca();
    void BlocoDoMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void ConsertarOMotor(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void OpcoesDaPeca(PecaDaMoto& peca, PinturaDaPeca& registro);
    void BotaoDaAba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDaPeca aba);
    void Imagens(PecaDaMoto& peca, PinturaDaPeca& registro);
    void CorPersonalizada(PecaDaMoto& peca, PinturaDaPeca& registro, const Ref<GridLayout>& amostras,
                          const Ref<SceneObject>& original);
    void NotaDosDependentes(PecaDaMoto& peca);
    bool EscolherModelo(Ref<PecasDaMoto> moto, const PecaDaMoto& peca, int opcao);
    void AvisarTiradas(Ref<PecasDaMoto> moto);
    void Importar(const PecaDaMoto& peca);

    // Engine module and handlebar accessories
    void AjustesDaAntena(PecaDaMoto& peca, PinturaDaPeca& registro);
    bool CorPretaOuPrata(PecaDaMoto& peca, PinturaDaPeca& registro);
    void ItemDoZevova();
    static std::string ValorDoZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void MotoZevova();
    void ComprarOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void InstalarOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void RemoverOZevova(Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte);
    void AvisarQueInstalou();
    void AvisarZevovaAoSair();

    // Share files
    void BlocoDoCompartilhar();
    void BlocoDoCompartilharCarro();
    void ExportarCustomizacao();
    void ImportarCustomizacao();
    void ExportarCarro();
    void ImportarCarro();
    /// Opens the file picker for an import; `receber` gets the picked copy's path (empty for none) and the error,
    /// only while this panel still lives (otherwise the copy is deleted).
    void PedirArquivo(const std::string& aviso, std::string_view titulo, std::string_view extensao,
                      std::function<void(const std::string& caminho, const std::string& erro)> receber);
    /// Hands a written file to the share sheet.
    void Compartilhar(const std::string& caminho, const std::string& titulo, const std::string& tamanho);
    /// The share sheet's reply to either export.
    void AoCompartilhar(const Ref<Behaviour>& veiculo, const std::string& tamanho, bool ok, const std::string& erro);
    void ReceberArquivo(Ref<PecasDaMoto> moto, const std::string& caminho, const std::string& erro, bool guardado);
    void ReceberArquivoDeCarro(Ref<TuningDoCarro> carro, const std::string& caminho, const std::string& erro);
    void OferecerGuardado();
    void MotoImportar();
    void Escolha(std::string_view rotulo, std::string_view valor, bool ligado, bool habilitado, Acao acao);
    void AplicarImportacao();
    /// What an import left out, a count of pictures, and whether the look now differs from the saved one.
    void AvisarDeFora(int imagens, bool mudou);
    Routine Aplicar(std::shared_ptr<PacoteDeCustomizacao> pacote, Ref<PecasDaMoto> moto, bool pintura, bool pecas,
                    bool adesivos, bool zevova);
    void FecharCompartilhar();

    // Stickers
    void MotoAdesivos();
    void AdesivoSelecionado(const std::shared_ptr<AdesivoDaMoto>& adesivo);
    void ItemDosAdesivos();
    void MiniaturaDoAdesivo(const Ref<GridLayout>& grade, const std::shared_ptr<AdesivoDaMoto>& adesivo,
                            bool selecionado, Acao acao);
    std::string TextoDoAdesivo(const AdesivoDaMoto& adesivo);
    void EscolherPeca(const std::shared_ptr<AdesivoDaMoto>& adesivo, const std::string* chave, bool debaixo);
    void PedirConfirmacao(ConfirmacaoDoAdesivo qual);
    bool Confirmando(ConfirmacaoDoAdesivo qual) const;
    void MotoAdesivoImagem();
    void ConstruirEditorDeAdesivos();
    Ref<UiRect> Borda(Vec2 ancoraMin, Vec2 ancoraMax, Vec2 cantoMin, Vec2 cantoMax);
    Ref<UiRect> Alca(std::string_view nome, Vec2 ancora, Vec2 posicao, Color cor, int papel);
    void AoMoverACamera2D();
    void PorAMoldura(CameraDaVadarez& cam);
    void VigiarBarra(const Ref<Slider>& barra);
    void AoTocar(int papel, int fase, const engine::PointerEvent& e);
    void Rodinha(CameraDaVadarez& cam, const engine::PointerEvent& e);
    void ToqueNaArea(CameraDaVadarez& cam, int fase, const engine::PointerEvent& e);
    void ToqueNaAlca(CameraDaVadarez& cam, int papel, int fase, const engine::PointerEvent& e);
    void UmDedo(CameraDaVadarez& cam, int dedo, Vec2 tela);
    void DoisDedos(CameraDaVadarez& cam);
    void Arrastou(CameraDaVadarez& cam, const engine::PointerEvent& e);
    void UmDedoContinuando(CameraDaVadarez& cam, int dedo, Vec2 tela);
    void Soltou();
    bool PegarDoisDedos(Vec2& p0, Vec2& p1) const;
    static bool Dentro(const AdesivoDaMoto& a, Vec2 p, float margem);
    std::shared_ptr<AdesivoDaMoto> AdesivoEm(Vec2 p, float margem) const;
    void Prender(AdesivoDaMoto& a);

    // ---- Frame's fields ----
    Ref<Vadarez> m_Vadarez;
    Ref<TuningDoCarro> m_Tuning;
    std::shared_ptr<PortaMalas> m_Porta;
    Ref<SceneObject> m_Raiz;
    Ref<Canvas> m_Canvas;
    Ref<UiRect> m_Painel;
    Ref<UiRect> m_Conteudo;
    Ref<ScrollView> m_Rolagem;
    Ref<Label> m_Titulo;
    Ref<Label> m_Subtitulo;
    Ref<Label> m_Rodape;
    Ref<UiRect> m_Rodapes;
    Ref<SceneObject> m_BotaoVadarez;
    Ref<SceneObject> m_BotaoSom;
    Ref<Picture> m_FundoDoBotaoSom;
    Ref<UiRect> m_BarraDoGrave;
    Ref<Label> m_TextoDoGrave;
    Asset<Font> m_Fonte;
    Asset<Sprite> m_Circulo;
    Ref<UiRect> m_Lista;
    Ref<UiRect> m_AreaSegura;
    Pagina m_Pagina = Pagina::Principal;
    AbaDoSom m_Aba = AbaDoSom::Caixa; ///< Kept from one visit to the next.
    bool m_Aberto = false;
    bool m_Escondido = false;
    float m_AvisoAte = 0;
    float m_ConfirmarAte = 0;
    bool m_FecharNoProximo = false;
    std::string m_Foto;
    bool m_TemFoto = false;
    float m_SairSemSalvarAte = 0;
    bool m_Salvando = false;
    bool m_PortaAntesDosAdesivos = false;
    float m_SalvarMotoAte = 0;
    float m_IgnorarCliquesAte = 0; ///< Real time.
    float m_ConsertoAte = 0;

    // ---- Bike pages' fields ----
    Ref<PecasDaMoto> m_Moto;
    /// Into the open bike's part list, which does not change while it is open.
    PecaDaMoto* m_PecaAtual = nullptr;
    AbaDaPeca m_AbaDaPeca = AbaDaPeca::Cor;
    bool m_Importando = false;
    static constexpr const char* k_AcabamentosDaMoto[] = {"Original", "Fosco", "Brilhante", "Metálico"};

    // ---- Module and share pages' fields ----
    bool m_ZevovaAvisarAoSair = false;
    std::shared_ptr<PacoteDeCustomizacao> m_Importacao;
    bool m_ImportarPintura = true;
    bool m_ImportarPecas = true;
    bool m_ImportarAdesivos = true;
    bool m_ImportarZevova = true;
    bool m_Exportando = false;
    bool m_AbrindoArquivo = false;
    bool m_Aplicando = false;
    RoutineHandle m_Aplicacao;

    // ---- Sticker pages' fields ----
    std::shared_ptr<AdesivoDaMoto> m_AdesivoAtual;
    VistaDoAdesivo m_VistaDosAdesivos = VistaDoAdesivo::Esquerda;
    Rect m_LatariaDaVista;
    bool m_ForaDaLataria = false;
    bool m_TrocandoImagem = false;
    bool m_CarregandoAdesivo = false;
    ConfirmacaoDoAdesivo m_ConfirmandoAdesivo = ConfirmacaoDoAdesivo::Nenhuma;
    Ref<Label> m_NotaFora;
    Ref<Slider> m_BarraDoTamanho;
    Ref<Slider> m_BarraDaLargura;
    Ref<Slider> m_BarraDoGiro;
    bool m_BarraApertada = false;
    bool m_RefazerPendente = false;
    float m_RefazerEm = 0;
    int m_GeracaoDosAdesivos = 0;

    // ---- Sticker editor's fields ----
    Ref<UiRect> m_EditorDeAdesivos;
    Ref<UiRect> m_MolduraDoAdesivo;
    Ref<RawPicture> m_Fantasma;
    bool m_MolduraSuja = true;
    int m_VersaoDaMoldura = -1;
    GestoDoAdesivo m_Gesto = GestoDoAdesivo::Nenhum;
    /// Fingers on the area in the order they came, with their last screen position.
    std::vector<std::pair<int, Vec2>> m_Dedos;
    int m_DedoPrincipal = 0;
    bool m_Moveu = false;
    Vec2 m_ToqueInicial;
    Vec2 m_Pega;
    float m_TamanhoNoInicio = 0;
    float m_GiroNoInicio = 0;
    float m_DistanciaNoInicio = 0;
    float m_AnguloNoInicio = 0;
    float m_DistanciaAnterior = 0;
};

} // namespace KelsaVadarez
