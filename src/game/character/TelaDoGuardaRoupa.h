#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"

#include "game/ads/Anuncios.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/phone/photo/CameraEmprestada.h"

#include <optional>

namespace engine {
class Button;
class Camera;
class Font;
class Label;
class Picture;
class RawPicture;
class SkinnedMeshRenderer;
class Sprite;
class UiRect;
} // namespace engine

namespace KelsaMenu {
class PreviaDePersonagem;
}

namespace KelsaPersonagem {

/// The wardrobe: a screen over the game where the player dresses the base character on a showcase. It edits a copy
/// of the saved outfit and the live piece choices, and stores nothing until SALVAR, which plays an advert for a
/// changed outfit. It also shares the outfit as a file, takes one in, and hands out a piece's texture to paint.
/// Others hold back while it is open, and the characters screen hears when it closes.
class TelaDoGuardaRoupa : public Behaviour {
public:
    enum class Aba { Pecas = 0, Texturas = 1, Arquivo = 2 };

    struct Botao {
        Ref<Picture> Fundo;
        Ref<Button> Componente;
        Ref<Label> Rotulo;
    };

    static constexpr float k_TravaDoToque = 0.35f;
    static constexpr std::string_view k_NomeDoAppDeSkins = "Provador Kelsa";
    static constexpr std::string_view k_NomeDoProduto = "Kelsa";

    // Colours of the screen.
    static constexpr Color k_Fundo{0.075f, 0.078f, 0.086f, 1};
    static constexpr Color k_Painel{0.13f, 0.135f, 0.15f, 1};
    static constexpr Color k_Botao{0.2f, 0.205f, 0.225f, 1};
    static constexpr Color k_Ligado{0.42f, 0.11f, 0.6f, 1};
    static constexpr Color k_Verde{0.063f, 0.7f, 0.31f, 1};
    static constexpr Color k_Vermelho{0.82f, 0.18f, 0.18f, 1};
    static constexpr Color k_Texto{0.94f, 0.94f, 0.95f, 1};
    static constexpr Color k_Apagado{0.6f, 0.6f, 0.64f, 1};
    static constexpr Color k_Aviso{1, 0.76f, 0.18f, 1};

    static bool Aberta();
    static Ref<TelaDoGuardaRoupa> Instancia();
    /// After every close, not when the screen is destroyed while open.
    static Static<Event<>> Fechou;
    /// The save's message while `Fechou` is raised after a save; empty at every other time.
    static const std::string& UltimoAviso();
    static void Zerar();

    /// Makes the one screen when there is none, then opens it.
    static void Abrir();
    /// A choice by its name in the code, as the log and the driver tell it.
    static std::string_view NomeDe(PecaDeCima peca);
    static std::string_view NomeDe(PecaDeBaixo peca);
    static std::string_view NomeDe(PecaDoPe peca);

    const CustomizacaoDoPersonagem& Editando() const { return m_Editando; }
    Aba Pagina() const { return m_Aba; }
    bool Ocupada() const { return m_Ocupado; }
    bool EsperandoAnuncio() const { return m_EsperandoAnuncio; }
    Ref<KelsaMenu::PreviaDePersonagem> Vitrine() const { return m_Previa; }
    std::string TextoDoAviso() const;

    /// Marks the showcase for dressing and rebuilds the page.
    void Atualizar();
    void Avisar(std::string_view texto, Color cor, float segundos);
    void Redesenhar();

    // What the controls do.
    void IrPara(Aba aba);
    void VestirEmCima(PecaDeCima peca);
    void VestirEmBaixo(PecaDeBaixo peca);
    void VestirNoPe(PecaDoPe peca);
    void Salvar();
    void Sair();
    void Restaurar();
    void Exportar();
    void Importar();
    void BaixarTexturaDaPeca(std::string peca);
    void ImportarTexturaDaPeca(std::string peca);
    void TirarTextura(std::string peca);
    /// What the file picker answered: a path, or none with an error (empty when cancelled).
    void ReceberArquivo(std::optional<std::string> caminho, std::string erro);
    /// What the image picker answered for a piece.
    void ReceberImagem(std::string peca, std::optional<std::string> caminho, std::string erro);

    /// Closes at once, as a confirmed exit does, dropping what was not saved: for what takes him away from it.
    void Fechar();

