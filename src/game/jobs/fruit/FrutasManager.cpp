// The fruit job's set-up: its point and crates, the work car with its cargo and trunk lid, and the route of clients.

#include "game/jobs/fruit/FrutasManager.h"

#include "engine/core/Text.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/delivery/PontosDoDelivery.h"
#include "game/jobs/fruit/CaixaNasMaos.h"
#include "game/jobs/services/VeiculosDeTrabalho.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/car/PortaMalas.h"

namespace KelsaFrutas {

using KelsaCarIntegration::VektDriveSource;
using KelsaDelivery::DeliveryDestination;

namespace {

// The manager other code reaches through Instancia. onCreate sets it, and onDestroy or
// ZerarInstancia empties it.
Static<Ref<FrutasManager>> s_Instancia;

/// The first object below `raiz`, itself left out, of that name in any case.
Ref<Transform> Achar(const Transform& raiz, std::string_view nome) {
    // Depth first, in child order: a child is compared before its own descendants, and those
    // before the next sibling, so among objects that share a name the first in that order wins.
    for (int i = 0; i < raiz.childCount(); ++i) {
        const Ref<Transform> filho = raiz.child(i);
        if (text::equalsIgnoreCase(filho->name(), nome)) return filho;
        if (const Ref<Transform> achado = Achar(*filho, nome)) return achado;
    }
    return nullptr;
}

std::string Juntar(const std::vector<std::string>& partes) {
    std::string junto;
    for (const std::string& parte : partes) junto += (junto.empty() ? "" : ", ") + parte;
    return junto;
}

} // namespace

void FrutasManager::ZerarInstancia() {
    *s_Instancia = nullptr;
}

Ref<FrutasManager> FrutasManager::Instancia() {
    return *s_Instancia;
}

void FrutasManager::CriarSozinho() {
    // Outside a game scene nothing is built. The function hands itself to AoEntrar instead and
    // returns.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    // A second manager is never made beside a registered one, and a scene without the collection
    // point gets none. The name is written out here because no instance exists yet to read
    // m_NomeDoPonto from.
    if (*s_Instancia || !Find::byName("Ponto de Fruta")) return;
    const Ref<SceneObject> sistema = SceneObject::create("Sistema de Frutas");
    // The hands go on before the manager, so that the getOrAdd in onCreate finds this component
    // and the two share one object.
    sistema->add<CaixaNasMaos>();
    sistema->add<FrutasManager>();
}

void FrutasManager::AplicarTabela() {
    // These amounts are in reais; CentavosDaVolta turns the sum into cents. The header starts them
    // at zero, and a zero m_Maximo would clamp the pay to nothing, so onCreate applies the table
    // before a run can begin.
    m_Base = 260;
    m_PorCaixa = 62;
    m_BonusPorCaixaExtra = 41;
    m_PorKm = 25;
    m_Minimo = 520;
    m_Maximo = 2600;
}

void FrutasManager::onCreate() {
    *s_Instancia = this;
    AplicarTabela();
    m_Quem.emplace();
    m_Maos = object()->getOrAdd<CaixaNasMaos>();
    m_Maos->AoLargarSozinha.add(this, &FrutasManager::CaixaCaiuDasMaos);
}

void FrutasManager::onDestroy() {
    // The pointer is cleared only when it still names this object, so that destroying one manager
    // does not unregister another that has taken its place.
    if (*s_Instancia == this) *s_Instancia = nullptr;
    if (m_Maos) m_Maos->AoLargarSozinha.remove(this, &FrutasManager::CaixaCaiuDasMaos);
}

void FrutasManager::onStart() {
    Montar();
}

// Gathers everything missing before it answers, so that one warning names it all. m_Montado
// becomes true only on success, and until then onUpdate and Iniciar do nothing.
bool FrutasManager::Montar() {
    if (!m_Ponto) m_Ponto = Find::byName(m_NomeDoPonto);
    std::vector<std::string> falta;
    m_NoChao.clear();
    m_Molde = nullptr;
    if (!m_Ponto) {
        falta.push_back("o objeto '" + m_NomeDoPonto + "'");
    } else {
        const Ref<Transform> ponto = m_Ponto->transform();
        for (int i = 0; i < ponto->childCount(); ++i) {
            const Ref<SceneObject> filho = ponto->child(i)->object();
            // A child with no renderer on or below it is not taken for a crate. Inactive renderers
            // count too, so a crate hidden at that moment is still listed.
            if (filho->getInChildren<Renderer>(Inactive::Include)) m_NoChao.push_back(filho);
        }
        if (m_NoChao.empty())
            falta.push_back("caixas filhas do '" + m_NomeDoPonto + "'");
        else
            m_Molde = m_NoChao.front();
    }
    // The count of ground crates stands only until a car is resolved; ResolverCarro then lowers it
    // to what the trunk can show.
    m_Total = int(m_NoChao.size());
    // When this job has a place among the work vehicles, the car is not looked for here and
    // m_Carro may stay null: Iniciar asks for the vehicle and resolves it then.
    if (!KelsaTrabalhos::VeiculosDeTrabalho::TemVaga(k_Dono)) ResolverCarro(&falta, nullptr);
    if (!falta.empty()) {
        engine::Log::warning("[Frutas] o emprego de frutas nao vai funcionar: falta {}.", Juntar(falta));
        return false;
    }
    m_Montado = true;
    engine::Log::info("[Frutas] emprego de frutas pronto: {} caixas, carro {}, {} enderecos de entrega no mapa.",
                      m_Total, m_NomeDoCarro, DeliveryDestination::Todos().size());
    return true;
}

// Finds the car by name and rebuilds everything that hangs on it: cargo crates, lid, hinge
// measurements and m_Total. Each missing part is added to `falta`, which may be null when the
// caller wants no report. Without a car it returns early, with the cargo list and lid already
// emptied.
void FrutasManager::ResolverCarro(std::vector<std::string>* falta, Ref<SceneObject> veiculo) {
    m_Carro = nullptr;
    const auto procurar = [&](const std::vector<Ref<VektDriveSource>>& fontes) {
        for (const Ref<VektDriveSource>& fonte : fontes)
            if (text::equalsIgnoreCase(fonte->object()->name(), m_NomeDoCarro)) return fonte;
        return Ref<VektDriveSource>();
    };
    // The vehicle handed in is searched first, so that another car of the same name elsewhere in
    // the scene is not chosen over it.
    if (veiculo) m_Carro = procurar(veiculo->getAllInChildren<VektDriveSource>(Inactive::Include));
    if (!m_Carro) m_Carro = procurar(Find::all<VektDriveSource>(Inactive::Include));
    m_NaCarga.clear();
    m_Mala = nullptr;
    if (!m_Carro) {
        if (falta) falta->push_back("o carro '" + m_NomeDoCarro + "' com VektDriveSource");
        return;
    }
    const Ref<Transform> raiz = m_Carro->transform();
    if (const Ref<Transform> carga = Achar(*raiz, m_NomeDaCarga))
        for (int i = 0; i < carga->childCount(); ++i) {
            const Ref<SceneObject> caixa = carga->child(i)->object();
            // Colliders are turned off for good, inactive ones included, so a crate shown later in
            // the trunk does not collide with the car or the player.
            for (const Ref<Collider>& colisor : caixa->getAllInChildren<Collider>(Inactive::Include))
                colisor->setEnabled(false);
            // Cargo crates start hidden and keep their child order. ColocarNaMala shows them from
            // index 0 upwards and UltimaCaixaNaMala takes them back from the end.
            caixa->setActive(false);
            m_NaCarga.push_back(caixa);
        }
    if (falta && m_NaCarga.empty())
        falta->push_back("a '" + m_NomeDaCarga + "' com as caixas dentro do " + raiz->name());
    m_Mala = Achar(*raiz, m_NomeDaMala);
    if (m_Mala)
        MedirAMala();
    else if (falta)
        falta->push_back("a mala '" + m_NomeDaMala + "' do " + raiz->name());
    // Each crate carried needs one to hide on the ground and one to show in the trunk, so the
    // smaller list sets the run: 8 on the ground and 6 in the cargo give 6.
    m_Total = std::min(int(m_NoChao.size()), int(m_NaCarga.size()));
}

Vec3 FrutasManager::CentroDaMala() const {
    // Starting empty lets the first visible renderer set the box. A default box would pull the
    // centre towards the world's origin. With nothing visible the lid's pivot serves as the
    // centre.
    std::optional<Bounds> juntos;
    for (const Ref<Renderer>& pintor : m_Mala->getAllInChildren<Renderer>(Inactive::Include)) {
        if (!pintor->enabled() || !pintor->object()->activeInHierarchy()) continue;
        if (!juntos)
            juntos = pintor->bounds();
        else
            juntos->encapsulate(pintor->bounds());
    }
    return juntos ? juntos->center : m_Mala->position();
}

void FrutasManager::MedirAMala() {
    // The pose at this moment is taken as closed, so this must run while the lid is shut; each
    // later opening and closing is built on it.
    m_MalaFechada = m_Mala->localRotation();
    const Ref<Transform> carro = m_Carro->transform();
    const Vec3 c = CentroDaMala();
    // From the hinge to the middle of the lid. Its longest component along the car's axes tells
    // how the lid is hung.
    const Vec3 o = c - m_Mala->position();
    const float lado = std::abs(dot(o, carro->right()));
    // A lid whose middle lies mostly sideways from its pivot swings like a door, about the car's
    // up axis; otherwise it lifts about the right axis. Offsets of 0.5 sideways, 0.2 along and 0.1
    // up give the vertical hinge.
    const bool vertical = lado > std::abs(dot(o, carro->forward())) && lado > std::abs(dot(o, carro->up()));
    const Vec3 a = vertical ? carro->up() : carro->right();
    // Scores where the lid's middle would end up: further back is better for a door, higher is
    // better for a lid that lifts.
    const auto nota = [&](Vec3 p) { return vertical ? -dot(p, carro->forward()) : dot(p, carro->up()); };
    // Both directions are tried and the better one kept, so the sign need not be configured. With
    // the middle 0.6 straight behind the hinge and 80 degrees, one sign raises it by about 0.59
    // and the other lowers it as much; the first wins.
    const float s =
        nota(Quat::angleAxis(m_AnguloDaMala, a) * o) >= nota(Quat::angleAxis(-m_AnguloDaMala, a) * o) ? 1.0f : -1.0f;
    // The axis goes into the lid's own space because GirarAMala multiplies the swing on the right
    // of the closed rotation.
    const Vec3 local = m_Mala->rotation().inverse() * a;
    m_EixoDaMala = local.length() > 0.00001f ? local.normalized() * s : Vec3::zero();
    // Kept in the car's space, so that the place to stand follows the car wherever it is parked.
    // AtrasDoCarro turns it back into a world position.
    m_TraseiraLocal = carro->inverseTransformPoint(c - carro->forward() * m_AtrasDaMala);
    Log(fmt::format("mala {}: dobradica {}, eixo local ({:.2f}, {:.2f}, {:.2f})", m_Mala->name(),
                    vertical ? "vertical" : "horizontal", m_EixoDaMala.x, m_EixoDaMala.y, m_EixoDaMala.z));
}

std::shared_ptr<KelsaVadarez::PortaMalas> FrutasManager::PortaDoCarro() const {
    const Ref<Vekt_CarController> carro = m_Carro ? m_Carro->Carro() : nullptr;
    const std::shared_ptr<KelsaVadarez::PortaMalas> porta = carro ? KelsaVadarez::PortaMalas::De(carro.get()) : nullptr;
    // The car's own trunk counts only when its first leaf turns on the very pivot this job found.
    // Otherwise null is returned and the job turns the lid itself.
    return porta && porta->Existe() && porta->PivoDaFolha(0) == m_Mala ? porta : nullptr;
}

float FrutasManager::Mala(bool abrir) {
    if (!m_Mala || m_MalaAberta == abrir) return 0;
    // The flag changes as the swing starts, not as it ends, so asking again for the same position
    // midway returns 0 and does not restart it.
    m_MalaAberta = abrir;
    // The car's damage places a lid hung on it late in the frame, so the car's own trunk swings it.
    if (const auto porta = PortaDoCarro()) {
        porta->Abrir(abrir);
        return std::max(m_TempoDaMala, 0.05f);
    }
    KelsaSom::Som::TocarEm(abrir ? "mala.abrir" : "mala.fechar", m_Mala->position(), 1, 25);
    // Two swings would write the same rotation each frame, so the old one stops first. The new one
    // starts from wherever the lid is, and a reversal midway does not jump.
    m_GiroDaMala.stop();
    m_GiroDaMala = startRoutine(GirarAMala(abrir));
    return std::max(m_TempoDaMala, 0.05f);
}

Routine FrutasManager::GirarAMala(bool abrir) {
    const Ref<Transform> tampa = m_Mala;
    const Quat de = tampa->localRotation();
    const Quat ate = abrir ? m_MalaFechada * Quat::angleAxis(m_AnguloDaMala, m_EixoDaMala) : m_MalaFechada;
    const float d = std::max(m_TempoDaMala, 0.05f);
    float passado = 0;
    while (true) {
        // Unscaled time keeps the lid moving at its own pace whatever the game's time scale.
        passado += Time::unscaledDelta();
        // The car may have been destroyed while the routine waited for the next frame, so the lid
        // is checked before each use.
        if (!tampa) co_return;
        if (passado >= d) break;
        const float k = math::clamp(passado / d, 0.0f, 1.0f);
        // Eases in and out: with 0.6 seconds in all, 0.15 passed gives k = 0.25 and a weight of
        // 0.156, slower than linear at the start.
        tampa->setLocalRotation(slerp(de, ate, 3 * k * k - 2 * k * k * k));
        co_await nextFrame();
    }
    // Sets the exact end pose, since the loop leaves before drawing the last step.
    tampa->setLocalRotation(ate);
    m_GiroDaMala = nullptr;
}

// Shuts the lid with no swing and no sound, whatever m_MalaAberta says, for Encerrar, which must
// leave the car in its resting state at once.
void FrutasManager::FecharAMalaNaHora() {
    m_GiroDaMala.stop();
    m_GiroDaMala = nullptr;
    if (m_Mala) m_Mala->setLocalRotation(m_MalaFechada);
    if (const auto porta = PortaDoCarro()) porta->NaHora(false);
    m_MalaAberta = false;
}

// Splits the loaded crates into drops, picks and orders a stop for each and names the clients. It
// returns false, with the old route already cleared, when there is no usable address or nothing
// loaded.
bool FrutasManager::MontarARota() {
    m_Paradas.clear();
    m_Clientes.clear();
    m_Quantidades.clear();
    m_Metros = 0;
    std::vector<Ref<DeliveryDestination>> candidatos;
    for (const Ref<DeliveryDestination>& destino : DeliveryDestination::Todos())
        if (destino && destino->isActiveAndEnabled() &&
            !KelsaDelivery::PontosDoDelivery::ForaDasEncomendasEFrutas(destino))
            candidatos.push_back(destino);
    if (candidatos.empty() || m_Carregadas < 1) return false;

    // Tolerates limits given in the wrong order, and zero or negative ones: the smallest drop is
    // one crate and `hi` never falls below `lo`.
    int lo = std::min(m_MinimoPorEntrega, m_MaximoPorEntrega);
    if (lo < 2) lo = 1;
    const int hi = std::max(m_MaximoPorEntrega, lo);
    std::vector<int> contas;
    for (int resta = m_Carregadas; resta > 0;) {
        // The upper bound is exclusive, hence hi + 1. Capping by what is left makes the drops add
        // up to the load: with 6 crates, draws of 3, 2 and 3 become 3, 2 and 1.
        const int vez = std::min(Random::rangeInt(lo, hi + 1), resta);
        contas.push_back(vez);
        resta -= vez;
    }
    // Shuffles the addresses, so that the greedy choice below does not favour the same ones each
    // run.
    for (int n = int(candidatos.size()); n >= 2; --n)
        std::swap(candidatos[size_t(n - 1)], candidatos[size_t(Random::rangeInt(0, n))]);

    std::vector<Ref<DeliveryDestination>> tomadas;
    std::vector<bool> usada(candidatos.size());
    // The first pass takes only addresses at least m_DistanciaEntreParadas away from all those
    // already taken.
    for (size_t i = 0; i < candidatos.size() && tomadas.size() < contas.size(); ++i) {
        bool longe = true;
        for (const Ref<DeliveryDestination>& t : tomadas)
            if (distance(t->Posicao(), candidatos[i]->Posicao()) < m_DistanciaEntreParadas) longe = false;
        if (!longe) continue;
        tomadas.push_back(candidatos[i]);
        usada[i] = true;
    }
    // When spacing leaves too few stops, the rest are filled with skipped addresses, near or not.
    for (size_t i = 0; i < candidatos.size() && tomadas.size() < contas.size(); ++i)
        if (!usada[i]) tomadas.push_back(candidatos[i]);

    Vec3 aqui = m_Ponto ? m_Ponto->transform()->position() : Vec3::zero();
    // Orders the stops by going to the nearest one left each time, starting at the collection
    // point. m_Metros adds up straight lines, not road distance.
    while (!tomadas.empty()) {
        size_t melhor = 0;
        for (size_t i = 1; i < tomadas.size(); ++i)
            if (distance(tomadas[i]->Posicao(), aqui) < distance(tomadas[melhor]->Posicao(), aqui)) melhor = i;
        m_Metros += distance(tomadas[melhor]->Posicao(), aqui);
        aqui = tomadas[melhor]->Posicao();
        m_Paradas.push_back(tomadas[melhor]);
        tomadas.erase(tomadas.begin() + std::ptrdiff_t(melhor));
    }
    const Vec3 ultima = aqui;
    // With fewer addresses than drops, stops are reused in order but not twice running: A and B
    // for four drops become A, B, A, B. A lone address is doubled once and then skipped, and the
    // limit on `i` ends the loop.
    for (size_t i = 0; m_Paradas.size() < contas.size() && i < 1000; ++i) {
        const Ref<DeliveryDestination> candidata = m_Paradas[i % m_Paradas.size()];
        if (m_Paradas.size() >= 2 && candidata == m_Paradas.back()) continue;
        m_Paradas.push_back(candidata);
    }
    if (m_Ponto) m_Metros += distance(ultima, m_Ponto->transform()->position());

    m_Quantidades = contas;
    // Drops left without a stop are merged into the last one, so no crate is lost: 3, 2, 1 over
    // two stops becomes 3, 3.
    while (m_Quantidades.size() > m_Paradas.size()) {
        const int ultimaConta = m_Quantidades.back();
        m_Quantidades.pop_back();
        m_Quantidades.back() += ultimaConta;
    }
    // One client per stop, repeats included, keeps the stops, clients and amounts the same length;
    // m_Feitas indexes all three.
    for (const Ref<DeliveryDestination>& parada : m_Paradas) m_Clientes.push_back(parada->SortearCliente());

    std::string juntas;
    for (const int conta : m_Quantidades) juntas += (juntas.empty() ? "" : ", ") + std::to_string(conta);
    Log(fmt::format("rota com {} entregas ({} caixas), {:.1f} km", m_Paradas.size(), juntas, m_Metros / 1000));
    return true;
}

void FrutasManager::Log(const std::string& texto) const {
    if (m_Logar) engine::Log::info("[Frutas] {}", texto);
}

} // namespace KelsaFrutas
