#include "game/crime/MissaoDaXJ6.h"

namespace KelsaXJ6 {
namespace {

Static<Ref<MissaoDaXJ6>> s_Missao;

} // namespace

Ref<MissaoDaXJ6> MissaoDaXJ6::Instancia() {
    return *s_Missao;
}

void MissaoDaXJ6::Zerar() {
    s_Missao = nullptr;
}

void MissaoDaXJ6::onCreate() {
    s_Missao = Ref<MissaoDaXJ6>(this);
}

void MissaoDaXJ6::onDestroy() {
    if ((*s_Missao).get() == this) s_Missao = nullptr;
}

} // namespace KelsaXJ6
