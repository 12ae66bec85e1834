/*
 * Lets a script grant or suspend driving licences, register infractions and read the resulting
 * record. Commands and fields both go through the game's own licence classes and settings, and no
 * state is held here.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"

namespace drive {
namespace {

using KelsaAutoEscola::Habilitacao;
using KelsaAutoEscola::TipoDeAula;
using KelsaCnh::Prontuario;

std::string categories() {
    const bool bike = Habilitacao::Tem(TipoDeAula::Moto);
    const bool car = Habilitacao::Tem(TipoDeAula::Carro);
    if (bike && car) return "AB";
    if (bike) return "A";
    return car ? "B" : "-";
}

/// What the arrest will register for a player without the licence for his vehicle.
void registerInfraction(const Step& step) {
    const std::optional<int> points = text::parseInt(step.text(0));
    // Leaving out CENTAVOS means 0, while text that is no number gives an empty value and is
    // rejected below. So "infraction 7" registers 7 points and 0 centavos.
    const std::optional<int> centavos = step.count() > 1 ? text::parseInt(step.text(1)) : std::optional<int>(0);
    if (!points || *points < 0 || !centavos || *centavos < 0)
        throw BadUsage("points and centavos are whole numbers, 0 or more");
    // Registrar takes the centavos before the points, the reverse of the command's order. Both are
    // whole numbers, so a swap would compile unnoticed.
    Prontuario::Registrar("Dirigir sem habilitacao", "Abordagem policial", "", *centavos, *points, false, false,
                          "Gravissima");
}

} // namespace

void addLicenceCommands(Driver& driver) {
    driver.addCommand("licence Moto|Carro|none", [](const Step& step) {
        const int which = step.choice(0, {"Moto", "Carro", "none"});
        if (which == 2) return void(Habilitacao::Suspender());
        // Only the chosen category's approval is written, so granting one leaves the other's
        // setting as it was.
        Settings::setInt(Habilitacao::Chave(which == 0 ? TipoDeAula::Moto : TipoDeAula::Carro, ".aprovado"), 1);
        Settings::save();
    });
    driver.addCommand("infraction POINTS [CENTAVOS]", registerInfraction);
    driver.addField("cnh", [] { return Json(categories()); });
    driver.addField("cnh_points", [] { return Json(Prontuario::Pontos()); });
    driver.addField("cnh_state", [] {
        // Suspension is tested first, so it hides whether he holds any category.
        if (Prontuario::Suspensa()) return Json("SUSPENSA");
        return Json(Habilitacao::TemAlguma() ? "REGULAR" : "SEM CNH");
    });
    driver.addField("impounded", [] { return json::toValue(KelsaCnh::VeiculosApreendidos::Todos()); });
}

} // namespace drive
