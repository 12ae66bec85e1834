#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// A dial pad. Nobody ever answers.
class AppTelefone : public AppDoCelular {
public:
    static constexpr std::string_view k_Rotulos = "123456789*0#";
    static constexpr size_t k_MaiorNumero = 15;

    Ref<Label> m_Visor;
    std::vector<Ref<Button>> m_Teclas; ///< In the order of `k_Rotulos`.
    Ref<Button> m_BotaoChamar;
    Ref<Button> m_BotaoApagar;

    void AoHospedar() override;
    void AoAbrir() override { Escrever(); }
    void Digitar(char simbolo);
    void Apagar();
    void Chamar();

private:
    void Escrever();

    std::string m_Numero;
};

} // namespace KelsaCelular
