/*
 * Keeps helmet paints: lists the ones a model can wear, loads them as textures, imports pictures
 * as PNG files in a folder per model, and deletes them. A paint is known by a text id: empty for
 * the model's own, one prefix plus an index for a catalogue texture, another prefix plus a file
 * name for an imported picture. Imports end in Guardar, which reduces, encodes, looks for a
 * duplicate and writes the paint with its thumbnail. Textura and Miniatura load on demand into two
 * caches keyed by model and id, which Esquecer and Liberar empty. A file deleted outside Apagar
 * stays in those caches until one of the two runs.
 */
#include "game/character/outfit/PinturasDoCapacete.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCompression.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/images/SeletorDeImagem.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace KelsaPersonagem {
namespace {

using KelsaVadarez::ArquivosDoAparelho;

// The model is part of the key because file names are unique only within one model's folder.
std::string Chave(std::string_view modelo, std::string_view pintura) {
    return std::string(modelo) + "/" + std::string(pintura);
}

// Cuts the prefix by length without looking at it, so the id must have passed EhImportada first;
// substr throws on an id shorter than the prefix.
std::string NomeDoArquivo(std::string_view pintura) {
    return std::string(pintura.substr(PinturasDoCapacete::k_Importada.size()));
}

// Fits the longer side to lado, keeps the proportions and never enlarges: 2000x1000 with lado 500
// gives a factor of 0.25 and 500x250. The floor of 1 matters for slivers: 4000x2 at the same lado
// would round to a height of 0.
Image Reduzida(const Image& imagem, int lado) {
    const int m = std::max(imagem.width(), imagem.height());
    if (lado >= m) return imagem;
    const double fator = static_cast<double>(lado) / m;
    return imagem.resized(std::max(1, math::roundToInt(fator * imagem.width())),
                          std::max(1, math::roundToInt(fator * imagem.height())));
}

// Failures become exceptions here and in GravarPng, so that Guardar can leave them to its callers'
// catch blocks.
std::vector<uint8_t> Png(const Image& imagem) {
    Result<std::vector<uint8_t>> png = imagem.encodePng();
    if (!png) throw std::runtime_error(png.error());
    return std::move(*png);
}

void GravarPng(const std::string& caminho, std::span<const uint8_t> png) {
    if (const Status escrito = Files::writeBytes(caminho, png); !escrito) throw std::runtime_error(escrito.error());
}

// The model's paint stored with these very bytes: the same picture imported again is the one he has.
std::optional<std::string> JaGuardada(std::string_view modelo, std::span<const uint8_t> png) {
    for (const std::string& caminho : Files::list(PinturasDoCapacete::Pasta(modelo))) {
        const std::string nome = Files::nameOf(caminho);
        // Thumbnails lie in the same folder as the paints and must not be taken for paints.
        if (!text::endsWithIgnoreCase(nome, ".png") || text::endsWithIgnoreCase(nome, PinturasDoCapacete::k_ExtMini))
            continue;
        // Comparing sizes first spares reading whole files that cannot match. A file whose size
        // cannot be read counts as different.
        if (const Result<int64_t> tamanho = Files::size(caminho); !tamanho || *tamanho != std::ssize(png)) continue;
        const Result<std::vector<uint8_t>> bytes = Files::readBytes(caminho);
        if (bytes && std::ranges::equal(*bytes, png)) return std::string(PinturasDoCapacete::k_Importada) + nome;
    }
    return std::nullopt;
}

} // namespace

bool PinturasDoCapacete::PodeImportar() {
    return KelsaVadarez::SeletorDeImagem::Disponivel();
}

// An empty model gives the folder above all the models' folders.
std::string PinturasDoCapacete::Pasta(std::string_view modelo) {
    const std::string todas = Files::dataPath("KelsaCapacetes/Jogo");
    return modelo.empty() ? todas : Files::join(todas, modelo);
}

bool PinturasDoCapacete::EhImportada(std::string_view pintura) {
    return pintura.starts_with(k_Importada);
}

// Index 0 and below give the empty id, so the first catalogue texture and "no paint chosen" are
// one and the same choice.
std::string PinturasDoCapacete::DoJogo(int indice) {
    return indice < 1 ? std::string() : std::string(k_DoJogo) + std::to_string(indice);
}

