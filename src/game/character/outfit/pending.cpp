#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"

namespace KelsaPersonagem {

bool Capacete::Posto() {
    return false;
}

bool Capacete::Ocupado() {
    return false;
}

float Capacete::PesoDaMao(Ref<Animator>, int) {
    return 0;
}

void Capacete::TirarTudoNaHora(std::string_view motivo) {}

bool Balaclava::Posta() {
    return false;
}

bool Capacete::ParteAberta(Parte parte) {
    return false;
}

} // namespace KelsaPersonagem
