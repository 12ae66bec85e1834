#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
class Texture;
class UiRect;
} // namespace engine

namespace KelsaCelular {

class Celular;

/// Dresses the phone in the device art, finding its pieces by name, and keeps its home grid laid out.
class CelularNq2 : public Behaviour {
public:
    static constexpr int kOrder = 31980;

    static constexpr int Versao = 2;
    /// Where the device art is; `Arte` takes a name in it.
    static constexpr const char* PastaDaArte = "CelularNq2";
    static constexpr const char* MascaraEmResources = "CelularNq2/tela_cantos_topo_reto";
    static constexpr int RaioDaMascara = 64;

    // The artwork, in its own pixels: the body, the screen in it, and the status bar at the top of that.
    static constexpr float k_CorpoL = 776;
    static constexpr float k_CorpoA = 1080;
    static constexpr float k_TelaX = 116;
    static constexpr float k_TelaY = 72;
    static constexpr float k_TelaL = 533;
    static constexpr float k_TelaA = 976;
    static constexpr float k_BarraA = 52;

    /// Whether a picture of `PastaDaArte` shows as soon as the phone first opens: the body, its bars, the brand, the
    /// apps' icons and the button that opens it. The apps' own pictures wait for their screens.
    static bool NaPrimeiraAbertura(std::string_view nome);

    static void CriarSozinho();
    /// False when the phone has no "Aparelho".
    static bool VestirAgora(Ref<Celular> celular, Asset<Sprite> mascara);
    static void VestirOsIcones(Ref<UiRect> aparelho);
    /// Gives an icon a whole picture, and hides its glyph.
    static void VestirIcone(UiRect& icone, Asset<Sprite> arte);
    /// Finds or builds the home screen's scrolling grid, and moves the icons into it.
    static Ref<UiRect> GradeDosIcones(Ref<UiRect> inicial);

    /// A white rounded square for slicing.
    static Asset<Sprite> CantoRedondo(int raio, bool topoReto);
    static Asset<Texture> TexturaDoCanto(int raio, bool topoReto);
    /// Depth first, starting with `t` itself.
    static Ref<UiRect> Achar(const SceneEntity* t, std::string_view nome);
    static Asset<Sprite> Arte(std::string_view nome);
    /// Null for a title without art.
    static Asset<Sprite> ArteDoApp(std::string_view titulo);

    void AoArrumarAGrade();

    void onEnable();
    void onDisable();
    void onUpdate();

private:
    bool GradeMudou();

    bool m_Vestido = false;
    Ref<Celular> m_CelularVisto;
    Ref<UiRect> m_Aparelho;
    Ref<UiRect> m_TelaInicial;
    Ref<UiRect> m_Grade;
    // The grid as it was last laid out: every child, and the icons' names and visibility.
    bool m_TemAssinatura = false;
    std::vector<Ref<Transform>> m_Filhos;
    std::vector<bool> m_EhIcone;
    std::vector<std::string> m_NomesDosIcones;
    std::vector<bool> m_IconesAtivos;
};

} // namespace KelsaCelular
