#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class Button;
class Canvas;
class Picture;
class RawPicture;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaUI {

class PainelDoMapa;

/// The pause screen, built when it first opens. Closing it ends the pause. It is enabled only while it shows.
class TelaDePause : public Behaviour {
public:
    static constexpr int kOrder = 31000;

    static Ref<TelaDePause> Instancia();
    static bool Existe() { return bool(Instancia()); }
    static bool Aberta() { return Existe() && Instancia()->m_Aberta; }
    static void AbrirTela();
    static void CriarSozinho();

    void Abrir();
    void Fechar();
    void Retomar() { Fechar(); }
    void AbrirConfiguracoes();
    /// Puts the player and his vehicle on the nearest free lane, and closes (Respawn.cpp).
    void Respawn();
    /// How many respawns have begun to move the player, so that a job can tell him stood off his bike by one from
    /// him getting off.
    static int RespawnsComecados();
    void MenuPrincipal();
    /// Ends the job that holds the others by the way it gave, as its own app or a point that refuses for it does.
    void EncerrarServico();

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    void Montar();
    Ref<UiRect> MontarColuna();
    /// Fully shown, with no other screen over it.
    bool NaFrente() const;
    /// Start resumes from any of its pages; the east button goes back one page, as Escape does.
    void OuvirOControle();
    /// On the first page the cross or the stick moves a highlight over the buttons, and south presses it; the
    /// highlight shows only while the pad is in use, as its letter badges do.
    void PercorrerComOControle();
    void MostrarORealce(bool ligado);
    Ref<SceneObject> MontarRealce(const Ref<Picture>& fundo, Vec2 tamanho);
    void MontarEncerrar(const Ref<UiRect>& cabecalho);
    /// Shown while a job that gave a way to end it holds the lock.
    void MostrarOEncerrar();
    int BotoesNaTela() const;
    void Encaixar();
    void AplicarOpacidade();
    /// The still of the game behind the page, taken as it opens.
    void TirarOFundo();
    void SoltarOFundo();
    Routine RespawnRotina();

    Ref<Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<UiRect> m_Area;
    Ref<UiRect> m_Palco;
    Ref<RawPicture> m_Cena;
    Ref<Picture> m_Fundo;
    Ref<PainelDoMapa> m_Painel;
    RoutineHandle m_Respawn;
    float m_Alpha = 0;
    bool m_Aberta = false;
    int m_QuadroDeAbrir = -1;        ///< The Escape that opened it must not close it in the same frame.
    bool m_VoltarApertado = false;   ///< The pad's east button went down while it was open.
    bool m_EscolherApertado = false; ///< The pad's south button went down over the first page.
    bool m_StickNoMeio = true;
    int m_Foco = 0; ///< The button that the pad's highlight stands on.
    // The column's four, then the header's job button.
    std::array<Ref<Button>, 5> m_Botoes;
    std::array<Ref<SceneObject>, 5> m_Realces;
    Ref<SceneObject> m_Encerrar;
};

} // namespace KelsaUI
