#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"

namespace KelsaPersonagem {
namespace {

// Riders start with the helmet on, so that the police have no reason to stop a new player.
Static<bool> s_Posto{true};

} // namespace

bool Capacete::Posto() {
    return s_Posto;
}

void Capacete::Alternar() {
    s_Posto = !s_Posto;
}

bool Capacete::Ocupado() {
    return false;
}

float Capacete::PesoDaMao(Ref<Animator>, int) {
    return 0;
}

void Capacete::TirarTudoNaHora(std::string_view motivo) {
    s_Posto = false;
}

bool Balaclava::Posta() {
    return false;
}

bool Capacete::ParteAberta(Parte parte) {
    return false;
}

} // namespace KelsaPersonagem
