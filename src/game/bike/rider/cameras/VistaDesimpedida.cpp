#include "game/bike/rider/cameras/VistaDesimpedida.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentsMark.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/cameras/ColisaoDaCameraDaMoto.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/CamadasDeObstaculo.h"

namespace KelsaBikeIntegration {
namespace {

const PropertyId ID_SightFrom{"_SightFrom"}, ID_SightTo{"_SightTo"}, ID_SightCut{"_SightCut"};

/// Closer than this the camera films from his eyes.
constexpr float k_PrimeiraPessoa = 1;
/// The hole stops this far short of him, so his own bike's tail and the ground at his feet stay whole.
constexpr float k_AntesDele = 1.2f;
constexpr float k_RaioNaLente = 0.3f;
constexpr float k_RaioNoFim = 0.65f;
/// A thin thing's ghost stays, so that the player still sees what he is about to hit.
constexpr float k_Maximo = 0.8f;
constexpr float k_TempoParaAbrir = 0.15f;
constexpr float k_TempoParaFechar = 0.35f;
/// It stays open a little after the last sight of what it cut, so a pole that flickers in and out of the line does
/// not blink.
constexpr float k_Segura = 0.4f;

/// Half the longest bike: one whose middle is further than this beyond a line's end has nothing on it.
constexpr float k_MeiaMoto = 1.5f;

Static<VistaDesimpedida::Corte> s_Corte;
/// His body's meshes, inactive ones too: searched again only once the hierarchy has changed somewhere, since his
/// skeleton is a hundred transforms to walk every frame.
struct MalhasDoCorpo {
    EntityId Jogador = 0;
    uint64_t Versao = 0;
    std::vector<Ref<SkinnedMeshRenderer>> Lista;
};
Static<MalhasDoCorpo> s_Malhas;
Static<std::vector<Ref<MeshRenderer>>> s_Pecas;

struct Alvo {
    Vec3 Olho;
    std::array<Vec3, 3> Pontos;
    Ref<Transform> Jogador;
    Ref<RigidBody> Moto;
};

/// His head, chest and hips as his body's meshes stand this frame.
std::optional<Alvo> AcharAlvo() {
    const Ref<Camera> camera = Camera::main();
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    if (!camera || !jogador || !jogador->activeInHierarchy()) return std::nullopt;
    std::optional<Bounds> corpo;
    MalhasDoCorpo& malhas = s_Malhas;
    if (malhas.Jogador != jogador->id() || malhas.Versao != hierarchyVersion()) {
        jogador->getAllInChildren(malhas.Lista, Inactive::Include);
        malhas.Jogador = jogador->id();
        malhas.Versao = hierarchyVersion();
    }
    // Those a search of the active ones alone would find, in its order.
    for (const Ref<SkinnedMeshRenderer>& malha : malhas.Lista) {
        if (!malha || !malha->object()->activeInHierarchy() || !malha->enabled() || malha->isForcedOff()) continue;
        const Bounds b = malha->bounds();
        if (corpo)
            corpo->encapsulate(b);
        else
            corpo = b;
    }
    if (!corpo) return std::nullopt;
    Alvo alvo;
    alvo.Olho = camera->transform()->position();
    const Vec3 centro = corpo->center;
    const float meia = corpo->extents.y;
    alvo.Pontos = {centro + Vec3::up() * (meia * 0.7f), centro, centro - Vec3::up() * (meia * 0.5f)};
    if (distance(alvo.Olho, alvo.Pontos[0]) < k_PrimeiraPessoa) return std::nullopt;
    alvo.Jogador = jogador->transform();
    if (const Ref<LqmBikeDriveSource> moto = LqmBikeDriveSource::Montada()) alvo.Moto = moto->getInParent<RigidBody>();
    return alvo;
}

bool DoProprio(const Alvo& alvo, const RayHit& toque) {
    const Ref<Transform> dono = toque.collider->transform();
    if (dono->isChildOf(alvo.Jogador.get())) return true;
    if (!toque.body) return false;
    return toque.body == alvo.Moto || alvo.Jogador->isChildOf(toque.body->transform().get());
}

/// What stands between the lens and the point, nearest first, but him and what carries him. With `perto`, the static
/// world is taken from what it keeps round that line.
template <typename F> void Entre(const Alvo& alvo, Vec3 ponto, Physics::NearbyStatics* perto, F&& cadaUm) {
    std::array<RayHit, 16> toques;
    const Vec3 caminho = ponto - alvo.Olho;
    const float longe = caminho.length();
    if (longe < 0.01f) return;
    const LayerMask mascara = KelsaVeiculos::CamadasDeObstaculo::ComVeiculos();
    const int n =
        perto ? Physics::raycastAll(alvo.Olho, caminho / longe, toques, longe - 0.3f, mascara, Triggers::Ignore, *perto)
              : Physics::raycastAll(alvo.Olho, caminho / longe, toques, longe - 0.3f, mascara, Triggers::Ignore);
    std::sort(toques.begin(), toques.begin() + n,
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    for (const RayHit& toque : std::span(toques).first(size_t(n)))
        if (toque.collider && !DoProprio(alvo, toque) && !cadaUm(toque, longe)) return;
}

/// Where the line to the point first enters another bike near the lens, short of the last of it before him. A bike's
/// colliders keep low and leave out its screen, bars and mirrors, which one parked just before the lens fills the
/// picture with, so the box round its drawn parts is what stands in the way.
std::optional<Vec3> MotoNaFrente(const Alvo& alvo, Vec3 ponto) {
    const Vec3 caminho = ponto - alvo.Olho;
    const float longe = caminho.length();
    if (longe <= k_AntesDele) return std::nullopt;
    const Ray raio{alvo.Olho, caminho / longe};
    std::optional<float> perto;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        const Ref<RigidBody> corpo = moto ? moto->getInParent<RigidBody>() : nullptr;
        if (!moto || corpo == alvo.Moto ||
            distance(moto->transform()->position(), alvo.Olho) > longe - k_AntesDele + k_MeiaMoto)
            continue;
        moto->object()->getAllInChildren(*s_Pecas);
        std::optional<Bounds> caixa;
        for (const Ref<MeshRenderer>& peca : *s_Pecas) {
            if (!peca->enabled() || !peca->object()->activeInHierarchy()) continue;
            const Bounds b = peca->bounds();
            if (caixa)
                caixa->encapsulate(b);
            else
                caixa = b;
        }
        const std::optional<float> entra = caixa ? caixa->raycast(raio) : std::nullopt;
        if (entra && *entra <= longe - k_AntesDele && (!perto || *entra < *perto)) perto = math::max(*entra, 0.0f);
    }
    if (!perto) return std::nullopt;
    return alvo.Olho + raio.direction * *perto;
}

/// How far from the hole's axis a point is, as a share of its radius there; above 1 outside it.
float ForaDoCorte(const VistaDesimpedida::Corte& corte, Vec3 p) {
    const Vec3 eixo = corte.Ate - corte.De;
    const float comprimento2 = dot(eixo, eixo);
    if (comprimento2 < 1e-6f) return math::kInfinity;
    const float t = dot(p - corte.De, eixo) / comprimento2;
    if (t <= 0 || t >= 1) return math::kInfinity;
    return distance(p, corte.De + eixo * t) / math::lerp(corte.RaioDe, corte.RaioAte, t);
}

} // namespace

const VistaDesimpedida::Corte& VistaDesimpedida::Atual() {
    return *s_Corte;
}

std::optional<float> VistaDesimpedida::Tapado() {
    const std::optional<Alvo> alvo = AcharAlvo();
    if (!alvo) return std::nullopt;
    const Corte& corte = *s_Corte;
    int tapados = 0;
    for (const Vec3 ponto : alvo->Pontos) {
        bool tapado = false;
        Entre(*alvo, ponto, nullptr, [&](const RayHit& toque, float) {
            // The shaders leave out a share that thins towards the rim, as below.
            const float fora = ForaDoCorte(corte, toque.point);
            const bool aberto = corte.Quanto * math::clamp01((1 - fora) * 3) >= 0.5f;
            tapado = !aberto;
            return aberto;
        });
        if (!tapado)
            if (const std::optional<Vec3> moto = MotoNaFrente(*alvo, ponto))
                tapado = corte.Quanto * math::clamp01((1 - ForaDoCorte(corte, *moto)) * 3) < 0.5f;
        tapados += tapado;
    }
    return float(tapados) / float(alvo->Pontos.size());
}

void VistaDesimpedida::onLateUpdate() {
    Corte& corte = *s_Corte;
    const std::optional<Alvo> alvo = AcharAlvo();
    const float agora = Time::now();
    if (alvo) {
        const Vec3 peito = alvo->Pontos[1];
        const float longe = distance(alvo->Olho, peito);
        bool visto = false;
        // Once one line has seen something to cut, the others could only say so again.
        for (size_t i = 0; i < alvo->Pontos.size() && !visto; ++i)
            Entre(*alvo, alvo->Pontos[i], &m_PertoDasLinhas[i], [&](const RayHit& toque, float ate) {
                // Walls pull the cameras in; only what they let by, near enough the lens, is cut.
                const bool cortavel = toque.body || ColisaoDaCameraDaMoto::Fino(*toque.collider);
                if (cortavel && toque.distance <= ate - k_AntesDele) visto = true;
                return !visto;
            });
        for (const Vec3 ponto : alvo->Pontos) visto = visto || MotoNaFrente(*alvo, ponto).has_value();
        if (visto) m_Visto = agora;
        const Vec3 rumo = (peito - alvo->Olho) / math::max(longe, 0.01f);
        corte.De = alvo->Olho + rumo * 0.1f;
        corte.Ate = alvo->Olho + rumo * math::max(longe - k_AntesDele, 0.1f);
        corte.RaioDe = k_RaioNaLente;
        corte.RaioAte = k_RaioNoFim;
    }
    const bool aberto = alvo && m_Visto >= 0 && agora - m_Visto <= k_Segura;
    const float passo = Time::delta() / (aberto ? k_TempoParaAbrir : k_TempoParaFechar);
    corte.Quanto = math::clamp(corte.Quanto + (aberto ? passo : -passo) * k_Maximo, 0.0f, k_Maximo);
    PropertySet& globais = Shader::globals();
    globais.setVector(ID_SightFrom, Vec4(corte.De, corte.RaioDe));
    globais.setVector(ID_SightTo, Vec4(corte.Ate, corte.RaioAte));
    globais.setFloat(ID_SightCut, corte.Quanto);
}

void VistaDesimpedida::onDisable() {
    (*s_Corte).Quanto = 0;
    m_Visto = -1;
    Shader::globals().setFloat(ID_SightCut, 0);
}

} // namespace KelsaBikeIntegration
