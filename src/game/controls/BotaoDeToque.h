#pragma once

#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"
#include "game/controls/Aperto.h"

namespace engine {
class Graphic;
}

namespace KelsaControles {

/// A button whose value ramps between 0 and 1 while one pointer holds it. It runs on unscaled time.
class BotaoDeToque : public Widget, public PressListener {
public:
    static constexpr int kOrder = -30; // Before the controller that reads it.

    float Valor() const { return m_Valor; }
    bool Apertado() const { return m_Dedo != k_SemDedo; }
    float TempoSegurando() const { return Apertado() ? Time::unscaledNow() - m_DesdeQuandoSegura : 0; }
    float DuracaoDoUltimoAperto() const { return m_DuracaoDoUltimoAperto; }
    bool Apertou() const { return m_QuadroDoAperto.Recente(); }
    bool ConsumirOAperto() { return m_QuadroDoAperto.Consumir(); }
    bool ConsumirOSolto() { return m_QuadroDoSolto.Consumir(); }

    /// The rates are per second; 0 makes the value jump. `tinta`, if any, is recoloured while held.
    void Preencher(float subida, float descida, Ref<Graphic> tinta);

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onUpdate();
    void onDisable();

private:
    void Pintar(bool apertado);

    float m_Subida = 6;
    float m_Descida = 12;
    Ref<Graphic> m_Tinta;
    Color m_CorNormal = Color::bytes(58, 58, 58);
    Color m_CorApertado = Color::bytes(16, 201, 85);
    int m_Dedo = k_SemDedo;
    float m_Valor = 0;
    bool m_Pintado = false;
    float m_DesdeQuandoSegura = 0;
    float m_DuracaoDoUltimoAperto = 0;
    Aperto m_QuadroDoSolto;
    Aperto m_QuadroDoAperto;
};

} // namespace KelsaControles
