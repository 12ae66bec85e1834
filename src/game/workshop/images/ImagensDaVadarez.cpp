/*
 * Turns a picked picture or bytes from a shared file into files in one folder, and turns picture
 * ids into textures. An import is read, measured, decoded, shrunk, turned upright and encoded; the
 * hash of the encoded bytes becomes its name, so the same result is stored once per section. Next
 * to the main file may lie a thumbnail and a smaller sticker copy, both found by adding a suffix
 * to its name. Loads go through Pedir, which answers from the texture cache, joins a load already
 * running for that key, or starts a coroutine that decodes on a worker and then answers the
 * waiters. Liberar later drops the cached textures that no vehicle names and no one else holds.
 */
#include "game/workshop/ImagensDaVadarez.h"

#include "engine/core/Jobs.h"
#include "engine/core/Text.h"
#include "engine/platform/ChosenFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/images/SeletorDeImagem.h"
#include "game/workshop/parts/PecasDaMoto.h"
#include "game/workshop/share/ArquivosDoAparelho.h"
#include "game/workshop/share/FormatoDoArquivo.h"

#include <cmath>

namespace KelsaVadarez {

namespace {

// Added to the whole file name, extension included: "x.png" has the thumbnail "x.png.mini.jpg".
// LimparSobras cuts it off again to find the owner.
constexpr std::string_view k_Mini = ".mini.jpg";
constexpr int k_QualidadeJpeg = 92;
constexpr int k_QualidadeDaMiniatura = 85;
// Shared by the check on the header and the refusal of the decoder, so the player reads the same
// words whichever finds it.
constexpr std::string_view k_GrandeDemais = "Imagem grande demais: use uma de até 16384 pixels.";

/// Runs the store's loads on an object that outlives scene changes.
class Corrotinas : public Behaviour {};

using Espera = std::vector<ImagensDaVadarez::AoCarregar>;

Static<Asset<IndiceDeImagensDaMoto>> s_Indice;
// Remembers the attempt, not the success: an index that did not load is not searched for again
// until NoBoot.
Static<bool> s_ProcurouOIndice;
// Keyed by ChaveDoAdesivo for stickers and by the plain id for the rest, so one imported picture
// can have two entries of different sizes.
Static<std::map<std::string, Asset<Texture>, std::less<>>> s_Carregadas;
// A key present here means that its load is running. Responder takes it out, and until then
// further requests only queue.
Static<std::map<std::string, Espera, std::less<>>> s_Esperando;
Static<std::map<std::string, Asset<Texture>, std::less<>>> s_Miniaturas;
Static<Ref<Corrotinas>> s_Corrotinas;
// True while a release is scheduled, so that many requests end in one pass.
Static<bool> s_LiberarPedido;

// Creates the runner at the first load and keeps it. LiberarDepois looks at s_Corrotinas directly,
// because a release alone is no reason to create it.
Ref<Corrotinas> Rodador() {
    if (!*s_Corrotinas) {
        const Ref<SceneObject> objeto = SceneObject::create("Imagens da Vadarez (sistema)");
        objeto->keepAcrossScenes();
        // The menu's screens load and release pictures too: switched off there, it would stop both.
        KelsaUI::VoltarAoMenu::ManterNoMenu(objeto);
        s_Corrotinas = objeto->add<Corrotinas>();
    }
    return *s_Corrotinas;
}

using Bytes = ImagensDaVadarez::Bytes;

bool EhJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// JPEG has no alpha channel, so png has to be true for a picture whose transparency must survive.
Result<Bytes> Codificar(const Image& imagem, bool png) {
    return png ? imagem.encodePng() : imagem.encodeJpeg(k_QualidadeJpeg);
}

// Lower case because SecaoDoArquivo reads it back that way. Without a section there is no
// separator either, and DaSecao then counts the file as both paint and sticker.
std::string Prefixo(std::string_view secao) {
    return secao.empty() ? std::string() : text::lower(secao) + std::string(ImagensDaVadarez::k_SeparadorDaSecao);
}

/// Thumbnails: white under what is clear, small and rough.
Result<Bytes> MiniaturaDe(const Image& imagem, bool png) {
    // Reduzir returns an image of its own, so the flattening below never touches the caller's
    // picture, which may be encoded separately.
    Image mini = ImagensDaVadarez::Reduzir(imagem, ImagensDaVadarez::k_Miniatura);
    if (png) ImagensDaVadarez::AchatarNoBranco(mini);
    return mini.encodeJpeg(k_QualidadeDaMiniatura);
}

/// What a worker decodes for a load.
struct Decodificacao {
    // Held through a shared pointer by the worker and by the waiting routine, so it outlives
    // whichever ends first. The routine reads Imagem only once the task is done.
    std::string Caminho;
    Result<Image> Imagem = Failure{"not decoded yet"};
};

Task Decodificar(const std::shared_ptr<Decodificacao>& pedido) {
    return Jobs::run([pedido] {
        const Result<Bytes> bytes = Files::readBytes(pedido->Caminho);
        if (!bytes) {
            pedido->Imagem = Failure{bytes.error()};
            return;
        }
        // The sides are read from the header before decoding, so an oversized picture is refused
        // before memory is taken for its pixels.
        if (const std::optional<std::string> grande = ImagensDaVadarez::GrandeDemais(*bytes)) {
            pedido->Imagem = Failure{*grande};
            return;
        }
        pedido->Imagem = Image::decode(*bytes);
    });
}

Asset<Texture> TexturaDe(Image imagem, std::string nome, TextureFilter filtro) {
    TextureOptions opcoes;
    opcoes.filter = filtro;
    // With wrapping, filtering would mix the opposite edge of the picture into its border.
    opcoes.wrap = TextureWrap::Clamp;
    opcoes.mipmaps = true;
    opcoes.keepPixels = false;
    Asset<Texture> textura = Texture::create(std::move(imagem), opcoes);
    textura->setName(std::move(nome));
    return textura;
}

// Ends the load of a key and hands the texture, or null on failure, to each waiter in the order of
// the requests.
void Responder(const std::string& chave, const Asset<Texture>& textura) {
    Espera espera;
    if (const auto achada = s_Esperando.find(chave); achada != s_Esperando.end()) {
        // The list leaves the map before any callback runs. A callback may ask for the same key
        // again: after a success it finds the cache, after a failure it starts a new load instead
        // of joining one that has ended.
        espera = std::move(achada->second);
        s_Esperando.erase(achada);
    }
    for (const ImagensDaVadarez::AoCarregar& fim : espera) {
        if (!fim) continue;
        // One caller that throws must not keep the remaining ones from getting their answer.
        try {
            fim(textura);
        } catch (const std::exception& e) {
            Log::error("[Vadarez] quem pediu a imagem '{}' falhou: {}", chave, e.what());
        }
    }
}

// Both start a frame later, so that every request of that frame joins the one load, whatever it finds.
Routine CarregarAgora(std::string id) {
    co_await nextFrame();
    Asset<Texture> textura;
    // Catalogue ids are the prefix followed by a resource path. The rest must resolve to a file of
    // the import folder, or textura stays null.
    if (id.starts_with(ImagensDaVadarez::k_DoCatalogo)) {
        const auto carga = Resources::loadAsync<Texture>(id.substr(ImagensDaVadarez::k_DoCatalogo.size()));
        co_await carga;
        textura = carga->result;
    } else if (const std::string caminho = ImagensDaVadarez::CaminhoDaImportada(id);
               !caminho.empty() && Files::exists(caminho)) {
        const auto pedido = std::make_shared<Decodificacao>(Decodificacao{caminho});
        // Only reading and decoding happen on the worker. The texture is created back in the
        // routine, after the task is done.
        const Task tarefa = Decodificar(pedido);
        while (!tarefa.isDone()) co_await nextFrame();
        if (!pedido->Imagem) {
            Log::warning("[Vadarez] a imagem '{}' nao abriu: {}", caminho, pedido->Imagem.error());
        } else {
            try {
                textura = TexturaDe(std::move(*pedido->Imagem), "Vadarez: " + Files::nameOf(caminho),
                                    TextureFilter::Trilinear);
            } catch (const std::exception& e) {
                Log::warning("[Vadarez] ajuste da imagem '{}': {}", caminho, e.what());
            }
        }
    }
    if (!textura)
        Log::warning("[Vadarez] a imagem '{}' nao existe mais: a peca fica sem ela.", id);
    else
        (*s_Carregadas)[id] = textura;
    // Reached on failure too, with null: a key left in s_Esperando would make later requests wait
    // for a load that has already ended.
    Responder(id, textura);
}

// Same course as CarregarAgora, but it prefers the smaller sticker copy and stores under chave, so
// the full-size texture of the same picture keeps its own entry.
Routine CarregarAdesivoAgora(std::string id, std::string chave) {
    co_await nextFrame();
    Asset<Texture> textura;
    const std::string principal = ImagensDaVadarez::CaminhoDaImportada(id);
    const std::string copia = principal.empty() ? std::string() : ImagensDaVadarez::ArquivoDoAdesivo(principal);
    // The main file stands in when the copy is missing, which is normal for a picture no larger
    // than k_LadoDoAdesivo: Guardar writes no copy for those.
    const std::string caminho = !copia.empty() && Files::exists(copia) ? copia : principal;
    if (!caminho.empty() && Files::exists(caminho)) {
        const auto pedido = std::make_shared<Decodificacao>(Decodificacao{caminho});
        const Task tarefa = Decodificar(pedido);
        while (!tarefa.isDone()) co_await nextFrame();
        if (!pedido->Imagem) {
            Log::warning("[Vadarez] o adesivo '{}' nao abriu: {}", caminho, pedido->Imagem.error());
        } else {
            try {
                const std::string nome = Files::nameOf(caminho);
                const Image& bruta = *pedido->Imagem;
                // A large picture whose copy is missing: this load writes the copy for the next ones.
                if (std::max(bruta.width(), bruta.height()) > ImagensDaVadarez::k_LadoDoAdesivo)
                    textura = ImagensDaVadarez::TexturaDeAdesivo(bruta, nome, caminho == principal ? copia : "");
                else
                    textura = TexturaDe(std::move(*pedido->Imagem), "Adesivo: " + nome, TextureFilter::Trilinear);
            } catch (const std::exception& e) {
                Log::warning("[Vadarez] ajuste do adesivo '{}': {}", caminho, e.what());
            }
        }
    }
    if (!textura)
        Log::warning("[Vadarez] a imagem do adesivo '{}' nao existe mais: o adesivo fica escondido.", id);
    else
        (*s_Carregadas)[chave] = textura;
    Responder(chave, textura);
}

/// Answers from the cache, joins a load in flight, or starts one.
void Pedir(const std::string& chave, ImagensDaVadarez::AoCarregar fim, const std::function<Routine()>& carga) {
    // An entry holding null does not count as loaded and leads to a new load. On a hit the
    // callback runs at once, before this returns, so callers must be ready for both an immediate
    // and a late answer.
    if (const auto achada = s_Carregadas.find(chave); achada != s_Carregadas.end() && achada->second) {
        if (fim) fim(achada->second);
        return;
    }
    // carga is not called here: the running load answers this callback together with the others.
    if (const auto esperando = s_Esperando.find(chave); esperando != s_Esperando.end()) {
        esperando->second.push_back(std::move(fim));
        return;
    }
    (*s_Esperando)[chave].push_back(std::move(fim));
    // The callback is queued before the routine starts, so the entry that Responder looks for
    // exists whenever the load ends.
    Rodador()->startRoutine(carga());
}

Routine LiberarNoProximoQuadro() {
    // Cleared however the routine ends, so that one stopped on the way never holds back the next release.
    const Finally livre([] { s_LiberarPedido = false; });
    co_await nextFrame();
    // The mark goes down before the release, so a LiberarDepois called from here on schedules a
    // pass of its own instead of counting on this one.
    s_LiberarPedido = false;
    ImagensDaVadarez::Liberar();
}

// An imported picture gets a prefixed key because its sticker texture may be a reduced version.
// Other ids stay as they are and share the texture loaded by Carregar.
std::string ChaveDoAdesivo(std::string_view id) {
    return ImagensDaVadarez::EhImportada(id) ? std::string(ImagensDaVadarez::k_DeAdesivo) + std::string(id)
                                             : std::string(id);
}

// Collects the same keys that CarregarAdesivo stores under. With plain ids, Liberar would take an
// imported sticker in use for an unused one.
void UsadasPor(const ListaDeAdesivos& adesivos, std::set<std::string, std::less<>>& usadas) {
    for (const auto& adesivo : adesivos)
        if (adesivo && !adesivo->Imagem.empty()) usadas.insert(ChaveDoAdesivo(adesivo->Imagem));
}

/// Rounds half to even, at least 1.
int Medida(double v) {
    // The floor matters for thin pictures: halving a height of 1 gives 0.5, which rounds to 0 and
    // is raised back to 1.
    return std::max(1, static_cast<int>(std::nearbyint(v)));
}

// Clamped after rounding, so a sum that drifts to 255.6 becomes 255 instead of wrapping to 0.
std::uint8_t Canal(double v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255));
}

} // namespace

