#pragma once

#include <vector>

namespace engine {
class JsonFields;
}

namespace KelsaBikeIntegration {

/// Shapes how any grain bank is played. The sound rpm is 120 times the cycle frequency being played, and the revs
/// ratio is its place between the bank's idle (0) and its top (1).
struct AjustesDoRonco {
    // Alternative renderer.
    /// Build the alternative renderer instead of the granular synthesiser.
    bool usarMotorDaVevir = false;
    /// Target level of that renderer.
    float nivelAlvoDaVevirDb = -17;

    // Volume.
    /// Overall gain after the pack's levels, on both buses and on the one-shots (dB).
    float ganhoGeral = -18.6f;
    /// Extra gain of the engine bus.
    float ganhoDoMotorDb = 0;
    /// Extra gain of the exhaust bus.
    float ganhoDoEscapeDb = 0;
    /// Mute the engine bus's grain channels; the one-shots still play.
    bool somenteOEscapamento = false;
    /// Where the soft clip starts.
    float limiteDoClipeDb = -6;
    /// Bring the idle channels to the level of the off-load channels at low rpm, as measured in the pack.
    bool casarNivelDaLenta = true;
    /// Extra idle gain after that match.
    float ajusteDaLentaDb = 0;

    // Sound rpm.
    /// How far the sound rpm may go above the recorded top when the rpm passes the ceiling (0.2 = 20 %).
    float esticarAcimaMax = 0.2f;
    /// Lowest sound rpm, as a fraction of the recorded idle (cranking, dying engine).
    float giroMinimoDaLenta = 0.5f;
    /// Share of the recording between idle and top that the vehicle's ceiling reaches.
    float faixaDoGiroNoPacote = 1;
    /// Pitch factor of the whole pack without changing which grain plays.
    float tomDoPacote = 1;
    /// Smoothing time of the sound rpm.
    float suavizacaoDoGiroMs = 12;
    /// Smoothing time of the load while it rises.
    float ataqueDaCargaMs = 35;
    /// Smoothing time of the load while it falls.
    float solturaDaCargaMs = 70;
    /// Smoothing time of all gains.
    float suavizacaoDosGanhosMs = 20;
    /// Smoothing time of the rate of change of the cycle frequency, which decides loops against grains.
    float suavizacaoDaTaxaMs = 100;

    // Natural variation.
    /// Random variation of each engine cycle's period (0.004 = ±0.4 %).
    float variacaoPorCiclo = 0.004f;
    /// Depth of the slow idle wobble, as a fraction of the sound rpm, scaled by the idle weight.
    float variacaoDaLenta = 0.006f;
    /// Rate at which the idle wobble takes a new random target (Hz).
    float frequenciaDaVariacaoDaLenta = 1.5f;

