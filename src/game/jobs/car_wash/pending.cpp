/*
 * Defines four accessors of the car wash manager, for its instance, tools, machine and hose. Each
 * returns a null reference, so a caller that reaches these definitions must test the result.
 */
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/ferramentas/FerramentasDoLavador.h"
#include "game/jobs/car_wash/ferramentas/MangueiraDaLavadora.h"
#include "game/jobs/car_wash/ferramentas/MaquinaDaLavadora.h"

namespace KelsaLavaRapido {

Ref<GerenteDoLavaRapido> GerenteDoLavaRapido::Instancia() {
    return nullptr;
}

Ref<FerramentasDoLavador> GerenteDoLavaRapido::Ferramentas() const {
    return nullptr;
}

Ref<MaquinaDaLavadora> GerenteDoLavaRapido::Maquina() const {
    return nullptr;
}

Ref<MangueiraDaLavadora> GerenteDoLavaRapido::Mangueira() const {
    return nullptr;
}

} // namespace KelsaLavaRapido
