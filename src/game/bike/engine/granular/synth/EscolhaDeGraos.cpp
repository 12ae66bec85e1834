/*
 * Chooses the index of the next grain for one reader, either from the whole channel or from the
 * reader's loop. The whole-channel path tries a chain of rules, and the first to return something
 * other than k_SemGrao wins; the last ones fall back on the nearest pitch. An instance copies the
 * reader's current grain and the target pitch when built, so it serves one choice. What must
 * outlast it lives in the reader: the bounds, direction and remainder of the current run, the last
 * target and the position in the loop. Several rules share those run fields, so a rule taking over
 * must restart the run.
 */
#include "game/bike/engine/granular/synth/EscolhaDeGraos.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

/// Two grains closer than this, in Hz, have the same pitch.
constexpr float k_Plano = 0.0001f;
// MaisProximo looks at the centre and up to this many positions on either side of it.
constexpr int k_Aneis = 6;
// Eight steps of 1.25 widen a band about sixfold at most.
constexpr int k_Alargamentos = 8;

/// Whether the grains `de` to `ate` overlap or adjoin a run, if there is one.
bool Toca(int de, int ate, int voltaIni, int voltaFim) {
    // A run from 10 to 14 is touched by anything reaching 9 to 15, while grain 16 alone is clear
    // of it. Negative bounds mean that there is no run.
    return voltaIni >= 0 && voltaFim >= 0 && ate >= voltaIni - 1 && voltaFim + 1 >= de;
}

/// Draws one of the numbers `de` to `ate` by its whole-number weight; -1 when all weigh nothing.
template <class Peso> int SortearPorPeso(Aleatorio& rng, int de, int ate, Peso peso) {
    // The weights are summed first and walked again after the draw, so `peso` must give the same
    // answers both times. With weights 1, 3 and 0 the total is 4: a draw of 0 picks the first, and
    // a draw of 3 leaves 2, then -1, and picks the second.
    int total = 0;
    for (int i = de; i <= ate; ++i) total += peso(i);
    int resto = rng.Ate(total);
    for (int i = de; i <= ate && total > 0; ++i)
        if ((resto -= peso(i)) < 0) return i;
    return -1;
}

} // namespace

EscolhaDeGraos::EscolhaDeGraos(const Canal& canal, Leitor& leitor, float hz, const Compasso& compasso)
    : m_Canal(canal), m_D(canal.D), m_Aj(canal.Aj), m_Compasso(compasso), m_Rng(compasso.rng), m_Leitor(leitor),
      m_Hz(hz), m_Atual(leitor.Atual) {}

template <class Serve> int EscolhaDeGraos::Contar(Faixa faixa, Serve serve) const {
    // Both ends of a Faixa are included, hence the extra one for the end iterator.
    return int(std::count_if(m_D.OrdemPorHz.begin() + faixa.de, m_D.OrdemPorHz.begin() + faixa.ate + 1, serve));
}

template <class Serve> int EscolhaDeGraos::Sortear(Faixa faixa, Serve serve) {
    // The draw runs over pitch positions, but `serve` receives grain indices and may return a
    // weight instead of a plain yes or no.
    const int posicao = SortearPorPeso(m_Rng, faixa.de, faixa.ate, [&](int p) { return serve(m_D.OrdemPorHz[p]); });
    return posicao < 0 ? k_SemGrao : m_D.OrdemPorHz[posicao];
}

/// The run's next grain, stepping over one that is odd.
template <class Cabe> int EscolhaDeGraos::SeguirVolta(Cabe cabe) {
    if (m_Leitor.RestoDaVolta <= 0) return k_SemGrao;
    // An invalid grain is stepped over, but one that fails `cabe` ends the run at once, even if
    // the grain after it would fit. `cabe` also has to reject indices outside the recording,
    // because it is asked before Valido.
    for (const int passos : {1, 2}) {
        const int grao = m_Atual + passos * m_Leitor.SentidoDaVolta;
        if (!cabe(grao)) break;
        if (!Valido(grao)) continue;
        // Stepping over a grain uses up two of the remainder, which can therefore end at -1; that
        // is why the test above is for zero or less.
        m_Leitor.RestoDaVolta -= passos;
        m_Leitor.VoltaIni = std::min(m_Leitor.VoltaIni, grao);
        m_Leitor.VoltaFim = std::max(m_Leitor.VoltaFim, grao);
        return grao;
    }
    return k_SemGrao;
}