// The reverse of DoJogo, with 0 for whatever is not a catalogue id. The digits must run to the
// end: a suffix of "2x" stops early and gives 0, a number too big for int fails to parse and gives
// 0, and "-1" parses but is raised to 0.
int PinturasDoCapacete::IndiceDoJogo(std::string_view pintura) {
    if (!pintura.starts_with(k_DoJogo)) return 0;
    const std::string_view resto = pintura.substr(k_DoJogo.size());
    int indice = 0;
    const auto [fim, erro] = std::from_chars(resto.data(), resto.data() + resto.size(), indice);
    if (erro != std::errc() || fim != resto.data() + resto.size() || resto.empty()) return 0;
    return std::max(indice, 0);
}

// Only an imported id leads to a paint file; another id is joined to the folder as it stands, so
// callers test EhImportada first.
std::string PinturasDoCapacete::Arquivo(std::string_view modelo, std::string_view pintura) {
    return Files::join(Pasta(modelo), EhImportada(pintura) ? NomeDoArquivo(pintura) : std::string(pintura));
}

std::vector<std::string> PinturasDoCapacete::Lista(const ModeloDeCapacete* modelo) {
    std::vector<std::string> lista;
    if (!modelo) return lista;
    // A model without textures still lists one entry, the empty id. With three textures the list
    // opens with the empty id, then indices 1 and 2.
    const int n = std::max<int>(1, static_cast<int>(modelo->Texturas.size()));
    for (int i = 0; i < n; ++i) lista.push_back(DoJogo(i));
    const std::string pasta = Pasta(modelo->Id);
    if (!Files::folderExists(pasta)) return lista;
    std::vector<std::string> arquivos;
    if (const Status listado = Files::list(pasta, arquivos); !listado) {
        Log::warning("[Capacete] nao deu para listar as pinturas importadas: {}", listado.error());
        return lista;
    }
    std::vector<std::pair<int64_t, std::string>> achados;
    for (const std::string& caminho : arquivos) {
        const std::string nome = Files::nameOf(caminho);
        if (!text::endsWithIgnoreCase(nome, ".png") || text::endsWithIgnoreCase(nome, k_ExtMini)) continue;
        const Result<int64_t> quando = Files::modifiedTicks(caminho);
        // A file whose time cannot be read gets 0 and so sorts ahead of the dated ones instead of
        // dropping out of the list.
        achados.emplace_back(quando ? *quando : 0, nome);
    }
    // Oldest first; the names carry the time too, which breaks ties.
    std::sort(achados.begin(), achados.end());
    for (const auto& [quando, nome] : achados) lista.push_back(std::string(k_Importada) + nome);
    return lista;
}

bool PinturasDoCapacete::Existe(const ModeloDeCapacete* modelo, std::string_view pintura) {
    if (!modelo) return false;
    if (pintura.empty()) return true;
    // Asks the disk and not the cache, so a paint whose file is gone stops existing even while its
    // texture is loaded.
    if (EhImportada(pintura)) return Files::exists(Arquivo(modelo->Id, pintura));
    // Only an id the list names: "orig:-1", "orig:01" or rubbish read as the model's own, and are stored as none.
    const int indice = IndiceDoJogo(pintura);
    // The id is parsed and written back, and passes only if it comes out unchanged: a suffix of
    // "01" reads as 1, is written as "1" and fails. The index must also be in range: with three
    // textures 2 passes and 3 does not.
    return pintura == DoJogo(indice) && indice < static_cast<int>(modelo->Texturas.size());
}

// Falls back to the empty id without touching the stored choice, so the paint is worn again if its
// file comes back.
std::string PinturasDoCapacete::PinturaEmUso(DonoDoCapacete dono, const ModeloDeCapacete& modelo) {
    std::string pintura = CatalogoDeCapacetes::PinturaDe(dono, modelo.Id);
    if (Existe(&modelo, pintura)) return pintura;
    // Asked for at every helmet built: a stored paint of none there is, or whose file is gone, is told once.
    static Static<std::set<std::string>> avisadas;
    // The second member of insert's result is true only the first time a key goes in, which is
    // what limits the warning to one for each model and paint.
    if ((*avisadas).insert(Chave(modelo.Id, pintura)).second)
        Log::warning("[Capacete] a pintura guardada de {} ('{}') nao existe: fica a pintura do modelo", modelo.Id,
                     pintura.substr(0, 60));
    return {};
}

