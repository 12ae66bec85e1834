#pragma once

#include "engine/Prelude.h"

#include "game/boot/Cenas.h"

namespace engine {
class UiGroup;
}

namespace KelsaUI {

class AvisoDaFuga;
class TelaConfiguracoes;

/// Takes the player from the city back to the menu. The systems that the city made persistent are switched off until
/// the next entry; what the city scene brings by itself is destroyed; what was there before the first entry is spared.
class VoltarAoMenu : public Behaviour {
public:
    static constexpr const char* CenaDoMenu = KelsaBoot::k_CenaDoMenu;

    /// Since start-up.
    static Static<int> Voltas;
    static Static<int> BotoesColocados;

    /// False when no return started. With robbery money at stake the player is asked first, and it may start later.
    /// `aoSair` runs just before it does.
    static bool Voltar(Callback<> aoSair = nullptr);
    /// Other systems stop their per-frame work meanwhile.
    static bool Voltando();
    /// Not valid before start-up has made this service.
    static Scene CenaPersistente();
    /// A kept root that the menu's screens use too: it stays on there, whenever it was made.
    static void ManterNoMenu(Ref<SceneObject> raiz);

    static void CriarSozinho();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    using Raizes = std::unordered_set<Ref<SceneObject>>;

    void Perguntar(Callback<> aoSair);
    bool Sair(Callback<> aoSair);
    Routine VoltarRotina(std::shared_ptr<SceneLoad> carga);
    void DesligarOJogo();
    void Religar();
    void MostrarCortina(bool mostrar);
    void AnotarOsDoMenu();
    void AnotarOsDaCena(Scene cena);
    void AoComecarOJogo();
    void AoCarregar(Scene cena, LoadMode modo);
    void AoAbrirConfiguracoes(Ref<TelaConfiguracoes> tela);

    Raizes m_DoMenu;
    Raizes m_DaCena;
    std::vector<Ref<SceneObject>> m_RaizesLidas; ///< Refilled on each look at the menu's roots.
    std::vector<Ref<SceneObject>> m_Desligados;
    Ref<UiGroup> m_GrupoDaCortina;
    Ref<AvisoDaFuga> m_Aviso;
    float m_ProximaAnotacao = 0;
    bool m_JogoComecou = false;
    bool m_Voltando = false;
};

} // namespace KelsaUI
