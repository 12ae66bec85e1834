#include "Commands.h"
#include "Driver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"

namespace drive {
namespace {

constexpr double kLongestWayIn = 120;

/// By the names of their objects, which are the same in every language.
constexpr std::string_view kButtonsOnTheWay[] = {
    "Botao LI E ACEITO", "Botao ENTENDI", "Botao CONTINUAR ASSIM", "Permitir Anuncios", "Fechar Anuncio",
    "Fechar Beta",       "Jogar",
};

bool isInCity() {
    return KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active()) && !KelsaUI::TelaEmTransicao::Ativa();
}

/// The one that a player could press now, if any.
Ref<Button> nextButton() {
    for (const Ref<Button>& button : Find::all<Button>()) {
        if (std::ranges::count(kButtonsOnTheWay, button->name()) == 0 || !button->usable()) continue;
        if (Pointers::objectAt(button->uiRect()->screenRect().center()) == button->object()) return button;
    }
    return nullptr;
}

void enterCity(Driver& driver) {
    const double deadline = Time::real() + kLongestWayIn;
    while (!isInCity()) {
        if (Time::real() > deadline || Loop::quitRequested())
            throw StepFailed(fmt::format("the game is still in the scene \"{}\"", Scenes::active().name()));
        if (const Ref<Button> button = nextButton())
            driver.execute(fmt::format("tap \"{}\"", button->name()));
        else
            driver.frame();
    }
}

} // namespace

void addFlowCommands(Driver& driver) {
    driver.addCommand("city", [&driver](const Step&) { enterCity(driver); });
    driver.addCommand("pause", [](const Step&) { KelsaControles::Pausa::Pausar(); });
}

} // namespace drive
