/*
 * Lets a script shift the device's clock and read what the menu shows: the open screen, the chosen
 * and rented vehicles, the wait for the next advert and the last address opened. The fields look
 * their objects up afresh at each reading, so none of them holds on to a menu or catalogue that
 * may have gone.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/platform/SimulatedDevice.h"
#include "game/boot/menu/KelsaMenuController.h"
#include "game/menu/AbaDeCapacetes.h"
#include "game/menu/TelaDeGanharDinheiro.h"
#include "game/menu/TelaDePersonagens.h"
#include "game/menu/TelaDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "game/vehicles/jet/ProdutoDoJet.h"

namespace drive {
namespace {

using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;

/// The menu's screen that is open, by its short name.
Json openScreen() {
    const Ref<KelsaMenu::KelsaMenuController> menu = Find::first<KelsaMenu::KelsaMenuController>();
    if (!menu) return Json();
    // The order of these tests decides the answer when more than one screen is active, and the
    // settings come first.
    if (menu->settingsRoot && menu->settingsRoot->activeSelf()) return "configuracoes";
    if (const auto tela = menu->get<KelsaMenu::TelaDeVeiculos>(); tela && tela->Aberta()) return "veiculos";
    if (const auto tela = menu->get<KelsaMenu::TelaDeGanharDinheiro>(); tela && tela->Aberta()) return "ganhar";
    if (const auto tela = menu->get<KelsaMenu::TelaDePersonagens>(); tela && tela->Aberta()) {
        // The helmet tab belongs to the characters screen, so it is asked only once that screen is
        // open; editing in it reads as the stickers.
        const Ref<KelsaMenu::AbaDeCapacetes> aba = tela->Capacetes();
        if (!aba || !aba->Aberta()) return "personagens";
        return aba->Editando() ? "adesivos" : "capacetes";
    }
    return Json();
}

// The jet is asked for separately, after the catalogue's vehicles. With nothing rented the result
// is an empty array, not null.
Json rented() {
    Json ids = Json::array();
    if (const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar())
        for (const CatalogoDeVeiculos::Veiculo& v : catalogo->Veiculos())
            if (PosseDeVeiculos::Alugado(&v)) ids.push(v.Id);
    if (KelsaJet::ProdutoDoJet::Alugado()) ids.push(KelsaJet::ProdutoDoJet::Veiculo()->Id);
    return ids;
}

} // namespace

void addMenuCommands(Driver& driver) {
    driver.addCommand("utc +SECONDS", [](const Step& step) {
        // A signed shift of the device's clock, "+3600" or "-18000".
        std::string_view segundos = step.text(0);
        // Only a plus is taken off. A minus stays with the digits, so "-18000" shifts the clock
        // five hours back.
        if (segundos.starts_with('+')) segundos.remove_prefix(1);
        Time::shiftCalendar(parseNumber(segundos));
    });
    driver.addField("menu_screen", openScreen);
    driver.addField("chosen_vehicle", [] {
        const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
        // Null both when the catalogue does not load and when it has no chosen vehicle.
        const CatalogoDeVeiculos::Veiculo* escolhido = catalogo ? catalogo->Escolhido() : nullptr;
        return escolhido ? Json(escolhido->Id) : Json();
    });
    driver.addField("rented", rented);
    driver.addField("next_advert", [] { return Json(KelsaMenu::TelaDeGanharDinheiro::FaltaParaOAnuncio()); });
    driver.addField("opened_url", [] {
        const std::vector<std::string>& urls = SimulatedDevice::current().openedUrls;
        return urls.empty() ? Json() : Json(urls.back());
    });
}

} // namespace drive
