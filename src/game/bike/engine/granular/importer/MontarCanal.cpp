// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/Montagem.h"

#include "engine/math/Scalar.h"

#include <algorithm>
#include <complex>
#include <numbers>
#include <numeric>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

using namespace engine;

// A grain's entry holds its start sample in the first four bytes and its frequency in the next
// four. A loop's header holds its number of grains at byte 4.
constexpr int64_t k_EntradaDeGrao = 12, k_CabecalhoDoLaco = 12;
// Inserted grains count towards the first limit, and discarded indices towards the second.
constexpr int64_t k_MaximoDeGraos = 1 << 15, k_MaximoNosLacos = 1 << 20;
// Share of the expected gap by which a real one may miss a whole number of periods.
constexpr double k_FolgaDoBuraco = 0.03;
constexpr int k_PontosPorGrao = 256, k_Ordens = 12;

void LerGraos(CanalGranular& canal, const StreamAwc& s, int taxa, int papel, std::string& log) {
    const Bytes tabela = *s.Graos;
    if (std::ssize(tabela) < k_EntradaDeGrao + 4) Falhar("Stream {}: tabela de graos vazia.", Hex(s.Id));
    // The last four bytes of the table belong to no entry: 124 bytes make (124 - 4) / 12 = 10
    // grains, and the check above ensures at least one.
    const int n = canal.GraosNaTabela = int((std::ssize(tabela) - 4) / k_EntradaDeGrao);
    // The table counts samples at the stream's own rate, while the audio is at the bank's. From
    // 32000 to 48000 Hz, position 1000 becomes 1500.
    const double escala = s.Taxa >= 1 ? double(taxa) / s.Taxa : 1;
    const auto inicioDe = [&](int grao) { return math::roundToInt(U32(tabela, grao * k_EntradaDeGrao) * escala); };

    Cota graos(k_MaximoDeGraos, "graos");
    for (int grao = 0; grao < n; ++grao) {
        const float hz = F32(tabela, grao * k_EntradaDeGrao + 4);
        // A frequency that is zero, negative or not a number is taken as 1 Hz, a period of one
        // second, and no gap is filled after it.
        const int inicio = inicioDe(grao), periodo = math::roundToInt(taxa / (hz > 0 ? double(hz) : 1));
        // A gap of a whole number of periods means that the table skips cycles.
        int cabem = 1;
        // The last grain has no successor, so its gap is zero and nothing is inserted after it.
        const int vao = grao + 1 < n ? inicioDe(grao + 1) - inicio : 0;
        if (hz > 0 && periodo >= 1) {
            const double k = std::nearbyint(double(vao) / periodo);
            // With a period of 480, a gap of 1450 is nearest to 3 periods and misses by 10, within
            // 3 * 0.03 * 480 = 43.2, so three grains fit and two are inserted. A gap of 1500
            // misses by 60 and is left as it is.
            if (k >= 2 && k * k_FolgaDoBuraco * periodo >= std::abs(vao - k * periodo)) cabem = int(k);
        }
        // Spent before the grains are added, so an enormous gap throws before it can take memory.
        graos.Gastar(cabem);
        for (int i = 0; i < cabem; ++i) {
            canal.GraoInicio.push_back(math::toInt(inicio + double(i) * periodo));
            canal.GraoTamanho.push_back(std::max(2, periodo));
            // Worked out from the rounded length, not copied from the table, so that the two
            // agree: 110 Hz at 48000 gives 436 samples, stored as 110.09 Hz.
            canal.GraoHz.push_back(float(taxa) / float(canal.GraoTamanho.back()));
        }
        canal.GraosInseridos += cabem - 1;
        if (cabem > 1)
            Anotar(log, "  canal {}: buraco depois do grao {} ({} amostras = {} graos): {} grao(s) sintetico(s)", papel,
                   grao, vao, cabem, cabem - 1);
    }
    canal.Ordenar();
}

