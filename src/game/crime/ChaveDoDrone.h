#pragma once

#include "engine/Prelude.h"
#include "engine/render/Material.h"

namespace engine {
class Mesh;
class Texture;
} // namespace engine

namespace KelsaDrone {

/// One golden key of the drone hunt, under a fading light column: it bobs, turns and glows while it waits and, once
/// taken, flies into the drone shrinking and spinning, and is gone. The hunt decides when; the key measures nothing.
class ChaveDoDrone : public Behaviour {
public:
    /// 0 to 4.
    int Indice = 0;

    static Ref<ChaveDoDrone> Criar(int indice, Vec3 ponto);
    /// Taken: flying into the drone, or gone.
    bool Pegando() const { return m_Pegando >= 0; }
    void Pegar();
    void Montar();
    /// The bow's ring, made once for the program's life.
    static Asset<Mesh> Toro();
    /// The column's fade, made once; none when the beam material cannot be made.
    static Asset<Material> FeixeMat();

    const Ref<Transform>& Modelo() const { return m_Modelo; }
    const Ref<Transform>& Feixe() const { return m_Feixe; }
    const Asset<Material>& Ouro() const { return m_Ouro; }

    void onUpdate();
    void onDestroy();

private:
    void Barra(Vec3 pos, Vec3 escala);

    Ref<Transform> m_Modelo;
    Ref<Transform> m_Feixe;
    Asset<Material> m_Ouro;
    Vec3 m_Base;
    float m_Fase = 0;
    float m_Pegando = -1;

    static inline Static<Asset<Mesh>> s_Toro;
    static inline Static<Asset<Material>> s_FeixeMat;
    static inline Static<Asset<Texture>> s_Degrade;
};

} // namespace KelsaDrone
