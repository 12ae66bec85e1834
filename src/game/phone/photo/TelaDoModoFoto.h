#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Ui.h"

namespace KelsaCelular {

class BotaoDeSegurar;
class CameraDrone;

/// Photo mode's screen. At first it is only the "DRONE" button; the rest is built on the first entry.
class TelaDoModoFoto : public Behaviour {
public:
    enum class Direcao { Frente, Tras, Esquerda, Direita, Sobe, Desce, Quantas };

    /// The watermark when there is no "Logo" picture.
    static constexpr const char* textoDaLogo = "KELSA";
    /// How large a touch target should be on the glass.
    static constexpr float tamanhoDoToqueCm = 1.2f;

    static Ref<TelaDoModoFoto> CriarUI(CameraDrone& drone);
    /// 1 on a desktop, and up to 1.35 on a dense touch screen.
    static float FatorDeToque();

    void MostrarEntrada(bool mostrar);
    /// Also switches every other screen off, until `Fechar`.
    void Abrir(float nevoa);
    void Fechar();
    /// Without them only the logo shows.
    void MostrarControles(bool mostrar);
    void Toast(std::string_view mensagem);
    bool Segurando(Direcao direcao) const;

    void onUpdate();

private:
    void MontarRestoDaUI();
    void MontarAcoes();
    void MontarControles();
    void MontarPainel();
    void MontarLogo();
    void AjustarLayoutResponsivo();
    void EsconderOsOutrosCanvases(bool esconder);

    /// In the display face of the menu's buttons and titles, `daMarca`, or in the plain one of the rows.
    Ref<Label> Texto(const SceneEntity* pai, std::string_view texto, float tamanho,
                     TextAlign alinhamento = TextAlign::Center, bool daMarca = false) const;
    Ref<Button> Botao(const SceneEntity* pai, const std::string& rotulo, const Placement& lugar, Callback<> acao) const;
    void BotaoSegurar(Direcao direcao, const std::string& chave, std::string_view rotulo, Rect lugar, float giro,
                      std::string_view legenda = {});
    /// The next row of the settings panel, whose label takes `parte` of its width.
    Ref<UiRect> Linha(const std::string& rotulo, float parte);
    Ref<Slider> Deslizador(const std::string& rotulo, float minimo, float maximo, float valor,
                           void (CameraDrone::*mudar)(float));
    void Alternador(const std::string& rotulo, bool valor, void (CameraDrone::*mudar)(bool));

    Ref<CameraDrone> m_Drone;
    float m_Fator = 1; ///< Multiplies every size.
    Ref<UiRect> m_AreaSegura;
    Vec2 m_UltimaArea;
    Ref<Button> m_BotaoEntrar;
    Ref<UiRect> m_BotoesDeAcao;
    Ref<UiRect> m_Controles;
    std::array<Ref<BotaoDeSegurar>, size_t(Direcao::Quantas)> m_Setas;
    Ref<ScrollView> m_Painel;
    float m_AlturaDoConteudo = 0;
    bool m_PainelAberto = false;
    Ref<Slider> m_SliderNevoa;
    Ref<UiRect> m_Logo;
    Ref<UiRect> m_Toast;
    Ref<Label> m_TextoDoToast;
    float m_ToastAte = 0;
    std::vector<Ref<Canvas>> m_CanvasesEscondidos;
};

} // namespace KelsaCelular
