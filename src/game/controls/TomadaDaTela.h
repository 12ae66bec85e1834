#pragma once

#include "engine/Prelude.h"

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
}

namespace KelsaControles {

class AlavancaDeToque;
class BotaoDeToque;
class ControlesDeToque;

/// The screen taken over by a view that steers something of its own (a drone, a jet ski): the touch controls cut down
/// to the vehicle widgets it reads, the on-foot ones hidden, and, when asked, every other root screen canvas hidden.
/// Each change is recorded, and giving back undoes them one a step, last first, skipping what vanished meanwhile, so
/// that however the view ends the player finds exactly what was there.
class TomadaDaTela {
public:
    TomadaDaTela() = default;
    /// A copy has taken nothing.
    TomadaDaTela(const TomadaDaTela&) {}
    TomadaDaTela& operator=(const TomadaDaTela&) = delete;

    /// The vehicle group shown with only "Direcao redonda", "Acelerar", "Frear" and the children holding `tambem`;
    /// the on-foot group hidden. Without touch controls it logs `semControles` and takes nothing: only the keyboard
    /// steers then.
    void LigarControles(std::string_view semControles, std::initializer_list<std::string_view> tambem = {});
    /// With true, every enabled root canvas drawn on the screen but the touch controls' and the one on `poupar`; with
    /// false, those hidden come back.
    void EsconderCanvases(bool esconder, const Ref<SceneObject>& poupar = nullptr);
    /// Records the object's own active state, then sets it.
    void Guardar(const Ref<Transform>& alvo, bool ligar);
    /// Depth-first, the root itself first: the first of exactly that name.
    static Ref<Transform> Achar(const Ref<Transform>& raiz, std::string_view nome);

    /// The giving back, appended one step a hidden canvas and a recorded state, last recorded first, each to be run on
    /// its own.
    void PassosDeDevolver(std::vector<std::function<void()>>& passos);
    /// Every step at once, a failing one logged and passed over.
    void Devolver();

    const Ref<ControlesDeToque>& Controles() const { return m_Controles; }
    const Ref<AlavancaDeToque>& Alavanca() const { return m_Alavanca; }
    const Ref<BotaoDeToque>& Acelerar() const { return m_Acelerar; }
    const Ref<BotaoDeToque>& Frear() const { return m_Frear; }
    bool Tomou() const { return !m_Escondidos.empty() || !m_Estados.empty(); }

private:
    std::vector<Ref<Canvas>> m_Escondidos;
    Ref<ControlesDeToque> m_Controles;
    std::vector<std::pair<Ref<SceneObject>, bool>> m_Estados;
    Ref<AlavancaDeToque> m_Alavanca;
    Ref<BotaoDeToque> m_Acelerar;
    Ref<BotaoDeToque> m_Frear;
};

} // namespace KelsaControles
