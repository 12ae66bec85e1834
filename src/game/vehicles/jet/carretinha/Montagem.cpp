// The trailer's build, its ramps, its tilting bed, its mass and its trailer-wide queries.

#include "engine/audio/SoundSource.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/sound/Som.h"
#include "game/vehicles/jet/AguaDoMar.h"
#include "game/vehicles/jet/CarretinhaAvulsa.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/MotoNaCarretinha.h"
#include "game/vehicles/jet/ProdutoDoJet.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace KelsaJet {
namespace {

/// Exact names, depth first, the root itself and inactive nodes included.
Ref<Transform> Achar(Transform& raiz, std::string_view nome) {
    if (raiz.name() == nome) return &raiz;
    for (Transform* filho : raiz.children())
        if (const Ref<Transform> achado = Achar(*filho, nome)) return achado;
    return nullptr;
}

bool ComecaCom(std::string_view nome, std::string_view inicio) {
    return nome.substr(0, inicio.size()) == inicio;
}

bool Solido(const Collider& colisor) {
    return !colisor.isTrigger();
}

} // namespace

Static<float> CarretinhaDoJet::AmortecedorDoBalanco{12000};
Static<std::vector<CarretinhaDoJet::MotoDeFora>> CarretinhaDoJet::MotosDeFora;
Static<Ref<CarretinhaDoJet>> CarretinhaDoJet::s_Atual;
Static<std::vector<Ref<CarretinhaDoJet>>> CarretinhaDoJet::s_Todas;
Static<std::array<RayHit, 12>> CarretinhaDoJet::s_Toques;
Static<std::vector<Vec3>> CarretinhaDoJet::s_Caminho;

// Drops the trailers and outside bikes registered so far. The path buffer is only reserved,
// because Caminho clears it before each use.
void CarretinhaDoJet::NoBoot() {
    (*s_Todas).clear();
    (*s_Todas).reserve(2);
    (*MotosDeFora).clear();
    (*MotosDeFora).reserve(1);
    (*s_Caminho).reserve(8);
    s_Atual = nullptr;
}

// With at most one trailer registered the answer is s_Atual whatever the distance, and it may be
// null. With more, the nearest bed within 15 wins, and s_Atual is the fallback when none is that
// close. Callers must therefore test both null and range themselves.
Ref<CarretinhaDoJet> CarretinhaDoJet::PertoDe(Vec3 ponto) {
    if ((*s_Todas).size() <= 1) return *s_Atual;
    Ref<CarretinhaDoJet> melhor;
    float perto = 15;
    for (const Ref<CarretinhaDoJet>& c : *s_Todas) {
        if (!c || !c->m_Quadro) continue;
        const float d = distance(c->m_Quadro->position(), ponto);
        if (d <= perto) {
            perto = d;
            melhor = c;
        }
    }
    return melhor ? melhor : *s_Atual;
}

// Only linear speed counts. Without a body the trailer is never considered parked, so whatever
// needs a standing trailer is refused.
bool CarretinhaDoJet::Parada() const {
    return m_Corpo && m_Corpo->velocity().length() < 0.6f;
}

bool CarretinhaDoJet::Engatada() const {
    return m_Avulsa && m_Avulsa->Engatada();
}

void CarretinhaDoJet::Soltar() {
    if (m_Avulsa) m_Avulsa->Soltar();
}

Vec3 CarretinhaDoJet::NoQuadro(Vec3 local) const {
    return m_Quadro->transformPoint(local);
}

Vec3 CarretinhaDoJet::DoQuadro(Vec3 mundo) const {
    return m_Quadro->inverseTransformPoint(mundo);
}

// Starts at the fold hinge and follows a direction kept in the leaf's own space, so the tip stays
// right however the ramp and the bed are turned.
Vec3 CarretinhaDoJet::PontaDaRampa(const Rampa& rampa) const {
    return rampa.Dobra->position() + rampa.Dobra->transformDirection(rampa.DirecaoDaPontaB) * k_Folha;
}