    // Idle against ramps.
    /// The idle channels start fading out at this multiple of the recorded idle sound rpm.
    float inicioDaSaidaDaLenta = 1.04f;
    /// They have faded out at this multiple of the lowest load-ramp sound rpm.
    float fimDaSaidaDaLenta = 1.03f;
    /// Lowest pitch ratio (target over grain frequency) at which a ramp channel still plays fully.
    float razaoMinima = 0.8f;
    /// Highest such ratio for a ramp channel.
    float razaoMaxima = 1.25f;
    /// Lowest ratio for an idle channel.
    float razaoMinimaDaLenta = 0.85f;
    /// Highest ratio for an idle channel.
    float razaoMaximaDaLenta = 1.3f;
    /// Width of the smooth fade beyond those limits.
    float faixaDaRazao = 0.06f;
    /// Grains per engine cycle of the idle channels: 1 or 2 forces it, any other value takes the channel's own
    /// GraosPorCiclo.
    int graosPorCicloDaLenta = 0;
    /// The same for the four ramp channels.
    int graosPorCicloDasRampas = 0;
    /// Per role in PapelDoCanal order: 1 or 2 forces the value for that channel, anything else keeps the two fields
    /// above.
    std::vector<int> graosPorCicloPorCanal;
    /// Per role in PapelDoCanal order: true plays the channel with inverted polarity (for recordings made in
    /// antiphase).
    std::vector<bool> inverterPolaridadePorCanal;
    /// An idle channel whose mean frequency differs from the engine clock by more than this fraction runs on its own
    /// clock at its recorded pitch.
    float toleranciaDaLentaTravada = 0.03f;
    /// A channel whose median loop ratio (highest over lowest grain frequency of a loop) exceeds this plus 1 gets no
    /// loops; 99 lets all in.
    float larguraMaximaDoLaco = 99;
    /// Boost the pops of each pack to the reference strength below (boost only).
    bool nivelAutomaticoDosPipocos = false;
    /// Take the next recorded grain only while the recording runs the same way as the rpm; against it, step back one
    /// cycle at a time.
    bool contiguoSoNoSentido = false;
    /// Below this similarity between neighbouring recorded cycles (0..1) the reader follows the recording in sequence
    /// instead of shuffling; 0 switches this off.
    float qualidadeParaEmbaralhar = 0.75f;
    /// Sequence mode: how far a grain's frequency may stray from the target, as a fraction, before the reader jumps.
    float toleranciaCorrida = 0.1f;
    /// Sequence mode: a jump aims this fraction below the target where the recording rises and above it where it falls,
    /// so that reading on in recording order runs towards the target.
    float avancoDoPuloCorrido = 0.06f;
    /// Above the end of an off-load ramp, play random runs near the top of the recording instead of always its last
    /// grain.
    bool sorteioAcimaDoTopo = false;
    /// With sorteioAcimaDoTopo: use the random runs near the top.
    bool voltasAcimaDoTopo = true;
    /// Band below the top used by those runs, as a fraction of the top frequency.
    float faixaAcimaDoTopo = 0.07f;
    /// Chance that a run near the top is read backwards.
    float chanceDeVoltaInvertidaAcimaDoTopo = 0.5f;
    /// With sorteioAcimaDoTopo: when the rpm changes fast but moves less than a grain per cycle, keep walking through
    /// the recording within toleranciaComGiroLento.
    bool passeioComGiroLento = true;
    /// Band of that walk, as a fraction of the target.
    float toleranciaComGiroLento = 0.025f;
    /// At steady rpm, walk through the recording in sequence instead of drawing neighbours every cycle; this also keeps
    /// loops off the ramp channels.
    bool passeioCorridoNoGiroParado = true;
    /// Steady-rpm walk: band before a jump, as a fraction of the target.
    float toleranciaNoGiroParado = 0.035f;
    /// The steady-rpm band spans at least this many grain spacings on each side.
    float graosMinimosNoGiroParado = 10;
    /// Steady rpm: read runs of random length that restart at random grains of the band.
    bool voltasSorteadasNoGiroParado = false;
    /// Shortest run, in grains.
    int graosPorVoltaMin = 5;
    /// Longest run, in grains.
    int graosPorVoltaMax = 14;
    /// Chance that a steady-rpm run is read backwards.
    float chanceDeVoltaInvertida = 0;
    /// Widen the steady-rpm band until it holds this many good grains; 0 never widens.
    int poolMinimoNoGiroParado = 12;
    /// Widest band after widening, as a fraction of the target.
    float faixaMaximaNoGiroParado = 0.12f;
    /// Put the top of the rpm map at the fifth clean highest grain of the shorter load ramp.
    bool topoSeguro = true;
    /// Sound-rpm smoothing used inside the window after a gear change, when longer than the normal one.
    float suavizacaoNaTrocaMs = 40;
    /// Length of that window; 0 none (s).
    float janelaDeSuavizacaoNaTroca = 0.45f;
    /// Pitch depth of the wobble on a downshift relative to an upshift.
    float escalaDoTremidoNaReduzida = 0.6f;
    /// Joint limiter: the sum of the magnitudes of both buses never exceeds the threshold.
    bool limitadorConjunto = true;
    /// Threshold of the joint gain limiter.
    float limiarDoLimitadorDb = -2;
    /// Release of the joint gain limiter.
    float solturaDoLimitadorMs = 120;
    /// With the joint limiter: pass the sum through the soft clip instead of the gain limiter.
    bool saturarASoma = true;
    /// Chance that a downshift at high rpm pops.
    float probabilidadeDosPipocosNaReduzida = 0.55f;
    /// Automatic pop level: loudness of a pop (highest 20 ms mean power) above the exhaust off-load level.
    float pipocoAcimaDaDesaceleracaoDb = 12.6f;
    /// Automatic pop level: ceiling of a pop's peak above that level.
    float picoDoPipocoAcimaDaDesaceleracaoDb = 19.3f;
    /// Largest automatic pop boost.
    float reforcoMaximoDosPipocosDb = 18;
    /// Largest ratio between the recorded idle and the start of the load ramps; a larger gap raises the idle sound rpm
    /// to close it.
    float vaoMaximoLentaRampa = 1.45f;

