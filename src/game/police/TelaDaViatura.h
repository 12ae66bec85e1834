/*
 * Declares the police livery page: its palette, sizes and asset paths, the calls that open, close
 * and drive it, and the widget references it keeps while it exists. The public getters expose what
 * is on show without handing out the widgets themselves. Cards, tabs and neutral graphics are held
 * in three small structs, so that code which repaints them can reach each part directly. Cars and
 * bikes share the page, and one flag tells which of the two is on show.
 */
#pragma once

#include "engine/Prelude.h"

#include "engine/input/Key.h"

namespace engine {
// Forward declarations are enough here because the header holds these types only through Ref and
// Asset. A source file that calls Registrar must include the graphic's own header, since its body
// calls color().
class Font;
class Graphic;
class Label;
class Picture;
class RawPicture;
class Texture;
class UiRect;
} // namespace engine

namespace KelsaMenu {
class PreviaDeVeiculo;
}

namespace ZavivuvAzuv {

/// The station's page on which the player picks the livery of every police car and every police bike.
class TelaDaViatura : public Behaviour {
public:
    // Channels run from 0 to 1 in the order red, green, blue, alpha: 0.647, 0.173, 1.0 is 165, 44,
    // 255 in bytes.
    static constexpr Color k_Roxo{0.647f, 0.173f, 1.0f, 1};
    static constexpr Color k_Fundo{0.878f, 0.882f, 0.890f, 1};
    static constexpr Color k_Cartao{1, 1, 1, 1};
    static constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
    static constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
    static constexpr Color k_BotaoVoltar{0.141f, 0.141f, 0.141f, 1};
    static constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
    static constexpr Color k_Laranja{1.0f, 0.529f, 0.043f, 1};
    static constexpr Color k_Azul{0.063f, 0.25f, 0.62f, 1};
    static constexpr Key k_Tecla = Key::P;
    static constexpr const char* k_ModeloDaVitrine = "ZavivuvAzuv/Patrulha Vezudore";
    static constexpr const char* k_ModeloReserva = "ZavivuvAzuv/AI Viatura Vezudore";
    static constexpr float k_AlturaDoCartao = 150;
    static constexpr float k_Vao = 20;
    // These are plain character pointers: using == between two of them compares addresses, so one
    // side has to be a std::string, as the ids in Item and Escolher are.
    static constexpr const char* k_RocamSP = "rocam-sp";
    static constexpr const char* k_RocamRJ = "rocam-rj";

    static Ref<TelaDaViatura> Criar(const SceneEntity* pai);

    bool Aberta() const;
    void JogadorNoPonto(bool dentro);
    void Abrir();
    void Fechar();

    // What the page shows, for the HUD and for checks.
    bool NaMoto() const { return m_NaMoto; }
    bool Ocupado() const { return m_Ocupado; }
    bool AbaDaMotoVisivel() const;
    /// The cards' ids and names in list order.
    std::vector<std::pair<std::string, std::string>> Cartoes() const;
    float AlturaDaLista() const;
    std::string NomeGrande() const;
    /// The notice on show, or empty.
    std::string Aviso() const;
    std::string RotuloDoImportar() const;
    std::string TextoCarregando() const;

    void MostrarAba(bool moto);
    void Escolher(const std::string& id, const std::string& nome);
    void Importar();
    void BaixarMolde();

    void onUpdate();
    void onDestroy();

private:
    struct Item {
        std::string Id;
        Ref<Picture> Fundo;
        Ref<Picture> Faixa;
        Ref<Label> Nome;
        Ref<Label> Tipo;
    };
    // Pairs a graphic with the colour it had when registered, so that colour is still known after
    // the graphic is tinted.
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };
    struct Aba {
        Ref<Picture> Fundo;
        Ref<Label> Rotulo;
    };

    void Montar();
    void MontarVoltar(const Ref<UiRect>& pai);
    Aba MontarAba(const Ref<UiRect>& pai, std::string_view texto, float x, bool moto);
    void MontarVitrine(const Ref<UiRect>& pai);
    void RefazerLista();
    void MontarItem(const std::string& id, const std::string& nome, std::string_view tipo, Asset<Texture> miniatura,
                    float y);
    void Pintar();
    void Avisar(std::string_view texto, Color cor, float segundos = 3.5f);
    void Recarregar();
    // Both loads are Routines, which can wait across frames, while m_Carga has room for the handle
    // of one load at a time.
    Routine CarregarCarro();
    Routine CarregarMoto();
    void DevolverOCursor();
    // Hands back the same reference, so a widget can be registered in the expression that creates
    // it. The colour is read at once: set it before this call, or the older one is remembered.
    // Registering a graphic twice adds two entries.
    template <class T> Ref<T> Registrar(Ref<T> grafico) {
        m_Neutros.push_back({grafico, grafico->color()});
        return grafico;
    }

    bool m_Aberta = false;
    bool m_Dentro = false;
    bool m_NaMoto = false;
    bool m_Ocupado = false;
    bool m_FecharNoProximo = false;
    bool m_SoltouCursor = false;
    float m_AvisoAte = 0;
    std::vector<Item> m_Itens;
    std::vector<Neutro> m_Neutros;
    Ref<KelsaMenu::PreviaDeVeiculo> m_Previa;
    RoutineHandle m_Carga;
    Asset<Font> m_Fonte;

    Ref<SceneObject> m_Tela;
    Ref<UiRect> m_Lista;
    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_NomeGrande;
    Ref<Label> m_Dica;
    Ref<Label> m_Carregando;
    Ref<Label> m_Aviso;
    Ref<SceneObject> m_Importar;
    Ref<Picture> m_ImportarFundo;
    Ref<Label> m_ImportarRotulo;
    Ref<SceneObject> m_Baixar;
    Aba m_AbaViatura;
    Aba m_AbaMoto;
    Ref<Label> m_Subtitulo;
};

} // namespace ZavivuvAzuv
