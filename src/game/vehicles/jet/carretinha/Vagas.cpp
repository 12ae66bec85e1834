// The trailer's two bike bays: watching the bikes, capturing, pulling up, settling and rolling down.

#include "engine/physics/Physics.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/MotoNaCarretinha.h"

namespace KelsaJet {

using KelsaBikeIntegration::LqmBikeDriveSource;
using RideState = LqmBikeDriveSource::RideState;

namespace {

// Between the roots of bike and trailer. Beyond it Vigiar forgets the bike's wait and gives its
// chassis collisions back.
constexpr float k_Perto = 8;

bool Ativo(const Collider& c) {
    return !c.isTrigger() && c.enabled() && c.object()->activeInHierarchy();
}

} // namespace

// Queries

int CarretinhaDoJet::MotosPresas() const {
    // A bike on its way down no longer counts, while one still being pulled up does.
    return int(std::ranges::count_if(m_Vagas, [](const Vaga& v) { return v.Moto && !v.Tirando; }));
}

bool CarretinhaDoJet::TirandoMoto() const {
    return std::ranges::any_of(m_Vagas, [](const Vaga& v) { return v.Moto && v.Tirando; });
}

bool CarretinhaDoJet::SubindoMoto() const {
    return std::ranges::any_of(m_Vagas, [](const Vaga& v) { return v.Moto && v.Subindo; });
}

const CarretinhaDoJet::Vaga* CarretinhaDoJet::VagaDa(const LqmBikeDriveSource* ponte) const {
    if (!ponte) return nullptr;
    for (const Vaga& v : m_Vagas)
        if (v.Moto && v.Moto->Ponte.get() == ponte) return &v;
    return nullptr;
}

CarretinhaDoJet::Vaga* CarretinhaDoJet::VagaDa(const LqmBikeDriveSource* ponte) {
    // The const overload does the search; casting is valid because this overload is only reached
    // through a non-const trailer.
    return const_cast<Vaga*>(std::as_const(*this).VagaDa(ponte));
}

bool CarretinhaDoJet::Segura(const LqmBikeDriveSource* ponte) const {
    return VagaDa(ponte) != nullptr;
}

Ref<CarretinhaDoJet> CarretinhaDoJet::Com(const LqmBikeDriveSource* ponte) {
    for (const Ref<CarretinhaDoJet>& c : *s_Todas)
        if (c && c->Segura(ponte)) return c;
    return nullptr;
}

bool CarretinhaDoJet::Presa(const LqmBikeDriveSource* ponte) {
    return Com(ponte) != nullptr;
}

std::optional<std::string> CarretinhaDoJet::LadoDa(const LqmBikeDriveSource* ponte) const {
    const Vaga* v = VagaDa(ponte);
    return v ? std::optional(v->Lado) : std::nullopt;
}

// True only once the settling blend has finished, so not yet right after a capture.
bool CarretinhaDoJet::NaVaga(const LqmBikeDriveSource* ponte) const {
    const Vaga* v = VagaDa(ponte);
    return v && !v->Subindo && !v->Tirando && v->Encaixe >= 1;
}

// Chooses the free bay nearest in x and gives the middle of its channel, facing level along the
// bed. The outputs are filled before any refusal: on false they hold the root's rotation and a
// zero position.
bool CarretinhaDoJet::PontoNaCanaleta(Vec3 ponto, Vec3& posicao, Quat& rotacao) const {
    rotacao = m_Raiz ? m_Raiz->rotation() : Quat::identity();
    posicao = Vec3();
    if (!m_Montada) return false;
    const float x = DoQuadro(ponto).x;
    const Vaga* livre = nullptr;
    for (const Vaga& v : m_Vagas)
        if (!v.Moto && (!livre || math::abs(v.X - x) < math::abs(livre->X - x))) livre = &v;
    if (!livre) return false;
    posicao = NoQuadro({livre->X, m_PisoY, (m_TrasZ + livre->CalcoZ) / 2});
    Vec3 frente = m_Quadro->forward().flat();
    if (frente.lengthSquared() > 0) rotacao = Quat::look(frente.normalized(), Vec3::up());
    return true;
}

// Gives a place to stand 1.6 beyond the tip of the nearest free bay's ramp, looking back at the
// trailer. On false, pe is zero and olhando is merely the trailer's forward.
bool CarretinhaDoJet::PeDaRampaLivre(Vec3 ponto, Vec3& pe, Vec3& olhando) const {
    olhando = m_Raiz ? m_Raiz->forward() : Vec3::forward();
    pe = Vec3();
    if (!m_Montada) return false;
    const float x = DoQuadro(ponto).x;
    int livre = -1;
    for (int i = 0; i < 2; ++i)
        if (!m_Vagas[i].Moto && (livre < 0 || math::abs(m_Vagas[i].X - x) < math::abs(m_Vagas[livre].X - x))) livre = i;
    if (livre < 0) return false;
    const Rampa& rampa = m_Rampas[livre];
    const Vec3 ponta = PontaDaRampa(rampa);
    Vec3 d = (ponta - rampa.Dobra->position()).flat();
    d = d.lengthSquared() > 0 ? d.normalized() : -m_Raiz->forward();
    pe = ponta + d * 1.6f;
    float chao;
    // With the lift of 2.5 the ray starts 4 above the tip and reaches 2 below it, so ground rising
    // behind the trailer is found too. Without a hit the height of the tip stays.
    if (ChaoEmbaixo(pe + Vec3(0, 2.5f, 0), chao)) pe.y = chao;
    olhando = -d;
    return true;
}

bool CarretinhaDoJet::NaCanaleta(const Transform& moto) {
    const Ref<CarretinhaDoJet> c = PertoDe(moto.position());
    if (!c || !c->m_Montada) return false;
    const Vec3 q = c->DoQuadro(moto.position());
    const float x = math::abs(q.x);
    // The strip within 0.4 of the centre line lies between the channels and does not count.
    return x > 0.4f && x < 1.25f && q.z > c->m_TrasZ - 0.3f && q.z < c->m_FrenteZ + 0.3f &&
           math::abs(q.y - c->m_PisoY) < 1.2f;
}

// Returns 1 when the bike's right side faces out of the bed, -1 when its left does, and 0 off the
// channels. A bike at x = -0.8 facing backwards has its right along the trailer's left, so -1
// times -0.8 is positive and the answer is 1.
int CarretinhaDoJet::LadoDeFora(const Transform& moto, Vec3 direita) {
    if (!NaCanaleta(moto)) return 0;
    const Ref<CarretinhaDoJet> c = PertoDe(moto.position());
    const float x = c->DoQuadro(moto.position()).x;
    const float lado = dot(direita.flat(), c->m_Quadro->right());
    return lado * x > 0 ? 1 : -1;
}

// How far to go along fora to end up margem past the bed's side at 1.3, capped at 1.2. From x =
// 0.8 straight to the right with a margin of 0.3, that is 1.6 - 0.8 = 0.8.
float CarretinhaDoJet::FolgaParaFora(Vec3 ponto, Vec3 fora, float margem) {
    const Ref<CarretinhaDoJet> c = PertoDe(ponto);
    if (!c || !c->m_Montada || fora.lengthSquared() <= 0) return 0;
    const Vec3 q = c->DoQuadro(ponto);
    if (q.z < c->m_TrasZ - 0.2f || q.z > c->m_FrenteZ + 0.2f || math::abs(q.y - c->m_PisoY) > 1.5f) return 0;
    const float lateral = c->m_Quadro->inverseTransformDirection(fora.normalized()).x;
    // A direction running mostly along the bed barely gains sideways, and dividing by it would
    // give a huge distance.
    if (math::abs(lateral) < 0.3f) return 0;
    const float alvo = math::sign(lateral) * (1.3f + margem);
    const float t = (alvo - q.x) / lateral;
    return t <= 0 ? 0 : std::min(t, 1.2f);
}

bool CarretinhaDoJet::ForaDaCacamba(Vec3 ponto) {
    const Ref<CarretinhaDoJet> c = PertoDe(ponto);
    // Where there is no built trailer, everywhere counts as outside.
    if (!c || !c->m_Montada) return true;
    const Vec3 q = c->DoQuadro(ponto);
    return math::abs(q.x) > 1.3f || q.z < c->m_TrasZ - 0.2f || q.z > c->m_FrenteZ + 0.2f;
}

// Commands

bool CarretinhaDoJet::PodeTirarMoto(std::string& motivo) const {
    motivo.clear();
    if (!m_Aberta || m_Abertura < 0.98f) {
        motivo = "ABRA A RAMPA PRIMEIRO.";
        return false;
    }
    // Refuses with motivo left empty: there is no bike to take down, or one is still moving on the
    // ramp.
    if (TirandoMoto() || SubindoMoto() || MotosPresas() == 0) return false;
    if (!Parada()) {
        motivo = "PARE A CARRETINHA.";
        return false;
    }
    return true;
}

// Only marks the bay; Descer does the moving from the next late update on, beginning at
// standstill.
bool CarretinhaDoJet::IniciarDescida(Vaga& vaga) {
    vaga.Percorrido = 0;
    vaga.Velocidade = 0;
    vaga.Tirando = true;
    return true;
}

bool CarretinhaDoJet::TirarMoto(Vec3 ponto) {
    std::string motivo;
    if (!PodeTirarMoto(motivo)) return false;
    Vaga* melhor = nullptr;
    float perto = math::kInfinity;
    for (Vaga& v : m_Vagas) {
        if (!v.Moto || v.Tirando || v.Subindo) continue;
        // Measured to the rear end of each channel, so the bike whose ramp the point is nearest to
        // is the one that comes down.
        const float d = distance(NoQuadro({v.X, m_PisoY, m_TrasZ}), ponto);
        if (d < perto) {
            perto = d;
            melhor = &v;
        }
    }
    return melhor && IniciarDescida(*melhor);
}

bool CarretinhaDoJet::TirarEssa(const LqmBikeDriveSource* ponte) {
    std::string motivo;
    if (!PodeTirarMoto(motivo)) return false;
    Vaga* v = VagaDa(ponte);
    return v && !v->Tirando && !v->Subindo && IniciarDescida(*v);
}

bool CarretinhaDoJet::SubirEmpurrada(Ref<Transform> raiz, Ref<LqmBikeDriveSource> ponte, std::string id,
                                     std::string& motivo) {
    motivo.clear();
    // These refusals leave motivo empty, unlike the ones below, which carry a message.
    if (!m_Montada || !raiz || !ponte || Segura(ponte.get())) return false;
    if (!m_Aberta || m_Abertura < 0.98f) {
        motivo = "ABRA A RAMPA DA CARRETINHA PRIMEIRO.";
        return false;
    }
    if (!Parada()) {
        motivo = "PARE A CARRETINHA.";
        return false;
    }
    if (TirandoMoto() || SubindoMoto()) {
        motivo = "ESPERE A OUTRA MOTO.";
        return false;
    }
    // Takes the free bay nearest in x, the side from which the bike is being pushed.
    const float x = DoQuadro(raiz->position()).x;
    Vaga* vaga = nullptr;
    for (Vaga& v : m_Vagas)
        if (!v.Moto && (!vaga || math::abs(v.X - x) < math::abs(vaga->X - x))) vaga = &v;
    if (!vaga) {
        motivo = "A CARRETINHA ESTÁ CHEIA.";
        return false;
    }
    auto moto = std::make_shared<MotoNaCarretinha>(raiz, ponte, std::move(id));
    // The bay is still empty here, and OutrosColisores skips it anyway, so the list holds the
    // trailer, the jet in its bay and the other bike, not this one.
    moto->Congelar(OutrosColisores(*vaga));
    vaga->Moto = std::move(moto);
    vaga->Tirando = false;
    vaga->Subindo = true;
    vaga->Alinhar = 0;
    // Subir blends from this pose to the foot of the ramp while Alinhar goes from 0 to 1, so the
    // bike does not jump there.
    vaga->DeRaiz = raiz->position();
    vaga->DeGiro = raiz->rotation();
    vaga->Percorrido = 0;
    vaga->Velocidade = 0;
    vaga->Encaixe = 0;
    AtualizarMassa();
    return true;
}

// Puts a bike straight into a bay, with no check of ramp, speed or other moving bikes. The
// requested side is preferred, and any free bay is taken when that one is occupied or the name
// matches neither.
bool CarretinhaDoJet::PrenderJa(Ref<Transform> raiz, Ref<LqmBikeDriveSource> ponte, std::string id,
                                std::string_view lado) {
    if (!m_Montada || !raiz || !ponte || Segura(ponte.get())) return false;
    Vaga* vaga = nullptr;
    for (Vaga& v : m_Vagas)
        if (!v.Moto && v.Lado == lado) vaga = &v;
    if (!vaga)
        for (Vaga& v : m_Vagas)
            if (!v.Moto && !vaga) vaga = &v;
    if (!vaga) return false;
    auto moto = std::make_shared<MotoNaCarretinha>(raiz, ponte, std::move(id));
    moto->Congelar(OutrosColisores(*vaga));
    vaga->Moto = std::move(moto);
    // LimiteDaFrente reads the bike through vaga.Moto, so the bay must own it first.
    vaga->BaseZ = LimiteDaFrente(*vaga);
    // The start equals the seated target, so the settling blend has no distance to cover and its
    // first pass already puts the bike in place.
    vaga->DeBaseQ = {vaga->X, m_PisoY, vaga->BaseZ};
    vaga->DeFrenteQ = Vec3::forward();
    vaga->Encaixe = 0;
    vaga->Tirando = vaga->Subindo = false;
    AtualizarMassa();
    return true;
}

bool CarretinhaDoJet::SoltarSemDescer(const LqmBikeDriveSource* ponte) {
    Vaga* v = VagaDa(ponte);
    if (!v) return false;
    // The bike is released where it stands; nothing here moves it off the bed.
    v->Moto->Soltar();
    Esvaziar(*v);
    return true;
}

// Does not release the bike itself: while the bike still exists, Soltar must be called before
// this, because the reset drops the bay's hold on it.
void CarretinhaDoJet::Esvaziar(Vaga& vaga) {
    vaga.Moto.reset();
    vaga.Tirando = vaga.Subindo = false;
    AtualizarMassa();
}

// Colliders

void CarretinhaDoJet::ColisoresDoJet(std::vector<Ref<Collider>>& lista) const {
    // A jet out of its bay contributes nothing, so JetNaVaga has to supply the list to bikes that
    // were already held.
    if (!m_Jet || m_Jet->Estado() != JetSki::Fase::NaCarretinha) return;
    for (const Ref<Collider>& c : m_Jet->transform()->getAllInChildren<Collider>())
        if (!c->isTrigger()) lista.push_back(c);
}

void CarretinhaDoJet::ColisoresDaOutra(const Vaga& vaga, std::vector<Ref<Collider>>& lista) const {
    for (const Vaga& outra : m_Vagas) {
        // The other bike's root can be gone while its bay is not emptied yet.
        if (&outra == &vaga || !outra.Moto || !outra.Moto->Raiz) continue;
        for (const Ref<Collider>& c : outra.Moto->Raiz->getAllInChildren<Collider>())
            if (Ativo(*c)) lista.push_back(c);
    }
}

std::vector<Ref<Collider>> CarretinhaDoJet::OutrosColisores(const Vaga& vaga) const {
    std::vector<Ref<Collider>> lista(m_Colisores.begin(), m_Colisores.end());
    lista.insert(lista.end(), m_ColisoresDoCorpo.begin(), m_ColisoresDoCorpo.end());
    ColisoresDoJet(lista);
    ColisoresDaOutra(vaga, lista);
    return lista;
}

// The base position at which the front tyre's edge stops 0.07 behind CalcoZ. With CalcoZ 1.2, a
// radius of 0.3 and 0.7 from base to front axle, that is 0.13. Needs a bike in the bay.
float CarretinhaDoJet::LimiteDaFrente(const Vaga& vaga) const {
    const MotoNaCarretinha& m = *vaga.Moto;
    return vaga.CalcoZ - 0.07f - m.RaioDaFrente() - m.EntreFrente();
}

float CarretinhaDoJet::LimiteDeTras(const Vaga& vaga) const {
    const MotoNaCarretinha& m = *vaga.Moto;
    // Keeps the rear wheel ahead of the bed's rear edge. The cap at the front limit keeps the
    // range valid for the clamp in Capturar when a bike is too long to meet both.
    return std::min(m_TrasZ + m.EntreTras() + m.RaioDaFrente(), LimiteDaFrente(vaga));
}

// Watching, every physics step

bool CarretinhaDoJet::LiberarSeSaiu(Vaga& vaga) {
    MotoNaCarretinha& m = *vaga.Moto;
    // The bike's object or its source was destroyed, so there is nothing left to release.
    if (!m.Raiz || !m.Ponte) {
        Esvaziar(vaga);
        return true;
    }
    // Someone has taken the bike over, so it is let go on the spot. During a descent the state is
    // not looked at, because Descer does the release itself.
    if (!vaga.Tirando && m.Ponte->State() != RideState::OnFoot) {
        m.Soltar();
        Esvaziar(vaga);
        return true;
    }
    return false;
}

// Visits held bikes, garage vehicles and registered outside bikes, and tells whether one of them
// weighs on the front of the bed. It does not stop at the first that does, since Vigiar also has
// collisions, chocks and captures to handle for the rest.
bool CarretinhaDoJet::OlharAsMotos() {
    bool pesa = false;
    for (Vaga& vaga : m_Vagas) {
        if (!vaga.Moto || LiberarSeSaiu(vaga)) continue;
        const Vec3 base = vaga.Moto->Raiz ? [&] {
            Vec3 b, f, c;
            vaga.Moto->BaseAtual(b, f, c);
            return b;
        }()
                                             : Vec3();
        // The frame's z is zero at the bed's pivot, so a base beyond 0.05 presses the front down.
        if (DoQuadro(base).z > 0.05f) pesa = true;
    }
    for (const Ref<KelsaVeiculos::VeiculoDaGaragem>& v : KelsaVeiculos::VeiculoDaGaragem::Todos())
        if (v && Vigiar(v->Moto().get(), v->transform(), v->Id(), v)) pesa = true;
    auto& deFora = *MotosDeFora;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = int(deFora.size()) - 1; i >= 0; --i) {
        if (!deFora[i].Ponte) {
            deFora.erase(deFora.begin() + i);
            continue;
        }
        const Ref<LqmBikeDriveSource> ponte = deFora[i].Ponte;
        if (Vigiar(ponte.get(), ponte->transform()->root(), deFora[i].Id, nullptr)) pesa = true;
    }
    return pesa;
}

