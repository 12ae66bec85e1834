/*
 * Measures a bank once and leaves the results in the fields of Calibracao and in the channels. The
 * constructor fixes the order: grains per cycle come first because AcharMarcos divides grain
 * frequencies by them, the landmarks follow because an idle's own clock is judged against SLenta,
 * and the levels come after because they start from SAcelMin. Levels are compared as powers and
 * stored in decibels. CruzarCanais stands apart and builds a set of channels with engine and
 * exhaust exchanged.
 */
#include "game/bike/engine/granular/synth/Calibracao.h"

namespace KelsaBikeIntegration {

using namespace engine;

namespace {

// In samples. It is also the floor of the measuring window, which keeps the window's step above
// zero.
constexpr int k_MenorSom = 8;
constexpr float k_JanelaDoAvulso = 0.1f; ///< Seconds.
constexpr float k_JanelaDoPipoco = 0.02f;

// The channel's own setting beats the one for idles or ramps, which beats the count stored with
// the recording. A setting other than 1 or 2 forces nothing, and a stored count other than 2 ends
// as 1.
int GraosPorCicloDe(const Canal& canal) {
    const AjustesDoRonco& aj = canal.Aj;
    const auto forcado = [](int graos) { return graos == 1 || graos == 2; };
    int graos = canal.Lenta ? aj.graosPorCicloDaLenta : aj.graosPorCicloDasRampas;
    if (canal.Papel < std::ssize(aj.graosPorCicloPorCanal) && forcado(aj.graosPorCicloPorCanal[canal.Papel]))
        graos = aj.graosPorCicloPorCanal[canal.Papel];
    if (!forcado(graos)) graos = canal.D.GraosPorCiclo;
    return graos == 2 ? 2 : 1;
}

/// The very top of a recording is often where it was cut off.
float QuintoMaisAgudoLimpo(const Canal& canal) {
    const std::vector<bool>& defeito = canal.Medidas.Defeito;
    int limpos = 0;
    // Walks down from the highest pitch to the fifth clean grain. The grain recorded after it must
    // be clean too, because a splice reads on into it. With fewer than five the result is 0, which
    // AcharMarcos takes as no limit.
    for (int posicao = canal.D.Graos() - 1; posicao >= 0; --posicao) {
        const int grao = canal.D.OrdemPorHz[posicao];
        if (defeito[grao] || (grao + 1 < canal.D.Graos() && defeito[grao + 1])) continue;
        if (++limpos == 5) return canal.D.GraoHz[grao];
    }
    return 0;
}

/// Of the grains up to `hzMaximo`; when there are none, of the lowest tenth.
double PotenciaDosGraos(const Canal& canal, float hzMaximo = math::kInfinity) {
    const CanalGranular& d = canal.D;
    double energia = 0, amostras = 0;
    const auto somar = [&](int grao) {
        if (int64_t(d.GraoInicio[grao]) + d.GraoTamanho[grao] > d.Comprimento) return;
        energia += Potencia(canal.Pcm.subspan(d.GraoInicio[grao], d.GraoTamanho[grao])) * d.GraoTamanho[grao];
        amostras += d.GraoTamanho[grao];
    };
    for (int grao = 0; grao < d.Graos(); ++grao)
        if (d.GraoHz[grao] <= hzMaximo) somar(grao);
    // Also reached when the matching grains all run past the end of the recording. With 57 grains
    // it measures the 5 lowest.
    if (amostras == 0) std::ranges::for_each(std::span(d.OrdemPorHz).first(std::max(1, d.Graos() / 10)), somar);
    return amostras > 0 ? energia / amostras : 0;
}

double PotenciaDaJanelaMaisForte(Amostras16 som, int taxa, float segundos, size_t saltosPorJanela) {
    const size_t janela = std::max(k_MenorSom, int(segundos * float(taxa)));
    if (janela >= som.size()) return Potencia(som);
    double maior = 0;
    // The windows overlap so that a burst lying across a boundary still counts: 0.1 s at 48000 Hz
    // with two steps gives 4800 samples, moved by 2400.
    for (size_t inicio = 0; inicio + janela <= som.size(); inicio += janela / saltosPorJanela)
        maior = std::max(maior, Potencia(som.subspan(inicio, janela)));
    return maior;
}

// -600 millibels are -6 dB, about a quarter of the power.
double GanhoDePotencia(double milibeis) {
    return std::pow(10.0, milibeis / 1000);
}

double EmDb(double razaoDePotencia) {
    return 10 * std::log10(razaoDePotencia);
}

} // namespace

Calibracao::Calibracao(const BancoGranular& banco, const AjustesDoRonco& ajustes, std::span<Canal> canais) {
    for (Canal& canal : canais) canal.K = float(canal.Gpc = GraosPorCicloDe(canal));
    AcharMarcos(*banco.Zoz, ajustes, canais);
    for (Canal& canal : canais) {
        if (!canal.Lenta || canal.D.HzMedio <= 0) continue;
        // The grain frequency this idle would need to stay on the master clock. If HzMedio is off
        // by more than the tolerance, K makes SLenta play the recording at its own pitch: at 10
        // cycles a second with one grain each, a mean of 12.5 Hz is off by 0.25 and K becomes
        // 1.25.
        const float relogio = math::max(0.001f, SLenta / k_RpmPorHz * float(canal.Gpc));
        canal.Livre = std::abs(canal.D.HzMedio / relogio - 1) > math::max(0, ajustes.toleranciaDaLentaTravada);
        if (canal.Livre) canal.K = canal.D.HzMedio * k_RpmPorHz / SLenta;
    }
    CalibrarNiveis(banco, ajustes, canais);
    if (ajustes.nivelAutomaticoDosPipocos) CalibrarPipocos(banco, ajustes, canais[EscapeDesacel]);
}

void Calibracao::AcharMarcos(const ConfiguracaoZoz& zoz, const AjustesDoRonco& ajustes, std::span<const Canal> canais) {
    const auto giro = [](const Canal& canal, float hz) { return hz * k_RpmPorHz / float(canal.Gpc); };
    const auto giroMedio = [&](const Canal& canal) { return giro(canal, canal.D.HzMedio); };
    const Canal& motor = canais[MotorAcel];
    const Canal& escape = canais[EscapeAcel];

    float topo = zoz.Relogio0Max > 0 ? zoz.Relogio0Max : math::max(motor.D.HzMax, escape.D.HzMax);
    if (ajustes.topoSeguro) {
        // If either channel lacks five clean grains the minimum is 0, and the top stays as it was.
        const float seguro = math::min(QuintoMaisAgudoLimpo(motor), QuintoMaisAgudoLimpo(escape));
        if (seguro > 0) topo = math::min(topo, seguro);
    }
    STopo = giro(motor, topo);
    SAcelMin = math::min(giro(motor, motor.D.HzMin), giro(escape, escape.D.HzMin));
    SLenta = (giroMedio(canais[MotorLenta]) + giroMedio(canais[EscapeLenta])) / 2;
    // Limits the gap between idle and ramps: with SAcelMin at 3000 and a ratio of 1.5, the idle
    // counts as at least 2000.
    SLenta = math::max(SLenta, SAcelMin / math::max(1.05f, ajustes.vaoMaximoLentaRampa));
    // A top this close to the idle leaves no range to play in: 1400 over an idle of 1000 is
    // replaced by 6000.
    if (STopo <= 1.5f * SLenta) STopo = 6 * SLenta;

    const float faixa = ajustes.faixaDoGiroNoPacote;
    // A share outside 0.2 to 1 selects the whole range. With idle 1000, top 11000 and a share of
    // 0.8, the ceiling maps to 9000.
    TopoDoMapa = faixa > 0.2f && faixa < 1 ? SLenta + faixa * (STopo - SLenta) : STopo;
}

void Calibracao::CalibrarNiveis(const BancoGranular& banco, const AjustesDoRonco& ajustes,
                                std::span<const Canal> canais) {
    const ConfiguracaoZoz& zoz = *banco.Zoz;
    const std::array ganho{GanhoDePotencia(double(zoz.MasterVolume) + zoz.EngineVolume_PostSubmix),
                           GanhoDePotencia(double(zoz.MasterVolume) + zoz.ExhaustVolume_PostSubmix)};
    // For one grain per cycle; the use below multiplies it by the channel's own count.
    const float hzBaixo = SAcelMin * math::max(1, ajustes.fimDaSaidaDaLenta) / k_RpmPorHz * 1.25f;

    double referencia = 0;
    for (const int bus : {0, 1}) {
        const auto potencia = [&](const Canal& canal, float hzMaximo) {
            return GanhoDePotencia(canal.D.VolumeMb) * ganho[bus] * PotenciaDosGraos(canal, hzMaximo);
        };
        const Canal& desaceleracao = canais[MotorDesacel + bus];
        const double solto = potencia(desaceleracao, hzBaixo * float(desaceleracao.Gpc));
        const double lenta = potencia(canais[MotorLenta + bus], math::kInfinity);
        // Lifts the idle to the low coasting grains: powers of 0.04 and 0.01 give 6 dB. If either
        // is silent, the compensation stays 0.
        if (solto > 0 && lenta > 0) CompLentaDb[bus] = float(math::clamp(EmDb(solto / lenta), -30, 12));
        // The idle as it will sound after compensation, summed over both buses, is what the
        // one-shots are matched to.
        referencia += lenta * std::pow(10.0, CompLentaDb[bus] / 10.0);
    }

    const auto nivel = [&](const SomAvulso& som, double parte, bool pelaJanela) {
        if (som.Comprimento < k_MenorSom) return 0.0f;
        const Amostras16 pcm = banco.Trecho(som);
        const double potencia =
            parte *
            (pelaJanela ? PotenciaDaJanelaMaisForte(pcm, banco.TaxaDaFonte, k_JanelaDoAvulso, 2) : Potencia(pcm));
        return referencia > 0 && potencia > 0 ? float(EmDb(referencia / potencia)) : 0.0f;
    };
    NivelArranqueDb = nivel(banco.Arranque, ganho[0], false);
    NivelEstaloDb = nivel(banco.ParadaDoArranque, ganho[0], true);
    // The setting scales amplitude, so its square scales power: 0.5 sends a quarter of the power
    // to the engine bus.
    const double noMotor = math::square(math::max(0, ajustes.desligamentoNoMotor));
    NivelDesligamentoDb = nivel(banco.Desligamento, ganho[0] * noMotor + ganho[1], true);
}

void Calibracao::CalibrarPipocos(const BancoGranular& banco, const AjustesDoRonco& ajustes,
                                 const Canal& desaceleracao) {
    const double referencia = PotenciaDosGraos(desaceleracao);
    if (referencia <= 0) return;
    double forca = 0, picos = 0;
    int medidos = 0;
    for (const SomAvulso& pipoco : banco.Pipocos) {
        if (pipoco.Comprimento < k_MenorSom) continue;
        const Amostras16 pcm = banco.Trecho(pipoco);
        const double potencia = PotenciaDaJanelaMaisForte(pcm, banco.TaxaDaFonte, k_JanelaDoPipoco, 4);
        if (potencia <= 0) continue;
        const auto [vale, crista] = std::ranges::minmax(pcm);
        const double pico = std::max(-int(vale), int(crista)) / double(k_EscalaCheia);
        forca += EmDb(potencia / referencia);
        picos += EmDb(pico * pico / referencia);
        ++medidos;
    }
    if (medidos == 0) return;
    // Takes the smaller of two shortfalls, so that neither target is overshot on average: 5 dB
    // missing in the body and 3 dB in the peak give 3 dB. The clamp below means pops are raised or
    // left alone, not lowered.
    const double falta = math::min(ajustes.pipocoAcimaDaDesaceleracaoDb - forca / medidos,
                                   ajustes.picoDoPipocoAcimaDaDesaceleracaoDb - picos / medidos);
    CompPipocoDb = float(math::clamp(falta, 0, ajustes.reforcoMaximoDosPipocosDb));
}

std::vector<CanalGranular> CruzarCanais(const BancoGranular& banco) {
    std::vector<CanalGranular> cruzados;
    for (int papel = 0; papel < k_Canais; papel += 2) {
        const CanalGranular& motor = banco.Canais[papel];
        const CanalGranular& escape = banco.Canais[papel + 1];
        cruzados.emplace_back(escape.Copia()).Barramento = 0;

        CanalGranular& noEscape = cruzados.emplace_back(motor.Copia());
        const double doMotor = Potencia(banco.Trecho(motor)), doEscape = Potencia(banco.Trecho(escape));
        // In millibels: an exhaust with four times the engine's power gives 602, which makes the
        // engine copy as loud as the exhaust.
        const int acerto = doMotor > 0 && doEscape > 0 ? math::roundToInt(1000 * std::log10(doEscape / doMotor)) : 0;
        noEscape.VolumeMb = math::toInt(double(escape.VolumeMb) + acerto);
        noEscape.Barramento = escape.Barramento;
    }
    return cruzados;
}

} // namespace KelsaBikeIntegration
