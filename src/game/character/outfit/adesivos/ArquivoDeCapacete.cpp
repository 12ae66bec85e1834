/*
 * Turns one helmet's paint and stickers into a file that carries its own pictures, and brings such
 * a file back onto an owner's helmet. Going out, Montar gathers a package and Gravar writes it;
 * coming in, Importar runs Ler, finds the model, stores the pictures and only then changes the
 * owner's choices. The package holds a text record and a set of images keyed by id, and the two
 * have to agree, which Limpar enforces after reading. The container itself is handled by
 * FormatoDoArquivo, steered by k_Tipo.
 */
#include "game/character/outfit/ArquivoDeCapacete.h"

#include "engine/core/DateTime.h"
#include "game/character/outfit/AdesivosDoCapacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/PinturasDoCapacete.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <map>
#include <stdexcept>

namespace KelsaPersonagem {

using KelsaVadarez::FormatoDoArquivo;
using KelsaVadarez::ImagensDaVadarez;

namespace {

// Accepts the one fixed key of the paint or an id that begins with "imp:"; every other id is
// refused.
bool Guarda(std::string_view id) {
    return id == ArquivoDeCapacete::ChaveDaPintura || id.starts_with("imp:");
}

} // namespace

// Gravar and Ler both pass this same description, so the signature and the limits cannot differ
// between writing and reading. NaoGravou and NaoAbriu end inside an open quote, so more text has
// to follow them.
const FormatoDoArquivo::Tipo ArquivoDeCapacete::k_Tipo{
    .Assinatura = k_Assinatura,
    .MaximoDoTexto = k_MaximoDoTexto,
    .MaximoDeImagens = k_MaximoDeImagens,
    .CriaAPasta = false,
    .AvisaSemCompressao = false,
    .NaoEDoTipo = "não é um arquivo de capacete",
    .SemVeiculo = "o arquivo não diz de que capacete ele é",
    .NaoGravou = "[Capacete] nao gravou o arquivo '",
    .NaoAbriu = "[Capacete] o arquivo '",
    .Guarda = Guarda,
};

// The keys here must stay the same as those Ler looks up. The picture bytes are not in this text;
// they travel in the package's Imagens.
std::string CustomizacaoDoCapacete::Texto() const {
    Json valor = Json::object();
    valor.add("Versao", Versao);
    valor.add("Capacete", Capacete);
    valor.add("NomeDoCapacete", NomeDoCapacete);
    valor.add("Data", Data);
    valor.add("Pintura", Pintura);
    valor.add("Adesivos", KelsaVadarez::adesivos::Escrever(Adesivos));
    return valor.write();
}

std::optional<PacoteDeCapacete> ArquivoDeCapacete::Montar(const ModeloDeCapacete* modelo, std::string_view pintura,
                                                          const KelsaVadarez::ListaDeAdesivos& adesivos) {
    if (!modelo) return std::nullopt;
    PacoteDeCapacete pacote;
    CustomizacaoDoCapacete& dados = pacote.Dados;
    dados.Capacete = modelo->Id;
    // A model without a name is recorded under its id, so the file still has something to show
    // where the helmet is unknown.
    dados.NomeDoCapacete = modelo->Nome.empty() ? modelo->Id : modelo->Nome;
    dados.Data = DateTime::localNow().format("yyyy-MM-dd");
    dados.Pintura = std::string(pintura);
    // An imported paint keeps its id in the text, but its bytes go in under ChaveDaPintura; the
    // reader sees the imported id and looks for that key. With missing, empty or too large bytes
    // the paint is blanked and the export goes on without it.
    if (PinturasDoCapacete::EhImportada(dados.Pintura)) {
        std::optional<std::vector<std::uint8_t>> bytes = PinturasDoCapacete::BytesDaPintura(modelo->Id, dados.Pintura);
        if (bytes && !bytes->empty() && bytes->size() <= static_cast<size_t>(k_MaximoDaImagem))
            pacote.Imagens.Por(std::string(ChaveDaPintura), std::move(*bytes));
        else
            dados.Pintura.clear();
    }
    for (const auto& adesivo : adesivos)
        if (adesivo && adesivo->Valido()) dados.Adesivos.push_back(adesivo->Copia());
    // The predicate does work as well as choose: Embutir adds the picture to the package. A
    // sticker whose imported picture could not be added is dropped, so the text does not name an
    // imported picture that the file lacks.
    std::erase_if(dados.Adesivos, [&](const auto& adesivo) {
        return ImagensDaVadarez::EhImportada(adesivo->Imagem) && !Embutir(pacote, adesivo->Imagem);
    });
    return pacote;
}

bool ArquivoDeCapacete::Embutir(PacoteDeCapacete& pacote, std::string_view id) {
    // Asked before the limit, so a second sticker with the same picture is accepted even when the
    // package is full, and the bytes are held once.
    if (pacote.Imagens.Tem(id)) return true;
    // The paint counts towards this limit too; Montar puts it in first, so stickers cannot take
    // its place.
    if (pacote.Imagens.Quantas() >= k_MaximoDeImagens) return false;
    std::optional<std::vector<std::uint8_t>> bytes = ImagensDaVadarez::BytesParaExportar(id);
    if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(k_MaximoDaImagem)) return false;
    pacote.Imagens.Por(std::string(id), std::move(*bytes));
    return true;
}