bool CarretinhaDoJet::Vigiar(LqmBikeDriveSource* ponte, Ref<Transform> raiz, const std::string& id,
                             Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) {
    // A bike held by this trailer is left alone here; OlharAsMotos has already counted it.
    if (!ponte || !ponte->Controlador() || !ponte->isActiveAndEnabled() || Segura(ponte) || !raiz) return false;
    const Ref<LqmBikeDriveSource> chave(ponte);
    if (distance(raiz->position(), m_Raiz->position()) > k_Perto) {
        m_ParadaNaCanaleta.erase(chave);
        // Every pair switched off comes back, even one whose collider is off now: the rider's shell, off while
        // the bike is parked, would otherwise pass through the fenders for good once ridden.
        if (const auto perto = m_SemBaterNoCorpo.find(chave); perto != m_SemBaterNoCorpo.end()) {
            for (const auto& [meu, dele] : perto->second)
                if (meu && dele) Physics::setIgnored(meu.get(), dele.get(), false);
            m_SemBaterNoCorpo.erase(perto);
        }
        return false;
    }
    // The pairs are gathered once per approach. The entry stays until the bike goes beyond
    // k_Perto, and while it exists Segurar keeps an unhitched trailer held.
    if (const auto [perto, novo] = m_SemBaterNoCorpo.try_emplace(chave); novo)
        for (const Ref<Collider>& meu : raiz->getAllInChildren<Collider>(Inactive::Include))
            if (!meu->isTrigger())
                for (const Ref<Collider>& dele : m_ColisoresDoCorpo)
                    // A pair that something else switched off stays its own.
                    if (dele && !Physics::isIgnored(meu.get(), dele.get())) {
                        Physics::setIgnored(meu.get(), dele.get(), true);
                        perto->second.emplace_back(meu, dele);
                    }
    // The set remembers the bike, so the jet pairs are switched off on its first approach only.
    if (m_Jet && m_SemBaterNoJet.insert(chave).second) {
        const auto doJet = m_Jet->transform()->getAllInChildren<Collider>(Inactive::Include);
        for (const Ref<Collider>& meu : raiz->getAllInChildren<Collider>(Inactive::Include))
            if (!meu->isTrigger())
                for (const Ref<Collider>& dele : doJet)
                    if (!dele->isTrigger()) Physics::setIgnored(meu.get(), dele.get(), true);
    }

    const Brivo_Pro::BikeReferences& refs = ponte->Controlador()->bikeReferences;
    if (!refs.FrontWheel || !refs.RearWheel) return false;
    // Comes before the tests for the bed and the rider, so that a ridden bike is stopped at the
    // chock too.
    ParaNoCalco(*ponte->Controlador());
    // The midpoint between the wheels, in bed space, stands for the bike, so a moving trailer does
    // not look like a moving bike.
    const Vec3 q = DoQuadro((refs.FrontWheel->position() + refs.RearWheel->position()) * 0.5f);
    const bool naCacamba = q.z > m_TrasZ + 0.2f && q.z < m_FrenteZ + 0.3f && math::abs(q.x) < 1.25f &&
                           q.y > m_PisoY - 0.1f && q.y < m_PisoY + 1.1f;
    if (!naCacamba) {
        m_ParadaNaCanaleta.erase(chave);
        return false;
    }
    // A rider, or any state other than OnFoot, cancels the wait; it starts over once the bike is
    // left standing.
    if (ponte->ComPiloto() || ponte->State() != RideState::OnFoot) {
        m_ParadaNaCanaleta.erase(chave);
        return q.z > 0.05f;
    }
    const float agora = Time::now();
    if (const auto achada = m_ParadaNaCanaleta.find(chave); achada != m_ParadaNaCanaleta.end()) {
        if (agora - achada->second.Tempo < k_EsperaParaPrender) return q.z > 0.05f;
        // Compared with the spot noted when the wait began: up to 0.08 of drift still counts as
        // parked, more falls through and starts a new wait from here.
        if (distance(q, achada->second.Ponto) <= 0.08f) {
            Vaga* vaga = nullptr;
            for (Vaga& v : m_Vagas)
                if (!v.Moto && math::abs(v.X - q.x) < 0.55f &&
                    (!vaga || math::abs(v.X - q.x) < math::abs(vaga->X - q.x)))
                    vaga = &v;
            // No free channel within 0.55 sideways. The entry is kept, so the search is repeated
            // on later steps.
            if (!vaga) return q.z > 0.05f;
            Capturar(*vaga, veiculo ? std::make_shared<MotoNaCarretinha>(veiculo)
                                    : std::make_shared<MotoNaCarretinha>(raiz, chave, id));
            m_ParadaNaCanaleta.erase(chave);
            // On the step of the capture the weight already counts from 0.5 behind the pivot,
            // which sends the bed back level under the bike.
            return q.z > 0.05f || q.z > -0.5f;
        }
    }
    m_ParadaNaCanaleta[chave] = {q, agora};
    return q.z > 0.05f;
}

