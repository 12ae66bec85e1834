#pragma once

#include "game/missions/MissaoDoCelular.h"
#include "game/phone/shell/AppDoCelular.h"

#include <set>

namespace engine {
class Font;
class Image;
class Picture;
class Sprite;
class UiRect;
} // namespace engine

namespace KelsaCelular {
class AppMapa;
class Celular;
} // namespace KelsaCelular

namespace KelsaMissoes {

/// The phone's app "Missões": a card for each mission that is not hidden, with its state, reward, what to do now and
/// one button, to start it or to see it on the map. A dot on its icon while an available mission is unseen.
class AppMissoes : public KelsaCelular::AppDoCelular {
public:
    static constexpr const char* k_Titulo = "Missões";
    static constexpr std::string_view k_ChaveDasVistas = "KelsaMissoes.vistas";

    // Phone app units, 520 wide.
    static constexpr float k_Margem = 26;
    static constexpr float k_Dentro = 468;
    static constexpr float k_TopoDaLista = 112;
    static constexpr float k_AlturaDaLista = 712;
    static constexpr float k_AlturaDoCartao = 340;
    static constexpr float k_PassoDoCartao = 354;

    static constexpr Color k_Fundo = Color::hex(0x12100E);
    static constexpr Color k_Cartao = Color::hex(0x1E1B18);
    static constexpr Color k_Texto = Color::hex(0xEFEAE4);
    static constexpr Color k_Fraco = Color::hex(0x958D84);
    static constexpr Color k_Laranja = Color::hex(0xFF9F1C);
    static constexpr Color k_Verde = Color::hex(0x1E9E50);
    static constexpr Color k_Ambar = Color::hex(0xC77A12);
    static constexpr Color k_Cinza = Color::hex(0x4A4540);
    static constexpr Color k_Azul = Color::hex(0x2E6BE0);

    struct Cartao {
        std::shared_ptr<MissaoDoCelular> Missao;
        Ref<SceneObject> Raiz;
        Ref<Label> Nome;
        Ref<Label> Descricao;
        Ref<Label> Recompensa;
        Ref<Label> Selo;
        Ref<Label> Agora;
        Ref<Label> Rotulo;
        Ref<Picture> FundoDoSelo;
        Ref<Picture> FundoDoBotao;
        Ref<Button> Botao;
        /// What was last written, so that a tick rewrites only a card that changed.
        int Estado = -1;
        std::optional<std::string> AgoraEscrito;
        std::optional<std::string> Motivo;
        int Vezes = -1;
    };

    /// Once after the first scene: installs the app now and on every later scene load.
    static void AoCarregar();
    static void AoCarregarCena(Scene cena, LoadMode modo);
    /// Earliest start-up hook.
    static void Reiniciar();
    /// Into the scene's phone, once.
    static void Instalar();
    /// Opens the phone on this app, as the story mission's call does.
    static void AbrirNoCelular();
    static Asset<Sprite> Icone();
    /// The icon's 120 x 120 picture, when no art is shipped.
    static Image Desenho();
    static bool Vista(const std::string& id);
    static const std::set<std::string>& Vistas();
    /// Every mission listed counts as seen; the set is stored when it grew.
    static void MarcarVistas();
    /// Depth first, the root itself first.
    static Ref<Transform> Achar(Ref<Transform> raiz, std::string_view nome);
    static void VestirOIcone(Ref<Transform> area, const std::string& titulo);
    /// Signed distance to a rounded box, negative inside.
    static float Caixa(float px, float py, float cx, float cy, float meiaL, float meiaA, float raio);

    bool TemAviso() override;
    bool Disponivel() override;
    void AoAbrir() override;
    void Atualizar() override;

    void Montar(Ref<KelsaCelular::Celular> celular);
    void RefazerALista();
    /// Presses the button of that mission's card, when it can be pressed.
    void TocarNaMissao(std::string_view id);
    Ref<KelsaCelular::AppMapa> Mapa() const;

    const std::vector<Cartao>& Cartoes() const { return m_Cartoes; }
    Ref<UiRect> Conteudo() const { return m_Conteudo; }
    Ref<Label> Vazio() const { return m_Vazio; }

private:
    void MontarCartao(std::shared_ptr<MissaoDoCelular> missao, int indice);
    void Preencher(Cartao& cartao);
    void Tocar(size_t indice);

    Asset<Font> m_Fonte;
    Ref<UiRect> m_Conteudo;
    Ref<Label> m_Vazio;
    std::vector<Cartao> m_Cartoes;
    /// Whether the grid was last laid out with the icon shown.
    std::optional<bool> m_NaGrade;
};

} // namespace KelsaMissoes
