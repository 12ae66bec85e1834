#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Tunes the first-person views. Metres, degrees, and rates a second.
struct AjusteDaPrimeiraPessoa : Resource {
    static constexpr const char* CaminhoNoResources = "KelsaPersonagem/AjusteDaPrimeiraPessoa";

    /// The resource, or these defaults when there is none.
    static const AjusteDaPrimeiraPessoa& Atual();

    // The eye on a bike. Each bike's own tuning is added to it.
    float alturaAcimaDoPescoco = 0.3f;
    float frente = 0;
    float lado = 0;
    float campoDeVisao = 78;
    float cortePerto = 0.05f;

    // Tilting down to keep the hands in the picture.
    bool seguirAsMaos = true;
    float inclinarParaBaixo = 10;
    float inclinarNoMaximo = 45;
    float maosAcimaDaBorda = 13;
    float rapidezDeSeguir = 4;

    // What is taken off the rider's body.
    bool esconderPescocoECabeca = true;
    bool esconderTronco = true;
    float quantoDeOmbroFica = 0.3f; ///< An arm's vertex goes when its trunk weight is above this.
    bool bracoSoDoCotovelo = false;
    bool cortarPeitoEOmbros = false;
    Vec3 centroDaCaixa{0, 0.05f, -0.02f}; ///< From the chest bone.
    Vec3 tamanhoDaCaixa{0.34f, 0.5f, 0.4f};

    // Looking around on a bike.
    float sensibilidade = 0.12f; ///< Degrees a pixel, on a screen 1080 tall.
    float olharMaxLados = 120;
    float olharMaxCimaBaixo = 55;
    float voltarDepoisDe = 0.35f;
    float rapidezDaVolta = 3;

    float voltarAPrimeiraPessoaEm = 0.4f; ///< Seconds after a suspension ends.

    // The eye against the head bone: on foot when there are no eye bones, and on a horse.
    float aPeAcima = 0.08f;
    float aPeFrente = 0.14f;
    float cavaloAcima = 0.08f;
    float cavaloFrente = 0.1f;
    float cavaloLado = 0;
    float cavaloOlharLados = 80;
};

} // namespace KelsaPersonagem