// A bike's only solid is its body, held 0.33 m over its wheels: against the 0.4 m chock it meets the top edge with
// its round underside, which lifts it over at any speed above a walk, and its front ray then stands it on the chock.
// Its front tyre, which nothing hits, is stopped at the chock's face instead, as a wall stops the body: dead, with no
// bounce, whether it would reach the face within this step or is already past it.
void CarretinhaDoJet::ParaNoCalco(const Brivo_Pro::BrivoBikeController& moto) const {
    const Brivo_Pro::BikeReferences& refs = moto.bikeReferences;
    // A kinematic bike is posed by code and must not be pushed from here.
    if (!refs.BikeRb || refs.BikeRb->isKinematic()) return;
    const Vec3 roda = DoQuadro(refs.FrontWheel->position()), tras = DoQuadro(refs.RearWheel->position());
    const float raio = math::clamp(moto.bikeGeometry.FrontWheelRadius, 0.15f, 0.6f);
    const float face = CalcoDaCanaleta(roda.x) - 0.08f;
    // The gap from tyre to chock: a face at 1.12, a wheel at 0.70 and a radius of 0.30 leave 0.12;
    // negative means the tyre is already inside.
    const float folga = face - (roda.z + raio);
    const bool naCanaleta = math::abs(roda.x) > 0.4f && math::abs(roda.x) < 1.25f && tras.z > m_TrasZ - 0.3f &&
                            roda.y > m_PisoY - 0.1f && roda.y < m_PisoY + 1.1f;
    // Beyond this it has gone over, or stands ahead of the bed, and is left alone.
    if (!naCanaleta || folga < -raio) return;
    RigidBody& corpo = *refs.BikeRb;
    const Vec3 frente = m_Quadro->forward();
    // Relative to the trailer's own motion at that point, so a bike riding on a towed trailer does
    // not count as approaching.
    const float chegando = dot(corpo.velocity() - m_Corpo->velocityAt(corpo.position()), frente);
    const float dt = Time::physicsStep();
    // folga is negative here, so this moves the bike back until the tyre touches the face.
    if (folga < 0) corpo.moveTo(corpo.position() + frente * folga);
    // Leaves just enough speed to arrive at the face within this step. With a gap of 0.12 and a
    // step of 0.02, an approach at 8 would cover 0.16, so 2 is taken off and the remaining 6
    // covers 0.12.
    if (chegando > 0 && chegando * dt > math::max(folga, 0.f))
        corpo.setVelocity(corpo.velocity() - frente * (chegando - math::max(folga, 0.f) / dt));
}