/// Returns how many indices named no grain.
int LerLacos(CanalGranular& canal, Bytes tabela) {
    struct Laco {
        std::vector<int> graos;
        float media = 0;
    };
    // A stream without a loop table arrives as an empty span and simply gets no loops.
    if (tabela.size() < 4) return 0;
    std::vector<Laco> lacos;
    Cota indices(k_MaximoNosLacos, "graos em lacos");
    int descartados = 0;
    int64_t p = 4;
    // The counts in the table reserve no memory, and both loops also stop where the table ends, so
    // an absurd count does no more than read what is there.
    for (uint32_t restam = U32(tabela, 0); restam > 0 && p + k_CabecalhoDoLaco <= std::ssize(tabela); --restam) {
        uint32_t quantos = U32(tabela, p + 4);
        Laco laco;
        double soma = 0;
        for (p += k_CabecalhoDoLaco; quantos > 0 && p + 4 <= std::ssize(tabela); --quantos, p += 4) {
            indices.Gastar(1);
            if (const uint32_t grao = U32(tabela, p); grao < canal.GraoHz.size())
                soma += canal.GraoHz[laco.graos.emplace_back(grao)];
            else
                ++descartados;
        }
        // Dropping a loop with no valid grain also keeps the mean below from dividing by zero.
        if (laco.graos.empty()) continue;
        laco.media = float(soma / double(laco.graos.size()));
        lacos.push_back(std::move(laco));
    }
    // Loops end up in ascending order of mean frequency, and those with equal means keep the
    // table's order.
    std::ranges::stable_sort(lacos, {}, &Laco::media);
    for (const Laco& laco : lacos) {
        // All loops share one flat list of grains, each with its start and count: loops of 3 and 5
        // grains start at 0 and 3.
        canal.LacoInicio.push_back(int(canal.LacoGraos.size()));
        canal.LacoQuantos.push_back(int(laco.graos.size()));
        canal.LacoHzMedio.push_back(laco.media);
        canal.LacoGraos.insert(canal.LacoGraos.end(), laco.graos.begin(), laco.graos.end());
    }
    return descartados;
}

/// So many grains, each at a standard length, under a Hann window. Empty when one runs off the recording.
std::vector<double> JanelaDeGraos(std::span<const int16_t> pcm, const CanalGranular& canal, int primeiro, int quantos) {
    std::vector<double> y;
    for (int grao = primeiro; grao < primeiro + quantos; ++grao) {
        const int64_t inicio = canal.GraoInicio[grao], tamanho = canal.GraoTamanho[grao];
        // The extra sample is for the interpolation, which reads one past the grain's last sample.
        if (inicio + tamanho + 1 > std::ssize(pcm)) return {};
        for (int ponto = 0; ponto < k_PontosPorGrao; ++ponto) {
            // Stretching each grain to the same number of points removes the drift in engine
            // speed, so a given order falls on the same bin in every window.
            const double x = double(tamanho) * ponto / k_PontosPorGrao, fracao = x - std::floor(x);
            const int64_t i = inicio + int64_t(x);
            y.push_back(((1 - fracao) * pcm[i] + fracao * pcm[i + 1]) / 32768);
        }
    }
    // Without removing the mean, a constant offset would leak through the window into the lowest
    // bins.
    const double n = double(y.size()), media = std::accumulate(y.begin(), y.end(), 0.0) / n;
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = (y[i] - media) * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / (n - 1)));
    return y;
}

/// Of a bin and its two neighbours.
double Energia(std::span<const double> y, int centro, std::span<const std::complex<double>> giros) {
    double energia = 0;
    // A Hann window spreads a steady tone over three bins, so the centre alone would miss part of
    // it.
    for (size_t bin = std::max(0, centro - 1); int(bin) <= centro + 1; ++bin) {
        std::complex<double> soma;
        // A plain Fourier sum. `giros` holds one full turn in as many steps as y has points, and
        // the remainder wraps longer angles back into it. An empty y gives zero energy.
        for (size_t i = 0; i < y.size(); ++i) soma += y[i] * giros[bin * i % y.size()];
        energia += std::norm(soma);
    }
    return energia;
}

