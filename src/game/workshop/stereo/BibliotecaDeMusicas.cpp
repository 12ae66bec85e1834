/*
 * Keeps the player's own songs, files copied into a folder and links, as a list saved in JSON, and
 * turns them into playable clips. Public calls go through Ler, which reads the list once and
 * rebuilds it from the folder when it is damaged. CarregarAgora starts a load: a link is
 * downloaded first, then CarregarArquivo tries to stream the file and, if that fails, streams a
 * decoded copy. Results are written into the shared Faixa before its callbacks run, and AoMudar
 * tells listeners.
 */
#include "game/workshop/stereo/BibliotecaDeMusicas.h"

#include "engine/audio/SoundFile.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpDownload.h"
#include "game/boot/language/FalhaDeArquivo.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "game/workshop/stereo/CarregadorDeMusicas.h"

#include <filesystem>
#include <fstream>

namespace KelsaSomAutomotivo {
namespace {

using Faixa = BibliotecaDeMusicas::Faixa;
enum class Tipo { Nenhum, Mpeg, Wav, Ogg };

// The outside services' host names are left to configuration; an empty one matches nothing.
constexpr std::string_view k_HostDaNuvem = "";
constexpr std::string_view k_HostDoCompartilhamento = "";
constexpr std::string_view k_HostDoVideo = "";
constexpr std::string_view k_HostCurtoDoVideo = "";
constexpr double k_SegundosDoLink = 20;
constexpr std::string_view k_PrefixoDecodificada = "decodificada_";

// The saved form of a track. The strings in fields are the JSON keys, so renaming one loses that
// value from lists already saved. The clip, the error and the loading state are not saved.
struct Registro {
    std::string Nome, Arquivo, Url;
    void fields(JsonFields& campo) {
        campo("Nome", Nome);
        campo("Arquivo", Arquivo);
        campo("Url", Url);
    }
};

struct Arquivo {
    std::vector<Registro> Faixas;
    void fields(JsonFields& campo) { campo("Faixas", Faixas); }
};

// One caller waiting for a track to finish loading; the shared pointer keeps the track alive even
// if it leaves the list meanwhile.
struct Espera {
    std::shared_ptr<BibliotecaDeMusicas::Faixa> Alvo;
    BibliotecaDeMusicas::Resposta Resposta;
};

Static<bool> s_Lida;
Static<std::vector<std::shared_ptr<Faixa>>> s_Faixas;
Static<std::vector<Asset<SoundClip>>> s_Prontas;
// Set by the first call to Prontas, so that merely listing the tracks through Faixas loads no
// audio.
Static<bool> s_ComecouACarregar;
Static<std::vector<Espera>> s_Esperando;

std::string Formatos() {
    return BibliotecaDeMusicas::FormatosAceitos;
}

// "_minha_faixa_" becomes "minha faixa". A name with nothing left gets a stock one, so a track
// always has something to show.
std::string Limpar(std::string_view nome) {
    std::string limpo = text::trim(text::replace(nome, "_", " "));
    limpo = text::substring(limpo, 0, 60);
    return limpo.empty() ? "Música" : limpo;
}

Tipo TipoDe(std::string_view caminho) {
    const std::string extensao = text::lower(Files::extensionOf(caminho));
    if (extensao == ".mp3") return Tipo::Mpeg;
    if (extensao == ".wav") return Tipo::Wav;
    if (extensao == ".ogg") return Tipo::Ogg;
    return Tipo::Nenhum;
}

/// The content wins over the extension: a FLAC named ".mp3" is refused.
Tipo TipoPeloConteudo(const std::string& caminho, std::string& recusa) {
    std::ifstream arquivo(caminho, std::ios::binary);
    unsigned char b[12] = {};
    if (!arquivo) {
        recusa = "Não deu para ler o arquivo: " + KelsaIdioma::FalhaDeArquivo(std::generic_category().message(errno));
        return Tipo::Nenhum;
    }
    arquivo.read(reinterpret_cast<char*>(b), sizeof b);
    const auto n = size_t(arquivo.gcount());
    // True only if the bytes actually read cover the whole mark, so a file shorter than 12 bytes
    // cannot match on the buffer's zero filling.
    const auto ascii = [&](size_t de, std::string_view texto) {
        return n >= de + texto.size() && std::equal(texto.begin(), texto.end(), b + de);
    };
    if (ascii(0, "RIFF")) return Tipo::Wav;
    if (ascii(0, "ID3")) return Tipo::Mpeg;
    if (n >= 2) {
        // An MPEG frame starts with eleven set bits, and its two layer bits are not both zero. AAC
        // in ADTS form shares the start but has zero there: FF FB passes here (FB & 06 = 2), while
        // FF F1 gives 0 and reaches the AAC refusal below.
        if (b[0] == 0xFF && b[1] >= 0xE0 && (b[1] & 0x06) != 0) return Tipo::Mpeg;
        if (ascii(0, "OggS")) return Tipo::Ogg;
        if ((n >= 8 && ascii(4, "ftyp")) || (b[0] == 0xFF && (b[1] & 0xF6) == 0xF0)) {
            recusa = "Esse arquivo é M4A/AAC, que não toca aqui. Converta para MP3 e importe de novo.";
            return Tipo::Nenhum;
        }
        if (ascii(0, "fLaC")) {
            recusa = "FLAC não é aceito. Use " + Formatos() + ".";
            return Tipo::Nenhum;
        }
    }
    // No known mark was found, so the extension decides; an MP3 with junk before its first frame
    // still gets in this way.
    const Tipo tipo = TipoDe(caminho);
    if (tipo == Tipo::Nenhum) recusa = "Formato não aceito. Use " + Formatos() + ".";
    return tipo;
}

/// The largest list read: thousands of songs take some hundred kilobytes, and a list far past that is rubbish.
constexpr std::int64_t k_MaiorLista = 16 << 20;
/// Copies of damaged lists beyond these are not kept: the last one is written over.
constexpr int k_MaisCopias = 9;

/// A name beside the list that holds nothing yet, so that a second damage keeps the first copy.
std::string NomeDaCopia(const std::string& caminho) {
    std::string copia;
    for (int numero = 1; numero <= k_MaisCopias; ++numero) {
        copia = caminho + ".ilegivel" + (numero == 1 ? "" : "-" + std::to_string(numero));
        std::error_code erro;
        // symlink_status looks at the name itself, so a dangling link counts as taken. If all nine
        // names are taken, the loop ends with "-9" in hand and that copy is the one replaced.
        if (std::filesystem::symlink_status(copia, erro).type() == std::filesystem::file_type::not_found) break;
    }
    return copia;
}

/// Keeps the damaged list aside, so that the next save cannot overwrite it: moved when it did not read (whatever
/// stands there, a folder or a pipe included), copied when only some of its songs did not.
void Separar(const std::string& caminho, const std::string& erro, bool mover) {
    const std::string guardada = NomeDaCopia(caminho);
    const Status guardou = mover ? Files::move(caminho, guardada) : Files::copy(caminho, guardada);
    Log::warning("[Spotfile] nao li a lista de musicas: {} ({})", erro,
                 guardou ? "guardada em " + Files::nameOf(guardada) : "nao deu para guarda-la: " + guardou.error());
}

/// Why what stands at the list's place is no list to read, or empty for a plain file that may be one. A pipe or a
/// device is never read, which would never end.
std::string NaoELista(const std::string& caminho) {
    if (!Files::exists(caminho)) return "nao e um arquivo comum";
    const Result<std::int64_t> tamanho = Files::size(caminho);
    // A size that cannot be read is let through here; the read that follows reports the error.
    if (tamanho && *tamanho > k_MaiorLista) return fmt::format("grande demais ({} bytes)", *tamanho);
    return {};
}

/// The name a damaged list still gives a song's file, where the song's own entry reads on its own.
std::string NomeGuardado(std::string_view texto, const std::string& arquivo) {
    // Works on the raw text, because the list as a whole may not parse. Track entries are flat
    // objects, so the nearest braces around the quoted file name enclose the entry. If that piece
    // does not parse, the result is empty and Limpar supplies the stock name.
    const size_t onde = texto.find("\"" + arquivo + "\"");
    if (onde == std::string_view::npos) return {};
    const size_t inicio = texto.rfind('{', onde), fim = texto.find('}', onde);
    if (inicio == std::string_view::npos || fim == std::string_view::npos) return {};
    const Result<Json> entrada = Json::parse(texto.substr(inicio, fim + 1 - inicio));
    return entrada && entrada->isObject() && (*entrada)["Nome"].isString() ? (*entrada)["Nome"].asString()
                                                                           : std::string();
}

/// A song copied in is named by 12 hexadecimal digits and its extension.
bool NomeDeMusica(std::string_view nome) {
    const size_t ponto = nome.find('.');
    // "0a1b2c3d4e5f.mp3" passes: its first dot is at 12 and an extension follows.
    // "biblioteca.json" and its set-aside copies have their first dot at 10, so the list is never
    // taken for a song. This must stay in step with NovoNomeDeArquivo.
    return ponto == 12 && nome.size() > 13 && std::ranges::all_of(nome.substr(0, 12), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

/// The songs in the folder that no track names, back on the list after it was damaged, oldest first, under the
/// names the damaged list still gives them. How many came back.
int ListarDeNovo(std::string_view texto) {
    const std::string pasta = BibliotecaDeMusicas::Pasta();
    std::vector<std::pair<std::int64_t, std::string>> soltas;
    for (const std::string& caminho : Files::list(pasta)) {
        const std::string nome = Files::nameOf(caminho);
        if (!NomeDeMusica(nome) || !Files::exists(caminho)) continue;
        // Tracks that Ler could still read are already in s_Faixas and keep their entries; only
        // files without one are added.
        if (std::ranges::any_of(*s_Faixas, [&](const auto& faixa) { return faixa->Arquivo == nome; })) continue;
        // Sorted by time and then by name; a file whose time cannot be read counts as 0 and comes
        // first.
        soltas.emplace_back(Files::modifiedTicks(caminho).valueOr(0), nome);
    }
    std::ranges::sort(soltas);
    for (auto& [quando, nome] : soltas)
        s_Faixas.push_back(std::make_shared<Faixa>(Faixa{.Nome = Limpar(NomeGuardado(texto, nome)), .Arquivo = nome}));
    return int(soltas.size());
}

Status Salvar();

/// A damaged list is set aside and the songs still in the folder listed again, the player told once; a song whose
/// file is gone is dropped, as it always was.
void Ler() {
    // The flag goes up before the work, so a list that fails to read is not tried again until
    // Reiniciar.
    if (std::exchange(*s_Lida, true)) return;
    s_Faixas.clear();
    const std::string caminho = BibliotecaDeMusicas::CaminhoDaLista();
    std::error_code semNada;
    // With no list there is no damage: the library starts empty, with no copy made and no notice
    // shown.
    if (std::filesystem::symlink_status(caminho, semNada).type() == std::filesystem::file_type::not_found) return;
    std::string erro = NaoELista(caminho);
    Result<std::string> texto = erro.empty() ? Files::readText(caminho) : Result<std::string>(Failure{erro});
    Result<Json> lido = texto ? Json::parse(*texto) : Result<Json>(Failure{texto.error()});
    // Points into lido, so lido has to outlive the loop below. It is replaced only on the failure
    // path, where faixas is no longer used.
    const Json* faixas = lido ? lido->find("Faixas") : nullptr;
    if (lido && (!lido->isObject() || !faixas || !faixas->isArray())) lido = Failure{"sem a lista \"Faixas\""};
    int perdidas = 0;
    if (lido) {
        const std::string pasta = BibliotecaDeMusicas::Pasta();
        for (const Json& item : faixas->items()) {
            const bool legivel =
                item.isObject() && std::ranges::all_of(std::array{"Nome", "Arquivo", "Url"}, [&](auto campo) {
                    return !item.has(campo) || item[campo].isString();
                });
            // A field of the wrong type marks the list as damaged, but the entry still goes
            // through the checks below and may be kept.
            if (!legivel) ++perdidas;
            Registro r;
            json::fromValue(item, r);
            // Only a plain name stays inside the folder; anything else is dropped, never followed.
            const bool arquivo =
                !r.Arquivo.empty() && Files::isPlainName(r.Arquivo) && Files::exists(Files::join(pasta, r.Arquivo));
            if (r.Url.empty() && !arquivo) continue;
            // A track is either a link or a file. Dropping the file name from a link keeps Remover
            // from deleting a song for it.
            if (!r.Url.empty()) r.Arquivo.clear();
            s_Faixas.push_back(std::make_shared<Faixa>(
                Faixa{.Nome = Limpar(r.Nome), .Arquivo = std::move(r.Arquivo), .Url = std::move(r.Url)}));
        }
        // Entries whose file is gone do not count as damage: they are left out in memory, and the
        // saved list is rewritten only by a later change.
        if (perdidas == 0) return;
        Separar(caminho, fmt::format("{} faixa(s) de outro tipo", perdidas), false);
    } else {
        Separar(caminho, lido.error(), true);
    }
    // Runs after Separar, since the Salvar below writes over the list's place, and after the loop,
    // since it skips files that s_Faixas already names.
    const int devolvidas = ListarDeNovo(texto ? std::string_view(*texto) : std::string_view());
    Log::info("[Spotfile] {} musica(s) que estavam na pasta voltaram para a lista", devolvidas);
    Salvar();
    KelsaUI::AvisoDeGravacao::AvisarDano(KelsaUI::AvisoDeGravacao::k_ListaDeMusicas);
}

// Writes the whole list each time, creating the folder if needed. The status is returned as well
// as logged, because Importar undoes its work when the list was not written.
Status Salvar() {
    const std::string pasta = BibliotecaDeMusicas::Pasta();
    Status status = Files::createFolder(pasta);
    if (status) {
        Arquivo arquivo;
        for (const auto& faixa : *s_Faixas) arquivo.Faixas.push_back({faixa->Nome, faixa->Arquivo, faixa->Url});
        status = Files::writeText(BibliotecaDeMusicas::CaminhoDaLista(), json::write(arquivo, JsonStyle::Pretty));
    }
    if (!status) Log::warning("[Spotfile] nao gravei a lista de musicas: {}", status.error());
    return status;
}

std::string NovoNomeDeArquivo(std::string_view extensao) {
    static constexpr char k_Hex[] = "0123456789abcdef";
    std::string nome;
    for (int i = 0; i < 12; ++i) nome += k_Hex[Random::rangeInt(0, 16)];
    return nome + text::lower(extensao);
}

/// A second request for a track that is loading waits for that load instead of starting another.
void EsperarACarga(std::shared_ptr<Faixa> faixa, BibliotecaDeMusicas::Resposta resposta) {
    s_Esperando.push_back({std::move(faixa), std::move(resposta)});
}

void Responder(const std::shared_ptr<Faixa>& faixa) {
    // The waiting entries are moved out before any reply runs: a reply may call Carregar, which
    // appends to s_Esperando and would upset a loop over it.
    std::vector<Espera> prontas;
    std::erase_if(*s_Esperando, [&](Espera& espera) {
        if (espera.Alvo != faixa) return false;
        prontas.push_back(std::move(espera));
        return true;
    });
    for (const Espera& espera : prontas) espera.Resposta(faixa->Clipe ? std::string() : faixa->Erro);
}

/// Streamed from the file itself, or else from a copy decoded into `decodificada` a block at a time: decoded whole,
/// a song would take hundreds of MB that a phone does not have.
Asset<SoundClip> Abrir(const std::string& caminho, const std::string& nome, const std::string& decodificada) {
    const Result<std::int64_t> tamanho = Files::size(caminho);
    // CarregarArquivo recognises this error by how its text begins and skips the second attempt,
    // so the two wordings must change together.
    if (tamanho && std::uintmax_t(*tamanho) > BibliotecaDeMusicas::k_MaiorArquivo)
        throw std::runtime_error("arquivo grande demais (passa de 200 MB)");
    if (decodificada.empty()) return openSoundStream(caminho, nome);
    try {
        decodeSoundFileToWav(caminho, decodificada);
    } catch (const SoundTooLongError&) {
        throw std::runtime_error(BibliotecaDeMusicas::k_LongaDemais);
    }
    return openSoundStream(decodificada, nome);
}

std::string CopiaDecodificada() {
    // The copy goes to the cache under a prefix that Reiniciar looks for, so copies left by an
    // earlier run are cleared away.
    const std::string pasta = Files::cachePath("Spotfile");
    Files::createFolder(pasta);
    return Files::join(pasta, std::string(k_PrefixoDecodificada) + NovoNomeDeArquivo(".wav"));
}

void EsquecerACopia(Faixa& faixa) {
    if (!faixa.Decodificada.empty()) Files::remove(std::exchange(faixa.Decodificada, {}));
}

// Declared ahead because BaixarLink hands its finished download over to it.
void CarregarArquivo(std::shared_ptr<Faixa> faixa, std::string caminho, int tentativa, std::function<void()> fim);

/// Escapes as %XX undone.
std::string Desescapar(std::string_view texto) {
    std::string saida;
    for (size_t i = 0; i < texto.size(); ++i) {
        // Both digits are checked first, since stoi throws on text that is no number; a lone "%"
        // is kept as it is. Bytes are copied one by one, so "%C3%A9" comes out as the two UTF-8
        // bytes of "é".
        if (texto[i] == '%' && i + 2 < texto.size() && std::isxdigit((unsigned char)texto[i + 1]) &&
            std::isxdigit((unsigned char)texto[i + 2])) {
            saida += char(std::stoi(std::string(texto.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            saida += texto[i];
        }
    }
    return saida;
}

/// The file name that a "Content-Disposition" header gives, without its extension; empty for none.
std::string NomeDoCabecalho(std::string_view cabecalho) {
    if (cabecalho.empty()) return {};
    const std::string baixo = text::lower(cabecalho);
    std::string nome;
    // The extended form is tried first because it can carry accents:
    // filename*=UTF-8''Can%C3%A7%C3%A3o.mp3 gives "Canção". Keys are searched in the lowercase
    // copy, but the value is cut from the original to keep its capitals.
    if (size_t em = baixo.find("filename*="); em != std::string::npos) {
        em += 10;
        if (baixo.compare(em, 7, "utf-8''") == 0) em += 7;
        const size_t fim = cabecalho.find(';', em);
        std::string valor = text::trim(cabecalho.substr(em, fim == std::string::npos ? fim : fim - em));
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"') valor = valor.substr(1, valor.size() - 2);
        nome = Desescapar(valor);
    }
    // The plain form is only a fallback. It ends at a quote or semicolon and is not unescaped.
    if (nome.empty())
        if (size_t em = baixo.find("filename="); em != std::string::npos) {
            em += 9;
            if (em < cabecalho.size() && cabecalho[em] == '"') ++em;
            const size_t fim = cabecalho.find_first_of("\";", em);
            nome = text::trim(cabecalho.substr(em, fim == std::string::npos ? fim : fim - em));
        }
    return nome.empty() ? std::string() : Files::stemOf(nome);
}

/// A link is fetched whole into the cache, then opened as a copied file is: streamed, or decoded first when that
/// fails. A page instead of a song ends it at once.
void BaixarLink(std::shared_ptr<Faixa> faixa, std::function<void()> fim) {
    const std::string pasta = Files::cachePath("Spotfile");
    Files::createFolder(pasta);
    const std::string destino = Files::join(pasta, "link_" + NovoNomeDeArquivo(".bin"));
    // Both callbacks below hold this download, so it stays alive until its result has been read.
    auto baixando =
        HttpDownload::start(faixa->Url, destino, k_SegundosDoLink, std::int64_t(BibliotecaDeMusicas::k_MaiorArquivo));
    CarregadorDeMusicas::Esperar(
        [baixando] { return baixando->done(); },
        [faixa, baixando, destino, fim] {
            const HttpDownload::Result& r = baixando->result();
            // Each failure after the download ends here. The partial file goes first, then the
            // track's state is settled, because fim reads Erro and may start the next step at
            // once.
            const auto falhar = [&](std::string erro) {
                Files::remove(destino);
                faixa->Carregando = false;
                faixa->Erro = std::move(erro);
                fim();
                BibliotecaDeMusicas::AoMudar.raise();
            };
            // Compares the downloader's exact error text to replace it with the wording used for
            // local files.
            if (!r.ok)
                return falhar(r.error == "the file is too large" ? "arquivo grande demais (passa de 200 MB)" : r.error);
            if (text::startsWithIgnoreCase(r.contentType, "text/html"))
                return falhar(
                    "o link abre uma página, não um arquivo de música (no Drive, arquivo acima de ~100 MB não "
                    "tem link direto)");
            // "Link" is the placeholder from NomeDoLink for an address that gives no name. Only
            // then is the server's file name used; a name taken from the address stays.
            if (faixa->Nome == "Link") {
                const std::string doServidor = NomeDoCabecalho(r.contentDisposition);
                faixa->Nome = Limpar(doServidor.empty() ? "Link" : doServidor);
            }
            faixa->Arquivo.clear();
            // Starts again at attempt 0: the downloaded file gets its own streaming try and, if
            // needed, its decoded one.
            CarregarArquivo(faixa, destino, 0, fim);
        });
}

/// One load, from the first attempt (streamed) to the second (decoded first), answering `fim` on the main thread.
void CarregarAgora(std::shared_ptr<Faixa> faixa, int tentativa, std::function<void()> fim) {
    // Carregando is set before any background work, so that a Carregar arriving meanwhile joins
    // this load. The old error is cleared so that callers do not read it as this load's result.
    faixa->Erro.clear();
    faixa->Carregando = true;
    if (faixa->EhLink()) return BaixarLink(faixa, std::move(fim));
    CarregarArquivo(faixa, Files::join(BibliotecaDeMusicas::Pasta(), faixa->Arquivo), tentativa, std::move(fim));
}

void CarregarArquivo(std::shared_ptr<Faixa> faixa, std::string caminho, int tentativa, std::function<void()> fim) {
    // The copy from an earlier load is removed here, before Decodificada can be given a new name
    // and the old file lost track of.
    EsquecerACopia(*faixa);
    // An empty name tells Abrir to stream the original; attempt 1 names a fresh cache file for the
    // decoded copy.
    const std::string decodificada = tentativa == 0 ? std::string() : CopiaDecodificada();
    CarregadorDeMusicas::Rodar(
        [caminho, nome = faixa->Nome, decodificada] { return Abrir(caminho, nome, decodificada); },
        [faixa, caminho, tentativa, decodificada, fim](Asset<SoundClip> clipe, std::string erro) {
            // A clip without length counts as a failure, so a file that opens but streams nothing
            // is also given the decoded attempt.
            if (clipe && clipe->length() <= 0) {
                clipe = nullptr;
                erro = "arquivo sem audio";
            }
            if (!clipe && erro.empty()) erro = "formato nao reconhecido";
            const bool grande = erro.starts_with("arquivo grande demais");
            if (!clipe && tentativa == 0 && !grande) {
                Log::warning("[Spotfile] '{}' nao abriu em streaming ({}); decodificando aos poucos.", faixa->Nome,
                             erro);
                // Returns without calling fim: the second attempt answers instead, so fim runs
                // once per load.
                return CarregarArquivo(faixa, caminho, 1, fim);
            }
            // On success the track keeps the copy's name, since the clip streams from that file;
            // on failure the copy is of no use and is deleted.
            if (clipe && !decodificada.empty())
                faixa->Decodificada = decodificada;
            else if (!decodificada.empty())
                Files::remove(decodificada);
            // The three fields are settled before fim, because Responder and the callback in
            // AdicionarLink read Clipe and Erro from the track.
            faixa->Carregando = false;
            faixa->Clipe = clipe;
            faixa->Erro = clipe ? std::string() : erro.empty() ? "nao abriu" : erro;
            fim();
            BibliotecaDeMusicas::AoMudar.raise();
        });
}

// Loads the queued files one after another, each finished load starting the next with what is left
// of its own copy of the queue. Links are skipped, so they are fetched only when Carregar asks for
// one. Tracks already loaded or loading are skipped too, and the check is repeated at each step
// because Carregar may have handled one in between.
void CarregarOsArquivos(std::vector<std::shared_ptr<Faixa>> fila) {
    while (!fila.empty() && (fila.front()->EhLink() || fila.front()->Clipe || fila.front()->Carregando))
        fila.erase(fila.begin());
    if (fila.empty()) return;
    const std::shared_ptr<Faixa> faixa = fila.front();
    fila.erase(fila.begin());
    CarregarAgora(faixa, 0, [faixa, fila = std::move(fila)] {
        Responder(faixa);
        CarregarOsArquivos(fila);
    });
}

// Rewrites share-page addresses of two services into ones that give the file itself; any other
// address comes back unchanged.
std::string LinkDireto(std::string link) {
    if (!k_HostDaNuvem.empty() && text::containsIgnoreCase(link, k_HostDaNuvem)) {
        // "id=" comes last because "open?id=" contains it. An id runs over letters, digits, "_"
        // and "-", and one shorter than 10 characters is passed over for the next shape.
        for (const std::string_view forma : {"file/d/", "open?id=", "id="}) {
            const size_t em = link.find(forma);
            if (em == std::string::npos) continue;
            size_t fim = em + forma.size();
            while (fim < link.size() &&
                   (std::isalnum((unsigned char)link[fim]) || link[fim] == '_' || link[fim] == '-'))
                ++fim;
            const std::string id = link.substr(em + forma.size(), fim - em - forma.size());
            if (id.size() >= 10) return "https://" + std::string(k_HostDaNuvem) + "/uc?export=download&id=" + id;
        }
    }
    if (!k_HostDoCompartilhamento.empty() && text::containsIgnoreCase(link, k_HostDoCompartilhamento)) {
        // "?dl=0" becomes "?dl=1". With neither mark present, the parameter is added with "&"
        // after an existing query and with "?" otherwise.
        link = text::replace(link, "dl=0", "dl=1");
        if (!text::contains(link, "dl=1") && !text::contains(link, "raw=1"))
            link += text::contains(link, "?") ? "&dl=1" : "?dl=1";
    }
    return link;
}

std::string NomeDoLink(const std::string& link) {
    std::string caminho = link;
    if (const size_t esquema = caminho.find("://"); esquema != std::string::npos) caminho = caminho.substr(esquema + 3);
    // The query is cut before unescaping, so an escaped "?" inside a name survives. Taking only
    // what follows the first slash keeps a bare host from becoming a song's name. The path
    // /musicas/Minha%20Faixa.mp3?x=1 ends as "Minha Faixa".
    caminho = caminho.substr(0, caminho.find_first_of("?#"));
    const size_t barra = caminho.find('/');
    caminho = barra == std::string::npos ? "" : caminho.substr(barra);
    std::string nome = Desescapar(caminho);
    nome = Files::stemOf(nome);
    // "uc" is the path LinkDireto builds, not a title; it becomes the placeholder that BaixarLink
    // later tries to replace with the server's name.
    if (nome == "uc" || nome == "download" || nome.empty()) nome = "Link";
    return Limpar(nome);
}

} // namespace

std::string BibliotecaDeMusicas::Pasta() {
    return Files::dataPath("Spotfile");
}

std::string BibliotecaDeMusicas::CaminhoDaLista() {
    return Files::join(Pasta(), "biblioteca.json");
}

const std::vector<std::shared_ptr<Faixa>>& BibliotecaDeMusicas::Faixas() {
    Ler();
    return *s_Faixas;
}

const std::vector<Asset<SoundClip>>& BibliotecaDeMusicas::Prontas() {
    Ler();
    // The first call starts loading the files and returns what is ready, usually nothing yet;
    // AoMudar is raised as each load ends, and callers ask again.
    if (!std::exchange(*s_ComecouACarregar, true)) CarregarOsArquivos(*s_Faixas);
    // The same vector is refilled on each call, so a reference kept from an earlier call changes
    // under its holder.
    s_Prontas.clear();
    for (const auto& faixa : *s_Faixas)
        if (faixa->Clipe) s_Prontas.push_back(faixa->Clipe);
    return *s_Prontas;
}

void BibliotecaDeMusicas::Carregar(std::shared_ptr<Faixa> faixa, Resposta resposta) {
    Ler();
    if (!faixa) return resposta("sem faixa");
    if (faixa->Clipe) return resposta("");
    // The reply is queued before the load starts, so Responder finds it however soon the load
    // ends. If the track is already loading, that load's own Responder answers it.
    EsperarACarga(faixa, std::move(resposta));
    if (!faixa->Carregando) CarregarAgora(faixa, 0, [faixa] { Responder(faixa); });
}

void BibliotecaDeMusicas::Importar(const std::string& caminho, const std::string& nome, Resposta resposta) {
    Ler();
    std::string erro;
    if (caminho.empty() || !Files::exists(caminho)) {
        erro = "Arquivo não encontrado.";
    } else if (TipoPeloConteudo(caminho, erro); erro.empty()) {
        // The type found is not used, only whether a refusal was written into erro. The copy keeps
        // the source's extension, even where the content showed another format.
        const std::string pasta = Pasta();
        const std::string arquivo = NovoNomeDeArquivo(Files::extensionOf(caminho));
        const std::string destino = Files::join(pasta, arquivo);
        const Result<std::int64_t> tamanho = Files::size(caminho);
        Status status = Files::createFolder(pasta);
        if (status && tamanho && std::uintmax_t(*tamanho) > k_MaiorArquivo)
            status = Failure{"arquivo grande demais (passa de 200 MB)"};
        if (status) status = Files::copy(caminho, destino);
        auto faixa = std::make_shared<Faixa>(
            Faixa{.Nome = Limpar(nome.empty() ? Files::stemOf(caminho) : nome), .Arquivo = arquivo});
        if (status) {
            s_Faixas.push_back(faixa);
            status = Salvar();
            // A song the list does not hold would be gone next time: take it back out now.
            if (!status) {
                s_Faixas.pop_back();
                Files::remove(destino);
            }
        }
        if (status) {
            // The load goes on in the background, while the reply below is given now. An empty
            // error there means that the song was copied and listed, not that it opened; an
            // opening failure is logged and kept in Erro.
            CarregarAgora(faixa, 0, [faixa] {
                if (!faixa->Erro.empty()) Log::warning("[Spotfile] '{}' nao abriu: {}", faixa->Nome, faixa->Erro);
                Responder(faixa);
            });
        } else {
            erro = "Não deu para importar: " + KelsaIdioma::FalhaDeArquivo(status.error());
        }
    }
    AoMudar.raise();
    resposta(erro);
}

void BibliotecaDeMusicas::AdicionarLink(const std::string& link, Resposta resposta) {
    Ler();
    std::string limpo = text::trim(link);
    if (!text::startsWithIgnoreCase(limpo, "http://") && !text::startsWithIgnoreCase(limpo, "https://"))
        return resposta("Cole um link que comece com http:// ou https://.");
    limpo = LinkDireto(limpo);
    const std::string baixo = text::lower(limpo);
    for (const std::string_view host : {k_HostDoVideo, k_HostCurtoDoVideo})
        if (!host.empty() && text::contains(baixo, host))
            return resposta("Link do YouTube não dá: os termos do YouTube não permitem tocar o áudio fora dele. "
                            "Use um link direto de arquivo .mp3.");
    auto faixa = std::make_shared<Faixa>(Faixa{.Nome = NomeDoLink(limpo), .Url = limpo});
    // A link works the other way round from a file: it is loaded first and joins the list only
    // once it has a clip, so an address that does not open is never saved.
    CarregarAgora(faixa, 0, [faixa, resposta] {
        if (!faixa->Clipe) return resposta("O link não abriu como música: " + KelsaIdioma::FalhaDeArquivo(faixa->Erro));
        s_Faixas.push_back(faixa);
        Salvar();
        AoMudar.raise();
        resposta("");
    });
}

void BibliotecaDeMusicas::Remover(std::shared_ptr<Faixa> faixa) {
    Ler();
    auto& faixas = s_Faixas;
    // A null track or one no longer on the list ends here, so removing twice does nothing the
    // second time.
    const auto achou = std::ranges::find(faixas, faixa);
    if (!faixa || achou == faixas.end()) return;
    // The by-value parameter keeps the track alive after this erase, even if the caller passed an
    // element of Faixas itself.
    faixas.erase(achou);
    // Only a plain name is deleted, and only inside the library's folder.
    if (!faixa->Arquivo.empty() && Files::isPlainName(faixa->Arquivo))
        Files::remove(Files::join(Pasta(), faixa->Arquivo));
    // The track lets go of its clip before the decoded copy is deleted, since the clip streams
    // from that file.
    faixa->Clipe = nullptr;
    EsquecerACopia(*faixa);
    Salvar();
    AoMudar.raise();
}

// Returns the library to its unread state, so the next public call reads the list from disk.
// Replies still waiting are dropped without being called, and listeners must subscribe again.
void BibliotecaDeMusicas::Reiniciar() {
    // Songs fetched from links or decoded in an earlier run are made again when asked for.
    for (const std::string& arquivo : Files::list(Files::cachePath("Spotfile")))
        if (const std::string nome = Files::nameOf(arquivo);
            nome.starts_with("link_") || nome.starts_with(k_PrefixoDecodificada))
            Files::remove(arquivo);
    AoMudar.clear();
    *s_Lida = false;
    s_Faixas.clear();
    s_Prontas.clear();
    *s_ComecouACarregar = false;
    s_Esperando.clear();
    CarregadorDeMusicas::Zerar();
}

} // namespace KelsaSomAutomotivo
