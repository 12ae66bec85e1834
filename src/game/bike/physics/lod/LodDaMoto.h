#pragma once

#include "game/bike/physics/lod/TabelaDeLods.h"

namespace engine {
class Camera;
class Renderer;
} // namespace engine

namespace KelsaLods {

/// Swaps a bike's meshes for simpler ones while it is small on the screen, and casts its shadow from the next simpler
/// one where the quality level says so (`QualityLevel::lightCasters`). A mesh that something else has replaced is
/// left alone.
class LodDaMoto : public Behaviour {
public:
    /// Takes the place of the main camera when set.
    static Static<Ref<Camera>> CameraDaProva;

    /// The root's component, added when missing; null for no root.
    static Ref<LodDaMoto> Por(Ref<SceneObject> raiz);
    static void Zerar();

    void onStart();
    void onUpdate();
    void onDestroy();

    /// Back to full detail, at once.
    void Original();
    /// 0 to 2; -1 at "Baixo" from the riding camera, where the parts draw their coarse meshes (the others that hold
    /// up near, their first simpler level).
    int Nivel() const { return m_Nivel; }
    int Pecas() const { return int(m_Vagas.size()); }
    const std::string& Modelo() const { return m_Modelo; }

private:
    struct Vaga {
        Ref<Renderer> Peca;
        TabelaDeLods::Entrada E;
    };

    /// False while its table's levels are still being made on a worker: the bike keeps its full meshes until then.
    bool Comecar();
    void Coletar();
    void Medir();
    int NivelAgora() const;
    void Aplicar(int nivel);
    void SoltarTabela();

    Transient<std::vector<Vaga>> m_Vagas;
    Transient<Asset<TabelaDeLods>> m_Tabela;
    Transient<std::string> m_Modelo;
    /// The model whose levels it waits for, checked each frame; empty once it has its table or needs none.
    Transient<std::string> m_Esperando;
    int m_Nivel = 0;
    bool m_SombraLeve = false; // the simpler level casts
    float m_Proxima = 0;
    float m_Tamanho = 2;
    Vec3 m_CentroLocal;
};

} // namespace KelsaLods