int EscolhaDeGraos::EscolherPuro() {
    const int posicao = m_Canal.PosicaoMaisProxima(m_Hz);
    const int sentido = SentidoDoAlvo();
    // SentidoDoAlvo compares with the previous target, so it has to run before this line replaces
    // it. The old value is still needed by EmVarredura.
    const float alvoAnterior = std::exchange(m_Leitor.UltimoAlvo, m_Hz);

    int grao = LentaEmSequencia();
    if (grao == k_SemGrao) grao = ForaDoComum();
    if (grao == k_SemGrao) grao = VoltaNoGiroParado();
    if (grao == k_SemGrao) grao = Contiguo(sentido);
    if (grao != k_SemGrao) return grao;
    // Without a current grain the sweep is taken whatever the pitch rate, because NoGiroParado
    // indexes the spacing and level tables with m_Atual.
    return m_Atual == k_SemGrao || Varrendo() ? EmVarredura(posicao, sentido, alvoAnterior) : NoGiroParado(posicao);
}

int EscolhaDeGraos::LentaEmSequencia() {
    if (!m_Canal.Lenta || !m_Aj.lentaEmSequencia || m_Atual == k_SemGrao) return k_SemGrao;
    // While a run has grains left it just reads on; a bad next grain drops the rest of the run and
    // a new start is drawn below.
    if (m_Leitor.RestoDaVolta > 0 && Existe(m_Atual + 1) && m_Canal.LentaBoa(m_Atual + 1)) {
        --m_Leitor.RestoDaVolta;
        return m_Atual + 1;
    }
    const int n = m_D.Graos();
    // The first pass wants a start more than two grains away from the last run; the second gives
    // up only that condition.
    for (const bool longeDaVolta : {true, false}) {
        const int grao = SortearPorPeso(m_Rng, 0, n - 3, [&](int k) {
            return k != m_Atual && m_Canal.Paridade(m_Leitor, k) && m_Canal.LentaBoa(k) && m_Canal.LentaBoa(k + 1) &&
                   !m_Leitor.Usado(k, Leitor::k_Historia) &&
                   (!longeDaVolta || k < m_Leitor.VoltaIni - 2 || k > m_Leitor.VoltaFim + 2);
        });
        if (grao < 0) continue;
        // With 60 grains and a Gpc of 2 there are 30 cycles, so the length is drawn between 30 / 5
        // = 6 and 30 / 2.5 = 12. The lower limits of 4 and 2 keep very short recordings from
        // giving empty runs.
        const int ciclos = std::max(4, n / m_Canal.Gpc);
        const int menor = std::max(2, ciclos / 5);
        const int tamanho = m_Rng.Entre(menor, std::max(menor, int(ciclos / 2.5)));
        m_Leitor.RestoDaVolta = tamanho - 1;
        m_Leitor.VoltaIni = grao;
        m_Leitor.VoltaFim = std::min(n - 1, grao + m_Canal.Gpc * tamanho);
        return grao;
    }
    return k_SemGrao;
}

