/*
 * Loads a scene for the profile warning and builds its card, whose button and Escape key both ask
 * the game to quit. Abrir() prepares the translator before it loads the scene.
 */
#include "game/boot/start/AvisoDePerfilEmUso.h"

#include "engine/input/Input.h"
#include "game/boot/Cenas.h"
#include "game/boot/language/TradutorDeTextos.h"

namespace KelsaInicio {

void AvisoDePerfilEmUso::Abrir() {
    Log::info("[Inicio] o perfil esta aberto em outro jogo: so o aviso e mostrado");
    KelsaIdioma::TradutorDeTextos::NoBoot();
    Scenes::loadNow(KelsaBoot::k_CenaDoPerfilEmUso);
}

Ref<AvisoDePerfilEmUso> AvisoDePerfilEmUso::Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca) {
    const auto aviso =
        NovoCartao<AvisoDePerfilEmUso>(pai, "Aviso de Perfil em Uso", {1520, 600}, std::move(fonteDaMarca));
    aviso->Cabecalho(k_Titulo, 84, 900, "MESMO PERFIL", 500);
    Corpo(aviso, Placement::topLeft(60, 190, 1400, 260), k_Texto, 6, 12);
    aviso->Botao(aviso, "SAIR", Placement::topLeft(1000, 460, 460, 110), k_Amarelo, 54, Loop::requestQuit);
    // Set here, unlike in the other notices' Montar(), so this card is visible and takes presses
    // as soon as it is built.
    aviso->SetOpacidade(1);
    aviso->SetAceitaToques(true);
    return aviso;
}

void AvisoDePerfilEmUso::onUpdate() {
    if (Keyboard::pressed(Key::Escape)) Loop::requestQuit();
}

} // namespace KelsaInicio
