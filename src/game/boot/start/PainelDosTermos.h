#pragma once

#include "game/boot/start/PainelDoInicio.h"

namespace engine {
class JsonFields;
}

namespace KelsaInicio {

/// What fills the blanks of the terms of use. Any may be empty.
struct DadosDosTermos {
    std::string NomeDoJogo; ///< For a device that reports no product name.
    std::string Desenvolvedor;
    std::string Contato;
    std::string UrlDaPrivacidade;
    std::string DataDosTermos = "21/09/2026";

    void fields(JsonFields& field);
};

/// The terms of use. There is no way past them but to accept.
class PainelDosTermos : public PainelDoInicio {
public:
    /// Raise it to have every player accept again.
    static constexpr int VersaoDosTermos = 1;
    static constexpr std::string_view k_Recurso = "KelsaInicio/TermosDeUso";
    static constexpr std::array<std::string_view, 5> k_Lacunas = {
        "{JOGO}", "{DESENVOLVEDOR}", "{CONTATO}", "{PRIVACIDADE}", "{DATA}", // not translated
    };

    static bool Aceitos();
    static std::string TextoDosTermos(const DadosDosTermos& dados);
    static Ref<PainelDosTermos> Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca, const DadosDosTermos& dados);

private:
    void MontarVista(std::string_view termos);
    void MontarBotoes(const std::string& urlDaPrivacidade);
    void MontarRecusa();
    void Aceitar();
    void Recusar() { m_Recusa->setActive(true); }
    void LerDeNovo() { m_Recusa->setActive(false); }

    Ref<SceneObject> m_Recusa;
};

} // namespace KelsaInicio
