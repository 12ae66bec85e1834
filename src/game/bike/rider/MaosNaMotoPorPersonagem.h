#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// How far each skin's hands are moved on the grips.
class MaosNaMotoPorPersonagem : public Resource {
public:
    static constexpr const char* Caminho = "MaosNaMotoPorPersonagem";

    /// Centimetres.
    struct Ajuste {
        std::string Personagem;
        float ParaTras = 0;
        float ParaCima = 0;
        float ParaFora = 0;

        bool Zero() const { return ParaTras == 0 && ParaCima == 0 && ParaFora == 0; }
    };

    std::vector<Ajuste> Ajustes;

    /// Null when missing, and then it is not looked for again.
    static Asset<MaosNaMotoPorPersonagem> Carregar();
    /// By the exact name of the model.
    static std::optional<Ajuste> De(std::string_view personagem);
    static void Reiniciar();
};

} // namespace KelsaBikeIntegration
