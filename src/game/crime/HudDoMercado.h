#pragma once

#include "engine/Prelude.h"

#include <array>
#include <optional>

namespace engine {
class Camera;
class Canvas;
class Label;
class Picture;
class UiGroup;
class UiRect;
} // namespace engine

namespace KelsaXJ6 {

/// The strip of what the player carries from the black market: Ts, bombs and jammers, each an icon and "x" + count,
/// only those held, left to right. Top left by default, and just right of the minimap while one is found.
class HudDoMercado : public Behaviour {
public:
    static constexpr int kOrder = 32100; // after the HUD applier has placed the minimap
    static constexpr float k_Altura = 64;
    static constexpr float k_Icone = 46;
    static constexpr float k_Vao = 6;
    static constexpr float k_Texto = 60;
    static constexpr float k_EntreItens = 10;
    static constexpr float k_Fonte = 34;
    static constexpr float k_AoLadoDoMinimapa = 16;
    static constexpr Color CorDaSombra{0, 0, 0, 0.6f};

    /// Clears it at start-up and creates it in every city.
    static void Instalar();
    static void NoBoot();
    static void CriarSozinho();
    static Ref<HudDoMercado> Instancia();

    Ref<engine::Canvas> Canvas() const { return m_Canvas; }
    void Atualizar();
    void Atualizar(int michas, int bombas);
    void Atualizar(int michas, int bombas, int bloqueadores);
    static Vec2 LugarDeFabrica();
    void EncostarEm(Ref<UiRect> minimapa, Ref<Camera> camera);

    // What tests read.
    Ref<UiRect> Pilula() const { return m_Pilula; }
    Ref<UiGroup> Grupo() const { return m_Grupo; }
    bool Encostado() const { return m_Encostado; }
    std::array<Ref<Picture>, 3> Icones() const { return {m_Micha, m_Bomba, m_Bloqueador}; }
    std::array<Ref<Label>, 3> Contagens() const { return {m_Michas, m_Bombas, m_Bloqueadores}; }

    void onCreate();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onLateUpdate();

private:
    void Montar();
    void Encostar();
    void AoMudar() { Atualizar(); }

    Ref<engine::Canvas> m_Canvas;
    Ref<UiGroup> m_Grupo;
    Ref<UiRect> m_Area;
    Ref<UiRect> m_Pilula;
    Ref<Picture> m_Micha;
    Ref<Picture> m_Bomba;
    Ref<Picture> m_Bloqueador;
    Ref<Label> m_Michas;
    Ref<Label> m_Bombas;
    Ref<Label> m_Bloqueadores;
    /// The icons' drop shadows, just behind them.
    std::array<Ref<Picture>, 3> m_Sombras;
    bool m_Montado = false;
    Ref<UiRect> m_Minimapa;
    Ref<Camera> m_CameraDoMinimapa;
    float m_ProximaMedida = 0;
    float m_ProximaBusca = 0;
    std::optional<Rect> m_UltimaMedida;
    bool m_Encostado = false;
};

} // namespace KelsaXJ6
