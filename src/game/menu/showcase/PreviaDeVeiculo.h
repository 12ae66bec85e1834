#pragma once

#include "game/menu/showcase/Vitrine.h"

namespace engine {
class Material;
}

namespace KelsaMenu {

/// A showcase for a vehicle. Several may be alive at once.
class PreviaDeVeiculo : public Vitrine {
public:
    static Ref<PreviaDeVeiculo> Criar(Ref<RawPicture> alvo, Color fundo);

    /// Shows copies of the model's visible meshes and nothing else of it, so the model may be destroyed afterwards.
    /// Null empties the showcase.
    void Mostrar(Ref<SceneObject> modelo);
    /// Turns the turntable so that the model's +z comes round to face the camera `antes` degrees of idle spin from
    /// now: a gadget shows its face first, where the light's heading would otherwise decide the side seen.
    void Encarar(float antes);
    /// The card's colour, which the back light's glow is made from.
    void DefinirFundo(Color cor);

private:
    static int PrimeiraVagaLivre();
    void Reenquadrar() override;
    /// The lit card behind the vehicle, which stays with the camera.
    void MontarFundo(Color fundo);

    Ref<SceneObject> m_Modelo;
    Ref<Transform> m_Fundo;
    Asset<Material> m_LuzDeTras;
    std::optional<Vec3> m_TamanhoDoModelo; ///< While something is shown.
    int m_Vaga = 0;
};

} // namespace KelsaMenu
