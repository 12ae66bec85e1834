/*
 * Runs a van's doors, cargo volumes and decals, and keeps a shared list of the enabled vans. Parts
 * that were not assigned are looked up by name among the children on first need. Medir records the
 * closed pose of the doors once, and both Portas and FecharNaHora go through it before they turn a
 * leaf. Portas then hands the swing to the Girar routine, while FecharNaHora skips sound and
 * animation.
 */
#include "game/jobs/parcels/VanDeEncomendas.h"

#include "engine/core/Text.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace KelsaEncomendas {
namespace {

Static<std::vector<Ref<VanDeEncomendas>>> s_Todas;

} // namespace

const std::array<const char*, 3> VanDeEncomendas::k_NomesDaEsquerda{"door_lr_dummy", "door_lr", "porta_te"};
const std::array<const char*, 3> VanDeEncomendas::k_NomesDaDireita{"door_rr_dummy", "door_rr", "porta_td"};
const std::array<const char*, 7> VanDeEncomendas::k_NomesDaCarga{"caixas_g",   "caixas_p", "carga", "pacotes",
                                                                 "encomendas", "frete",    "caixas"};

const std::vector<Ref<VanDeEncomendas>>& VanDeEncomendas::Todas() {
    // This is the live list, not a copy: a van enabled or disabled during a loop over it changes
    // the list under that loop.
    return *s_Todas;
}

std::string VanDeEncomendas::Nome() const {
    return m_Nome.empty() ? name() : m_Nome;
}

Ref<KelsaCarIntegration::VektDriveSource> VanDeEncomendas::Fonte() {
    // The search happens once, even when it finds nothing, so a source added above the van later
    // is not picked up.
    if (!m_ProcurouFonte) {
        m_ProcurouFonte = true;
        m_Fonte = getInParent<KelsaCarIntegration::VektDriveSource>(Inactive::Include);
    }
    return m_Fonte;
}

Ref<Transform> VanDeEncomendas::Raiz() {
    const Ref<KelsaCarIntegration::VektDriveSource> fonte = Fonte();
    return fonte ? fonte->transform() : transform();
}

Vec3 VanDeEncomendas::Posicao() {
    return Raiz()->position();
}

float VanDeEncomendas::DistanciaAte(Vec3 ponto) {
    const Vec3 aqui = Posicao();
    // Height is left out: from a van at the origin, the point (3, 5, 4) is 5 away.
    return Vec2{aqui.x - ponto.x, aqui.z - ponto.z}.length();
}

bool VanDeEncomendas::SendoDirigida() {
    const Ref<KelsaCarIntegration::VektDriveSource> fonte = Fonte();
    return fonte && fonte->Dirigindo();
}

bool VanDeEncomendas::Parada() {
    const Ref<KelsaCarIntegration::VektDriveSource> fonte = Fonte();
    const Ref<Vekt_CarController> carro = fonte ? fonte->Carro() : nullptr;
    // A van without a source or a car counts as stopped. The floor of 0.5 keeps a zero or negative
    // setting from demanding perfect stillness.
    return !carro || carro->absoluteSpeed() <= std::max(m_VelocidadeParada, 0.5f);
}

Ref<Transform> VanDeEncomendas::Achar(std::span<const char* const> nomes) const {
    const std::vector<Ref<Transform>> abaixo = getAllInChildren<Transform>(Inactive::Include);
    // Names form the outer loop, so their order decides and not that of the hierarchy: a
    // "door_lr_dummy" anywhere below wins over a "door_lr" met earlier.
    for (const char* nome : nomes)
        for (const Ref<Transform>& parte : abaixo)
            if (parte != transform() && text::equalsIgnoreCase(parte->name(), nome)) return parte;
    return nullptr;
}

Ref<Transform> VanDeEncomendas::Esquerda() {
    if (!m_PortaEsquerda) m_PortaEsquerda = Achar(k_NomesDaEsquerda);
    return m_PortaEsquerda;
}

Ref<Transform> VanDeEncomendas::Direita() {
    if (!m_PortaDireita) m_PortaDireita = Achar(k_NomesDaDireita);
    return m_PortaDireita;
}

Vec3 VanDeEncomendas::PontoDasPortas() {
    const Ref<Transform> raiz = Raiz();
    const Vec3 frente = raiz->forward();
    const Ref<Transform> esquerda = Esquerda(), direita = Direita();
    // The point lies 0.6 behind the middle of the two leaves. With one leaf it is measured from
    // that leaf, and with none it is 2 behind the root.
    if (esquerda && direita) return (esquerda->position() + direita->position()) * 0.5f - frente * 0.6f;
    if (esquerda || direita) return (esquerda ? esquerda : direita)->position() - frente * 0.6f;
    return raiz->position() - frente * 2;
}