// Null means that there is no texture to show: a catalogue index out of range, or an imported file
// that is missing, unreadable or damaged.
Asset<Texture> PinturasDoCapacete::Textura(const ModeloDeCapacete& modelo, std::string_view pintura) {
    if (!EhImportada(pintura)) {
        // The empty id reads as index 0, the model's first texture.
        const int indice = IndiceDoJogo(pintura);
        return indice < static_cast<int>(modelo.Texturas.size()) ? modelo.Texturas[static_cast<size_t>(indice)]
                                                                 : nullptr;
    }
    const std::string chave = Chave(modelo.Id, pintura);
    // A damaged file is kept as null, so that it is warned of once and not read again at every helmet built.
    if (const auto achada = (*s_Carregadas).find(chave); achada != (*s_Carregadas).end()) return achada->second;
    const std::string caminho = Arquivo(modelo.Id, pintura);
    // Neither a missing file nor a failed read is cached, so the next call tries the disk again;
    // only a failed decode is remembered.
    if (!Files::exists(caminho)) return nullptr;
    const Result<std::vector<uint8_t>> bytes = Files::readBytes(caminho);
    if (!bytes) {
        Log::warning("[Capacete] a pintura '{}' nao abriu: {}", caminho, bytes.error());
        return nullptr;
    }
    Result<Image> imagem = Image::decode(*bytes);
    if (!imagem) {
        Log::warning("[Capacete] a pintura '{}' esta danificada ({}): o capacete fica com a pintura do modelo", caminho,
                     imagem.error());
        (*s_Carregadas)[chave] = nullptr;
        return nullptr;
    }
    TextureOptions opcoes;
    opcoes.wrap = TextureWrap::Repeat;
    opcoes.mipmaps = true;
    opcoes.keepPixels = false;
    // The shell is opaque: blocks with their levels hold an imported paint in a sixth of its pixels' room, and the
    // file on disk stays the picture the player chose.
    Asset<Texture> textura = TextureCompression::compressWithLevels(*imagem, opcoes);
    // The image is moved from only here, once compression has given nothing and no longer needs
    // the pixels.
    if (!textura) textura = Texture::create(std::move(*imagem), opcoes);
    textura->setName("Pintura " + Files::nameOf(caminho));
    (*s_Carregadas)[chave] = textura;
    return textura;
}

Asset<Texture> PinturasDoCapacete::Miniatura(const ModeloDeCapacete& modelo, std::string_view pintura) {
    // Catalogue paints have no thumbnail file, so their full texture stands in.
    if (!EhImportada(pintura)) return Textura(modelo, pintura);
    const std::string chave = Chave(modelo.Id, pintura);
    if (const auto achada = (*s_Miniaturas).find(chave); achada != (*s_Miniaturas).end()) return achada->second;
    const std::string caminho = Arquivo(modelo.Id, pintura) + std::string(k_ExtMini);
    if (!Files::exists(caminho)) return nullptr;
    const Result<std::vector<uint8_t>> bytes = Files::readBytes(caminho);
    // A failed read is folded into the decode result, so unlike in Textura both failures are
    // cached as null and warned of once.
    Result<Image> imagem = bytes ? Image::decode(*bytes) : Result<Image>(Failure{bytes.error()});
    if (!imagem) {
        Log::warning("[Capacete] a miniatura '{}' nao abriu ({}): a lista mostra a pintura sem ela", caminho,
                     imagem.error());
        (*s_Miniaturas)[chave] = nullptr;
        return nullptr;
    }
    Asset<Texture> textura =
        Texture::create(std::move(*imagem), {TextureFilter::Bilinear, TextureWrap::Clamp, false, false});
    textura->setName("Miniatura " + Files::nameOf(Arquivo(modelo.Id, pintura)));
    (*s_Miniaturas)[chave] = textura;
    return textura;
}

