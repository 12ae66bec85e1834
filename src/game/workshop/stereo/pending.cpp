/*
 * Gives MontagemDoSom bodies that build nothing: Criar returns null, GraveDb is 0, and Montar only
 * records whether a trunk was passed, whatever the stereo configuration.
 */
#include "game/workshop/stereo/MontagemDoSom.h"

namespace KelsaVadarez {

Ref<MontagemDoSom> MontagemDoSom::Criar(Ref<SceneObject>) {
    return nullptr;
}
MontagemDoSom::Encaixe MontagemDoSom::Avaliar(const ConfigDoSom*, const PortaMalas* porta) {
    return porta ? Encaixe::Vazio : Encaixe::SemPortaMalas;
}
void MontagemDoSom::NoBoot() {}
void MontagemDoSom::onCreate() {}
MontagemDoSom::Encaixe MontagemDoSom::Montar(const ConfigDoSom* som, const PortaMalas* porta) {
    return m_Situacao = Avaliar(som, porta);
}
float MontagemDoSom::GraveDb() const {
    return 0;
}

} // namespace KelsaVadarez
