/*
 * Keeps a knitted mask skinned to the active player's skeleton and decides when it is worn, shown
 * and rolled. A scene-load callback creates one service object in the game scene, and its late
 * update refits the mask whenever a worn one has lost its mesh or its character. Fitting maps the
 * model's bones by name onto the character and records the head's bind frame, which the grip and
 * direction queries need afterwards. The worn flag and the fitted mesh are separate state: a mask
 * can be requested before it shows, and taking it off hides the mesh without destroying it. With
 * the helmet service present a toggle is handed over to it; otherwise the refusals are checked
 * here and the change is immediate.
 */
#include "game/character/outfit/Balaclava.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/FindFirstWhere.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/CenaDeJogo.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/Celular.h"

#include <unordered_map>

namespace KelsaPersonagem {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;

// Searches for the button are at least one unscaled second apart, so ten failures take nine
// seconds or more before the search stops for this object.
constexpr int k_MaximoDeProcuras = 10;
constexpr float k_EntreProcuras = 1;
constexpr float k_TempoDoAviso = 1.8f;

// Lengths up to 1e-5 give a zero vector instead of a division by almost nothing, so callers can
// receive a zero direction.
Vec3 Normalizar(Vec3 v) {
    const float n = v.length();
    return n <= 1e-5f ? Vec3() : v / n;
}

// Walks depth first, parent before children. `try_emplace` keeps the first transform found under a
// name, so later duplicates are ignored and bone matching stays deterministic.
void Indexar(Transform& t, std::unordered_map<std::string, Ref<Transform>>& porNome) {
    porNome.try_emplace(t.object()->name(), &t);
    for (Transform* filho : t.children()) Indexar(*filho, porNome);
}

} // namespace

