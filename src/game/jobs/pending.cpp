#include "game/jobs/AvisoDeAcao.h"
#include "game/jobs/VeiculosDeTrabalho.h"

namespace KelsaTrabalhos {

bool VeiculosDeTrabalho::PodeUsar(Ref<SceneObject> veiculo, std::string& motivo) {
    return true;
}

void AvisoDeAcao::Segurar(std::string_view mensagem, float segundos) {}

} // namespace KelsaTrabalhos