// Builds on the model CarretinhaAvulsa has ready and returns false, before altering that model,
// when it or a required part is absent. The bed and ramp poses found here become the rest poses
// and the source of every measurement, so nothing may turn them earlier. m_Montada is set near the
// end, and the physics and late-update steps do nothing until then.
bool CarretinhaDoJet::Montar() {
    m_Avulsa = get<KelsaReboque::CarretinhaAvulsa>();
    if (!m_Avulsa || !m_Avulsa->Pronta() || !m_Avulsa->Raiz()) {
        Log::warning("[Jet] a carretinha nao montou (CarretinhaAvulsa).");
        return false;
    }
    m_Raiz = m_Avulsa->Raiz();
    m_Corpo = m_Avulsa->Corpo();
    Transform& raiz = *m_Raiz;
    m_Cacamba = Achar(raiz, "Cacamba");
    const Ref<Transform> rampaD = Achar(raiz, "Rampa_D"), rampaE = Achar(raiz, "Rampa_E");
    const Ref<Transform> dobraD = Achar(raiz, "Rampa_D_Dobra"), dobraE = Achar(raiz, "Rampa_E_Dobra");
    const Ref<Transform> vagaD = Achar(raiz, "Vaga_Moto_D"), vagaE = Achar(raiz, "Vaga_Moto_E");
    const Ref<Transform> vagaJet = Achar(raiz, "Vaga_Jet");
    if (!m_Cacamba || !rampaD || !rampaE || !dobraD || !dobraE || !vagaD || !vagaE) {
        Log::warning("[Jet] o modelo da carretinha nao tem as pecas (Cacamba, Rampa_D/E, Vaga_Moto_D/E).");
        return false;
    }

    // Destroyed at once rather than later, so that the collider sweeps further down do not collect
    // it; the separate boxes below take its place.
    if (const Ref<Transform> caixa = raiz.find("Colisor da carretinha")) destroyNow(caixa->object());

    // This frame is a child of the bed, so it tilts with it, but it starts with the root's
    // rotation, whatever axes the model gave the bed. Its origin is the bed's pivot: negative z is
    // behind the pivot and positive z ahead of it.
    const Ref<SceneObject> quadro = SceneObject::create("Quadro da cacamba", m_Cacamba.get());
    quadro->transform()->setPose(m_Cacamba->position(), raiz.rotation());
    m_Quadro = quadro->transform();
    m_CacambaRest = m_Cacamba->localRotation();
    const Quat giroDoPai = m_Cacamba->parent() ? m_Cacamba->parent()->rotation() : Quat::identity();
    // The trailer's right axis in the space of the bed's parent, because the tilt is multiplied in
    // front of the bed's local rest rotation.
    m_EixoDaCacamba = giroDoPai.inverse() * raiz.right();
    {
        // Trial turn of 5 degrees about the pivot: if the ramp hinge goes down, positive angles
        // already lower the rear, otherwise the sign is flipped. A positive m_Inclinacao thus
        // means rear down for either layout of the model.
        const Vec3 pivo = m_Cacamba->position(), p = rampaD->position();
        const Vec3 girado = pivo + Quat::angleAxis(5, raiz.right()) * (p - pivo);
        m_SinalDaCacamba = girado.y < p.y ? 1.f : -1.f;
    }

    // The right ramp's hinge gives both the floor height and the rear edge of the bed.
    const Vec3 borda = DoQuadro(rampaD->position());
    m_PisoY = borda.y;
    m_TrasZ = borda.z;
    const Vec3 d = DoQuadro(vagaD->position()), e = DoQuadro(vagaE->position());
    m_Vagas[0] = Vaga{.Lado = "D", .X = d.x, .CalcoZ = d.z};
    m_Vagas[1] = Vaga{.Lado = "E", .X = e.x, .CalcoZ = e.z};
    m_FrenteZ = std::max(d.z, e.z) + 0.04f;
    const float largura = math::abs(d.x - e.x) + 0.4f;

    m_Colisores.clear();
    // The box is 0.06 thick and centred 0.03 under the floor, which puts its top exactly at
    // m_PisoY.
    Caixa("Piso da cacamba", m_Quadro.get(), {0, m_PisoY - 0.03f, (m_FrenteZ + m_TrasZ) / 2},
          {largura, 0.06f, m_FrenteZ - m_TrasZ});
    // Each chock is 0.08 deep and centred 0.04 behind CalcoZ, so its rear face lies 0.08 behind
    // CalcoZ. ParaNoCalco uses the same 0.08, so change both together.
    for (const Vaga& vaga : m_Vagas)
        Caixa("Calco " + vaga.Lado, m_Quadro.get(), {vaga.X, m_PisoY + 0.2f, vaga.CalcoZ - 0.04f},
              {0.34f, 0.4f, 0.08f});
    Caixa("Frente da cacamba", m_Quadro.get(), {0, m_PisoY + 0.12f, m_FrenteZ + 0.03f}, {largura, 0.24f, 0.06f});

    MontarRampa(m_Rampas[0], rampaD, dobraD);
    MontarRampa(m_Rampas[1], rampaE, dobraE);

    // Fenders only over a full set of wheels.
    std::vector<Vec3> direita, esquerda;
    for (const std::string_view nome : {"wheel_lf_dummy", "wheel_rf_dummy", "wheel_lb_dummy", "wheel_rb_dummy"})
        if (const Ref<Transform> dummy = Achar(raiz, nome)) {
            const Vec3 local = raiz.inverseTransformPoint(dummy->position());
            (local.x >= 0 ? direita : esquerda).push_back(local);
        }
    if (direita.size() + esquerda.size() == 4) {
        const auto paralama = [&](const std::vector<Vec3>& lado, std::string nome) {
            if (lado.empty()) return;
            Vec3 media;
            for (const Vec3& p : lado) media += p;
            media /= float(lado.size());
            // At 0.34 high and raised by 0.17, the box starts at the average wheel height and goes
            // up from there.
            Caixa(std::move(nome), m_Raiz.get(), media + Vec3(0, 0.17f, 0), {0.3f, 0.34f, 1.75f});
        };
        paralama(direita, "Paralama D");
        paralama(esquerda, "Paralama E");
    }

    if (const Ref<Transform> engate = Achar(raiz, "hookup")) {
        const Vec3 v = raiz.inverseTransformPoint(engate->position());
        const float c = raiz.inverseTransformPoint(NoQuadro({0, m_PisoY, m_FrenteZ})).z;
        const float b = v.z - 0.15f;
        // Spans from the front of the bed to 0.15 short of the hitch; when 0.2 or less remains
        // between them no box is made.
        if (b > c + 0.2f) Caixa("Lanca", m_Raiz.get(), {0, v.y + 0.02f, (b + c) / 2}, {0.45f, 0.1f, b - c});
    }

    // The jet is off: none of it may stay, not even its model.
    if (const Ref<Transform> noDoJet = Achar(raiz, "JetSki")) {
        if (!KelsaBoot::ProximaAtualizacao::JetSki) {
            noDoJet->setParent(nullptr);
            destroyNow(noDoJet->object());
        } else if (vagaJet) {
            m_Jet = JetSki::Criar(noDoJet, this);
            if (m_Jet) {
                // The jet's pose right after creation becomes its bay pose. It is kept relative to
                // the frame so that JetNaVaga can restore it on a bed that has since moved or
                // tilted.
                m_JetLocalPos = DoQuadro(m_Jet->transform()->position());
                m_JetLocalRot = m_Quadro->rotation().inverse() * m_Jet->transform()->rotation();
                NaoBaterNoJet();
            }
        }
    }

    MontarDetalhe();

    const Ref<RigidBody> corpoDaCacamba = m_Cacamba->object()->add<RigidBody>();
    // Kinematic and without gravity, the bed takes its angle from onPhysicsStep alone.
    corpoDaCacamba->setKinematic(true);
    corpoDaCacamba->setUsesGravity(false);
    corpoDaCacamba->setInterpolated(false);

    // Must follow the last call to Caixa and MontarRampa, as it pairs up only the colliders that
    // exist at this point.
    MontarColisoes();
    if (const int bloqueio = Layers::find("BikeBlocker"); bloqueio >= 0)
        m_Corpo->setExcludedLayers(m_Corpo->excludedLayers() | Layers::bit(bloqueio));

    m_Som = m_Raiz->object()->add<SoundSource>();
    m_Som->setSpatialBlend(1);
    m_Som->setMinDistance(3);
    m_Som->setMaxDistance(40);
    m_Som->setPlaysOnEnable(false);

    m_Abertura = 0;
    m_Aberta = false;
    // Forced, so that the folded pose is applied even though the opening may equal the last one
    // posed.
    PosarRampas(true);
    AtualizarMassa();
    m_Montada = true;
    AplicarBalanco();
    s_Atual = Ref<CarretinhaDoJet>(this);
    // Building again must not list the same trailer twice.
    if (std::ranges::find(*s_Todas, *s_Atual) == (*s_Todas).end()) (*s_Todas).push_back(*s_Atual);
    return true;
}