void IndiceDeImagensDaMoto::Entrada::fields(JsonFields& field) {
    field("Nome", Nome);
    field("Caminho", Caminho);
    field("Moto", Moto);
    field("Molde", Molde);
}

// The folder and the catalogue.

int ImagensDaVadarez::LadoMaximo() {
    // A reading below 1 counts as unknown and gets the full side. So 4000 MB gives
    // k_LadoDoAdesivo, while 4500 MB or 0 gives k_Lado.
    const int memoria = Device::current().facts.memoryMb;
    return memoria >= 1 && memoria < 4500 ? k_LadoDoAdesivo : k_Lado;
}

std::string ImagensDaVadarez::Pasta() {
    return Files::dataPath("KelsaVadarez/Texturas");
}

bool ImagensDaVadarez::PodeImportar() {
    return SeletorDeImagem::Disponivel();
}

Asset<IndiceDeImagensDaMoto> ImagensDaVadarez::Indice() {
    if (!*s_ProcurouOIndice) {
        // Set before the load, so a failed attempt is not repeated by each listing.
        s_ProcurouOIndice = true;
        s_Indice = Resources::load<IndiceDeImagensDaMoto>(IndiceDeImagensDaMoto::NoResources);
    }
    return *s_Indice;
}

bool ImagensDaVadarez::EhImportada(std::string_view id) {
    return FormatoDoArquivo::EhImportada(id);
}

