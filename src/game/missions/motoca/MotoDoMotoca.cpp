/*
 * Creates the single mission bike from its catalogue prefab and controls whether it can be ridden,
 * how it stands, which parts are missing and how its dirt looks. Criar prepares the parts, adds
 * the component and publishes it in s_Atual, which the static queries read until onDestroy clears
 * it. Until Liberar, Bloqueia can refuse the rider and the physics step caps the riding speed
 * during the fetch stage. Dirt sits on child renderers of the parts, so each part change made here
 * is followed by a pass that brings those layers into line, and onUpdate repeats it about once a
 * second.
 */
#include "game/missions/motoca/MotoDoMotoca.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/MotoCongelada.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/jobs/car_wash/dirt/SujeiraDoVeiculo.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <algorithm>

namespace KelsaMissaoMotoca {

using Brivo_Pro::BrivoBikeController;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::LqmBikeEngineSound;
using KelsaLavaRapido::SujeiraDoVeiculo;
using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;

namespace {

// The sizes are compared first because std::equal reads b as far as a goes. The casts matter as
// well: std::tolower is undefined for a negative char. Letters are folded byte by byte.
bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ContemSemCaixa(std::string_view texto, std::string_view termo) {
    if (termo.empty()) return true;
    if (termo.size() > texto.size()) return false;
    // A text of 5 characters and a term of 3 give the starts 0, 1 and 2.
    for (size_t i = 0; i + termo.size() <= texto.size(); ++i)
        if (IguaisSemCaixa(texto.substr(i, termo.size()), termo)) return true;
    return false;
}

// Built on first use, so it does not depend on the order in which static objects are initialised.
const PropertyId& k_Poeira() {
    static const PropertyId id("_CorDaPoeira");
    return id;
}

const PropertyId& k_Lama() {
    static const PropertyId id("_CorDaLama");
    return id;
}

} // namespace

// ---- The one mission bike ----

void MotoDoMotoca::NoBoot() {
    *s_Atual = nullptr;
    *PodeMontarNaCena = false;
}

// With a bike already present, that one is returned where it is and the asked pose is ignored.
// Returns null when the model or its clone cannot be had, and s_Atual then stays empty.
Ref<MotoDoMotoca> MotoDoMotoca::Criar(Vec3 posicao, float yaw) {
    if (*s_Atual) return *s_Atual;
    const std::string id(ConfigDaMissao::IdDaMoto);
    const Ref<SceneObject> modelo = KelsaVeiculos::CatalogoDeVeiculos::CarregarModelo(id);
    if (!modelo) {
        Log::warning("[Missao] nao achei o prefab Resources/Veiculos/MT07 (ConfigDaMissao.IdDaMoto).");
        return nullptr;
    }
    const Ref<SceneObject> moto = clone(modelo.get(), posicao, Quat::euler(0, yaw, 0));
    if (!moto) return nullptr;
    moto->setName("MotoDoMotoca (MT07)");
    for (const Ref<PecasDaMoto>& pecas : moto->getAllInChildren<PecasDaMoto>(Inactive::Include)) {
        // The player's saved look never reaches the Motoca's bike.
        pecas->SemCustomizacao = true;
        // This order matters: FrenteQueSai can make the front removable, and run first it would
        // have its new list filtered by SoOModeloMontado too.
        SoOModeloMontado(*pecas);
        FrenteQueSai(*pecas);
    }
    *s_Atual = moto->add<MotoDoMotoca>();
    return *s_Atual;
}

// For removable parts with options, keeps only the renderers showing now, so that the options not
// mounted are left out of the part's list. Showing includes every ancestor being active, so the
// clone must be active when this runs.
void MotoDoMotoca::SoOModeloMontado(PecasDaMoto& pecas) {
    for (PecaDaMoto& peca : pecas.Pecas) {
        if (!peca.Removivel || peca.Objetos.empty() || !peca.TemOpcoes()) continue;
        std::erase_if(peca.Objetos,
                      [](const Ref<Renderer>& r) { return !r || !r->enabled() || !r->object()->activeInHierarchy(); });
    }
}

// Turns a fixed front that has options into a removable part, built from the renderers under its
// active option objects. With none found the part is left as it was, rather than removable with
// nothing to hide.
void MotoDoMotoca::FrenteQueSai(PecasDaMoto& pecas) {
    PecaDaMoto* frente = pecas.Peca("frente");
    if (!frente || frente->Removivel || !frente->TemOpcoes()) return;
    std::vector<Ref<Renderer>> renderers;
    for (const KelsaVadarez::OpcaoDaPeca& opcao : frente->Opcoes)
        for (const Ref<SceneObject>& objeto : opcao.Objetos) {
            if (!objeto || !objeto->activeInHierarchy()) continue;
            // Options may share objects or nest them, so a renderer already gathered is not added
            // twice.
            for (const Ref<Renderer>& r : objeto->getAllInChildren<Renderer>(Inactive::Include))
                if (std::find(renderers.begin(), renderers.end(), r) == renderers.end()) renderers.push_back(r);
        }
    if (renderers.empty()) return;
    frente->Objetos = std::move(renderers);
    frente->Removivel = true;
}

Ref<MotoDoMotoca> MotoDoMotoca::Atual() {
    return *s_Atual;
}

// Looks upwards from the given object, so any child of the bike, such as a wheel or a collider,
// leads to it.
Ref<MotoDoMotoca> MotoDoMotoca::De(const SceneEntity* objeto) {
    if (!objeto) return nullptr;
    const Ref<SceneObject> dono = objeto->object();
    return dono ? dono->getInParent<MotoDoMotoca>(Inactive::Include) : nullptr;
}

bool MotoDoMotoca::EhDoMotoca(const SceneEntity* objeto) {
    return *s_Atual && De(objeto);
}

// Returns the refusal text, or none when mounting is allowed. A scene's permission in
// PodeMontarNaCena does not cover a frozen bike; a released bike passes before either is looked
// at.
std::optional<std::string> MotoDoMotoca::Bloqueia(Ref<SceneObject> veiculo) {
    if (!*s_Atual || !*KelsaBoot::ProximaAtualizacao::MissaoMotoca) return std::nullopt;
    const Ref<MotoDoMotoca> moto = De(veiculo.get());
    if (!moto || moto->m_Liberada) return std::nullopt;
    if (*PodeMontarNaCena && !moto->m_Gelo.Congelada()) return std::nullopt;
    return MotivoParada();
}

std::string MotoDoMotoca::MotivoParada() {
    if (RegistroDaMissao::EtapaAtual() == RegistroDaMissao::Etapa::Consertar)
        return "TERMINE O CONSERTO NA BANCADA PRIMEIRO.";
    return "A MOTO DO MOTOCA NÃO LIGA: LEVE NA CARRETINHA.";
}

// Null during a cut-scene even with the rider seated, so callers see only ordinary riding.
Ref<LqmBikeDriveSource> MotoDoMotoca::MontadaAgora() {
    const Ref<MotoDoMotoca> moto = *s_Atual;
    if (!moto || !moto->m_Ponte || !moto->m_Ponte->Montado() || CenaDaMissao::Rodando()) return nullptr;
    if (!*KelsaBoot::ProximaAtualizacao::MissaoMotoca) return nullptr;
    return moto->m_Ponte;
}

// ---- Its parts ----

void MotoDoMotoca::onCreate() {
    m_Ponte = getInChildren<LqmBikeDriveSource>(Inactive::Include);
    // The bridge's own controller comes first; the search among the children is for a bike without
    // a bridge or whose bridge has none. The body follows the same pattern, ending at the one on
    // this object.
    m_Lqm = m_Ponte ? m_Ponte->Controlador() : nullptr;
    if (!m_Lqm) m_Lqm = getInChildren<BrivoBikeController>(Inactive::Include);
    m_Corpo = m_Lqm ? m_Lqm->bikeReferences.BikeRb : nullptr;
    if (!m_Corpo) m_Corpo = get<RigidBody>();
    m_Pecas = getInChildren<PecasDaMoto>(Inactive::Include);
    m_Motor = getInChildren<LqmBikeEngineSound>(Inactive::Include);
    if (m_Motor) m_Motor->SetNaoPega(true);
}

void MotoDoMotoca::onDestroy() {
    // The comparison keeps the destruction of another instance from clearing the current one.
    if (*s_Atual == Ref<MotoDoMotoca>(this)) *s_Atual = nullptr;
}

Ref<LqmBikeDriveSource> MotoDoMotoca::Ponte() const {
    return m_Ponte;
}
Ref<LqmBikeEngineSound> MotoDoMotoca::Motor() const {
    return m_Motor;
}
Ref<RigidBody> MotoDoMotoca::Corpo() const {
    return m_Corpo;
}
Ref<PecasDaMoto> MotoDoMotoca::Pecas() const {
    return m_Pecas;
}
Ref<SujeiraDoVeiculo> MotoDoMotoca::Sujeira() const {
    return m_Sujeira;
}
Ref<BrivoBikeController> MotoDoMotoca::Controlador() const {
    return m_Lqm;
}
bool MotoDoMotoca::Congelada() const {
    return m_Gelo.Congelada();
}
bool MotoDoMotoca::Liberada() const {
    return m_Liberada;
}
bool MotoDoMotoca::Solta() const {
    return !m_Gelo.Congelada();
}

// The midpoint of the wheels raised by 0.25: with both wheel positions at height 0.3 the result is
// at 0.55. Lacking either wheel, it is 0.6 above the object's origin.
Vec3 MotoDoMotoca::Centro() const {
    if (m_Lqm) {
        const Ref<Transform>& frente = m_Lqm->bikeReferences.FrontWheel;
        const Ref<Transform>& tras = m_Lqm->bikeReferences.RearWheel;
        if (frente && tras) return (frente->position() + tras->position()) * 0.5f + Vec3(0, 0.25f, 0);
    }
    return transform()->position() + Vec3(0, 0.6f, 0);
}

Vec3 MotoDoMotoca::Frente() const {
    const Ref<Transform> rotator = m_Lqm ? m_Lqm->bikeReferences.Rotator : nullptr;
    const Vec3 f = (rotator ? rotator->forward() : transform()->forward()).flat();
    // A bike pointing almost straight up or down leaves next to nothing on the ground plane, so
    // world forward is returned instead of normalising a near-zero vector.
    return f.length() < 0.01f ? Vec3::forward() : f.normalized();
}

// ---- Standing, lying, frozen ----

bool MotoDoMotoca::PorEmPe(Vec3 ponto, float yaw, bool congelar) {
    // Stood up, it is no longer to be laid down where it stood before.
    m_Tombando.stop();
    // Thawed before the move, so the bridge repositions a bike that is not held.
    if (m_Gelo.Congelada()) Descongelar();
    bool pelaPonte = m_Ponte && m_Ponte->RecolocarEmPe(ponto, yaw);
    // Without the bridge's help the transform is moved directly and physics is synced to it. The
    // result tells which path was taken: false still means the bike was moved.
    if (!pelaPonte) {
        transform()->setPose(ponto, Quat::euler(0, yaw, 0));
        Physics::sync();
    }
    if (congelar) startRoutine(CongelarDepois());
    return pelaPonte;
}

// Two physics steps run on the new pose before the bike is held in it.
Routine MotoDoMotoca::CongelarDepois() {
    co_await physicsStep();
    co_await physicsStep();
    Congelar();
}

// Stands the bike up unfrozen, since settling and falling need live physics. PorEmPe also stops an
// earlier pending fall, so the handle is stored only after it returns.
void MotoDoMotoca::Tombar(Vec3 ponto, float yaw, float lado) {
    PorEmPe(ponto, yaw, false);
    m_Tombando = startRoutine(TombarDepois(lado));
}

Routine MotoDoMotoca::TombarDepois(float lado) {
    co_await physicsStep();
    co_await physicsStep();
    // The wait ends after 4 s of game time at the latest; a bike that has not settled is still
    // laid down, with a warning.
    const float ate = Time::now() + 4;
    while (m_Ponte && !m_Ponte->RestAssentado() && Time::now() < ate) co_await nextFrame();
    // The bridge may have been destroyed during the waits.
    if (!m_Ponte) co_return;
    if (!m_Ponte->RestAssentado())
        Log::warning("[Missao] a moto do Motoca nao assentou em 4 s: deita sem a altura de descanso medida.");
    // Only the sign of the side counts: -0.3 becomes -1, while 0 and 2 both become 1.
    if (!m_Ponte->DeitarParada(lado < 0 ? -1 : 1))
        Log::warning("[Missao] a moto do Motoca nao tombou (estado {}).",
                     LqmBikeDriveSource::NomeDoEstado(m_Ponte->State()));
}

void MotoDoMotoca::Congelar() {
    // A frozen bike is where the mission put it, not a lost one.
    m_Gelo.Congelar(m_Corpo, m_Lqm, m_Ponte);
}

void MotoDoMotoca::Descongelar() {
    if (m_Gelo.Descongelar(m_Corpo, m_Lqm, m_Ponte)) Physics::sync();
}

void MotoDoMotoca::Segurar(bool segurar) {
    constexpr uint8_t k_XZ = uint8_t(Freeze::PositionX) | uint8_t(Freeze::PositionZ);
    if (!m_Corpo) return;
    const uint8_t atuais = uint8_t(m_Corpo->frozen());
    if (segurar) {
        // A second hold returns here, so the bits recorded by the first are not overwritten with
        // none.
        if (m_Corpo->isKinematic() || (atuais & k_XZ) == k_XZ) return;
        // Records only the axes this call adds. If X was frozen beforehand, only Z is stored, and
        // letting go clears Z and leaves X frozen.
        m_PresoPeloSegurar = uint8_t(k_XZ & ~atuais);
        const Vec3 v = m_Corpo->velocity();
        // The vertical speed is kept, so a bike in the air goes on falling while held in place.
        m_Corpo->setVelocity({0, v.y, 0});
        m_Corpo->setFrozen(Freeze(atuais | m_PresoPeloSegurar));
    } else {
        m_Corpo->setFrozen(Freeze(atuais & ~m_PresoPeloSegurar));
        m_PresoPeloSegurar = 0;
    }
}

// Hands the bike over for normal use. From here Bloqueia no longer refuses it and the speed cap no
// longer applies; nothing in this class sets m_Liberada back.
void MotoDoMotoca::Liberar() {
    m_Liberada = true;
    if (m_Motor) m_Motor->SetNaoPega(false);
    Descongelar();
    if (m_Ponte) m_Ponte->SetRecuperarMotoPerdida(true);
}

void MotoDoMotoca::onPhysicsStep() {
    if (m_Liberada || !m_Ponte || !m_Corpo || m_Corpo->isKinematic() || !m_Ponte->Montado()) return;
    if (RegistroDaMissao::EtapaAtual() != RegistroDaMissao::Etapa::Buscar) return;
    const Vec3 v = m_Corpo->velocity();
    const float plana = std::sqrt(v.x * v.x + v.z * v.z);
    if (plana <= ConfigDaMissao::VelocidadeNaBusca) return;
    // Scales both ground axes alike, keeping the heading and the vertical speed. Were the limit 2,
    // a velocity of (3, -1, 4) has ground speed 5 and k 0.4, giving (1.2, -1, 1.6).
    const float k = ConfigDaMissao::VelocidadeNaBusca / plana;
    m_Corpo->setVelocity({v.x * k, v.y, v.z * k});
}

// ---- Missing parts ----

std::vector<std::string> MotoDoMotoca::EscolherPecasQueFaltam() {
    std::vector<std::string> ids;
    if (!m_Pecas) return ids;
    // Each term yields at most one part, in the configured order, so the result can be shorter
    // than PecasQueFaltam when terms match nothing.
    for (const std::string_view termo : ConfigDaMissao::OrdemDasPecas) {
        const PecaDaMoto* candidata = nullptr;
        for (const PecaDaMoto& peca : m_Pecas->Pecas) {
            // Parts resting on another one are passed over, as are fixed ones.
            if (!peca.Removivel || !peca.ApoiadaEm.empty() || !ContemSemCaixa(peca.Id, termo)) continue;
            if (std::find(ids.begin(), ids.end(), peca.Id) != ids.end()) continue;
            // The first partial match holds until an id equal to the whole term turns up. For the
            // term "tanque", "Tanque" replaces an earlier "tampa_tanque", but a later partial
            // match would not.
            if (!candidata)
                candidata = &peca;
            else if (IguaisSemCaixa(peca.Id, termo) && !IguaisSemCaixa(candidata->Id, termo))
                candidata = &peca;
        }
        if (candidata) ids.push_back(candidata->Id);
        if (int(ids.size()) > ConfigDaMissao::PecasQueFaltam - 1) break;
    }
    return ids;
}

// The first jaPostas ids are mounted and the rest removed: with four ids and jaPostas 1, index 0
// is put on and 1 to 3 come off. The list is taken by value because the routine outlives the call
// that starts it.
Routine MotoDoMotoca::Faltar(std::vector<std::string> ids, int jaPostas) {
    if (!m_Pecas || ids.empty()) co_return;
    // Gives the parts component up to 120 frames to start, then goes ahead either way. It may
    // vanish meanwhile, hence the second null check.
    for (int quadro = 0; quadro < 120 && m_Pecas && !m_Pecas->Comecou(); ++quadro) co_await nextFrame();
    if (!m_Pecas) co_return;
    std::string motivo;
    for (size_t i = 0; i < ids.size(); ++i) {
        const PecaDaMoto* peca = m_Pecas->Peca(ids[i]);
        if (peca) m_Pecas->DefinirRemovida(peca, int(i) >= jaPostas, motivo);
    }
    // Done at once, so the dirt does not hang over a removed part until the next timed pass.
    SujeiraSegueAsPecas();
}

void MotoDoMotoca::Por(std::string_view id) {
    if (!m_Pecas) return;
    std::string motivo;
    if (const PecaDaMoto* peca = m_Pecas->Peca(id)) m_Pecas->DefinirRemovida(peca, false, motivo);
    SujeiraSegueAsPecas();
}

// The box is reset first, so a failed call leaves an empty one and not the caller's old value. A
// found part whose box has a diagonal of 0.001 or less also counts as failure.
bool MotoDoMotoca::CaixaDa(std::string_view id, Bounds& caixa) const {
    caixa = Bounds();
    const PecaDaMoto* peca = m_Pecas ? m_Pecas->Peca(id) : nullptr;
    if (!peca) return false;
    caixa = m_Pecas->CaixaNoMundo(*peca);
    return caixa.size().lengthSquared() > 1e-6f;
}

// ---- Dirt ----

void MotoDoMotoca::Sujar(float nivel) {
    // At this level or below nothing is created, and without m_Sujeira the timed pass in onUpdate
    // stays idle.
    if (nivel <= 0.01f) return;
    m_Sujeira = SujeiraDoVeiculo::SujarNoNivel(object(), nivel);
    Tingir();
}

void MotoDoMotoca::Tingir() {
    // Unscaled time keeps the passes coming while game time is slowed or stopped.
    m_ProximaTinta = Time::unscaledNow() + 1;
    AcharAsCamadas();
    for (const Ref<MeshRenderer>& r : m_Camadas) {
        if (!r) continue;
        for (const Asset<Material>& material : r->materials()) {
            // Each material is coloured once; the set makes later passes skip it, so they reach
            // only materials that have appeared since.
            if (!material || !material->has(k_Poeira()) || m_Tingidos.contains(material.get())) continue;
            m_Tingidos.insert(material.get());
            // In the dirt's own colour space, as its default dust and mud are written.
            material->setVector(k_Poeira(), ConfigDaMissao::CorDaFerrugem.rgba());
            material->setVector(k_Lama(), ConfigDaMissao::CorDoBarro.rgba());
        }
    }
}

void MotoDoMotoca::onUpdate() {
    if (!m_Sujeira || Time::unscaledNow() < m_ProximaTinta) return;
    Tingir();
    SujeiraSegueAsPecas();
}

// Rebuilds the list on each call, so layers created or destroyed since the last pass are accounted
// for. Inactive ones are included.
void MotoDoMotoca::AcharAsCamadas() {
    m_Camadas.clear();
    getAllInChildren<MeshRenderer>(m_Camadas, Inactive::Include);
    std::erase_if(m_Camadas, [](const Ref<MeshRenderer>& r) { return r->object()->name() != k_Camada; });
}

// Makes each dirt layer copy its parent part slot by slot: a slot showing the removed-part
// material gets that same material, and the others get the layer's own dirt back.
void MotoDoMotoca::SujeiraSegueAsPecas() {
    AcharAsCamadas();
    for (const Ref<MeshRenderer>& camada : m_Camadas) {
        const Ref<Transform> pai = camada->transform()->parent();
        const Ref<Renderer> peca = pai ? pai->get<Renderer>() : nullptr;
        if (!peca) continue;
        // Stores the materials only the first time a layer is seen. Storing them again later would
        // record the removed-part material as the original, and the dirt could not come back with
        // the part.
        const auto achado = m_SujeiraOriginal.try_emplace(camada, camada->materials()).first;
        const std::vector<Asset<Material>>& original = achado->second;
        if (camada->isForcedOff() != peca->isForcedOff()) camada->setForcedOff(peca->isForcedOff());
        const std::vector<Asset<Material>>& daPeca = peca->materials();
        // Slots beyond the shorter list are dropped: 3 original against 2 on the part leaves 2.
        // The stored list stays whole, so the third returns if the part regains its slot.
        const size_t n = std::min(original.size(), daPeca.size());
        const std::vector<Asset<Material>>& atual = camada->materials();
        // Compares before writing, so the repeated passes leave an up-to-date layer alone.
        bool igual = atual.size() == n;
        for (size_t i = 0; igual && i < n; ++i) {
            const bool tirada = PecasDaMoto::EhMaterialDePecaTirada(daPeca[i].get());
            igual = atual[i] == (tirada ? daPeca[i] : original[i]);
        }
        if (igual) continue;
        std::vector<Asset<Material>> lista(n);
        for (size_t i = 0; i < n; ++i)
            lista[i] = PecasDaMoto::EhMaterialDePecaTirada(daPeca[i].get()) ? daPeca[i] : original[i];
        camada->setMaterials(std::move(lista));
    }
}

// Counts the visible dirt layers left over something that is not shown; it changes nothing. A
// layer with two dirt slots over a part whose second slot is removed counts once, and
// SujeiraSegueAsPecas brings that back to zero.
int MotoDoMotoca::SujeiraBoiando() const {
    int boiando = 0;
    for (const Ref<MeshRenderer>& camada : getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (camada->object()->name() != k_Camada || !camada->enabled() || camada->isForcedOff()) continue;
        const Ref<Transform> pai = camada->transform()->parent();
        const Ref<Renderer> peca = pai ? pai->get<Renderer>() : nullptr;
        if (!peca) continue;
        bool mostra = peca->isForcedOff();
        const std::vector<Asset<Material>>& daCamada = camada->materials();
        const std::vector<Asset<Material>>& daPeca = peca->materials();
        for (size_t i = 0; !mostra && i < daCamada.size(); ++i) {
            if (PecasDaMoto::EhMaterialDePecaTirada(daCamada[i].get())) continue;
            // A layer slot with no matching slot on the part has nothing beneath it, so it counts
            // as well.
            mostra = i >= daPeca.size() || PecasDaMoto::EhMaterialDePecaTirada(daPeca[i].get());
        }
        if (mostra) ++boiando;
    }
    return boiando;
}

} // namespace KelsaMissaoMotoca
