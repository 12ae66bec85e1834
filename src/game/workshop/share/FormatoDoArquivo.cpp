/*
 * Turns a customisation record and its pictures into one checksummed run of bytes and back. Gravar
 * has Montar build the bytes and then puts them on disk; the Ler that takes a path reads the file
 * and hands its bytes to the other Ler, which checks signature and checksum before it parses a
 * field. Both directions must agree on the order and width of the fields, so a change in Montar
 * needs its match in Ler, Fixo and PesoDaImagem. Nothing is kept between calls: a failed read or
 * write gives an empty result or false, with the reason in erro.
 */
#include "game/workshop/share/FormatoDoArquivo.h"

#include "engine/core/Deflate.h"
#include "engine/core/Text.h"
#include "engine/platform/ChosenFile.h"
#include "engine/platform/Files.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <cmath>
#include <stdexcept>

namespace KelsaVadarez {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view k_Estragado = "o arquivo está estragado";
constexpr std::string_view k_ImagemEstragada = "uma imagem do arquivo está estragada";
// GrandeDemais recognises this refusal by comparing the words themselves, so a refusal for size
// has to give exactly this text.
constexpr std::string_view k_Grande = "o arquivo é grande demais";
/// A pipe, a device or a folder, which would never end or never come.
constexpr std::string_view k_NaoEArquivo = "isso não é um arquivo comum";

/// The id's length prefix: 7 bits a byte, low group first.
constexpr size_t TamanhoDoPrefixo(size_t n) {
    // A length of 0 still takes one byte; 127 takes one and 128 takes two. This must match what
    // PorTexto writes, or the size sums drift from the real file.
    size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// Low byte first whatever the machine's own order: 0x0102 is written as 02 01 00 00.
void PorInteiro(Bytes& saida, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) saida.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PorTexto(Bytes& saida, std::string_view texto) {
    size_t n = texto.size();
    while (n >= 0x80) {
        // The top bit says that another byte follows. A length of 300 becomes AC 02: its low seven
        // bits, 0x2C, with the top bit set, then 300 >> 7 = 2.
        saida.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    saida.push_back(static_cast<std::uint8_t>(n));
    saida.insert(saida.end(), texto.begin(), texto.end());
}

/// Reads the fields in order; running past the end throws, which the reader turns into "estragado".
class Leitor {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Leitor(std::span<const std::uint8_t> dados) : m_Dados(dados) {}

    // The reads call Exigir before they move m_Pos, so it never passes the end and this
    // subtraction cannot wrap.
    size_t Resta() const { return m_Dados.size() - m_Pos; }
    std::uint8_t Byte() {
        Exigir(1);
        return m_Dados[m_Pos++];
    }
    // A stored value of 2^31 or more comes out negative, which is why Ler tests sizes and counts
    // against a lower bound too.
    std::int32_t Inteiro() {
        Exigir(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(m_Dados[m_Pos + i]) << (8 * i);
        m_Pos += 4;
        return static_cast<std::int32_t>(v);
    }
    std::span<const std::uint8_t> Pedaco(size_t n) {
        Exigir(n);
        const auto pedaco = m_Dados.subspan(m_Pos, n);
        m_Pos += n;
        return pedaco;
    }
    std::string Texto() {
        std::uint32_t n = 0;
        for (int deslocamento = 0;; deslocamento += 7) {
            if (deslocamento > 28) throw std::runtime_error("prefixo de tamanho malformado");
            const std::uint8_t b = Byte();
            // The fifth byte starts at bit 28, so only its low four bits fit in 32. The mask also
            // covers the continuation bit, so no prefix goes on to a sixth byte.
            if (deslocamento == 28 && (b & 0xF0) != 0) throw std::runtime_error("prefixo de tamanho malformado");
            n |= std::uint32_t(b & 0x7F) << deslocamento;
            if ((b & 0x80) == 0) break;
        }
        const auto bytes = Pedaco(n);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    void Exigir(size_t n) const {
        // Compares with what is left instead of adding n to m_Pos, a sum that could overflow for a
        // huge n.
        if (Resta() < n) throw std::runtime_error("o arquivo acaba antes do campo");
    }

    std::span<const std::uint8_t> m_Dados;
    size_t m_Pos = 0;
};

// Does no bounds check: Lados tests the length before calling. A value with the top bit set turns
// negative, and Lados then refuses the picture.
std::int32_t BE32(std::span<const std::uint8_t> d, size_t i) {
    return static_cast<std::int32_t>(std::uint32_t(d[i]) << 24 | std::uint32_t(d[i + 1]) << 16 |
                                     std::uint32_t(d[i + 2]) << 8 | std::uint32_t(d[i + 3]));
}

int BE16(std::span<const std::uint8_t> d, size_t i) {
    return d[i] << 8 | d[i + 1];
}

/// The file's size before its pictures: header, record, count and checksum.
std::int64_t Fixo(size_t texto) {
    // The 14 is signature 4, format 1, flag 1, stored size 4 and plain size 4; the last two terms
    // are the picture count and the checksum. A stored record of 1000 bytes gives 1022.
    return 14 + static_cast<std::int64_t>(texto) + 4 + 4;
}

std::int64_t PesoDaImagem(std::string_view id, size_t tamanho) {
    // The 4 is the picture's length field. A 5-byte id with a 2000-byte picture weighs 1 + 5 + 4 +
    // 2000 = 2010.
    return static_cast<std::int64_t>(TamanhoDoPrefixo(id.size()) + id.size() + 4 + tamanho);
}

} // namespace

bool ImagensDoPacote::Tem(std::string_view id) const {
    return Achar(id) != nullptr;
}

// The pointer leads into m_Itens: adding or removing a picture can leave it dangling, so use it
// before either.
const ImagensDoPacote::Bytes* ImagensDoPacote::Achar(std::string_view id) const {
    for (const auto& [chave, bytes] : m_Itens)
        if (chave == id) return &bytes;
    return nullptr;
}

void ImagensDoPacote::Por(std::string id, Bytes bytes) {
    for (auto& [chave, antigos] : m_Itens)
        if (chave == id) {
            antigos = std::move(bytes);
            return;
        }
    m_Itens.emplace_back(std::move(id), std::move(bytes));
}

bool ImagensDoPacote::Tirar(std::string_view id) {
    // The pictures that stay keep their order, and so their order in the file. False means the id
    // was not there.
    return std::erase_if(m_Itens, [id](const auto& item) { return item.first == id; }) > 0;
}

std::int64_t ImagensDoPacote::Peso() const {
    std::int64_t peso = 0;
    // Counts whole entries, with prefix, id and length field, so that Fixo plus this is the exact
    // size of the file.
    for (const auto& [id, bytes] : m_Itens) peso += PesoDaImagem(id, bytes.size());
    return peso;
}

std::uint32_t FormatoDoArquivo::Soma(std::span<const std::uint8_t> bytes, std::size_t n) {
    std::uint32_t hash = 0x811c9dc5u;
    // The product wraps at 32 bits, as FNV-1a needs. An n past the end stops at the last byte, and
    // n = 0 gives the starting value.
    for (size_t i = 0; i < n && i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

std::optional<Bytes> FormatoDoArquivo::Comprimir(std::span<const std::uint8_t> bytes, bool avisar) {
    auto comprimido = Deflate::compress(bytes);
    if (comprimido) return std::move(*comprimido);
    if (avisar)
        Log::warning("[Vadarez] sem compressao neste aparelho ({}): o texto vai como esta.", comprimido.error());
    return std::nullopt;
}

std::optional<Bytes> FormatoDoArquivo::Descomprimir(std::span<const std::uint8_t> bytes, std::int32_t tamanho,
                                                    bool avisar) {
    // Has to come before the cast, which would turn a negative size into an enormous one.
    if (tamanho < 0) return std::nullopt;
    auto texto = Deflate::inflate(bytes, static_cast<size_t>(tamanho));
    if (texto) return std::move(*texto);
    if (avisar) Log::warning("[Vadarez] nao descomprimiu a customizacao: {}", texto.error());
    return std::nullopt;
}

// Finds the size without decoding the picture: fixed offsets for PNG, a walk from marker to marker
// for JPEG. Use the two sides only when this returns true, since a refused header may already have
// set them.
bool FormatoDoArquivo::Lados(std::span<const std::uint8_t> d, int& largura, int& altura) {
    largura = altura = 0;
    if (d.size() >= 24 && d[0] == 137 && d[1] == 80 && d[2] == 78 && d[3] == 71) {
        // In a PNG, 8 signature bytes, the first chunk's length and its type come before the
        // width, 8 + 4 + 4 = 16; the height follows and ends at byte 24, hence the length test.
        largura = BE32(d, 16);
        altura = BE32(d, 20);
        return largura > 0 && altura > 0;
    }
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8 || d.size() < 12) return false;
    size_t i = 2;
    // The furthest byte read in a pass is i + 8, the low half of the width, so this bound covers
    // the reads below.
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF) {
            i += 1;
            continue;
        }
        const std::uint8_t m = d[i + 1];
        if (m == 0xFF) {
            // FF may be repeated as padding before a marker, so step one byte and take the second
            // FF as the possible start.
            i += 1;
        } else if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            // These markers stand alone with no length field; reading one here would jump to a
            // random place.
            i += 2;
        } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            // The frame header: marker 2, length 2, precision 1, then height at i + 5 and width at
            // i + 7. C4, C8 and CC are in the same range but are not frame headers.
            altura = BE16(d, i + 5);
            largura = BE16(d, i + 7);
            return largura != 0 && altura > 0;
        } else if (m == 0xDA) {
            // Compressed image data starts after this marker, so a frame header not seen by now is
            // not looked for.
            return false;
        } else {
            const int tamanho = BE16(d, i + 2);
            // The length counts its own two bytes, so less than 2 is malformed. With i = 2 and a
            // length of 16, the next marker is sought at 2 + 2 + 16 = 20.
            if (tamanho < 2) return false;
            i += 2 + static_cast<size_t>(tamanho);
        }
    }
    return false;
}

bool FormatoDoArquivo::EhImportada(std::string_view id) {
    return id.starts_with("imp:");
}

float FormatoDoArquivo::Valor(float v) {
    return std::isfinite(v) ? v : 1.0f;
}

float FormatoDoArquivo::Finito(float v, float min, float max, float padrao) {
    // Infinity gives padrao, not the nearer limit. padrao itself is not clamped, and min must not
    // exceed max.
    return std::isfinite(v) ? std::clamp(v, min, max) : padrao;
}

std::string FormatoDoArquivo::NomeLimpo(std::string_view nome, std::string_view padrao) {
    std::string limpo;
    int guardados = 0;
    // The limit counts characters kept, not bytes, and dropped ones cost nothing: "Moto_01!"
    // becomes "Moto01". decodeNext moves i, so the loop has no step of its own.
    for (size_t i = 0; i < nome.size() && guardados < 40;) {
        const char32_t c = text::decodeNext(nome, i);
        if (c == U'-' || c == U' ' || (c != text::kReplacementCharacter && text::isLetterOrDigit(c))) {
            text::append(limpo, c);
            ++guardados;
        }
    }
    // Trimming comes after the count, so leading spaces use up part of the 40.
    limpo = text::trim(limpo, " ");
    return limpo.empty() ? std::string(padrao) : limpo;
}

bool FormatoDoArquivo::Cabe(std::size_t texto, const ImagensDoPacote& imagens, std::string_view id,
                            std::size_t tamanho) {
    // The sum treats id as a new entry: one already in the package would be counted twice, so
    // Embutir tests Tem first.
    return Fixo(texto) + imagens.Peso() + PesoDaImagem(id, tamanho) <= k_MaximoDoArquivo;
}

bool FormatoDoArquivo::Embutir(ImagensDoPacote& imagens, std::string_view id, int maximo, std::size_t texto) {
    // Comes before the count test, so a picture shared by several parts still succeeds when the
    // package is full.
    if (imagens.Tem(id)) return true;
    if (imagens.Quantas() >= maximo) return false;
    std::optional<Bytes> bytes = ImagensDaVadarez::BytesParaExportar(id);
    if (!bytes || bytes->size() > static_cast<size_t>(k_MaximoDaImagem)) return false;
    // Readers refuse a file past 48 MiB, so a picture that would take it there stays out. The record as it stands
    // bounds the one written: what is dropped later only shrinks it.
    if (!Cabe(texto, imagens, id, bytes->size())) return false;
    imagens.Por(std::string(id), std::move(*bytes));
    return true;
}

std::optional<Bytes> FormatoDoArquivo::Montar(const Tipo& tipo, std::string_view texto, const ImagensDoPacote& imagens,
                                              std::string& erro) {
    const std::span<const std::uint8_t> plano(reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size());
    // When compression fails the record is stored plain and the flag stays 0, so the export still
    // goes ahead.
    const std::optional<Bytes> comprimido = Comprimir(plano, tipo.AvisaSemCompressao);
    const std::span<const std::uint8_t> guardado = comprimido ? std::span<const std::uint8_t>(*comprimido) : plano;
    // Whatever a reader would refuse is never written.
    if (plano.size() < 2 || plano.size() > static_cast<size_t>(tipo.MaximoDoTexto) || guardado.size() < 2 ||
        guardado.size() > static_cast<size_t>(tipo.MaximoDoTexto)) {
        erro = "o registro da customização não cabe no arquivo";
        return std::nullopt;
    }
    if (imagens.Quantas() > tipo.MaximoDeImagens) {
        erro = "imagens demais para um arquivo";
        return std::nullopt;
    }
    // One picture that breaks the limits stops the whole file, since Ler refuses the whole file
    // for a bad length.
    for (const auto& [id, bytes] : imagens)
        if (bytes.empty() || bytes.size() > static_cast<size_t>(k_MaximoDaImagem)) {
            erro = "uma imagem não cabe no arquivo";
            return std::nullopt;
        }
    if (Fixo(guardado.size()) + imagens.Peso() > k_MaximoDoArquivo) {
        erro = "o arquivo é grande demais";
        return std::nullopt;
    }
    Bytes saida;
    saida.reserve(static_cast<size_t>(Fixo(guardado.size()) + imagens.Peso()));
    // Fixo and Ler both count on a signature of exactly four bytes. With it the stored size falls
    // at byte 6, the plain size at 10 and the record at 14.
    saida.insert(saida.end(), tipo.Assinatura.begin(), tipo.Assinatura.end());
    saida.push_back(k_Formato);
    saida.push_back(comprimido ? k_TextoComprimido : 0);
    PorInteiro(saida, static_cast<std::uint32_t>(guardado.size()));
    PorInteiro(saida, static_cast<std::uint32_t>(plano.size()));
    saida.insert(saida.end(), guardado.begin(), guardado.end());
    PorInteiro(saida, static_cast<std::uint32_t>(imagens.Quantas()));
    for (const auto& [id, bytes] : imagens) {
        PorTexto(saida, id);
        PorInteiro(saida, static_cast<std::uint32_t>(bytes.size()));
        saida.insert(saida.end(), bytes.begin(), bytes.end());
    }
    // The sum is taken before its own four bytes are added, and covers everything up to there,
    // signature included. Anything appended later would break it.
    PorInteiro(saida, Soma(saida, saida.size()));
    return saida;
}

bool FormatoDoArquivo::Gravar(const Tipo& tipo, std::string_view texto, const ImagensDoPacote& imagens,
                              const std::string& caminho, std::int64_t& tamanho, std::string& erro) {
    erro.clear();
    const auto falhou = [&](std::string motivo) {
        Log::warning("{}{}': {}", tipo.NaoGravou, caminho, motivo);
        erro = std::move(motivo);
        return false;
    };
    // The bytes are built before the disk is touched, so a record or picture that does not fit
    // leaves the folder and the old file as they were.
    std::optional<Bytes> bytes = Montar(tipo, texto, imagens, erro);
    if (!bytes) return falhou(erro);
    const std::string pasta = Files::folderOf(caminho);
    // An empty folder means a bare file name, so the check for a missing folder is skipped then.
    if (tipo.CriaAPasta) {
        if (const Status feito = Files::createFolder(pasta); !feito) return falhou(feito.error());
    } else if (!pasta.empty() && !Files::folderExists(pasta)) {
        return falhou("a pasta não existe");
    }
    // Written beside the target and renamed over it: the old file stays whole until the new one is.
    if (const Status feito = Files::writeBytes(caminho, *bytes); !feito) return falhou(feito.error());
    // Set on success only; after a failure the caller's value is unchanged.
    tamanho = static_cast<std::int64_t>(bytes->size());
    return true;
}

std::optional<std::vector<std::uint8_t>> FormatoDoArquivo::LerEscolhido(const std::string& caminho, std::string& erro) {
    ChosenFile::Read lido = ChosenFile::read(caminho, k_MaximoDoArquivo);
    switch (lido.refusal) {
    case ChosenFile::Refusal::None: erro.clear(); return std::move(lido.bytes);
    case ChosenFile::Refusal::Missing: erro = "o arquivo não existe"; break;
    case ChosenFile::Refusal::NotAFile: erro = k_NaoEArquivo; break;
    case ChosenFile::Refusal::TooLarge: erro = k_Grande; break;
    // Unlike in Ler, a file the system would not open is not called damaged here: the text points
    // to the device.
    case ChosenFile::Refusal::Unreadable:
        Log::warning("[Vadarez] o arquivo escolhido '{}' nao abriu: {}", caminho, lido.error);
        erro = "o aparelho não deixou ler o arquivo";
        break;
    }
    return std::nullopt;
}

bool FormatoDoArquivo::GrandeDemais(std::string_view erro) {
    // Works only on erro as it was given; a translated or reworded text no longer matches.
    return erro == k_Grande;
}

std::string FormatoDoArquivo::AvisoDoRecusado(std::string_view erro) {
    return "Esse arquivo não serve: " + KelsaIdioma::FalhaDeArquivo(erro) + ".";
}

std::string FormatoDoArquivo::AvisoDoEscolhido(const std::string& erro) {
    // Size is a fault of the file, so it takes the same wording as a file its reader refused.
    if (GrandeDemais(erro)) return AvisoDoRecusado(erro);
    return "Não deu para abrir o arquivo: " + KelsaIdioma::FalhaDeArquivo(erro);
}

std::optional<FormatoDoArquivo::Lido> FormatoDoArquivo::Ler(const Tipo& tipo, const std::string& caminho,
                                                            const LerRegistro& registro, std::string& erro) {
    erro.clear();
    const auto recusar = [&](std::string_view texto) {
        erro = std::string(texto);
        return std::nullopt;
    };
    const ChosenFile::Read lido = ChosenFile::read(caminho, k_MaximoDoArquivo);
    switch (lido.refusal) {
    case ChosenFile::Refusal::None: break;
    case ChosenFile::Refusal::Missing: return recusar("o arquivo não existe");
    case ChosenFile::Refusal::NotAFile: return recusar(k_NaoEArquivo);
    case ChosenFile::Refusal::TooLarge: return recusar(k_Grande);
    case ChosenFile::Refusal::Unreadable:
        Log::warning("{}{}' nao abriu: {}", tipo.NaoAbriu, caminho, lido.error);
        return recusar(k_Estragado);
    }
    // A file too short for the 14-byte header and the checksum is reported as another kind of
    // file, not as a damaged one.
    if (static_cast<std::int64_t>(lido.bytes.size()) < k_MenorArquivo) return recusar(tipo.NaoEDoTipo);
    return Ler(tipo, lido.bytes, registro, erro, caminho);
}

std::optional<FormatoDoArquivo::Lido> FormatoDoArquivo::Ler(const Tipo& tipo, std::span<const std::uint8_t> tudo,
                                                            const LerRegistro& registro, std::string& erro,
                                                            std::string_view onde) {
    erro.clear();
    const auto recusar = [&](std::string_view texto) {
        erro = std::string(texto);
        return std::nullopt;
    };
    // The length is tested first so that the signature comparison and the checksum offsets below
    // stay inside the bytes.
    if (tudo.size() < k_MenorArquivo || !std::equal(tipo.Assinatura.begin(), tipo.Assinatura.end(), tudo.begin()))
        return recusar(tipo.NaoEDoTipo);
    try {
        const size_t corpo = tudo.size() - 4;
        const std::uint32_t soma = std::uint32_t(tudo[corpo]) | std::uint32_t(tudo[corpo + 1]) << 8 |
                                   std::uint32_t(tudo[corpo + 2]) << 16 | std::uint32_t(tudo[corpo + 3]) << 24;
        // Runs before any field is parsed, so a cut or altered file gets this text and not one
        // about a strange field. The version test comes later, so a newer format must keep the
        // signature and the final checksum for its own message to show.
        if (soma != Soma(tudo, corpo)) return recusar("o arquivo chegou incompleto ou estragado");

        Lido lido;
        lido.Tamanho = static_cast<std::int64_t>(tudo.size());
        // Leaves out the signature and the checksum, so no field can run into the latter. In a
        // 100-byte file corpo is 96 and the reader gets the 92 bytes from 4 to 95.
        Leitor leitor(tudo.subspan(4, corpo - 4));
        if (leitor.Byte() >= 2) return recusar("o arquivo é de uma versão mais nova do jogo: atualize o jogo");
        const std::uint8_t sinais = leitor.Byte();
        const std::int32_t guardado = leitor.Inteiro();
        const std::int32_t plano = leitor.Inteiro();
        if (guardado < 2 || guardado > tipo.MaximoDoTexto || plano < 2 || plano > tipo.MaximoDoTexto)
            return recusar(k_Estragado);
        if (leitor.Resta() < static_cast<size_t>(guardado)) return recusar(k_Estragado);
        const std::span<const std::uint8_t> texto = leitor.Pedaco(static_cast<size_t>(guardado));
        // Only this bit is looked at; the other flag bits are ignored.
        if (sinais & k_TextoComprimido) {
            const std::optional<Bytes> aberto = Descomprimir(texto, plano, tipo.AvisaSemCompressao);
            if (!aberto) return recusar(k_Estragado);
            lido.Texto.assign(aberto->begin(), aberto->end());
        } else {
            lido.Texto.assign(texto.begin(), texto.end());
        }
        // Called before the pictures are read, so an unusable record costs no picture copies. A
        // later check can still refuse the file, so what registro stored counts only once Ler
        // returns a value.
        if (!registro(lido.Texto)) return recusar(tipo.SemVeiculo);

        const std::int32_t quantas = leitor.Inteiro();
        if (quantas < 0 || quantas > tipo.MaximoDeImagens) return recusar(k_Estragado);
        for (std::int32_t i = 0; i < quantas; ++i) {
            std::string id = leitor.Texto();
            const std::int32_t n = leitor.Inteiro();
            if (n < 1 || n > k_MaximoDaImagem) return recusar(k_ImagemEstragada);
            if (leitor.Resta() < static_cast<size_t>(n)) return recusar(k_Estragado);
            const std::span<const std::uint8_t> bytes = leitor.Pedaco(static_cast<size_t>(n));
            int largura = 0, altura = 0;
            // A picture that is not wanted, has no readable size or is over 4096 on a side is
            // dropped without refusing the file. Its bytes have been consumed already, so the next
            // entry still starts in the right place.
            if (!(tipo.Guarda ? tipo.Guarda(id) : EhImportada(id)) || !Lados(bytes, largura, altura) ||
                largura > k_LadoMaximo || altura > k_LadoMaximo)
                continue;
            // Copies the bytes, so the result does not depend on tudo. If an id comes twice, the
            // later picture wins.
            lido.Imagens.Por(std::move(id), Bytes(bytes.begin(), bytes.end()));
        }
        return lido;
    } catch (const std::exception& e) {
        // Also reached when registro throws, so the kind's own parsing errors end as a damaged
        // file.
        if (tipo.QuebrouAoLer.empty())
            Log::warning("{}{}' nao abriu: {}", tipo.NaoAbriu, onde, e.what());
        else
            Log::warning("{}{}", tipo.QuebrouAoLer, e.what());
        return recusar(k_Estragado);
    }
}

} // namespace KelsaVadarez
