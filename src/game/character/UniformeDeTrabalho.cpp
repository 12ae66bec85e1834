/*
 * Changes the player's model in two steps: a request only stores the wanted model in m_Pendente,
 * and onUpdate later hands it to Trocar, once PodeTrocarAgora allows it or at once if that model
 * is already active. A job leads to a model through the Uniformes table and then through the names
 * of the models that the ModelManager holds. Head gear and uniforms exclude each other, so both
 * onUpdate and Trocar take the gear off. onEnable must have run first, since without m_Gerente the
 * lookups give null and no swap happens.
 */
#include "game/character/UniformeDeTrabalho.h"

#include "engine/core/Text.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/MoveTowardsAbility.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/character/CatalogoDePersonagens.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/SelecaoDePersonagem.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace KelsaPersonagem {
namespace {

using KelsaTrabalhos::Trabalhos;

constexpr std::pair<const char*, const char*> k_Padrao[] = {{"Eletricista", "eletricista"},
                                                            {"Lenhador", "LenhadorFinal"},
                                                            {"Frutas", "FazendeiroEntregador"},
                                                            {"Encomendas", "Entregador"}};
constexpr float k_IntervaloDoAviso = 5;

// Null gives false, so the active and the pending model can be passed unchecked.
bool ModeloDeUniforme(const SceneObject* modelo) {
    return modelo && UniformeDeTrabalho::EhUniforme(modelo->name());
}

} // namespace

bool UniformeDeTrabalho::EhUniforme(std::string_view modelo) {
    return std::ranges::any_of(ModelosDeUniforme,
                               [&](const char* nome) { return text::equalsIgnoreCase(modelo, nome); });
}

Ref<UniformeDeTrabalho> UniformeDeTrabalho::DoJogador() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador ? jogador->get<UniformeDeTrabalho>() : nullptr;
}

bool UniformeDeTrabalho::JogadorDeUniforme() {
    return DoJogador() && DoJogador()->DeUniforme();
}

void UniformeDeTrabalho::onEnable() {
    m_Gerente = get<onfoot::ModelManager>();
    m_Locomocao = get<onfoot::CharacterMotor>();
    // Runs at each enabling, yet adds nothing twice, because a job that already has an entry is
    // skipped. An entry with an empty Modelo counts too, and so keeps its job without a uniform.
    for (const auto& [emprego, modelo] : k_Padrao)
        if (std::ranges::count(Uniformes, emprego, &Uniforme::Emprego) == 0) Uniformes.push_back({emprego, modelo});
}

Ref<SceneObject> UniformeDeTrabalho::ModeloAtivo() const {
    return m_Gerente ? m_Gerente->activeModel() : nullptr;
}

bool UniformeDeTrabalho::DeUniforme() const {
    return ModeloDeUniforme(ModeloAtivo()) || ModeloDeUniforme(m_Pendente);
}

// Compares with the model he will end up in, so a uniform still waiting to be put on already
// counts. The null test comes first because two nulls would otherwise be equal.
bool UniformeDeTrabalho::Vestido(std::string_view emprego) {
    const Ref<SceneObject> modelo = ModeloDe(emprego, false);
    return modelo && modelo == Alvo();
}

void UniformeDeTrabalho::VestirPorVontade(std::string_view emprego) {
    if (Trabalhos::Ocupado()) return;
    // A job without a model leaves an earlier pending request as it was.
    if (const Ref<SceneObject> modelo = ModeloDe(emprego, true)) m_Pendente = modelo;
}

void UniformeDeTrabalho::Tirar() {
    if (!Trabalhos::Ocupado()) m_Pendente = ModeloDoEscolhido();
}

Ref<SceneObject> UniformeDeTrabalho::ModeloDe(std::string_view emprego, bool avisar) {
    if (emprego.empty() || !m_Gerente) return nullptr;
    for (const Uniforme& uniforme : Uniformes) {
        // The job name must match exactly, unlike the model name. A job may have several entries:
        // they are tried in order until the model of one is found.
        if (uniforme.Emprego != emprego || uniforme.Modelo.empty()) continue;
        if (const Ref<SceneObject> modelo = ModeloPorNome(uniforme.Modelo)) return modelo;
        // insert reports true only the first time, so repeated requests warn once for each job.
        if (avisar && m_AvisouQueFalta.insert(uniforme.Emprego).second)
            Log::warning(
                "[Uniforme] o emprego {} pede a skin \"{}\", que nao esta no Skinpadrao. Crie o modelo em Personagens/.",
                emprego, uniforme.Modelo);
    }
    return nullptr;
}

