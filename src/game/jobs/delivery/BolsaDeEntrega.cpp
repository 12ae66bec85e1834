/*
 * Keeps a bag object parented to a back bone of the partner or the player, and shows it according
 * to the delivery state and the camera mode. A state change sets the wish to wear it, and Aplicar
 * turns that wish into a bag that is built, shown or hidden. The late update repeats Aplicar on a
 * timer or when first person toggles, then Pendurar corrects the pose for the current bend of the
 * body. The wish outlives a failed search for a bone, so a later check can still succeed.
 */
#include "game/jobs/delivery/BolsaDeEntrega.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/render/Renderer.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/services/Pecas.h"
#include "game/people/ParceiroDoJogador.h"

namespace KelsaDelivery {
namespace {

using KelsaPersonagem::JogadorAtivo;
using KelsaPersonagem::PrimeiraPessoa;
namespace Pecas = KelsaTrabalhos::Pecas;

constexpr float k_IntervaloDaConferida = 0.25f;
/// The line of the back, from the spine's joint to the upper chest's, in the upper chest's own axes at rest.
constexpr Vec3 k_LinhaDasCostas{0, 0.29f, -0.01f};
/// Where the straps hold the bag, in its own axes: the top of the face that lies against the back.
constexpr Vec3 k_OndePendura{0, 0.15f, -0.08f};
constexpr const char* k_NomeDaBolsa = "Bolsa de Entrega";
/// For a body without a humanoid rig.
constexpr std::array k_NomesDeOsso{"upperchest", "chest", "spine", "torso", "coluna", "peito"};

// The order of the names outranks the order of the bones. "upperchest" comes before "chest"
// because the test is for a substring: "chest" would also match a lower "Chest" bone listed
// earlier.
Ref<Transform> OssoPeloNome(const SceneObject& personagem) {
    const std::vector<Ref<Transform>> ossos = personagem.getAllInChildren<Transform>();
    for (const char* nome : k_NomesDeOsso)
        for (const Ref<Transform>& osso : ossos)
            if (text::containsIgnoreCase(osso->name(), nome)) return osso;
    return nullptr;
}

std::string Escrever(Vec3 vetor, int casas) {
    return "(" +
           text::join({text::fixed(vetor.x, casas), text::fixed(vetor.y, casas), text::fixed(vetor.z, casas)}, ", ") +
           ")";
}

} // namespace

void BolsaDeEntrega::Mostrar(bool vestir) {
    m_QuerVestir = vestir;
    Aplicar();
}

bool BolsaDeEntrega::Vestir(EstadoDaEntrega estado) const {
    switch (m_Quando) {
    // AtRestaurant counts as NaCorrida but not as ComOPedido, while Completed is worn only under
    // the default, which covers the whole shift.
    case Quando::NaCorrida: return EntregaEstado::EmCorrida(estado);
    case Quando::ComOPedido: return EntregaEstado::ComPedido(estado);
    default: return estado != EstadoDaEntrega::Offline;
    }
}

void BolsaDeEntrega::onEnable() {
    if (!m_Entrega) m_Entrega = EntregaManager::Instancia();
    if (!m_Entrega) m_Entrega = Find::first<EntregaManager>(Inactive::Include);
    // Remembered apart from m_Entrega, so that onDisable unsubscribes from the same manager even
    // if that public field is changed meanwhile.
    m_Assinado = m_Entrega;
    if (!m_Assinado) return;
    m_Assinado->AoMudarEstado.add(this, &BolsaDeEntrega::AoMudarEstado);
    // The event reports only changes, so the state already in force has to be applied by hand.
    AoMudarEstado(m_Assinado->Estado());
}

void BolsaDeEntrega::onLateUpdate() {
    if (m_QuerVestir && (PrimeiraPessoa::Ligada() != m_EraPrimeiraPessoa || Time::now() >= m_ProximaConferida))
        Aplicar();
    Pendurar();
}

void BolsaDeEntrega::Pendurar() {
    // A bone without a parent gives no line to measure the back by, so the bag keeps its plain
    // local pose.
    if (!m_Bolsa || !m_Bolsa->activeSelf() || !m_OssoDaVez || !m_OssoDaVez->parent()) return;
    const Transform& osso = *m_OssoDaVez;
    // Hung on the upper chest alone, it would swing out from the small of the back whenever he leans forward.
    const Transform* coluna = osso.parent();
    // For Spine > Chest > UpperChest the line starts at Spine; if the parent's own parent is not
    // named so, it starts at the parent.
    if (coluna->parent() && text::containsIgnoreCase(coluna->parent()->name(), "spine")) coluna = coluna->parent();
    const Vec3 costas = osso.position() - coluna->position();
    // Joints less than 0.01 apart give no usable direction, and normalizing would fail on a zero
    // vector.
    if (costas.lengthSquared() < 0.0001f) return;
    const Quat solta = osso.rotation() * Quat::euler(m_RotacaoNoOsso);
    // The turn from where the bone alone says the back points to where the two joints show it
    // pointing.
    const Quat giro = Quat::fromTo(osso.rotation() * k_LinhaDasCostas.normalized(), costas.normalized());
    const Vec3 lugar = osso.transformPoint(m_PosicaoNoOsso), alca = lugar + solta * k_OndePendura;
    // Turning about the strap point keeps that point fixed while the rest of the bag swings. With
    // no turn, this gives back the bone's plain offset and rotation.
    m_Bolsa->transform()->setPose(alca + giro * (lugar - alca), giro * solta);
}

void BolsaDeEntrega::onDisable() {
    if (m_Assinado) m_Assinado->AoMudarEstado.remove(this, &BolsaDeEntrega::AoMudarEstado);
    // Hides the bag without destroying it; if the bone is still the same on the next showing,
    // Aplicar reuses it.
    Mostrar(false);
}

void BolsaDeEntrega::Aplicar() {
    m_EraPrimeiraPessoa = PrimeiraPessoa::Ligada();
    m_ProximaConferida = Time::now() + k_IntervaloDaConferida;
    // When the bag is not wanted no search is made, and the empty result also clears
    // NasCostasDoJogador.
    const Costas costas = m_QuerVestir ? AcharAsCostas() : Costas();
    NasCostasDoJogador = costas.Osso && !costas.DoParceiro;

    // First person hides the bag on the player's own back unless the body is seen from outside;
    // the partner's bag stays visible.
    const bool aparece =
        m_QuerVestir && (!m_EraPrimeiraPessoa || costas.DoParceiro || PrimeiraPessoa::VendoOCorpoDeFora());
    if (aparece && !costas.Osso) return;
    // A different bone, as when the partner joins or leaves, means a new bag under the new parent.
    if (aparece && (!m_Bolsa || costas.Osso != m_OssoDaVez)) Montar(costas);
    if (m_Bolsa) m_Bolsa->setActive(aparece);
}

BolsaDeEntrega::Costas BolsaDeEntrega::AcharAsCostas() {
    if (const auto parceiro = KelsaParceiro::ParceiroDoJogador::Corpo(); parceiro && parceiro->isActiveAndEnabled()) {
        const Ref<Animator> animador = parceiro->getInChildren<Animator>();
        const Ref<Transform> osso = Pecas::OssoDasCostas(animador);
        // The partner counts only with a back bone and a running animator; otherwise the search
        // falls through to the player.
        if (osso && animador->isActiveAndEnabled()) return {osso, parceiro->object(), true};
    }

    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return {};
    Ref<Transform> osso = Pecas::OssoDasCostas(JogadorAtivo::AnimadorHumanoide(jogador));
    if (!osso) osso = OssoPeloNome(*jogador);
    // The flag is touched only after both searches fail, so the warning comes once per component
    // and not at each check.
    if (!osso && !std::exchange(m_AvisouQueNaoAchou, true))
        Log::warning(
            "[Entrega] nao achei as costas do personagem '{}'. O Animator dele nao e humanoide e nenhum osso tem nome de coluna ({}). A bolsa nao vai aparecer.",
            jogador->name(), text::join({k_NomesDeOsso.begin(), k_NomesDeOsso.end()}, ", "));
    return {osso, jogador};
}

Ref<SceneObject> BolsaDeEntrega::Modelo() {
    if (m_Modelo) return m_Modelo;
    const std::string caminho = text::trim(m_ModeloEmResources);
    // One attempt only: a miss is remembered too, so rebuilding on another bone does not repeat
    // the load or its warning. A null result makes Montar use the box.
    if (!std::exchange(m_ProcureiNoResources, true) && !caminho.empty()) {
        m_DeResources = Resources::loadTemplate(caminho);
        if (!m_DeResources)
            Log::warning("[Entrega] nao achei o modelo '{}': a bolsa sera a caixa provisoria.", caminho);
    }
    return m_DeResources;
}

void BolsaDeEntrega::Montar(const Costas& costas) {
    destroy(m_Bolsa);
    m_OssoDaVez = costas.Osso;
    m_Bolsa = SceneObject::create(k_NomeDaBolsa, costas.Osso);
    m_Bolsa->transform()->setLocalPose(m_PosicaoNoOsso, Quat::euler(m_RotacaoNoOsso));
    m_Bolsa->transform()->setLocalScale(m_EscalaNoOsso);
    if (const Ref<SceneObject> modelo = Modelo()) {
        const Ref<SceneObject> copia = clone(modelo.get(), m_Bolsa);
        copia->setName("Modelo");
        // The offset, rotation and scale sit on the parent, so the copy's own are reset lest they
        // add to them.
        copia->transform()->setLocalPose({}, Quat::identity());
        copia->transform()->setLocalScale(Vec3::one());
        Pecas::TirarAFisica(*copia);
    } else {
        // A child, so that the scale on the bone does not replace the box's size.
        Pecas::Cubo("Modelo", m_Tamanho, m_Cor, m_Bolsa);
    }
    // Done after the model is attached, so that its objects get the character's layer as well.
    m_Bolsa->setLayerRecursively(costas.Personagem->layer());
    if (!std::exchange(m_MediuUmaVez, true)) Medir(costas);
}

void BolsaDeEntrega::Medir(const Costas& costas) const {
    const Transform& bolsa = *m_Bolsa->transform();
    // Starts as a point at the bag's position, so the size is zero without renderers, and includes
    // any gap between that point and the model.
    Bounds caixa(bolsa.position(), {});
    const std::vector<Ref<Renderer>> desenhos = bolsa.getAllInChildren<Renderer>(Inactive::Include);
    for (const Ref<Renderer>& desenho : desenhos) caixa.encapsulate(desenho->bounds());
    const auto ligados =
        std::ranges::count_if(desenhos, [](const auto& desenho) { return desenho->isActiveAndEnabled(); });
    Log::info(
        "[Entrega] bolsa montada em {}/{}: pos {}, tamanho no mundo {}, escala {}, camada {} ({}), renderers {}/{}.",
        costas.Personagem->name(), costas.Osso->name(), Escrever(bolsa.position(), 2), Escrever(caixa.size(), 2),
        Escrever(bolsa.worldScale(), 3), Layers::name(m_Bolsa->layer()), m_Bolsa->layer(), ligados, desenhos.size());
}

} // namespace KelsaDelivery
