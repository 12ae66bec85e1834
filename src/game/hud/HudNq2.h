#pragma once

#include "engine/Prelude.h"
#include "game/hud/AjustesDoHud.h"

#include <map>
#include <span>

namespace engine {
class Canvas;
class Graphic;
class Picture;
class Sprite;
class UiRect;
} // namespace engine

namespace KelsaControles {
class BotaoDeToque;
}

namespace KelsaHud {

class ToqueNq2;

/// Dresses the on-screen controls, whoever built them, in one set of art: it finds them by name, swaps their picture,
/// sizes them, tints them with their state and hides their own decorations. It also holds the default layout.
class HudNq2 : public Behaviour {
public:
    static constexpr int kOrder = 31990; // After the controls' owners, before `AplicadorDoHud`.

    // The layout that the art was drawn for, with y down.
    static constexpr const char* PastaDaArte = "HudNq2";
    static constexpr float LarguraDoPsd = 2200;
    static constexpr float AlturaDoPsd = 1080;
    static constexpr float TopoDaColunaDoCelular = 349;
    static constexpr Vec2 k_TamanhoDoMinimapa{549, 295};

    enum class Tipo { Botao, Analogico, AlavancaRedonda };

    /// How the control of one name is dressed.
    struct Visual {
        std::string_view Nome;
        std::string_view Canvas; ///< A piece of its root canvas's name; empty for any.
        std::function<std::string_view(ContextoDoHud)> Arte;
        Vec2 Tamanho;        ///< Zero keeps the object's own.
        bool Estado = false; ///< Its owner shows on and off by colour, which the art takes.
        Tipo Especie = Tipo::Botao;
    };

    /// A part of a control under this name keeps its own look under the art: a badge that the art has no place for.
    static constexpr std::string_view k_PecaPropria = "Botao do controle";
    /// The cap that names the key of a control while the keyboard is in use; the layout does not measure it.
    static constexpr std::string_view k_TeclaDoControle = "Tecla do controle";

    /// Dresses a control that code has just built.
    static void VestirAgora(Ref<Transform> t);
    /// The picture "HudNq2/NAME", or the generic one.
    static Asset<engine::Sprite> Sprite(std::string_view nome);
    /// The art that the city's first frames and the first ride wear, worth reading ahead.
    static std::span<const std::string_view> ArteDaChegada();
    /// The helmet's and the balaclava's buttons, made with the city.
    static std::span<const std::string_view> ArteDoCapacete();
    /// All the art, in sets that are shown together: the first ride's, the helmet's, the rest.
    static std::vector<std::vector<std::string>> ArteEmConjuntos();
    /// Gives a control the size of its art.
    static void Dimensionar(Ref<UiRect> rt);
    /// 0.5..1: how much the layout shrinks on a screen narrower than the one it was drawn for.
    static float Encolher();
    /// Where a piece goes when the player has not placed it. `basePx` is its size on the screen.
    static std::optional<AjusteDoElemento> Padrao(const ElementoDoCatalogo& def, ContextoDoHud contexto, Vec2 basePx);
    static bool SobOMinimapa(std::string_view id);
    /// What the editor draws for a piece that is not on screen, or null. `tamanho` is in layout units.
    static Asset<engine::Sprite> VisualNoEditor(const ElementoDoCatalogo& def, ContextoDoHud contexto, Vec2& tamanho);
    static const Visual* VisualDe(std::string_view nome, std::string_view canvas);
    /// The key that presses the control of that name, as its cap reads; empty for none.
    static std::string_view TeclaDe(std::string_view nome);
    /// A keyboard is in use: its keys are named on the controls they press, as the pad's buttons are while it is. A
    /// finger on the screen puts them away until a key is pressed again.
    static bool TecladoEmUso();
    static ContextoDoHud Contexto();

    static void CriarSozinho();

    void onCreate();
    void onLateUpdate();

private:
    /// Notes whether a finger or a key was the last thing played.
    static void VerQuemJoga();

    /// One dressed control.
    struct Feito {
        const Visual* Def = nullptr;
        Ref<UiRect> Rt;
        Ref<Picture> Principal;
        Ref<Picture> Bola;                ///< A stick's knob.
        std::vector<Ref<Graphic>> Outros; ///< The owner's decorations.
        std::optional<Color> Escrita;     ///< Last written to `Principal`; any other colour there is the owner's.
        Color DoDono;
        std::string_view Arte;
        Ref<ToqueNq2> Toque;
        Ref<KelsaControles::BotaoDeToque> BotaoDeToque;
        Asset<engine::Sprite> SpriteConferido;
        Asset<engine::Sprite> BolaConferida;
        int Contagem = -1;            ///< Of the objects under it when `Outros` was collected.
        std::string_view TeclaDoNome; ///< Of its object's name; empty for none.
        Ref<Picture> Tecla;           ///< The key's cap, built the first time it shows.
    };

    void Procurar();
    void Varrer(const Transform& t, std::string_view canvas);
    void Preparar(Ref<UiRect> rt, const Visual& visual);
    static void Coletar(Feito& feito);
    static void Manter(Feito& feito);
    static void MostrarTecla(Feito& feito);
    static Color Cor(const Feito& feito);
    void CriarEfeitoPolicia(const Transform& canvas);
    void Policia();

    Transient<std::map<Ref<UiRect>, Feito>> m_Feitos;
    /// How many objects each root canvas had when it was last swept.
    Transient<std::map<Ref<Canvas>, int>> m_Contagens;
    float m_ProximaProcura = 0;
    float m_VarrerTudoEm = 0;
    Vec2 m_Tela;
    bool m_RedimensionarDeNovo = false;
    Ref<Picture> m_EfeitoPolicia;
    int m_VersaoVista = -1;
    ContextoDoHud m_ContextoVisto = ContextoDoHud::APe;
};

} // namespace KelsaHud