Ref<SceneObject> UniformeDeTrabalho::ModeloPorNome(std::string_view nome) const {
    if (!m_Gerente) return nullptr;
    Ref<SceneObject> parecido;
    for (const Ref<SceneObject>& modelo : m_Gerente->models()) {
        if (!modelo) continue;
        if (modelo->name() == nome) return modelo;
        // Kept only as a fallback: an exact match later in the list still wins. With "Eletricista"
        // before "eletricista", asking for the latter returns the second.
        if (!parecido && text::equalsIgnoreCase(modelo->name(), nome)) parecido = modelo;
    }
    return parecido;
}

Ref<SceneObject> UniformeDeTrabalho::ModeloDoEscolhido() const {
    if (!m_Gerente || m_Gerente->models().empty()) return nullptr;
    const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar();
    if (catalogo && catalogo->Escolhido())
        if (const Ref<SceneObject> modelo = ModeloPorNome(catalogo->Escolhido()->Id)) return modelo;
    // Without a usable choice in the catalogue, the first model that is no uniform serves. The
    // front of the list is the last resort and may itself be a uniform.
    for (const Ref<SceneObject>& modelo : m_Gerente->models())
        if (modelo && !ModeloDeUniforme(modelo)) return modelo;
    return m_Gerente->models().front();
}

void UniformeDeTrabalho::onUpdate() {
    const Ref<SceneObject> ativo = ModeloAtivo();
    // Tested each frame and not just at the swap, so gear put on after the uniform comes off as
    // well.
    if ((Capacete::Posto() || Capacete::Ocupado() || Balaclava::Posta()) && ModeloDeUniforme(ativo))
        Capacete::TirarTudoNaHora("esta de skin de trabalho " + ativo->name());

    if (!m_Pendente || !m_Gerente) return;
    // The request is cleared before Trocar runs, so it is carried out once. When the model is
    // already active, Trocar returns early and clearing is all that happens.
    if (m_Pendente == ativo || PodeTrocarAgora()) return Trocar(std::exchange(m_Pendente, nullptr));
    // m_AvisadoEm starts at -10, further back than the 5 second interval, so the first wait is
    // logged without delay.
    if (Time::unscaledNow() - m_AvisadoEm <= k_IntervaloDoAviso) return;
    m_AvisadoEm = Time::unscaledNow();
    Log::info("[Uniforme] esperando o personagem ficar a pe e parado para trocar para {}.", m_Pendente->name());
}

bool UniformeDeTrabalho::PodeTrocarAgora() const {
    return m_Locomocao && m_Locomocao->isActiveAndEnabled() && !m_Locomocao->isDead() && m_Locomocao->isGrounded() &&
           KelsaVeiculos::GaragemDoJogador::JogadorAPe() && !m_Locomocao->isActive<onfoot::MoveTowardsAbility>() &&
           !m_Locomocao->animatedAbility();
}

void UniformeDeTrabalho::Trocar(Ref<SceneObject> modelo) {
    if (!m_Gerente || !modelo || modelo == ModeloAtivo()) return;
    if (const Asset<CatalogoDePersonagens> catalogo = CatalogoDePersonagens::Carregar()) {
        // A uniform stands as the chosen character does.
        const auto* personagem =
            catalogo->Achar(modelo->name()) ? catalogo->Achar(modelo->name()) : catalogo->Escolhido();
        if (personagem && CatalogoDePersonagens::IdleValido(personagem->Idle))
            SelecaoDePersonagem::AplicarIdle(modelo, personagem->Idle);
    }
    // Done before the model is activated, so the uniform does not wait for the next onUpdate to
    // lose the gear.
    if (ModeloDeUniforme(modelo)) Capacete::TirarTudoNaHora("vestiu o uniforme " + modelo->name());
    m_Gerente->setActiveModel(modelo);
    JogadorAtivo::AcordarOIK(this);
    Log::info("[Uniforme] modelo ativo agora: {}.", modelo->name());
}

} // namespace KelsaPersonagem