void PinturasDoCapacete::Importar(std::string modelo, AoImportar fim) {
    KelsaVadarez::SeletorDeImagem::Escolher(
        [modelo = std::move(modelo), fim = std::move(fim)](std::optional<std::string> caminho, std::string erro) {
            // No path means no picture to store; the picker's own error text is passed on as it
            // came.
            if (!caminho) {
                if (fim) fim(std::nullopt, erro, false);
                return;
            }
            std::optional<std::string> pintura;
            bool jaTinha = false;
            // Guardar fails in two ways: a refused picture returns nothing and fills erro, while a
            // failed read, encode or write throws. Both reach fim as no paint plus a text.
            try {
                pintura = Guardar(modelo, *caminho, erro, &jaTinha);
            } catch (const std::exception& e) {
                erro = e.what();
                pintura.reset();
            }
            // Runs after success and failure alike, and only once Guardar has finished reading the
            // file.
            ApagarTemporaria(*caminho);
            Resources::unloadUnused();
            if (fim) fim(pintura, pintura ? std::string() : erro, pintura && jaTinha);
        });
}

std::optional<std::string> PinturasDoCapacete::GuardarBytes(std::string_view modelo, std::span<const uint8_t> bytes,
                                                            std::string& erro) {
    erro.clear();
    if (modelo.empty() || bytes.size() < 8) {
        erro = "imagem vazia";
        return std::nullopt;
    }
    // Guardar reads from a path, so the bytes pass through a file in the cache folder, which is
    // removed below whether the paint was stored, refused or threw.
    const std::string temporario = Files::cachePath(ArquivosDoAparelho::NomeDeCopia(".bin"));
    std::optional<std::string> pintura;
    try {
        if (const Status escrito = Files::writeBytes(temporario, bytes); !escrito)
            throw std::runtime_error(escrito.error());
        pintura = Guardar(modelo, temporario, erro);
    } catch (const std::exception& e) {
        erro = e.what();
        pintura.reset();
    }
    Files::remove(temporario);
    return pintura;
}

// Returns the id of the stored paint, or nothing with erro filled when the picture is too big or
// does not decode. Throws when reading, encoding or writing fails, so callers need a catch.
std::optional<std::string> PinturasDoCapacete::Guardar(std::string_view modelo, const std::string& origem,
                                                       std::string& erro, bool* jaTinha) {
    erro.clear();
    if (jaTinha) *jaTinha = false;
    const Result<std::vector<uint8_t>> bytes = Files::readBytes(origem);
    if (!bytes) throw std::runtime_error(bytes.error());
    if (std::optional<std::string> grande = KelsaVadarez::ImagensDaVadarez::GrandeDemais(*bytes)) {
        erro = std::move(*grande);
        return std::nullopt;
    }
    const Result<Image> imagem = Image::decode(*bytes);
    if (!imagem) {
        erro = KelsaVadarez::ImagensDaVadarez::NaoAbriu(*bytes, imagem.error());
        return std::nullopt;
    }
    // The duplicate check compares these reduced, encoded bytes, not the source file's, since they
    // are what the folder holds.
    const std::vector<uint8_t> pintura = Png(Reduzida(*imagem, k_Lado));
    if (std::optional<std::string> guardada = JaGuardada(modelo, pintura)) {
        if (jaTinha) *jaTinha = true;
        return guardada;
    }
    const std::string pasta = Pasta(modelo);
    if (const Status criada = Files::createFolder(pasta); !criada) throw std::runtime_error(criada.error());
    const std::string carimbo = DateTime::localNow().format("yyyyMMdd_HHmmss_fff");
    // Two imports within one millisecond must not share a file.
    std::string nome = "pintura_" + carimbo + ".png";
    // Counting starts at 2 because the plain name is the first: a second import with the same
    // stamp ends in _2, a third in _3.
    for (int n = 2; Files::exists(Files::join(pasta, nome)); ++n) nome = fmt::format("pintura_{}_{}.png", carimbo, n);
    const std::string caminho = Files::join(pasta, nome);
    GravarPng(caminho, pintura);
    try {
        // The suffix goes after the whole file name, ".png" included; Miniatura and Apagar build
        // the same path and must change with it. The thumbnail is reduced from the decoded source,
        // not from the already reduced paint.
        GravarPng(caminho + std::string(k_ExtMini), Png(Reduzida(*imagem, k_Miniatura)));
    } catch (...) {
        // A paint without its thumbnail would list with a blank tile: leave neither.
        Files::remove(caminho);
        throw;
    }
    return std::string(k_Importada) + nome;
}

