/*
 * Works out for each active bike, after its physics and rig have moved, whether a footpeg touches
 * the road and whether the rider has just flicked from one side to the other. A flick writes a
 * short extra dip into the suspension; a ray under each peg then picks the lower one, which feeds
 * sparks, sound and a mark while it scrapes. The results stay in one state per bike, stamped with
 * the frame, and the static query answers from that stamp. States are released as soon as their
 * bike is gone or disabled.
 */
#include "game/bike/stunts/EstriboNoAsfalto.h"

#include "engine/audio/SoundSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Shader.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/falls/RastrosDaRaspada.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/NaoEChaoDaMoto.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<EstriboNoAsfalto>> s_Instancia;

// Smoothstep: flat at both ends, with input outside 0 to 1 clamped. A quarter gives 0.1875 -
// 0.03125 = 0.156, a half stays a half.
float Suave(float w) {
    w = math::clamp01(w);
    return 3 * w * w - 2 * w * w * w;
}

} // namespace

// These four are defined here because the state owns its effects through unique_ptr, and the
// header only forward-declares their types; destroying or moving them needs the full definitions
// included above.
EstriboNoAsfalto::Estado::Estado() = default;
EstriboNoAsfalto::Estado::~Estado() = default;
EstriboNoAsfalto::Estado::Estado(Estado&&) noexcept = default;
EstriboNoAsfalto::Estado& EstriboNoAsfalto::Estado::operator=(Estado&&) noexcept = default;

Ref<EstriboNoAsfalto> EstriboNoAsfalto::Instancia() {
    return *s_Instancia;
}

void EstriboNoAsfalto::NoBoot() {
    *s_Instancia = nullptr;
}

void EstriboNoAsfalto::CriarSozinho() {
    if (*s_Instancia) return;
    const Ref<SceneObject> objeto = SceneObject::create("Estribo no Asfalto");
    objeto->keepAcrossScenes();
    *s_Instancia = objeto->add<EstriboNoAsfalto>();
}

const EstriboNoAsfalto::Estado* EstriboNoAsfalto::EstadoDe(Ref<LqmBikeDriveSource> moto) const {
    for (const auto& [chave, e] : m_Estados)
        if (chave == moto) return &e;
    return nullptr;
}

bool EstriboNoAsfalto::Raspando(Ref<LqmBikeDriveSource> moto, bool esquerdo, Vec3& ponto, Vec3& normal) {
    ponto = {};
    normal = Vec3::up();
    if (!*s_Instancia) return false;
    const Estado* e = (*s_Instancia)->EstadoDe(moto);
    // A state from an earlier frame does not count, so a caller that asks before this frame's late
    // update gets false, with a zero point and an upward normal.
    if (!e || e->Quadro != Time::frameCount()) return false;
    const Lado& lado = e->Lados[esquerdo ? 0 : 1];
    if (!lado.Raspando) return false;
    ponto = lado.Chao;
    normal = lado.Normal;
    return true;
}

void EstriboNoAsfalto::onLateUpdate() {
    // The loop walks a copy, so the list of active bikes may change during the updates without
    // upsetting it.
    m_Motos.assign(LqmBikeDriveSource::Ativas().begin(), LqmBikeDriveSource::Ativas().end());
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos)
        if (moto && moto->isActiveAndEnabled()) Atualizar(moto);
    // The predicate frees the effects before the entry goes. A bike that is enabled again later
    // starts with a fresh state and has its pegs measured anew.
    std::erase_if(m_Estados, [](auto& par) {
        if (par.first && par.first->isActiveAndEnabled()) return false;
        Liberar(par.first, par.second);
        return true;
    });
}