// Compares the path exactly, case included. Without the prefix or without an index the answer is
// false.
bool ImagensDaVadarez::ExisteNoCatalogo(std::string_view id) {
    if (!id.starts_with(k_DoCatalogo)) return false;
    const Asset<IndiceDeImagensDaMoto> indice = Indice();
    if (!indice) return false;
    const std::string_view caminho = id.substr(k_DoCatalogo.size());
    return std::ranges::any_of(indice->Imagens, [caminho](const auto& entrada) { return entrada.Caminho == caminho; });
}

// Listing.

std::vector<ImagemDaVadarez> ImagensDaVadarez::Lista(std::string_view moto, bool comMoldes,
                                                     std::optional<std::string_view> secao) {
    // Catalogue entries come first in index order, then the imported pictures, newest first.
    std::vector<ImagemDaVadarez> lista;
    if (const Asset<IndiceDeImagensDaMoto> indice = Indice())
        for (const IndiceDeImagensDaMoto::Entrada& entrada : indice->Imagens) {
            if (entrada.Caminho.empty()) continue;
            // An entry without a Moto fits every vehicle; otherwise the names are compared without
            // regard to case.
            if (!entrada.Moto.empty() && !text::equalsIgnoreCase(entrada.Moto, moto)) continue;
            if (entrada.Molde && !comMoldes) continue;
            lista.push_back({std::string(k_DoCatalogo) + entrada.Caminho, entrada.Nome, entrada.Molde, false});
        }
    std::vector<std::string> importadas = Importadas();
    // No section given keeps every imported picture, which differs from passing an empty one.
    if (secao) std::erase_if(importadas, [&](const std::string& nome) { return !DaSecao(nome, *secao); });
    // Counted after the section filter and numbered downwards: of three pictures, the newest is
    // listed first as 3 and the oldest last as 1. The number is a position, not an identity, so it
    // can change after an import or a deletion.
    const size_t n = importadas.size();
    for (size_t k = 0; k < n; ++k)
        lista.push_back({std::string(k_Importada) + importadas[k], fmt::format("Sua imagem {}", n - k), false, true});
    return lista;
}

// Deletes thumbnails and sticker copies whose main picture is gone. A failure is logged and the
// rest are still tried.
void ImagensDaVadarez::LimparSobras() {
    const std::string pasta = Pasta();
    for (const std::string& caminho : Files::list(pasta)) {
        const std::string nome = Files::nameOf(caminho);
        // A view into nome, valid only within this turn of the loop. It stays empty for main
        // pictures, and the check below then leaves those alone.
        std::string_view imagem;
        if (nome.ends_with(k_Mini))
            imagem = std::string_view(nome).substr(0, nome.size() - k_Mini.size());
        else if (const size_t copia = nome.find(k_SufixoDoAdesivo); copia != std::string::npos)
            imagem = std::string_view(nome).substr(0, copia);
        if (imagem.empty() || Files::exists(Files::join(pasta, imagem))) continue;
        if (const Status apagada = Files::remove(caminho); apagada)
            Log::info("[Vadarez] sobra apagada da pasta das imagens: {}", nome);
        else
            Log::warning("[Vadarez] nao apagou a sobra '{}': {}", nome, apagada.error());
    }
}

