#include "Commands.h"
#include "Driver.h"

#include "game/character/outfit/AcessoriosDoBase.h"

namespace drive {
namespace {

using KelsaPersonagem::AcessoriosDoBase;

/// What the wardrobe's save stores: "-" leaves a slot empty. An id of the wrong slot or of no item fails.
void accessory(const Step& step) {
    const auto id = [&](int index, bool cabeca) {
        const std::string& dado = step.text(index);
        if (dado == "-") return std::string();
        if (AcessoriosDoBase::Validar(dado, cabeca).empty()) {
            std::string ids;
            for (const AcessoriosDoBase::Item& item : AcessoriosDoBase::Itens())
                if (AcessoriosDoBase::NaCabeca(item) == cabeca) ids += (ids.empty() ? "" : ", ") + item.id;
            throw StepFailed(fmt::format("'{}' is no {} item; there are: {}", dado, cabeca ? "head" : "bag", ids));
        }
        return dado;
    };
    AcessoriosDoBase::Escolher(id(0, true), id(1, false), true);
}

} // namespace

void addOutfitAccessoryCommands(Driver& driver) {
    driver.addCommand("accessory HEAD BAG", accessory);
    driver.addField("accessories", [] { return AcessoriosDoBase::Cabeca() + "/" + AcessoriosDoBase::Bolsa(); });
}

} // namespace drive