void CarretinhaDoJet::Capturar(Vaga& vaga, std::shared_ptr<MotoNaCarretinha> moto) {
    // The chassis colliders are not listed here, as Vigiar has already dealt with those pairs on
    // the bike's approach.
    std::vector<Ref<Collider>> naoBater(m_Colisores.begin(), m_Colisores.end());
    ColisoresDoJet(naoBater);
    ColisoresDaOutra(vaga, naoBater);
    moto->Congelar(naoBater);
    Vec3 base, frente, cima;
    moto->BaseAtual(base, frente, cima);
    // The start of the settling blend is stored in bed space, so it travels along if the trailer
    // moves or tilts meanwhile.
    vaga.DeBaseQ = DoQuadro(base);
    vaga.DeFrenteQ = m_Quadro->inverseTransformDirection(frente);
    vaga.Moto = std::move(moto);
    vaga.Encaixe = 0;
    vaga.Tirando = false;
    // The bike keeps the place along the channel where it was left, moved only as far as the
    // limits demand. Both limits read vaga.Moto, hence the assignment above.
    vaga.BaseZ = math::clamp(vaga.DeBaseQ.z, LimiteDeTras(vaga), LimiteDaFrente(vaga));
    AtualizarMassa();
    TocarSom(Clipe(2), 0.5f);
    KelsaTrabalhos::AvisoDeAcao::Segurar("MOTO PRESA NA CARRETINHA.", 2);
}