    // Grains and loops.
    /// Use the pack's loops at steady rpm.
    bool usarLacos = true;
    /// Below this rate of change of the cycle frequency the loops are fully in (Hz/s).
    float taxaParaLacoMaximo = 0.6f;
    /// Above this rate only single grains play (Hz/s).
    float taxaParaSoGraos = 3;
    /// Steady rpm: a grain is drawn among the neighbours of the nearest one, up to this many places in frequency order.
    int janelaDoPasseio = 4;
    /// The next recorded grain still counts when its frequency is within this fraction of the target...
    float toleranciaContigua = 0.006f;
    /// ...or within this many grain spacings, whichever is larger.
    float toleranciaContiguaEmEspacos = 1.5f;
    /// None of the last N grains played is drawn again.
    int semRepetirUltimos = 2;
    /// Smallest step of the walk inside a loop, in positions.
    int passoMinimoNoLaco = 1;
    /// Largest step.
    int passoMaximoNoLaco = 5;
    /// Inside a loop, draw among grains up to this distance from the best...
    float janelaDoLacoHz = 0.1f;
    /// ...or up to this fraction of the loop's grain spacing, whichever is larger.
    float folgaDoLacoEmEspacos = 0.6f;
    /// Scale of the pack's LoopRandomisationPitchFraction.
    float escalaDaAleatoriedadeDoLaco = 1;
    /// Scale of the pack's LoopRandomisationChangeRate.
    float escalaDaVelocidadeDoLaco = 1;
    /// Never draw grains with a recorded click or a level far from their neighbours.
    bool evitarGraosEsquisitos = true;
    /// Treble above the neighbours' that marks a click.
    float limiteDeAgudoDb = 6;
    /// Level difference to the neighbours that marks an odd grain.
    float limiteDeNivelDb = 2.5f;
    /// Read the idle channels in sequence, in runs of random length that restart at random points.
    bool lentaEmSequencia = false;
    /// Play each idle channel as its whole recording in a continuous loop at its recorded pitch, with a 40 ms crossfade
    /// at the seam.
    bool lentaEmLaco = false;
    /// Steady-rpm walk: a drawn grain may differ in absolute level from the current one by at most this; 0 or less
    /// means no limit.
    float saltoMaximoDeNivelDb = 1.5f;
    /// Level correction of the grain and loop mix: 0 linear sum, 1 constant power.
    float compensacaoDaMistura = 0.5f;

    // Splices.
    /// Crossfade at a splice between two grains, as a fraction of the cycle.
    float fracaoDoCruzamento = 0.06f;
    /// Shortest splice crossfade.
    float cruzamentoMinimoMs = 2;
    /// Longest splice crossfade.
    float cruzamentoMaximoMs = 6;

    // Limiter.
    /// Apply an ignition cut in whole engine cycles.
    bool usarCorteNoGrao = true;
    /// Volume ramp at the edge of a cut cycle.
    float rampaDoCorteMs = 1.5f;
    /// Pop when a cut begins.
    bool usarPipocosNoCorte = true;
    /// Level of cut pops and manual pops (dB).
    float volumeDosPipocos = -9;
    /// Random pitch variation of each pop (±2 %).
    float variacaoDeTomDosPipocos = 0.02f;
    /// Shortest time between two cut pops (s).
    float intervaloMinimoDosPipocos = 0.07f;
    /// At the rev limiter, cut with the pack's pattern of cycles playing and cut.
    bool limitadorDoPacote = true;
    /// Periods of the limiter pattern per second; 0 or less keeps the pack's fixed cycle counts.
    float ritmoDoLimitadorHz = 10;
    /// Fixed cycles playing per period of the pattern; together with the next field, when both are above 0, they
    /// replace the pattern.
    int ciclosTocandoNoLimitador = 0;
    /// Fixed cycles cut per period of the pattern.
    int ciclosCortadosNoLimitador = 0;
    /// Chance that a cut at the rev limiter pops.
    float probabilidadeDoPipocoNoCorte = 0.75f;
    /// Random ± cycles on each half of the pattern; 0 a fixed pattern.
    int variacaoDoRitmoDoLimitador = 0;

    // Pops on gear changes.
    /// A few pops on an upshift at high rpm under load and on a downshift.
    bool usarPipocosNaTroca = true;
    /// Level of gear-change pops (dB).
    float volumeDosPipocosNaTroca = -12;
    /// Fewest pops on an upshift.
    int pipocosNaSubidaMin = 1;
    /// Most pops on an upshift.
    int pipocosNaSubidaMax = 2;
    /// Fewest pops on a downshift.
    int pipocosNaReduzidaMin = 1;
    /// Most pops on a downshift.
    int pipocosNaReduzidaMax = 3;
    /// Lowest revs ratio for upshift pops.
    float giroMinimoDosPipocosNaSubida = 0.45f;
    /// Lowest revs ratio for downshift pops.
    float giroMinimoDosPipocosNaReduzida = 0.65f;
    /// Downshift pops only while both the posted and the smoothed load are at most this; 1 means no filter.
    float cargaMaximaDosPipocosNaReduzida = 1;
    /// Lowest smoothed load for upshift pops.
    float cargaMinimaDosPipocosNaSubida = 0.5f;

