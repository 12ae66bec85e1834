/*
 * Builds the list of repair steps and works out where each one happens on the bike. Criar puts the
 * component on a new scene object and fills the list, which the other methods address by
 * zero-based index. PontoDoPasso turns an index into a world point, and PontoDeSolda moves that to
 * a nearby vertex of the bike's mesh for the torch to aim at. Once a part has been copied for the
 * pile, its recorded pose in m_PoseNaMoto takes over as that part's point. onDestroy ends a
 * running hold, stops the sounds and gives back the borrowed mechanic pose.
 */
#include "game/missions/motoca/ConsertoNaBancada.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/missions/motoca/BotaoDeConserto.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/workshop/parts/PecasDaMoto.h"

#include <cmath>

namespace KelsaMissaoMotoca {

using KelsaVadarez::PecaDaMoto;
using KelsaVadarez::PecasDaMoto;

namespace {

// Squared distance from p to the box, zero when p is inside. No vertex within the box can be
// nearer than this, which is what lets PontoDeSolda skip whole meshes.
float DistanciaDaCaixa2(const Bounds& caixa, Vec3 p) {
    const Vec3 perto = minEach(maxEach(p, caixa.min()), caixa.max());
    return (perto - p).lengthSquared();
}

} // namespace

Ref<ConsertoNaBancada> ConsertoNaBancada::Criar(Ref<MotoDoMotoca> moto, Vec3 bancada, float rumo) {
    const Ref<ConsertoNaBancada> conserto = SceneObject::create("Conserto da moto do Motoca")->add<ConsertoNaBancada>();
    conserto->m_Moto = std::move(moto);
    conserto->m_Bancada = bancada;
    conserto->m_Rumo = rumo;
    // Runs after m_Moto is set, because the step names and EhPeca are read from the bike's parts.
    conserto->MontarPassos();
    return conserto;
}

// Missing parts come first, then engine and tyres, so four missing parts give six steps. An id the
// bike has no part for keeps the id as its name and becomes a hand repair.
void ConsertoNaBancada::MontarPassos() {
    m_Passos.clear();
    const Ref<PecasDaMoto> pecas = m_Moto ? m_Moto->Pecas() : nullptr;
    for (const std::string& id : RegistroDaMissao::Faltando()) {
        const PecaDaMoto* peca = pecas ? pecas->Peca(id) : nullptr;
        const std::string nome =
            text::upper(peca && !peca->Nome.empty() ? std::string_view(peca->Nome) : std::string_view(id));
        m_Passos.push_back({id, nome, peca != nullptr});
    }
    // With nothing recorded as missing, three hand repairs stand in, giving five steps in total.
    if (m_Passos.empty()) {
        m_Passos.push_back({"guidao", "GUIDÃO", false});
        m_Passos.push_back({"corrente", "CORRENTE", false});
        m_Passos.push_back({"escapamento", "ESCAPAMENTO", false});
    }
    m_Passos.push_back({"motor", "MOTOR", false});
    m_Passos.push_back({"pneus", "PNEUS", false});
}

const std::vector<ConsertoNaBancada::Passo>& ConsertoNaBancada::Passos() const {
    return m_Passos;
}

int ConsertoNaBancada::Total() const {
    return int(m_Passos.size());
}

bool ConsertoNaBancada::Segurando() const {
    return m_Segurando;
}

float ConsertoNaBancada::Progresso() const {
    return math::clamp01(m_Tempo / ConfigDaMissao::TempoDoConserto);
}

Ref<BotaoDeConserto> ConsertoNaBancada::Botao() const {
    return m_Botao;
}

Ref<KelsaXJ6::PontoPiscando> ConsertoNaBancada::Ponto() const {
    return m_Ponto;
}

Ref<SceneObject> ConsertoNaBancada::Copia(std::string_view id) const {
    const auto achada = m_Copias.find(id);
    return achada == m_Copias.end() ? nullptr : achada->second;
}

// The index counts from zero but the text from one: i = 0 of six steps reads "PASSO 1/6".
std::string ConsertoNaBancada::Texto(int i) const {
    if (i < 0 || i >= Total()) return {};
    return "PASSO " + std::to_string(i + 1) + "/" + std::to_string(Total()) + " · " + m_Passos[size_t(i)].Nome;
}

float ConsertoNaBancada::Plano(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// A zero divisor counts as 1, so a flattened axis keeps its value instead of becoming infinite.
Vec3 ConsertoNaBancada::Divide(Vec3 a, Vec3 b) {
    return {a.x / (b.x == 0 ? 1 : b.x), a.y / (b.y == 0 ? 1 : b.y), a.z / (b.z == 0 ? 1 : b.z)};
}

// Tries the sources from best to roughest: the pose recorded by Copiar, the part's box on the
// bike, then a fixed offset from the bike's centre. Without a bike or with an index out of range
// it answers a point 0.6 above the bench, so callers get a usable position either way.
Vec3 ConsertoNaBancada::PontoDoPasso(int i) const {
    if (i < 0 || i >= Total() || !m_Moto) return m_Bancada + Vec3::up() * 0.6f;
    const Passo& passo = m_Passos[size_t(i)];
    if (passo.EhPeca) {
        if (const auto pose = m_PoseNaMoto.find(passo.Id); pose != m_PoseNaMoto.end()) return pose->second.position();
        Bounds caixa;
        if (m_Moto->CaixaDa(passo.Id, caixa)) return caixa.center;
    }
    const Vec3 c = m_Moto->Centro();
    const Vec3 f = m_Moto->Frente();
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = m_Moto->Ponte();
    const Ref<Brivo_Pro::BrivoBikeController> controle =
        ponte && ponte->Controlador() ? ponte->Controlador() : m_Moto->Controlador();
    const Ref<Transform> traseira = controle ? controle->bikeReferences.RearWheel : nullptr;
    if (passo.Id == "pneus") return traseira ? traseira->position() : c - 0.6f * f;
    if (passo.Id == "corrente") return traseira ? traseira->position() + 0.25f * f : c;
    if (passo.Id == "guidao") return c + 0.55f * f + Vec3::up() * 0.55f;
    if (passo.Id == "escapamento") return c - 0.35f * f - Vec3::up() * 0.1f;
    return c - Vec3::up() * 0.12f;
}

// Finds the mesh vertex nearest to a probe point rather than to the step's own point, which may
// lie deep inside the bike. If no mesh qualifies, the step's point is returned.
Vec3 ConsertoNaBancada::PontoDeSolda(int i, Vec3 deOnde) const {
    const Vec3 p = PontoDoPasso(i);
    if (!m_Moto) return p;
    const Vec3 d = deOnde - p;
    const float tamanho = d.length();
    // The probe sits 0.25 from the step's point towards deOnde, favouring the side the player
    // stands on: with deOnde 2 m away along x, it is at x + 0.25. The length tests avoid dividing
    // by almost zero.
    const Vec3 sonda = d.lengthSquared() > 0.0001f && tamanho > 0.00001f ? p + 0.25f * d / tamanho : p;

    float melhor = math::kInfinity;
    Vec3 achado = p;
    bool achou = false;
    for (const Ref<MeshRenderer>& r : m_Moto->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!r->enabled() || r->isForcedOff() || !r->object()->activeInHierarchy()) continue;
        if (r->object()->name() == MotoDoMotoca::k_Camada) continue;
        const Asset<Mesh> malha = r->mesh();
        if (!malha || malha->verticesReleased() || malha->name() == MotoDoMotoca::k_Camada) continue;
        if (achou && DistanciaDaCaixa2(r->bounds(), sonda) > melhor) continue;
        const Mat4& mundo = r->transform()->localToWorld();
        const std::vector<Vec3>& posicoes = malha->positions();
        for (int sub = 0; sub < malha->subMeshCount(); ++sub) {
            const Asset<Material> material = r->material(sub);
            // Sub-meshes wearing the removed-part material are passed over, so the torch does not
            // aim at a part that is off the bike.
            if (!material || PecasDaMoto::EhMaterialDePecaTirada(material.get())) continue;
            const std::vector<uint32_t>& tris = malha->triangles(sub);
            // Tests the first corner of each triangle, which costs a third of the lookups and is
            // close enough for an aim point.
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                const Vec3 v = mundo.transformPoint(posicoes[tris[t]]);
                const float d2 = (v - sonda).lengthSquared();
                if (d2 < melhor) {
                    melhor = d2;
                    achado = v;
                    achou = true;
                }
            }
        }
    }
    return achado;
}

void ConsertoNaBancada::onDestroy() {
    // Has to come before the pose reset below: ending a hold goes through Soldar, which marks the
    // pose as borrowed and puts the torch back in the hand.
    Soltar();
    SonsDaMissao::Parar(m_SomDaSolda);
    SonsDaMissao::Parar(m_SomDaMaquina);
    if (m_Botao) destroy(m_Botao->object());
    if (m_Ponto) destroy(m_Ponto->object());
    for (const auto& [id, copia] : m_Copias)
        if (copia) destroy(copia);
    m_Copias.clear();
    m_Malhas.clear();
    if (m_Lona) destroy(m_Lona);
    if (const Ref<KelsaXJ6::AnimacaoDeMecanicoXJ6> pose = Pose()) {
        pose->Ativa = false;
        pose->Soldando = false;
        pose->MacaricoNaMao = false;
    }
    *KelsaXJ6::MissaoDaXJ6::PoseEmprestada = false;
}

} // namespace KelsaMissaoMotoca