/// Beyond the recording's range, or where its cycles are too unlike each other to be shuffled.
int EscolhaDeGraos::ForaDoComum() {
    const bool acimaDoTopo = m_Aj.sorteioAcimaDoTopo && !m_Canal.Lenta && !m_Canal.Acel && m_Hz > m_D.HzMax;
    bool comAtalho = true;
    if (acimaDoTopo) {
        // Both variables take the old flag. On the first choice above the top it is false, which
        // also stops EmSequencia from simply reading on and makes it jump instead.
        const bool jaEstava = comAtalho = std::exchange(m_Leitor.AcimaDoTopo, true);
        if (m_Aj.voltasAcimaDoTopo && m_Atual != k_SemGrao) {
            // A run begun by VoltaNoGiroParado uses the same fields, so it is dropped here and a
            // new one starts under the rules for the top.
            if (!jaEstava) m_Leitor.EmVolta = false;
            if (const int grao = VoltaAcimaDoTopo(); grao != k_SemGrao) return grao;
        }
    } else if (m_Hz < 0.98f * m_D.HzMax) {
        // The flag has a margin: with HzMax at 200 it is set above 200 and cleared only below 196,
        // so a pitch hovering at the limit doesn't count as a new arrival each time.
        m_Leitor.AcimaDoTopo = false;
    }

    if (m_Atual == k_SemGrao || m_Canal.Lenta || m_Aj.qualidadeParaEmbaralhar <= 0) return k_SemGrao;
    const bool fora = m_Hz < m_D.HzMin || m_Hz > m_D.HzMax;
    // An empty answer from EmSequencia isn't final; EscolherPuro goes on to its next rule.
    return fora || !TemQualidade(m_Atual) ? EmSequencia(comAtalho, acimaDoTopo) : k_SemGrao;
}

int EscolhaDeGraos::EmSequencia(bool comAtalho, bool puloSorteado) {
    // Beyond the recording the target is held at its nearest edge, otherwise no grain would be
    // within tolerance.
    const float hz = math::clamp(m_Hz, m_D.HzMin, m_D.HzMax);
    const float tolerancia = math::max(0.01f, m_Aj.toleranciaCorrida);
    if (comAtalho) {
        for (int grao = m_Atual + 1; grao <= m_Atual + 2 && Perto(grao, hz, hz * tolerancia); ++grao)
            if (!m_Canal.Medidas.Defeito[grao]) return grao;
    }
    // Above the top the jump lands a random 0 to half a tolerance lower. Otherwise it goes a fixed
    // fraction against the recording's direction: at 100 Hz with 0.02, a rising recording is
    // rejoined near 98 and a falling one near 102, so that reading on passes through the target.
    const float recuo = puloSorteado ? tolerancia * 0.5f * m_Rng.Unitario()
                                     : math::max(0, m_Aj.avancoDoPuloCorrido) * SentidoDaGravacao();
    return PularPara(hz * (1 - recuo), 3, 0.5f, 0);
}

int EscolhaDeGraos::VoltaNoGiroParado() {
    const bool emVoltas = m_Aj.voltasSorteadasNoGiroParado && m_Aj.passeioCorridoNoGiroParado;
    if (emVoltas && m_Atual != k_SemGrao && !m_Canal.Lenta && !Varrendo()) return Volta();
    // Clearing the flag makes the next run start from whatever grain is current by then, with a
    // newly drawn length.
    m_Leitor.EmVolta = false;
    return k_SemGrao;
}

int EscolhaDeGraos::Contiguo(int sentido) const {
    const int proximo = m_Atual + 1, anterior = m_Atual - 1;
    // At the recording's last grain this rule gives up, even when the previous grain would suit
    // the direction.
    if (m_Atual == k_SemGrao || !Existe(proximo)) return k_SemGrao;
    // The band is the wider of a share of the pitch and a number of local spacings, so sparse
    // recordings can still be read in sequence.
    const float banda =
        math::max(m_Aj.toleranciaContigua * m_Hz, m_Aj.toleranciaContiguaEmEspacos * m_Canal.Espaco[proximo]);
    const float subida = Hz(proximo) - Hz(m_Atual);
    // A steady target, a flat recording or the setting switched off all count as agreement. Only a
    // real conflict, such as a rising target in a falling recording, makes it read backwards.
    const bool aFavor =
        sentido == 0 || !m_Aj.contiguoSoNoSentido || std::abs(subida) < k_Plano || (sentido > 0) == (subida > 0);
    if (aFavor) return Perto(proximo, m_Hz, banda) && !m_Canal.Esquisito(proximo) ? proximo : k_SemGrao;
    return Perto(anterior, m_Hz, banda) && Valido(anterior) ? anterior : k_SemGrao;
}