Vec3 VanDeEncomendas::EixoDaDobradica(const Ref<Transform>& folha) {
    // A nearly zero axis is ignored even when forced, because it has no direction to normalize.
    if (m_ForcarOEixo && m_EixoDaPorta.lengthSquared() > 0.0001f) return m_EixoDaPorta.normalized();
    if (!folha) return Vec3::up();
    const Vec3 cima = Raiz()->up();
    Vec3 melhor;
    float melhorPonto = 0;
    bool achou = false;
    for (const Vec3 eixo : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
        const Vec3 noMundo = folha->transformDirection(eixo);
        if (noMundo.lengthSquared() < 0.0001f) continue;
        const float ponto = dot(noMundo.normalized(), cima);
        // Keeps the local axis closest to the van's vertical, whichever way it points; the return
        // then flips it to point up. With dots of 0.1, -0.98 and 0.05 for right, up and forward,
        // the result is minus up. Without the flip, equal angles could turn the two leaves in
        // unexpected directions.
        if (!achou || std::abs(ponto) > std::abs(melhorPonto)) {
            melhor = eixo;
            melhorPonto = ponto;
            achou = true;
        }
    }
    if (!achou) return Vec3::up();
    return melhorPonto < 0 ? -melhor : melhor;
}

float VanDeEncomendas::SinalDaFolha(const Ref<Transform>& folha) {
    if (!folha) return 1;
    const Ref<Transform> raiz = Raiz();
    // A leaf left of the root gets 1 and any other gets -1, so one opening angle swings the pair
    // in opposite directions: 95 becomes 95 and -95.
    return dot(folha->position() - raiz->position(), raiz->right()) < 0 ? 1.0f : -1.0f;
}

void VanDeEncomendas::Medir() {
    // Measuring again with a door open would store the open rotation as the closed one.
    if (m_Mediu) return;
    m_Mediu = true;
    const Ref<Transform> esquerda = Esquerda(), direita = Direita();
    if (esquerda) m_FechadaEsquerda = esquerda->localRotation();
    if (direita) m_FechadaDireita = direita->localRotation();
    m_EixoEsquerda = EixoDaDobradica(esquerda);
    m_EixoDireita = EixoDaDobradica(direita);
    m_SinalEsquerda = SinalDaFolha(esquerda);
    m_SinalDireita = SinalDaFolha(direita);
}

float VanDeEncomendas::Portas(bool abrir) {
    Medir();
    // m_Aberta changes when a swing starts, so asking again for the same state halfway through
    // also returns 0 and leaves the swing running.
    if (abrir == m_Aberta) return 0;
    m_Aberta = abrir;
    KelsaSom::Som::TocarEm(abrir ? "mala.abrir" : "mala.fechar", transform()->position(), 1, 25,
                           KelsaSom::CategoriaDeSom::Efeitos);
    // Two routines must not turn the same leaves. The new one starts from wherever the old one
    // left them, so a reversal does not jump.
    m_Animacao.stop();
    m_Animacao = startRoutine(Girar(abrir));
    return std::max(m_TempoDaPorta, 0.05f);
}

Routine VanDeEncomendas::Girar(bool abrir) {
    const Ref<Transform> esquerda = m_PortaEsquerda, direita = m_PortaDireita;
    // Targets build on the recorded closed rotation and not on the present one, so repeated
    // openings never add up.
    const Quat alvoEsquerda =
        m_FechadaEsquerda * Quat::angleAxis(abrir ? m_AnguloAberto * m_SinalEsquerda : 0, m_EixoEsquerda);
    const Quat alvoDireita =
        m_FechadaDireita * Quat::angleAxis(abrir ? m_AnguloAberto * m_SinalDireita : 0, m_EixoDireita);
    const Quat deEsquerda = esquerda ? esquerda->localRotation() : Quat::identity();
    const Quat deDireita = direita ? direita->localRotation() : Quat::identity();
    const float duracao = std::max(m_TempoDaPorta, 0.05f);
    float passou = 0;
    while (passou < duracao) {
        // Unscaled time keeps the swing in step with the duration that Portas returned, even if
        // game time is slowed or paused.
        passou += Time::unscaledDelta();
        const float t = std::clamp(passou / duracao, 0.0f, 1.0f);
        // Eases in and out: at t = 0.25 s is about 0.16, at 0.5 it is 0.5, and at 1 exactly 1.
        const float s = t * t * (3 - 2 * t);
        if (esquerda) esquerda->setLocalRotation(slerp(deEsquerda, alvoEsquerda, s));
        if (direita) direita->setLocalRotation(slerp(deDireita, alvoDireita, s));
        co_await nextFrame();
    }
    if (esquerda) esquerda->setLocalRotation(alvoEsquerda);
    if (direita) direita->setLocalRotation(alvoDireita);
    m_Animacao = nullptr;
}