// Posing, after every frame's updates

void CarretinhaDoJet::onLateUpdate() {
    if (!m_Montada || !m_Quadro) return;
    const float dt = Time::delta();
    for (Vaga& vaga : m_Vagas) {
        if (!vaga.Moto || !vaga.Moto->Raiz) continue;
        if (vaga.Tirando)
            Descer(vaga, dt);
        else if (vaga.Subindo)
            Subir(vaga, dt);
        else
            Encaixar(vaga, dt);
    }
}

// Blends the bike from its stored start to the seated pose, then keeps it there by posing it again
// whenever the bed or the bike has moved.
void CarretinhaDoJet::Encaixar(Vaga& vaga, float dt) {
    MotoNaCarretinha& m = *vaga.Moto;
    // Nothing to do once seated, with bed and bike where the last pass left them. The bike's own
    // position is tested as well, in case something else moved it.
    if (vaga.Encaixe >= 1 && distance(m_Quadro->position(), vaga.QuadroPosto) < 0.0001f &&
        angle(m_Quadro->rotation(), vaga.GiroDoQuadroPosto) < 0.01f &&
        distance(m.Raiz->position(), vaga.RaizPosta) < 0.0001f)
        return;
    // The full blend takes half a second.
    vaga.Encaixe = math::moveTowards(vaga.Encaixe, 1.f, 2 * dt);
    const float s = math::smooth01(vaga.Encaixe);
    const Vec3 dir =
        vaga.DeFrenteQ.length() < 0.00001f ? Vec3() : slerp(vaga.DeFrenteQ.normalized(), Vec3::forward(), s);
    const Vec3 baseQ = lerp(vaga.DeBaseQ, Vec3(vaga.X, m_PisoY, vaga.BaseZ), s);
    Vec3 antes, f, c;
    m.BaseAtual(antes, f, c);
    const Vec3 dirMundo = m_Quadro->transformDirection(dir);
    m.Posar(NoQuadro(baseQ),
            dirMundo.lengthSquared() > 0 ? Quat::look(dirMundo, m_Quadro->up()) : m_Quadro->rotation());
    vaga.QuadroPosto = m_Quadro->position();
    vaga.GiroDoQuadroPosto = m_Quadro->rotation();
    vaga.RaizPosta = m.Raiz->position();
    // Turns the wheels by the distance covered along the bed, not by the trailer's travel.
    if (vaga.Encaixe < 1) m.Rolar(distance(baseQ, DoQuadro(antes)));
}

