#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaCelular {

/// A button of the drone's pad, which counts as held until the pointer lifts or leaves it.
class BotaoDeSegurar : public Behaviour, public PressListener, public HoverListener {
public:
    static constexpr Color k_Solto{0.1f, 0.1f, 0.12f, 0.75f};
    static constexpr Color k_Apertado{0.9f, 0.9f, 0.9f, 0.9f};

    bool Segurando() const { return m_Segurando; }

    void onPress(PointerEvent&) override { Marcar(true); }
    void onRelease(PointerEvent&) override { Marcar(false); }
    void onPointerExit(PointerEvent&) override { Marcar(false); }
    void onDisable() { Marcar(false); }

private:
    void Marcar(bool segurando) {
        m_Segurando = segurando;
        if (const Ref<Picture> fundo = get<Picture>()) fundo->setColor(segurando ? k_Apertado : k_Solto);
    }

    bool m_Segurando = false;
};

} // namespace KelsaCelular