void VanDeEncomendas::FecharNaHora() {
    Medir();
    m_Aberta = false;
    // The running swing has to end before the leaves are set, or its next frame would turn them
    // away from the closed pose.
    m_Animacao.stop();
    m_Animacao = nullptr;
    if (m_PortaEsquerda) m_PortaEsquerda->setLocalRotation(m_FechadaEsquerda);
    if (m_PortaDireita) m_PortaDireita->setLocalRotation(m_FechadaDireita);
}

void VanDeEncomendas::AcharPorNome(std::vector<Ref<SceneObject>>& lista, std::string_view nome, bool contem) const {
    for (const Ref<Transform>& parte : getAllInChildren<Transform>(Inactive::Include)) {
        // The van's own object is skipped, since a matching name there would put the whole van in
        // the list that gets switched off.
        if (parte == transform()) continue;
        const bool serve =
            contem ? text::containsIgnoreCase(parte->name(), nome) : text::equalsIgnoreCase(parte->name(), nome);
        if (serve) lista.push_back(parte->object());
    }
}

const std::vector<Ref<SceneObject>>& VanDeEncomendas::Carga() {
    if (m_ResolveuCarga) return m_Carga;
    m_ResolveuCarga = true;
    // Empty slots go first, so a list holding nothing but nulls still falls back to the search by
    // name.
    std::erase(m_Carga, nullptr);
    // Matches for all the names are gathered, not just for the first, so a van with "caixas_g" and
    // "caixas_p" shows both.
    if (m_Carga.empty())
        for (const char* nome : k_NomesDaCarga) AcharPorNome(m_Carga, nome, false);
    if (m_Carga.empty()) {
        std::string nomes;
        for (const char* nome : k_NomesDaCarga) nomes += (nomes.empty() ? "" : ", ") + std::string(nome);
        Log::warning("[Encomendas] a van '{}' nao tem volumes de carga. A rota funciona do mesmo jeito, mas nada "
                     "aparece dentro dela. Arraste os objetos para o campo 'Carga', ou de a eles um destes nomes: {}.",
                     Nome(), nomes);
    }
    return m_Carga;
}

void VanDeEncomendas::SetCarregada(bool carregada) {
    m_Carregada = carregada;
    for (const Ref<SceneObject>& volume : Carga())
        if (volume && volume->activeSelf() != carregada) volume->setActive(carregada);
}

void VanDeEncomendas::MostrarAdesivo(bool mostrar) {
    if (!m_ResolveuAdesivo) {
        m_ResolveuAdesivo = true;
        std::erase(m_Adesivo, nullptr);
        // Unlike the cargo, a decal needs only to contain the marker somewhere in its name.
        if (m_Adesivo.empty()) AcharPorNome(m_Adesivo, k_MarcaDoAdesivo, true);
    }
    for (const Ref<SceneObject>& adesivo : m_Adesivo)
        if (adesivo && adesivo->activeSelf() != mostrar) adesivo->setActive(mostrar);
}

void VanDeEncomendas::onCreate() {
    if (!Fonte())
        Log::warning("[Encomendas] a van '{}' nao tem VektDriveSource nela nem acima dela: ninguem consegue "
                     "dirigi-la, e a rota nunca sai do galpao.",
                     Nome());
    // The doors are measured here in the pose they were placed in, which therefore becomes the
    // closed one.
    Medir();
    SetCarregada(false);
    MostrarAdesivo(false);
}

void VanDeEncomendas::onEnable() {
    // A van already listed is not added again, which keeps one entry for each.
    if (std::find(s_Todas.begin(), s_Todas.end(), Ref<VanDeEncomendas>(this)) != s_Todas.end()) return;
    s_Todas.reserve(2);
    s_Todas.push_back(this);
}

void VanDeEncomendas::onDisable() {
    std::erase(*s_Todas, this);
}

} // namespace KelsaEncomendas