// Registers the box in m_Colisores, which is handed to Congelar when a bike is taken. A solid
// added to the bed without going through that list would be left out of it.
Ref<BoxCollider> CarretinhaDoJet::Caixa(std::string nome, Transform* pai, Vec3 centro, Vec3 tamanho) {
    const Ref<SceneObject> objeto = SceneObject::create(std::move(nome), pai);
    objeto->setLayer(0);
    objeto->transform()->setLocalPose(centro, Quat::identity());
    const Ref<BoxCollider> caixa = objeto->add<BoxCollider>();
    caixa->setSize(tamanho);
    m_Colisores.push_back(caixa);
    return caixa;
}

// Expects both leaves laid out straight behind the bed, since that pose is stored as angle zero
// and the leaf boxes are placed for it. Each hinge axis is kept in its leaf's parent space, where
// PosarRampas applies the turn.
void CarretinhaDoJet::MontarRampa(Rampa& rampa, Ref<Transform> a, Ref<Transform> dobra) {
    rampa.A = a;
    rampa.Dobra = dobra;
    rampa.RestA = a->localRotation();
    rampa.RestDobra = dobra->localRotation();
    const auto noPai = [&](const Transform& folha) {
        const Quat giro = folha.parent() ? folha.parent()->rotation() : Quat::identity();
        return giro.inverse() * m_Quadro->right();
    };
    rampa.EixoA = noPai(*a);
    rampa.EixoB = noPai(*dobra);
    rampa.DirecaoDaPontaB = dobra->inverseTransformDirection(-m_Quadro->forward());
    const Vec3 b = dobra->position(), pivo = a->position();
    // Same trial as for the bed, with 10 degrees about the ramp hinge: a positive angle must lower
    // the fold.
    rampa.Sinal = (pivo + Quat::angleAxis(10, m_Quadro->right()) * (b - pivo)).y < b.y ? 1.f : -1.f;

    const float x = DoQuadro(a->position()).x;
    const Quat giro = m_Quadro->rotation();
    // The two centres, 0.375 and 1.125 behind the rear edge, lay two leaves of 0.75 end to end.
    for (const auto& [nome, folha, z] : {std::tuple{"Colisor da folha A", a, m_TrasZ - 0.375f},
                                         std::tuple{"Colisor da folha B", dobra, m_TrasZ - 1.125f}}) {
        const Ref<SceneObject> objeto = SceneObject::create(nome, folha.get());
        objeto->setLayer(0);
        // Posed in world space with the frame's rotation, so the leaf's own axes do not matter; as
        // a child, the box then follows its leaf.
        objeto->transform()->setPose(NoQuadro({x, m_PisoY - 0.02f, z}), giro);
        const Ref<BoxCollider> caixa = objeto->add<BoxCollider>();
        caixa->setSize({0.34f, 0.04f, k_Folha});
        m_Colisores.push_back(caixa);
    }
}

