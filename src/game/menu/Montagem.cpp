/*
 * Builds the plain labels and buttons of the menu's screens and handles what those screens share
 * while open: a snapshot to compare on refresh, the Escape key and the end of an advert's wait. It
 * keeps no state of its own; the wait's flag, routine and validity test belong to the screen and
 * are passed in by reference.
 */
#include "game/menu/Montagem.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Pointers.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/economy/Carteira.h"

namespace KelsaMenu::montagem {

Ref<Label> Texto(const SceneEntity* pai, std::string nome, std::string_view texto, TextAlign alinhamento, float tamanho,
                 Color cor, Vec2 pos, Vec2 tam, Asset<Font> fonte) {
    const Ref<Label> rotulo = ui::label(pai, std::move(nome), Em(pos, tam), texto, tamanho, cor, alinhamento, fonte);
    rotulo->setWrap(false);
    rotulo->setOverflow(TextOverflow::Spill);
    rotulo->setTouchable(false);
    return rotulo;
}

Ref<Button> BotaoLiso(Ref<Graphic> face, Callback<> acao) {
    // The selection would keep it tinted after the tap.
    const Ref<Button> botao = ui::makeButton(face, [] { Pointers::select(nullptr); });
    botao->clicked.add(std::move(acao));
    botao->tints.pressed = Color::grey(0.82f);
    botao->tints.selected = botao->tints.disabled = Color::white();
    return botao;
}

Relance Relance::Agora(int segundos, int extra) {
    using KelsaAnuncios::Anuncios;
    // Filled by position, so the order must follow the struct's fields; swapped integers would
    // still compile.
    return {KelsaEconomia::Carteira::Centavos(),
            int(KelsaIdioma::Idioma::Atual()),
            Anuncios::Pronto(),
            Anuncios::MostrandoTelaCheia(),
            KelsaUI::TemaDaInterface::Escuro(),
            segundos,
            extra};
}

bool PediuParaVoltar() {
    if (!Keyboard::pressed(Key::Escape) || KelsaAnuncios::Anuncios::MostrandoTelaCheia()) return false;
    Keyboard::consume(Key::Escape);
    return true;
}

void EncerrarEspera(bool& esperando, RoutineHandle& espera, KelsaAnuncios::TesteDeValidade& validade) {
    esperando = false;
    espera = nullptr;
    validade = {};
}

void CancelarEspera(bool& esperando, RoutineHandle& espera, KelsaAnuncios::TesteDeValidade& validade) {
    if (espera) {
        // The service is told while the validity test still exists; EncerrarEspera empties it
        // right after. With no routine running, only the reset takes place.
        if (validade) KelsaAnuncios::Anuncios::CancelarEsperaRecompensado(validade);
        espera.stop();
    }
    EncerrarEspera(esperando, espera, validade);
}

} // namespace KelsaMenu::montagem
