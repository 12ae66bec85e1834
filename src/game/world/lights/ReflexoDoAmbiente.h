#pragma once

#include "engine/Prelude.h"

namespace engine {
class ReflectionProbe;
}

namespace KelsaLuzes {

/// Dims the baked reflection probes with the sky's reflections, or they would shine at night as by day.
class ReflexoDoAmbiente : public Behaviour {
public:
    static constexpr int kOrder = 20100;

    static void Criar();
    static void Zerar();

    void onCreate();
    void onLateUpdate();

private:
    struct Sonda {
        Ref<ReflectionProbe> sonda;
        float intensidadeAutorada;
    };

    void AoCarregarCena(Scene cena, LoadMode modo);
    void Procurar();

    std::vector<Sonda> m_Sondas;
    float m_UltimaForca = -1;
};

} // namespace KelsaLuzes