// Sorts the renderers into a near level with the detailed chassis, bed and small parts, and a far
// level with the simple chassis and the same small parts. The jet is left out because it can leave
// the trailer.
void CarretinhaDoJet::MontarDetalhe() {
    Ref<Renderer> baixo;
    std::vector<Ref<Renderer>> detalhado, simples;
    const Transform* jet = m_Jet ? m_Jet->transform() : nullptr;
    for (const Ref<Renderer>& r : m_Raiz->getAllInChildren<Renderer>(Inactive::Include)) {
        const Transform* t = r->transform();
        if (jet && (t == jet || t->isChildOf(jet))) continue;
        const std::string_view nome = r->object()->name();
        // Tested before the enabled check below, so the simple chassis is found even when the
        // model has it switched off.
        if (nome == "ChassiLOD1") {
            if (!baixo) baixo = r;
            continue;
        }
        if (!r->enabled() || !r->object()->activeInHierarchy()) continue;
        const bool pequena = ComecaCom(nome, "roda_") || ComecaCom(nome, "Rampa_") || ComecaCom(nome, "Calco_") ||
                             r->getInParent<KelsaRodas::RodaModular>();
        if (nome == "Chassi" || nome == "CacambaMalha" || pequena) detalhado.push_back(r);
        if (pequena) simples.push_back(r);
    }
    if (!baixo) return;
    if (detalhado.empty()) {
        baixo->setEnabled(false);
        return;
    }
    simples.push_back(baixo);
    const Ref<LodGroup> grupo = m_Raiz->object()->add<LodGroup>();
    grupo->setLevels({{0.07f, std::move(detalhado)}, {0.008f, std::move(simples)}});
    grupo->measure();
}

