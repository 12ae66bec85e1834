#pragma once

#include "engine/Prelude.h"

class Qzt_TrafficSpawner;

namespace ZavivuvAzuv {

/// Empties the streets while a chase unit is out, and gives the traffic back after.
class TrafegoDuranteAPerseguicao : public Behaviour {
public:
    float RaioDuranteAPerseguicao = 80;

    bool Aplicado() const { return m_Aplicado; }

    void onUpdate();
    void onDestroy();

private:
    void Restaurar();

    Ref<Qzt_TrafficSpawner> m_Spawner;
    float m_Raio = 0;
    float m_RaioPerto = 0;
    bool m_RaioPertoAutomatico = true;
    bool m_Aplicado = false;
    float m_Proxima = 0;
};

} // namespace ZavivuvAzuv
