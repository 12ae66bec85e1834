#pragma once

#include "engine/Prelude.h"
#include "game/boot/settings/SeletorDeOpcao.h"

namespace engine {
class Label;
}

namespace KelsaUI {
class TelaConfiguracoes;
}

namespace ZavivuvAzuv {

/// Adds the tab "JOGO" to every settings screen, built from the screen's own pieces: the police, the time of day, the
/// weather and the traffic.
class AbaDoJogo {
public:
    static constexpr Color k_Azul = Color::bytes(30, 124, 245, 255);
    static constexpr float k_Coluna = 870;
    static constexpr float k_Vao = 17;
    static constexpr float k_PassoDasLinhas = 111;

    static void NoBoot();
    /// Every settings screen of the loaded scenes, inactive ones too, once each.
    static void Instalar();
    static void InstalarEm(KelsaUI::TelaConfiguracoes& tela);
    static Ref<KelsaUI::SeletorDeOpcao> Linha(const KelsaUI::SeletorDeOpcao& molde, std::string_view rotulo,
                                              std::span<const std::string_view> textos, int selecionado,
                                              std::function<void(int)> aoEscolher);
    static void AtualizarRotuloDasViaturas();

    static Ref<SceneObject> Clonar(SceneObject& objeto, const SceneEntity* pai);
    /// The first of that name, depth first from the root itself.
    static Ref<SceneObject> Achar(const SceneEntity* raiz, std::string_view nome);
    static void Pintar(const SceneObject* objeto);
    static std::vector<KelsaUI::SeletorDeOpcao::Opcao> Opcoes(const KelsaUI::SeletorDeOpcao* seletor);

    static void Zerar();

private:
    static void AoCarregar(Scene cena, LoadMode modo);
};

} // namespace ZavivuvAzuv
