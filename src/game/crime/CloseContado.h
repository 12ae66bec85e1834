#pragma once

#include "engine/Prelude.h"
#include "game/phone/photo/VistaEmprestada.h"

namespace KelsaXJ6 {

/// What the crime's close-ups share: a camera of their own drawn over the silenced main camera, counted from the
/// moment one wakes until it is gone, and the main camera given back however it ends. `Close` is the close-up's own
/// class, which keeps a count of its own.
template <class Close> class CloseContado : public Behaviour {
public:
    /// Registers the start-up hook that clears the count.
    static void Instalar() { Startup::add(StartupStage::Earliest, Close::Zerar); }
    static void Zerar() { *s_Vivas = 0; }
    /// Any close-up of this kind is alive; first person then counts the body as seen from outside.
    static bool Ativo() { return *s_Vivas > 0; }

    /// Gives the main camera back and goes.
    void Desligar() {
        Devolver();
        destroy(object().get());
    }
    void Devolver() { m_Vista.Devolver(); }

    Ref<Camera> CameraDoClose() const { return m_Camera; }
    Ref<Camera> Principal() const { return m_Vista.Principal(); }
    bool Calou() const { return m_Vista.Calou(); }

    void onCreate() { *s_Vivas += 1; }
    void onDestroy() {
        *s_Vivas = std::max(0, *s_Vivas - 1);
        Devolver();
    }

protected:
    /// Over the main camera, 5 deeper, near at 0.03 m, with the sky or a plain colour behind.
    void Montar(const Ref<Camera>& principal, float campo) {
        m_Camera = m_Vista.Tomar(object(), principal, {.acima = 5, .campo = campo, .perto = 0.03f, .ceuOuCor = true});
    }

    static inline Static<int> s_Vivas;

    Ref<Camera> m_Camera;
    /// The main camera silenced while it shows, and what it had.
    KelsaCelular::VistaEmprestada m_Vista;
};

} // namespace KelsaXJ6
