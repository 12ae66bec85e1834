#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"

namespace KelsaXJ6 {

bool MissaoDaXJ6::Interagindo() {
    return false;
}

bool MotoDaMissaoXJ6::Bloqueia(Ref<SceneObject> objeto) {
    return false;
}

std::string MotoDaMissaoXJ6::Motivo(Ref<SceneObject> objeto) {
    return {};
}

} // namespace KelsaXJ6

int KelsaXJ6::DinheiroSujo::Pendente() {
    return s_Pendente;
}

int KelsaXJ6::DinheiroSujo::PerderPendente(std::string_view motivo) {
    return std::exchange(*s_Pendente, 0);
}