// clang-format off
const std::array<std::array<float, 9>, 20> Balaclava::k_Pega{{
    {-0.0690f, -0.0811f, 0.0209f, 0.9671f, 0.2535f, -0.0196f, 0.0876f, -0.4046f, -0.9103f},
    {-0.0757f, -0.0758f, 0.0235f, 0.9687f, 0.2477f, -0.0162f, 0.0883f, -0.4050f, -0.9100f},
    {-0.0763f, -0.0683f, 0.0227f, 0.9702f, 0.2418f, -0.0128f, 0.0891f, -0.4054f, -0.9098f},
    {-0.0753f, -0.0578f, 0.0242f, 0.9717f, 0.2361f, -0.0094f, 0.0898f, -0.4058f, -0.9095f},
    {-0.0736f, -0.0451f, 0.0263f, 0.9731f, 0.2304f, -0.0061f, 0.0905f, -0.4062f, -0.9093f},
    {-0.0728f, -0.0301f, 0.0298f, 0.9744f, 0.2247f, -0.0028f, 0.0912f, -0.4066f, -0.9090f},
    {-0.0748f, -0.0141f, 0.0349f, 0.9757f, 0.2191f, 0.0005f, 0.0919f, -0.4070f, -0.9088f},
    {-0.0789f, 0.0019f, 0.0409f, 0.9800f, 0.1984f, 0.0151f, 0.0901f, -0.3746f, -0.9228f},
    {-0.0842f, 0.0159f, 0.0466f, 0.9882f, 0.1473f, 0.0429f, 0.0833f, -0.2805f, -0.9562f},
    {-0.0894f, 0.0289f, 0.0482f, 0.9959f, 0.0646f, 0.0633f, 0.0713f, -0.1301f, -0.9889f},
    {-0.0957f, 0.0409f, 0.0437f, 0.9983f, -0.0231f, 0.0532f, 0.0545f, 0.0575f, -0.9969f},
    {-0.1023f, 0.0519f, 0.0366f, 0.9975f, -0.0677f, 0.0187f, 0.0347f, 0.2433f, -0.9693f},
    {-0.1079f, 0.0629f, 0.0285f, 0.9979f, -0.0644f, -0.0091f, 0.0167f, 0.3884f, -0.9213f},
    {-0.1117f, 0.0769f, 0.0217f, 0.9989f, -0.0423f, -0.0179f, 0.0044f, 0.4768f, -0.8790f},
    {-0.1123f, 0.0908f, 0.0188f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
    {-0.1098f, 0.1045f, 0.0187f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
    {-0.1063f, 0.1202f, 0.0185f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
    {-0.1030f, 0.1393f, 0.0183f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
    {-0.0975f, 0.1624f, 0.0179f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
    {-0.0864f, 0.1846f, 0.0172f, 0.9994f, -0.0305f, -0.0180f, 0, 0.5070f, -0.8619f},
}};
// clang-format on

// ---- Start-up

void Balaclava::Reiniciar() {
    s_Instancia = nullptr;
    // The exchange clears the flag and tests it in one step, so the callback is removed just when
    // Boot had added it.
    if (std::exchange(*s_Ouvindo, false)) (*Scenes::loaded).remove(&Balaclava::AoCarregar);
}

// Removing before adding leaves a single subscription however often this runs. The direct call to
// Garantir covers a game scene that is already active, for which no load event would follow.
void Balaclava::Boot() {
    (*Scenes::loaded).remove(&Balaclava::AoCarregar);
    (*Scenes::loaded).add(&Balaclava::AoCarregar);
    s_Ouvindo = true;
    Garantir();
}

void Balaclava::AoCarregar(Scene, LoadMode) {
    Garantir();
}

void Balaclava::Garantir() {
    if (*s_Instancia || !KelsaBoot::CenaDeJogo::Ativa()) return;
    // Run ahead of the city, the object would land in the scene being left; the city's own load comes next.
    if (KelsaBoot::CenaDeJogo::AntesDaCidade()) return;
    SceneObject::create(NomeDoServico)->add<Balaclava>();
}

void Balaclava::onCreate() {
    // A duplicate leaves before registering itself, so the first instance stays the one the static
    // queries see.
    if (*s_Instancia) {
        Log::warning("[Balaclava] ja existe uma; esta se desliga.");
        return destroy(object().get());
    }
    s_Instancia = this;
}

void Balaclava::onDestroy() {
    // The comparison matters for a refused duplicate: its destruction must not clear the pointer
    // to the instance still in use.
    if (*s_Instancia == Ref(this)) s_Instancia = nullptr;
    Desvestir();
}

Ref<Balaclava> Balaclava::Instancia() {
    return *s_Instancia;
}

bool Balaclava::Posta() {
    return *s_Instancia && (*s_Instancia)->m_Posta;
}

// Asks about the mesh, not the worn flag: Pedido can mark it worn while the mesh is still hidden,
// and the two answers then differ.
bool Balaclava::NoRosto() {
    const Ref<Balaclava> b = *s_Instancia;
    return b && b->m_Pele && b->m_Pele->object()->activeSelf();
}

// ---- Toggling

std::optional<std::string> Balaclava::PorQueNaoPode() {
    // The order sets which sentence the player gets when several refusals apply. A mounted bike
    // settles the answer inside the loop, so the vehicle and ground checks below apply only on
    // foot.
    if (Capacete::Posto() || Capacete::Ocupado()) return "Tire o capacete primeiro.";
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    if (!jogador) return "Sem personagem.";
    const Ref<onfoot::CharacterMotor> locomocao = jogador->get<onfoot::CharacterMotor>();
    if (!locomocao || locomocao->isDead()) return "Espere o personagem renascer.";
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        if (!moto || !moto->Montado()) continue;
        if (moto->Caida()) return "Levante a moto primeiro.";
        // Without a controller there is no speed to judge, so the change is allowed.
        if (!moto->m_BikeController) return std::nullopt;
        // Compares the whole velocity's length, so sliding sideways counts too. Exactly 1.5 still
        // passes; 1.6 is refused.
        if (moto->m_BikeController->localBikeVelocity.length() > k_VelocidadeMaximaNaMoto)
            return "Pare a moto para mexer na balaclava.";
        return std::nullopt;
    }
    const Ref<onfoot::DriveAbility> volante = locomocao->ability<onfoot::DriveAbility>();
    if (volante && volante->isActive()) return "Saia do veículo para mexer na balaclava.";
    if (!locomocao->isGrounded()) return "Espere tocar o chão.";
    return std::nullopt;
}

void Balaclava::Alternar() {
    const Ref<Balaclava> b = Instancia();
    if (!b) return;
    // The helmet service takes over the whole request, its result unused here. What follows is the
    // path without a gesture.
    if (Capacete::Instancia()) {
        Capacete::AlternarBalaclava();
        return;
    }
    const bool por = !b->m_Posta;
    // The uniform blocks putting on but not taking off, so a mask already worn can still be
    // removed.
    if (por && UniformeDeTrabalho::JogadorDeUniforme()) {
        KelsaTrabalhos::AvisoDeAcao::Segurar("Skin de trabalho não usa balaclava.", k_TempoDoAviso);
        return;
    }
    if (const std::optional<std::string> motivo = PorQueNaoPode()) {
        KelsaTrabalhos::AvisoDeAcao::Segurar(*motivo, k_TempoDoAviso);
        return;
    }
    // Putting on needs a fitted mesh first; if fitting fails the worn flag stays as it was. Taking
    // off skips the fitting.
    if (por && !b->Vestir()) return;
    b->Final(por);
}

// ---- Fitting

bool Balaclava::Vestida() const {
    return static_cast<bool>(m_Pele);
}

bool Balaclava::Vestir() {
    const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
    return jogador && VestirEm(JogadorAtivo::AnimadorHumanoide(jogador.get()));
}

// Loads once and keeps the result. A failure is remembered in `m_SemFbx`, because the late update
// may retry fitting every frame and would otherwise repeat the load and the warning.
bool Balaclava::CarregarModelo() {
    if (m_Modelo) return true;
    if (m_SemFbx) return false;
    const Ref<SceneObject> molde = Resources::loadTemplate(Recurso);
    m_Modelo = molde ? molde->getInChildren<SkinnedMeshRenderer>(Inactive::Include) : nullptr;
    if (!m_Modelo || !m_Modelo->mesh()) {
        Log::warning("[Balaclava] nao achei Resources/Balaclava (Assets/Models/Balaclava/Resources/Balaclava.fbx).");
        m_Modelo = nullptr;
        m_SemFbx = true;
        return false;
    }
    // A missing material is not a failure: VestirEm then uses the model's own materials.
    m_Material = Resources::load<Material>(RecursoDoMaterial);
    if (!m_Material) Log::warning("[Balaclava] sem Resources/BalaclavaMaterial: fica o material do FBX.");
    return true;
}

bool Balaclava::VestirEm(const Ref<Animator>& animador) {
    if (!animador) return false;
    // Already fitted to this animator, so repeated calls cost nothing and keep the current roll.
    if (m_Pele && m_Animador == animador) return true;
    // The old mask goes before the model is loaded, so a failure below leaves none rather than one
    // bound to the previous character.
    Desvestir();
    if (!CarregarModelo()) return false;

    std::unordered_map<std::string, Ref<Transform>> porNome;
    porNome.reserve(256);
    Indexar(*animador->transform(), porNome);
    const Ref<Transform> cabeca = animador->bone(HumanBone::Head);
    const Ref<Transform> solto = cabeca ? cabeca : animador->transform();

    std::vector<Ref<Transform>> ossos;
    int semPar = 0;
    // The mesh's skin weights refer to bones by position, so each source bone must push exactly
    // one entry, in order. Null and unmatched bones get the head, or the animator's transform when
    // there is no head.
    for (const Ref<Transform>& dele : m_Modelo->bones()) {
        Ref<Transform> achado;
        if (dele) {
            const auto i = porNome.find(dele->object()->name());
            // An exact name wins; the humanoid lookup helps rigs whose bones are named
            // differently.
            achado = i != porNome.end() ? i->second : Humanoide(animador, dele->object()->name());
        }
        if (!achado) {
            achado = solto;
            ++semPar;
        }
        ossos.push_back(achado);
    }
    if (semPar > 0)
        Log::info("[Balaclava] {} osso(s) do FBX sem par em {} (presos na cabeca).", semPar,
                  animador->object()->name());

    Ref<SkinnedMeshRenderer> corpo;
    // Also fills `corpo`, the body whose bind poses give the head's rest frame further down.
    const int camada = CamadaDaPele(animador, corpo);
    const Ref<SceneObject> objeto = SceneObject::create(NomeDoObjeto, animador->object());
    objeto->setLayer(camada);
    const Ref<SkinnedMeshRenderer> pele = objeto->add<SkinnedMeshRenderer>();
    pele->setMesh(m_Modelo->mesh());
    pele->setMaterials(m_Material ? std::vector<Asset<Material>>{m_Material} : m_Modelo->materials());
    pele->setBones(std::move(ossos));
    Ref<Transform> raiz;
    if (m_Modelo->rootBone()) {
        const auto i = porNome.find(m_Modelo->rootBone()->object()->name());
        if (i != porNome.end()) raiz = i->second;
    }
    pele->setRootBone(raiz ? raiz : cabeca);
    pele->setShadowMode(ShadowMode::On);

    m_Pele = pele;
    m_Animador = animador;
    TexturaDoPersonagem::VestirAcessorio(pele, "balaclava", CustomizacaoDoPersonagem::Salva());

    const Asset<Mesh> malha = m_Modelo->mesh();
    int presentes = 0;
    // Rings count from 1 to 19. Slot 0 has no shape, since unrolled is the mesh at rest, and a
    // missing shape keeps a negative index that Enrolar skips.
    for (int k = 1; k <= k_Aneis; ++k) {
        m_Formas[size_t(k)] = malha->blendShapeIndex("Enrolada_k" + std::to_string(k));
        if (m_Formas[size_t(k)] >= 0) ++presentes;
    }
    // The remembered pair belonged to the previous mesh; the new one has no weights to clear.
    m_FormaA = m_FormaB = -1;
    if (presentes < k_Aneis)
        Log::warning("[Balaclava] a malha tem {}/{} formas Enrolada_k*: a animacao vai sem enrolar.", presentes,
                     k_Aneis);

    m_CabecaNaRaiz = CabecaNaRaiz(animador, corpo, cabeca);
    m_RaizNaCabeca = m_CabecaNaRaiz.inverse();
    return true;
}

// Leaves `m_Posta` alone, so a mask dropped while worn is fitted again by the late update.
void Balaclava::Desvestir() {
    if (m_Pele) destroy(m_Pele->object().get());
    m_Pele = nullptr;
    m_Animador = nullptr;
    m_FormaA = m_FormaB = -1;
}

// Covers just these exact names; other names give null and VestirEm falls back to the head. Rigs
// without an upper chest use the chest.
Ref<Transform> Balaclava::Humanoide(const Ref<Animator>& animador, std::string_view nome) {
    if (!animador) return nullptr;
    if (nome == "CC_Base_Head") return animador->bone(HumanBone::Head);
    if (nome == "CC_Base_NeckTwist01" || nome == "CC_Base_NeckTwist02") return animador->bone(HumanBone::Neck);
    if (nome == "CC_Base_Spine02") {
        const Ref<Transform> alto = animador->bone(HumanBone::UpperChest);
        return alto ? alto : animador->bone(HumanBone::Chest);
    }
    if (nome == "CC_Base_L_Clavicle") return animador->bone(HumanBone::LeftShoulder);
    if (nome == "CC_Base_R_Clavicle") return animador->bone(HumanBone::RightShoulder);
    return nullptr;
}

int Balaclava::CamadaDaPele(const Ref<Animator>& animador, Ref<SkinnedMeshRenderer>& corpo) {
    corpo = nullptr;
    int maior = -1;
    for (const Ref<SkinnedMeshRenderer>& r : animador->getAllInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        // The worn pieces may outnumber the light body's vertices at "Baixo".
        if (!r->mesh() || r->object()->name() == NomeDoObjeto || PecasDoBase::EhPeca(r->object()->name())) continue;
        // Starting at -1 lets the first eligible mesh win, and the strict comparison keeps the
        // earlier one on a tie.
        if (r->mesh()->vertexCount() > maior) {
            maior = r->mesh()->vertexCount();
            corpo = r;
        }
    }
    return corpo ? corpo->object()->layer() : animador->object()->layer();
}

Mat4 Balaclava::CabecaNaRaiz(const Ref<Animator>& animador, const Ref<SkinnedMeshRenderer>& corpo,
                             const Ref<Transform>& cabeca) {
    if (!cabeca) return Mat4::identity();
    const Mat4 raiz = animador->transform()->worldToLocal();
    if (corpo && corpo->mesh()) {
        const std::vector<Ref<Transform>>& ossos = corpo->bones();
        const std::vector<Mat4>& binds = corpo->mesh()->data().bindPoses;
        // The inverse bind pose places the head as it was when the mesh was skinned, whatever the
        // animation is doing now. The double bound guards against lists of different lengths.
        // Without a match, the head's current pose is used instead.
        for (size_t i = 0; i < ossos.size() && i < binds.size(); ++i)
            if (ossos[i] == cabeca) return raiz * corpo->transform()->localToWorld() * binds[i].inverse();
    }
    return raiz * cabeca->localToWorld();
}

// ---- Worn state, rolling and grip

void Balaclava::Final(bool posta) {
    // Set even without a mesh, so the late update knows to fit one.
    m_Posta = posta;
    if (!m_Pele) return;
    if (posta) {
        // Unrolled before it is shown, so the previous roll never appears.
        Enrolar(0);
        Visivel(true);
    } else {
        Visivel(false);
    }
}

void Balaclava::Pedido(bool por) {
    m_Posta = por;
}

void Balaclava::Visivel(bool sim) {
    if (m_Pele && m_Pele->object()->activeSelf() != sim) m_Pele->object()->setActive(sim);
}

// Blends the two ring shapes around the requested height. For e = 0.5, x = 9.5, so rings 9 and 10
// get 50 each. At 0 ring 1 gets weight 0, and at 1 ring 19 gets 100 with no second shape.
void Balaclava::Enrolar(float e) {
    if (!m_Pele) return;
    const float x = math::clamp01(e) * k_Aneis;
    const int a = static_cast<int>(std::floor(x));
    const int primeira = a >= 1 && a <= k_Aneis ? m_Formas[size_t(a)] : -1;
    const int segunda = a + 1 <= k_Aneis ? m_Formas[size_t(a + 1)] : -1;
    // Shapes from the last call that are outside the new pair must return to zero, or a jump in
    // height would leave old rings deforming the mesh.
    for (const int antiga : {m_FormaA, m_FormaB})
        if (antiga >= 0 && antiga != primeira && antiga != segunda) m_Pele->setBlendShapeWeight(antiga, 0);
    const float f = x - static_cast<float>(a);
    if (primeira >= 0) m_Pele->setBlendShapeWeight(primeira, (1 - f) * 100);
    if (segunda >= 0) m_Pele->setBlendShapeWeight(segunda, f * 100);
    m_FormaA = primeira;
    m_FormaB = segunda;
}

void Balaclava::Pega(int lado, float e, const Mat4& cabeca, Vec3& ponto, Vec3& palma, Vec3& dedos) const {
    const float x = math::clamp01(e) * k_Aneis;
    // Capped at 18 so that row a + 1 exists. At e = 1 this gives a = 18 and f = 1, which lands
    // exactly on the last row.
    const int a = std::min(static_cast<int>(std::floor(x)), k_Aneis - 1);
    const float f = math::clamp01(x - static_cast<float>(a));
    const float s = lado == 0 ? 1.0f : -1.0f;
    // Reads three columns from the neighbouring rows, blends them and mirrors x for the right
    // hand. For e = 0.5 the left point's x is halfway between -0.0894 and -0.0957, about -0.0926.
    const auto grupo = [&](int coluna) {
        const auto& de = k_Pega[size_t(a)];
        const auto& para = k_Pega[size_t(a + 1)];
        Vec3 v;
        for (int i = 0; i < 3; ++i)
            v[i] = de[size_t(coluna + i)] + f * (para[size_t(coluna + i)] - de[size_t(coluna + i)]);
        v.x *= s;
        return v;
    };
    // Undoes the head's bind frame and applies its current one, so values written in the root's
    // axes follow the head as it moves.
    const Mat4 M = cabeca * m_RaizNaCabeca;
    // The table's point is relative to the bind head, so that position is added before the
    // transform. The directions skip it, and are normalized because blending rows does not keep
    // unit length.
    ponto = M.transformPoint(m_CabecaNaRaiz.position() + grupo(0));
    palma = Normalizar(M.transformVector(grupo(3)));
    dedos = Normalizar(M.transformVector(grupo(6)));
}

// Uses the same matrix as Pega, but the result is not normalized.
Vec3 Balaclava::VetorNoMundo(Vec3 direcao, const Mat4& cabeca) const {
    return (cabeca * m_RaizNaCabeca).transformVector(direcao);
}

// ---- Every frame

bool Balaclava::NaMoto() {
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas())
        if (moto && moto->Montado()) return true;
    return false;
}

void Balaclava::onLateUpdate() {
    AtualizarBotao();
    // Refitting waits while a helmet action runs, so the mesh is not replaced in the middle of a
    // gesture.
    if (m_Posta && !Capacete::Ocupado()) {
        const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
        const Ref<Animator> animador = jogador ? JogadorAtivo::AnimadorHumanoide(jogador.get()) : nullptr;
        // A new character gets it refitted, unrolled and shown in the same frame.
        if (animador && (animador != m_Animador || !m_Pele) && Vestir()) Final(true);
    }
    AtualizarSombra();
}

void Balaclava::AtualizarSombra() {
    if (!m_Pele || !m_Pele->object()->activeInHierarchy()) return;
    // Seeing the body from outside always shows the mask. Otherwise `NaMotoAgora` hides it, and
    // failing that it shows when first person is off or suspended, or a bike is mounted. Hidden
    // here means shadow only: the mesh leaves the picture but still casts.
    const bool visto =
        PrimeiraPessoa::VendoOCorpoDeFora() ||
        ((!PrimeiraPessoa::Ligada() || PrimeiraPessoa::Suspensa() || NaMoto()) && !PrimeiraPessoa::NaMotoAgora());
    const ShadowMode modo = visto ? ShadowMode::On : ShadowMode::ShadowsOnly;
    if (m_Pele->shadowMode() != modo) m_Pele->setShadowMode(modo);
}

void Balaclava::AtualizarBotao() {
    // A button that was lost or not yet found is searched for again, within AcharBotao's limits.
    if (!m_Botao) AcharBotao();
    if (!m_Botao) return;
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    const bool ativo = JogadorAtivo::Objeto() && !(celular && celular->Ligado()) && !TelaDoGuardaRoupa::Aberta();
    if (m_Botao->activeSelf() != ativo) m_Botao->setActive(ativo);
}

void Balaclava::AcharBotao() {
    if (m_ProcurasDoBotao >= k_MaximoDeProcuras || Time::unscaledNow() < m_ProximaProcuraDoBotao) return;
    ++m_ProcurasDoBotao;
    m_ProximaProcuraDoBotao = Time::unscaledNow() + k_EntreProcuras;
    // Inactive buttons count, since the button may start hidden. The valid scene check leaves out
    // objects that belong to no scene.
    if (const Ref<Button> botao = Find::firstWhere<Button>(
            [](const Button& b) { return b.object()->name() == k_NomeDoBotao && b.object()->scene().isValid(); },
            Inactive::Include)) {
        // Removed first so that finding the same button again does not make one tap toggle twice.
        botao->clicked.remove(&Balaclava::AoTocar);
        botao->clicked.add(&Balaclava::AoTocar);
        m_Botao = botao->object();
        KelsaHud::HudNq2::VestirAgora(botao->transform());
        return;
    }
    // Warns once, when the last permitted search has failed.
    if (m_ProcurasDoBotao >= k_MaximoDeProcuras && !std::exchange(m_AvisouSemBotao, true))
        Log::warning("[Balaclava] a cena nao tem o Botao BALACLAVA (Tools/HUD/Gravar o botao do capacete na cena).");
}

void Balaclava::AoTocar() {
    Pointers::select(nullptr);
    Alternar();
}

} // namespace KelsaPersonagem
