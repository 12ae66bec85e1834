#pragma once

#include "engine/Prelude.h"

namespace KelsaClima {

class FlareGrafico;

/// The sun's glare on the screen, gone when anything stands in front of it.
class LensFlareMobile : public Behaviour {
public:
    static constexpr int kOrder = 20100;

    static void Criar();
    static void Reiniciar();

    void onCreate();
    void onLateUpdate();

private:
    void Mostrar(float peso, float x, float y);

    Ref<FlareGrafico> m_Grafico;
    float m_Visibilidade = 0;
    float m_Velocidade = 0;
    float m_ProximaOclusao = 0;
    bool m_Livre = false;
};

} // namespace KelsaClima
