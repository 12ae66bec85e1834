/*
 * Declares the phone app that edits one bike's engine-control configuration through five tabbed
 * pages. Rows on the pages are described by small records that pair a widget with callbacks
 * producing its current limits, text or state, so a refresh can ask for values again and needs no
 * second copy of them. Edits are expressed as Mudanca functions that receive the configuration by
 * reference, and Pode reports whether editing is open at that moment. The Mostrado and Mostrada
 * fields hold the dashboard readings last drawn.
 */
#pragma once

#include "engine/ui/Ui.h"
#include "game/bike/tuning/ConfigDoZevova.h"
#include "game/phone/shell/AppDoCelular.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
// Forward declarations are enough for these types because the header names them only inside Ref
// handles.
class Slider;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {
class CorteDeGiro;
class LqmBikeDriveSource;
class LqmBikeEngineSound;
} // namespace KelsaBikeIntegration

namespace KelsaCelular {

/// The engine-control module's phone app: the paired bike's setting, a live dashboard and four pages of settings.
/// Shown only while the paired bike has the module fitted.
class AppZevova : public AppDoCelular {
public:
    static constexpr float k_Largura = 520;
    // The inner width depends on the other two: 520 - 2 * 26 = 468. Change the three together, or
    // content will no longer sit evenly between the margins.
    static constexpr float k_Margem = 26;
    static constexpr float k_Dentro = 468;
    // The pages end at 172 + 668 = 840, so moving the top without changing the height shifts that
    // lower edge as well.
    static constexpr float k_TopoDasPaginas = 172;
    static constexpr float k_AlturaDasPaginas = 668;
    static constexpr float k_IntervaloDoGiro = 1.0f / 15;
    static constexpr float k_TempoDeConfirmar = 3;
    static constexpr float k_TamTitulo = 23, k_TamNota = 21, k_TamOpcao = 24, k_TamOpcao4 = 22, k_TamAba = 24,
                           k_TamSelo = 21, k_TamPasso = 23;
    static constexpr float k_AlturaDoPasso = 64, k_AlturaDoTitulo = 34;
    // The position here is the tab index, 0 to 4. The tab backgrounds, texts, underlines and pages
    // are arrays of the same length, so a new tab means resizing those too.
    static constexpr std::array<const char*, 5> k_Abas{"PAINEL", "CORTE", "2-STEP", "POPS", "MAIS"};
    static constexpr std::array<const char*, 4> k_NomesDosPresets{"ORIGINAL", "RUA", "SHOW", "PISTA"};
    // Order matters and differs from the presets: ORIGINAL is index 1 here but index 0 there, so
    // the two indices can't be swapped.
    static constexpr std::array<const char*, 4> k_NomesDosMapas{"ECONÔMICO", "ORIGINAL", "ESPORTIVO", "PISTA"};

    static void Instalar();
    /// After the first scene, and again after every scene load.
    static void AoCarregar();
    static void Reiniciar();
    static Asset<Sprite> Icone();

    static std::string Milhar(int n);
    static std::string UmaCasa(float v);
    static std::string Forca(float fator);

    bool TemAviso() override;
    bool Disponivel() override;
    void AoHospedar() override;
    void AoAbrir() override;
    void AoFechar() override;
    void Atualizar() override;

    int Aba() const { return m_Aba; }
    void MostrarAba(int aba);
    void EscolherPreset(int indice);
    void PedirRestaurar();

    void onLateUpdate();
    void onDestroy();

private:
    using Mudanca = std::function<void(KelsaZevova::ConfigDoZevova&)>;
    struct Seletor {
        std::vector<Ref<Picture>> Fundos;
        std::vector<Ref<Label>> Textos;
        std::function<int()> Atual;
    };
    // Apagado may be empty, since CriarPasso defaults it to nullptr. Calling an empty
    // std::function throws, so test it first.
    struct Passo {
        Ref<Label> Valor;
        std::function<std::string()> Texto;
        std::function<bool()> Apagado;
    };
    // The limits are callbacks, not numbers, so a slider's range can follow other settings.
    struct Deslizante {
        Ref<engine::Slider> Barra;
        std::function<float()> Minimo, Maximo, Valor;
    };
    struct NotaViva {
        Ref<Label> Texto;
        std::function<std::string()> Conteudo;
    };

