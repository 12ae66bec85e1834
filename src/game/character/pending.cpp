#include "game/character/JogadorAtivo.h"

namespace KelsaPersonagem {

Ref<Transform> JogadorAtivo::Raiz() {
    return nullptr;
}

} // namespace KelsaPersonagem
