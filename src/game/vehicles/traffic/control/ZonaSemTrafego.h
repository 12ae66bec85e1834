#pragma once

#include "engine/Prelude.h"

class Qzt_TrafficSpawner;

namespace KelsaVeiculos {

/// Keeps the traffic out of a place while a job or a cut-scene needs the road.
class ZonaSemTrafego : public Behaviour {
public:
    /// The reason only names its object.
    static Ref<ZonaSemTrafego> Abrir(Vec3 centro, float raio, std::string_view motivo);
    /// Closes it if there is one, and empties the variable.
    static void Fechar(Ref<ZonaSemTrafego>& zona);

    void Mover(Vec3 centro);
    void Fechar() { destroy(object()); }
    float Raio() const { return m_Raio; }
    /// How many cars it has sent back to the pool.
    int Tirados() const { return m_Tirados; }

    void onUpdate();

private:
    void Limpar();

    float m_Raio = 40;
    float m_Proxima = 0;
    Ref<Qzt_TrafficSpawner> m_Spawner;
    bool m_ProcureiOSpawner = false;
    int m_Tirados = 0;
};

} // namespace KelsaVeiculos
