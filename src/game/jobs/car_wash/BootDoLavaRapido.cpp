#include "game/jobs/car_wash/BootDoLavaRapido.h"

#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"

namespace KelsaLavaRapido {

void BootDoLavaRapido::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

void BootDoLavaRapido::Criar() {
    if (!*KelsaBoot::ProximaAtualizacao::LavaRapido) return;
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SujeiraDasMotosDoJogador::Criar();
}

} // namespace KelsaLavaRapido
