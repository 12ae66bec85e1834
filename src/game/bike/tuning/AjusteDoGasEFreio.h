#pragma once

namespace KelsaBikeIntegration::GasEFreio {

/// The player's settings for how the throttle and the brake feel.
class AjusteDoGasEFreio {
public:
    static bool MoldaOGas();
    static bool MoldaOFreio();
    /// Moves the grip towards the request, and returns the throttle that it gives.
    static float MoldarGas(float& punho, float pedido, float dt);
    /// The same for the lever. `trava` asks for a locked rear wheel.
    static float MoldarFreio(float& aperto, float toque, bool tecla, float dt, float velocidade, bool& trava);
};

} // namespace KelsaBikeIntegration::GasEFreio
