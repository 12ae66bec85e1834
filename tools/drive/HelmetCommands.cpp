/*
 * Registers the commands that put the helmet on or off at once, and the fields that report the
 * helmet, its parts, the balaclava and the cap.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"

namespace drive {
namespace {

using KelsaPersonagem::Capacete;

// Lists only the parts this helmet has: a missing name means there is no such part, while false
// means it is there but not open.
Json partsField() {
    Json parts = Json::object();
    constexpr std::array<std::pair<Capacete::Parte, const char*>, 3> k_Partes{
        {{Capacete::Parte::Viseira, "Viseira"},
         {Capacete::Parte::Queixeira, "Queixeira"},
         {Capacete::Parte::Oculos, "Oculos"}}};
    for (const auto& [parte, nome] : k_Partes)
        if (Capacete::TemParte(parte)) parts.add(nome, Capacete::ParteAberta(parte));
    return parts;
}

} // namespace

void addHelmetCommands(Driver& driver) {
    // Serves both commands: the step's first word, on or off, gives the state to set.
    const auto atOnce = [](const Step& step) {
        if (!Capacete::Instancia()) throw StepFailed("there is no helmet here");
        Capacete::DefinirNaHora(step.isOn(0));
    };
    driver.addSubcommand("helmet on", atOnce);
    driver.addSubcommand("helmet off", atOnce);
    driver.addField("helmet", Capacete::Posto);
    driver.addField("helmet_on", Capacete::NaCabeca);
    driver.addField("helmet_action", [] { return std::string(Capacete::NomeDaAcao(Capacete::AcaoAtual())); });
    driver.addField("helmet_parts", partsField);
    driver.addField("balaclava", KelsaPersonagem::Balaclava::Posta);
    driver.addField("cap", Capacete::BoneNaCabecaDoJogador);
}

} // namespace drive
