#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaLuzes {

/// Works out where a bike's lamps belong from its glass, its known meshes and its boxes. Points are in the world.
class LentesDaMoto {
public:
    struct Ponto {
        Vec3 posicao;
        Vec3 meio; ///< Of the lens.
        Ref<Renderer> lente;
    };

    struct ParDeSetas {
        Vec3 esquerda, direita;
        Ref<Transform> origemEsquerda, origemDireita; ///< The parts that they were found on.
    };

    explicit LentesDaMoto(Ref<Transform> modelo);

    const Transform& Modelo() const { return *m_Modelo; }
    /// The nearest visible part above a marker.
    static Ref<Renderer> PecaDoPonto(Ref<Transform> ponto);

    Ref<Renderer> LenteNoPonto(Vec3 ponto, Ref<Renderer> preferida) const;
    std::optional<Ponto> LenteNaFrente(const Transform& guidao) const;
    std::optional<Ponto> LenteAtras(const Transform& corpo) const;
    Vec3 FrenteDosBounds(const Transform& guidao) const;
    Vec3 TrasDosBounds(const Transform& corpo) const;

    std::optional<ParDeSetas> SetasMedidasNoFBX(const Transform& procurarEm, bool daFrente) const;
    std::optional<ParDeSetas> SetasPorParDeLentes(const Transform& procurarEm, Vec3 lampadaPrincipal) const;
    /// At the ends of the widest lens, leaving out those within the radius of `lenteJaUsada`.
    std::optional<ParDeSetas> SetasPelaLente(const Transform& procurarEm, bool daFrente, Vec3 lenteJaUsada,
                                             float raioDeExclusao) const;

private:
    /// One glass sub-mesh.
    struct Lente {
        Ref<Renderer> renderer;
        Bounds caixa; ///< In the renderer's space.

        Vec3 Centro() const;
        Vec3 FaceNaDirecao(Vec3 direcao) const;
    };

    std::vector<Lente> Sob(const Transform& raiz) const;
    bool NaPonta(const Lente& lente, bool daFrente) const;

    Ref<Transform> m_Modelo;
};

} // namespace KelsaLuzes
