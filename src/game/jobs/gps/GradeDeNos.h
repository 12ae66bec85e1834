#pragma once

#include "engine/Prelude.h"

namespace KelsaMapa {

/// Sorts numbered points into square cells of the ground plane.
class GradeDeNos {
public:
    explicit GradeDeNos(float celula) : m_Celula(celula) {}

    void Por(int no, Vec3 onde) { m_Celulas[Chave(Celula(onde.x), Celula(onde.z))].push_back(no); }

    /// Visits every point of the cells that the square of half side `raio` touches.
    template <class Visita> void Perto(Vec3 onde, float raio, Visita visitar) const {
        for (int64_t x = Celula(onde.x - raio), xFinal = Celula(onde.x + raio); x <= xFinal; ++x)
            for (int64_t z = Celula(onde.z - raio), zFinal = Celula(onde.z + raio); z <= zFinal; ++z)
                if (const auto celula = m_Celulas.find(Chave(x, z)); celula != m_Celulas.end())
                    for (const int no : celula->second) visitar(no);
    }

private:
    int Celula(float coordenada) const { return math::floorToInt(coordenada / m_Celula); }
    static uint64_t Chave(int64_t x, int64_t z) { return uint64_t(x) << 32 | uint32_t(z); }

    float m_Celula;
    std::unordered_map<uint64_t, std::vector<int>> m_Celulas;
};

} // namespace KelsaMapa