    static void AoCarregarCena(Scene, LoadMode);

    // The result can be null, which Pode treats as nothing to edit.
    std::shared_ptr<KelsaZevova::ConfigDoZevova> C() const;
    void Mudar(const Mudanca& mudanca);
    // Refuses while m_Escrevendo is set, so that filling the widgets isn't mistaken for the player
    // editing them.
    bool Pode() const { return !m_Escrevendo && C(); }

    void Montar(Ref<Celular> celular);
    void MontarPainel(const SceneEntity* pagina);
    void MontarCorte(const SceneEntity* pagina);
    void MontarTwoStep(const SceneEntity* pagina);
    void MontarPops(const SceneEntity* pagina);
    void MontarMais(const SceneEntity* pagina);

    void TituloDaSecao(const SceneEntity* pai, float y, std::string_view texto);
    Ref<Label> Nota(const SceneEntity* pai, float y, float altura, std::string_view texto);
    void NotaQueMuda(const SceneEntity* pai, float y, float altura, std::function<std::string()> conteudo);
    void CriarSeletor(const SceneEntity* pai, float y, std::vector<std::string> opcoes, std::function<int()> atual,
                      std::function<void(int)> escolher, float tamanho, float altura);
    void CriarPasso(const SceneEntity* pai, float y, std::string_view rotulo, std::function<std::string()> valor,
                    std::function<void()> menos, std::function<void()> mais, std::function<bool()> apagado = nullptr);
    void CriarDeslizante(const SceneEntity* pai, float y, std::function<float()> minimo, std::function<float()> maximo,
                         std::function<float()> valor, std::function<void(float)> aoMudar);

    void Desassinar();
    void AoMudarOModulo(const std::string& id);
    void AoTrocarAMoto();
    void Reavaliar();
    void Conectar();
    void Preencher();
    void AtualizarOPainel(bool forcar);
    void EscreverOGiro();
    void PintarRestaurar();

    Ref<KelsaBikeIntegration::LqmBikeDriveSource> m_Ponte;
    Ref<KelsaBikeIntegration::CorteDeGiro> m_Corte;
    Ref<KelsaBikeIntegration::LqmBikeEngineSound> m_Som;
    Ref<Brivo_Pro::BrivoBikeController> m_Moto;
    std::string m_Id;
    KelsaZevova::NumerosDaMoto m_Numeros;
    int m_Aba = 0;
    bool m_Escrevendo = false;
    bool m_UltimoDisponivel = false;
    bool m_Assinado = false;
    float m_ProximoGiro = 0;
    // The lowest int serves as "nothing drawn yet", because a real reading, zero included, would
    // not equal it.
    int m_GiroMostrado = std::numeric_limits<int>::min();
    float m_RestaurarAte = 0;
    float m_CheiaMostrada = -1;
    float m_MarcaMostrada = -1;

    Asset<Font> m_Fonte;
    Ref<Label> m_Subtitulo;
    Ref<Picture> m_Selo;
    Ref<Label> m_TextoDoSelo;
    std::array<Ref<Picture>, 5> m_FundosDasAbas;
    std::array<Ref<Label>, 5> m_TextosDasAbas;
    std::array<Ref<Picture>, 5> m_Sublinhados;
    std::array<Ref<UiRect>, 5> m_Paginas;
    Ref<Label> m_Giro;
    Ref<UiRect> m_Cheia;
    Ref<Picture> m_ImagemDaCheia;
    Ref<UiRect> m_Marca;
    std::array<Ref<Label>, 6> m_Ladrilhos;
    Ref<Picture> m_Restaurar;
    Ref<Label> m_TextoDoRestaurar;

    std::vector<Seletor> m_Seletores;
    std::vector<Passo> m_Passos;
    std::vector<Deslizante> m_Deslizantes;
    std::vector<NotaViva> m_NotasVivas;
};

} // namespace KelsaCelular
