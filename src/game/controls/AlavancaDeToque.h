#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"
#include "game/controls/Aperto.h"

namespace KelsaControles {

/// A round stick or a horizontal lever, measured from its centre, with a dead zone and smoothing on unscaled time.
class AlavancaDeToque : public Widget, public PressListener, public DragListener {
public:
    static constexpr int kOrder = -30; // Before the controller that reads it.

    enum class Forma { Redonda, Horizontal };

    Vec2 Valor() const { return m_Valor; }
    float Horizontal() const { return m_Valor.x; }
    float ParaBaixo() const { return math::clamp01(-m_Valor.y); }
    bool Tocando() const { return m_Dedo != k_SemDedo; }
    /// The point on the screen, from its bottom left, where a finger reads `valor` once the smoothing has caught up:
    /// past the dead zone, as a thumb that pushes until the vehicle answers.
    Vec2 PontoPara(Vec2 valor) const;

    /// `alcance` is the knob's travel in the widget's units.
    void Preencher(Forma forma, Ref<UiRect> puxador, float alcance);

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onDragPrepare(PointerEvent& evento) override { evento.dragThreshold = 0; }
    void onDrag(PointerEvent& evento) override;
    void onCreate();
    void onUpdate();
    void onDisable();

private:
    void Ler(Vec2 naTela);
    void Soltar();
    void Desenhar();

    Forma m_Forma = Forma::Redonda;
    Ref<UiRect> m_Puxador;
    float m_Alcance = 0;
    float m_ZonaMorta = 0.08f; ///< A share of the travel.
    float m_Resposta = 12;     ///< Per second; 0 is no smoothing.
    Vec2 m_Cru;
    Vec2 m_Valor;
    int m_Dedo = k_SemDedo;
};

} // namespace KelsaControles