// Fills the shared s_Caminho with the route from 0.6 ahead of the chock, over the rear edge and
// the fold, to 3.2 beyond the ramp's tip, and returns its length. Distances on it grow towards the
// ground. NoCaminho reads the same buffer, so this must run first for each bay, as it overwrites
// the route of the other.
float CarretinhaDoJet::Caminho(const Vaga& vaga, bool subindo) const {
    const Rampa& rampa = m_Rampas[&vaga == &m_Vagas[0] ? 0 : 1];
    auto& c = *s_Caminho;
    c.clear();
    c.push_back(NoQuadro({vaga.X, m_PisoY, vaga.CalcoZ + 0.6f}));
    c.push_back(NoQuadro({vaga.X, m_PisoY, m_TrasZ}));
    c.push_back(rampa.Dobra->position());
    const Vec3 ponta = PontaDaRampa(rampa);
    c.push_back(ponta);
    Vec3 d = (ponta - rampa.Dobra->position()).flat();
    d = d.lengthSquared() > 0 ? d.normalized() : -m_Raiz->forward();
    Vec3 fim = ponta + d * 3.2f;
    float chao;
    // Going up, the probe is lifted by 2.5 so that ground higher than the tip is found; without a
    // hit the route ends level with the tip.
    if (ChaoEmbaixo(subindo ? fim + Vec3(0, 2.5f, 0) : fim, chao))
        fim.y = chao;
    else
        fim.y = ponta.y;
    c.push_back(fim);
    float comprimento = 0;
    for (size_t i = 1; i < c.size(); ++i) comprimento += distance(c[i - 1], c[i]);
    return comprimento;
}

