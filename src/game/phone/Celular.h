#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

#include <deque>

namespace engine {
class Button;
class Label;
class Picture;
class SoundClip;
class SoundSource;
class Sprite;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaDelivery {
class EntregaManager;
} // namespace KelsaDelivery

namespace KelsaCelular {

class AppDoCelular;

/// The player's phone: the device, its home grid, one open app at a time, and the notice banner. It runs on unscaled
/// time. Any reference may be left empty.
class Celular : public Behaviour {
public:
    static constexpr float k_IntervaloDeTela = 0.25f;
    static constexpr float k_TempoDoAviso = 2.2f;

    /// After every layout of the home grid.
    static Static<Event<>> GradeArrumada;

    Ref<SceneObject> m_Aparelho;
    Ref<UiRect> m_Corpo;
    Ref<UiGroup> m_GrupoDoAparelho;
    Ref<SceneObject> m_TelaInicial;
    Ref<SceneObject> m_BarraDeVoltar;

    // One index is one app in all four, which may differ in length.
    std::vector<Ref<AppDoCelular>> m_Apps;
    std::vector<Ref<Picture>> m_Avisos; ///< The icons' badges.
    std::vector<Ref<UiRect>> m_Icones;
    std::vector<std::string> m_Empregos; ///< Job-store ids; empty for an app that is always installed.

    // With y down.
    Vec2 m_GradeInicio{34, 130};
    Vec2 m_GradePasso{168, 200};
    int m_GradeColunas = 3;

    Ref<Label> m_Hora;
    Ref<Label> m_Bateria;
    Ref<UiRect> m_CargaDaBateria;

    Ref<SceneObject> m_Aviso;
    Ref<Label> m_TextoDoAviso;
    Ref<UiGroup> m_GrupoDoAviso;

    Ref<Button> m_BotaoDeAbrir;
    Ref<KelsaDelivery::EntregaManager> m_Entrega;
    Asset<SoundClip> m_Toque; ///< Synthesised when empty.
    float m_VolumeDoToque = 0.6f;
    std::optional<Key> m_Tecla = Key::Tab;

    static Ref<Celular> Instancia();
    /// From `Abrir` until `Fechar`, whatever the animation is showing.
    bool Ligado() const { return m_Ligado; }
    Ref<KelsaDelivery::EntregaManager> Entrega() const { return m_Entrega; }
    /// Where apps built in code put their screens.
    Ref<Transform> AreaDosApps() const;

    /// Gives an app built in code an icon, and hosts it. Returns its index, or -1.
    int RegistrarApp(Ref<AppDoCelular> app, Color cor, Asset<Sprite> desenho, std::string emprego = {});
    void ArrumarAGrade();

    void Alternar();
    /// Refused in the workshop, in the wardrobe and during an arrest.
    void Abrir();
    void Fechar();

    // None of these opens the device.
    void AbrirApp(int indice);
    void AbrirApp(Ref<AppDoCelular> app);
    void AbrirApp(std::string_view idDoEmprego);
    /// The back bar: from the home screen it closes the phone.
    void VoltarParaInicio();
    void FecharOApp(bool animar);

    void AtualizarATela(bool forcar);
    void AtualizarOsAvisos();
    static int CargaEmPorcento();

    /// Rings at once and queues the text for the banner, open or closed.
    void Avisar(const std::string& frase, const std::string& assunto = {});
    /// Drops the queued notices about that, and cuts short the one on the banner.
    void Retirar(const std::string& assunto);
    /// Rings, vibrates, shakes the button and refreshes the badges.
    void Notificou();
    void AoOfertaNova() { Notificou(); }
    void Tocar();
    static Asset<SoundClip> GerarToque();

    void TomarOJogo();
    void DevolverOJogo();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    bool Instalado(size_t indice) const;
    void Animar(RoutineHandle& animacao, Routine rotina);
    void DarEntradaAoPersonagem(bool ligada);
    Routine FecharDeVerdade();
    Routine MostrarAFila();
    /// Below a tuning strip across the top while one is shown, which would cover the notice's words.
    void PorOAviso(const Ref<UiRect>& faixa);
    void Sacudir();

    Ref<AppDoCelular> m_Aberto;
    Ref<SoundSource> m_AltoFalante;
    RoutineHandle m_AnimacaoDoAparelho;
    RoutineHandle m_AnimacaoDoApp;
    RoutineHandle m_RotinaDoAviso;
    std::optional<float> m_AlturaDoAviso;
    struct Aviso {
        std::string Frase;
        std::string Assunto;
    };
    std::deque<Aviso> m_Fila;
    std::string m_AssuntoNaFaixa;
    bool m_FaixaRetirada = false;
    float m_ProximaTela = 0;
    int m_MinutoMostrado = -1;
    int m_BateriaMostrada = -1;
    bool m_Ligado = false;
    bool m_CursorSolto = false;
    bool m_TravaAntes = false;
    bool m_CursorVisivelAntes = true;
    float m_SacudirAte = -1;
    Ref<SceneObject> m_Personagem;
};

} // namespace KelsaCelular