int EscolhaDeGraos::MaisProximo(int posicao) const {
    // Rings widen from the centre and the first with a valid grain wins. On a tie the lower
    // position is kept, as it is offered first.
    for (int anel = 0; anel <= k_Aneis; ++anel) {
        MenorCusto melhor;
        for (const int p : {posicao - anel, posicao + anel}) {
            if (!Existe(p) || !Valido(m_D.OrdemPorHz[p])) continue;
            melhor.Oferecer(m_D.OrdemPorHz[p], std::abs(Hz(m_D.OrdemPorHz[p]) - m_Hz));
        }
        if (melhor.escolhido != k_SemGrao) return melhor.escolhido;
    }
    // The fallback ignores validity, so callers get a grain whenever `posicao` is a real position.
    return m_D.OrdemPorHz[posicao];
}

int EscolhaDeGraos::EmVarredura(int posicao, int sentido, float alvoAnterior) {
    const int proximo = MaisProximo(posicao);
    // When the nearest grain is the current one but the target is moving, the neighbour in pitch
    // order on that side is taken, to avoid repeating the grain.
    if (proximo == m_Atual && sentido != 0 && m_Aj.contiguoSoNoSentido && Existe(posicao + sentido)) {
        const int vizinho = m_D.OrdemPorHz[posicao + sentido];
        if (Valido(vizinho)) return vizinho;
    }

    const bool passeia = m_Aj.passeioComGiroLento && m_Aj.sorteioAcimaDoTopo;
    if (!passeia || m_Atual == k_SemGrao || m_Canal.Lenta || m_D.Graos() <= 2) return proximo;
    // If the target has moved by at least one grain's spacing since the last choice, pitch is
    // followed directly. Slower movement goes to PasseioCorrido, which prefers reading on.
    const bool andouUmGrao = alvoAnterior > 0 && std::abs(m_Hz - alvoAnterior) >= EspacoLocal();
    if (andouUmGrao && proximo != m_Atual && !m_Leitor.Usado(proximo, Leitor::k_Historia)) return proximo;
    const int grao =
        PasseioCorrido(math::max(m_Hz * math::max(0.005f, m_Aj.toleranciaComGiroLento), 8 * EspacoLocal()));
    return grao != k_SemGrao ? grao : proximo;
}

int EscolhaDeGraos::NoGiroParado(int posicao) {
    int grao = k_SemGrao;
    if (m_Aj.passeioCorridoNoGiroParado && !m_Canal.Lenta) grao = PasseioCorrido(BandaDoGiroParado());
    // Each fallback asks for less than the one before: reading on or jumping, then a draw near the
    // target, then the nearest grain, which doesn't come back empty.
    if (grao == k_SemGrao) grao = SortearNaJanela(posicao);
    return grao != k_SemGrao ? grao : MaisProximo(posicao);
}

/// Reads on while the recording stays within the band, then jumps back against its direction.
int EscolhaDeGraos::PasseioCorrido(float banda) {
    for (int grao = m_Atual + 1; grao <= m_Atual + 2 && Perto(grao, m_Hz, banda); ++grao)
        if (!m_Canal.Esquisito(grao)) return grao;
    // The jump covers 0.3 to 1 of the band. With a target of 100, a band of 2, a rising recording
    // and a draw of 0.5 it aims at 100 - 2 * 0.65 = 98.7.
    return PularPara(m_Hz - banda * (0.3f + 0.7f * m_Rng.Unitario()) * SentidoDaGravacao(), 2, 0.3f, 4);
}

