#pragma once

#include "engine/Prelude.h"

namespace KelsaBoot {

/// Logs the slow frames of the city's first seconds, then a summary, and removes itself.
class EngasgosDaEntrada : public Behaviour {
public:
    static void Vigiar(float segundos);

    void onUpdate();

private:
    void AnotarLento(float duracao, float decorrido);

    float m_Inicio = 0;
    float m_Ate = 0;
    int m_Quadros = 0;
    int m_Lentos = 0;
    float m_Somados = 0;
    float m_Pior = 0;
};

} // namespace KelsaBoot
