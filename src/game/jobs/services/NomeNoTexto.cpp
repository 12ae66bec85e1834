#include "game/jobs/services/NomeNoTexto.h"

#include "engine/core/Text.h"

namespace KelsaTrabalhos {
namespace {

struct Nome {
    std::string_view objeto, noTexto;
};

// The articles of the texts they go into fix each one's gender: "na" trailer, "no" and "do" cars.
constexpr Nome k_Nomes[] = {
    {"farmtr1", "Carretinha da Fazenda"},
    {"monsterb", "Picapão Vermelho"},
    {"journey", "Carro das Frutas"},
    // Jobs whose lock is held under a name of their own, not their app's.
    {"EntregaJa", "EntregaJá"},
    {"UberMoto", "Vode Vova"},
};

} // namespace

std::string_view NomeNoTexto(std::string_view objeto) {
    for (const Nome& nome : k_Nomes)
        if (text::equalsIgnoreCase(objeto, nome.objeto)) return nome.noTexto;
    return objeto;
}

} // namespace KelsaTrabalhos
