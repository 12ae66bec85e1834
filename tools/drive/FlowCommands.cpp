#include "Commands.h"
#include "Driver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Cenas.h"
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

/// A demo or kit scene has no way back to the game: the driver leaves it for the main menu, as a fresh start would.
void leaveDemoScene(Driver& driver) {
    const std::string& scene = Scenes::active().name();
    if (!scene.starts_with(KelsaBoot::k_PrefixoDasCenasDeDemo) &&
        !scene.starts_with(KelsaBoot::k_PrefixoDasCenasDosKits))
        return;
    Scenes::load(KelsaBoot::k_CenaDoMenu);
    driver.frame();
}

void enterCity(Driver& driver) {
    const double deadline = Time::real() + kLongestWayIn;
    leaveDemoScene(driver);
    while (!isInCity()) {
        if (Time::real() > deadline || driver.hasQuit())
            throw StepFailed(fmt::format("the game is still in the scene \"{}\"", Scenes::active().name()));
        if (const Ref<Button> button = nextButton())
            driver.execute(fmt::format("tap \"{}\"", button->name()));
        else
            driver.frame();
    }
}

bool atMainMenu() {
    if (Scenes::active().name() != KelsaBoot::k_CenaDoMenu || KelsaUI::TelaEmTransicao::Ativa()) return false;
    for (const Ref<Button>& button : Find::all<Button>())
        if (button->name() == "Jogar" && button->usable() &&
            Pointers::objectAt(button->uiRect()->screenRect().center()) == button->object())
            return true;
    return false;
}

/// Through the start screen, or from the city through the pause screen, to the main menu, where it stops.
void enterMenu(Driver& driver) {
    const double deadline = Time::real() + kLongestWayIn;
    leaveDemoScene(driver);
    if (isInCity()) {
        KelsaControles::Pausa::Pausar();
        driver.execute("shown \"MENU PRINCIPAL\" 3");
        driver.execute("tap \"MENU PRINCIPAL\"");
    }
    while (!atMainMenu()) {
        if (Time::real() > deadline || driver.hasQuit())
            throw StepFailed(
                fmt::format("the main menu never came: the game is in the scene \"{}\"", Scenes::active().name()));
        const Ref<Button> button = nextButton();
        if (button && button->name() != "Jogar")
            driver.execute(fmt::format("tap \"{}\"", button->name()));
        else
            driver.frame();
    }
}

} // namespace

void addFlowCommands(Driver& driver) {
    driver.addCommand("city", [&driver](const Step&) { enterCity(driver); });
    driver.addCommand("menu", [&driver](const Step&) { enterMenu(driver); });
    driver.addCommand("pause", [](const Step&) { KelsaControles::Pausa::Pausar(); });
}

} // namespace drive
