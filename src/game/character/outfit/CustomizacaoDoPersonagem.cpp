/*
 * Keeps the player's outfit record and the pictures imported for it, side by side in one folder.
 * Salva reads and cleans the file once and then answers from s_Memoria; Gravar replaces the file,
 * then the memory, then deletes pictures the new record does not name. A picture from
 * GuardarTextura therefore has to be put in a record with DefinirTextura before the next
 * successful Gravar, or that call removes it. The end holds the rules for prints and the tables of
 * body islands they are placed on.
 */
#include "game/character/outfit/CustomizacaoDoPersonagem.h"

#include "engine/core/DateTime.h"
#include "engine/core/Hash.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/share/FormatoDoArquivo.h"

namespace KelsaPersonagem {
namespace {

using Registro = CustomizacaoDoPersonagem;

constexpr std::string_view k_Arquivo = "customizacao.json";
// Gravar writes this mark before the JSON, and Salva takes it off before parsing.
constexpr std::string_view k_MarcaUtf8 = "\xEF\xBB\xBF";
/// The pictures of the saved outfit already told missing, joined by "|".
constexpr std::string_view k_ChaveDasAvisadas = "KelsaPersonagem.Roupa.imagensPerdidas";

// lida is set once a read was tried, whatever came of it. An empty salva means no customised
// outfit, and falhou tells a failed read from a plain absence.
struct Memoria {
    bool lida = false;
    bool falhou = false;
    std::optional<Registro> salva;
};
Static<Memoria> s_Memoria;

// Colours as 0xRRGGBB without alpha; Paleta picks one of the three lists and C converts the
// entries.
constexpr std::uint32_t k_Roupas[] = {0xF4F4F4, 0x9E9E9E, 0x424242, 0x151515, 0xC62828, 0xE53935, 0xFF7043, 0xFFB300,
                                      0xFDD835, 0x7CB342, 0x2E7D32, 0x00897B, 0x00ACC1, 0x1E88E5, 0x1A237E, 0x5E35B1,
                                      0x8E24AA, 0xD81B60, 0xF48FB1, 0x8D6E63, 0x5D4037, 0xD7CCC8, 0x827717, 0x3E2723};
constexpr std::uint32_t k_Peles[] = {0xFFE0C4, 0xF2C9A6, 0xE0AC84, 0xC98E62, 0xA86E45, 0x8A5533, 0x6B3E24, 0x4A2A18};
constexpr std::uint32_t k_Cabelos[] = {0x0D0D0D, 0x2B1B10, 0x4E3220, 0x7A5233, 0xB58A55, 0xE3C27A, 0xF5F0E0,
                                       0x9E9E9E, 0xC62828, 0xFF7043, 0x1E88E5, 0x2E7D32, 0x8E24AA, 0xF48FB1};

// The position also serves as the sort order in DefinirTextura; -1 marks a piece that takes no
// picture.
int IndiceDaPeca(std::string_view peca) {
    for (size_t i = 0; i < Registro::PecasComTextura.size(); ++i)
        if (Registro::PecasComTextura[i] == peca) return int(i);
    return -1;
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// An HTML colour: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
bool CorHtml(std::string_view texto, Color& cor) {
    if (texto.size() < 2 || texto[0] != '#') return false;
    texto.remove_prefix(1);
    std::vector<int> d;
    for (const char c : texto) {
        const int v = ValorHex(c);
        if (v < 0) return false;
        d.push_back(v);
    }
    // Alpha starts at 255, so the forms without it are opaque.
    std::array<int, 4> canais{0, 0, 0, 255};
    if (d.size() == 3 || d.size() == 4) {
        // One digit stands for the same digit twice, and 17 times does that: F gives 255, and 8
        // gives 136, which is 0x88.
        for (size_t i = 0; i < d.size(); ++i) canais[i] = d[i] * 17;
    } else if (d.size() == 6 || d.size() == 8) {
        // Two digits for each channel: "#1E88E5" gives 1 * 16 + 14 = 30, then 136 and 229.
        for (size_t i = 0; i < d.size() / 2; ++i) canais[i] = d[2 * i] * 16 + d[2 * i + 1];
    } else {
        // Other lengths, such as five digits, are refused, and cor keeps the value it had.
        return false;
    }
    cor = Color(canais[0] / 255.f, canais[1] / 255.f, canais[2] / 255.f, canais[3] / 255.f);
    return true;
}

Status EscreverPorCima(const std::string& caminho, std::span<const std::uint8_t> bytes) {
    // A killed game leaves the old file or the new one whole: the temporary one is renamed over the target.
    const std::string temporario = caminho + ".tmp";
    // A failed write returns before the rename, so the target is not touched.
    if (Status escrito = Files::writeBytes(temporario, bytes); !escrito) return escrito;
    return Files::move(temporario, caminho);
}

} // namespace

// ---- The record.

void CustomizacaoDoPersonagem::fields(JsonFields& field) {
    // These names are the keys in the saved file, so renaming one loses what players stored under
    // it. Copia and Assinatura also go through this list: a member left out is neither saved nor
    // part of the signature.
    field("Versao", Versao);
    field("Moldes", Moldes);
    field("Personagem", Personagem);
    field("Data", Data);
    field("Cores", Cores);
    field("Pintura", Pintura);
    field("Estampas", Estampas);
    field("Texturas", Texturas);
}

// Only what changes the looks counts, not the version, date or character. A list of empty colour
// strings is still the original outfit.
bool CustomizacaoDoPersonagem::Original() const {
    if (!Pintura.empty()) return false;
    if (Estampas && !Estampas->empty()) return false;
    if (Texturas && !Texturas->empty()) return false;
    if (Cores)
        for (const std::string& cor : *Cores)
            if (!cor.empty()) return false;
    return true;
}

std::string CustomizacaoDoPersonagem::Json() const {
    return json::toValue(*this).write();
}

// Copied by way of JSON and then cleaned, so the copy can hold less than its source: colours,
// painting and prints come out empty.
CustomizacaoDoPersonagem CustomizacaoDoPersonagem::Copia() const {
    Registro copia;
    if (const Result<engine::Json> lido = engine::Json::parse(Json())) json::fromValue(*lido, copia);
    copia.Limpar();
    return copia;
}

// Leaves a record in one fixed shape: k_Pecas empty colours, no painting, no prints, and at most
// one picture for each piece, in PecasComTextura order. All three optionals are set afterwards,
// which is why Salva can read Texturas without a check.
void CustomizacaoDoPersonagem::Limpar() {
    // Records of mould 1 or lower, including the 0 that DeJson gives a file without the key, lose
    // their pictures and are then marked with the present mould.
    if (Moldes <= 1) {
        Texturas = std::vector<TexturaDaPeca>();
        Moldes = MoldesAtuais;
    }
    Personagem = std::string(Modelo);
    Pintura.clear();
    if (!Cores) Cores = std::vector<std::string>(k_Pecas);
    // A list read from a file may be shorter or longer than the number of pieces.
    Cores->resize(k_Pecas);
    for (std::string& cor : *Cores) cor.clear();
    if (!Estampas) Estampas = std::vector<EstampaNoCorpo>();
    Estampas->clear();

    std::vector<TexturaDaPeca> novas;
    // A copy, so that achada points at entries that stay put while the new list is built.
    const std::vector<TexturaDaPeca> antigas = Texturas ? *Texturas : std::vector<TexturaDaPeca>();
    for (const std::string_view id : PecasComTextura) {
        const TexturaDaPeca* achada = nullptr;
        // The loop runs to the end, so of two valid entries for one piece the later is kept.
        // Entries with an unknown piece or an invalid file name are dropped.
        for (const TexturaDaPeca& t : antigas)
            if (t.Peca == id && NomeDeTexturaValido(t.Arquivo)) achada = &t;
        if (achada) novas.push_back({std::string(id), achada->Arquivo});
    }
    Texturas = std::move(novas);
}

// Nullopt for text that does not parse or is not an object. The record comes back uncleaned, which
// lets Salva see whether cleaning changes it.
std::optional<CustomizacaoDoPersonagem> CustomizacaoDoPersonagem::DeJson(std::string_view json) {
    const Result<engine::Json> lido = engine::Json::parse(json);
    if (!lido || !lido->isObject()) return std::nullopt;
    Registro c;
    json::fromValue(*lido, c);
    // A file from before the moulds loses its pictures at the next cleaning.
    if (json.find("\"Moldes\"") == std::string_view::npos) c.Moldes = 0;
    return c;
}

std::string CustomizacaoDoPersonagem::Textura(std::string_view peca) const {
    if (!Texturas) return {};
    for (const TexturaDaPeca& t : *Texturas)
        if (t.Peca == peca) return t.Arquivo;
    return {};
}

// A piece outside PecasComTextura is ignored. The old picture goes first, so an empty or invalid
// file name just removes it.
void CustomizacaoDoPersonagem::DefinirTextura(std::string_view peca, std::string_view arquivo) {
    if (IndiceDaPeca(peca) < 0) return;
    if (!Texturas) Texturas = std::vector<TexturaDaPeca>();
    std::erase_if(*Texturas, [&](const TexturaDaPeca& t) { return t.Peca == peca; });
    if (NomeDeTexturaValido(arquivo)) Texturas->push_back({std::string(peca), std::string(arquivo)});
    // Kept in piece order, so the same pictures chosen in another order give the same JSON and the
    // same Assinatura.
    std::stable_sort(Texturas->begin(), Texturas->end(), [](const TexturaDaPeca& a, const TexturaDaPeca& b) {
        return IndiceDaPeca(a.Peca) < IndiceDaPeca(b.Peca);
    });
}

// cor is white whenever this returns false. Colours are stored without the "#": "FF8000" is read
// as red 1, green 128 / 255 and blue 0.
bool CustomizacaoDoPersonagem::Cor(int peca, Color& cor) const {
    cor = Color::white();
    if (peca < 0 || !Cores || peca >= std::ssize(*Cores) || (*Cores)[size_t(peca)].empty()) return false;
    Color lida;
    if (!CorHtml("#" + (*Cores)[size_t(peca)], lida)) return false;
    cor = lida;
    return true;
}

void CustomizacaoDoPersonagem::DefinirCor(int, const Color*) {
    if (!Cores) Cores = std::vector<std::string>(k_Pecas);
    Cores->resize(k_Pecas);
}

// Zero stands for no record. The hash covers the whole JSON, date included, so the same outfit
// saved on another day has another signature.
std::uint32_t CustomizacaoDoPersonagem::Assinatura(const CustomizacaoDoPersonagem* c) {
    if (!c) return 0;
    const std::string texto = c->Json();
    return fnv32({reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

std::vector<Color> CustomizacaoDoPersonagem::Paleta(int peca) {
    // Piece 5 takes the hair colours, 4 the skin tones, and any other number the clothes. The
    // spans give arrays of different lengths one type for the conditional.
    const std::span<const std::uint32_t> cores = peca == 5   ? std::span<const std::uint32_t>(k_Cabelos)
                                                 : peca == 4 ? std::span<const std::uint32_t>(k_Peles)
                                                             : std::span<const std::uint32_t>(k_Roupas);
    std::vector<Color> paleta;
    for (const std::uint32_t rgb : cores) paleta.push_back(C(rgb));
    return paleta;
}

// Bits above the lowest 24 are ignored and alpha is 1: 0x1E88E5 gives 30, 136 and 229, each over
// 255.
Color CustomizacaoDoPersonagem::C(std::uint32_t rgb) {
    return Color(float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, 1);
}

// ---- The saved record.

std::string CustomizacaoDoPersonagem::Pasta() {
    return Files::dataPath("KelsaPersonagem/Roupa");
}

std::string CustomizacaoDoPersonagem::Caminho() {
    return Files::join(Pasta(), k_Arquivo);
}

// The first call may also rewrite or remove the file and delete pictures, through Gravar. The
// pointer leads into s_Memoria, so it must not be kept across a Gravar or a Zerar.
const CustomizacaoDoPersonagem* CustomizacaoDoPersonagem::Salva() {
    Memoria& memoria = s_Memoria;
    if (memoria.lida) return memoria.salva ? &*memoria.salva : nullptr;
    // Set before the work starts, so a missing or broken file is not read again at each call;
    // Zerar makes it be read anew.
    memoria.lida = true;
    try {
        const std::string caminho = Caminho();
        if (!Files::exists(caminho)) return nullptr;
        const Result<std::string> texto = Files::readText(caminho);
        // Thrown to reach the catch below, which marks the failure and leaves no half-read record.
        if (!texto) throw std::runtime_error(texto.error());
        std::string_view json = *texto;
        if (json.starts_with(k_MarcaUtf8)) json.remove_prefix(k_MarcaUtf8.size());
        std::optional<Registro> lido = DeJson(json);
        if (!lido) {
            // The file stays, and so do its pictures: the player gets the original outfit for this run.
            memoria.falhou = true;
            Log::warning("[Roupa] nao li a customizacao do personagem: o arquivo nao e um registro valido.");
            return nullptr;
        }
        // The JSON from before cleaning is compared with the one after, so the file is written
        // again only if cleaning changed something.
        const std::string antes = lido->Json();
        lido->Limpar();
        // A picture that is not there keeps its place: the piece is drawn without it, and the rest stays his.
        for (const TexturaDaPeca& t : *lido->Texturas)
            if (!Files::exists(Files::join(Pasta(), t.Arquivo))) {
                Log::warning("[Roupa] a imagem {} da {} nao esta na pasta como arquivo comum: a peca fica sem ela, e "
                             "a roupa salva a guarda.",
                             t.Arquivo, t.Peca);
                AvisarImagemPerdida(t.Arquivo);
            }
        const std::string depois = lido->Json();
        // Nothing left to show is kept as no record, so callers get null instead of an empty
        // outfit.
        if (lido->Original())
            memoria.salva.reset();
        else
            memoria.salva = std::move(lido);
        if (depois != antes) {
            std::string erro;
            // With null the file is removed. A file without "Moldes" ends that way: its pictures
            // are dropped, the record becomes original, and Gravar deletes both the file and the
            // imported pictures. A failure here is logged by Gravar, and the cleaned record stays
            // in memory.
            Gravar(memoria.salva ? &*memoria.salva : nullptr, erro);
        }
    } catch (const std::exception& falha) {
        memoria.falhou = true;
        memoria.salva.reset();
        Log::warning("[Roupa] nao li a customizacao do personagem: {}", falha.what());
    }
    return memoria.salva ? &*memoria.salva : nullptr;
}

bool CustomizacaoDoPersonagem::LeituraFalhou() {
    // Makes sure a read was tried, since falhou means nothing before one. A successful Gravar
    // clears it.
    Salva();
    return s_Memoria.falhou;
}

// Memory changes only after the file has been dealt with, so a failure there returns false with
// erro filled and leaves the earlier record in use.
bool CustomizacaoDoPersonagem::Gravar(const CustomizacaoDoPersonagem* c, std::string& erro) {
    Memoria& memoria = s_Memoria;
    try {
        const std::string pasta = Pasta();
        if (!Files::folderExists(pasta))
            if (Status criada = Files::createFolder(pasta); !criada) throw std::runtime_error(criada.error());
        std::optional<Registro> nova;
        // The original outfit is stored as the absence of the file; null asks for the same.
        if (!c || c->Original()) {
            if (Files::exists(Caminho()))
                if (Status apagado = Files::remove(Caminho()); !apagado) throw std::runtime_error(apagado.error());
        } else {
            // The copy is what gets cleaned and dated, so the caller's record stays as it was.
            nova = c->Copia();
            nova->Data = DateTime::localNow().format("yyyy-MM-dd");
            const std::string texto = std::string(k_MarcaUtf8) + nova->Json();
            if (Status escrito =
                    EscreverPorCima(Caminho(), {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
                !escrito)
                throw std::runtime_error(escrito.error());
        }
        // c may be the very record held in memory, as when Salva calls: it was copied into nova
        // above and is not read after this point.
        memoria.salva = std::move(nova);
        memoria.lida = true;
        memoria.falhou = false;
        // Last, once the file no longer names the old pictures. A game killed just before this
        // leaves extra pictures behind, not a record whose pictures were deleted.
        ApagarImagensSemUso(memoria.salva ? &*memoria.salva : nullptr);
        return true;
    } catch (const std::exception& falha) {
        erro = falha.what();
        Log::warning("[Roupa] nao gravou a customizacao do personagem: {}", falha.what());
        return false;
    }
}

// Forgets the memory and leaves the files alone: the next Salva reads the disk again. Pointers
// Salva gave out earlier end here.
void CustomizacaoDoPersonagem::Zerar() {
    *s_Memoria = {};
}

void CustomizacaoDoPersonagem::AvisarImagemPerdida(std::string_view arquivo) {
    // Told once, not at every start: the names already told are kept with the settings.
    const std::string avisadas = Settings::getString(k_ChaveDasAvisadas);
    const std::vector<std::string> nomes = text::split(avisadas, "|");
    // Whole names are compared, so a name contained in a longer one is not taken as already told.
    if (std::ranges::find(nomes, arquivo) != nomes.end()) return;
    // The first name is stored without a separator: "a.png", then "a.png|b.png".
    Settings::setString(k_ChaveDasAvisadas,
                        avisadas.empty() ? std::string(arquivo) : avisadas + "|" + std::string(arquivo));
    Settings::save();
    KelsaUI::AvisoDeGravacao::AvisarDano(KelsaUI::AvisoDeGravacao::k_ImagemDaRoupa);
}

// ---- Imported pictures.

std::optional<std::string> CustomizacaoDoPersonagem::CaminhoDaTextura(std::string_view nome) {
    // The name is checked before it is joined, so one with a folder separator or ".." after the
    // prefix gives nullopt instead of a path.
    if (!NomeDeTexturaValido(nome)) return std::nullopt;
    return Files::join(Pasta(), nome);
}

// Accepts the prefix, 16 lowercase hexadecimal digits and ".png" or ".jpg". GuardarTextura must go
// on building names of this form, because Limpar drops entries that fail here.
bool CustomizacaoDoPersonagem::NomeDeTexturaValido(std::string_view nome) {
    if (!nome.starts_with(PrefixoDaTextura) || !(nome.ends_with(".png") || nome.ends_with(".jpg"))) return false;
    // The 4 is the length of either extension, so an accepted name is 20 characters longer than
    // the prefix.
    const std::string_view meio = nome.substr(PrefixoDaTextura.size(), nome.size() - PrefixoDaTextura.size() - 4);
    if (meio.size() != 16) return false;
    return std::ranges::all_of(meio, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Returns the file's name inside Pasta, not its path, and changes no record. On nullopt, erro
// holds the text of what went wrong.
std::optional<std::string> CustomizacaoDoPersonagem::GuardarTextura(std::span<const std::uint8_t> bytes,
                                                                    std::string& erro) {
    // Also guarantees that the first bytes read below exist.
    if (bytes.size() <= 15) {
        erro = "imagem vazia";
        return std::nullopt;
    }
    // The type comes from the opening bytes, FF D8 for JPEG and 89 50 for PNG, and later decides
    // the extension, whatever the picture was called before.
    const bool jpg = bytes[0] == 0xFF && bytes[1] == 0xD8;
    if (!jpg && !(bytes[0] == 0x89 && bytes[1] == 0x50)) {
        erro = "a imagem precisa ser PNG ou JPG";
        return std::nullopt;
    }
    // Asked before anything is decoded, so a refused picture costs no decoding here.
    if (const std::optional<std::string> grande = KelsaVadarez::ImagensDaVadarez::GrandeDemais(bytes)) {
        erro = *grande;
        return std::nullopt;
    }
    // A picture within the limit is stored byte for byte, with no loss from encoding it again.
    std::vector<std::uint8_t> guardar(bytes.begin(), bytes.end());
    int largura = 0, altura = 0;
    if (KelsaVadarez::FormatoDoArquivo::Lados(bytes, largura, altura) && std::max(largura, altura) > k_LadoDaTextura) {
        std::optional<std::vector<std::uint8_t>> reduzida = Reduzida(bytes, jpg);
        if (!reduzida) {
            erro = "a imagem não abriu";
            return std::nullopt;
        }
        guardar = std::move(*reduzida);
    } else if (!Image::decode(bytes)) {
        // A picture that does not decode would be taken and then show nothing.
        erro = "a imagem não abriu";
        return std::nullopt;
    }
    // Named after the bytes that are stored, after any reduction, so importing the same picture
    // again leads to the same name.
    const std::string nome =
        std::string(PrefixoDaTextura) + KelsaVadarez::ImagensDaVadarez::Resumo(guardar) + (jpg ? ".jpg" : ".png");
    const std::string pasta = Pasta();
    if (!Files::folderExists(pasta))
        if (Status criada = Files::createFolder(pasta); !criada) {
            erro = criada.error();
            return std::nullopt;
        }
    const std::string caminho = Files::join(pasta, nome);
    // A file already under that name is taken as the same picture and not written again.
    if (!Files::exists(caminho))
        if (Status escrito = EscreverPorCima(caminho, guardar); !escrito) {
            erro = escrito.error();
            return std::nullopt;
        }
    return nome;
}

std::optional<std::vector<std::uint8_t>> CustomizacaoDoPersonagem::Reduzida(std::span<const std::uint8_t> bytes,
                                                                            bool jpg) {
    const Result<Image> imagem = Image::decode(bytes);
    if (!imagem) return std::nullopt;
    // Brings the longer side to k_LadoDaTextura and keeps the proportions. A smaller picture would
    // be enlarged, so the caller checks the sides first.
    const double fator = double(k_LadoDaTextura) / std::max(imagem->width(), imagem->height());
    // At least one pixel: were the limit 1000, a picture of 4000 by 2 would have factor 0.25, and
    // its height of 0.5 would round to 0.
    const int largura = std::max(1, int(std::nearbyint(fator * imagem->width())));
    const int altura = std::max(1, int(std::nearbyint(fator * imagem->height())));
    const Image menor = imagem->resized(largura, altura);
    // The format is kept, so the extension GuardarTextura adds still matches the content.
    Result<std::vector<std::uint8_t>> codificada = jpg ? menor.encodeJpeg(92) : menor.encodePng();
    if (!codificada) {
        Log::warning("[Roupa] nao reduziu a textura importada: {}", codificada.error());
        return std::nullopt;
    }
    return std::move(*codificada);
}

// Null means no picture is in use, so all the imported ones go. Files with neither prefix, such as
// the record itself, stay.
void CustomizacaoDoPersonagem::ApagarImagensSemUso(const CustomizacaoDoPersonagem* emUso) {
    const std::string pasta = Pasta();
    if (!Files::folderExists(pasta)) return;
    std::vector<std::string> arquivos;
    if (Status listado = Files::list(pasta, arquivos); !listado) {
        Log::warning("[Roupa] limpeza das texturas importadas: {}", listado.error());
        return;
    }
    for (const std::string& caminho : arquivos) {
        const std::string nome = Files::nameOf(caminho);
        // Painting files go whatever the record says, as cleaned records hold no painting.
        bool apagar = nome.starts_with(PrefixoDaPintura);
        if (!apagar && nome.starts_with(PrefixoDaTextura)) {
            // Unused until the record names it exactly. That also takes a ".tmp" left by an
            // interrupted import, whose name starts with the prefix too.
            apagar = true;
            if (emUso && emUso->Texturas)
                for (const TexturaDaPeca& t : *emUso->Texturas)
                    if (t.Arquivo == nome) apagar = false;
        }
        if (!apagar) continue;
        if (Status apagado = Files::remove(caminho); !apagado) {
            Log::warning("[Roupa] limpeza das texturas importadas: {}", apagado.error());
            // The first failure ends the sweep; what remains is tried again after the next
            // successful Gravar.
            return;
        }
    }
}

// ---- Prints and islands.

bool EstampaNoCorpo::Valida() const {
    // Any island in Nomes will do, including those ComEstampa leaves out.
    return !Imagem.empty() && IlhasDoBase::Indice(Ilha) >= 0;
}

void EstampaNoCorpo::Ajeitar() {
    // Non-finite values are replaced first, because a NaN would pass through std::clamp unchanged.
    if (!std::isfinite(U)) U = 0.5f;
    if (!std::isfinite(V)) V = 0.5f;
    if (!std::isfinite(Tamanho)) Tamanho = 0.45f;
    if (!std::isfinite(Giro)) Giro = 0;
    // The centre may lie up to a quarter beyond the 0 to 1 range on either side.
    U = std::clamp(U, -0.25f, 1.25f);
    V = std::clamp(V, -0.25f, 1.25f);
    Tamanho = std::clamp(Tamanho, k_Menor, k_Maior);
    float g = Giro + 180;
    // Wraps the turn by whole circles: 270 becomes 450, then 90, and ends as -90; -190 becomes
    // -10, then 350, and ends as 170. Exactly 180 ends as -180.
    g = g - std::floor(g / 360) * 360;
    // Rounding can bring g to 360 itself, for a turn just below -180, so the result runs from -180
    // to 180 with both ends possible.
    Giro = g < 0 ? -180 : std::min(g, 360.f) - 180;
}

// The position here is the island's index in Rotulos, Peca and Caixa too, so the four change
// together: "camiseta_frente" is 10, labelled "CAMISETA (FRENTE)", of piece 0, with its box at
// Caixa[40] to Caixa[43]. Prints refer to islands by these names, and one whose name is no longer
// here stops being valid.
const std::array<std::string_view, IlhasDoBase::Quantas> IlhasDoBase::Nomes = {
    "mao_E_dorso",   "manga_E",         "braco_E",        "tenis_E_fora",     "mao_D_dorso",      "manga_D",
    "braco_D",       "tenis_D_fora",    "cabeca_rosto",   "pescoco",          "camiseta_frente",  "calca_E",
    "calca_D",       "camiseta_costas", "cabeca_nuca",    "dedo_E_polegar",   "dedo_E_indicador", "dedo_E_medio",
    "dedo_E_anelar", "dedo_E_minimo",   "dedo_D_polegar", "dedo_D_indicador", "dedo_D_medio",     "dedo_D_anelar",
    "dedo_D_minimo", "mao_E_palma",     "mao_D_palma",    "sola_E",           "tenis_E_dentro",   "sola_D",
    "tenis_D_dentro"};

const std::array<std::string_view, IlhasDoBase::Quantas> IlhasDoBase::Rotulos = {"MÃO ESQUERDA (COSTAS)",
                                                                                 "MANGA ESQUERDA",
                                                                                 "BRAÇO ESQUERDO",
                                                                                 "TÊNIS ESQUERDO (FORA)",
                                                                                 "MÃO DIREITA (COSTAS)",
                                                                                 "MANGA DIREITA",
                                                                                 "BRAÇO DIREITO",
                                                                                 "TÊNIS DIREITO (FORA)",
                                                                                 "ROSTO",
                                                                                 "PESCOÇO",
                                                                                 "CAMISETA (FRENTE)",
                                                                                 "CALÇA (PERNA ESQUERDA)",
                                                                                 "CALÇA (PERNA DIREITA)",
                                                                                 "CAMISETA (COSTAS)",
                                                                                 "NUCA",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "DEDO",
                                                                                 "MÃO ESQUERDA (PALMA)",
                                                                                 "MÃO DIREITA (PALMA)",
                                                                                 "SOLA ESQUERDA",
                                                                                 "TÊNIS ESQUERDO (DENTRO)",
                                                                                 "SOLA DIREITA",
                                                                                 "TÊNIS DIREITO (DENTRO)"};

// The piece each island belongs to: 0 the shirt and sleeves, 1 the trousers, 2 the sides of the
// shoes, 3 the soles and 4 the skin, the same 4 for which Paleta gives skin tones.
const std::array<int, IlhasDoBase::Quantas> IlhasDoBase::Peca = {4, 0, 4, 2, 4, 0, 4, 2, 4, 4, 0, 1, 1, 0, 4, 4,
                                                                 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 3, 2};

// Four numbers for each island, those of island i starting at 4 * i.
const std::array<float, IlhasDoBase::Quantas* 4> IlhasDoBase::Caixa = {
    0.8447f, 0.915f,  0.9183f, 0.9822f, 0.4521f, 0.377f,  0.664f,  0.5044f, 0.7588f, 0.4795f, 0.9224f, 0.6682f, 0.1963f,
    0.2656f, 0.3942f, 0.3639f, 0.6104f, 0.917f,  0.6832f, 0.9907f, 0.2295f, 0.376f,  0.4495f, 0.5042f, 0.585f,  0.4795f,
    0.7485f, 0.6681f, 0.0088f, 0.4141f, 0.207f,  0.5126f, 0.625f,  0.6719f, 0.8726f, 0.8982f, 0.7295f, 0.4082f, 0.938f,
    0.489f,  0.3867f, 0.0635f, 0.6521f, 0.3893f, 0.3252f, 0.5049f, 0.6297f, 0.9911f, 0.0088f, 0.5039f, 0.315f,  0.9911f,
    0.6543f, 0.0635f, 0.902f,  0.4058f, 0.8789f, 0.6719f, 0.9912f, 0.8035f, 0.0088f, 0.1035f, 0.0954f, 0.1552f, 0.1055f,
    0.0986f, 0.1521f, 0.1543f, 0.1621f, 0.1016f, 0.2132f, 0.1549f, 0.2236f, 0.1025f, 0.2804f, 0.1553f, 0.29f,   0.0986f,
    0.3386f, 0.152f,  0.251f,  0.0381f, 0.3377f, 0.0898f, 0.1934f, 0.0342f, 0.2407f, 0.0893f, 0.1318f, 0.0361f, 0.1828f,
    0.089f,  0.0635f, 0.0381f, 0.1215f, 0.0898f, 0.0088f, 0.043f,  0.0534f, 0.0894f, 0.7686f, 0.916f,  0.8378f, 0.9909f,
    0.6924f, 0.915f,  0.7587f, 0.9908f, 0.0752f, 0.2012f, 0.1317f, 0.3201f, 0.1963f, 0.1602f, 0.3985f, 0.2659f, 0.0088f,
    0.2012f, 0.0653f, 0.3201f, 0.0088f, 0.3096f, 0.2124f, 0.4153f};

const std::array<float, 6> IlhasDoBase::Referencia = {0.6006f, 0.0194f, 0.2296f, 0.1754f, 0.1351f, 0.0258f};

// A subset of Nomes, spelt the same way so that Indice finds each; fingers, palms and soles are
// not in it.
const std::array<std::string_view, 17> IlhasDoBase::ComEstampa = {
    "camiseta_frente", "camiseta_costas", "manga_E",      "manga_D",        "calca_E",       "calca_D",
    "braco_E",         "braco_D",         "cabeca_rosto", "cabeca_nuca",    "pescoco",       "mao_E_dorso",
    "mao_D_dorso",     "tenis_E_fora",    "tenis_D_fora", "tenis_E_dentro", "tenis_D_dentro"};

// Exact match, case included: "calca_D" gives 12, and an unknown or empty name -1.
int IlhasDoBase::Indice(std::string_view nome) {
    for (int i = 0; i < Quantas; ++i)
        if (Nomes[size_t(i)] == nome) return i;
    return -1;
}

} // namespace KelsaPersonagem
