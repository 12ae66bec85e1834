#include "Commands.h"
#include "Driver.h"

#include "game/character/JogadorAtivo.h"
#include "game/jobs/car_wash/cliente/ClienteDoLavaRapido.h"
#include "game/jobs/car_wash/cliente/FaixasDoCliente.h"
#include "game/jobs/car_wash/cliente/GestoDoCliente.h"
#include "game/jobs/gps/RedeDeRuas.h"
#include "game/people/corrida/ElencoDePassageiros.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace drive {
namespace {

using KelsaLavaRapido::ClienteDoLavaRapido;
using KelsaLavaRapido::FaixasDoCliente;
using Fase = ClienteDoLavaRapido::Fase;

/// The customer being served, else one that is leaving.
Ref<ClienteDoLavaRapido> current() {
    Ref<ClienteDoLavaRapido> leaving;
    for (const Ref<ClienteDoLavaRapido>& c : Find::all<ClienteDoLavaRapido>()) {
        if (c->Atual < Fase::Montando) return c;
        leaving = c;
    }
    return leaving;
}

/// The first catalogue vehicle of that kind, or the one named.
std::string model(bool car, const Step& step) {
    if (step.count() > 1) return step.text(1);
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogue = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    if (!catalogue) throw StepFailed("the vehicle catalogue is missing");
    for (const auto& v : catalogue->Veiculos())
        if (v.EhMoto() != car && v.Tipo == (car ? "CARRO" : "MOTO") && v.Id != "Vevir") return v.Id;
    throw StepFailed(car ? "the catalogue has no car" : "the catalogue has no bike");
}

/// Sends a customer into the car wash's bay as its job does: along the lanes to the entrance at the end of the area
/// that faces the nearer lane, then nose-in to the bay at its centre; or, in a town without the area, to 8 m ahead
/// of the player.
void send(const Step& step) {
    const bool car = step.text(0) == "car";
    const std::string id = model(car, step);
    const Ref<SceneObject> molde = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(id);
    const std::string skin = step.count() > 2 ? step.text(2) : KelsaUber::ElencoDePassageiros::Sortear().value_or("");
    if (skin.empty()) throw StepFailed("the passenger cast is empty");
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!player) throw StepFailed("there is no player");

    const Ref<SceneObject> area = Find::byName("AreaLavaRapido");
    Vec3 bay;
    Vec3 in;
    if (area) {
        bay = area->transform()->position();
        const Vec3 along = area->transform()->forward().flat().normalized();
        float best = std::numeric_limits<float>::infinity();
        in = along;
        for (const Vec3 side : {along, -along}) {
            FaixasDoCliente::Trecho lane;
            Vec3 turn;
            float sideways = 0;
            const Vec3 entrance = bay + side * 9.5f;
            if (FaixasDoCliente::FaixaEmFrente(entrance, car ? 1.7f : 0.8f, {},
                                               KelsaMapa::RedeDeRuas::WaypointsLigados(), lane, turn, sideways) &&
                sideways < best) {
                best = sideways;
                in = -side;
            }
        }
    } else {
        const Vec3 ahead = player->transform()->forward().flat().normalized();
        bay = player->transform()->position() + ahead * 8;
        in = -ahead;
    }
    const Vec3 entrance = bay - in * 9.5f;
    std::vector<Vec3> route;
    Vec3 spawn;
    float heading = 0;
    std::string account;
    if (!FaixasDoCliente::Chegada(entrance, car ? 1.7f : 0.8f, 30, 60, {}, route, spawn, heading, account)) {
        spawn = entrance - in * 20;
        heading = ClienteDoLavaRapido::Rumo(in);
        route = {spawn};
    }
    route.push_back(entrance);
    route.push_back(bay - in * 4.5f);
    route.push_back(bay);
    const Vec3 right = cross(Vec3::up(), in);
    const Vec3 wait = bay + right * 2.8f;
    // A bike turns in the yard beside the bay and rides out by the entrance.
    const std::vector<Vec3> through{bay + right * 2.5f - in * 1.5f, bay - in * 5, entrance};
    const std::vector<Vec3> back = car ? std::vector<Vec3>{entrance - in * 2} : std::vector<Vec3>{};
    std::string why;
    const Ref<ClienteDoLavaRapido> c = ClienteDoLavaRapido::Criar(
        molde, id, car, skin, spawn, heading, route, bay, ClienteDoLavaRapido::Rumo(in), wait,
        ClienteDoLavaRapido::Rumo(-right), car ? std::vector<Vec3>{} : through, back, bay + in * 200, 0.9f, why);
    if (!c) throw StepFailed("no customer: " + why);
}

void order(const Step& step) {
    const Ref<ClienteDoLavaRapido> c = current();
    if (!c) throw StepFailed("there is no car-wash customer");
    const std::string& what = step.text(0);
    if (what == "pay") {
        const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
        c->IrPagar(player ? player->transform() : nullptr);
    } else if (what == "paid") {
        if (c->Gesto) c->Gesto->Entregou = true;
    } else if (what == "leave") {
        c->IrEmbora();
    } else if (what == "park") {
        c->EstacionarNaHora();
    } else {
        c->Sumir();
    }
}

} // namespace

void addCarWashCustomerCommands(Driver& driver) {
    driver.addCommand("customer bike|car|pay|paid|leave|park|off [MODEL [SKIN]]", [](const Step& step) {
        const std::string& what = step.text(0);
        if (what == "bike" || what == "car") return send(step);
        if (what == "pay" || what == "paid" || what == "leave" || what == "park" || what == "off") return order(step);
        throw BadUsage("customer bike|car [MODEL [SKIN]]|pay|paid|leave|park|off");
    });
    // The phase of the car-wash customer being served (else of one leaving); null without one.
    driver.addField("customer", []() -> Json {
        const Ref<ClienteDoLavaRapido> c = current();
        if (!c) return Json();
        return ClienteDoLavaRapido::NomeDaFase(c->Atual);
    });
}

} // namespace drive