void EstriboNoAsfalto::onDestroy() {
    for (auto& [moto, e] : m_Estados) Liberar(moto, e);
    m_Estados.clear();
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void EstriboNoAsfalto::Liberar(Ref<LqmBikeDriveSource> moto, Estado& e) {
    // The dip is written into the bike's own suspension and would otherwise stay at its last
    // value.
    if (moto && moto->Controlador()) moto->Controlador()->bikeSuspension.afundarExtra = 0;
    for (Lado& lado : e.Lados) {
        if (lado.Efeitos) lado.Efeitos->Destruir();
        if (lado.Rastros) lado.Rastros->Destruir();
        lado.Efeitos.reset();
        lado.Rastros.reset();
    }
}

void EstriboNoAsfalto::Procurar(Estado& e, Ref<LqmBikeDriveSource> moto) {
    // Set before the search, so a bike without peg targets is looked through, and warned about,
    // once per state.
    e.Procurou = true;
    const Ref<Brivo_Pro::BrivoBikeController> c = moto->Controlador();
    e.ParaBarro = c->getInChildren<ParaBarroDanificavel>(Inactive::Include);
    const Transform& lean = *c->bikeReferences.LeanTransform;
    bool algum = false;
    for (int i = 0; i < 2; ++i) {
        Lado& lado = e.Lados[size_t(i)];
        lado.Tornozelo = c->transform()->findDeep(i == 0 ? "Left Leg InMotion Target" : "Right Leg InMotion Target");
        if (!lado.Tornozelo) continue;
        // Kept in the leaning part's space, so the point tilts with the bike and can be turned
        // back into a world position each frame.
        Vec3 p = lean.inverseTransformPoint(lado.Tornozelo->position());
        // The sign of x tells which way is outwards; within a centimetre of the middle, where the
        // sign means little, the index decides. A target at x -0.20, y 0.50 gives a tip at x
        // -0.25, y 0.33.
        const float fora = math::abs(p.x) < 0.01f ? (i == 0 ? -1.0f : 1.0f) : (p.x < 0 ? -1.0f : 1.0f);
        p.y -= AbaixoDoTornozelo;
        p.x += fora * PontaParaFora;
        lado.NoLean = p;
        lado.Medido = algum = true;
    }
    if (!algum)
        Log::warning("[Estribo] {}: sem 'Left/Right Leg InMotion Target' -- o estribo nao raspa nesta moto.",
                     c->object()->name());
}

// Makes the sparks and the mark together, which lets the update use one wherever it has checked
// the other. Shaders, sounds and strengths come from the bike's mudguard component when it has
// one, else from the defaults here.
void EstriboNoAsfalto::CriarEfeitos(Estado& e, Lado& lado, int indice, Ref<LqmBikeDriveSource> moto) {
    const Ref<Brivo_Pro::BrivoBikeController> c = moto->Controlador();
    const ParaBarroDanificavel* pb = e.ParaBarro.get();
    const Asset<Shader> particulas =
        pb && pb->shaderDasParticulas ? pb->shaderDasParticulas : Shader::find("Kelsa/Moto/Particula da Raspada");
    const Asset<Shader> rastro =
        pb && pb->shaderDoRastro ? pb->shaderDoRastro : Shader::find("Kelsa/Moto/Rastro da Raspada");
    Asset<SoundGroup> grupo;
    // The first grouped sound source on the bike lends its group to the scraping sounds.
    for (const Ref<SoundSource>& fonte : c->getAllInChildren<SoundSource>(Inactive::Include))
        if (fonte->group()) {
            grupo = fonte->group();
            break;
        }
    const std::string nome = moto->object()->name() + (indice == 0 ? " estribo E" : " estribo D");
    lado.Efeitos = std::make_unique<EfeitosDaRaspada>(
        particulas, pb ? pb->somDeRaspar : nullptr, pb ? pb->somDaQuebra : nullptr, grupo,
        pb ? pb->volumeDoChiado * 0.8f : 0.2f, pb ? pb->volumeDoEstalo : 0.8f, nome);
    lado.Rastros = std::make_unique<RastrosDaRaspada>(
        rastro, pb ? pb->segmentosDoRastro : 512, pb ? pb->segundosDoRastro : 90, 0.2f, pb ? pb->clareiaDoRastro : 1.9f,
        pb ? pb->escureceDoRastro : 0.55f, pb ? pb->forcaDoRastro : 0.85f, nome);
}

void EstriboNoAsfalto::Atualizar(Ref<LqmBikeDriveSource> moto) {
    const Ref<Brivo_Pro::BrivoBikeController> c = moto->Controlador();
    if (!c || !c->bikeReferences.LeanTransform) return;
    Estado* achado = nullptr;
    for (auto& [chave, e] : m_Estados)
        if (chave == moto) achado = &e;
    // The pointer reaches into the vector and holds because nothing is added to it for the rest of
    // this call.
    if (!achado) achado = &m_Estados.emplace_back(moto, Estado()).second;
    Estado& e = *achado;
    e.Quadro = Time::frameCount();
    for (Lado& lado : e.Lados) lado.Raspando = false;
    if (!e.Procurou) Procurar(e, moto);

    const Transform& lean = *c->bikeReferences.LeanTransform;
    const float dt = Time::delta(), agora = Time::now();
    const Ref<RigidBody> corpo = c->bikeReferences.BikeRb;
    const Vec3 velocidade = corpo ? corpo->velocity() : Vec3{};
    const float v = c->localBikeVelocity.z;
    // Euler angles may come as 0 to 360; the difference from zero makes them signed, so 350
    // becomes -10 and the side can be read from the sign.
    const float rolagem = math::deltaAngle(0, lean.localEulerAngles().z);
    const float L = math::abs(rolagem);
    // Both wheels must be down, the front not lifted, and the bike rolling forwards at 18 km/h,
    // which is 5 m/s. A zero time step also fails, so nothing scrapes while time stands still.
    const bool valido = !moto->Caida() && c->frontWheelIsGrounded && c->rearWheelIsGrounded && c->wheelieAngle < 3 &&
                        math::max(v, 0) * 3.6f >= VelocidadeMinima && dt > 0;

    float p = 0;
    bool afundando = false;
    if (!valido) {
        // Forgetting the deep side keeps a lean before a jump from pairing with one after it as a
        // flick.
        e.LadoForte = 0;
    } else {
        if (L >= 3) {
            const int s = rolagem > 0 ? 1 : -1;
            // Three degrees to the other side within the window complete the flick. A past peak of
            // 30 degrees gives (30 - 22) / 13 = 0.615, smoothed to about 0.67; from 35 on the
            // weight is full. Clearing the side afterwards makes it fire once.
            if (e.LadoForte == -s && agora - e.QuandoLadoForte <= JanelaDaVirada) {
                e.ViradaDesde = agora;
                e.PesoDaVirada = Suave((e.ForcaDoLadoForte - ViradaDe) / 13);
                e.LadoForte = 0;
                e.ForcaDoLadoForte = 0;
            }
            if (L >= ViradaDe) {
                if (s != e.LadoForte) e.ForcaDoLadoForte = 0;
                e.LadoForte = s;
                // Renewed for as long as the lean stays deep, so the window runs from the last
                // deep moment and not from the first.
                e.QuandoLadoForte = agora;
                e.ForcaDoLadoForte = math::max(e.ForcaDoLadoForte, L);
            }
        }
        if (e.PesoDaVirada > 0) {
            const float t = agora - e.ViradaDesde, meio = DuracaoDaVirada / 2;
            if (t >= 0 && t <= DuracaoDaVirada) {
                afundando = true;
                // With the default 1.1 s the dip rises for 0.15 s, holds until 0.55 s and eases
                // out over the other half.
                p = t < 0.15f  ? Suave(t / 0.15f)
                    : t < meio ? 1.0f
                               : 1 - Suave((t - meio) / math::max(DuracaoDaVirada - meio, 0.05f));
            }
        }
    }
    const float alvo = p * CursoNaVirada * e.PesoDaVirada;
    // The dip goes down at up to 0.8 m/s and comes back at half that. When the ride stops being
    // valid the target is zero, so it eases out instead of snapping.
    e.Afundar = math::moveTowards(e.Afundar, alvo, (alvo > e.Afundar ? 0.8f : 0.4f) * dt);
    c->bikeSuspension.afundarExtra = e.Afundar;

    for (Lado& lado : e.Lados) {
        lado.TemChao = false;
        lado.Folga = math::kInfinity;
        if (L < 15 || !lado.Medido || !valido) continue;
        RayHit acerto;
        // The ray starts 0.3 m above the tip so that a peg already sunk into the road still finds
        // the surface. A hit at 0.31 m is a gap of 0.01 and scrapes; one at 0.25 m is a gap of
        // -0.05.
        const Vec3 origem = lean.transformPoint(lado.NoLean) + Vec3::up() * k_AcimaDoRaio;
        if (Brivo_Pro::NaoEChaoDaMoto::RaioDeChao(origem, Vec3::down(), acerto, k_AlcanceDoRaio,
                                                  c->bikeSettings.drivableLayerMask) &&
            acerto.normal.y > 0.6f) {
            lado.TemChao = true;
            lado.Folga = acerto.distance - k_AcimaDoRaio;
            lado.Chao = acerto.point;
            lado.Normal = acerto.normal;
        }
    }
    const int baixo = e.Lados[1].Folga < e.Lados[0].Folga ? 1 : 0;
    // During a flick's dip a lean within the margin of the bike's maximum scrapes whatever the
    // gap, provided there is ground under the peg.
    const bool noLimite = afundando && RasparNoLimite && L >= c->bikeSettings.maxLeanAngle - MargemDoLimite;
    const Vec3 frente = c->bikeReferences.Rotator ? c->bikeReferences.Rotator->forward() : moto->transform()->forward();
    // Sparks fly against the motion; below 0.1 m/s the velocity has no dependable direction and
    // the heading is used.
    const Vec3 tras = velocidade.length() > 0.1f ? -velocidade.normalized() : -frente;

    bool alguem = false;
    for (int i = 0; i < 2; ++i) {
        Lado& lado = e.Lados[size_t(i)];
        // Only the lower peg can scrape, so the two sides never do so in the same frame.
        const bool raspa =
            !alguem && valido && lado.TemChao && i == baixo && (lado.Folga <= FolgaParaRaspar || noLimite);
        if (raspa) {
            alguem = lado.Raspando = true;
            if (!lado.Efeitos) CriarEfeitos(e, lado, i, moto);
            lado.Efeitos->Raspar(lado.Chao + lado.Normal * 0.01f, tras, velocidade.length(), 0);
            Vec3 aoLongo = projectOnPlane(frente, lado.Normal);
            aoLongo = aoLongo.length() < 0.00001f ? Vec3{} : aoLongo.normalized();
            lado.Rastros->Marcar(lado.Chao, lado.Normal, aoLongo, LarguraDaMarca, ForcaDaMarca, agora);
        } else if (lado.Efeitos) {
            lado.Efeitos->Parar();
            // The stopped effect keeps following the peg, so what is left of it does not hang
            // where contact ended.
            if (lado.Medido) lado.Efeitos->Seguir(lean.transformPoint(lado.NoLean));
            lado.Rastros->Soltar();
        }
        // Run for a silent side as well, so effects that were stopped and marks already laid go on
        // being updated.
        if (lado.Efeitos) lado.Efeitos->Atualizar(dt);
        if (lado.Rastros) lado.Rastros->Atualizar(agora);
    }
}

} // namespace KelsaBikeIntegration
