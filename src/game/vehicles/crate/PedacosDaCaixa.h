#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
}

namespace KelsaVeiculos {

/// The planks, battens and splinters of a burst crate: they fly apart, lie about and shrink away.
class PedacosDaCaixa : public Behaviour {
public:
    static void Soltar(const Bounds& caixa, Asset<Material> material);

    void onUpdate();

private:
    struct Pedaco {
        Ref<Transform> Objeto;
        Vec3 Escala;
        float SomeEm = 0;
    };

    void Montar(const Bounds& caixa, const Asset<Material>& material);

    std::vector<Pedaco> m_Pedacos;
};

} // namespace KelsaVeiculos
