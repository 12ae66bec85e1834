/*
 * Finds ground and free space by raycasts and overlap tests, and uses them to place, store and
 * remove the mission's pickup, trailer and motorcycle. The ground probes share one hit buffer and
 * report a miss through a flag, which the placement code checks before it trusts a height. A
 * trailer is cloned, turned, moved and lowered onto its wheels before its towing parts are added.
 * Poses go to RegistroDaMissao, and the pickup must be gone before the trailer may be removed.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ribbon.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/missions/motoca/ConfigDaMissao.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MissaoDoMotoca.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/GerenteDoJet.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/world/gates/GenteEVeiculos.h"

#include <algorithm>
#include <limits>

namespace KelsaMissaoMotoca {

using KelsaJet::CarretinhaDoJet;

namespace {

// Serves both as the name given to a generated hitch and as the key it is found by, so a second
// call to EngateDoCarro reuses the first one's object.
constexpr std::string_view k_EngateFeito = "Engate (automatico)";

/// Ground only: no traffic, no layer the rays skip.
LayerMask MascaraDoChao() {
    return Physics::kDefaultMask & ~KelsaPortoes::GenteEVeiculos::ComTrafego();
}

bool ComecaSemCaixa(std::string_view nome, std::string_view prefixo) {
    // The length test must come first: std::equal walks the whole prefix and would read past the
    // end of a shorter name.
    return nome.size() >= prefixo.size() &&
           std::equal(prefixo.begin(), prefixo.end(), nome.begin(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative char values,
               // which accented bytes can be.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Climbs from the body to the root, so a body on a child object of the player counts as his. The
// body must not be null; without a player the answer is false.
bool EhDoJogador(const Ref<RigidBody>& corpo, const Ref<SceneObject>& jogador) {
    if (!jogador) return false;
    for (Ref<Transform> t = corpo->transform(); t; t = t->parent())
        if (t == jogador->transform()) return true;
    return false;
}

} // namespace

// ---- Ground and clearance ----

float MissaoDoMotoca::Chao(Vec3 de, float distancia, bool& achou) {
    // The buffer is shared with ChaoPerto, so the next probe overwrites these hits; copy out
    // whatever must outlive the call.
    std::array<RayHit, 16>& toques = *s_Toques;
    const int n = Physics::raycastAll(de, Vec3::down(), toques, distancia, MascaraDoChao(), Triggers::Ignore);
    // Hits that carry a rigid body are skipped, so a vehicle or loose object is not taken for
    // ground. The first remaining hit wins, in the order raycastAll returned them.
    for (int i = 0; i < n; ++i)
        if (!toques[size_t(i)].body) {
            achou = true;
            return toques[size_t(i)].point.y;
        }
    // A miss gives back the starting height, which looks like a valid result; only achou tells the
    // two apart.
    achou = false;
    return de.y;
}

float MissaoDoMotoca::ChaoPerto(Vec3 p, bool& achou) {
    std::array<RayHit, 16>& toques = *s_Toques;
    // Starts 40 m above the point and runs 90 m, so ground down to 50 m below it is found.
    const int n = Physics::raycastAll(p + Vec3(0, 40, 0), Vec3::down(), toques, 90, MascaraDoChao(), Triggers::Ignore);
    float melhor = -std::numeric_limits<float>::infinity();
    float maisBaixo = std::numeric_limits<float>::infinity();
    bool algum = false;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = toques[size_t(i)];
        if (toque.body) continue;
        algum = true;
        maisBaixo = std::min(maisBaixo, toque.point.y);
        // Roofs and bridges high above the point are passed over.
        if (toque.point.y <= p.y + 2.5f) melhor = std::max(melhor, toque.point.y);
    }
    achou = algum;
    if (!algum) return p.y;
    // With p.y = 10, hits at 18, 11 and 4 give 11: 18 is above the 12.5 limit and 11 is the
    // highest of the rest. With hits at 18 and 25 alone nothing passes the limit, and the lowest,
    // 18, is returned.
    return melhor > -std::numeric_limits<float>::infinity() ? melhor : maisBaixo;
}

bool MissaoDoMotoca::CapsulaLivre(Vec3 p, Ref<SceneObject> jogador) {
    std::array<Ref<Collider>, 16>& encostados = *s_Encostados;
    const int n = Physics::overlap(Probe::capsule(p + Vec3(0, 0.45f, 0), p + Vec3(0, 1.5f, 0), 0.38f), encostados,
                                   Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const Ref<RigidBody> corpo = encostados[size_t(i)] ? encostados[size_t(i)]->body() : nullptr;
        // Only colliders with a rigid body other than the player's block the spot; a collider
        // without a body does not, so walls have to be ruled out elsewhere.
        if (corpo && !EhDoJogador(corpo, jogador)) return false;
    }
    return true;
}

Vec3 MissaoDoMotoca::Plana(Vec3 v) {
    const Vec3 f = v.flat();
    // A vector flatter than 1 mm has no usable direction, so forward stands in and nothing is
    // divided by zero.
    return f.lengthSquared() <= 1e-6f ? Vec3::forward() : f.normalized();
}

float MissaoDoMotoca::Plano(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

float MissaoDoMotoca::Distancia(Vec3 p) {
    const Ref<Transform> jogador = KelsaPersonagem::JogadorAtivo::Raiz();
    // With no player everything counts as infinitely far, so the distance tests in
    // DevolverOsVeiculos then favour removal.
    if (!jogador) return std::numeric_limits<float>::max();
    return Plano(jogador->position() - p);
}

// ---- The pickup and its trailer ----

bool MissaoDoMotoca::LugarParaOCarro(Vec3 perto, float rumo, Vec3& pos, float& yaw) {
    bool achou = false;
    // Reference height for the whole search: every candidate is compared with it, and perto.y
    // replaces it when no ground is found.
    float h0 = Chao(perto + Vec3(0, 30, 0), 60, achou);
    if (!achou) h0 = perto.y;
    const std::array<float, 2> rumos{rumo, rumo + 180};
    constexpr std::array<float, 4> k_AoLongo{2.2f, -1.8f, -4.5f, -7.4f};
    constexpr std::array<float, 2> k_AoLado{-1.1f, 1.1f};
    for (int r = 0; r <= 24; r += 3) {
        // Rings go outwards in 3 m steps, so the nearest fit is taken. At radius 0 all directions
        // give the same point, so one try is enough; the other rings try every 30 degrees.
        const int angulos = r == 0 ? 1 : 12;
        for (int a = 0; a < angulos; ++a) {
            const Vec3 direcao = Quat::angleAxis(float(a) * 30, Vec3::up()) * Vec3::forward();
            const Vec3 c = Vec3(perto.x, h0, perto.z) + direcao * float(r);
            const float v = Chao(c + Vec3(0, 6, 0), 14, achou);
            // Ground more than 1.5 m above or below the reference is refused, which keeps the car
            // off roofs and out of pits.
            if (!achou || std::abs(v - h0) > 1.5f) continue;
            const Vec3 base(c.x, v, c.z);
            for (const float rumoAqui : rumos) {
                const Quat giro = Quat::euler(0, rumoAqui, 0);
                const Vec3 f = giro * Vec3::forward();
                const Vec3 s = giro * Vec3::right();
                bool plano = true;
                for (size_t k = 0; plano && k < k_AoLongo.size(); ++k)
                    for (size_t l = 0; plano && l < k_AoLado.size(); ++l) {
                        const Vec3 ponto = base + f * k_AoLongo[k] + s * k_AoLado[l];
                        bool noChao = false;
                        const float y = Chao(ponto + Vec3(0, 3, 0), 8, noChao);
                        // The flag is also the condition of both loops, so the first of the eight
                        // samples that misses or differs by over 0.3 m ends the check for this
                        // heading.
                        plano = noChao && std::abs(y - v) <= 0.3f;
                    }
                if (!plano) continue;
                // The centre lies 2.6 m behind the base because the samples run from 2.2 m ahead
                // to 7.4 m behind, leaving room for the trailer too. It is raised so that the
                // ground itself does not count as an obstacle.
                const Vec3 meio = base - f * 2.6f + Vec3(0, 1.3f, 0);
                if (Physics::overlapsAny(Probe::box(meio, {1.4f, 0.9f, 5.2f}, giro), Physics::kDefaultMask,
                                         Triggers::Ignore))
                    continue;
                pos = base;
                yaw = rumoAqui;
                return true;
            }
        }
    }
    // On failure the outputs are still filled, with the requested point and yaw 0 rather than
    // rumo, so the caller must look at the return value.
    pos = {perto.x, h0, perto.z};
    yaw = 0;
    return false;
}

float MissaoDoMotoca::AlturaDoCarro() {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    const auto* v = catalogo ? catalogo->Achar(ConfigDaMissao::IdDoCarro) : nullptr;
    if (!v) return 0.4f;
    bool achou = false;
    const float chao = Chao(v->Posicao + Vec3(0, 2, 0), 12, achou);
    if (!achou) return 0.4f;
    const float h = v->Posicao.y - chao;
    // Adds 5 cm of clearance and caps the height: 0.5 m gives 0.55, 7 m gives 3.05, and a
    // catalogue position below the ground gives 0.05.
    return h < 0 ? 0.05f : std::min(h, 3.0f) + 0.05f;
}

Vec3 MissaoDoMotoca::EngateDoCarro(Ref<Vekt_CarController> carro) {
    if (!carro) return Vec3::zero();
    const Ref<Transform> raiz = carro->transform();
    // Prefers a hitch that is already there, including an inactive one, and builds one from the
    // car's measurements only when none is found.
    for (const Ref<Transform>& t : raiz->getAllInChildren<Transform>(Inactive::Include)) {
        if (t == raiz) continue;
        const std::string& nome = t->object()->name();
        if (ComecaSemCaixa(nome, "f_hitch") || nome == k_EngateFeito) return t->position();
    }
    float zMin = std::numeric_limits<float>::infinity();
    for (const Ref<Renderer>& r : raiz->getAllInChildren<Renderer>(Inactive::Skip)) {
        // Particles and ribbons are left out because their bounds follow the effect, not the
        // bodywork, and would push the rear edge away.
        if (!r->enabled() || r.as<ParticleSystem>() || r.as<Ribbon>()) continue;
        const Bounds caixa = r->bounds();
        for (int i = 0; i < 8; ++i) zMin = std::min(zMin, raiz->inverseTransformPoint(caixa.corner(i)).z);
    }
    float altura = 0;
    const std::vector<Ref<WheelCollider>> rodas = raiz->getAllInChildren<WheelCollider>(Inactive::Include);
    for (const Ref<WheelCollider>& roda : rodas)
        altura += raiz->inverseTransformPoint(roda->transform()->position()).y - roda->travel() * 0.5f;
    if (!rodas.empty()) altura /= float(rodas.size());
    // Sits 5 cm behind the rearmost corner, so a rear at -2.3 gives -2.35; without any usable
    // renderer the fixed -2.05 applies.
    const float z = zMin < std::numeric_limits<float>::infinity() ? zMin - 0.05f : -2.05f;
    const Ref<SceneObject> engate = SceneObject::create(std::string(k_EngateFeito), raiz.get());
    engate->transform()->setLocalPosition({0, altura, z});
    return engate->transform()->position();
}

// With alinharOEngateEm the trailer's hitch is brought to that point; without it the centre of the
// wheels goes to meio. Returns null when the recipe is absent or assembly fails.
Ref<CarretinhaDoJet> MissaoDoMotoca::NascerACarretinha(Vec3 meio, Quat giro, std::optional<Vec3> alinharOEngateEm) {
    const Asset<KelsaJet::ReceitaDoJet> receita = KelsaJet::ProdutoDoJet::Receita();
    if (!receita || !receita->Modelo) {
        Log::warning(
            "[Missao] sem a receita da carretinha (Resources/Jet/ReceitaDoJet): a missao fica sem carretinha.");
        return nullptr;
    }
    const Ref<SceneObject> copia = clone(receita->Modelo.get());
    copia->setName("Carretinha do Motoca");
    const Ref<Transform> raiz = copia->transform();
    for (const Ref<Transform>& t : raiz->getAllInChildren<Transform>(Inactive::Include)) {
        if (t == raiz || !t->object()->name().starts_with("Jet")) continue;
        const Ref<Transform> pai = t->parent();
        // A child whose parent is already marked goes away with that parent, so it needs no
        // handling of its own.
        if (pai && pai->object()->name().starts_with("(sem jet)")) continue;
        t->object()->setName("(sem jet) " + t->object()->name());
        t->object()->setActive(false);
        destroy(t->object());
    }
    Ref<Transform> engate;
    std::vector<Ref<Transform>> rodas;
    for (const Ref<Transform>& t : raiz->getAllInChildren<Transform>(Inactive::Include)) {
        const std::string& nome = t->object()->name();
        if (nome == "hookup") engate = t;
        if (nome.starts_with("wheel_") && nome.ends_with("_dummy")) rodas.push_back(t);
    }
    const Vec3 frente = giro * Vec3::forward();
    if (engate && !rodas.empty()) {
        const auto centro = [&rodas] {
            Vec3 soma;
            for (const Ref<Transform>& r : rodas) soma += r->position();
            return soma / float(rodas.size());
        };
        // The trailer's forward is measured from wheel centre to hitch, whatever way the model's
        // root points. It is skipped when the two are within 1 cm, where no direction exists.
        const Vec3 d = (engate->position() - centro()).flat();
        if (d.lengthSquared() > 1e-4f)
            raiz->setRotation(Quat::fromTo(d.normalized(), frente.flat().normalized()) * raiz->rotation());
        // Stops 10 cm short of the car's hitch along the heading. Only x and z are moved here; the
        // height is settled below from the ground.
        const Vec3 alvo = alinharOEngateEm ? *alinharOEngateEm - frente * 0.1f : meio;
        const Vec3 de = alinharOEngateEm ? engate->position() : centro();
        raiz->setPosition(raiz->position() + Vec3(alvo.x - de.x, 0, alvo.z - de.z));
    }
    const Vec3 p = raiz->position();
    // Lifted first so that the ground ray starts well above the target; the wheels then decide how
    // far the trailer comes down.
    raiz->setPosition({p.x, (alinharOEngateEm ? alinharOEngateEm->y : meio.y) + 1.5f, p.z});
    bool achou = false;
    const float b = Chao(raiz->position() + Vec3(0, 3, 0), 12, achou);
    float w = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& roda : rodas)
        for (const Ref<Renderer>& r : roda->getAllInChildren<Renderer>(Inactive::Include))
            w = std::min(w, r->bounds().min().y);
    // Puts the lowest wheel 2 cm under the ground height: with ground at 10 and wheel bottoms at
    // 11.2, it moves by -1.22 to 9.98. Without ground or wheel renderers the trailer stays at the
    // lifted height.
    if (achou && w < std::numeric_limits<float>::infinity())
        raiz->setPosition(raiz->position() + Vec3(0, (b - 0.05f + 0.03f) - w, 0));

    KelsaJet::GerenteDoJet::TrocarAsRodas(copia);
    const Ref<KelsaReboque::CarretinhaAvulsa> avulsa = KelsaJet::GerenteDoJet::Rebocavel(copia);
    const Ref<CarretinhaDoJet> carretinha = avulsa ? copia->add<CarretinhaDoJet>() : nullptr;
    if (!carretinha || !carretinha->Montar()) {
        const Ref<Transform> montada = avulsa ? avulsa->Raiz() : nullptr;
        // The towable part may have a root other than the copy, so that root is destroyed when
        // there is one, and at once, leaving no half-built trailer behind.
        destroyNow(montada ? montada->object() : copia);
        Log::warning("[Missao] a carretinha do Motoca nao montou.");
        return nullptr;
    }
    const Vec3 onde = carretinha->Raiz() ? carretinha->Raiz()->position() : raiz->position();
    Log::info("[Missao] carretinha do Motoca montada em ({:.1f}, {:.1f}, {:.1f}).", onde.x, onde.y, onde.z);
    return carretinha;
}

void MissaoDoMotoca::NaCarretinhaPrende(bool sim) {
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = m_Moto ? m_Moto->Ponte() : nullptr;
    // Without a bridge there is nothing to register, so a request to hold then counts as a
    // release.
    const bool quer = sim && ponte;
    if (quer == m_Registrada) return;
    m_Registrada = quer;
    std::vector<CarretinhaDoJet::MotoDeFora>& fora = *CarretinhaDoJet::MotosDeFora;
    // Walks backwards so that erasing does not shift entries still to be visited. It drops dead
    // bridges as well as this bike's own entry, so the push below cannot create a duplicate.
    for (size_t i = fora.size(); i-- > 0;)
        if (!fora[i].Ponte || (ponte && fora[i].Ponte == ponte)) fora.erase(fora.begin() + std::ptrdiff_t(i));
    if (quer) fora.push_back({ponte, std::string(MotoDoMotoca::NomeNaCena)});
}

void MissaoDoMotoca::GuardarOsVeiculos() {
    const auto igual = [](const RegistroDaMissao::Pose& guardada, Vec3 pos, float yaw) {
        return guardada.tem && (guardada.pos - pos).lengthSquared() < 1e-6f && std::abs(guardada.yaw - yaw) < 1e-3f;
    };
    // Vehicles standing where they were stored need no write: a parked pickup costs the disk nothing.
    bool mudou = false;
    if (m_Carro) {
        const Ref<Transform> t = m_Carro->transform();
        // The comparison has to precede GuardarCarro, which replaces the stored pose it is made
        // against.
        mudou |= !igual(RegistroDaMissao::Carro(), t->position(), t->eulerAngles().y);
        RegistroDaMissao::GuardarCarro(t->position(), t->eulerAngles().y);
    }
    if (m_Carretinha && m_Carretinha->Raiz()) {
        const Ref<Transform> t = m_Carretinha->Raiz();
        const Ref<KelsaReboque::CarretinhaAvulsa> reboque = m_Carretinha->Reboque();
        // Counts as hitched only when the mission's own pickup does the towing; another car
        // pulling it is stored as unhitched.
        const bool engatada = reboque && reboque->Engatada() && m_Carro && reboque->CarroQuePuxa() == m_Carro;
        mudou |= !igual(RegistroDaMissao::Reboque(), t->position(), t->eulerAngles().y) ||
                 engatada != RegistroDaMissao::Engatada();
        RegistroDaMissao::GuardarReboque(t->position(), t->eulerAngles().y, engatada);
    }
    if (mudou || !m_GuardouUmaVez) RegistroDaMissao::Gravar();
    m_GuardouUmaVez = true;
}

void MissaoDoMotoca::GuardarAMoto() {
    if (!m_Moto) return;
    const Vec3 pos = m_Moto->transform()->position();
    const float yaw = Quat::look(m_Moto->Frente(), Vec3::up()).eulerAngles().y;
    const RegistroDaMissao::Pose& antes = RegistroDaMissao::Moto();
    // Moves under 0.5 m and turns under 5 degrees are ignored. deltaAngle wraps around, so 359 and
    // 1 differ by 2 degrees, not 358.
    if (antes.tem && (antes.pos - pos).lengthSquared() < 0.25f && std::abs(math::deltaAngle(antes.yaw, yaw)) < 5)
        return;
    RegistroDaMissao::GuardarMoto(pos, yaw, true);
}

void MissaoDoMotoca::DevolverOsVeiculos(bool agora) {
    if (m_Carro) {
        const Ref<KelsaCarIntegration::VektDriveSource> ponte =
            m_Carro->object()->getInChildren<KelsaCarIntegration::VektDriveSource>(Inactive::Include);
        const bool dirigido = ponte && ponte->Dirigindo();
        // Unless forced by agora, the pickup goes only when the player is over 60 m away and
        // nobody is driving it.
        if (agora || (Distancia(m_Carro->transform()->position()) > 60 && !dirigido)) {
            const Ref<KelsaReboque::CarretinhaAvulsa> reboque = m_Carretinha ? m_Carretinha->Reboque() : nullptr;
            // Released before the car is destroyed, so the trailer does not stay hitched to an
            // object that is going away.
            if (reboque && reboque->Engatada()) reboque->Soltar();
            destroy(m_Carro->object());
            m_Carro = nullptr;
        }
    }
    // A pickup that stays keeps its trailer too, even an unhitched one the player has left far
    // behind.
    if (!m_Carretinha || m_Carro) return;
    const Ref<Transform> raiz = m_Carretinha->Raiz();
    if (!agora && Distancia((raiz ? raiz : m_Carretinha->transform())->position()) <= 60) return;
    // The bike on it keeps it in the world.
    const Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte = m_Moto ? m_Moto->Ponte() : nullptr;
    // This holds even when agora is set, since removing the trailer would take the ground from
    // under the bike.
    if (ponte && CarretinhaDoJet::Com(ponte.get()) == m_Carretinha) return;
    destroy(raiz ? raiz->object() : m_Carretinha->object());
    m_Carretinha = nullptr;
}

void MissaoDoMotoca::PrepararAConserto() {
    // Created once and reused; if Criar gives null, the member stays empty and the next call tries
    // again.
    if (!m_Conserto) m_Conserto = ConsertoNaBancada::Criar(m_Moto, Bancada(), RumoDaBancada());
    if (!m_Conserto) return;
    // Restores the saved progress: the pieces already fitted first, then the torch if the machine
    // was on.
    m_Conserto->MontarPilha(RegistroDaMissao::PecasPostas());
    if (RegistroDaMissao::MaquinaLigada()) m_Conserto->MacaricoNaMao(true);
}

} // namespace KelsaMissaoMotoca
