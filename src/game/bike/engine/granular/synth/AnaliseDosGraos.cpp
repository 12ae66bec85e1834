#include "game/bike/engine/granular/synth/AnaliseDosGraos.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <numbers>
#include <numeric>

namespace KelsaBikeIntegration {
namespace {

constexpr int k_VizinhosDoNivel = 5;
constexpr int k_VizinhosDaQualidade = 4;
constexpr int k_VizinhosDoDefeito = 8;
constexpr int k_PontosDaForma = 64;
constexpr float k_AgudoDeDefeitoDb = -4;
constexpr float k_QuedaDeDefeito = 0.25f;

using Forma = std::array<double, k_PontosDaForma>;

/// One half of the fourth-order high-pass that picks out the treble.
class PassaAlta {
public:
    PassaAlta(double taxa, double q) {
        const double w = 2 * std::numbers::pi * std::min(6000.0, 0.4 * taxa) / taxa;
        const double alfa = std::sin(w) / (2 * q), a0 = 1 + alfa;
        m_B0 = (1 + std::cos(w)) / 2 / a0;
        m_A1 = -2 * std::cos(w) / a0;
        m_A2 = (1 - alfa) / a0;
    }

    double Processar(double x) {
        const double y = m_B0 * x + m_Z1;
        m_Z1 = m_Z2 - 2 * m_B0 * x - m_A1 * y;
        m_Z2 = m_B0 * x - m_A2 * y;
        return y;
    }

private:
    double m_B0, m_A1, m_A2, m_Z1 = 0, m_Z2 = 0;
};

/// The entries `de` to `ate` that exist.
template <class T> std::vector<T> Janela(const std::vector<T>& valores, int de, int ate) {
    const int fim = std::min(int(valores.size()), ate + 1);
    return {valores.begin() + std::clamp(de, 0, fim), valores.begin() + fim};
}

std::vector<float> AcimaDaMediana(const std::vector<double>& niveis) {
    std::vector<float> relativos;
    for (int grao = 0; grao < std::ssize(niveis); ++grao) {
        std::vector<double> vizinhos = Janela(niveis, grao - k_VizinhosDoNivel, grao + k_VizinhosDoNivel);
        std::ranges::sort(vizinhos);
        const double mediana = (vizinhos[(vizinhos.size() - 1) / 2] + vizinhos[vizinhos.size() / 2]) / 2;
        relativos.push_back(float(niveis[grao] - mediana));
    }
    return relativos;
}

void Medir(Amostras16 pcm, const CanalGranular& canal, int taxa, MedidasDosGraos& medidas) {
    const int n = canal.Graos();
    std::vector<int> porInicio(n);
    std::iota(porInicio.begin(), porInicio.end(), 0);
    std::ranges::stable_sort(porInicio, {}, [&](int grao) { return canal.GraoInicio[grao]; });

    PassaAlta primeira(taxa, 0.5411961), segunda(taxa, 1.30656296);
    std::vector<double> nivel(n), agudo(n);
    int64_t posicao = 0;
    for (const int grao : porInicio) {
        const int64_t inicio = canal.GraoInicio[grao];
        const int64_t fim = std::min<int64_t>(std::ssize(pcm), inicio + canal.GraoTamanho[grao]);
        double energia = 0, energiaAguda = 0;
        int contadas = 0;
        for (; posicao < fim; ++posicao) {
            const double x = pcm[posicao] / double(k_EscalaCheia);
            const double h = segunda.Processar(primeira.Processar(x));
            if (posicao < inicio) continue;
            energia += x * x;
            energiaAguda += h * h;
            ++contadas;
        }
        nivel[grao] = 10 * std::log10(energia / std::max(1, contadas) + 1e-20);
        agudo[grao] = 10 * std::log10(energiaAguda / std::max(1, contadas) + 1e-20);
    }
    medidas.NivelAbs.assign(nivel.begin(), nivel.end());
    medidas.Nivel = AcimaDaMediana(nivel);
    medidas.Agudo = AcimaDaMediana(agudo);
}

/// The grain's waveform at a standard length and level, so that two can be compared.
std::optional<Forma> FormaDe(Amostras16 pcm, int inicio, int tamanho) {
    if (tamanho <= 3 || int64_t(inicio) + tamanho > std::ssize(pcm)) return {};
    const Amostras16 grao = pcm.subspan(inicio, tamanho);
    Forma forma;
    for (int i = 0; i < k_PontosDaForma; ++i) {
        const double x = double(tamanho - 1) * i / (k_PontosDaForma - 1);
        const int antes = int(x), depois = std::min(antes + 1, tamanho - 1);
        forma[i] = grao[antes] + (grao[depois] - grao[antes]) * (x - antes);
    }
    const double media = std::accumulate(forma.begin(), forma.end(), 0.0) / k_PontosDaForma;
    for (double& ponto : forma) ponto -= media;
    const double energia = std::inner_product(forma.begin(), forma.end(), forma.begin(), 0.0);
    if (energia < 1e-6) return {};
    const double norma = std::sqrt(energia);
    for (double& ponto : forma) ponto /= norma;
    return forma;
}

/// Entry i compares grain i with the next.
std::vector<float> Semelhancas(Amostras16 pcm, const CanalGranular& canal) {
    std::vector<float> pares;
    std::optional<Forma> anterior;
    for (int grao = 0; grao < canal.Graos(); ++grao) {
        const std::optional<Forma> forma = FormaDe(pcm, canal.GraoInicio[grao], canal.GraoTamanho[grao]);
        if (anterior && forma)
            pares.push_back(float(std::inner_product(forma->begin(), forma->end(), anterior->begin(), 0.0)));
        else if (grao > 0)
            pares.push_back(1);
        anterior = forma;
    }
    return pares;
}

std::vector<float> MedirQualidade(const std::vector<float>& pares) {
    std::vector<float> qualidade;
    for (int grao = 0; grao <= std::ssize(pares); ++grao) {
        const std::vector<float> perto = Janela(pares, grao - k_VizinhosDaQualidade, grao + k_VizinhosDaQualidade - 1);
        qualidade.push_back(perto.empty() ? 1 : std::accumulate(perto.begin(), perto.end(), 0.0f) / perto.size());
    }
    return qualidade;
}

std::vector<bool> MedirDefeitos(const std::vector<float>& pares, const std::vector<float>& agudo) {
    const int n = int(agudo.size());
    std::vector<bool> defeitos(n);
    if (n <= 3) return defeitos;
    for (int grao = 0; grao < n; ++grao) {
        std::vector<float> perto = Janela(pares, grao - k_VizinhosDoDefeito, grao + k_VizinhosDoDefeito);
        std::ranges::sort(perto);
        const float melhorJuncao = std::max(grao > 0 ? pares[grao - 1] : -1, grao < n - 1 ? pares[grao] : -1);
        defeitos[grao] = agudo[grao] < k_AgudoDeDefeitoDb || melhorJuncao < perto[perto.size() / 2] - k_QuedaDeDefeito;
    }
    return defeitos;
}

} // namespace

const MedidasDosGraos& AnaliseDosGraos::Obter(Amostras16 pcmDoBanco, const CanalGranular& canal, int taxa) {
    static std::mutex s_Trava;
    const std::scoped_lock trava(s_Trava);
    if (!canal.Analise.medidas) {
        const Amostras16 pcm = pcmDoBanco.subspan(canal.Inicio, canal.Comprimento);
        auto medidas = std::make_shared<MedidasDosGraos>();
        Medir(pcm, canal, taxa, *medidas);
        const std::vector<float> pares = Semelhancas(pcm, canal);
        medidas->Qualidade = MedirQualidade(pares);
        medidas->Defeito = MedirDefeitos(pares, medidas->Agudo);
        canal.Analise.medidas = std::move(medidas);
    }
    return *canal.Analise.medidas;
}

} // namespace KelsaBikeIntegration
