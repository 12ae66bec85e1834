/*
 * Serves the character's composed texture, for the body and for separate clothing meshes, through
 * callbacks. A request turns the outfit into a 32-bit signature and is answered from memory, then
 * from a cache file, and otherwise by a routine that prepares, draws and bakes with a Compositor.
 * The state sits in s_Composicao, one slot for the body and a map of slots for the meshes, with a
 * flag in each that sends its requests to one routine. A request that comes during a build
 * replaces the pending outfit, and the routine goes round again until its signature matches the
 * latest; then it calls those waiting.
 */
#include "engine/core/Hash.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/workshop/ImagensDaVadarez.h"

#include <cstring>

namespace KelsaPersonagem {
namespace {

using Roupa = CustomizacaoDoPersonagem;

struct Composicao {
    Asset<Texture> pronta;
    std::uint32_t assinaturaPronta = 0;
    bool montando = false;
    std::shared_ptr<Roupa> pedida;
    std::uint32_t assinaturaPedida = 0;
    bool pedidaDeBermuda = false;
    std::vector<TexturaDoPersonagem::AoFicarPronta> esperando;
    std::map<std::string, TexturaDoPersonagem::PecaPronta> pecas;
};
Static<Composicao> s_Composicao;
Static<Ref<TexturaDoPersonagem::Rodador>> s_Rodador;

// Header layout: tag at 0, cache format at 4, outfit signature at 8, side at 12, block code at 16,
// data length at 20, and the blocks from 24 on. LerCache and GravarCache must agree on it.
constexpr size_t k_Cabecalho = 24;
// The cache only meets the build that wrote it, so the engine's own format number serves as the code.
constexpr std::int32_t k_CodigoDosBlocos = std::int32_t(TextureFormat::Etc2Rgb);

std::vector<std::string> Nomes(std::span<const std::string_view> pecas) {
    return {pecas.begin(), pecas.end()};
}

// A callback that throws is logged and the next still runs. The list is already detached from the
// shared state, so a callback may place a new request without disturbing this loop.
void Chamar(const std::vector<TexturaDoPersonagem::AoFicarPronta>& quem, const Asset<Texture>& t) {
    for (const TexturaDoPersonagem::AoFicarPronta& fim : quem) {
        try {
            fim(t);
        } catch (...) {
            Log::exception("[Roupa] quem esperava a textura do personagem");
        }
    }
}

std::string Hex(Color cor) {
    const Color32 c(cor);
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

void Escrever(std::vector<std::uint8_t>& bytes, std::int32_t valor) {
    std::uint8_t cru[4];
    std::memcpy(cru, &valor, 4);
    bytes.insert(bytes.end(), cru, cru + 4);
}

std::int32_t Ler(std::span<const std::uint8_t> bytes, size_t onde) {
    std::int32_t valor;
    std::memcpy(&valor, bytes.data() + onde, 4);
    return valor;
}

} // namespace

Ref<TexturaDoPersonagem::Rodador> TexturaDoPersonagem::Rodador::Instancia() {
    Ref<Rodador>& rodador = s_Rodador;
    if (!rodador) {
        const Ref<SceneObject> objeto = SceneObject::create("Roupa do personagem (sistema)");
        objeto->keepAcrossScenes();
        rodador = objeto->add<Rodador>();
    }
    return rodador;
}

int TexturaDoPersonagem::LadoFinal() {
    return KelsaVadarez::ImagensDaVadarez::LadoMaximo();
}

const Asset<Texture>& TexturaDoPersonagem::Pronta() {
    return s_Composicao.pronta;
}

bool TexturaDoPersonagem::CorpoDeBermuda() {
    return PecasDeBaixo::Escolhida() == PecaDeBaixo::Bermuda;
}

std::uint32_t TexturaDoPersonagem::AssinaturaDoCorpo(const Roupa* c, bool deBermuda) {
    const std::uint32_t a = Roupa::Assinatura(c);
    // Shorts change the body's picture only through group 1, so the signature differs only if a
    // picture for calca or bermuda exists; otherwise both choices share one texture. The XOR and
    // the odd multiplier map 32-bit values one to one, so different signatures stay different.
    if (c && deBermuda && (!c->Textura("calca").empty() || !c->Textura("bermuda").empty()))
        return (a ^ 0x9E3779B9u) * 16777619u;
    return a;
}

// Hashes a text such as Chinelo|1024|FF0000|-|-|-| followed by the file names of the mesh's
// pictures, here for side 1024 and a colour in slot 1 alone. With the side in it, a change of size
// makes older textures stale; the dash keeps an unset colour apart from black, 000000.
std::uint32_t TexturaDoPersonagem::AssinaturaDaPeca(const Roupa& c, std::string_view recurso) {
    std::string texto = fmt::format("{}|{}", recurso, LadoFinal());
    for (int slot = 1; slot <= 4; ++slot) {
        Color cor;
        texto += "|" + (c.Cor(slot, cor) ? Hex(cor) : std::string("-"));
    }
    for (const std::string_view peca : PecasDaMalha(recurso, false)) texto += "|" + c.Textura(peca);
    return fnv32OfUtf16(texto);
}

// An empty resource stands for the body, the one case where deBermuda counts. An unknown one gives
// an empty list, which Preparar takes as no filter rather than as nothing to load.
std::span<const std::string_view> TexturaDoPersonagem::PecasDaMalha(std::string_view recurso, bool deBermuda) {
    if (recurso.empty()) return deBermuda ? std::span(k_PecasDoCorpoDeBermuda) : std::span(k_PecasDoCorpo);
    if (recurso == "Jaqueta") return k_PecasDaJaqueta;
    if (recurso == "Bermuda") return k_PecasDaBermuda;
    if (recurso == "BermudaChinelo") return k_PecasDaBermudaChinelo;
    if (recurso == "Chinelo") return k_PecasDoChinelo;
    return {};
}

bool TexturaDoPersonagem::PintaPecas(const Roupa* c) {
    if (!c) return false;
    Color cor;
    for (int slot = 1; slot <= 4; ++slot)
        if (c->Cor(slot, cor)) return true;
    return false;
}

// One imported picture among the mesh's pieces is enough. Failing that, a colour in slots 1 to 4
// counts too, except on the jacket.
bool TexturaDoPersonagem::PrecisaMontar(const Roupa* c, std::string_view recurso) {
    if (!c || recurso.empty()) return false;
    for (const std::string_view peca : PecasDaMalha(recurso, false))
        if (!c->Textura(peca).empty()) return true;
    return recurso != "Jaqueta" && PintaPecas(c);
}

std::string TexturaDoPersonagem::ArquivoDaPeca(std::string_view recurso) {
    return "peca_" + std::string(recurso) + ".gpu";
}

Asset<Texture> TexturaDoPersonagem::OriginalDaPeca(const Ref<Renderer>& pele) {
    if (!pele || !pele->material()) return {};
    const Asset<Material> m = pele->material();
    return m->has("_BaseMap") ? m->texture("_BaseMap") : m->texture("_MainTex");
}

void TexturaDoPersonagem::Configurar(Texture& t) {
    t.setWrap(TextureWrap::Clamp);
    t.setFilter(TextureFilter::Bilinear);
}

// ---- Requests.

void TexturaDoPersonagem::Pedir(const Roupa& c, AoFicarPronta fim) {
    Composicao& s = s_Composicao;
    const bool deBermuda = CorpoDeBermuda();
    const std::uint32_t assinatura = AssinaturaDoCorpo(&c, deBermuda);
    // A match in memory is answered inside this call, so callers must expect fim before Pedir
    // returns.
    if (s.pronta && s.assinaturaPronta == assinatura) return fim(s.pronta);
    // The file is tried only while no build runs: a texture put in place now would be replaced
    // when the routine ended with an older request. During a build the request joins the queue,
    // where the latest wins.
    if (!s.montando)
        if (Asset<Texture> t = LerCache(k_Cache, assinatura)) {
            Soltar();
            s.pronta = t;
            s.assinaturaPronta = assinatura;
            return fim(t);
        }
    s.esperando.push_back(std::move(fim));
    // A copy, since the build spans frames and the caller may go on editing its outfit. The shorts
    // choice is stored with it so that the drawing matches the signature.
    s.pedida = std::make_shared<Roupa>(c.Copia());
    s.assinaturaPedida = assinatura;
    s.pedidaDeBermuda = deBermuda;
    if (s.montando) return;
    s.montando = true;
    Rodador::Instancia()->startRoutine(MontarCorpo());
}

void TexturaDoPersonagem::PedirPeca(const Roupa& c, std::string_view recurso, Asset<Texture> original,
                                    Asset<Texture> mascara, AoFicarPronta fim) {
    const std::uint32_t assinatura = AssinaturaDaPeca(c, recurso);
    PecaPronta& p = s_Composicao.pecas[std::string(recurso)];
    if (!p.Montando) {
        if (p.Textura && p.Assinatura == assinatura) return fim(p.Textura);
        if (Asset<Texture> t = LerCache(ArquivoDaPeca(recurso), assinatura)) {
            Guardar(p, t, assinatura);
            return fim(t);
        }
    }
    p.Esperando.push_back(std::move(fim));
    p.Pedida = std::make_shared<Roupa>(c.Copia());
    p.Original = std::move(original);
    p.AssinaturaPedida = assinatura;
    p.Mascara = std::move(mascara);
    if (p.Montando) return;
    p.Montando = true;
    Rodador::Instancia()->startRoutine(MontarPeca(std::string(recurso)));
}

Routine TexturaDoPersonagem::MontarCorpo() {
    Asset<Texture> feita;
    std::uint32_t assinaturaFeita = 0;
    while (true) {
        // The local shared pointer keeps this outfit alive through the wait, even when Pedir
        // replaces the pending one.
        const std::shared_ptr<Roupa> pedida = s_Composicao.pedida;
        const std::uint32_t assinatura = s_Composicao.assinaturaPedida;
        const bool deBermuda = s_Composicao.pedidaDeBermuda;
        {
            // Disposed with the frame, also when the routine is stopped while it waits.
            const auto compositor = std::make_unique<Compositor>(LadoFinal());
            Routine preparo = compositor->Preparar(pedida.get(), Nomes(PecasDaMalha({}, deBermuda)));
            co_await preparo;
            // Without shader, mask or base texture nothing is drawn, feita stays as it was, and
            // the waiting callbacks end up with an empty texture.
            if (compositor->Pronto()) {
                compositor->Desenhar(pedida.get(), deBermuda);
                std::vector<std::uint8_t> bruto;
                if (Asset<Texture> t = compositor->Assar(bruto)) {
                    GravarCache(k_Cache, assinatura, *t, std::move(bruto));
                    feita = t;
                    assinaturaFeita = assinatura;
                }
            }
        }
        // Read again after the wait. If outfit A is building and B is asked for, the loop builds B
        // and hands it to both callers; if A is asked for again before the end, no second pass is
        // needed.
        Composicao& s = s_Composicao;
        if (s.assinaturaPedida != assinatura) continue; // a newer request came during the build
        s.pedida.reset();
        s.montando = false;
        // When A was built but B, asked for meanwhile, failed, feita still holds A: an empty
        // answer is preferred to the wrong outfit.
        if (feita && assinaturaFeita != assinatura) feita = {};
        if (feita) {
            Soltar();
            s.pronta = feita;
            s.assinaturaPronta = assinatura;
        }
        // montando is already false and the list is emptied before the calls, so a callback that
        // calls Pedir starts a fresh build.
        const std::vector<AoFicarPronta> quem = std::exchange(s.esperando, {});
        Chamar(quem, feita);
        co_return;
    }
}

Routine TexturaDoPersonagem::MontarPeca(std::string recurso) {
    co_await nextFrame();
    while (true) {
        PecaPronta* p = &s_Composicao.pecas[recurso];
        const std::shared_ptr<Roupa> pedida = p->Pedida;
        const std::uint32_t assinatura = p->AssinaturaPedida;
        {
            const auto compositor = std::make_unique<Compositor>(LadoFinal());
            Routine preparo = compositor->Preparar(pedida.get(), Nomes(PecasDaMalha(recurso, false)));
            co_await preparo;
            // Looked up again: ZerarComposicao may have emptied the map during the wait, and the
            // old pointer would then dangle.
            p = &s_Composicao.pecas[recurso];
            if (compositor->Pronto() && p->Original && p->Mascara) {
                compositor->DesenharPeca(pedida.get(), recurso,
                                         compositor->BaseDaPeca(pedida.get(), recurso, p->Original), p->Mascara, {});
                std::vector<std::uint8_t> bruto;
                if (Asset<Texture> t = compositor->Assar(bruto)) {
                    t->setName("Roupa do personagem (" + recurso + ")");
                    GravarCache(ArquivoDaPeca(recurso), assinatura, *t, std::move(bruto));
                    Guardar(*p, t, assinatura);
                }
            }
        }
        if (p->AssinaturaPedida == assinatura) {
            p->Montando = false;
            const std::vector<AoFicarPronta> quem = std::exchange(p->Esperando, {});
            // After a failed build the entry may still hold the texture of an earlier signature;
            // it is kept there, but those waiting get an empty one.
            Chamar(quem, p->Assinatura == assinatura ? p->Textura : Asset<Texture>());
            co_return;
        }
        // A newer request came during the build; unlike the body's loop, this one rests a frame
        // before it starts over.
        co_await nextFrame();
    }
}

void TexturaDoPersonagem::Guardar(PecaPronta& p, Asset<Texture> t, std::uint32_t assinatura) {
    p.Textura = std::move(t);
    p.Assinatura = assinatura;
}

// Takes a texture composed elsewhere as the body's, so the next Pedir for the same outfit is
// answered from memory. Nothing is written to disk.
void TexturaDoPersonagem::Adotar(Asset<Texture> pronta, const Roupa* c) {
    if (!c || !pronta) return;
    s_Composicao.pronta = std::move(pronta);
    s_Composicao.assinaturaPronta = AssinaturaDoCorpo(c, CorpoDeBermuda());
}

void TexturaDoPersonagem::Soltar() {
    s_Composicao.pronta = {};
    s_Composicao.assinaturaPronta = 0;
}

void TexturaDoPersonagem::SoltarParaProva() {
    Soltar();
}

// Waiting callbacks are dropped without being called, and the building flags go with them.
void TexturaDoPersonagem::ZerarComposicao() {
    *s_Composicao = {};
}

void TexturaDoPersonagem::SoltarPecas() {
    for (auto& [recurso, peca] : s_Composicao.pecas) {
        // An entry being built is left alone, as its routine will still write the texture and call
        // those waiting.
        if (peca.Montando) continue;
        peca.Textura = {};
        peca.Assinatura = 0;
    }
    const std::string pasta = CustomizacaoDoPersonagem::Pasta();
    if (!Files::folderExists(pasta)) return;
    for (const std::string& caminho : Files::list(pasta)) {
        const std::string nome = Files::nameOf(caminho);
        if (nome.starts_with("peca_") && nome.ends_with(".gpu")) (void)Files::remove(caminho);
    }
}

// ---- Cache files.

Asset<Texture> TexturaDoPersonagem::LerCache(std::string_view arquivo, std::uint32_t assinatura) {
    // Whatever goes wrong here ends in an empty texture, which callers take as a miss and build.
    try {
        const std::string caminho = Files::join(CustomizacaoDoPersonagem::Pasta(), arquivo);
        if (!Files::exists(caminho)) return {};
        const Result<std::vector<std::uint8_t>> lidos = Files::readBytes(caminho);
        if (!lidos) throw std::runtime_error(lidos.error());
        const std::vector<std::uint8_t>& bytes = *lidos;
        if (bytes.size() < k_Cabecalho + 4 || !std::equal(k_Assinatura.begin(), k_Assinatura.end(), bytes.begin()))
            return {};
        const std::int32_t formato = Ler(bytes, 4), lado = Ler(bytes, 12), codigo = Ler(bytes, 16),
                           comprimento = Ler(bytes, 20);
        // The length is tested for being positive before the cast to size_t, where a negative one
        // would turn huge.
        if (formato != k_FormatoDoCache || std::uint32_t(Ler(bytes, 8)) != assinatura || lado < 64 || lado > 4096 ||
            comprimento <= 0 || bytes.size() != size_t(comprimento) + k_Cabecalho || codigo != k_CodigoDosBlocos)
            return {};
        // Data of another length than the side needs would be uploaded as garbage: built again like any stale file.
        if (lado % 4 != 0 || size_t(comprimento) != size_t(lado) * size_t(lado) / 2) return {};
        // Etc2Rgb spends 8 bytes on each block of 4 by 4 pixels, half a byte a pixel: side 1024
        // needs 524288 bytes after the header.
        Asset<Texture> textura =
            Texture::createBlocks(lado, lado, TextureFormat::Etc2Rgb,
                                  std::vector<std::uint8_t>(bytes.begin() + k_Cabecalho, bytes.end()), {});
        textura->setName("Roupa do personagem (cache)");
        Configurar(*textura);
        return textura;
    } catch (const std::exception& falha) {
        Log::warning("[Roupa] o cache da textura do personagem nao serviu ({}): monta de novo.", falha.what());
        return {};
    }
}

void TexturaDoPersonagem::GravarCache(std::string_view arquivo, std::uint32_t assinatura, const Texture& t,
                                      std::vector<std::uint8_t> bruto) {
    if (bruto.empty()) return;
    const std::string pasta = CustomizacaoDoPersonagem::Pasta();
    const std::string caminho = Files::join(pasta, arquivo);
    const std::int32_t lado = t.width(), codigo = std::int32_t(t.format());
    // The job owns copies of what it needs and takes over the blocks, because it may run after
    // this call has returned. One side is enough, as the compositor's target is square.
    Jobs::run([pasta, caminho, assinatura, lado, codigo, bruto = std::move(bruto)] {
        try {
            if (!Files::folderExists(pasta))
                if (Status criada = Files::createFolder(pasta); !criada) throw std::runtime_error(criada.error());
            std::vector<std::uint8_t> bytes(k_Assinatura.begin(), k_Assinatura.end());
            bytes.reserve(k_Cabecalho + bruto.size());
            Escrever(bytes, k_FormatoDoCache);
            Escrever(bytes, std::int32_t(assinatura));
            Escrever(bytes, lado);
            Escrever(bytes, codigo);
            Escrever(bytes, std::int32_t(bruto.size()));
            bytes.insert(bytes.end(), bruto.begin(), bruto.end());
            // Renamed over the target, so a killed game leaves the old file or the new one.
            const std::string temporario = caminho + ".tmp";
            if (Status escrito = Files::writeBytes(temporario, bytes); !escrito)
                throw std::runtime_error(escrito.error());
            if (Status movido = Files::move(temporario, caminho); !movido) throw std::runtime_error(movido.error());
        } catch (const std::exception& falha) {
            Log::warning("[Roupa] nao gravou o cache da textura: {}", falha.what());
        }
    });
}

} // namespace KelsaPersonagem
