// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/Awc.h"

#include "engine/core/Text.h"
#include "engine/math/Scalar.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

using namespace engine;

constexpr uint32_t k_AwcInvertido = 0x41444154;
constexpr int64_t k_Cabecalho = 16;
constexpr uint16_t k_ComTabela = 1, k_Multicanal = 4, k_Criptografado = 2 | 8;
constexpr uint8_t k_TagDados = 0x55, k_TagGraos = 0x5A, k_TagLacos = 0xD9, k_TagFormato = 0xFA;
constexpr int k_TamanhoDoFormato = 20;
constexpr int k_Pcm = 0, k_Adpcm = 4;
constexpr size_t k_MaximoDeStreams = 1 << 16;

constexpr size_t k_BlocoAdpcm = 2048, k_CabecalhoAdpcm = 4;
constexpr std::array k_IndiceAdpcm{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr std::array<int, 89> k_PassoAdpcm{
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
static_assert(k_PassoAdpcm.back() == 32767);

int16_t Saturar(int valor) {
    return int16_t(std::clamp(valor, -32768, 32767));
}

int64_t TamanhoReamostrado(int64_t amostras, int de, int para) {
    return std::max<int64_t>(1, amostras * para / de);
}

void LerPedacos(StreamAwc& stream, Bytes arquivo, Bytes descritores) {
    constexpr uint64_t k_Campo = 0xFFFFFFF;
    Bytes formato;
    for (size_t p = 0; p < descritores.size(); p += 8) {
        const uint64_t descritor = U64(descritores, p);
        const size_t inicio = descritor & k_Campo, tamanho = (descritor >> 28) & k_Campo;
        if (inicio + tamanho > arquivo.size()) continue;
        const Bytes pedaco = arquivo.subspan(inicio, tamanho);
        switch (descritor >> 56) {
        case k_TagDados: stream.Dados = pedaco; break;
        case k_TagGraos: stream.Graos = pedaco; break;
        case k_TagLacos: stream.Lacos = pedaco; break;
        case k_TagFormato: formato = pedaco; break;
        }
    }
    if (std::ssize(formato) < k_TamanhoDoFormato) return;
    stream.Amostras = int(U32(formato, 0));
    stream.Taxa = U16(formato, 8);
    stream.Codec = U8(formato, 19);
}

} // namespace

void LerAwc(std::string_view caminho, Bytes dados, std::vector<StreamAwc>& saida, std::string& log) {
    if (std::ssize(dados) < k_Cabecalho) return Anotar(log, "Aviso: {} curto demais - ignorado.", caminho);
    if (U32(dados, 0) == k_AwcInvertido) Falhar("{}: AWC big-endian (console) nao suportado.", caminho);
    if (U32(dados, 0) != k_Awc)
        Falhar("{}: AWC criptografado ou corrompido (cabecalho {}). Exporte o pacote do PC com o OpenIV.", caminho,
               Hex(U32(dados, 0)));
    const uint16_t flags = U16(dados, 6);
    if (flags & k_Criptografado) Falhar("{}: AWC com audio criptografado; nao suportado.", caminho);
    if (flags & k_Multicanal) return Anotar(log, "Aviso: {} e multicanal (musica/cena) - ignorado.", caminho);

    const int64_t n = U32(dados, 8), inicio = k_Cabecalho + (flags & k_ComTabela ? 2 * n : 0);
    const Bytes palavras = Fatia(dados, inicio, 4 * n);
    if (saida.size() + n > k_MaximoDeStreams) throw std::length_error("limite de streams excedido");
    const uint32_t container = Joaat(NomeDoContainer(caminho));
    int64_t descritores = inicio + 4 * n;
    int granulares = 0;
    for (int64_t i = 0; i < n; ++i) {
        const uint32_t palavra = U32(palavras, 4 * i);
        StreamAwc& stream = saida.emplace_back(StreamAwc{palavra & k_MascaraDoId, container, caminho});
        const int64_t tamanho = 8 * (palavra >> 29);
        LerPedacos(stream, dados, Fatia(dados, descritores, tamanho));
        descritores += tamanho;
        granulares += stream.Graos.has_value();
    }
    Anotar(log, "AWC {}: {} streams ({} granulares), container {}", caminho, n, granulares, Hex(container));
}

uint32_t Joaat(std::string_view texto) {
    uint32_t h = 0;
    for (const uint8_t letra : texto) {
        h += letra >= 'A' && letra <= 'Z' ? letra + ('a' - 'A') : letra;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    return h + (h << 15);
}

std::string NomeDoContainer(std::string_view caminho) {
    const auto ultimoPedaco = [](std::string_view texto) { return texto.substr(texto.find_last_of("/\\") + 1); };
    const std::string_view arquivo = ultimoPedaco(caminho);
    const size_t ponto = arquivo.rfind('.');
    std::string nome(ponto == 0 ? arquivo : arquivo.substr(0, ponto));
    if (arquivo.size() < caminho.size()) {
        const std::string_view pasta = ultimoPedaco(caminho.substr(0, caminho.size() - arquivo.size() - 1));
        if (!pasta.empty() && !text::endsWithIgnoreCase(pasta, ".rpf")) nome = fmt::format("{}/{}", pasta, nome);
    }
    return text::lower(nome);
}

const StreamAwc* AcharStream(std::span<const StreamAwc> awcs, uint32_t container, uint32_t arquivo, std::string& log) {
    if (arquivo == 0) return nullptr;
    const StreamAwc* deFora = nullptr;
    for (const StreamAwc& stream : awcs) {
        if (stream.Id != (arquivo & k_MascaraDoId)) continue;
        if (stream.Container == container) return &stream;
        if (!deFora) deFora = &stream;
    }
    if (deFora)
        Anotar(log, "Aviso: stream {} achado fora do container {} (em {}).", Hex(deFora->Id), Hex(container),
               deFora->Arquivo);
    return deFora;
}

std::vector<int16_t> Decodificar(const StreamAwc& s, int taxaDoBanco, Cota& amostras, std::string& log) {
    const Bytes dados = s.Dados.value_or(Bytes());
    std::vector<int16_t> pcm;
    if (s.Codec == k_Adpcm) {
        amostras.Gastar(std::max(0, s.Amostras));
        pcm = DecodificarImaAdpcm(dados, s.Amostras);
    } else if (s.Codec == k_Pcm) {
        const int cabem = int(dados.size() / 2), n = s.Amostras >= 1 && s.Amostras <= cabem ? s.Amostras : cabem;
        amostras.Gastar(n);
        for (int i = 0; i < n; ++i) pcm.push_back(S16(dados, 2 * i));
    } else {
        Falhar("Stream {} com codec {} (so PCM=0 e ADPCM=4 sao suportados).", Hex(s.Id), s.Codec);
    }
    if (s.Taxa < 1 || s.Taxa == taxaDoBanco) return pcm;

    amostras.Gastar(TamanhoReamostrado(std::ssize(pcm), s.Taxa, taxaDoBanco));
    Anotar(log, "Stream {} reamostrado de {} para {} Hz.", Hex(s.Id), s.Taxa, taxaDoBanco);
    return Reamostrar(std::move(pcm), s.Taxa, taxaDoBanco);
}

std::vector<int16_t> DecodificarImaAdpcm(Bytes dados, int amostras) {
    constexpr int k_UltimoIndice = int(k_PassoAdpcm.size()) - 1;
    std::vector<int16_t> pcm(std::max(0, amostras));
    auto saida = pcm.begin();
    for (size_t inicio = 0; inicio + k_CabecalhoAdpcm < dados.size(); inicio += k_BlocoAdpcm) {
        const Bytes bloco = dados.subspan(inicio, std::min(k_BlocoAdpcm, dados.size() - inicio));
        int indice = std::min<int>(bloco[0], k_UltimoIndice);
        int16_t previsto = S16(bloco, 2);
        for (const uint8_t par : bloco.subspan(k_CabecalhoAdpcm)) {
            for (const int codigo : {par & 15, par >> 4}) {
                if (saida == pcm.end()) return pcm;
                const int diferenca = (k_PassoAdpcm[indice] * (2 * (codigo & 7) + 1)) >> 3;
                *saida++ = previsto = Saturar(previsto + (codigo >= 8 ? -diferenca : diferenca));
                indice = std::clamp(indice + k_IndiceAdpcm[codigo], 0, k_UltimoIndice);
            }
        }
    }
    return pcm;
}

/// Sinc interpolation under a Blackman window.
std::vector<int16_t> Reamostrar(std::vector<int16_t> x, int de, int para) {
    constexpr double k_Lobulos = 16;
    if (de == para || de < 1 || para < 1 || x.empty()) return x;
    const double escala = std::min(1.0, double(para) / de), passo = double(de) / para;
    const int64_t raio = int64_t(std::ceil(k_Lobulos / escala));
    std::vector<int16_t> y(TamanhoReamostrado(std::ssize(x), de, para));
    for (size_t i = 0; i < y.size(); ++i) {
        const double posicao = double(i) * passo;
        double soma = 0, pesos = 0;
        for (int64_t j = int64_t(posicao) - raio + 1; j <= int64_t(posicao) + raio; ++j) {
            const double t = escala * (posicao - double(j)), angulo = std::numbers::pi * t;
            if (std::abs(t) >= k_Lobulos) continue;
            const double janela = 0.42 + 0.5 * std::cos(angulo / k_Lobulos) + 0.08 * std::cos(2 * angulo / k_Lobulos);
            const double peso = janela * (std::abs(t) < 1e-9 ? 1 : std::sin(angulo) / angulo);
            pesos += peso;
            if (j >= 0 && j < std::ssize(x)) soma += peso * x[j];
        }
        y[i] = pesos > 1e-9 ? Saturar(math::roundToInt(soma / pesos)) : 0;
    }
    return y;
}

} // namespace KelsaBikeIntegration::ImportadorZozV