// Compares energy between the multiples of the grain rate with energy on them. With 8 grains in a
// window, whole orders fall on bins 8, 16, 24 and half orders on 4, 12, 20. If each grain is only
// half a cycle, the sound repeats every two grains and the half orders fill up.
float RazaoDeMeiaOrdem(std::span<const int16_t> pcm, const CanalGranular& canal) {
    const int a = std::min(8, canal.Graos()), pontos = k_PontosPorGrao * a;
    // Too few grains to judge: zero leads to one grain per cycle.
    if (a < 4) return 0;
    std::vector<std::complex<double>> giros;
    for (int i = 0; i < pontos; ++i) giros.push_back(std::polar(1.0, -2 * std::numbers::pi * i / pontos));

    std::vector<double> medidas;
    // Spreads the windows over the whole recording: 1000 grains give a step of 993 / 64 = 15,
    // hence 67 windows.
    const int passo = std::max(1, (canal.Graos() - a + 1) / 64);
    for (int primeiro = 0; primeiro + a <= canal.Graos(); primeiro += passo) {
        const std::vector<double> y = JanelaDeGraos(pcm, canal, primeiro, a);
        double inteiras = 0, meias = 0;
        for (int ordem = 0; ordem < k_Ordens; ++ordem) {
            inteiras += Energia(y, a * (ordem + 1), giros);
            meias += Energia(y, a * ordem + a / 2, giros);
        }
        // Silence and windows that ran off the recording have no energy at whole orders and are
        // left out.
        if (inteiras > 0) medidas.push_back(meias / inteiras);
    }
    std::ranges::sort(medidas);
    // The median keeps a few odd windows from deciding the result.
    return medidas.empty() ? 0 : float(medidas[medidas.size() / 2]);
}

// Needs at least one grain for front and back, which LerGraos ensures by refusing an empty table.
void Relatar(const CanalGranular& canal, int papel, int descartados, std::string& log) {
    Anotar(log,
           "Canal {} {}: stream {}, {} amostras, {} graos na tabela{}, Hz {}->{} ({}..{}, media {}), {} lacos{}, "
           "meia ordem {} => {} grao(s) por ciclo",
           papel, NomeDoPapel(papel), Hex(canal.IdDoStream), canal.Comprimento, canal.GraosNaTabela,
           canal.GraosInseridos > 0 ? fmt::format(" (+{} sintetico)", canal.GraosInseridos) : "",
           F(canal.GraoHz.front()), F(canal.GraoHz.back()), F(canal.HzMin), F(canal.HzMax), F(canal.HzMedio),
           canal.LacoInicio.size(),
           descartados > 0 ? fmt::format(" ({} indice(s) fora da tabela descartado(s))", descartados) : "",
           F(canal.RazaoMeiaOrdem), canal.GraosPorCiclo);
    if (canal.LacoInicio.empty()) return;
    std::string lacos;
    for (size_t laco = 0; laco < canal.LacoInicio.size(); ++laco)
        lacos += fmt::format(" {}[{}]", F(canal.LacoHzMedio[laco]), canal.LacoQuantos[laco]);
    Anotar(log, "    lacos (Hz medio):{}", lacos);
}

} // namespace

// The index is not checked: it must be from 0 to 5.
const char* NomeDoPapel(int papel) {
    constexpr std::array k_Nomes{"MotorAcel",     "EscapeAcel", "MotorDesacel",
                                 "EscapeDesacel", "MotorLenta", "EscapeLenta"};
    return k_Nomes[papel];
}

// Requires s.Graos to be present. Grains are read first, since loops look up their frequencies and
// the half-order measure needs their positions.
CanalGranular MontarCanal(const StreamAwc& s, std::span<const int16_t> pcm, int taxa, int papel, std::string& log) {
    CanalGranular canal{.Comprimento = int(pcm.size()), .IdDoStream = s.Id};
    LerGraos(canal, s, taxa, papel, log);
    const int descartados = LerLacos(canal, s.Lacos.value_or(Bytes()));
    canal.RazaoMeiaOrdem = RazaoDeMeiaOrdem(pcm, canal);
    canal.GraosPorCiclo = canal.RazaoMeiaOrdem > LimiarDeMeiaOrdem ? 2 : 1;
    Relatar(canal, papel, descartados, log);
    return canal;
}

} // namespace KelsaBikeIntegration::ImportadorZozV
