#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// Floats markers over a job's targets. Place them all between `Comecar` and `Terminar`, whenever they change.
class MarcadoresDoTrabalho : public Behaviour {
public:
    enum class Tipo {
        Indicacao = 0, ///< Bobs over a thing.
        Acao = 1       ///< Stands on the ground where the player acts.
    };

    float m_FolgaAcimaDoAlvo = 0.5f;
    float m_Balanco = 0.25f;
    float m_GiroPorSegundo = 90; ///< Degrees; action markers turn half as fast.
    float m_AlturaMaxima = 8;    ///< A taller template is scaled down.

    void Comecar();
    /// Over the top of what the object draws, following it.
    void Indicar(Ref<Transform> alvo);
    void Indicar(Vec3 ponto);
    void Acao(Vec3 ponto);
    /// At an offset in the anchor's own axes, following it.
    void Acao(Ref<Transform> ancora, Vec3 local);
    /// Hides the markers that were not placed since `Comecar`.
    void Terminar();
    void Limpar();

    void onLateUpdate();
    void onDisable() { Limpar(); }
    void onDestroy() { destroy(m_Raiz); }

private:
    struct Marca {
        MarcadoresDoTrabalho::Tipo Tipo{};
        Ref<SceneObject> Objeto;
        float DoPivoAoFundo = 0;
        bool Usada = false;
        Ref<Transform> Ancora;
        Vec3 Local;
        Vec3 Mundo; ///< Used without an anchor.
        float Fase = 0;
        float Giro = 0;

        bool TemChao = false;
        Vec3 PontoDoChao;
        float AlturaDoChao = 0;
        float ChaoVence = 0;
    };

    void Colocar(Tipo tipo, Ref<Transform> ancora, Vec3 local, Vec3 mundo);
    Marca* Pegar(Tipo tipo);
    void Medir(Marca& marca) const;
    void Animar(Marca& marca) const;
    static float Chao(Marca& marca, Vec3 base);

    Transient<std::vector<Marca>> m_Marcas;
    Transient<Ref<SceneObject>> m_Raiz;
};

} // namespace KelsaTrabalhos
