#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

class Renderizador;

/// Makes the source on its object play one bus of a renderer. The source loops a clip of ones, which keeps it alive
/// and positioned, and each block of it is multiplied by the synthesised samples.
class VozDoRonco : public Behaviour {
public:
    void Configurar(std::shared_ptr<Renderizador> renderizador, int barramento);

    /// Blocks asked for so far.
    int64_t Chamadas() const;
    /// The source has been handing over zeros in place of its clip.
    bool EntradaZerada() const;
    int Barramento() const;

    void onDisable();

private:
    class Filtro;

    Transient<std::shared_ptr<Filtro>> m_Filtro;
};

} // namespace KelsaBikeIntegration
