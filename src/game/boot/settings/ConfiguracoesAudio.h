#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// The player's sound levels, in percent.
struct EstadoAudio {
    int Geral = 0;
    int Musica = 0;
    int Efeitos = 0;
    int Motor = 0;
    int Ambiente = 0;
    int Sirene = 0;
    bool Mudo = false;

    bool operator==(const EstadoAudio&) const = default;
};

/// Owns the sound levels, and turns them into the factors that whatever plays a sound multiplies its volume by.
class ConfiguracoesAudio {
public:
    /// The applied levels or the muffling changed.
    static Static<Event<>> AoMudar;

    static void NoBoot();

    static EstadoAudio Atual();
    static EstadoAudio Padrao();
    /// Adopts the levels, makes them heard and saves them.
    static void Aplicar(EstadoAudio estado);
    static void Reaplicar();

    /// Only this one knows about `Mudo`; it is the master volume, so nobody else multiplies by it.
    static float FatorGeral();
    static float FatorMusica();
    static float FatorEfeitos();
    static float FatorMotor();
    static float FatorAmbiente();
    static float FatorSirene();

    /// Turns everything but the master down while a cut-scene speaks: 0.05..1, and never stored.
    static float Abafamento();
    static void DefinirAbafamento(float valor);

private:
    static void AoCarregarCena(Scene cena, LoadMode modo);
    static void Garantir();
    static EstadoAudio Sanear(EstadoAudio estado);
    static void Escrever();
    static void EscreverNoMixerDoVkt(float fracao);
    static void Salvar();
};

} // namespace KelsaUI