int EscolhaDeGraos::SortearNaJanela(int posicao) {
    const int raio = std::max(1, m_Aj.janelaDoPasseio), ultima = m_D.Graos() - 1;
    const Faixa janela{std::max(0, posicao - raio), std::min(ultima, posicao + raio)};
    bool comLimite = true;
    const auto semLimite = [this](int grao) { return !m_Leitor.Usado(grao, SemRepetir()) && Valido(grao); };
    // `comLimite` is captured by reference, so clearing it below loosens this same test for the
    // later count and draw.
    const auto serve = [&](int grao) { return semLimite(grao) && (!comLimite || DentroDoSalto(grao)); };
    if (Contar(janela, serve) == 0) comLimite = false;

    // Near either end of the pitch order the clipped window may leave one choice or none, so a
    // full-width window is slid inside the range. With a radius of 3, position 1 and last position
    // 20, 0 to 4 becomes 0 to 6; twice the radius is tried next.
    const bool cortada = posicao + raio > ultima || posicao - raio < 0;
    if (cortada && Contar(janela, serve) <= 1) {
        for (const int metade : {raio, 2 * raio}) {
            const int de = std::max(0, std::min(posicao - metade, ultima - 2 * metade));
            const Faixa larga{de, std::min(ultima, de + 2 * metade)};
            if (Contar(larga, semLimite) > 1) return Sortear(larga, semLimite);
        }
    }
    return Sortear(janela, serve);
}

int EscolhaDeGraos::Volta() {
    const float banda = AlargarBanda(BandaDoGiroParado());
    const auto naBanda = [&](int grao) { return Perto(grao, m_Hz, banda); };
    // The first call counts the current grain as the start of a run, so reading simply continues
    // instead of jumping.
    if (!m_Leitor.EmVolta) ComecarVolta(m_Atual, m_Rng.Entre(VoltaMinima(), VoltaMaxima()), 1);
    if (const int grao = SeguirVolta(naBanda); grao != k_SemGrao) return grao;

    // A start is accepted only if the two grains after it are also in the band and not odd.
    // naBanda goes first because it rejects indices past the end.
    const auto bom = [&](int grao) { return naBanda(grao) && !m_Canal.Esquisito(grao); };
    for (const bool comLimite : {true, false}) {
        const int grao = Sortear(AoRedor(banda), [&](int g) {
            return naBanda(g) && PodeAbrirVolta(g, comLimite) && bom(g + 1) && bom(g + 2) &&
                   !Toca(g, g, m_Leitor.VoltaIni, m_Leitor.VoltaFim);
        });
        if (grao == k_SemGrao) continue;
        // One is taken off for the grain returned here. The length is drawn in its own statement,
        // before the direction, because C++ leaves the order of evaluating arguments open.
        const int resto = m_Rng.Entre(VoltaMinima(), VoltaMaxima()) - 1;
        ComecarVolta(grao, resto, SentidoSorteado(m_Aj.chanceDeVoltaInvertida));
        return grao;
    }
    return k_SemGrao;
}

float EscolhaDeGraos::AlargarBanda(float banda) const {
    if (m_Aj.poolMinimoNoGiroParado <= 0) return banda;
    const float teto = math::max(banda, math::max(0.01f, m_Aj.faixaMaximaNoGiroParado) * m_Hz);
    const auto serve = [&](int grao) { return Perto(grao, m_Hz, banda) && Valido(grao) && TemQualidade(grao); };
    // Widening stops at enough grains, at the ceiling or after the last attempt, so the band may
    // still hold fewer than asked. From 1 with a ceiling of 2 it goes 1.25, 1.56, 1.95, 2.
    for (int vez = 0; vez < k_Alargamentos && teto > banda; ++vez) {
        if (Contar(AoRedor(banda), serve) >= m_Aj.poolMinimoNoGiroParado) break;
        banda = math::min(teto, 1.25f * banda);
    }
    return banda;
}