std::vector<std::string> ImagensDaVadarez::Importadas() {
    const std::string pasta = Pasta();
    // A folder that does not exist yet just means nothing was imported, so it gives an empty list
    // and no warning.
    if (!Files::folderExists(pasta)) return {};
    std::vector<std::string> caminhos;
    if (const Status lida = Files::list(pasta, caminhos); !lida)
        Log::warning("[Vadarez] nao deu para ler a pasta das imagens importadas: {}", lida.error());
    std::vector<std::pair<std::int64_t, std::string>> achadas;
    for (const std::string& caminho : caminhos) {
        std::string nome = Files::nameOf(caminho);
        const std::string minusculo = text::lower(nome);
        // Thumbnails and sticker copies end in .jpg or .png as well, so they must be dropped
        // before the extension test or they would be listed as pictures.
        if (minusculo.ends_with(k_Mini) || minusculo.ends_with(".tmp") || text::contains(minusculo, k_SufixoDoAdesivo))
            continue;
        if (!minusculo.ends_with(".png") && !minusculo.ends_with(".jpg")) continue;
        // Stored files are never rewritten, so their last write is when they came.
        achadas.emplace_back(Files::modifiedTicks(caminho).valueOr(0), std::move(nome));
    }
    // Newest first. Files of the same time keep the order of the listing, and one whose time
    // cannot be read counts as 0 and goes to the end.
    std::ranges::stable_sort(achadas, [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> nomes;
    for (auto& [quando, nome] : achadas) nomes.push_back(std::move(nome));
    return nomes;
}

std::string ImagensDaVadarez::SecaoDoArquivo(std::string_view nome) {
    // The section is what stands before the first separator. A name that begins with the
    // separator, or has none, belongs to no section.
    const size_t fim = nome.find(k_SeparadorDaSecao);
    return fim != std::string_view::npos && fim > 0 ? text::lower(nome.substr(0, fim)) : std::string();
}

bool ImagensDaVadarez::DaSecao(std::string_view nome, std::string_view secao) {
    const std::string propria = SecaoDoArquivo(nome);
    // The section read from the name is in lower case, so secao has to be passed in lower case to
    // match.
    if (!propria.empty()) return propria == secao;
    // Names without a prefix belong to paint and stickers alike, and to no other section.
    return secao == SecaoPintura || secao == SecaoAdesivo;
}

std::string ImagensDaVadarez::CaminhoDaImportada(std::string_view id) {
    if (!id.starts_with(k_Importada)) return {};
    // Only the last part of the name is kept and it must be a plain one, so the result lies
    // directly in Pasta(). An empty result means that the id names no imported picture, and
    // callers test for that.
    const std::string nome = Files::nameOf(id.substr(k_Importada.size()));
    if (nome.empty() || !Files::isPlainName(nome)) return {};
    return Files::join(Pasta(), nome);
}

// Repeats the extension at the end: "x.png" gives "x.png.adesivo.png". TexturaDeAdesivo reads that
// ending to choose the format, and the full name in front leads back to the owner.
std::string ImagensDaVadarez::ArquivoDoAdesivo(std::string_view caminho) {
    return std::string(caminho) + ".adesivo" + Files::extensionOf(caminho);
}

// Importing.

std::optional<std::string> ImagensDaVadarez::GrandeDemais(std::span<const std::uint8_t> bytes) {
    int largura = 0, altura = 0;
    // A header that does not tell the sides is no refusal: the decoder judges that picture later.
    if (!FormatoDoArquivo::Lados(bytes, largura, altura)) return std::nullopt;
    // Each side has its limit, and then the total of pixels has one too, since that total decides
    // the memory a decoded picture takes.
    if (largura > k_LadoDoArquivo || altura > k_LadoDoArquivo ||
        static_cast<std::int64_t>(largura) * altura > k_PixelsDoArquivo)
        return std::string(k_GrandeDemais);
    return std::nullopt;
}

// Turns each refusal into a message for the player. erro is empty exactly when bytes are returned.
std::optional<Bytes> ImagensDaVadarez::LerEscolhida(const std::string& caminho, std::string& erro) {
    ChosenFile::Read lida = ChosenFile::read(caminho, k_BytesDoArquivo);
    switch (lida.refusal) {
    case ChosenFile::Refusal::None: erro.clear(); return std::move(lida.bytes);
    case ChosenFile::Refusal::Missing: erro = "o arquivo não existe"; break;
    // A pipe or a device named as a picture: its name is right, and only this says what is wrong.
    case ChosenFile::Refusal::NotAFile: erro = "isso não é um arquivo comum"; break;
    // Past what a picture of the largest sides would take: its bytes, not its pixels, are too many.
    case ChosenFile::Refusal::TooLarge: erro = "Arquivo grande demais: use uma imagem de até 256 MB."; break;
    case ChosenFile::Refusal::Unreadable:
        Log::warning("[Vadarez] a imagem escolhida '{}' nao abriu: {}", caminho, lida.error);
        erro = "o aparelho não deixou ler o arquivo";
        break;
    }
    return std::nullopt;
}

std::string ImagensDaVadarez::NaoAbriu(std::span<const std::uint8_t> bytes, std::string_view falha) {
    // A size the header did not tell is held to the same limits by the decoder itself.
    if (Image::refusedAsTooLarge(falha)) return std::string(k_GrandeDemais);
    // The first four bytes tell a damaged PNG from a file of another kind, which gets the message
    // about formats instead.
    constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
    if (EhJpeg(bytes) || (bytes.size() >= 4 && std::equal(std::begin(png), std::end(png), bytes.begin())))
        return "A imagem está estragada.";
    return "Só dá para usar imagem PNG ou JPG.";
}

// A picture that cannot be used returns nullopt with the reason in erro, while a failed encoding
// or write throws. Callers have to handle both, as GuardarBytes and Importar do.
std::optional<std::string> ImagensDaVadarez::Guardar(const std::string& caminho, std::string& erro,
                                                     std::string_view secao) {
    const std::optional<Bytes> lidos = LerEscolhida(caminho, erro);
    if (!lidos) return std::nullopt;
    const Bytes& bytes = *lidos;
    if (const std::optional<std::string> grande = GrandeDemais(bytes)) {
        erro = *grande;
        return std::nullopt;
    }
    Result<Image> decodificada = Image::decode(bytes);
    if (!decodificada) {
        erro = NaoAbriu(bytes, decodificada.error());
        return std::nullopt;
    }
    // Taken from the original bytes, because the decoded image is only pixels here. The turn is
    // then made in the pixels themselves before they are encoded.
    const int orientacao = OrientacaoDoExif(bytes);
    const bool jpeg = EhJpeg(bytes);
    // Shrunk before it is turned, so fewer pixels have to move. A turn at most swaps the sides, so
    // the longer one stays within the limit.
    Image imagem = Reduzir(*decodificada, LadoMaximo());
    if (orientacao > 1) imagem = Orientar(imagem, orientacao);

    // A JPEG cannot be transparent, so its pixels are not scanned. A PNG without transparency is
    // stored as JPEG.
    const bool png = !jpeg && TemTransparencia(imagem);
    // Done before the copy and the thumbnail are made, because shrinking mixes neighbouring pixels
    // and could draw the hidden colours into the visible edges.
    if (png) PreencherTransparente(imagem);
    const Result<Bytes> principal = Codificar(imagem, png);
    if (!principal) throw std::runtime_error(principal.error());
    std::optional<Bytes> adesivo;
    // A picture already within the sticker size needs no copy: its main file serves both uses.
    if (std::max(imagem.width(), imagem.height()) > k_LadoDoAdesivo) {
        const Result<Bytes> copia = Codificar(Reduzir(imagem, k_LadoDoAdesivo), png);
        if (!copia) throw std::runtime_error(copia.error());
        adesivo = std::move(*copia);
    }
    const Result<Bytes> mini = MiniaturaDe(imagem, png);
    if (!mini) throw std::runtime_error(mini.error());

    // The hash covers the encoded result, not the chosen file, so two sources that end in the same
    // bytes share one file within a section.
    const std::string nome = Prefixo(secao) + Resumo(*principal) + (png ? ".png" : ".jpg");
    const std::string alvo = Files::join(Pasta(), nome);
    if (const Status feita = Files::createFolder(Pasta()); !feita) throw std::runtime_error(feita.error());
    // The name comes from the content, so an existing file is taken as the same picture and left
    // untouched.
    if (!Files::exists(alvo)) {
        // The thumbnail first: a listed picture always has one.
        if (const Status feito = Gravar(alvo + std::string(k_Mini), *mini); !feito)
            throw std::runtime_error(feito.error());
        if (const Status feito = Gravar(alvo, *principal); !feito) {
            Files::remove(alvo + std::string(k_Mini)); // a thumbnail of nothing would stay for good
            throw std::runtime_error(feito.error());
        }
    }
    // Outside the block above, so a copy that is missing beside an existing main file is written
    // again.
    if (adesivo && !Files::exists(ArquivoDoAdesivo(alvo)))
        if (const Status feito = Gravar(ArquivoDoAdesivo(alvo), *adesivo); !feito)
            throw std::runtime_error(feito.error());
    return std::string(k_Importada) + nome;
}

std::optional<std::string> ImagensDaVadarez::GuardarBytes(std::span<const std::uint8_t> bytes, std::string& erro,
                                                          std::string_view secao, bool pronta) {
    erro.clear();
    // Too short to hold even the eight-byte signature of a PNG, so nothing is tried with it.
    if (bytes.size() < 8) {
        erro = "imagem vazia";
        return std::nullopt;
    }
    // The direct way returning nothing is not an error yet: the bytes then go through the full
    // import below.
    if (pronta)
        if (std::optional<std::string> id = GuardarPronta(bytes, secao)) return id;
    // Guardar reads from a path, so the bytes pass through a file in the cache, which is removed
    // after success and failure alike.
    const std::string temporario = Files::cachePath(ArquivosDoAparelho::NomeDeCopia(".bin"));
    std::optional<std::string> id;
    try {
        if (const Status escrito = Files::writeBytes(temporario, bytes); !escrito)
            throw std::runtime_error(escrito.error());
        id = Guardar(temporario, erro, secao);
    } catch (const std::exception& e) {
        // What Guardar throws ends here as a message, so the caller has only the empty result to
        // check.
        erro = e.what();
        id.reset();
    }
    Files::remove(temporario);
    return id;
}

// Stores the bytes exactly as received, without encoding them again, so no quality is lost and the
// same bytes lead to the same id in a section.
std::optional<std::string> ImagensDaVadarez::GuardarPronta(std::span<const std::uint8_t> bytes,
                                                           std::string_view secao) {
    try {
        int largura = 0, altura = 0;
        // Only a picture that needs no change qualifies: sides known from the header, within the
        // sticker size and upright. Otherwise the caller takes the full path.
        if (!FormatoDoArquivo::Lados(bytes, largura, altura) || std::max(largura, altura) > k_LadoDoAdesivo ||
            OrientacaoDoExif(bytes) > 1)
            return std::nullopt;
        // Decoded before it gets an id: a picture that does not open is refused here, never stored.
        Result<Image> imagem = Image::decode(bytes);
        if (!imagem) {
            Log::warning("[Vadarez] a imagem do arquivo nao abre: '{}' saiu.", Resumo(bytes));
            return std::nullopt;
        }
        const bool png = bytes[0] == 0x89;
        const std::string nome = Prefixo(secao) + Resumo(bytes) + (png ? ".png" : ".jpg");
        const std::string alvo = Files::join(Pasta(), nome);
        if (const Status feita = Files::createFolder(Pasta()); !feita) throw std::runtime_error(feita.error());
        if (!Files::exists(alvo))
            if (const Status feito = Gravar(alvo, bytes); !feito) throw std::runtime_error(feito.error());
        // The main file is in place by now, so a thumbnail that fails costs only a warning and the
        // id is still returned. Miniatura answers null for such a picture.
        const std::string mini = alvo + std::string(k_Mini);
        if (!Files::exists(mini)) {
            if (const Result<Bytes> miniatura = MiniaturaDe(*imagem, png); !miniatura)
                Log::warning("[Vadarez] miniatura de '{}': {}", alvo, miniatura.error());
            else if (const Status feito = Gravar(mini, *miniatura); !feito)
                Log::warning("[Vadarez] miniatura de '{}': {}", alvo, feito.error());
        }
        return std::string(k_Importada) + nome;
    } catch (const std::exception& e) {
        Log::warning("[Vadarez] imagem pronta do arquivo nao guardou direto ({}): vai pelo caminho completo.",
                     e.what());
        return std::nullopt;
    }
}

// The callback gets an id with an empty error, or an empty id with the reason.
void ImagensDaVadarez::Importar(AoImportar fim, std::string_view secao) {
    SeletorDeImagem::Escolher(
        [fim = std::move(fim), secao = std::string(secao)](std::optional<std::string> caminho, std::string erro) {
            if (!caminho) {
                if (fim) fim({}, erro);
                return;
            }
            std::optional<std::string> id;
            try {
                id = Guardar(*caminho, erro, secao);
            } catch (const std::exception& e) {
                erro = e.what();
            }
            // Removed whether the import worked or not, and before the callback, so an exception
            // thrown there cannot leave the temporary file behind.
            ApagarTemporaria(*caminho);
            // Called outside the try, so a fault in the callback is not reported as a failed
            // import.
            if (fim) fim(id.value_or(""), id ? std::string() : erro);
        });
}

// Deletes only a file that both carries the temporary prefix and lies in the cache folder. A
// picture chosen from anywhere else belongs to the player and stays.
void ImagensDaVadarez::ApagarTemporaria(const std::string& caminho) {
    if (!Files::nameOf(caminho).starts_with("importar_")) return;
    if (!ArquivosDoAparelho::DentroDe(caminho, Files::cacheFolder())) return;
    Files::remove(caminho);
}

Status ImagensDaVadarez::Gravar(const std::string& caminho, std::span<const std::uint8_t> bytes) {
    // Beside the target and renamed over it: a killed game leaves the old file or the new one, whole.
    return Files::writeBytes(caminho, bytes);
}

// Loading.

void ImagensDaVadarez::Carregar(std::string_view id, AoCarregar fim) {
    if (id.empty()) {
        if (fim) fim(nullptr);
        return;
    }
    // The routine runs after this call has returned, when the view may no longer be valid, so it
    // gets its own string.
    const std::string chave(id);
    Pedir(chave, std::move(fim), [chave] { return CarregarAgora(chave); });
}

void ImagensDaVadarez::CarregarAdesivo(std::string_view id, AoCarregar fim) {
    if (id.empty()) {
        if (fim) fim(nullptr);
        return;
    }
    // Catalogue stickers and paint share one texture.
    if (!EhImportada(id)) return Carregar(id, std::move(fim));
    const std::string chave = ChaveDoAdesivo(id);
    // The routine needs both: id leads to the file, chave to the cache entry and the waiters.
    Pedir(chave, std::move(fim), [chave, id = std::string(id)] { return CarregarAdesivoAgora(id, chave); });
}

// Only looks in the cache and starts no load, so null can also mean that the sticker was not
// requested yet.
Asset<Texture> ImagensDaVadarez::AdesivoPronto(std::string_view id) {
    if (id.empty()) return nullptr;
    const auto achada = s_Carregadas.find(ChaveDoAdesivo(id));
    return achada != s_Carregadas.end() ? achada->second : nullptr;
}

// Reads and decodes during the call, unlike the full pictures. Only a success is cached, so a
// missing thumbnail is looked for again at the next call.
Asset<Texture> ImagensDaVadarez::Miniatura(std::string_view id) {
    if (!EhImportada(id)) return nullptr;
    if (const auto achada = s_Miniaturas.find(id); achada != s_Miniaturas.end()) return achada->second;
    const std::string caminho = CaminhoDaImportada(id);
    if (caminho.empty()) return nullptr;
    const std::string mini = caminho + std::string(k_Mini);
    if (!Files::exists(mini)) return nullptr;
    const Result<Image> imagem = Image::load(mini);
    if (!imagem) {
        Log::warning("[Vadarez] miniatura de '{}': {}", mini, imagem.error());
        return nullptr;
    }
    TextureOptions opcoes;
    opcoes.filter = TextureFilter::Bilinear;
    opcoes.wrap = TextureWrap::Clamp;
    opcoes.mipmaps = false;
    opcoes.keepPixels = false;
    Asset<Texture> textura = Texture::create(*imagem, opcoes);
    textura->setName("Miniatura " + Files::nameOf(caminho));
    (*s_Miniaturas)[std::string(id)] = textura;
    return textura;
}

// First gathers the keys named by the records of motorcycles and cars, then drops cached textures
// outside that set which nobody else holds.
void ImagensDaVadarez::Liberar() {
    std::set<std::string, std::less<>> usadas;
    for (const Ref<PecasDaMoto>& moto : PecasDaMoto::Todas()) {
        if (!moto) continue;
        const ConfiguracaoDaMoto& config = moto->Config();
        // Parts are stored under their plain id, while stickers go through UsadasPor because their
        // keys differ.
        for (const auto& peca : config.Pecas)
            if (peca && !peca->Imagem.empty()) usadas.insert(peca->Imagem);
        UsadasPor(config.Adesivos, usadas);
    }
    for (const Ref<TuningDoCarro>& carro : TuningDoCarro::Todos())
        if (carro) UsadasPor(carro->Config.Adesivos, usadas);
    // Helmets, police skins and screens hold the same textures without a vehicle's record: whatever someone still
    // holds stays. The resources keep one hold of their own on a catalogue texture.
    std::erase_if(*s_Carregadas, [&](const auto& item) {
        const auto& [chave, textura] = item;
        if (usadas.contains(chave)) return false;
        if (!textura) return true;
        // The count held without any user: one for this cache, plus one by the resources for a
        // catalogue texture. A catalogue texture counted at 3 therefore has someone using it and
        // stays, and at 2 it goes.
        const int donos = chave.starts_with(k_DoCatalogo) ? 2 : 1;
        return textura->useCount() <= donos;
    });
}

void ImagensDaVadarez::LiberarDepois() {
    // A release already scheduled covers this request. Without a runner there is nothing to start
    // the routine on, and Pedir has started no load since NoBoot.
    if (*s_LiberarPedido || !*s_Corrotinas) return;
    // Marked only once it runs: a start refused would leave the mark, and no release would ever come again.
    s_LiberarPedido = static_cast<bool>((*s_Corrotinas)->startRoutine(LiberarNoProximoQuadro()));
}

// Counts textures, not pictures: one loaded both as paint and as a sticker counts twice.
int ImagensDaVadarez::ImportadasCarregadas() {
    return static_cast<int>(std::ranges::count_if(
        *s_Carregadas, [](const auto& item) { return item.second && !item.first.starts_with(k_DoCatalogo); }));
}

// Removes the main file first, then its thumbnail and sticker copy. The first failure ends it with
// false and leaves the caches as they were.
bool ImagensDaVadarez::Apagar(std::string_view id) {
    const std::string caminho = CaminhoDaImportada(id);
    if (caminho.empty()) return false;
    for (const std::string& arquivo : {caminho, caminho + std::string(k_Mini), ArquivoDoAdesivo(caminho)})
        if (const Status apagado = Files::remove(arquivo); !apagado) {
            Log::warning("[Vadarez] nao apagou '{}': {}", arquivo, apagado.error());
            return false;
        }
    // The same picture can be cached under the plain id, under the sticker key and as a thumbnail,
    // so all three entries go. Whoever still holds a texture keeps it.
    s_Carregadas.erase(std::string(id));
    s_Carregadas.erase(ChaveDoAdesivo(id));
    s_Miniaturas.erase(std::string(id));
    return true;
}

// Makes the sticker texture of a large picture and, when copia names a file that does not exist
// yet, also stores the reduced version there. An empty copia means there is nothing to store.
Asset<Texture> ImagensDaVadarez::TexturaDeAdesivo(const Image& bruta, std::string_view nome, const std::string& copia) {
    Image reduzida = Reduzir(bruta, k_LadoDoAdesivo);
    if (!copia.empty() && !Files::exists(copia)) {
        const Result<Bytes> bytes = Codificar(reduzida, text::endsWithIgnoreCase(copia, ".png"));
        const Status feito = bytes ? Gravar(copia, *bytes) : Status(Failure{bytes.error()});
        // A failed write costs only a warning: the texture comes from memory, and a later load can
        // try the copy again.
        if (!feito) Log::warning("[Vadarez] nao gravou a versao de adesivo '{}': {}", copia, feito.error());
    }
    return TexturaDe(std::move(reduzida), "Adesivo: " + std::string(nome), TextureFilter::Trilinear);
}

std::optional<Bytes> ImagensDaVadarez::BytesParaExportar(std::string_view id) {
    const std::string caminho = CaminhoDaImportada(id);
    if (caminho.empty()) return std::nullopt;
    const std::string copia = ArquivoDoAdesivo(caminho);
    // The sticker copy goes out when there is one. Reduzir made it no larger than k_LadoDoAdesivo,
    // so it meets the size limit that GuardarPronta sets on the receiving side.
    const std::string escolhido = Files::exists(copia) ? copia : caminho;
    if (!Files::exists(escolhido)) return std::nullopt;
    Result<Bytes> bytes = Files::readBytes(escolhido);
    if (!bytes) {
        Log::warning("[Vadarez] nao li a imagem '{}' para exportar: {}", escolhido, bytes.error());
        return std::nullopt;
    }
    return std::move(*bytes);
}

// The steps.

std::string ImagensDaVadarez::Resumo(std::span<const std::uint8_t> bytes) {
    // This is 64-bit FNV-1a: XOR with the byte first, then multiply, letting the product wrap.
    // Stored names depend on it, so another hash would no longer recognise pictures already in the
    // folder.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
    // Padded with zeros to 16 digits, so the names all have the same length.
    return fmt::format("{:016x}", hash);
}

// Walks the segments of a JPEG up to its Exif block and returns the orientation, 1 to 8. Anything
// missing, cut short or out of range gives 1, which means upright.
int ImagensDaVadarez::OrientacaoDoExif(std::span<const std::uint8_t> d) {
    if (d.size() < 7 || d[0] != 0xFF || d[1] != 0xD8) return 1;
    // Compares n with what is left instead of adding it to inicio, because that sum could wrap
    // around and pass.
    const auto dentro = [&](size_t inicio, size_t n) { return inicio <= d.size() && n <= d.size() - inicio; };
    size_t pos = 2;
    while (dentro(pos, 4) && d[pos] == 0xFF) {
        const std::uint8_t marca = d[pos + 1];
        // The data of a segment starts 4 bytes after its marker. The same marker also carries
        // other kinds of data, and a block without "Exif" is skipped like any other segment.
        if (marca == 0xE1 && dentro(pos + 4, 6) && std::equal(d.begin() + pos + 4, d.begin() + pos + 8, "Exif")) {
            // Four bytes of marker and length, then "Exif" and two zero bytes, make 10. Offsets
            // inside the block count from here.
            const size_t tiff = pos + 10;
            if (!dentro(tiff, 8)) return 1;
            // "II" means the low byte comes first; otherwise the high byte does. The bytes 01 00
            // read as 1 in the first case and 256 in the second.
            const bool intel = d[tiff] == 'I';
            const auto u16 = [&](size_t i) -> int { return intel ? d[i] | d[i + 1] << 8 : d[i] << 8 | d[i + 1]; };
            const auto u32 = [&](size_t i) -> std::uint32_t {
                return intel ? std::uint32_t(u16(i)) | std::uint32_t(u16(i + 2)) << 16
                             : std::uint32_t(u16(i)) << 16 | std::uint32_t(u16(i + 2));
            };
            const std::uint32_t diretorio = u32(tiff + 4);
            const size_t lista = tiff + diretorio;
            // The offset comes from the file, so it is checked before anything is read through it.
            if (diretorio > d.size() || !dentro(lista, 2)) return 1;
            const int entradas = u16(lista);
            for (int i = 0; i < entradas; ++i) {
                // After the two bytes of the count, each entry takes 12: tag 2, type 2, count 4,
                // value 4. That is why the value is read at entrada + 8.
                const size_t entrada = lista + 2 + 12 * static_cast<size_t>(i);
                if (!dentro(entrada, 12)) return 1;
                if (u16(entrada) != 0x0112) continue;
                const int valor = u16(entrada + 8);
                return valor >= 1 && valor <= 8 ? valor : 1;
            }
            return 1;
        }
        // The compressed picture starts after this marker, so no more headers are to be expected.
        if (marca == 0xDA) return 1;
        // The length is high byte first and includes its own two bytes but not the marker, hence
        // the 2. A segment at 2 with length 16 puts the next one at 20.
        pos += static_cast<size_t>(d[pos + 2] << 8 | d[pos + 3]) + 2;
        if (pos + 4 >= d.size()) return 1;
    }
    return 1;
}

// Goes over the result pixel by pixel and asks where each one comes from, so none is left unset.
// An orientation outside 2 to 8 copies the picture as it is.
Image ImagensDaVadarez::Orientar(const Image& imagem, int orientacao) {
    const int w = imagem.width(), h = imagem.height();
    // These four turn the picture on its side, so width and height change places.
    const bool deitada = orientacao >= 5 && orientacao <= 8;
    const int W = deitada ? h : w, H = deitada ? w : h;
    Image saida(W, H);
    // The tags count rows from the top; ours count them from the bottom.
    const auto de = [&](int x, int yDeCima) { return imagem.at(x, h - 1 - yDeCima); };
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            Color32 c;
            switch (orientacao) {
            case 2: c = de(w - 1 - X, Y); break;
            case 3: c = de(w - 1 - X, h - 1 - Y); break;
            case 4: c = de(X, h - 1 - Y); break;
            case 5: c = de(Y, X); break;
            // A quarter turn clockwise. For a 4 by 2 picture the result is 2 by 4, and its top
            // left pixel comes from de(0, 1), the bottom left of the source.
            case 6: c = de(Y, h - 1 - X); break;
            case 7: c = de(w - 1 - Y, h - 1 - X); break;
            case 8: c = de(w - 1 - Y, X); break;
            default: c = de(X, Y); break;
            }
            // X and Y count from the top here, so the row is flipped back to the image's own order
            // when written.
            saida.at(X, H - 1 - Y) = c;
        }
    return saida;
}

// Never enlarges. lado must be at least 1: Medida does not go below 1, so the loop would not end
// with less.
Image ImagensDaVadarez::Reduzir(const Image& imagem, int lado) {
    int w = imagem.width(), h = imagem.height();
    int maior = std::max(w, h);
    if (maior <= lado) return imagem;
    // Halving steps, then the last one to the side asked for: each step reads every pixel of the one before.
    Image atual = imagem;
    while (maior > lado) {
        // With lado 1000, a side of 3000 is halved to 1500. Half of that would fall below 1000, so
        // the last step scales by 1000/1500 and lands on 1000.
        const double escala = maior / 2 < lado ? static_cast<double>(lado) / maior : 0.5;
        w = Medida(w * escala);
        h = Medida(h * escala);
        atual = atual.resized(w, h);
        maior = std::max(w, h);
    }
    return atual;
}

bool ImagensDaVadarez::TemTransparencia(const Image& imagem) {
    // Alpha from 250 up counts as opaque, so a nearly solid picture is still stored as JPEG.
    return std::ranges::any_of(imagem.pixels(), [](Color32 c) { return c.a < 250; });
}

// Gives almost invisible pixels the colour of their visible surroundings and leaves their alpha
// alone. Otherwise filtering and shrinking would blend their hidden colour into the edges. It sums
// colours into ever coarser grids, then fills the gaps from coarse to fine.
void ImagensDaVadarez::PreencherTransparente(Image& imagem) {
    const int w = imagem.width(), h = imagem.height();
    if (w * h <= 1 || std::ranges::none_of(imagem.pixels(), [](Color32 c) { return c.a < 8; })) return;
    struct Nivel {
        int W, H;
        std::vector<std::array<float, 4>> Celulas; // a·r, a·g, a·b, a
        std::array<float, 4>& at(int x, int y) { return Celulas[static_cast<size_t>(y) * W + x]; }
    };
    std::vector<Nivel> niveis;
    {
        // Each cell covers 2 by 2 pixels. Rounding up gives the last column or row of an odd size
        // a cell too: a width of 5 makes 3.
        Nivel um{std::max(1, (w + 1) / 2), std::max(1, (h + 1) / 2), {}};
        um.Celulas.assign(static_cast<size_t>(um.W) * um.H, {0, 0, 0, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color32 c = imagem.at(x, y);
                const float a = c.a / 255.0f;
                auto& celula = um.at(x / 2, y / 2);
                // Weighted by alpha, so a clear pixel adds nothing of its colour.
                celula[0] += a * c.r;
                celula[1] += a * c.g;
                celula[2] += a * c.b;
                celula[3] += a;
            }
        niveis.push_back(std::move(um));
    }
    while (niveis.back().W > 1 || niveis.back().H > 1) {
        // Points into niveis, so it must not be used after the push_back below, which may move the
        // elements.
        Nivel& baixo = niveis.back();
        Nivel cima{std::max(1, (baixo.W + 1) / 2), std::max(1, (baixo.H + 1) / 2), {}};
        cima.Celulas.assign(static_cast<size_t>(cima.W) * cima.H, {0, 0, 0, 0});
        for (int y = 0; y < baixo.H; ++y)
            for (int x = 0; x < baixo.W; ++x)
                for (int k = 0; k < 4; ++k) cima.at(x / 2, y / 2)[k] += baixo.at(x, y)[k];
        niveis.push_back(std::move(cima));
    }
    // Starts just under the single top cell and goes down, so each parent is already filled when
    // its children take from it.
    for (int n = static_cast<int>(niveis.size()) - 2; n >= 0; --n) {
        Nivel& nivel = niveis[static_cast<size_t>(n)];
        Nivel& pai = niveis[static_cast<size_t>(n) + 1];
        for (int y = 0; y < nivel.H; ++y)
            for (int x = 0; x < nivel.W; ++x) {
                auto& celula = nivel.at(x, y);
                // These are sums, not means: a cell with the weight of at least one opaque pixel
                // has enough colour of its own.
                if (celula[3] >= 1) continue;
                const auto& deCima = pai.at(x / 2, y / 2);
                if (deCima[3] <= 0.000001f) continue;
                // The parent's mean colour fills only the missing weight: a cell with alpha 0.25
                // keeps its own share and takes 0.75 from the parent.
                for (int k = 0; k < 3; ++k) celula[k] += (1 - celula[3]) * deCima[k] / deCima[3];
                celula[3] = 1;
            }
    }
    Nivel& um = niveis.front();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32& c = imagem.at(x, y);
            if (c.a >= 8) continue;
            const auto& celula = um.at(x / 2, y / 2);
            // Reached with no weight only when the whole picture is fully clear. There is no
            // colour to spread then, and the pixels stay as they were.
            if (celula[3] <= 0.000001f) continue;
            c.r = Canal(celula[0] / celula[3]);
            c.g = Canal(celula[1] / celula[3]);
            c.b = Canal(celula[2] / celula[3]);
        }
}

// Mixes the colours with white according to alpha but leaves alpha itself as it is, so a second
// call would whiten them again. Black at alpha 128 becomes 127.
void ImagensDaVadarez::AchatarNoBranco(Image& imagem) {
    for (Color32& c : imagem.pixels()) {
        if (c.a >= 255) continue;
        const double a = c.a / 255.0;
        c.r = Canal((c.r - 255) * a + 255);
        c.g = Canal((c.g - 255) * a + 255);
        c.b = Canal((c.b - 255) * a + 255);
    }
}

// Puts the shared state back to its starting values. Callbacks still waiting are dropped without
// an answer, and the index is searched for again at its next use.
void ImagensDaVadarez::NoBoot() {
    s_Indice = nullptr;
    s_ProcurouOIndice = false;
    s_Carregadas.clear();
    s_Esperando.clear();
    s_Miniaturas.clear();
    s_Corrotinas = nullptr;
    s_LiberarPedido = false;
}

} // namespace KelsaVadarez