std::string ArquivoDeCapacete::NomeDoArquivo(std::string_view nome) {
    return FormatoDoArquivo::NomeLimpo(nome, "Capacete") + " capacete.nq2capacete";
}

bool ArquivoDeCapacete::Gravar(PacoteDeCapacete& pacote, const std::string& caminho, std::string& erro) {
    return FormatoDoArquivo::Gravar(k_Tipo, pacote.Dados.Texto(), pacote.Imagens, caminho, pacote.Tamanho, erro);
}

std::optional<PacoteDeCapacete> ArquivoDeCapacete::Ler(const std::string& caminho, std::string& erro) {
    PacoteDeCapacete pacote;
    // Fills the package while FormatoDoArquivo::Ler runs. It refuses in two ways: malformed JSON
    // throws with the parser's message, while a value that is not an object, or one that names no
    // helmet, returns false.
    const auto registro = [&](std::string_view texto) {
        const Result<Json> valor = Json::parse(texto);
        if (!valor) throw std::runtime_error(valor.error());
        if (!valor->isObject()) return false;
        CustomizacaoDoCapacete& dados = pacote.Dados;
        dados.Versao = (*valor)["Versao"].asInt(1);
        dados.Capacete = (*valor)["Capacete"].asString();
        dados.NomeDoCapacete = (*valor)["NomeDoCapacete"].asString();
        dados.Data = (*valor)["Data"].asString();
        dados.Pintura = (*valor)["Pintura"].asString();
        if (const Json* adesivos = valor->find("Adesivos"); adesivos && adesivos->isArray())
            dados.Adesivos = KelsaVadarez::adesivos::Ler(*adesivos);
        return !dados.Capacete.empty();
    };
    std::optional<FormatoDoArquivo::Lido> lido = FormatoDoArquivo::Ler(k_Tipo, caminho, registro, erro);
    // Whatever the callback had already filled in is thrown away with the local package.
    if (!lido) return std::nullopt;
    pacote.Imagens = std::move(lido->Imagens);
    pacote.Tamanho = lido->Tamanho;
    // Must come after the images are moved in: with Imagens still empty, every sticker and any
    // imported paint would be dropped as lacking its picture.
    Limpar(pacote);
    return pacote;
}

void ArquivoDeCapacete::Limpar(PacoteDeCapacete& pacote) {
    CustomizacaoDoCapacete& dados = pacote.Dados;
    if (PinturasDoCapacete::EhImportada(dados.Pintura) && !pacote.Imagens.Tem(ChaveDaPintura)) {
        dados.Pintura.clear();
        // Remembered apart from the blanked id, so that PinturaDoPacote can tell a paint that was
        // lost from a file that simply has none.
        pacote.PinturaDeFora = true;
    }
    std::erase_if(dados.Adesivos, [&](const auto& adesivo) {
        // Null and invalid entries go uncounted; only a valid sticker without its picture adds to
        // AdesivosDeFora, which ends up in the message to the player.
        if (!adesivo || !adesivo->Valido()) return true;
        if (pacote.Imagens.Tem(adesivo->Imagem)) return false;
        ++pacote.AdesivosDeFora;
        return true;
    });
    // Cut after the erase, so entries that were dropped do not use up places. The ones cut are the
    // last in the list, and they are not counted as left out.
    if (dados.Adesivos.size() > static_cast<size_t>(AdesivosDoCapacete::k_Maximo))
        dados.Adesivos.resize(AdesivosDoCapacete::k_Maximo);
    for (const auto& adesivo : dados.Adesivos) AdesivosDoCapacete::Ajeitar(*adesivo);
}

