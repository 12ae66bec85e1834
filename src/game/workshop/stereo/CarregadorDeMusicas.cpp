/*
 * Moves song decoding off the main thread and returns the results through one object created on
 * first use. Rodar starts a job and queues a Carga, Esperar queues a condition with its follow-up,
 * and onUpdate polls both queues. Answers of finished loads run before the conditions are tested,
 * so a wait that an answer satisfies completes in the same frame.
 */
#include "game/workshop/stereo/CarregadorDeMusicas.h"

#include "engine/audio/SoundFile.h"

namespace KelsaSomAutomotivo {
namespace {
Static<Ref<CarregadorDeMusicas>> s_Instancia;
} // namespace

Ref<CarregadorDeMusicas> CarregadorDeMusicas::Instancia() {
    if (!*s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create(NomeDoObjeto);
        objeto->keepAcrossScenes();
        *s_Instancia = objeto->add<CarregadorDeMusicas>();
    }
    return *s_Instancia;
}

void CarregadorDeMusicas::Esperar(std::function<bool()> pronto, std::function<void()> depois) {
    if (pronto && depois) Instancia()->m_Esperas.push_back({std::move(pronto), std::move(depois)});
}

void CarregadorDeMusicas::Rodar(std::function<Asset<SoundClip>()> abrir, Fim fim) {
    if (!abrir) return;
    Instancia();
    auto clipe = std::make_shared<Asset<SoundClip>>();
    auto erro = std::make_shared<std::string>();
    // The job's result goes into the shared clip and error, which the Carga also holds. onUpdate
    // reads them only after isDone, so they need no lock.
    Task tarefa = Jobs::run([abrir = std::move(abrir), clipe, erro] {
        try {
            *clipe = abrir();
        } catch (const std::exception& falha) {
            *erro = falha.what();
        }
    });
    (*s_Instancia)->m_Cargas.push_back({std::move(tarefa), std::move(clipe), std::move(erro), std::move(fim)});
}

void CarregadorDeMusicas::Zerar() {
    *s_Instancia = nullptr;
}

void CarregadorDeMusicas::onUpdate() {
    // Answers may start other loads, so the finished ones are taken out first.
    std::vector<Carga> prontas;
    for (auto it = m_Cargas.begin(); it != m_Cargas.end();) {
        if (!it->Tarefa.isDone()) {
            ++it;
            continue;
        }
        prontas.push_back(std::move(*it));
        it = m_Cargas.erase(it);
    }
    for (Carga& carga : prontas)
        if (carga.Resposta) guarded("Spotfile", [&] { carga.Resposta(*carga.Clipe, *carga.Erro); });
    std::vector<Espera> feitas;
    // The condition runs inside erase_if and must not call Esperar, which would grow m_Esperas
    // during the walk; the follow-ups run afterwards and may.
    std::erase_if(m_Esperas, [&](Espera& espera) {
        if (!espera.Pronto()) return false;
        feitas.push_back(std::move(espera));
        return true;
    });
    for (Espera& espera : feitas) guarded("Spotfile", espera.Depois);
}

void CarregadorDeMusicas::onDestroy() {
    if (*s_Instancia == Ref<CarregadorDeMusicas>(this)) *s_Instancia = nullptr;
}

} // namespace KelsaSomAutomotivo
