// Nothing in this file is translated: it names objects, and warns in the log.

#include "game/jobs/freight/CarretoCaminhao.h"

#include "engine/core/Text.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaCarreto {
namespace {

constexpr size_t k_Capacidade = 4;
// Floor for m_VelocidadeParado, so that a setting of zero still lets a truck that barely creeps
// count as stopped.
constexpr float k_MenorVelocidadeParado = 0.5f;

Static<std::vector<Ref<CarretoCaminhao>>> s_Todos;

// Goes depth first and leaves out the root itself: a match deep inside the first child wins over a
// direct child that comes later.
Ref<Transform> AcharPeloNome(const Transform& raiz, std::string_view nome) {
    for (Transform* filho : raiz.children()) {
        if (text::equalsIgnoreCase(filho->name(), nome)) return filho;
        if (const Ref<Transform> neto = AcharPeloNome(*filho, nome)) return neto;
    }
    return nullptr;
}

} // namespace

const std::array<const char*, 7> CarretoCaminhao::k_NomesDaCarga{"Frete",  "Carga",  "Mudanca", "Mudança",
                                                                 "Moveis", "Móveis", "Movel"};

const std::vector<Ref<CarretoCaminhao>>& CarretoCaminhao::Todos() {
    return s_Todos;
}

void CarretoCaminhao::onCreate() {
    if (!m_Fonte) m_Fonte = get<KelsaCarIntegration::VektDriveSource>();
    // Starts the truck empty. Asking first also keeps a truck without a furniture object from
    // logging its warning at creation.
    if (Carregado()) Carregado(false);
}

void CarretoCaminhao::onEnable() {
    if ((*s_Todos).empty()) (*s_Todos).reserve(k_Capacidade);
    s_Todos.push_back(this);
}

void CarretoCaminhao::onDisable() {
    std::erase(*s_Todos, this);
}

bool CarretoCaminhao::SendoDirigido() const {
    return m_Fonte && m_Fonte->Dirigindo();
}

bool CarretoCaminhao::Parado() const {
    const Ref<Vekt_CarController> carro = m_Fonte ? m_Fonte->Carro() : getInChildren<Vekt_CarController>();
    // With no car controller to ask, the truck counts as stopped.
    return !carro || carro->absoluteSpeed() <= math::max(m_VelocidadeParado, k_MenorVelocidadeParado);
}

Ref<SceneObject> CarretoCaminhao::Carga() {
    if (m_Carga) return m_Carga;
    // Names are tried in list order over the whole tree. A find is kept in m_Carga; a miss is not,
    // so furniture added later can still be found.
    for (const char* nome : k_NomesDaCarga)
        if (const Ref<Transform> achado = AcharPeloNome(*transform(), nome)) return m_Carga = achado->object();
    return nullptr;
}

bool CarretoCaminhao::Carregado() {
    const Ref<SceneObject> carga = Carga();
    return carga && carga->activeSelf();
}

void CarretoCaminhao::Carregado(bool mostrar) {
    const Ref<SceneObject> carga = Carga();
    if (!carga) {
        // Warns once per truck, however often loading is asked for.
        if (!std::exchange(m_Avisou, true))
            Log::warning("[Carreto] o caminhao '{}' nao tem objeto de carga. Arraste o objeto dos moveis para o campo "
                         "'Carga' do CarretoCaminhao, ou dê a ele um destes nomes: {}.",
                         Nome(), text::join({k_NomesDaCarga.begin(), k_NomesDaCarga.end()}, ", "));
        return;
    }
    if (carga->activeSelf() != mostrar) carga->setActive(mostrar);
}

} // namespace KelsaCarreto