int EscolhaDeGraos::VoltaAcimaDoTopo() {
    // With HzMax at 200 and a share of 0.05, only grains from 190 upwards take part.
    const float piso = m_D.HzMax * (1 - math::clamp(m_Aj.faixaAcimaDoTopo, 0.01f, 0.25f));
    const auto noTopo = [&](int grao) { return Existe(grao) && Hz(grao) >= piso; };
    if (!m_Leitor.EmVolta) {
        // A current grain below the floor gets no remainder, so SeguirVolta fails and a new place
        // is drawn immediately.
        ComecarVolta(m_Atual, noTopo(m_Atual) ? m_Rng.Entre(VoltaMinima(), VoltaMaxima()) : 0, 1);
        m_Leitor.VoltaIniAnt = m_Leitor.VoltaFimAnt = -1;
    }
    if (const int grao = SeguirVolta(noTopo); grao != k_SemGrao) return grao;

    const int de = m_Canal.PosicaoMaisProxima(piso);
    const int desejado = m_Rng.Entre(VoltaMinima(), VoltaMaxima());
    const float chance = math::clamp01(m_Aj.chanceDeVoltaInvertidaAcimaDoTopo);
    const int preferido = SentidoSorteado(chance);
    for (const int sentido : {preferido, -preferido}) {
        // The opposite direction is a second try only when reversed runs are allowed at all.
        if (sentido != preferido && chance <= 0) break;
        int grao = SortearAcimaDoTopo(de, sentido, piso, true);
        if (grao == k_SemGrao) grao = SortearAcimaDoTopo(de, sentido, piso, false);
        if (grao == k_SemGrao) continue;

        const auto livre = [&](int g) { return noTopo(g) && !Toca(g, g, m_Leitor.VoltaIni, m_Leitor.VoltaFim); };
        // SortearAcimaDoTopo has already checked the minimum length, so growth starts just past
        // it. From grain 40 backwards with a minimum of 3, grains 38 to 40 are known to be good
        // and 37 is tested first.
        int tamanho = VoltaMinima();
        while (tamanho < desejado && livre(grao + tamanho * sentido)) ++tamanho;
        // The old bounds must be saved before ComecarVolta overwrites them.
        m_Leitor.VoltaIniAnt = m_Leitor.VoltaIni;
        m_Leitor.VoltaFimAnt = m_Leitor.VoltaFim;
        ComecarVolta(grao, tamanho - 1, sentido);
        return grao;
    }
    return k_SemGrao;
}

/// Where a run could start, favouring places away from the run before last.
int EscolhaDeGraos::SortearAcimaDoTopo(int de, int sentido, float piso, bool comLimite) {
    return Sortear({de, m_D.Graos() - 1}, [&](int grao) {
        // For a backward run the chosen grain is the highest index, so the checked stretch ends
        // there.
        const int primeiro = sentido > 0 ? grao : grao - VoltaMinima() + 1;
        const int ultimo = primeiro + VoltaMinima() - 1;
        // The floor is tested again because the range starts at the position nearest to it, which
        // may lie slightly below.
        for (int g = primeiro; g <= ultimo; ++g)
            if (!Existe(g) || Hz(g) < piso) return 0;
        if (!PodeAbrirVolta(grao, comLimite) || Toca(primeiro, ultimo, m_Leitor.VoltaIni, m_Leitor.VoltaFim)) return 0;
        // A place touching the run before last stays possible, but at a third of the weight.
        return Toca(primeiro, ultimo, m_Leitor.VoltaIniAnt, m_Leitor.VoltaFimAnt) ? 1 : 3;
    });
}

void EscolhaDeGraos::ComecarVolta(int grao, int resto, int sentido) {
    m_Leitor.EmVolta = true;
    // Both bounds start on the first grain and SeguirVolta stretches them as it reads, so they
    // describe what was actually played.
    m_Leitor.VoltaIni = m_Leitor.VoltaFim = grao;
    m_Leitor.RestoDaVolta = resto;
    m_Leitor.SentidoDaVolta = sentido;
}

int EscolhaDeGraos::SentidoSorteado(float chanceDeInverter) {
    // A chance of zero or less takes no random number, so enabling reversal also shifts the draws
    // that follow.
    return chanceDeInverter > 0 && m_Rng.Unitario() < chanceDeInverter ? -1 : 1;
}

