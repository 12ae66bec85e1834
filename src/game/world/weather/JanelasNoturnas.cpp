/*
 * Lights windows by writing the emission colour of a list of materials. Criar clones a template
 * from the resources once a game scene is active; Adotar records each usable material with its
 * original colour, Atualizar writes the night's colour four times a second, and Soltar puts the
 * originals back.
 */
#include "game/world/weather/JanelasNoturnas.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/world/Servico.h"
#include "game/world/lights/LuzesNoturnas.h"

namespace KelsaClima {
namespace {

using KelsaLuzes::LuzesNoturnas;

Static<Ref<JanelasNoturnas>> s_Instancia;

// The low five bits of a hash of the name pick a factor from 0.8 to 1.2, the same on every run.
// "A" gives 17 * 31 + 65 = 592, whose low bits are 16, so about 1.006.
float VariacaoDe(const Material& material) {
    uint32_t hash = 17;
    for (const char16_t unidade : text::toUtf16(material.name())) hash = hash * 31 + unidade;
    return 0.8f + 0.4f * float(hash & 31) / 31;
}

} // namespace

void JanelasNoturnas::Criar() {
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(Criar);
    if (s_Instancia) return;
    const Ref<SceneObject> molde = Resources::loadTemplate(CaminhoNoResources);
    if (!molde || !molde->get<JanelasNoturnas>()) {
        return Log::warning(
            "[Clima] Resources/JanelasNoturnas nao existe: as janelas nao acendem a noite. Rode Tools/Clima/Janelas noturnas.");
    }
    *s_Instancia = clone(molde->get<JanelasNoturnas>());
    s_Instancia->object()->setName("Janelas acesas a noite");
    s_Instancia->object()->keepAcrossScenes();
}

void JanelasNoturnas::Reiniciar() {
    *s_Instancia = nullptr;
}

void JanelasNoturnas::SetMateriais(std::vector<Asset<Material>> materiais) {
    // Has to come before Adotar: a material in both lists would otherwise have its lit colour
    // recorded as its original.
    Soltar();
    m_Materiais = std::move(materiais);
    if (object()->activeInHierarchy()) Adotar();
}

void JanelasNoturnas::onCreate() {
    Adotar();
}

void JanelasNoturnas::onUpdate() {
    if (KelsaMundo::ChegouAHora(m_ProximaAtualizacao, 0.25f)) Atualizar(false);
}

void JanelasNoturnas::Adotar() {
    // An empty list stops the updates; a later list with materials starts them again.
    setEnabled(!m_Materiais.empty());
    for (const Asset<Material>& material : m_Materiais) {
        if (!material || !material->has(property::kEmissionColor) || !material->texture("_EmissionMap")) continue;
        material->setKeyword(property::kEmissionKeyword, true);
        m_Janelas.push_back({material, material->color(property::kEmissionColor), VariacaoDe(*material)});
    }
    Atualizar(true);
}

void JanelasNoturnas::Soltar() {
    for (const Janela& janela : m_Janelas) janela.material->setColor(property::kEmissionColor, janela.original);
    m_Janelas.clear();
}

void JanelasNoturnas::Atualizar(bool forcar) {
    const Color cor = (LuzesNoturnas::GanhoContraOPos() * m_Tom).scaledRgb(LuzesNoturnas::Acendimento() * m_Brilho);
    // Forced after adopting, since new materials need the colour even when it has not changed.
    if (!forcar && LuzesNoturnas::Parecida(cor, m_UltimaCor)) return;
    m_UltimaCor = cor;
    for (const Janela& janela : m_Janelas) {
        // As a vector it reaches the shader as it is, and it is linear already.
        janela.material->setVector(property::kEmissionColor, {cor.rgb() * janela.variacao, 1});
    }
}

} // namespace KelsaClima
