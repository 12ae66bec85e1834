/*
 * Keeps the register of enabled power poles and prepares each pole when it is created: it sets the
 * collision layers, claims or builds the climbing anchor, hides the leaning ladder and numbers the
 * address. The anchor is a scene object of its own, so s_Donos records which pole holds which
 * anchor and lets a duplicated pole notice that its anchor is taken. That map and the numbering
 * counter are shared by the poles until Zerar resets them, while the register follows onEnable and
 * onDisable.
 */
#include "game/jobs/electrician/PosteDeEnergia.h"

#include "engine/core/Text.h"
#include "engine/physics/BoxCollider.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

#include <charconv>

namespace KelsaEletricista {
namespace {

// Layers that the traffic's sensors do not see: solid pole parts, and everything else out of every ray.
constexpr int k_CamadaDoPoste = 3;
constexpr int k_CamadaSemRaio = 2;

Static<std::vector<Ref<PosteDeEnergia>>> s_Todos;
Static<std::unordered_map<Ref<EscadaDriveSource>, Ref<PosteDeEnergia>>> s_Donos;
Static<int> s_Numerados;

} // namespace

const std::vector<Ref<PosteDeEnergia>>& PosteDeEnergia::Todos() {
    return *s_Todos;
}

void PosteDeEnergia::Zerar() {
    s_Donos.clear();
    *s_Numerados = 0;
}

// Takes the last '(' and the last ')', so "Poste (2) (12)" gives 12. The abre + 2 test turns down
// "()" and brackets in the wrong order. The whole trimmed inside must be a number, so "(3a)" gives
// -1.
int PosteDeEnergia::NumeroDoNome(std::string_view nome) {
    const size_t abre = nome.rfind('('), fecha = nome.rfind(')');
    if (abre == std::string_view::npos || fecha == std::string_view::npos || fecha < abre + 2) return -1;
    const std::string dentro = text::trim(nome.substr(abre + 1, fecha - abre - 1));
    int n = 0;
    const auto [fim, erro] = std::from_chars(dentro.data(), dentro.data() + dentro.size(), n);
    return erro == std::errc() && fim == dentro.data() + dentro.size() && !dentro.empty() ? n : -1;
}

void PosteDeEnergia::onEnable() {
    if (s_Todos.capacity() < 4) s_Todos.reserve(4);
    if (std::ranges::find(*s_Todos, Ref(this)) == s_Todos.end()) s_Todos.push_back(this);
}

void PosteDeEnergia::onDisable() {
    std::erase(*s_Todos, Ref(this));
}

void PosteDeEnergia::onCreate() {
    if (s_Donos.empty()) s_Donos.reserve(24);
    if (m_ForaDoSensorDoTrafego) ForaDoSensorDoTrafego();
    GarantirAAncora();
    if (m_Ancora) m_Ancora->Preparar();
    MostrarEscada(false);
    NumerarOEndereco();
}

std::string PosteDeEnergia::Endereco() const {
    return m_Endereco.empty() ? object()->name() : m_Endereco;
}

Ref<SceneObject> PosteDeEnergia::Escada() {
    // The child search runs once: the flag is set on the first call that has no ladder, so a miss
    // is remembered and later calls return null without walking the children again.
    if (m_Escada || std::exchange(m_ProcurouEscada, true)) return m_Escada;
    for (const Ref<Transform>& parte : transform()->getAllInChildren<Transform>(Inactive::Include))
        if (parte != transform() && parte->name() == "Escada") return m_Escada = parte->object();
    return nullptr;
}

Vec3 PosteDeEnergia::PontoDaEscada() {
    // The anchor's starting point comes first, then the ladder, then the pole itself, so there is
    // a position even for a pole without a ladder.
    if (m_Ancora) return m_Ancora->PontoDePartida();
    if (const Ref<SceneObject> escada = Escada()) return escada->transform()->position();
    return transform()->position();
}

float PosteDeEnergia::DistanciaAte(Vec3 ponto) const {
    const Vec3 aqui = transform()->position();
    return Vec2{aqui.x - ponto.x, aqui.z - ponto.z}.length();
}

void PosteDeEnergia::MostrarEscada(bool ligada) {
    const Ref<SceneObject> escada = Escada();
    if (escada && escada->activeSelf() != ligada) escada->setActive(ligada);
}

void PosteDeEnergia::ForaDoSensorDoTrafego() {
    for (const Ref<Transform>& parte : transform()->getAllInChildren<Transform>(Inactive::Include)) {
        bool solido = false;
        for (const Ref<Collider>& colisor : parte->object()->getAll<Collider>())
            solido = solido || !colisor->isTrigger();
        parte->object()->setLayer(solido ? k_CamadaDoPoste : k_CamadaSemRaio);
    }
}

void PosteDeEnergia::GarantirAAncora() {
    if (m_Ancora) {
        const auto dono = s_Donos.find(m_Ancora);
        // An anchor with no owner on record, or whose owner is gone, is claimed by this pole.
        // Claiming again by the same pole changes nothing.
        if (dono == s_Donos.end() || !dono->second || dono->second == this) {
            (*s_Donos)[m_Ancora] = this;
            return;
        }
        // A copied pole shares its original's anchor, and gets one of its own.
        m_Ancora = nullptr;
    }
    const Ref<SceneObject> escada = Escada();
    if (!escada) {
        Log::warning("[Eletricista] '{}' nao tem um filho 'Escada' (a escada encostada): sem ela nao ha onde medir a "
                     "subida, e este poste nao vai servir.",
                     object()->name());
        return;
    }
    const Ref<SceneObject> ancora = SceneObject::create(object()->name() + " - Escada (âncora)");
    // Stays inactive until Configurar has handed over the ladder, the cursor, the start point and
    // the colliders, so its components are not activated half set up.
    ancora->setActive(false);
    ancora->transform()->setPose(escada->transform()->position(), Quat::identity());
    const Ref<SceneObject> cursor = SceneObject::create("Cursor", ancora.get());
    const Ref<SceneObject> pe = SceneObject::create("Pé da Escada", ancora.get());
    const Ref<BoxCollider> gatilho = pe->add<BoxCollider>();
    // Centred at 0.9 with a height of 1.8, the box starts at the foot's own level.
    gatilho->setCenter({0, 0.9f, 0});
    gatilho->setSize({1.2f, 1.8f, 1.2f});
    gatilho->setTrigger(true);
    const Ref<onfoot::ApproachPoint> partida = pe->add<onfoot::ApproachPoint>();
    std::vector<Ref<Collider>> colisores;
    for (const Ref<Collider>& colisor : object()->getAllInChildren<Collider>(Inactive::Include))
        if (!colisor->isTrigger()) colisores.push_back(colisor);
    m_Ancora = ancora->add<EscadaDriveSource>();
    m_Ancora->Configurar(escada->transform(), cursor->transform(), partida, std::move(colisores));
    // The foot's trigger is the pole's too: out of what the traffic's sensors see.
    if (m_ForaDoSensorDoTrafego)
        for (const Ref<Transform>& parte : ancora->transform()->getAllInChildren<Transform>(Inactive::Include))
            parte->object()->setLayer(k_CamadaSemRaio);
    ancora->setActive(true);
    (*s_Donos)[m_Ancora] = this;
}

void PosteDeEnergia::NumerarOEndereco() {
    // Just these two stock addresses are replaced; an address written by hand stays.
    if (m_Endereco != "Rua da Torre, 12" && m_Endereco != "Rua da Torre, 20") return;
    int n = NumeroDoNome(object()->name());
    // A pole without a usable number in its name takes the running count, which goes up for
    // numbered poles too. Zero keeps the stock address.
    if (n < 0) n = *s_Numerados;
    ++*s_Numerados;
    if (n == 0) return;
    // For n = 13 the street is k_Ruas[3] and the number 13 * 8 + 12, which gives "Rua Santa Luzia,
    // 116".
    m_Endereco = std::string(k_Ruas[size_t(n % 10)]) + ", " + std::to_string(n * 8 + 12);
}

} // namespace KelsaEletricista
