#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace KelsaReboque {
class CarretinhaAvulsa;
}

namespace KelsaJet {

class JetSki;

/// The trailer that carries two bikes or a jet ski.
class CarretinhaDoJet : public Behaviour {
public:
    bool Montar();

    Ref<Transform> Raiz() const;
    Ref<Transform> Quadro() const;
    Ref<KelsaReboque::CarretinhaAvulsa> Reboque() const;
    Ref<JetSki> Jet() const;
    bool RampaAberta() const;
    float Abertura() const;
    float Inclinacao() const;
    float TraseiraZ() const;
    float PisoY() const;
    float FrenteZ() const;
    Vec3 JetLocalPos() const;
    Quat JetLocalRot() const;
    bool Parada() const;

    bool DeitarParaOJet = false;

    bool Engatada() const;
    /// Unhitches it.
    void Soltar();

    /// Why the ramps may not move now; an empty text forbids without a word, none allows.
    std::optional<std::string_view> PorQueNaoMexeNaRampa() const;
    void AlternarRampa();
    void AtualizarMassa();
    void JetNaVaga();
    /// The static ground under the point; false, with `altura` a metre below it, when there is none.
    static bool ChaoEmbaixo(Vec3 ponto, float& altura);
    float DistanciaDaTraseira(Vec3 ponto) const;

    int MotosPresas() const;
    bool TirandoMoto() const;

    /// The bike's side that faces off the trailer, -1 or +1; 0 when it does not stand on one.
    static int LadoDeFora(const Transform& moto, Vec3 direita);
    static bool ForaDaCacamba(Vec3 ponto);
    /// How far to step along `fora` from a point over a trailer's bed to stand clear of its side plus `margem`
    /// (0..1.2 m); 0 away from a trailer.
    static float FolgaParaFora(Vec3 ponto, Vec3 fora, float margem);
    static bool NaCanaleta(const Transform& moto);

    bool PodeTirarMoto(std::string& motivo) const;
    bool TirarMoto(Vec3 ponto);
};

} // namespace KelsaJet