// Bed and chassis solids would otherwise collide as the bed tilts into the chassis, so each pair
// is switched off. The chassis list is kept, because Vigiar needs it to let bikes past those same
// solids.
void CarretinhaDoJet::MontarColisoes() {
    const Transform* jet = m_Jet ? m_Jet->transform() : nullptr;
    std::vector<Ref<Collider>> daCacamba, doCorpo;
    for (const Ref<Collider>& c : m_Raiz->getAllInChildren<Collider>(Inactive::Include)) {
        const Transform* t = c->transform();
        if (c->isTrigger() || (jet && (t == jet || t->isChildOf(jet)))) continue;
        (t == m_Cacamba.get() || t->isChildOf(m_Cacamba.get()) ? daCacamba : doCorpo).push_back(c);
    }
    for (const Ref<Collider>& a : daCacamba)
        for (const Ref<Collider>& b : doCorpo) Physics::setIgnored(a.get(), b.get(), true);
    m_ColisoresDoCorpo = doCorpo;
}

void CarretinhaDoJet::NaoBaterNoJet() {
    if (!m_Jet) return;
    const Transform* jet = m_Jet->transform();
    std::vector<Ref<Collider>> meus, deles;
    for (const Ref<Collider>& c : m_Raiz->getAllInChildren<Collider>(Inactive::Include)) {
        if (!Solido(*c)) continue;
        const Transform* t = c->transform();
        (t == jet || t->isChildOf(jet) ? deles : meus).push_back(c);
    }
    // Also searches from the jet itself, which covers a jet parented outside the trailer, where
    // the sweep above finds none of its colliders.
    for (const Ref<Collider>& c : jet->getAllInChildren<Collider>(Inactive::Include))
        if (Solido(*c) && std::ranges::find(deles, c) == deles.end()) deles.push_back(c);
    for (const Ref<Collider>& a : meus)
        for (const Ref<Collider>& b : deles) Physics::setIgnored(a.get(), b.get(), true);
}

// Damping without a spring: the joint resists turning about its Y and Z axes but does not pull
// back to centre. A negative setting is treated as zero.
void CarretinhaDoJet::AplicarBalanco() {
    const Ref<Joint> junta = m_Avulsa ? m_Avulsa->Junta() : nullptr;
    if (!junta) return;
    const JointDrive balanco{.spring = 0, .damper = std::max(*AmortecedorDoBalanco, 0.f)};
    junta->setDrive(JointAxis::AboutY, balanco);
    junta->setDrive(JointAxis::AboutZ, balanco);
}

// Summed from scratch, so repeated calls cannot drift. Call it after a bay or the jet's state has
// changed, not before, as both are read here.
void CarretinhaDoJet::AtualizarMassa() {
    if (!m_Corpo) return;
    float massa = KelsaBoot::ProximaAtualizacao::JetSki ? k_MassaVazia : k_MassaVaziaSemJet;
    massa += k_MassaDaMoto * float(MotosPresas());
    if (m_Jet && m_Jet->Estado() == JetSki::Fase::NaCarretinha) massa += k_MassaDoJet;
    m_Corpo->setMass(massa);
}

// The jet's state must already be NaCarretinha on entry: otherwise ColisoresDoJet gives an empty
// list, the held bikes are not told to ignore the jet, and its mass is not added.
void CarretinhaDoJet::JetNaVaga() {
    if (!m_Jet || !m_Quadro) return;
    m_Jet->transform()->setParent(m_Quadro, Keep::World);
    m_Jet->transform()->setLocalPose(m_JetLocalPos, m_JetLocalRot);
    NaoBaterNoJet();
    std::vector<Ref<Collider>> doJet;
    ColisoresDoJet(doJet);
    for (Vaga& vaga : m_Vagas)
        if (vaga.Moto) vaga.Moto->IgnorarColisoes(doJet);
    AtualizarMassa();
}

void CarretinhaDoJet::JetSaiu() {
    AtualizarMassa();
}

