/*
 * Registers the commands that choose a helmet model and paint for the rider or his partner, and
 * the fields that read the choice back. A command turns its words into a catalogue model and a
 * paint id, then stores both through CatalogoDeCapacetes, which the fields ask in turn.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/platform/Files.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"

namespace drive {
namespace {

using KelsaPersonagem::CatalogoDeCapacetes;
using KelsaPersonagem::ModeloDeCapacete;
using KelsaPersonagem::PinturasDoCapacete;
using Dono = CatalogoDeCapacetes::Dono;

// Returns the catalogue's own entry, not a copy. An unknown id fails with the list of valid ones,
// so a script's author sees what to write.
const ModeloDeCapacete& requireModel(const std::string& id) {
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    if (!catalogo) throw StepFailed("the game has no helmet catalogue");
    if (const ModeloDeCapacete* modelo = catalogo->Achar(id)) return *modelo;
    std::string ids;
    for (const ModeloDeCapacete& modelo : catalogo->Capacetes) ids += (ids.empty() ? "" : ", ") + modelo.Id;
    throw StepFailed(fmt::format("no helmet model \"{}\"; the catalogue has {}", id, ids));
}

/// A paint id, a built-in index, "original", or a picture file imported as the helmet tab imports one.
std::string paintOf(const ModeloDeCapacete& modelo, const std::string& paint) {
    // The empty id stands for the model's own paint, so it needs no check that it exists.
    if (paint == "original" || paint == "-") return "";
    // At most five digits count as an index, which keeps std::stoi within range: "12" is an index,
    // "123456" is taken for a file name. The id made from it goes through this function again, to
    // be checked against the model.
    if (!paint.empty() && paint.size() < 6 &&
        std::all_of(paint.begin(), paint.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return paintOf(modelo, PinturasDoCapacete::DoJogo(std::stoi(paint)));
    if (paint.empty() || paint.starts_with(PinturasDoCapacete::k_DoJogo) || PinturasDoCapacete::EhImportada(paint)) {
        if (!PinturasDoCapacete::Existe(&modelo, paint))
            throw StepFailed(fmt::format("the helmet \"{}\" has no paint \"{}\"", modelo.Id, paint));
        return paint;
    }
    if (!Files::exists(paint)) throw StepFailed(fmt::format("no picture file \"{}\"", paint));
    std::string erro;
    std::optional<std::string> imported;
    try {
        imported = PinturasDoCapacete::Guardar(modelo.Id, paint, erro);
    } catch (const std::exception& e) {
        // An exception ends as the same StepFailed as an ordinary refusal, because `imported` is
        // still empty below.
        erro = e.what();
    }
    if (!imported) throw StepFailed(erro);
    return *imported;
}

/// Stores a model and a paint as the menu's helmet tab does.
void choose(Dono dono, const Step& step, int first) {
    // `first` is where the model's word stands: 0 for `helmet MODEL`, 1 after `partner`, with the
    // paint right behind it.
    const ModeloDeCapacete& modelo = requireModel(step.text(first));
    // Stored before the paint is looked at, so a refused paint still leaves the new model chosen.
    CatalogoDeCapacetes::Escolher(dono, modelo.Id);
    if (step.count() > first + 1) {
        const std::string paint = paintOf(modelo, step.text(first + 1));
        CatalogoDeCapacetes::EscolherPintura(dono, modelo.Id, paint);
        Driver::print(fmt::format("helmet {} {}", modelo.Id, paint.empty() ? "original" : paint));
    }
}

} // namespace

void addHelmetChoiceCommands(Driver& driver) {
    driver.addCommand("helmet MODEL [PAINT]", [](const Step& step) { choose(Dono::Piloto, step, 0); });
    driver.addSubcommand("helmet partner MODEL [PAINT]", [](const Step& step) { choose(Dono::Parceiro, step, 1); });
    driver.addField("helmet_model", []() -> Json {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::EscolhidoDe(Dono::Piloto);
        return modelo ? Json(modelo->Id) : Json();
    });
    driver.addField("partner_helmet", []() -> Json {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::EscolhidoDe(Dono::Parceiro);
        return modelo ? Json(modelo->Id) : Json();
    });
    // The rider's stored paint for his stored model; empty is the model's own.
    driver.addField("helmet_paint", []() -> Json {
        const ModeloDeCapacete* modelo = CatalogoDeCapacetes::EscolhidoDe(Dono::Piloto);
        return modelo ? Json(CatalogoDeCapacetes::PinturaDe(Dono::Piloto, modelo->Id)) : Json();
    });
}

} // namespace drive
