#pragma once

#include "engine/Prelude.h"
#include "game/workshop/parts/IOuvinteDaVadarez.h"

namespace engine {
class Renderer;
}

namespace KelsaVadarez {

/// The fronts a bike model can wear, each an option of its part "frente": tells the lights which lens, lamps and
/// signal anchors belong to the fitted one, and the first-person display where its dash sits.
class FrentesDaMt : public Behaviour, public IOuvinteDaVadarez {
public:
    struct Frente {
        std::string Id = "mt07"; ///< The id of its option of the part.
        Ref<Renderer> Lente;     ///< Its headlight lens, also owner of its turn signals.
        std::vector<Ref<Transform>> Farois;
        Ref<Transform> SetaEsquerda;
        Ref<Transform> SetaDireita;
        /// The dash face, in the bike body model's frame.
        Vec3 PainelCentro, PainelNormal, PainelCima;
        Vec2 PainelFace;     ///< Zero: not measured.
        std::string Desenho; ///< The look of its display; its id when empty.
        bool SemFarolNemPainel = false;
    };

    std::string IdDaPeca = "frente";
    std::vector<Frente> Frentes;

    void onStart();
    void onLateUpdate();

    /// The fitted front's id, read from the scene the first time.
    std::string_view Ativa() const;
    const Frente* FrenteAtiva() const;
    /// The first front whose lens is switched on, else the first.
    std::string PelaCena() const;
    void Escolher(std::string_view id);
    void AoMudarOpcao(Ref<PecasDaMoto> pecas, const PecaDaMoto* peca, const OpcaoDaPeca* opcao) override;
    /// Hands the fitted front to the lights.
    void Aplicar();

private:
    mutable std::string m_Ativa;
    bool m_Pendente = false;
};

} // namespace KelsaVadarez