/// The grain near `hz` that best matches the level of the current one.
int EscolhaDeGraos::PularPara(float hz, int raio, float custoPorPosicao, int semRepetir) const {
    const int centro = m_Canal.PosicaoMaisProxima(hz);
    MenorCusto melhor;
    for (int posicao = centro - raio; posicao <= centro + raio; ++posicao) {
        if (!Existe(posicao)) continue;
        const int grao = m_D.OrdemPorHz[posicao];
        if (grao == m_Atual || m_Leitor.Usado(grao, semRepetir) || !Valido(grao)) continue;
        // Distance in positions and level difference add up to one cost. At 0.5 a position, a
        // grain two away that differs by 1.2 costs 2.2 and beats one next to the centre that
        // differs by 2, at 2.5.
        melhor.Oferecer(grao, custoPorPosicao * float(std::abs(posicao - centro)) + SaltoDeNivel(grao));
    }
    return melhor.escolhido;
}

int EscolhaDeGraos::EscolherNoLaco() {
    const ConfiguracaoZoz& zoz = m_Compasso.zoz;
    const float deriva = m_Rng.Simetrico() * zoz.LoopRandomisationChangeRate * m_Aj.escalaDaVelocidadeDoLaco;
    // R is a random walk held between -1 and 1, kept in the reader so the pitch wanders instead of
    // jumping at each choice.
    m_Leitor.R = math::clamp(m_Leitor.R + deriva, -1, 1);
    // At 100 Hz with a fraction of 0.02, a scale of 1 and R at 0.5, the target becomes 101.
    const float alvo = m_Hz * (1 + zoz.LoopRandomisationPitchFraction * m_Aj.escalaDaAleatoriedadeDoLaco * m_Leitor.R);

    const std::span<const int> graos = m_D.GraosDoLaco(m_Leitor.Laco);
    const int aqui = m_Leitor.PosNoLaco;
    const bool passeia = aqui >= 0 && graos.size() >= 2;
    int posicao = -1;
    if (passeia) {
        // Candidates are numbered a step back, a step on, the next step back, and so on.
        const int menorPasso = std::max(1, m_Aj.passoMinimoNoLaco);
        // Steps of 1 to 3 give a last index of 5, and the indices 0 to 5 stand for -1, +1, -2, +2,
        // -3 and +3.
        const int ultimo = 2 * (std::max(menorPasso, m_Aj.passoMaximoNoLaco) - menorPasso) + 1;
        const auto posicaoDe = [&](int i) { return aqui + (i % 2 == 0 ? -1 : 1) * (menorPasso + i / 2); };
        const auto erro = [&](int i) {
            const int p = posicaoDe(i);
            const bool serve =
                p >= 0 && p < std::ssize(graos) && !m_Leitor.Usado(graos[p], SemRepetir()) && Valido(graos[p]);
            // An infinite error can't beat MenorCusto's starting cost, so if nothing serves,
            // `escolhido` stays negative and the search by nearest pitch takes over.
            return serve ? std::abs(Hz(graos[p]) - alvo) : math::kInfinity;
        };
        MenorCusto melhor;
        for (int i = 0; i <= ultimo; ++i) melhor.Oferecer(i, erro(i));
        if (melhor.escolhido >= 0) {
            // Every candidate within this slack of the best has the same chance, which gives
            // variety without straying far in pitch.
            const float folga =
                math::max(m_Aj.janelaDoLacoHz, m_Aj.folgaDoLacoEmEspacos * m_Canal.EspacoLaco[m_Leitor.Laco]);
            const int sorteado =
                SortearPorPeso(m_Rng, 0, ultimo, [&](int i) { return erro(i) <= melhor.custo + folga; });
            // This return leaves the reader's loop position as it was.
            if (sorteado < 0) return m_Atual != k_SemGrao ? m_Atual : graos[0];
            posicao = posicaoDe(sorteado);
        }
    }
    if (posicao < 0) posicao = m_Canal.MaisProximoNoLaco(m_Leitor.Laco, alvo, passeia ? aqui : -1);
    m_Leitor.PosNoLaco = posicao;
    return graos[posicao];
}

