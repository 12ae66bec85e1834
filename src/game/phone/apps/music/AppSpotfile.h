/*
 * Holds the state that links the music app's screen to a stereo and to the player's library.
 * Instalar creates the app and builds its widgets once; after that Atualizar rewrites them, and
 * the public handlers answer the buttons. The list rows form a pool, guarded by a dirty flag, a
 * signature and the clip last highlighted, so a refresh with no change costs little.
 */
#pragma once

#include "engine/ui/TextStyle.h"
#include "game/phone/shell/AppDoCelular.h"

namespace engine {
// Forward declarations spare those who include this header the widget and stereo headers.
class Font;
class ScrollView;
class Slider;
class SoundClip;
class TextField;
class UiRect;
} // namespace engine

namespace KelsaSomAutomotivo {
class SomAutomotivo;
} // namespace KelsaSomAutomotivo

namespace KelsaCelular {

/// The music app: a remote control for the stereo that the player can hear, and the screen of his own library.
class AppSpotfile : public AppDoCelular {
public:
    /// Its white glyphs, painted once.
    struct Desenhos {
        static Asset<Sprite> Nota();
        static Asset<Sprite> Play();
        static Asset<Sprite> Pausa();
        static Asset<Sprite> Anterior();
        static Asset<Sprite> Proxima();
    };

    // Does nothing when there is no phone to put the app on.
    static void Instalar();

    void AoHospedar() override;
    void AoAbrir() override;
    void AoFechar() override;
    // The handlers for play, tab and removal also call it, so that their effect shows at once.
    void Atualizar() override;

    void TocarOuPausar();
    void Pular(int passo);
    void EscolherAba(bool minhas);
    // Counts from 0 in the list on show; with a stereo at hand, an index outside it does nothing.
    void TocarLinha(int indice);
    void RemoverLinha(int indice);
    void ImportarArquivo();
    void AbrirJanelaDoLink();
    void ColarLink();
    void AdicionarLink();

    static std::string Relogio(float segundos);
    static std::string Db(float db);
    /// Deletes the picker's copy of an imported file, and nothing that lies anywhere else.
    static void ApagarACopia(const std::string& caminho);

private:
    using Som = KelsaSomAutomotivo::SomAutomotivo;

    // One reusable row. Its buttons know the row's index, not a track, so the same row can show
    // different tracks over time.
    struct Linha {
        Ref<Picture> Fundo;
        Ref<Label> Nome;
        Ref<Button> Remover;
    };

    // Screen.cpp
    void Montar(Ref<Celular> celular);
    // Called from Montar once the font and shapes are found, since the labels and panels use them.
    void MontarTocando();
    void MontarJanelaDoLink();
    Ref<Slider> LinhaDeAjuste(float y, const std::string& rotulo, float minimo, float maximo, bool inteiro,
                              Ref<Label>& valor);
    Linha NovaLinha(int indice);
    void AcharOsDesenhos(const Celular& celular);
    Ref<Picture> Redonda(std::string nome, const SceneEntity* pai, Rect lugar, Color cor) const;
    Ref<Label> Rotulo(std::string nome, const SceneEntity* pai, Rect lugar, std::string_view texto, float tamanho,
                      Color cor, TextAlign alinhamento = TextAlign::Left) const;
    Ref<Button> BotaoComTexto(std::string nome, const SceneEntity* pai, Rect lugar, Color cor, std::string_view texto,
                              Color corDoTexto, Callback<> acao, float tamanho = 24) const;
    /// Returns the glyph.
    Ref<Picture> BotaoComDesenho(std::string nome, const SceneEntity* pai, Rect lugar, Asset<Sprite> desenho,
                                 bool emDestaque, Callback<> acao) const;

    // Cheap enough to call repeatedly: the work waits for the next EscreverLista.
    void MarcarLista() { m_ListaSuja = true; }
    void EscreverTocando(const Asset<SoundClip>& clipe, bool dirigindo);
    /// Fills `m_Radio`, and returns its signature.
    uint32_t LerORadio();
    void EscreverLista(const Asset<SoundClip>& tocando);
    void AoMudarSlider(float);
    void EscreverAjustes();
    void EscreverNoLink(std::string_view mensagem, bool erro);
    void MostrarAsMinhas(const std::string& aviso);
    void AoEscolherArquivo(const std::string& caminho, const std::string& nome, const std::string& erro);

    Asset<Font> m_Fonte;
    // Stays null if the phone has no matching picture, and Redonda then leaves its panels plain.
    Asset<Sprite> m_Canto;
    Asset<Sprite> m_Circulo;
    Ref<Label> m_Situacao, m_NomeDaFaixa, m_Origem, m_TempoAgora, m_TempoTotal;
    Ref<Picture> m_Progresso, m_IconeDoPlay;
    Ref<Slider> m_Volume, m_Grave, m_Agudo;
    Ref<Label> m_ValorVolume, m_ValorGrave, m_ValorAgudo;
    Ref<Button> m_AbaRadio, m_AbaMinhas, m_BotaoArquivo;
    Ref<ScrollView> m_Rolagem;
    Ref<Label> m_ListaVazia;
    std::vector<Linha> m_Linhas; ///< Hidden, never destroyed, when the list shrinks.

    Ref<Picture> m_JanelaDoLink;
    Ref<TextField> m_CampoDoLink;
    Ref<Label> m_MensagemDoLink;
    Ref<Button> m_BotaoAdicionar;

    // Set in Atualizar alone; null while there is no stereo to control, so the handlers test it
    // first.
    Ref<Som> m_Som;
    // True from the start, so the first refresh writes the rows whatever their signature.
    bool m_ListaSuja = true;
    // Describes the contents that the rows were last written from.
    uint32_t m_AssinaturaDaLista = 0;
    // The clip whose row is highlighted; while it is unchanged the colours are left alone.
    Asset<SoundClip> m_FaixaMostrada;
    // True from the opening of the picker until its answer.
    bool m_Importando = false;
    // Refilled while the radio tab is shown; presses on its rows are looked up here.
    std::vector<Asset<SoundClip>> m_Radio;
};

} // namespace KelsaCelular
