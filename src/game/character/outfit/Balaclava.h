#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The player's balaclava.
class Balaclava : public Behaviour {
public:
    static bool Posta();
    /// Null while the city has none.
    static Ref<Balaclava> Instancia();

    /// A fitted mask exists.
    bool Vestida() const;
    /// Fits it to the active player; false when it cannot be.
    bool Vestir();
    /// Settles it: worn (unrolled and shown) or not (hidden).
    void Final(bool posta);
    /// Sets the worn state only.
    void Pedido(bool por);
    void Visivel(bool sim);
    /// 0 down .. 1 fully rolled up.
    void Enrolar(float e);
    /// Where a hand (0 left, 1 right) grips the rolled edge, in the world.
    void Pega(int lado, float e, const Mat4& cabeca, Vec3& ponto, Vec3& palma, Vec3& dedos) const;
};

} // namespace KelsaPersonagem