std::optional<std::vector<std::uint8_t>> ArquivoDeCapacete::Comprimir(std::span<const std::uint8_t> bytes) {
    return FormatoDoArquivo::Comprimir(bytes, false);
}

std::optional<std::vector<std::uint8_t>> ArquivoDeCapacete::Descomprimir(std::span<const std::uint8_t> bytes,
                                                                         std::int32_t tamanho) {
    return FormatoDoArquivo::Descomprimir(bytes, tamanho, false);
}

bool ArquivoDeCapacete::Lados(std::span<const std::uint8_t> bytes, int& largura, int& altura) {
    return FormatoDoArquivo::Lados(bytes, largura, altura);
}

std::uint32_t ArquivoDeCapacete::Soma(std::span<const std::uint8_t> bytes, std::size_t n) {
    return FormatoDoArquivo::Soma(bytes, n);
}

// Falls back to the id for a file that carries no helmet name; Ler has already refused one with no
// id.
std::string ArquivoDeCapacete::NaoExisteAqui(const PacoteDeCapacete& pacote) {
    const CustomizacaoDoCapacete& dados = pacote.Dados;
    return "ESTE ARQUIVO É DO CAPACETE " + (dados.NomeDoCapacete.empty() ? dados.Capacete : dados.NomeDoCapacete) +
           ", QUE NÃO EXISTE AQUI";
}

// Returns the paint id the owner should end up with. A paint that is not imported passes through
// by id, an imported one is turned into an id stored here, and guardada is the answer when the
// file's paint was lost.
std::string ArquivoDeCapacete::PinturaDoPacote(const PacoteDeCapacete& pacote, const ModeloDeCapacete& modelo,
                                               std::string_view guardada, bool* deFora) {
    bool ficouDeFora = pacote.PinturaDeFora;
    std::string pintura = pacote.Dados.Pintura;
    if (PinturasDoCapacete::EhImportada(pintura)) {
        pintura.clear();
        // Counts as left out until its bytes are found; storing them can still fail below and set
        // this again.
        ficouDeFora = true;
        if (const auto* bytes = pacote.Imagens.Achar(ChaveDaPintura)) {
            std::string falha;
            ficouDeFora = false;
            // The paint he already wears is not stored a second time.
            if (PinturasDoCapacete::EhImportada(guardada) &&
                PinturasDoCapacete::BytesDaPintura(modelo.Id, guardada) == *bytes)
                pintura = guardada;
            else if (const auto nova = PinturasDoCapacete::GuardarBytes(modelo.Id, *bytes, falha))
                pintura = *nova;
            else {
                Log::warning("[Capacete] a pintura do arquivo nao entrou: {}", falha);
                ficouDeFora = true;
            }
        }
    }
    // A paint he did not get changes nothing: his own stays.
    if (ficouDeFora) pintura = std::string(guardada);
    if (deFora) *deFora = ficouDeFora;
    // Runs on every path, the kept paint included, so an id that this model does not have comes
    // back as empty.
    if (!PinturasDoCapacete::Existe(&modelo, pintura)) pintura.clear();
    return pintura;
}

