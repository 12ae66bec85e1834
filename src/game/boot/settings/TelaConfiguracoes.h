#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
}

namespace KelsaUI {

class NavegacaoDeAbas;

/// The settings screen, of which the menu and the city each have one. It neither pauses nor resumes the game.
class TelaConfiguracoes : public Behaviour {
public:
    static Static<Event<Ref<TelaConfiguracoes>>> AntesDeAbrir;
    static Static<Event<Ref<TelaConfiguracoes>>> AoAbrir;

    /// The screens that have been shown at least once and still exist.
    static const std::vector<Ref<TelaConfiguracoes>>& Vivas();

    bool EstaAberta() const { return Raiz()->activeInHierarchy(); }
    void Abrir();
    /// Edits that were not applied are lost.
    void Fechar();
    void Alternar();
    /// Leaves as the back button does, unless a dialog of its own covers it; false when it did not.
    bool Voltar();

    /// With no root, the screen's own object is shown and hidden.
    void Preencher(Ref<Button> voltar, Ref<NavegacaoDeAbas> navegacao, Ref<SceneObject> raiz, Ref<Button> privacidade);

    void onCreate();
    void onEnable() { AtualizarPrivacidadeAnuncios(); }
    void onUpdate();
    void onDestroy();

private:
    Ref<SceneObject> Raiz() const { return m_Raiz ? m_Raiz : object(); }
    void AbrirPrivacidadeAnuncios();
    void AtualizarPrivacidadeAnuncios();
    bool VoltarAVista() const;

    Ref<Button> m_Voltar;
    Ref<NavegacaoDeAbas> m_Navegacao;
    Ref<SceneObject> m_Raiz;
    Ref<Button> m_PrivacidadeAnuncios;
    int m_QuadroDeAbrir = -1; ///< The Escape that brought it back from the HUD editor must not close it too.
};

} // namespace KelsaUI
