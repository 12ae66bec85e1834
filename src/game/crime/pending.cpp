#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDoBloqueador.h"

// Each block answers as the real class does when idle, until its owner's files replace it.

namespace KelsaDrone {

// The flight's view, controls and pilot pose: until they are built the flight keeps the player's camera, screens,
// touch controls and character as they are, so there is nothing to give back.
void ControleDoDrone::LigarCamera() {}
void ControleDoDrone::Posicionar(float) {}
void ControleDoDrone::LigarControles() {}
void ControleDoDrone::EsconderCanvases(bool) {}
void ControleDoDrone::Guardar(const Ref<Transform>&, bool) {}
Ref<Transform> ControleDoDrone::Achar(const Ref<Transform>&, std::string_view) {
    return nullptr;
}
std::vector<std::function<void()>> ControleDoDrone::PassosDeDevolver() {
    return {};
}
void ControleDoDrone::TravarPersonagem() {}
void ControleDoDrone::SegurarPersonagem() {}
void ControleDoDrone::SoltarPersonagem() {}

} // namespace KelsaDrone

namespace KelsaBloqueador {

// No jammer is sold or granted yet.
int RegistroDoBloqueador::Quantos() {
    return 0;
}
bool RegistroDoBloqueador::Comprar(int) {
    return false;
}
bool RegistroDoBloqueador::Ganhar() {
    return false;
}
bool RegistroDoBloqueador::Gastar() {
    return false;
}

} // namespace KelsaBloqueador
