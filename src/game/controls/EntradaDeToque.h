#pragma once

#include "engine/Prelude.h"
#include "framework/onfoot/input/ActionInput.h"

#include <map>

namespace KelsaControles {

/// The character's input, into which touch controls can put axes and buttons that win over the real devices.
class EntradaDeToque : public onfoot::ActionInput {
public:
    void PorEixo(const std::string& nome, float valor) { m_Eixos[nome] = valor; }
    void PorBotao(const std::string& nome, bool apertado);

    float rawAxis(std::string_view nome) const override;
    bool held(std::string_view nome) const override;
    bool pressed(std::string_view nome) const override;
    bool released(std::string_view nome) const override;

private:
    static constexpr float k_Silencio = 0.0001f;

    struct Estado {
        bool Agora = false;
        int Desceu = -1; ///< Frame numbers.
        int Subiu = -1;
    };

    Estado EstadoDe(std::string_view nome) const;

    std::map<std::string, float, std::less<>> m_Eixos;
    std::map<std::string, Estado, std::less<>> m_Botoes;
};

} // namespace KelsaControles
