/*
 * Lets a script change the parts of the bike that the workshop would work on, and read back how
 * they stand. A part command finds the part by its id, changes its stored state or asks
 * PecasDaMoto to change it, and fails with a message when the bike refuses. Paint and pictures are
 * written into the part's state first and show after Aplicar. The parts field reads the same
 * state, and the custom command saves, discards or resets the bike's set as a whole.
 */
#include "Commands.h"
#include "Driver.h"
#include "WorkshopTargets.h"

#include "engine/core/Text.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>

namespace drive {
namespace {

using KelsaVadarez::ImagensDaVadarez;
using KelsaVadarez::Paletas;
using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;
using KelsaVadarez::PinturaDaPeca;

// The workshop's names of the bike finishes, by their stored number.
constexpr std::string_view kFinishes[] = {"Original", "Fosco", "Brilhante", "Metálico"};

// For commands, which must fail without a bike; partsField calls bikeParts itself because a field
// may simply have nothing to report.
PecasDaMoto& requireBike() {
    const Ref<PecasDaMoto> pecas = bikeParts();
    if (!pecas) throw StepFailed("there is no bike with workshop parts here");
    return *pecas;
}

// Palette names are tried first, in either case, and only then the text as a written colour.
Color parseColour(const std::string& text) {
    for (const Paletas::Cor& cor : Paletas::Pintura)
        if (text::equalsIgnoreCase(cor.Nome, text)) return cor.Valor;
    if (const std::optional<Color> parsed = Color::parse(text)) return *parsed;
    throw BadUsage(fmt::format("\"{}\" is neither a palette colour nor a colour such as #1040c0", text));
}

// A finish left out is 0, "Original". Names are matched before numbers, so "fosco" and "1" both
// give 1, while 1.5 is refused by the floor test.
int parseFinish(const Step& step, int index) {
    if (step.count() <= index) return 0;
    for (int finish = 0; finish < int(std::size(kFinishes)); ++finish)
        if (text::equalsIgnoreCase(kFinishes[finish], step.text(index))) return finish;
    const float number = step.number(index);
    if (number != std::floor(number) || number < 0 || number > 3) throw BadUsage("a finish is 0..3 or its name");
    return int(number);
}

// Compares with a tolerance because the channels are floats: a channel 2/255 (0.008) off still
// gets the palette's name, one 3/255 (0.012) off does not. The first match wins and alpha is
// ignored.
std::string colourName(Color cor) {
    for (const Paletas::Cor& entrada : Paletas::Pintura)
        if (std::abs(entrada.Valor.r - cor.r) < 0.01f && std::abs(entrada.Valor.g - cor.g) < 0.01f &&
            std::abs(entrada.Valor.b - cor.b) < 0.01f)
            return std::string(entrada.Nome);
    return cor.toHex();
}

void partCommand(const Step& step) {
    PecasDaMoto& pecas = requireBike();
    const PecaDaMoto* peca = pecas.Peca(step.text(0));
    if (!peca) throw StepFailed(fmt::format("the bike '{}' has no part '{}'", pecas.Id(), step.text(0)));
    std::string motivo;
    // The case numbers below follow the order of this list, with "image" falling to the default,
    // so a new word belongs at the end with a case of its own.
    switch (step.choice(1, {"paint", "option", "remove", "restore", "image"})) {
    case 0: {
        if (peca->SemPintura) throw StepFailed(fmt::format("the part '{}' takes no paint", peca->Id));
        PinturaDaPeca& estado = pecas.Estado(*peca);
        estado.Pintar = true;
        // Paint is kept opaque, whatever alpha the written colour had.
        estado.Cor = parseColour(step.text(2)).withAlpha(1);
        estado.Acabamento = parseFinish(step, 3);
        pecas.Aplicar(peca);
        return;
    }
    case 1: {
        const auto option = std::ranges::find(peca->Opcoes, step.text(2), &KelsaVadarez::OpcaoDaPeca::Id);
        if (option == peca->Opcoes.end())
            throw StepFailed(fmt::format("the part '{}' has no option '{}'", peca->Id, step.text(2)));
        // The bike knows options by their position in Opcoes, not by id. PodeEscolher is asked
        // first because it can give the reason for a refusal; EscolherOpcao only says whether the
        // choice held.
        const int index = int(option - peca->Opcoes.begin());
        if (!pecas.PodeEscolher(peca, index, motivo))
            throw StepFailed(motivo.empty() ? fmt::format("the option '{}' cannot be chosen", step.text(2)) : motivo);
        if (!pecas.EscolherOpcao(peca, index)) throw StepFailed("the choice was taken back");
        return;
    }
    case 2:
        if (!pecas.DefinirRemovida(peca, true, motivo))
            throw StepFailed(motivo.empty() ? fmt::format("the part '{}' does not come off", peca->Id) : motivo);
        return;
    case 3: {
        // A removed part is only put back: returning here leaves its stored paint and option
        // untouched. A second "restore" then resets them.
        const PinturaDaPeca* estado = pecas.Config().Achar(peca->Id);
        if (estado && estado->Removida) {
            if (!pecas.DefinirRemovida(peca, false, motivo))
                throw StepFailed(motivo.empty() ? fmt::format("the part '{}' cannot go back", peca->Id) : motivo);
            return;
        }
        // On the bike already: back to its factory paint and model.
        pecas.Estado(*peca).LimparPintura();
        // Option 0 is the factory model, which is why partsField names an option only from 1 up.
        if (peca->TemOpcoes()) pecas.EscolherOpcao(peca, 0);
        pecas.Aplicar(peca);
        return;
    }
    default: {
        if (!KelsaVadarez::PecasDaMoto::PodeTerImagem(peca))
            throw StepFailed(fmt::format("the part '{}' takes no picture", peca->Id));
        std::string erro;
        // The state keeps the id that Guardar returns, not the file's path given in the script.
        const std::optional<std::string> id =
            ImagensDaVadarez::Guardar(step.text(2), erro, ImagensDaVadarez::SecaoPintura);
        if (!id) throw StepFailed(erro);
        pecas.Estado(*peca).Imagem = *id;
        pecas.Aplicar(peca);
        return;
    }
    }
}

// Without a bike the result is no object at all, which tells that case from a bike with no parts.
Json partsField() {
    const Ref<PecasDaMoto> pecas = bikeParts();
    if (!pecas) return {};
    Json parts = Json::object();
    for (const PecaDaMoto& peca : pecas->Pecas) {
        const PinturaDaPeca* estado = pecas->Config().Achar(peca.Id);
        // Removal hides the rest: paint or an option still stored for the part is not reported
        // until it is back on.
        if (estado && estado->Removida) {
            parts.add(peca.Id, "removed");
            continue;
        }
        // Option, colour and picture are joined by spaces in that order, so a part with option "x"
        // painted #1040c0 reads "x" and then the colour. With none of the three it reads
        // "original".
        std::string value;
        if (const int index = pecas->IndiceDaOpcao(&peca); index >= 1) value = peca.Opcoes[index].Id;
        if (estado && estado->Pintar) value += (value.empty() ? "" : " ") + colourName(estado->Cor);
        if (estado && !estado->Imagem.empty()) value += (value.empty() ? "" : " ") + estado->Imagem;
        parts.add(peca.Id, value.empty() ? "original" : value);
    }
    return parts;
}

} // namespace

void addPartCommands(Driver& driver) {
    driver.addCommand("part ID paint COLOUR [FINISH] | option ID | remove | restore | image FILE", partCommand);
    // The bike is looked up before the word is read, so without one the command fails for that
    // reason first.
    driver.addCommand("custom save|discard|factory", [](const Step& step) {
        PecasDaMoto& pecas = requireBike();
        switch (step.choice(0, {"save", "discard", "factory"})) {
        case 0: pecas.Salvar(); return;
        case 1: pecas.Descartar(); return;
        default: pecas.Restaurar(true); return;
        }
    });
    driver.addField("parts", partsField);
}

} // namespace drive
