/*
 * Sets up the car wash on entering a game scene. NoBoot registers Criar, which passes its guards,
 * creates the bikes' dirt and then starts the manager on the area found by name.
 */
#include "game/jobs/car_wash/BootDoLavaRapido.h"

#include "game/boot/CenaDeJogo.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/SujeiraDasMotosDoJogador.h"

namespace KelsaLavaRapido {

void BootDoLavaRapido::NoBoot() {
    KelsaBoot::CenaDeJogo::AoEntrar(Criar);
}

Ref<SceneObject> BootDoLavaRapido::AcharArea() {
    for (const Ref<SceneObject>& raiz : Scenes::active().roots()) {
        if (!raiz) continue;
        // A root is tested before its children, and its children before the next root.
        if (raiz->name() == GerenteDoLavaRapido::NomeDaArea) return raiz;
        const Ref<Transform> t = raiz->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const Ref<SceneObject> filho = t->child(i)->object();
            if (filho->name() == GerenteDoLavaRapido::NomeDaArea) return filho;
        }
    }
    return nullptr;
}

void BootDoLavaRapido::Criar() {
    if (!*KelsaBoot::ProximaAtualizacao::LavaRapido) return;
    // An existing manager ends the call, so repeated entries do not create a second one.
    if (GerenteDoLavaRapido::Instancia()) return;
    if (!KelsaBoot::CenaDeJogo::EhDeJogo(Scenes::active())) return;
    SujeiraDasMotosDoJogador::Criar();
    if (const Ref<SceneObject> area = AcharArea()) GerenteDoLavaRapido::Criar(area);
}

} // namespace KelsaLavaRapido
