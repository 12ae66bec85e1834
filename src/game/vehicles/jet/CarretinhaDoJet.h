#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// The trailer that carries two bikes or a jet ski.
class CarretinhaDoJet : public Behaviour {
public:
    /// The bike's side that faces off the trailer, -1 or +1; 0 when it does not stand on one.
    static int LadoDeFora(const Transform& moto, Vec3 direita);
    static bool ForaDaCacamba(Vec3 ponto);
    /// How far to step along `fora` from a point over a trailer's bed to stand clear of its side plus `margem`
    /// (0..1.2 m); 0 away from a trailer.
    static float FolgaParaFora(Vec3 ponto, Vec3 fora, float margem);
    static bool NaCanaleta(const Transform& moto);

    bool Engatada() const;
    /// Unhitches it.
    void Soltar();
};

} // namespace KelsaJet