int EscolhaDeGraos::SentidoDoAlvo() const {
    if (m_Leitor.UltimoAlvo <= 0 || m_Atual == k_SemGrao) return 0;
    // Changes under a twentieth of the grain spacing count as steady: with 2 Hz between grains,
    // anything up to 0.1 Hz.
    const float tolerancia = math::max(k_Plano, 0.05f * m_Canal.Espaco[m_Atual]);
    if (m_Hz > m_Leitor.UltimoAlvo + tolerancia) return 1;
    return m_Hz < m_Leitor.UltimoAlvo - tolerancia ? -1 : 0;
}

float EscolhaDeGraos::SentidoDaGravacao() const {
    float subida = 0;
    if (Existe(m_Atual + 1))
        subida = Hz(m_Atual + 1) - Hz(m_Atual);
    else if (m_Atual > 0)
        subida = Hz(m_Atual) - Hz(m_Atual - 1);
    // On a flat stretch the slope says nothing, so the kind of channel decides; the result is
    // never zero, and jumps always have a side to go to.
    if (std::abs(subida) < k_Plano) return m_Canal.Acel ? 1 : -1;
    return math::sign(subida);
}

float EscolhaDeGraos::EspacoLocal() const {
    const int de = std::max(0, m_Atual - 4), ate = std::min(m_D.Graos() - 1, m_Atual + 4);
    // The average covers up to four grains on each side, fewer at the ends. Its floor keeps bands
    // and thresholds above zero when the pitch is flat.
    return math::max(0.001f, std::abs(Hz(ate) - Hz(de)) / float(std::max(1, ate - de)));
}

float EscolhaDeGraos::BandaDoGiroParado() const {
    const float medio = (m_D.HzMax - m_D.HzMin) / float(std::max(1, m_D.Graos() - 1));
    // The mean spacing of the whole recording supports the local one, which may be tiny where the
    // pitch barely changes.
    const float espaco = math::max(m_Canal.Espaco[m_Atual], medio);
    return math::max(math::max(0.005f, m_Aj.toleranciaNoGiroParado) * m_Hz,
                     espaco * math::max(1, m_Aj.graosMinimosNoGiroParado));
}

EscolhaDeGraos::Faixa EscolhaDeGraos::AoRedor(float banda) const {
    // The ends are the positions nearest to the band's limits and may fall just outside it, so
    // callers test each grain with Perto again.
    const int de = m_Canal.PosicaoMaisProxima(m_Hz - banda);
    return {de, std::max(de, m_Canal.PosicaoMaisProxima(m_Hz + banda))};
}

bool EscolhaDeGraos::TemQualidade(int grao) const {
    return m_Aj.qualidadeParaEmbaralhar <= 0 || m_Canal.Medidas.Qualidade[grao] >= m_Aj.qualidadeParaEmbaralhar;
}

bool EscolhaDeGraos::PodeAbrirVolta(int grao, bool comLimite) const {
    return grao != m_Atual && !m_Leitor.Usado(grao, Leitor::k_Historia) && Valido(grao) && TemQualidade(grao) &&
           (!comLimite || DentroDoSalto(grao));
}

float EscolhaDeGraos::SaltoDeNivel(int grao) const {
    // Needs a current grain, as its level is the reference.
    return std::abs(m_Canal.Medidas.NivelAbs[grao] - m_Canal.Medidas.NivelAbs[m_Atual]);
}

bool EscolhaDeGraos::DentroDoSalto(int grao) const {
    return m_Aj.saltoMaximoDeNivelDb <= 0 || SaltoDeNivel(grao) <= m_Aj.saltoMaximoDeNivelDb;
}

} // namespace KelsaBikeIntegration
