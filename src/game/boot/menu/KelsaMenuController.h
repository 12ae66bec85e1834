#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"
#include "game/boot/Cenas.h"

namespace KelsaMenu {

class TelaDeCarregamento;

/// The root of the menu scene, on its canvas: wires the buttons, and takes the player into the city (LoadGameplay.cpp).
/// For that it outlives its scene, and removes itself once the city shows.
class KelsaMenuController : public Behaviour {
public:
    static constexpr const char* GameplayScene = KelsaBoot::k_CenaDaCidade;

    // Set in the scene. All but the loading screen may be missing.
    Ref<SceneObject> mainPanel;
    /// The panel's art, let go behind the loading screen while the city loads.
    Ref<Picture> mainArt;
    std::string mainArtPath;
    Ref<Button> playButton, vehiclesButton, characterButton, settingsButton, quitButton;
    Ref<Label> notice; ///< Also lends its font to the screens opened from here.
    Ref<SceneObject> betaPanel;
    Ref<Button> betaCloseButton;
    Ref<SceneObject> settingsRoot;
    Ref<TelaDeCarregamento> loadingRoot;

    bool BetaOpen() const { return betaPanel && betaPanel->activeSelf(); }

    void Play();
    void OpenVehicles();
    void OpenCharacters();
    void OpenEarnMoney();
    void OpenSettings();
    void CloseBetaNotice();
    void Quit() { Loop::requestQuit(); }
    /// For a moment, in place of any other.
    void ShowNotice(std::string message);
    void RefreshBalance();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    struct Carga;

    bool Ocupado() const { return BetaOpen() || m_Loading || m_WaitingForAd; }
    Asset<Font> Fonte() const { return notice ? notice->font() : nullptr; }
    Ref<UiRect> AreaDoCanvas() const;
    void MostrarPainel(bool mostrar);
    template <class Tela> void AbrirNoLugarDoPainel();
    void WireEarnMoneyButton();
    void DepoisDoAnuncio();
    Routine Avisar(std::string message);

    Routine LoadGameplay();
    void CobrirOMenu();
    void PorCimaDeTudo();
    Routine DevolverOMenu();
    Routine LerACidade(Carga& carga);
    Routine RodarOsBoots(Carga& carga);
    Routine AtivarACidade(Carga& carga);
    /// Until the streamed textures have their levels, or for a while at most.
    Routine EsperarAsTexturas(Carga& carga);

    Ref<Label> m_BalanceText;
    RoutineHandle m_NoticeRoutine;
    bool m_WaitingForAd = false;
    bool m_Loading = false;
    bool m_WaitingForSettingsClose = false;
};

} // namespace KelsaMenu
