/*
 * Builds the fiction notice and remembers that it was accepted. Visto() compares the version
 * stored in the settings with the current one, and the button passes that same key and version to
 * Confirmar(). The caller has to ask Visto() first, since Montar() builds the card regardless.
 */
#include "game/boot/start/AvisoDeFiccao.h"

#include "engine/platform/Settings.h"

namespace KelsaInicio {
namespace {

// The stored acceptance hangs on this key: under another name, players who had accepted would
// count as new.
constexpr std::string_view k_ChaveDaFiccao = "KelsaInicio.avisoDeFiccao";

constexpr std::string_view k_Texto =
    "Este jogo é uma <b>obra de ficção</b>. Personagens, veículos, lugares, missões e situações são inventados e "
    "servem apenas para diversão.\n\n"
    "Algumas missões envolvem <b>roubo de motos</b>, <b>caixas eletrônicos</b>, <b>fuga da polícia</b>, "
    "<b>desmanche</b> e outras ações ilegais. Nada disso é real, nada disso é incentivo e nada disso representa a "
    "opinião dos desenvolvedores. Na vida real, esses atos são <b>crimes</b> e têm consequências sérias.\n\n"
    "O jogo <b>não influencia</b> nem deve influenciar o seu comportamento fora dele. Respeite as leis, as pessoas e "
    "o trânsito. Empinadas, manobras e fugas são só no jogo.";

} // namespace

bool AvisoDeFiccao::Visto() {
    // A stored 1 satisfies version 1. With the version at 2, 1 >= 2 fails and the notice is due
    // again.
    return Settings::getInt(k_ChaveDaFiccao) >= VersaoDoAvisoDeFiccao;
}

Ref<AvisoDeFiccao> AvisoDeFiccao::Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca) {
    const auto aviso = NovoCartao<AvisoDeFiccao>(pai, "Aviso de Ficcao", {1520, 820}, std::move(fonteDaMarca));
    aviso->Cabecalho("AVISO: TUDO AQUI É FICÇÃO", 84, 1100, "ANTES DE JOGAR", 500);
    Corpo(aviso, Placement::topLeft(60, 180, 1400, 460), k_Texto, 6, 12);
    aviso->Botao(aviso, "ENTENDI", Placement::topLeft(1000, 670, 460, 110), k_Amarelo, 54,
                 {aviso, &AvisoDeFiccao::EntenderFiccao});
    return aviso;
}

void AvisoDeFiccao::EntenderFiccao() {
    Confirmar(k_ChaveDaFiccao, VersaoDoAvisoDeFiccao);
}

} // namespace KelsaInicio
