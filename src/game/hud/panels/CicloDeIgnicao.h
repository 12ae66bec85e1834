#pragma once

#include "game/hud/panels/Mostrador.h"
#include "game/hud/panels/kit/Montagem.h"

namespace KelsaPainel {

/// For the displays that come on when the bike is mounted, and stay on until it is left with the engine off.
struct CicloDeIgnicao {
    Ref<Moto> DaMoto;
    Ref<SomDoMotor> Som;
    float IgnicaoEm = k_Nunca, PartidaEm = k_Nunca;
    bool Rodando = false;
    bool AbsApagou = false, TcApagou = false;

    /// Every frame; `montada` is null unless the ridden bike is of this kind. True when a new cycle has begun.
    bool Acompanhar(Ref<Moto> montada);

    bool Teste() const { return Time::now() < IgnicaoEm + 1.5f; }
    bool AbsAceso() const { return !AbsApagou && math::repeat(Time::now(), 0.8f) < 0.4f; }
    /// The rev tape's next share of its scale: it sweeps at ignition and at every start.
    float Giro(float atual, float fimDaEscala) const;
    /// The dim half of the flashing that asks for a shift.
    bool Troca() const;
    /// Fades the opening logo in, and both out.
    void MostrarAbertura(Graphic& fundo, Graphic& logo) const;

private:
    float DesdeAVarredura() const { return Time::now() - math::max(IgnicaoEm, PartidaEm); }
};

} // namespace KelsaPainel
