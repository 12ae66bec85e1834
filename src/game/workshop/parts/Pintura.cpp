/*
 * Turns a part's stored paint state into property overrides for each material slot, leaving the
 * materials themselves unedited. Pintar paints at once without the picture, then again through
 * PintarCom when the picture arrives and is still the one wanted. PintarCom picks a route for each
 * slot: the bike shader's own inputs, with a projection box from CaixaDaProjecao, or the base
 * colour and base map, where a picture with see-through pixels first goes through Compor.
 * m_ImagemPedida, keyed by part id, ties a late picture to the latest request, while m_Bloco is
 * scratch space refilled for each slot.
 */
#include "engine/core/Text.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/workshop/ImagensDaVadarez.h"
#include "game/workshop/TexturasDaVadarez.h"
#include "game/workshop/parts/PecasDaMoto.h"

namespace KelsaVadarez {

// These names must match the properties declared by the shaders. k_PinturaCor has a second role: a
// material that has it is taken to support the plastic-paint inputs.
const PropertyId PecasDaMoto::k_BaseMap{"_BaseMap"};
const PropertyId PecasDaMoto::k_BaseMapST{"_BaseMap_ST"};
const PropertyId PecasDaMoto::k_BaseColor{"_BaseColor"};
const PropertyId PecasDaMoto::k_Smoothness{"_Smoothness"};
const PropertyId PecasDaMoto::k_Metallic{"_Metallic"};
const PropertyId PecasDaMoto::k_PinturaCor{"_PinturaCor"};
const PropertyId PecasDaMoto::k_PinturaFaixa{"_PinturaFaixa"};
const PropertyId PecasDaMoto::k_PinturaMapa{"_PinturaMapa"};
const PropertyId PecasDaMoto::k_PinturaUsarMapa{"_PinturaUsarMapa"};
const PropertyId PecasDaMoto::k_PinturaCaixaMin{"_PinturaCaixaMin"};
const PropertyId PecasDaMoto::k_PinturaCaixaTam{"_PinturaCaixaTam"};
const PropertyId PecasDaMoto::k_PinturaLado{"_PinturaLado"};
const PropertyId PecasDaMoto::k_PinturaCima{"_PinturaCima"};
const PropertyId PecasDaMoto::k_PinturaSoImagem{"_PinturaSoImagem"};
const PropertyId PecasDaMoto::k_PinturaAcabamento{"_PinturaAcabamento"};

namespace {

struct Brilho {
    float Suavidade;
    float Metal;
};

/// By finish; 0 keeps the material's own.
constexpr Brilho k_Acabamentos[] = {{0, 0}, {0.12f, 0}, {0.82f, 0}, {0.72f, 0.65f}};
constexpr float k_TetoDoGanho = 4;

// One composing material serves all bikes. It stays null when the shader was not found, and Compor
// then returns null.
Static<Asset<Material>> s_Compor;
Static<bool> s_ProcurouCompor;

// Guards the material lookups: a null renderer, a negative slot or one past the renderer's
// material list is refused, so callers skip that target and carry on with the rest.
bool SlotValido(const Ref<Renderer>& renderer, int slot) {
    return renderer && slot >= 0 && slot < int(renderer->materials().size());
}

// A vector of length 1e-5 or less gives Vec3() instead of being divided by nearly zero.
Vec3 Normalizado(Vec3 v) {
    const float tamanho = v.length();
    return tamanho <= 1e-5f ? Vec3() : v / tamanho;
}

} // namespace

// Outside 1 to 3 nothing is written, so the block leaves the material's own smoothness and
// metalness in force. The check also keeps the index inside the table.
void PecasDaMoto::Acabamento(PropertySet& bloco, int acabamento) {
    if (acabamento < 1 || acabamento > 3) return;
    bloco.setFloat(k_Smoothness, k_Acabamentos[acabamento].Suavidade);
    bloco.setFloat(k_Metallic, k_Acabamentos[acabamento].Metal);
}

// Packs the same table for the plastic route, with 1 in the third component for a valid finish: 3
// gives {0.72, 0.65, 1, 0}.
Vec4 PecasDaMoto::AcabamentoLisoMetal(int acabamento) {
    if (acabamento < 1 || acabamento > 3) return {};
    return {k_Acabamentos[acabamento].Suavidade, k_Acabamentos[acabamento].Metal, 1, 0};
}

// Builds scale and offset so that the part's rectangle spans the whole picture. For x 0.5, width
// 0.5 the scale is 2 and the offset -1, so u 0.5 lands on 0 and u 1 on 1. The floor on the sizes
// prevents a division by zero.
Vec4 PecasDaMoto::Encaixe(Rect retangulo) {
    const float w = math::max(retangulo.width, 0.0001f);
    const float h = math::max(retangulo.height, 0.0001f);
    return {1 / w, 1 / h, -retangulo.x / w, -retangulo.y / h};
}

bool PecasDaMoto::TemAlfa(const Asset<Texture>& imagem) {
    if (!imagem || (imagem->format() != TextureFormat::Rgba && imagem->format() != TextureFormat::Rgb5A1)) return false;
    // Every picture is decoded to four channels: what tells is whether it holds any see-through pixel, read while
    // its pixels are at hand, else whether its file could hold one (the store keeps opaque pictures as JPEG).
    const Image& pixels = imagem->image();
    // Alpha from 250 to 255 counts as opaque, so slight rounding near full alpha does not send a
    // picture to Compor.
    if (!pixels.pixels().empty())
        return std::ranges::any_of(pixels.pixels(), [](Color32 pixel) { return pixel.a < 250; });
    return !text::endsWithIgnoreCase(imagem->name(), ".jpg") && !text::endsWithIgnoreCase(imagem->name(), ".jpeg");
}

bool PecasDaMoto::EhDoParaBarro(const Ref<Renderer>& renderer) {
    return renderer && renderer->get<KelsaBikeIntegration::ParaBarroDanificavel>();
}

// A part in Tinta mode needs no look at its materials. A Plastico part needs at least one valid
// slot whose material has k_PinturaCor, since PintarCom ignores the picture on its other slots.
bool PecasDaMoto::PodeTerImagem(const PecaDaMoto* peca) {
    if (!peca || peca->SemPintura || !peca->AceitaImagem) return false;
    if (peca->Modo == ModoDePintura::Tinta) return true;
    return std::ranges::any_of(peca->Alvos, [](const AlvoDaPeca& alvo) {
        if (!SlotValido(alvo.Renderer, alvo.Material)) return false;
        const Asset<Material> material = alvo.Renderer->material(alvo.Material);
        return material && material->has(k_PinturaCor);
    });
}

void PecasDaMoto::Pintar(const PecaDaMoto& peca) {
    if (peca.SemPintura) return LimparPintura(peca);
    const PinturaDaPeca& estado = Estado(peca);
    if (peca.Removivel && estado.Removida) return;
    const std::string imagem = peca.AceitaImagem ? estado.Imagem : std::string();
    if (imagem.empty()) {
        // With its entry gone, a load still under way for this part finds no request and is
        // dropped.
        m_ImagemPedida.erase(peca.Id);
        return PintarCom(peca, estado, nullptr);
    }
    // Recorded before loading starts, because the callback compares against this entry.
    m_ImagemPedida[peca.Id] = imagem;
    // Shows the colour and finish while the picture loads, and they stay if it fails. This has to
    // come before Carregar: run after a callback, it would wipe the picture.
    PintarCom(peca, estado, nullptr);
    // The callback captures the id rather than the part, since the list may have changed by then,
    // and reads the state afresh so that a colour picked during loading is used.
    ImagensDaVadarez::Carregar(imagem, [eu = Ref<PecasDaMoto>(this), id = peca.Id, imagem](Asset<Texture> textura) {
        if (!textura || !eu) return;
        const auto pedida = eu->m_ImagemPedida.find(id);
        // If picture A is asked for and then B, a late A no longer matches the entry and is
        // ignored.
        if (pedida == eu->m_ImagemPedida.end() || pedida->second != imagem) return;
        const PecaDaMoto* atual = eu->Peca(id);
        if (!atual) return;
        const PinturaDaPeca& agora = eu->Estado(*atual);
        if (atual->Removivel && agora.Removida) return;
        eu->PintarCom(*atual, agora, textura);
    });
}

void PecasDaMoto::PintarCom(const PecaDaMoto& peca, const PinturaDaPeca& estado, Asset<Texture> imagem) {
    PropertySet& bloco = m_Bloco;
    std::optional<PropertySet> lascas;
    // Composed once for all the part's slots, on the first that wants it.
    std::optional<Asset<Texture>> composta;
    for (const AlvoDaPeca& alvo : peca.Alvos) {
        if (!SlotValido(alvo.Renderer, alvo.Material)) continue;
        const Asset<Material> material = alvo.Renderer->material(alvo.Material);
        if (!material || Transparente(*material)) continue;
        // The block is shared by all slots, so values from the previous one must go. If nothing is
        // set below, the empty block still reaches setOverrides and replaces the slot's earlier
        // paint.
        bloco.clear();
        if (peca.Modo == ModoDePintura::Plastico && material->has(k_PinturaCor)) {
            int acabamento = 0;
            // A finish alone is enough to send the thresholds; the colour inputs further down wait
            // for a picture or a paint colour.
            if (imagem || estado.Pintar || estado.Acabamento != 0) {
                bloco.setVector(k_PinturaFaixa,
                                {peca.LimiteDeBrilho, peca.LimiteDeSaturacao, peca.BrilhoDoPlastico, 1});
                acabamento = estado.Acabamento;
            }
            if (acabamento >= 1 && acabamento <= 3)
                bloco.setVector(k_PinturaAcabamento, AcabamentoLisoMetal(acabamento));
            if (imagem || estado.Pintar) {
                const Color cor = estado.Pintar ? estado.Cor.withAlpha(1) : Color::white();
                bloco.setVector(k_PinturaCor, cor.rgba());
                // Set to 1 only for a picture without a paint colour; the white chosen above is
                // then just a filler.
                bloco.setFloat(k_PinturaSoImagem, imagem && !estado.Pintar ? 1.0f : 0.0f);
                if (imagem) {
                    Vec4 lado, cima, minimo, tamanho;
                    CaixaDaProjecao(alvo.Renderer, lado, cima, minimo, tamanho);
                    bloco.setTexture(k_PinturaMapa, imagem);
                    bloco.setFloat(k_PinturaUsarMapa, 1);
                    bloco.setVector(k_PinturaLado, lado);
                    bloco.setVector(k_PinturaCima, cima);
                    bloco.setVector(k_PinturaCaixaMin, minimo);
                    bloco.setVector(k_PinturaCaixaTam, tamanho);
                }
            }
            if (estado.Pintar && EhDoParaBarro(alvo.Renderer)) {
                lascas.emplace();
                lascas->setTexture(k_BaseMap, Texture::white());
                lascas->setVector(k_BaseColor, estado.Cor.rgba());
            }
        } else {
            // A Plastico part whose material lacks k_PinturaCor also ends up in this branch, where
            // it can take a colour and a finish but no picture.
            if (imagem && peca.Modo == ModoDePintura::Tinta) {
                // The outer optional records that the choice was made; a null texture inside means
                // the picture is used as it is, being opaque or impossible to compose.
                if (!composta)
                    composta = TemAlfa(imagem) ? Compor(peca.Id, imagem, estado.Pintar ? estado.Cor : Color::white())
                                               : nullptr;
                bloco.setTexture(k_BaseMap, *composta ? *composta : imagem);
                // With Molde the picture follows the mesh's UVs unchanged; otherwise it is fitted
                // to the part's rectangle.
                bloco.setVector(k_BaseMapST, estado.Molde ? Vec4{1, 1, 0, 0} : Encaixe(peca.RetanguloUV));
                // A composed texture already contains the paint colour, so tinting it again would
                // apply the colour twice.
                const Color cor = *composta || !estado.Pintar ? Color::white() : estado.Cor;
                bloco.setVector(k_BaseColor, cor.rgba());
            } else if (estado.Pintar) {
                const Asset<Texture> base = material->has(k_BaseMap) ? material->texture(k_BaseMap) : nullptr;
                bloco.setVector(k_BaseColor, TexturasDaVadarez::GanhoPara(estado.Cor, base, k_TetoDoGanho));
            }
            Acabamento(bloco, estado.Acabamento);
        }
        alvo.Renderer->setOverrides(bloco, alvo.Material);
    }
    // Paint chips of the fender are drawn by its damage, which does not take a block yet.
    (void)lascas;
}

// Drops the pending picture request first, so that a late load cannot repaint the part, then puts
// an empty block on each valid slot to bring back the material's own look.
void PecasDaMoto::LimparPintura(const PecaDaMoto& peca) {
    m_ImagemPedida.erase(peca.Id);
    static const PropertySet k_Vazio;
    for (const AlvoDaPeca& alvo : peca.Alvos)
        if (SlotValido(alvo.Renderer, alvo.Material)) alvo.Renderer->setOverrides(k_Vazio, alvo.Material);
}

Asset<Texture> PecasDaMoto::Compor(std::string_view idDaPeca, const Asset<Texture>& imagem, Color cor) {
    // The search runs once, even when it fails, so later calls do not repeat it.
    if (!*s_ProcurouCompor) {
        *s_ProcurouCompor = true;
        if (const Asset<Shader> shader = Shader::find("Hidden/KelsaVadarez/ImagemSobreCor"))
            *s_Compor = Material::create(shader, "Vadarez: imagem sobre a cor");
    }
    if (!*s_Compor || !imagem || !Graphics::available()) return nullptr;
    // Shrinks the longer side to 1024 and never enlarges: 2048 by 1024 becomes 1024 by 512. The
    // minimum of 4 keeps very thin pictures from rounding down to nothing.
    const float escala = math::min(1.0f, 1024.0f / float(math::max(imagem->width(), imagem->height())));
    const int largura = math::max(4, math::roundToInt(float(imagem->width()) * escala));
    const int altura = math::max(4, math::roundToInt(float(imagem->height()) * escala));
    // Each part id keeps one target, reused while the size matches. Composing again for that part
    // therefore redraws the texture handed out earlier.
    Asset<Texture>& guardada = m_Compostas[std::string(idDaPeca)];
    if (!guardada || guardada->width() != largura || guardada->height() != altura) {
        guardada = RenderTexture::create(largura, altura, {TextureFilter::Trilinear, TextureWrap::Clamp, true});
        guardada->setName("Vadarez: imagem sobre a cor (" + std::string(idDaPeca) + ")");
    }
    (*s_Compor)->setColor(PropertyId("_Cor"), cor);
    Graphics::blit(*imagem, static_cast<RenderTexture&>(*guardada), s_Compor.get());
    return guardada;
}

// Expresses the bike's side and up directions in the renderer's space, then measures the mesh box
// along them. The renderer must not be null; PintarCom has checked it by then.
void PecasDaMoto::CaixaDaProjecao(const Ref<Renderer>& renderer, Vec4& lado, Vec4& cima, Vec4& minimo,
                                  Vec4& tamanho) const {
    const Ref<Transform> quadro = Referencial();
    const Transform& local = *renderer->transform();
    const Vec3 eixoLado = Normalizado(local.inverseTransformDirection(quadro->right()));
    Vec3 eixoCima = local.inverseTransformDirection(quadro->up());
    // Removes the share of up that lies along side, keeping the axes at right angles. With side
    // (1, 0, 0) and up (0.6, 0.8, 0), what remains is (0, 0.8, 0), normalised to (0, 1, 0).
    eixoCima = Normalizado(eixoCima - eixoLado * dot(eixoCima, eixoLado));
    const Vec3 normal = cross(eixoLado, eixoCima);
    // Only the x scale is read, so the measures presume a uniform scale. The absolute value stops
    // a mirrored renderer from flipping the box.
    const float s = math::max(std::abs(local.worldScale().x), 0.000001f);
    const Asset<Mesh> malha = renderer->mesh();
    const Bounds caixa = malha ? malha->bounds() : renderer->localBounds();
    // Starting from opposite infinities lets the first corner set both limits.
    Vec3 menor = Vec3::one() * std::numeric_limits<float>::infinity();
    Vec3 maior = -menor;
    for (int canto = 0; canto < 8; ++canto) {
        const Vec3 p = caixa.corner(canto) * s;
        const Vec3 projecao{dot(p, eixoLado), dot(p, eixoCima), dot(p, normal)};
        menor = minEach(menor, projecao);
        maior = maxEach(maior, projecao);
    }
    // A flat mesh has no depth along one axis; the floor keeps each extent above zero.
    const Vec3 extensao = maxEach(maior - menor, Vec3::one() * 0.001f);
    lado = {eixoLado.x, eixoLado.y, eixoLado.z, 0};
    cima = {eixoCima.x, eixoCima.y, eixoCima.z, 0};
    minimo = {menor.x, menor.y, menor.z, 0};
    tamanho = {extensao.x, extensao.y, extensao.z, 0};
}

} // namespace KelsaVadarez