// Walks the segments until s falls within one. Before the start and past the end it goes on in a
// straight line, so a wheel beyond the route still gets a place.
Vec3 CarretinhaDoJet::NoCaminho(float s, float comprimento) const {
    const auto& c = *s_Caminho;
    if (s <= 0) {
        const Vec3 d = c[0] - c[1];
        return c[0] + (d.lengthSquared() > 0 ? d.normalized() : Vec3()) * -s;
    }
    if (s > comprimento) {
        const Vec3 d = c[c.size() - 1] - c[c.size() - 2];
        return c.back() + (d.lengthSquared() > 0 ? d.normalized() : Vec3()) * (s - comprimento);
    }
    for (size_t i = 1; i < c.size(); ++i) {
        const float trecho = distance(c[i - 1], c[i]);
        if (s <= trecho) return trecho > 0 ? lerp(c[i - 1], c[i], s / trecho) : c[i];
        s -= trecho;
    }
    return c.back();
}

void CarretinhaDoJet::PosarNoCaminho(Vaga& vaga, float frente, float comprimento) {
    MotoNaCarretinha& m = *vaga.Moto;
    // The rear wheel lies one wheelbase further along the route, nearer the ground, so the bike
    // faces the front of the bed both going up and rolling down.
    m.PosarPelasRodas(NoCaminho(frente, comprimento), NoCaminho(frente + m.EntreFrente() + m.EntreTras(), comprimento),
                      m_Quadro->right());
}

