/*
 * Numbers the records by list position, so that after Renumber an id can be given to Find as an
 * index.
 */
#include "game/kits/pelvra/InventoryDatabase.h"

namespace Pelvra::Core::Scriptables {

void InventoryDatabase::Renumber() {
    for (std::size_t i = 0; i < itemDatabase.size(); ++i) itemDatabase[i].id = static_cast<int>(i);
}

InventoryDatabase::Item* InventoryDatabase::Find(int index) {
    if (index < 0 || index >= static_cast<int>(itemDatabase.size())) return nullptr;
    return &itemDatabase[index];
}

} // namespace Pelvra::Core::Scriptables
