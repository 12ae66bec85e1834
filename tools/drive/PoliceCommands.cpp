/*
 * Starts and ends police chases, brings out a patrol car and reads the state of the police for
 * driver scripts. Commands act on the running game's police systems and the fields read those
 * systems back, so no state is held here. The wait for an arrest to end also serves the `place`
 * command, which must not move the player while he is held.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "game/character/JogadorAtivo.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/TempoDeFuga.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/police/pursuit/PatrulhaNoTrafego.h"
#include "game/police/pursuit/RastroDoJogador.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace drive {
namespace {

using namespace ZavivuvAzuv;

/// What the development key does, with any star count; `off` ends it with no truce.
void chase(const Step& step) {
    if (step.text(0) == "off") {
        NivelDeProcura::EncerrarTeste();
        return;
    }
    // Rounding comes before the range check, so 5.4 passes as 5 and 0.4 is refused as 0. A bad
    // count is reported as wrong usage even where there are no police.
    const int estrelas = math::roundToInt(step.number(0));
    if (estrelas < 1 || estrelas > 5) throw BadUsage("chase takes 1 to 5 stars, or off");
    if (!NivelDeProcura::Instancia()) throw StepFailed("there are no police here");
    NivelDeProcura::IniciarTeste(estrelas);
    // Read after the start, which may have found no room for a unit. That does not fail the step:
    // the chase stands, and the last refusal is printed instead.
    const int unidades = PoliceChaseForKqoVehicleAI::Unidades();
    Driver::print(unidades > 0 ? fmt::format("chase: {} unit(s) on his trail", unidades)
                               : fmt::format("chase: no place for a unit ({})", *RastroDoJogador::UltimaRecusa));
}

/// A patrol car on a lane ahead of him, out of the camera's picture, placed as the patrols place their own.
void patrol(const Step&) {
    const Ref<PatrulhaNoTrafego> patrulhas = Find::first<PatrulhaNoTrafego>();
    // Having no cars yet and having no free lane fail with different texts, so a script's log
    // tells which it was.
    if (!patrulhas || patrulhas->Minhas().empty()) throw StepFailed("there are no patrol cars here yet");
    if (!patrulhas->ForcarUma()) throw StepFailed("no lane ahead has room for a patrol out of the camera's picture");
}

/// Where the patrol car nearest him drives, as he would see its livery down the street: [X, Z, metres], or null.
Json nearestPatrol() {
    const Ref<PatrulhaNoTrafego> patrulhas = Find::first<PatrulhaNoTrafego>();
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!patrulhas || !jogador) return Json();
    const Vec3 aqui = jogador->transform()->position();
    Ref<Qzt_CarController> perto;
    float menor = 0;
    for (const Ref<Qzt_CarController>& carro : patrulhas->Minhas()) {
        if (!carro || !carro->object()->activeSelf()) continue;
        const float longe = distance(carro->transform()->position(), aqui);
        // `menor` means nothing until a car is held, hence the `!perto` test first; its starting 0
        // would otherwise beat every distance.
        if (!perto || longe < menor) perto = carro, menor = longe;
    }
    if (!perto) return Json();
    const Vec3 onde = perto->transform()->position();
    // The height is left out of the place, though the distance does count it.
    return Json::array().push(onde.x).push(onde.z).push(menor);
}

void setPolice(const Step& step) {
    OpcoesDoJogo::SetViaturasLigadas(step.isOn(0));
}

} // namespace

// Runs the game on in steps of 0.1 s, since the arrest can only end while game time passes. It
// returns at once when nobody is being arrested, and after 60 s of game time, some 600 steps, it
// fails the step.
void waitForTheRelease(Driver& driver) {
    constexpr double kLongestHold = 60, kStep = 0.1;
    for (double held = 0; Captura::Prendendo(); held += kStep) {
        if (held >= kLongestHold) throw StepFailed("an arrest has held him for a minute");
        driver.run(kStep);
    }
}

void addPoliceCommands(Driver& driver) {
    driver.addCommand("chase STARS|off", chase);
    driver.addCommand("police on|off", setPolice);
    driver.addCommand("patrol", patrol);
    driver.addField("stars", NivelDeProcura::Estrelas);
    driver.addField("pursuit", CoordenadorDaPolicia::Perseguindo);
    // TreguaAte is a moment on the game clock, turned here into seconds left: a truce until 130
    // read at 118 gives 12.
    driver.addField("truce", [] {
        return CoordenadorDaPolicia::EmTregua() ? CoordenadorDaPolicia::TreguaAte() - float(Time::now()) : 0.0f;
    });
    driver.addField("arrest", Captura::Progresso);
    driver.addField("arrests", Captura::Prisoes);
    // The same test that waitForTheRelease waits on.
    driver.addField("taken", Captura::Prendendo);
    driver.addField("escape", TempoDeFuga::Atual);
    driver.addField("record", TempoDeFuga::Recorde);
    driver.addField("infraction", [] { return std::string(Infracoes::Atual()); });
    driver.addField("police", OpcoesDoJogo::ViaturasLigadas);
    driver.addField("patrolcar", nearestPatrol);
}

} // namespace drive
