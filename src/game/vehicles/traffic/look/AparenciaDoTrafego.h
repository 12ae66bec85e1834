#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace KelsaVeiculos {

/// Makes a pooled car look and sound like another one each time it wakes.
class AparenciaDoTrafego : public Behaviour {
public:
    /// One material of the body.
    struct Slot {
        Ref<Renderer> R;
        int I = 0;
        Asset<Material> Origem; ///< Unpainted.
    };

    bool Pintar = true;
    bool VariarRonco = true;
    std::vector<Slot> m_SlotsGravados; ///< From the template; saves each copy the search.
    std::string UltimaPintura = "-";

    static bool EhLataria(const Material& material);
    /// The copy, shared by all cars, in that colour and finish of the workshop's palette.
    static Asset<Material> Pintado(const Asset<Material>& origem, int cor, int acabamento);
    static int MateriaisNoCache();
    static void Zerar();

    std::vector<Slot> ProcurarSlots() const;

    void onEnable();

private:
    /// "Fosco" is never drawn.
    void Repintar(int cor, int acabamento);
    void SortearORonco();

    std::vector<Slot> m_Slots;
    bool m_Mapeado = false;
    bool m_LampadasResolvidas = false;
    float m_PitchMinOriginal = -1; ///< Negative until it is noted.
    float m_PitchMaxOriginal = 0;
};

} // namespace KelsaVeiculos