KelsaVadarez::ListaDeAdesivos ArquivoDeCapacete::AdesivosDoPacote(const PacoteDeCapacete& pacote, int* deFora) {
    // Pictures are stored by their content, so one that is already here comes back under its own id.
    KelsaVadarez::ListaDeAdesivos adesivos;
    // Starts from what Limpar dropped, so the total covers both the reading and the storing.
    int naoAbriram = pacote.AdesivosDeFora;
    // Maps a picture's id in the file to its id here, so each picture is stored at most once. An
    // empty value means it failed, and that is remembered as well: three stickers sharing one bad
    // picture make one attempt and add three to the count.
    std::map<std::string, std::string, std::less<>> guardadas;
    for (const auto& adesivo : pacote.Dados.Adesivos) {
        if (!adesivo) continue;
        auto [lugar, nova] = guardadas.try_emplace(adesivo->Imagem);
        if (nova)
            if (const auto* bytes = pacote.Imagens.Achar(adesivo->Imagem)) {
                std::string falha;
                lugar->second =
                    ImagensDaVadarez::GuardarBytes(*bytes, falha, ImagensDaVadarez::SecaoCapacete, false).value_or("");
            }
        if (lugar->second.empty()) {
            ++naoAbriram;
            continue;
        }
        // The package is const and its stickers keep the file's ids; only the copy gets the local
        // one.
        auto copia = adesivo->Copia();
        copia->Imagem = lugar->second;
        adesivos.push_back(std::move(copia));
        if (static_cast<int>(adesivos.size()) == AdesivosDoCapacete::k_Maximo) break;
    }
    if (deFora) *deFora = naoAbriram;
    return adesivos;
}

// Gives an empty string when nothing was left out. With the paint and 2 stickers it gives "A
// PINTURA E 2 ADESIVOS, QUE NÃO ABRIRAM"; one item alone needs the singular verb, hence the
// separate texts.
std::string ArquivoDeCapacete::SemOQue(bool pintura, int adesivos) {
    if (adesivos <= 0) return pintura ? "A PINTURA, QUE NÃO ABRIU" : "";
    if (adesivos == 1) return pintura ? "A PINTURA E 1 ADESIVO, QUE NÃO ABRIRAM" : "1 ADESIVO, QUE NÃO ABRIU";
    return pintura ? fmt::format("A PINTURA E {0} ADESIVOS, QUE NÃO ABRIRAM", adesivos)
                   : fmt::format("{0} ADESIVOS, QUE NÃO ABRIRAM", adesivos);
}

// Returns false with erro set when the file cannot be read, the helmet is unknown here or nothing
// would change. The owner's choices are untouched in all three cases, though pictures may already
// have been stored by the last one. Pieces that did not open do not fail the import; they are
// named in deFora.
bool ArquivoDeCapacete::Importar(const std::string& caminho, DonoDoCapacete dono, std::string& erro,
                                 std::string* deFora) {
    const std::optional<PacoteDeCapacete> pacote = Ler(caminho, erro);
    if (!pacote) return false;
    const CatalogoDeCapacetes* catalogo = CatalogoDeCapacetes::Carregar();
    const ModeloDeCapacete* modelo = catalogo ? catalogo->Achar(pacote->Dados.Capacete) : nullptr;
    if (!modelo) {
        erro = NaoExisteAqui(*pacote);
        return false;
    }
    bool pinturaDeFora = false;
    int adesivosDeFora = 0;
    const std::string pintura =
        PinturaDoPacote(*pacote, *modelo, CatalogoDeCapacetes::PinturaDe(dono, modelo->Id), &pinturaDeFora);
    const KelsaVadarez::ListaDeAdesivos adesivos = AdesivosDoPacote(*pacote, &adesivosDeFora);
    if (deFora) *deFora = SemOQue(pinturaDeFora, adesivosDeFora);

    // Nothing changes only if the helmet, its paint and its stickers all match. The stickers are
    // compared as JSON because the lists hold pointers, which would differ even for equal
    // stickers.
    if (CatalogoDeCapacetes::EscolhidoDe(dono) == modelo &&
        pintura == CatalogoDeCapacetes::PinturaDe(dono, modelo->Id) &&
        AdesivosDoCapacete::Json(adesivos) == AdesivosDoCapacete::Json(AdesivosDoCapacete::Ler(dono, modelo->Id))) {
        erro = "o arquivo não muda nada no capacete";
        return false;
    }
    // Stickers and paint are written before the helmet is chosen, so both are in place when the
    // choice is made.
    AdesivosDoCapacete::Gravar(dono, modelo->Id, adesivos);
    CatalogoDeCapacetes::EscolherPintura(dono, modelo->Id, pintura);
    CatalogoDeCapacetes::Escolher(dono, modelo->Id);
    erro.clear();
    return true;
}

} // namespace KelsaPersonagem