// Gives the stored PNG as it lies on disk, already reduced to k_Lado, not the file the player
// picked. Catalogue paints give nothing.
std::optional<std::vector<uint8_t>> PinturasDoCapacete::BytesDaPintura(std::string_view modelo,
                                                                       std::string_view pintura) {
    if (!EhImportada(pintura)) return std::nullopt;
    const std::string caminho = Arquivo(modelo, pintura);
    if (!Files::exists(caminho)) return std::nullopt;
    Result<std::vector<uint8_t>> bytes = Files::readBytes(caminho);
    if (!bytes) {
        Log::warning("[Capacete] nao li a pintura '{}' para exportar: {}", caminho, bytes.error());
        return std::nullopt;
    }
    return std::move(*bytes);
}

bool PinturasDoCapacete::Apagar(std::string_view modelo, std::string_view pintura) {
    if (!EhImportada(pintura)) return false;
    const std::string caminho = Arquivo(modelo, pintura);
    for (const std::string& arquivo : {caminho, caminho + std::string(k_ExtMini)}) {
        // A file already gone counts as deleted, so calling again after a partial failure can
        // still finish the job.
        if (!Files::exists(arquivo)) continue;
        if (const Status apagado = Files::remove(arquivo); !apagado) {
            Log::warning("[Capacete] nao apagou '{}': {}", arquivo, apagado.error());
            return false;
        }
    }
    // Textura and Miniatura look in the caches before the disk, so without this they would go on
    // returning the deleted paint.
    Esquecer(modelo, pintura);
    // Both owners may wear the same paint; whoever does goes back to the model's own.
    for (const DonoDoCapacete dono : {DonoDoCapacete::Piloto, DonoDoCapacete::Parceiro})
        if (CatalogoDeCapacetes::PinturaDe(dono, modelo) == pintura)
            CatalogoDeCapacetes::EscolherPintura(dono, modelo, "");
    return true;
}

// Drops remembered failures too, so the next request reads the file again.
void PinturasDoCapacete::Esquecer(std::string_view modelo, std::string_view pintura) {
    const std::string chave = Chave(modelo, pintura);
    (*s_Carregadas).erase(chave);
    (*s_Miniaturas).erase(chave);
}

void PinturasDoCapacete::Liberar(const Asset<Texture>& manter) {
    // The test for a null manter comes first because damaged paints are cached as null and would
    // otherwise compare equal to it and be kept.
    std::erase_if(*s_Carregadas, [&](const auto& par) { return !(manter && par.second == manter); });
    (*s_Miniaturas).clear();
}

// May return the very texture it was given, still larger than lado: when it is small enough
// already, when there are no graphics, or when reading back fails. Otherwise 1024x512 with lado
// 256 becomes 256x128.
Asset<Texture> PinturasDoCapacete::Reduzir(const Asset<Texture>& textura, int lado) {
    if (!textura) return textura;
    const int m = std::max(textura->width(), textura->height());
    if (lado >= m) return textura;
    const double fator = static_cast<double>(lado) / m;
    const int largura = std::max(1, math::roundToInt(fator * textura->width()));
    const int altura = std::max(1, math::roundToInt(fator * textura->height()));
    if (!textura->image().empty())
        return Texture::create(textura->image().resized(largura, altura),
                               {TextureFilter::Bilinear, TextureWrap::Clamp, false});
    // With no pixels held in memory, the picture is drawn into a small render target and read back
    // from there.
    if (!Graphics::available()) return textura;
    const Asset<RenderTexture> alvo = RenderTexture::create(largura, altura);
    Graphics::blit(*textura, *alvo);
    Result<Image> lida = alvo->read();
    if (!lida) return textura;
    return Texture::create(std::move(*lida), {TextureFilter::Bilinear, TextureWrap::Clamp, false});
}

// Deletes only a file that has the import prefix and also lies in the cache folder, so a picture
// picked straight from the player's own folders is left alone.
void PinturasDoCapacete::ApagarTemporaria(const std::string& caminho) {
    if (!Files::nameOf(caminho).starts_with("importar_")) return;
    if (!ArquivosDoAparelho::DentroDe(caminho, Files::cacheFolder())) return;
    if (Files::exists(caminho)) Files::remove(caminho);
}

} // namespace KelsaPersonagem