void CarretinhaDoJet::PoseDaVagaDoJet(Vec3& posicao, Quat& rotacao) const {
    posicao = m_Quadro ? NoQuadro(m_JetLocalPos) : Vec3();
    rotacao = m_Quadro ? m_Quadro->rotation() * m_JetLocalRot : m_JetLocalRot;
}

bool CarretinhaDoJet::ChaoEmbaixo(Vec3 ponto, float& altura) {
    altura = ponto.y - 1;
    const int n =
        Physics::raycastAll(ponto + Vec3(0, 1.5f, 0), Vec3::down(), *s_Toques, 6, AguaDoMar::Solido, Triggers::Ignore);
    float perto = math::kInfinity;
    bool achou = false;
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = (*s_Toques)[i];
        // Anything with a rigid body is skipped, so the trailer, cars and bikes do not pass for
        // ground. The nearest hit is searched for because the order of the results is not relied
        // on.
        if (toque.body || toque.distance >= perto) continue;
        perto = toque.distance;
        altura = toque.point.y;
        achou = true;
    }
    return achou;
}

// Distance on the bed's plane to a rectangle 1.5 wide to each side, and zero inside it; height is
// ignored. A point 2 to the side and 1 behind the rear edge gives dx 0.5 and dz 1, about 1.12. An
// unbuilt trailer answers with the largest float, so it loses any nearest test.
float CarretinhaDoJet::DistanciaDaTraseira(Vec3 ponto) const {
    if (!m_Montada || !m_Quadro) return math::kMaxFloat;
    const Vec3 q = DoQuadro(ponto);
    const float dz = q.z < m_TrasZ ? m_TrasZ - q.z : q.z > m_FrenteZ ? q.z - m_FrenteZ : 0;
    const float dx = std::max(math::abs(q.x) - 1.5f, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

float CarretinhaDoJet::DistanciaDaCarretinha(Vec3 ponto) const {
    if (!m_Montada || !m_Quadro) return math::kMaxFloat;
    const Vec3 q = DoQuadro(ponto);
    // Reaches 1.2 past the bed's front; the sideways offset below is taken from the trailer's
    // root, not from the tilting frame.
    const float frente = m_FrenteZ + 1.2f;
    const float dz = q.z < m_TrasZ ? m_TrasZ - q.z : q.z > frente ? q.z - frente : 0;
    const float dx = std::max(math::abs(m_Raiz->inverseTransformPoint(ponto).x) - 1.35f, 0.f);
    return std::sqrt(dx * dx + dz * dz);
}

// Picks the bay nearest in x, even for a point outside both, so callers check the sideways range
// themselves.
float CarretinhaDoJet::CalcoDaCanaleta(float x) const {
    if (!m_Montada) return m_FrenteZ;
    const float d0 = math::abs(m_Vagas[0].X - x), d1 = math::abs(m_Vagas[1].X - x);
    return d0 < d1 ? m_Vagas[0].CalcoZ : m_Vagas[1].CalcoZ;
}

// Ramps

std::optional<std::string_view> CarretinhaDoJet::PorQueNaoMexeNaRampa() const {
    // An empty text still means refused, only with nothing to show. Just nullopt lets the ramp
    // move.
    if (!m_Montada) return "";
    if (!Parada()) return "PARE A CARRETINHA PARA MEXER NA RAMPA.";
    if (TirandoMoto()) return "ESPERE A MOTO DESCER.";
    if (SubindoMoto()) return "ESPERE A MOTO SUBIR.";
    if (m_Jet && (m_Jet->Estado() == JetSki::Fase::Soltando || m_Jet->Estado() == JetSki::Fase::Prendendo))
        return "ESPERE O JET.";
    return std::nullopt;
}

void CarretinhaDoJet::AlternarRampa() {
    if (PorQueNaoMexeNaRampa()) return;
    m_Aberta = !m_Aberta;
    // Measured once per opening and then held, because the bed's own tilt changes the heights
    // being measured.
    if (m_Aberta) m_InclinacaoDeAbrir = InclinacaoAteOChao();
    TocarSom(Clipe(0), 0.8f);
}

// Finds the tilt that brings the bed's rear edge down to 0.04 above the ground, using the lower of
// the two sides. With 0.44 of height and the edge 2 behind the pivot, g is 0.40 and asin(0.40 / 2)
// gives about 11.5 degrees, before the cap. If either side finds no ground the answer is 8.
float CarretinhaDoJet::InclinacaoAteOChao() const {
    float alturas[2];
    for (int i = 0; i < 2; ++i) {
        const Vec3 p = NoQuadro({m_Vagas[i].X, m_PisoY - 0.06f, m_TrasZ});
        float chao;
        if (!ChaoEmbaixo(p, chao)) return 8;
        alturas[i] = p.y - chao;
    }
    const float g = std::min(alturas[0], alturas[1]) - 0.04f;
    if (g <= 0 || math::abs(m_TrasZ) < 0.5f) return 0;
    return math::clamp(math::asinDeg(math::clamp(g / math::abs(m_TrasZ), 0.f, 1.f)), 0.f, k_InclinacaoMaxima);
}

Asset<SoundClip> CarretinhaDoJet::Clipe(int qual) const {
    const Asset<ReceitaDoJet> receita = ProdutoDoJet::Receita();
    if (!receita) return {};
    return qual == 0 ? receita->Rampa : qual == 1 ? receita->Basculante : receita->Guincho;
}

void CarretinhaDoJet::TocarSom(const Asset<SoundClip>& clipe, float volume) {
    if (!clipe || !m_Som) return;
    m_Som->playOnce(clipe, volume * KelsaSom::Som::Fator(KelsaSom::CategoriaDeSom::Efeitos));
}

// The order counts: the body is held first, the ramp's opening and the bikes' weight then decide
// the tilt, and the ramps are posed last because they measure the ground from the tilted frame.
void CarretinhaDoJet::onPhysicsStep() {
    if (!m_Montada || !m_Quadro) return;
    const float dt = Time::physicsStep();
    Segurar();

    const float antes = m_Abertura;
    m_Abertura = math::moveTowards(m_Abertura, m_Aberta ? 1.f : 0.f, dt / k_TempoDaRampa);
    // Sounds only on the step that reaches fully open or fully closed.
    if ((m_Abertura >= 1 && antes < 1) || (m_Abertura <= 0 && antes > 0)) TocarSom(Clipe(0), 1);

    const bool f = OlharAsMotos();
    // A bike ahead of the pivot brings the bed back level even with the ramp open. Without one,
    // the bed goes down once the ramp is past 55 percent, or as soon as DeitarParaOJet asks for
    // it.
    const float alvo = !f && ((m_Aberta && m_Abertura > 0.55f) || DeitarParaOJet) ? m_InclinacaoDeAbrir : 0.f;

    float& i = m_Inclinacao;
    float& v = m_VelDaInclinacao;
    if (alvo < i - 0.01f) {
        // Returning level, the bed gains 25 degrees per second each second up to 10.5; under a
        // bike's weight it gains 90, up to 60.
        v = std::max(v - (f ? 90.f : 25.f) * dt, f ? -60.f : -10.5f);
        i += dt * v;
        if (i <= alvo) {
            i = alvo;
            if (f) {
                if (v < -20) TocarSom(Clipe(1), 1);
                // Rebounds with 12 percent of the speed: arriving at -60 sends it back at 7.2, and
                // the following steps pull it down again.
                v = -0.12f * v;
            } else {
                v = 0;
            }
        }
    } else if (alvo > i + 0.01f) {
        v = 0;
        i = math::moveTowards(i, alvo, k_DeitarPorSegundo * dt);
    } else if (math::abs(v) > 0.01f) {
        // Reached with the angle already within 0.01 of its target but some rebound speed left,
        // which is played out here until it lands.
        i += dt * v;
        v -= 90 * dt;
        if (i <= alvo) {
            i = alvo;
            v = 0;
        }
    }
    // The negated equality also lets a pose through when the last value is not a number.
    if (!(i == m_InclinacaoPosta)) {
        m_Cacamba->setLocalRotation(Quat::angleAxis(i * m_SinalDaCacamba, m_EixoDaCacamba) * m_CacambaRest);
        m_InclinacaoPosta = i;
    }
    PosarRampas(false);
}

// Freezes an unhitched trailer while its ramp is open or moving, a bike is held or close by, or
// the jet needs the bed down. A hitched trailer is not held, and hitching one gives its earlier
// constraints back.
void CarretinhaDoJet::Segurar() {
    if (!m_Corpo || !m_Avulsa) return;
    const bool segurar = !m_Avulsa->Engatada() && (m_Aberta || m_Abertura > 0.001f || MotosPresas() > 0 ||
                                                   !m_SemBaterNoCorpo.empty() || DeitarParaOJet);
    if (segurar && !m_Firme) {
        // Waits until it moves slower than 0.5 and turns slower than 0.2, trying again each step,
        // so a rolling trailer is not stopped dead.
        if (m_Corpo->velocity().lengthSquared() > 0.25f || m_Corpo->angularVelocity().lengthSquared() > 0.04f) return;
        // Saved on the way in only; the m_Firme flag keeps a later step from storing the full
        // freeze as the state to restore.
        m_RestricoesSolta = m_Corpo->frozen();
        m_Corpo->setVelocity(Vec3());
        m_Corpo->setAngularVelocity(Vec3());
        m_Corpo->setFrozen(Freeze::All);
        m_Firme = true;
    } else if (!segurar && m_Firme) {
        m_Corpo->setFrozen(m_RestricoesSolta);
        m_Firme = false;
    }
}

void CarretinhaDoJet::PosarRampas(bool forcar) {
    const Vec3 ondeQuadro = m_Quadro->position();
    const Quat giroQuadro = m_Quadro->rotation();
    if (!forcar) {
        const bool mexeu =
            distance(ondeQuadro, m_QuadroDasRampas) > 0.0001f || angle(giroQuadro, m_GiroDasRampas) > 0.01f;
        // A closed ramp is not posed again when the trailer moves, while an open one is, as the
        // ground under it may have changed.
        if (m_Abertura == m_AberturaPosta && !(m_Abertura > 0.01f && mexeu)) return;
    }
    m_AberturaPosta = m_Abertura;
    m_QuadroDasRampas = ondeQuadro;
    m_GiroDasRampas = giroQuadro;
    const float p = math::asinDeg(math::clamp(m_Quadro->forward().y, -1.f, 1.f));
    const float g = math::smooth01(m_Abertura);
    // Leaf B stays folded at 178 degrees until the opening passes 0.1 and lies straight from 0.85
    // on, before leaf A has finished coming down.
    const float b = 178 - 178 * math::smooth01((m_Abertura - 0.1f) / 0.75f);
    for (Rampa& rampa : m_Rampas) {
        if (!rampa.A || !rampa.Dobra) continue;
        float a = 0;
        if (m_Abertura > 0.01f) {
            Vec3 dir = (-m_Quadro->forward()).flat();
            dir = dir.lengthSquared() > 0 ? dir.normalized() : -m_Raiz->forward();
            float chao;
            const float s =
                ChaoEmbaixo(rampa.A->position() + dir * 1.3875f, chao) ? (rampa.A->position().y - chao) / 1.5f : 0.2f;
            // The drop is taken over 1.5, the length of both leaves, and the bed's own pitch is
            // removed because leaf A turns relative to the bed. A hinge 0.45 above the ground
            // gives 0.3, about 17.5 degrees; with the bed pitched 8 degrees, about 9.5 remain.
            a = math::clamp(math::asinDeg(math::clamp(s, -0.2f, 0.95f)) - p, -20.f, 70.f);
        }
        // Goes from -90, standing upright, at g = 0 to the measured ground angle at g = 1.
        rampa.AnguloA = g * (a + 90) - 90;
        rampa.AnguloB = b;
        rampa.A->setLocalRotation(Quat::angleAxis(rampa.AnguloA * rampa.Sinal, rampa.EixoA) * rampa.RestA);
        rampa.Dobra->setLocalRotation(Quat::angleAxis(rampa.Sinal * rampa.AnguloB, rampa.EixoB) * rampa.RestDobra);
    }
}

void CarretinhaDoJet::onDestroy() {
    const Ref<CarretinhaDoJet> eu(this);
    std::erase(*s_Todas, eu);
    // Hands the current role to the last trailer still registered, so PertoDe does not return the
    // destroyed one.
    if (*s_Atual == eu) s_Atual = (*s_Todas).empty() ? Ref<CarretinhaDoJet>() : (*s_Todas).back();
    for (Vaga& vaga : m_Vagas) {
        if (!vaga.Moto) continue;
        // An exception from one bike must neither leave the destructor step nor keep the other bay
        // from being released.
        try {
            vaga.Moto->Soltar();
        } catch (...) {
        }
        vaga.Moto.reset();
    }
}

} // namespace KelsaJet