void CarretinhaDoJet::Subir(Vaga& vaga, float dt) {
    MotoNaCarretinha& m = *vaga.Moto;
    const float comprimento = Caminho(vaga, true);
    // The front axle's place on the route when seated. With CalcoZ 1.2 and a radius of 0.3 the
    // axle stops at 0.83, and the route starts at 1.8, which gives 0.97.
    const float sentada = std::max(vaga.CalcoZ + 0.6f - (m.EntreFrente() + LimiteDaFrente(vaga)), 0.05f);
    const float inicio = std::max(comprimento - 0.6f, sentada);
    if (vaga.Alinhar < 1) {
        vaga.Alinhar = math::moveTowards(vaga.Alinhar, 1.f, dt / 0.9f);
        // Poses the bike at the foot of the ramp only to read that pose; the blended one replaces
        // it right after.
        PosarNoCaminho(vaga, inicio, comprimento);
        const Pose alvo = m.Raiz->pose();
        const float s = math::smooth01(vaga.Alinhar);
        m.Raiz->setPose(lerp(vaga.DeRaiz, alvo.position, s), slerp(vaga.DeGiro, alvo.rotation, s));
        return;
    }
    // Speeds up by 0.8 per second to at most 0.85.
    vaga.Velocidade = math::moveTowards(vaga.Velocidade, 0.85f, 0.8f * dt);
    const float antes = vaga.Percorrido;
    vaga.Percorrido += vaga.Velocidade * dt;
    const float frente = std::max(sentada, inicio - vaga.Percorrido);
    PosarNoCaminho(vaga, frente, comprimento);
    m.Rolar(vaga.Percorrido - antes);
    if (frente > sentada + 0.0001f) return;
    vaga.Subindo = false;
    Vec3 base, f, c;
    m.BaseAtual(base, f, c);
    // Hands over to Encaixar from the pose just reached, so the last bit into the bay is blended
    // instead of jumping.
    vaga.DeBaseQ = DoQuadro(base);
    vaga.DeFrenteQ = m_Quadro->inverseTransformDirection(f);
    vaga.Encaixe = 0;
    vaga.BaseZ = LimiteDaFrente(vaga);
    TocarSom(Clipe(2), 0.5f);
}

void CarretinhaDoJet::Descer(Vaga& vaga, float dt) {
    MotoNaCarretinha& m = *vaga.Moto;
    const float comprimento = Caminho(vaga, false);
    vaga.Velocidade = math::moveTowards(vaga.Velocidade, 1.1f, 0.9f * dt);
    const float antes = vaga.Percorrido;
    vaga.Percorrido += vaga.Velocidade * dt;
    // Starts from the seated place of the front axle, BaseZ plus its distance from the base, so
    // the first frame of the descent does not jerk.
    const float frente = std::max(vaga.CalcoZ + 0.6f - (vaga.BaseZ + m.EntreFrente()), 0.05f) + vaga.Percorrido;
    PosarNoCaminho(vaga, frente, comprimento);
    // Negative because the bike rolls out backwards.
    m.Rolar(-(vaga.Percorrido - antes));
    // Done when the front wheel is 0.6 from the end of the route, the same distance at which Subir
    // begins.
    if (frente < comprimento - 0.6f) return;
    Vec3 base, f, c;
    m.BaseAtual(base, f, c);
    // Copied because Esvaziar destroys the object m refers to. The base pose is likewise read
    // before the release.
    const Ref<LqmBikeDriveSource> ponte = m.Ponte;
    m.Soltar();
    // Heading on the ground plane, brought into 0 to 360 degrees.
    const float rumo = math::repeat(math::atan2Deg(f.x, f.z), 360);
    float chao;
    const float y = ChaoEmbaixo(base, chao) ? chao : base.y;
    // A failure here must not skip Esvaziar, or the bay would stay occupied by a bike that is
    // already released.
    try {
        if (ponte) ponte->RecolocarEmPe({base.x, y, base.z}, rumo);
    } catch (...) {
        Log::warning("[Jet] RecolocarEmPe: {}", Log::exceptionMessage());
    }
    Esvaziar(vaga);
}

} // namespace KelsaJet