    /// Whether the edit differs from what was saved: the record or a choice of piece or accessory.
    bool Mudou() const;
    /// Whether taps are ignored now: just after opening, or after coming back from a system screen.
    bool Travado() const;

    void onCreate();
    void onUpdate();
    void onDestroy();

protected:
    static void MarcarAberta(bool aberta);
    static void DefinirInstancia(Ref<TelaDoGuardaRoupa> tela);
    static void DefinirUltimoAviso(std::string aviso);

private:
    void AbrirAgora();
    void Soltar();
    void VoltarAsPecas();
    void TravarOJogo(bool travar);
    void CriarVitrine();
    void DesenharPecas();
    void Gravar();
    void AnuncioAcabou(bool ganhou);
    void AnuncioIndisponivel();
    void PararEsperaDoAnuncio();
    Routine Baixar(std::string peca);
    static bool PecasOriginais();

    // The layout.
    void Montar();
    Ref<UiRect> Novo(std::string nome, const SceneEntity* pai);
    static void Pos(UiRect& rt, float x, float y, float w, float h);
    static void Esticar(UiRect& rt);
    Ref<Picture> Imagem(std::string nome, const SceneEntity* pai, Color cor, bool arredondado);
    Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view conteudo, TextAlign alinhamento,
                     float tamanho, Color cor, float x, float y, float w, float h);
    Botao NovoBotao(std::string nome, const SceneEntity* pai, float x, float y, float w, float h, Color cor,
                    std::string_view rotulo, std::function<void()> acao);
    static Asset<Sprite> CriarArredondado(int lado, int raio);
    static void Limpar(UiRect& rt);
    void PintarRodape();
    void PaginaDePecas();
    void PaginaDeAcessorios();
    void PaginaDeTexturas();
    void PaginaDeTexturasDosAcessorios();
    void LinhaDeTextura(int indice, float y, float h);
    void PaginaDeArquivo();

    CustomizacaoDoPersonagem m_Editando;
    std::string m_SalvaComoJson;
    Aba m_Aba = Aba::Pecas;
    PecaDeCima m_CimaSalva = PecaDeCima::Camiseta;
    PecaDeBaixo m_BaixoSalva = PecaDeBaixo::Calca;
    PecaDoPe m_PeSalvo = PecaDoPe::Tenis;
    std::string m_CabecaSalva;
    std::string m_BolsaSalva;
    bool m_Acessorios = false;
    bool m_TexturasDosAcessorios = false;
    bool m_Sujo = false;
    bool m_Ocupado = false;
    bool m_ConfirmandoSair = false;
    bool m_ConfirmandoRestaurar = false;
    float m_ProximoDesenho = 0;
    float m_ConfirmarAte = 0;
    float m_AvisoAte = 0;
    float m_AbriuEm = 0;
    double m_IgnorarAte = 0;
    Ref<KelsaMenu::PreviaDePersonagem> m_Previa;
    Ref<Camera> m_CameraDoJogo;
    /// Nothing of the world is drawn behind the screen.
    KelsaCelular::CameraEmprestada m_CameraCalada;
    Ref<SceneObject> m_Jogador;
    bool m_SoltouCursor = false;
    Ref<SkinnedMeshRenderer> m_VistaCima;
    Ref<SkinnedMeshRenderer> m_VistaBaixo;
    bool m_EsperandoAnuncio = false;
    int m_SegundosDoAnuncio = -1;
    bool m_Aberta = false;

    Asset<Font> m_Fonte;
    Asset<Sprite> m_Arredondado;
    Ref<SceneObject> m_Tela;
    Ref<UiRect> m_Raiz;
    Ref<UiRect> m_Conteudo;
    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_Aviso;
    Ref<Label> m_Subtitulo;
    std::array<Ref<Picture>, 3> m_Abas;
    Ref<Picture> m_Salvar;
    Ref<Label> m_RotuloSalvar;
    Ref<Picture> m_Sair;
    Ref<Label> m_RotuloSair;
    RoutineHandle m_EsperaDoAnuncio;
    RoutineHandle m_Download;
    KelsaAnuncios::TesteDeValidade m_ValidadeDoAnuncio;
};

} // namespace KelsaPersonagem
