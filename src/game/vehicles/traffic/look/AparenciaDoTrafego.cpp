/*
 * Gives a car a new paint and engine pitch at each waking. The body's material slots are found
 * once, with their unpainted materials, and every repaint starts from those. Painted copies live
 * in one cache for all cars, so cars with the same source, colour and finish share a material.
 * Pitch likewise starts from the values noted first, and the lamps are settled only at the first
 * waking.
 */
#include "game/vehicles/traffic/look/AparenciaDoTrafego.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/police/PatrulhaDaPolicia.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/look/LuzesDoTrafego.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TexturasDaVadarez.h"

#include <map>

namespace KelsaVeiculos {
namespace {

using KelsaVadarez::Paletas;

// What a finish writes to a material; a negative value leaves that property alone. The table below
// is indexed by finish, so it needs a row for each finish that can be drawn.
struct Brilho {
    float Suavidade;
    float Metal;
};

/// By finish; "Do carro" keeps the material's own.
constexpr Brilho k_Brilhos[] = {{-1, -1}, {0.12f, 0}, {0.82f, 0}, {0.72f, 0.65f}};
constexpr float k_TetoDoGanho = 4;

struct Pintura {
    Asset<Material> Origem; ///< Held, so that its address stays a valid key.
    Asset<Material> Copia;
};

// Grows by one entry for each combination of source, colour and finish used, until Zerar empties
// it.
Static<std::map<std::tuple<const Material*, int, int>, Pintura>> s_Pintados;

std::string NomeDaPintura(int cor, int acabamento) {
    return fmt::format("{} {}", Paletas::Pintura[cor].Nome, Paletas::Acabamentos[acabamento]);
}

} // namespace

bool AparenciaDoTrafego::EhLataria(const Material& material) {
    // Refusals come first and win: "Interior_Paint1" is turned down although it contains
    // "_paint1".
    const std::string nome = text::lower(text::replace(material.name(), " (Instance)", ""));
    if (text::containsAny(nome, {"interior", "tyre", "light", "plate", "vidro"}) || nome.starts_with("carp"))
        return false;
    return text::containsAny(nome, {"_paint1", "_paint2"}) || nome.starts_with("remap") ||
           nome.starts_with("vehiclegrunge256");
}

Asset<Material> AparenciaDoTrafego::Pintado(const Asset<Material>& origem, int cor, int acabamento) {
    // Looking up a new key inserts an empty entry, which the end of this method fills; an entry
    // without a copy therefore counts as not painted yet.
    Pintura& pintura = s_Pintados[{origem.get(), cor, acabamento}];
    if (pintura.Copia) return pintura.Copia;

    const Asset<Material> copia = origem->copy();
    copia->setName(origem->name() + " " + NomeDaPintura(cor, acabamento));
    const Vec4 ganho =
        KelsaVadarez::TexturasDaVadarez::GanhoPara(Paletas::Pintura[cor].Valor, origem->baseMap(), k_TetoDoGanho);
    const PropertyId k_Color{"_Color"};
    // Only one colour property is written, and "_Color" serves just for shaders without the base
    // colour.
    if (copia->has(property::kBaseColor))
        copia->setVector(property::kBaseColor, ganho);
    else if (copia->has(k_Color))
        copia->setVector(k_Color, ganho);
    const Brilho brilho = k_Brilhos[acabamento];
    if (brilho.Suavidade >= 0 && copia->has(property::kSmoothness))
        copia->setFloat(property::kSmoothness, brilho.Suavidade);
    if (brilho.Metal >= 0 && copia->has(property::kMetallic)) copia->setFloat(property::kMetallic, brilho.Metal);
    pintura = {origem, copia};
    return copia;
}

int AparenciaDoTrafego::MateriaisNoCache() {
    return int(s_Pintados.size());
}

void AparenciaDoTrafego::Zerar() {
    s_Pintados.clear();
}

std::vector<AparenciaDoTrafego::Slot> AparenciaDoTrafego::ProcurarSlots() const {
    std::vector<Slot> slots;
    for (const Ref<Renderer>& renderer : getAllInChildren<Renderer>(Inactive::Include)) {
        const bool malha = renderer->kind() == RendererKind::Mesh || renderer->kind() == RendererKind::SkinnedMesh;
        // Renderers that only cast shadows never show paint, so they are passed over.
        if (!malha || renderer->shadowMode() == ShadowMode::ShadowsOnly) continue;
        for (int indice = 0; indice < int(renderer->materials().size()); ++indice)
            if (const Asset<Material> material = renderer->material(indice); material && EhLataria(*material))
                slots.push_back({renderer, indice, material});
    }
    return slots;
}

void AparenciaDoTrafego::onEnable() {
    // Must come before the first repaint: a search made afterwards would note painted copies as
    // the originals.
    if (!m_Mapeado) m_Slots = m_SlotsGravados.empty() ? ProcurarSlots() : m_SlotsGravados;
    m_Mapeado = true;
    // Drawn whether or not it is painted, so that the engine's pitch is drawn from the same place either way.
    const int cor = Random::rangeInt(0, int(std::size(Paletas::Pintura)));
    // Traffic wears "Do carro", "Brilhante" or "Metálico", never "Fosco".
    const int sorteado = Random::rangeInt(1, int(std::size(Paletas::Acabamentos)));
    // Index 1 is swapped for 0, the others stand: 1 gives 0, 2 gives 2, 3 gives 3.
    const int acabamento = sorteado == 1 ? 0 : sorteado;
    if (Pintar) Repintar(cor, acabamento);
    if (VariarRonco) SortearORonco();
    if (!m_LampadasResolvidas && !get<ZavivuvAzuv::PatrulhaDaPolicia>()) getOrAdd<LuzesDoTrafego>();
    m_LampadasResolvidas = true;
}

void AparenciaDoTrafego::Repintar(int cor, int acabamento) {
    // The renderer may be gone or hold fewer materials than when the slot was noted, so both are
    // checked at each repaint.
    for (const Slot& slot : m_Slots)
        if (slot.R && slot.Origem && slot.I < int(slot.R->materials().size()))
            slot.R->setMaterial(Pintado(slot.Origem, cor, acabamento), slot.I);
    UltimaPintura = NomeDaPintura(cor, acabamento);
}

void AparenciaDoTrafego::SortearORonco() {
    const Ref<Qzt_CarController> carro = get<Qzt_CarController>();
    if (!carro) return;
    // Noted once, before the first change; otherwise each waking would multiply the previous
    // result and the pitch would drift.
    if (m_PitchMinOriginal < 0) {
        m_PitchMinOriginal = carro->minAudioPitch;
        m_PitchMaxOriginal = carro->maxAudioPitch;
    }
    const float fator = Random::range(0.88f, 1.14f);
    // The limits hold after scaling: a minimum of 0.8 at factor 1.14 gives 0.912, but 1.1 would
    // give 1.254 and is held at 1.2.
    carro->minAudioPitch = math::clamp(m_PitchMinOriginal * fator, 0.35f, 1.2f);
    carro->maxAudioPitch = math::clamp(m_PitchMaxOriginal * fator, 0.8f, 1.9f);
}

} // namespace KelsaVeiculos
