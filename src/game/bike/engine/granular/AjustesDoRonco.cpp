/*
 * Carries the engine sound settings between memory and JSON through a single list of name and
 * member pairs. The same list serves reading and writing, so the two directions cannot drift
 * apart. Plain members go straight to the JsonFields object, while the per-channel polarity flags
 * pass through Sinalizadores, which wraps them in a JSON array and copies them back only on
 * reading. Nothing is computed or range-checked here, so special values such as 0, 99 or a
 * negative chance must keep their meaning for whoever plays the sound.
 */
#include "game/bike/engine/granular/AjustesDoRonco.h"

#include "engine/core/Json.h"

namespace KelsaBikeIntegration {
namespace {

/// A vector of bools has no element to bind a reference to, so it travels as a plain value.
void Sinalizadores(engine::JsonFields& field, std::string_view nome, std::vector<bool>& valores) {
    // The array starts with the current flags, which is what gets written; on reading it also
    // serves as the place the stored value lands.
    engine::Json lista = engine::Json::array();
    for (const bool valor : valores) lista.push(valor);
    field(nome, lista);
    // Writing is finished at this point. On reading, a value that is not an array leaves the old
    // flags alone, while an empty array clears them.
    if (!field.isReading() || !lista.isArray()) return;
    valores.clear();
    for (const engine::Json& item : lista.items()) valores.push_back(item.asBool());
}

} // namespace

// The quoted name is the stored key and is independent of the member's name: changing the string
// cuts the setting off from values already saved under it. A new member needs its own line here to
// be stored at all.
void AjustesDoRonco::fields(engine::JsonFields& field) {
    field("usarMotorDaVevir", usarMotorDaVevir);
    field("nivelAlvoDaVevirDb", nivelAlvoDaVevirDb);
    // In decibels despite the bare name: -18.6 dB is a factor of about 0.12.
    field("ganhoGeral", ganhoGeral);
    field("ganhoDoMotorDb", ganhoDoMotorDb);
    field("ganhoDoEscapeDb", ganhoDoEscapeDb);
    field("somenteOEscapamento", somenteOEscapamento);
    field("limiteDoClipeDb", limiteDoClipeDb);
    field("casarNivelDaLenta", casarNivelDaLenta);
    field("ajusteDaLentaDb", ajusteDaLentaDb);
    // With a recorded top of 10000, 0.2 lets the sound rpm reach 12000.
    field("esticarAcimaMax", esticarAcimaMax);
    field("giroMinimoDaLenta", giroMinimoDaLenta);
    field("faixaDoGiroNoPacote", faixaDoGiroNoPacote);
    field("tomDoPacote", tomDoPacote);
    field("suavizacaoDoGiroMs", suavizacaoDoGiroMs);
    field("ataqueDaCargaMs", ataqueDaCargaMs);
    field("solturaDaCargaMs", solturaDaCargaMs);
    field("suavizacaoDosGanhosMs", suavizacaoDosGanhosMs);
    field("suavizacaoDaTaxaMs", suavizacaoDaTaxaMs);
    field("variacaoPorCiclo", variacaoPorCiclo);
    field("variacaoDaLenta", variacaoDaLenta);
    field("frequenciaDaVariacaoDaLenta", frequenciaDaVariacaoDaLenta);
    // The two ends of this fade have different bases. With an idle of 1500 and a lowest ramp of
    // 2000, it starts at 1500 * 1.04 = 1560 and ends at 2000 * 1.03 = 2060.
    field("inicioDaSaidaDaLenta", inicioDaSaidaDaLenta);
    field("fimDaSaidaDaLenta", fimDaSaidaDaLenta);
    // A 100 Hz grain plays fully for targets from 80 to 125 Hz, which is a sound rpm of 9600 to
    // 15000, and fades out beyond that over faixaDaRazao.
    field("razaoMinima", razaoMinima);
    field("razaoMaxima", razaoMaxima);
    field("razaoMinimaDaLenta", razaoMinimaDaLenta);
    field("razaoMaximaDaLenta", razaoMaximaDaLenta);
    field("faixaDaRazao", faixaDaRazao);
    field("graosPorCicloDaLenta", graosPorCicloDaLenta);
    field("graosPorCicloDasRampas", graosPorCicloDasRampas);
    field("graosPorCicloPorCanal", graosPorCicloPorCanal);
    // Position in the array picks the channel, so reordering PapelDoCanal would shift the stored
    // flags to other channels.
    Sinalizadores(field, "inverterPolaridadePorCanal", inverterPolaridadePorCanal);
    // Against a clock of 100 Hz, an idle channel averaging 96 Hz is 4 % off and so runs on its own
    // clock.
    field("toleranciaDaLentaTravada", toleranciaDaLentaTravada);
    field("larguraMaximaDoLaco", larguraMaximaDoLaco);
    field("nivelAutomaticoDosPipocos", nivelAutomaticoDosPipocos);
    field("contiguoSoNoSentido", contiguoSoNoSentido);
    field("qualidadeParaEmbaralhar", qualidadeParaEmbaralhar);
    field("toleranciaCorrida", toleranciaCorrida);
    // For a 100 Hz target the jump aims at 94 or 106 Hz, inside the band of 90 to 110 that
    // toleranciaCorrida allows. Keep it the smaller of the two, or a jump would land outside the
    // band it is meant to return to.
    field("avancoDoPuloCorrido", avancoDoPuloCorrido);
    field("sorteioAcimaDoTopo", sorteioAcimaDoTopo);
    field("voltasAcimaDoTopo", voltasAcimaDoTopo);
    field("faixaAcimaDoTopo", faixaAcimaDoTopo);
    field("chanceDeVoltaInvertidaAcimaDoTopo", chanceDeVoltaInvertidaAcimaDoTopo);
    field("passeioComGiroLento", passeioComGiroLento);
    field("toleranciaComGiroLento", toleranciaComGiroLento);
    field("passeioCorridoNoGiroParado", passeioCorridoNoGiroParado);
    // At 100 Hz this gives a band of 96.5 to 103.5. With grains 0.5 Hz apart,
    // graosMinimosNoGiroParado widens it to 95 to 105, and poolMinimoNoGiroParado may widen it
    // further, up to 88 to 112.
    field("toleranciaNoGiroParado", toleranciaNoGiroParado);
    field("graosMinimosNoGiroParado", graosMinimosNoGiroParado);
    field("voltasSorteadasNoGiroParado", voltasSorteadasNoGiroParado);
    field("graosPorVoltaMin", graosPorVoltaMin);
    field("graosPorVoltaMax", graosPorVoltaMax);
    field("chanceDeVoltaInvertida", chanceDeVoltaInvertida);
    field("poolMinimoNoGiroParado", poolMinimoNoGiroParado);
    field("faixaMaximaNoGiroParado", faixaMaximaNoGiroParado);
    field("topoSeguro", topoSeguro);
    field("suavizacaoNaTrocaMs", suavizacaoNaTrocaMs);
    field("janelaDeSuavizacaoNaTroca", janelaDeSuavizacaoNaTroca);
    field("escalaDoTremidoNaReduzida", escalaDoTremidoNaReduzida);
    field("limitadorConjunto", limitadorConjunto);
    field("limiarDoLimitadorDb", limiarDoLimitadorDb);
    // Matters only while saturarASoma is off, since the soft clip then replaces the gain limiter.
    field("solturaDoLimitadorMs", solturaDoLimitadorMs);
    field("saturarASoma", saturarASoma);
    field("probabilidadeDosPipocosNaReduzida", probabilidadeDosPipocosNaReduzida);
    field("pipocoAcimaDaDesaceleracaoDb", pipocoAcimaDaDesaceleracaoDb);
    field("picoDoPipocoAcimaDaDesaceleracaoDb", picoDoPipocoAcimaDaDesaceleracaoDb);
    field("reforcoMaximoDosPipocosDb", reforcoMaximoDosPipocosDb);
    // An idle of 1200 under ramps starting at 2000 is a ratio of 1.67, so the idle is raised to
    // 2000 / 1.45, about 1379.
    field("vaoMaximoLentaRampa", vaoMaximoLentaRampa);
    field("usarLacos", usarLacos);
    // In sound rpm, 0.6 Hz/s is 72 a second and the 3 Hz/s of taxaParaSoGraos is 360. This one
    // must stay the lower, as loops give way to grains between them.
    field("taxaParaLacoMaximo", taxaParaLacoMaximo);
    field("taxaParaSoGraos", taxaParaSoGraos);
    field("janelaDoPasseio", janelaDoPasseio);
    field("toleranciaContigua", toleranciaContigua);
    // At 100 Hz, toleranciaContigua allows 0.6 Hz; with grains 0.5 Hz apart this allows 0.75 Hz
    // and wins.
    field("toleranciaContiguaEmEspacos", toleranciaContiguaEmEspacos);
    field("semRepetirUltimos", semRepetirUltimos);
    field("passoMinimoNoLaco", passoMinimoNoLaco);
    field("passoMaximoNoLaco", passoMaximoNoLaco);
    field("janelaDoLacoHz", janelaDoLacoHz);
    field("folgaDoLacoEmEspacos", folgaDoLacoEmEspacos);
    field("escalaDaAleatoriedadeDoLaco", escalaDaAleatoriedadeDoLaco);
    field("escalaDaVelocidadeDoLaco", escalaDaVelocidadeDoLaco);
    field("evitarGraosEsquisitos", evitarGraosEsquisitos);
    field("limiteDeAgudoDb", limiteDeAgudoDb);
    field("limiteDeNivelDb", limiteDeNivelDb);
    field("lentaEmSequencia", lentaEmSequencia);
    field("lentaEmLaco", lentaEmLaco);
    field("saltoMaximoDeNivelDb", saltoMaximoDeNivelDb);
    field("compensacaoDaMistura", compensacaoDaMistura);
    // A 10 ms cycle gives 0.6 ms, which is raised to the 2 ms minimum; a 50 ms cycle gives 3 ms.
    // The 6 ms cap takes hold from cycles of 100 ms.
    field("fracaoDoCruzamento", fracaoDoCruzamento);
    field("cruzamentoMinimoMs", cruzamentoMinimoMs);
    field("cruzamentoMaximoMs", cruzamentoMaximoMs);
    field("usarCorteNoGrao", usarCorteNoGrao);
    field("rampaDoCorteMs", rampaDoCorteMs);
    field("usarPipocosNoCorte", usarPipocosNoCorte);
    field("volumeDosPipocos", volumeDosPipocos);
    field("variacaoDeTomDosPipocos", variacaoDeTomDosPipocos);
    field("intervaloMinimoDosPipocos", intervaloMinimoDosPipocos);
    field("limitadorDoPacote", limitadorDoPacote);
    field("ritmoDoLimitadorHz", ritmoDoLimitadorHz);
    // Needs ciclosCortadosNoLimitador above 0 as well; either one alone leaves the pattern
    // unchanged.
    field("ciclosTocandoNoLimitador", ciclosTocandoNoLimitador);
    field("ciclosCortadosNoLimitador", ciclosCortadosNoLimitador);
    field("probabilidadeDoPipocoNoCorte", probabilidadeDoPipocoNoCorte);
    field("variacaoDoRitmoDoLimitador", variacaoDoRitmoDoLimitador);
    field("usarPipocosNaTroca", usarPipocosNaTroca);
    field("volumeDosPipocosNaTroca", volumeDosPipocosNaTroca);
    field("pipocosNaSubidaMin", pipocosNaSubidaMin);
    field("pipocosNaSubidaMax", pipocosNaSubidaMax);
    field("pipocosNaReduzidaMin", pipocosNaReduzidaMin);
    field("pipocosNaReduzidaMax", pipocosNaReduzidaMax);
    field("giroMinimoDosPipocosNaSubida", giroMinimoDosPipocosNaSubida);
    field("giroMinimoDosPipocosNaReduzida", giroMinimoDosPipocosNaReduzida);
    field("cargaMaximaDosPipocosNaReduzida", cargaMaximaDosPipocosNaReduzida);
    field("cargaMinimaDosPipocosNaSubida", cargaMinimaDosPipocosNaSubida);
    field("usarTremido", usarTremido);
    // Turns the pack's frame counts into time: at 30, a wobble of 15 frames lasts 0.5 s before
    // escalaDaDuracaoDoTremido.
    field("quadrosPorSegundoDoZoz", quadrosPorSegundoDoZoz);
    field("escalaDoTremido", escalaDoTremido);
    field("escalaDoVolumeDoTremido", escalaDoVolumeDoTremido);
    field("escalaDaDuracaoDoTremido", escalaDaDuracaoDoTremido);
    field("tremidoNaReduzida", tremidoNaReduzida);
    field("duracaoDaPartida", duracaoDaPartida);
    field("nivelAutomaticoDosAvulsos", nivelAutomaticoDosAvulsos);
    field("ganhoDoArranqueDb", ganhoDoArranqueDb);
    field("entradaDosAvulsosMs", entradaDosAvulsosMs);
    // The cap of an eighth matters for very short sounds: one of 16 ms fades over 2 ms, not 3.
    field("saidaDosAvulsosMs", saidaDosAvulsosMs);
    field("cruzamentoDoLacoDoArranqueMs", cruzamentoDoLacoDoArranqueMs);
    field("saidaDoArranqueMs", saidaDoArranqueMs);
    field("ganhoDoEstaloDb", ganhoDoEstaloDb);
    field("entradaDoRoncoMs", entradaDoRoncoMs);
    field("duracaoDoReforcoDePartida", duracaoDoReforcoDePartida);
    field("saidaDoRoncoMs", saidaDoRoncoMs);
    field("ganhoDoDesligamentoDb", ganhoDoDesligamentoDb);
    field("desligamentoNoMotor", desligamentoNoMotor);
    field("pertoDaProximidade", pertoDaProximidade);
    field("longeDaProximidade", longeDaProximidade);
    field("canoDiretoGraveDb", canoDiretoGraveDb);
    field("canoDiretoGraveHz", canoDiretoGraveHz);
    field("canoDiretoCorpoDb", canoDiretoCorpoDb);
    field("canoDiretoCorpoHz", canoDiretoCorpoHz);
    field("canoDiretoCorpoQ", canoDiretoCorpoQ);
    field("canoDiretoGanhoDb", canoDiretoGanhoDb);
    field("canoDiretoTransicaoMs", canoDiretoTransicaoMs);
    field("canoDiretoPipocosDb", canoDiretoPipocosDb);
    // Do not clamp this to 0..1: a negative value defers to probabilidadeDoPipocoNoCorte, while 0
    // means that such cuts never pop.
    field("canoDiretoProbabilidadeNoCorte", canoDiretoProbabilidadeNoCorte);
    field("canoDiretoPipocosAMaisNaTroca", canoDiretoPipocosAMaisNaTroca);
    field("canoDiretoEstalosAoSoltar", canoDiretoEstalosAoSoltar);
    field("estalosAoSoltarGiroMinimo", estalosAoSoltarGiroMinimo);
    field("estalosAoSoltarMin", estalosAoSoltarMin);
    field("estalosAoSoltarMax", estalosAoSoltarMax);
    // Scales with the revs ratio: 5 a second at the top becomes 3 at a ratio of 0.6.
    field("estalosNaDesaceleracaoPorSegundo", estalosNaDesaceleracaoPorSegundo);
    field("volumeDosEstalosAoSoltar", volumeDosEstalosAoSoltar);
    field("pipocosSoComOCanoDireto", pipocosSoComOCanoDireto);
    field("agudosDb", agudosDb);
    field("agudosHz", agudosHz);
    field("passaBaixaHz", passaBaixaHz);
}

} // namespace KelsaBikeIntegration