    // Gear-change wobble.
    /// The pitch and volume wobble after a gear change.
    bool usarTremido = true;
    /// Frame rate in which the pack counts wobble length and speed.
    float quadrosPorSegundoDoZoz = 30;
    /// Scale of the pitch depth.
    float escalaDoTremido = 0.3f;
    /// Scale of the volume depth.
    float escalaDoVolumeDoTremido = 0.5f;
    /// Scale of the duration.
    float escalaDaDuracaoDoTremido = 1;
    /// Wobble on downshifts too.
    bool tremidoNaReduzida = true;

    // Start and stop.
    /// Default starter time; kept in the record, the component uses its own setting of the same name (s).
    float duracaoDaPartida = 0.7f;
    /// Starter, click and shut-off at the idle level measured in the pack plus the gains below; false: at the sound's
    /// own VolumeMb plus the gains.
    bool nivelAutomaticoDosAvulsos = true;
    /// Starter relative to idle.
    float ganhoDoArranqueDb = -3;
    /// Fade-in of starter, click and shut-off.
    float entradaDosAvulsosMs = 3;
    /// Fade-out at the end of a non-looping one-shot, at most an eighth of the sound.
    float saidaDosAvulsosMs = 3;
    /// Crossfade where the starter loop wraps.
    float cruzamentoDoLacoDoArranqueMs = 15;
    /// Fade-out of the starter when the engine catches.
    float saidaDoArranqueMs = 10;
    /// Catch click relative to idle (loudest 100 ms window).
    float ganhoDoEstaloDb = -6;
    /// Fade-in of the engine sound when the engine runs.
    float entradaDoRoncoMs = 60;
    /// Time in which the start-up boost falls from 1 to 0 (s).
    float duracaoDoReforcoDePartida = 1.2f;
    /// Fade-out of the engine sound when the engine stops.
    float saidaDoRoncoMs = 120;
    /// Shut-off relative to idle (loudest 100 ms window).
    float ganhoDoDesligamentoDb = 0;
    /// Share of the shut-off sound that also goes to the engine bus (the exhaust bus gets all of it).
    float desligamentoNoMotor = 0.5f;

    // Proximity.
    /// Stored only: the component has its own (m).
    float pertoDaProximidade = 3;
    /// Stored only: the component has its own (m).
    float longeDaProximidade = 10;

    // Straight-pipe equaliser (exhaust bus only).
    /// Gain of the bass shelf.
    float canoDiretoGraveDb = 4;
    /// Frequency of the bass shelf.
    float canoDiretoGraveHz = 110;
    /// Gain of the body peak.
    float canoDiretoCorpoDb = 2;
    /// Frequency of the body peak.
    float canoDiretoCorpoHz = 250;
    /// Quality factor of the body peak.
    float canoDiretoCorpoQ = 0.9f;
    /// Overall exhaust gain with the straight pipe.
    float canoDiretoGanhoDb = 0;
    /// Crossfade when the straight pipe comes or goes.
    float canoDiretoTransicaoMs = 50;

    // Straight-pipe crackle and tone.
    /// Extra level of every pop while the straight pipe is on.
    float canoDiretoPipocosDb = 0;
    /// Chance that a limiter cut pops while the straight pipe is on; negative keeps probabilidadeDoPipocoNoCorte.
    float canoDiretoProbabilidadeNoCorte = -1;
    /// Extra pops per gear change while the straight pipe is on; 1 or more also makes every qualifying downshift pop.
    int canoDiretoPipocosAMaisNaTroca = 0;
    /// While the straight pipe is on, closing the throttle crackles: a volley when it closes and a crackle while it
    /// stays closed.
    bool canoDiretoEstalosAoSoltar = false;
    /// Lowest revs ratio for that crackle.
    float estalosAoSoltarGiroMinimo = 0.3f;
    /// Fewest crackles in the volley.
    int estalosAoSoltarMin = 3;
    /// Most crackles in the volley.
    int estalosAoSoltarMax = 6;
    /// Crackles per second with the throttle closed, at revs ratio 1; proportional to the revs ratio.
    float estalosNaDesaceleracaoPorSegundo = 5;
    /// Level of those crackles (dB).
    float volumeDosEstalosAoSoltar = -12;
    /// Pops only while the straight pipe is on.
    bool pipocosSoComOCanoDireto = false;
    /// Treble shelf on both buses; within ±0.01 it is off.
    float agudosDb = 0;
    /// Frequency of the treble shelf.
    float agudosHz = 3000;
    /// Low-pass on both buses; 0 or less is off.
    float passaBaixaHz = 0;

    void fields(engine::JsonFields& field);
};

} // namespace KelsaBikeIntegration
