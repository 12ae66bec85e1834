// Log lines and refusal texts are the trailer's own, never shown to the player as they stand.

#include "game/vehicles/jet/CarretinhaAvulsa.h"

#include "engine/core/Text.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/boot/sound/Som.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/trailer/Vekt_TrailerAttacher.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/vehicles/jet/ReboqueControle.h"
#include "game/workshop/car/rodas/RodaModular.h"

namespace KelsaReboque {
namespace {

constexpr std::string_view k_NaoMontada = "a carretinha nao foi montada (veja o aviso [Reboque] do inicio do Play)";
constexpr std::string_view k_JaEngatada = "a carretinha ja esta engatada";
constexpr std::string_view k_SemCarro = "nao ha carro para engatar";
constexpr std::string_view k_SemCorpo = "o carro nao tem corpo rigido";
constexpr std::string_view k_Espera = "o Vkt ainda esta na espera de 1 s depois de soltar ou de comecar o Play";

/// The car camera's framing of car and trailer, from their middle, in metres. Its focus on both bodies' boxes stands
/// some 15 m back and 3.6 m up, where the pair is a twentieth of the screen; from here it is whole, loaded or not,
/// with the trailer's tail clear of the screen's lower edge.
constexpr float k_DistanciaDaCamera = 11.5f;
constexpr float k_AlturaDaCamera = 2.6f;

/// Depth first among the descendants, inactive ones too, the root itself left out.
Ref<Transform> Achar(const Transform& raiz, std::string_view nome) {
    for (Transform* filho : raiz.children()) {
        if (text::equalsIgnoreCase(filho->name(), nome)) return filho;
        if (const Ref<Transform> achado = Achar(*filho, nome)) return achado;
    }
    return nullptr;
}

// A renderer without a mesh counts as none, so callers may read mesh() from what they get.
Ref<MeshRenderer> MalhaDe(const Transform& objeto) {
    const Ref<MeshRenderer> malha = objeto.get<MeshRenderer>();
    return malha && malha->mesh() ? malha : nullptr;
}

/// The first mesh holder below `dummy`, the dummy's own left out.
Ref<Transform> MalhaAbaixo(const Transform& dummy) {
    for (Transform* filho : dummy.children()) {
        if (MalhaDe(*filho)) return filho;
        if (const Ref<Transform> achado = MalhaAbaixo(*filho)) return achado;
    }
    return nullptr;
}

// Layers::find gives a negative number for a name the project lacks; the object then keeps the
// layer passed in.
int CamadaSeExistir(std::string_view nome, int senao) {
    const int camada = Layers::find(nome);
    return camada >= 0 ? camada : senao;
}

bool Valido(const Collider& colisor) {
    return !colisor.isTrigger() && colisor.enabled() && colisor.object()->activeInHierarchy();
}

// Replaces the contents of `colisores`, then drops triggers and whatever is disabled or inactive,
// as those do not take part in ignored pairs.
void Valido(const Transform& raiz, std::vector<Ref<Collider>>& colisores) {
    std::erase_if(colisores = raiz.getAllInChildren<Collider>(Inactive::Include),
                  [](const Ref<Collider>& colisor) { return !colisor || !Valido(*colisor); });
}

} // namespace

// The enabled trailers, kept by onEnable and onDisable.
Static<std::vector<Ref<CarretinhaAvulsa>>> CarretinhaAvulsa::s_Todas;

const std::vector<Ref<CarretinhaAvulsa>>& CarretinhaAvulsa::Todas() {
    return *s_Todas;
}

// Read from the joint each time and not from a flag, so a hitch undone by other code is seen at
// once.
bool CarretinhaAvulsa::Engatada() const {
    const Ref<Joint> junta = Junta();
    return junta && junta->connectedBody();
}

Ref<Vekt_CarController> CarretinhaAvulsa::CarroQuePuxa() const {
    return Engatada() ? m_Reboque->carController : nullptr;
}

Vec3 CarretinhaAvulsa::PontoDoEngate() const {
    return m_Hookup ? m_Hookup->position() : transform()->position();
}

std::string CarretinhaAvulsa::Nome() const {
    // The root carries the original name, as Montar renames the model with "_modelo".
    return m_Raiz ? m_Raiz->name() : object()->name();
}

Ref<Joint> CarretinhaAvulsa::Junta() const {
    return m_Reboque ? m_Reboque->Joint() : nullptr;
}

// A failure while building is logged and leaves m_Pronta false, which Engatar, onPhysicsStep and
// onLateUpdate check. The control is ensured either way.
void CarretinhaAvulsa::onCreate() {
    try {
        Montar();
    } catch (...) {
        Log::exception(fmt::format("[Reboque] montando '{}'", object()->name()));
    }
    ReboqueControle::Garantir();
}

void CarretinhaAvulsa::onEnable() {
    const Ref<CarretinhaAvulsa> eu(this);
    if (std::ranges::find(*s_Todas, eu) == (*s_Todas).end()) (*s_Todas).push_back(eu);
}

void CarretinhaAvulsa::onDisable() {
    std::erase(*s_Todas, Ref<CarretinhaAvulsa>(this));
}

// Turns a bare model into a trailer that can be towed: it finds the hitch and wheels, puts a new
// root with the body above the model, then adds wheel colliders, boxes, joint and controller.
// Without a hitch or a wheel it returns before changing the scene. This component stays on the
// model, so from here on transform() is a child of m_Raiz.
void CarretinhaAvulsa::Montar() {
    const Ref<Transform> modelo = transform();
    const std::string nome = object()->name();
    m_Hookup = Achar(*modelo, m_NomeDoEngate);
    if (!m_Hookup) {
        Log::warning("[Reboque] '{}' nao tem o no '{}': nao da para engatar.", nome, m_NomeDoEngate);
        return;
    }

    // A dummy counts in the first pass only with a wheel mesh; without any, every dummy found is a bare wheel.
    std::vector<Achada> achadas;
    for (const std::string_view dummyNome : k_Dummies) {
        const Ref<Transform> dummy = Achar(*modelo, dummyNome);
        if (!dummy) continue;
        Ref<Transform> malha;
        // A modular wheel is taken before a plain mesh, and its own object is the one that will
        // turn.
        if (const Ref<KelsaRodas::RodaModular> modular =
                dummy->getInChildren<KelsaRodas::RodaModular>(Inactive::Include))
            malha = modular->transform();
        else
            malha = MalhaAbaixo(*dummy);
        if (malha) achadas.push_back({dummy, malha});
    }
    if (achadas.empty())
        for (const std::string_view dummyNome : k_Dummies)
            if (const Ref<Transform> dummy = Achar(*modelo, dummyNome)) achadas.push_back({dummy, nullptr});
    if (achadas.empty()) {
        Log::warning("[Reboque] '{}' nao tem dummies de roda (wheel_*_dummy).", nome);
        return;
    }

    std::vector<Vec3> centros;
    Vec3 media;
    for (const Achada& achada : achadas) {
        const Ref<Transform> onde = achada.Malha ? achada.Malha : achada.Dummy;
        const Ref<MeshRenderer> malha = MalhaDe(*onde);
        // The middle of the mesh is used, since a wheel's pivot may lie away from its centre.
        // Without a mesh the object's position has to do.
        centros.push_back(malha ? onde->transformPoint(malha->mesh()->bounds().center) : onde->position());
        media += centros.back();
    }
    media /= float(centros.size());

    // The root must face the hitch whichever way the model was made. A hitch less than 0.1 m from
    // the wheels' middle on the ground plane gives no usable direction, so the model's own forward
    // is taken.
    Vec3 rumo = (m_Hookup->position() - media).flat();
    if (rumo.lengthSquared() < 0.01f) rumo = modelo->forward().flat();
    rumo = rumo.normalized();

    const Ref<Transform> paiDoModelo = modelo->parent();
    const Ref<SceneObject> raiz = SceneObject::create(nome, paiDoModelo ? paiDoModelo.get() : nullptr);
    raiz->transform()->setPose(modelo->position(), rumo == Vec3() ? Quat::identity() : Quat::look(rumo, Vec3::up()));
    // Keeping the world pose leaves the model where it stood while the root, turned towards the
    // hitch, takes its place in the scene.
    modelo->setParent(raiz->transform(), Keep::World);
    object()->setName(nome + "_modelo");
    m_Raiz = raiz->transform();
    raiz->setLayer(CamadaSeExistir("Vekt_Vehicle", raiz->layer()));
    const Quat giro = m_Raiz->rotation();

    for (const Ref<Renderer>& renderer : modelo->getAllInChildren<Renderer>(Inactive::Include)) {
        // Done before LimitesDoCorpo, which skips disabled renderers, so these parts do not
        // stretch the body's box.
        if (text::containsAnyIgnoreCase(renderer->object()->name(), {"_dam", "_vlo"})) renderer->setEnabled(false);
    }

    m_Corpo = raiz->add<RigidBody>();
    m_Corpo->setMass(std::max(m_Massa, 50.f));
    m_Corpo->setLinearDamping(0.025f);
    m_Corpo->setAngularDamping(0.5f);
    m_Corpo->setInterpolated(true);

    const float curso = math::clamp(m_Curso, 0.05f, 0.5f);
    // Each wheel's share of the weight is divided by half the travel, so the springs hold the
    // trailer near mid travel. With 400 kg, two wheels and 0.2 m of travel, each bears 1962 N over
    // 0.1 m, which gives 19620 N/m and a damper of 1962. The floor of 8000 keeps a light trailer
    // from getting springs that are too soft.
    const float mola = std::max(m_Corpo->mass() * 9.81f / float(achadas.size()) / (curso * 0.5f), 8000.f);
    const float amortecedor = mola * 0.1f;

    m_Rodas.clear();
    float somaY = 0, somaZ = 0;
    float maisBaixo = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < achadas.size(); ++i) {
        const Achada& achada = achadas[i];
        const float raio = achada.Malha ? RaioDaRoda(*achada.Malha) : 0.35f;
        const Ref<SceneObject> roda = SceneObject::create("Roda " + achada.Dummy->name(), raiz.get());
        roda->setLayer(CamadaSeExistir("Vekt_WheelCollider", roda->layer()));
        // Raised by half the travel, so that at the target position of 0.5 the wheel rests where
        // the model has it.
        roda->transform()->setPose(centros[i] + m_Raiz->up() * (curso * 0.5f), giro);
        const Ref<WheelCollider> colisor = roda->add<WheelCollider>();
        colisor->setRadius(raio);
        colisor->setTravel(curso);
        colisor->setMass(20);
        colisor->setSuspension({.spring = mola, .damper = amortecedor, .targetPosition = 0.5f});

        Roda registro{.Colisor = colisor};
        if (achada.Malha) {
            registro.Malha = achada.Malha;
            // Rotation and offset are kept in the root's frame, as onLateUpdate rebuilds the
            // mesh's pose from them whatever way the trailer has turned.
            registro.Rotacao = giro.inverse() * achada.Malha->rotation();
            registro.Deslocamento = giro.inverse() * (achada.Malha->position() - centros[i]);
            if (const Ref<KelsaRodas::RodaModular> modular = achada.Malha->get<KelsaRodas::RodaModular>())
                modular->LigarAoColisor(colisor);
        }
        m_Rodas.push_back(registro);

        const Vec3 local = m_Raiz->inverseTransformPoint(centros[i]);
        somaY += local.y;
        somaZ += local.z;
        // The lowest point of the wheels stands for the ground, and the support leg is measured
        // from it.
        maisBaixo = std::min(maisBaixo, local.y - raio);
    }

    const Vec3 h = m_Raiz->inverseTransformPoint(m_Hookup->position());
    const float ya = somaY / float(achadas.size()), za = somaZ / float(achadas.size());

    // Its box rests on the axles, unless the bed lies too low for that.
    const auto ehRoda = [&](const Transform& t) {
        return std::ranges::any_of(achadas,
                                   [&](const Achada& a) { return &t == a.Dummy.get() || t.isChildOf(a.Dummy.get()); });
    };
    if (const std::optional<Bounds> caixa = LimitesDoCorpo(*modelo, ehRoda);
        caixa && caixa->size().lengthSquared() > 0.01f) {
        const float topo = caixa->max().y;
        // With a box from 0.2 to 1.0 and axles at 0.35, the collider spans 0.35 to 1.0. With a top
        // of only 0.4 that would leave 0.05, under the 0.1 limit, so it spans 0.2 to 0.4.
        float piso = std::max(caixa->min().y, ya);
        if (topo - piso < 0.1f) piso = caixa->min().y;
        const Ref<SceneObject> corpo = SceneObject::create("Colisor da carretinha", raiz.get());
        corpo->setLayer(raiz->layer());
        const Ref<BoxCollider> box = corpo->add<BoxCollider>();
        box->setCenter({caixa->center.x, (piso + topo) * 0.5f, caixa->center.z});
        box->setSize({caixa->size().x, topo - piso, caixa->size().z});
    }

    Ref<SceneObject> apoio;
    // The leg holds up the front while no car does. With the hitch at 0.45 above the ground it is
    // 0.42 tall and spans 0.01 to 0.43, clear of both ground and hitch. At 0.08 m or less there is
    // no leg, and the controller gets null.
    const float perna = h.y - 0.03f - maisBaixo;
    if (perna > 0.08f) {
        apoio = SceneObject::create("Apoio da carretinha", raiz.get());
        apoio->setLayer(raiz->layer());
        const Ref<BoxCollider> box = apoio->add<BoxCollider>();
        box->setCenter({h.x, maisBaixo + perna * 0.5f + 0.01f, h.z - 0.15f});
        box->setSize({0.2f, perna, 0.2f});
    }

    const Ref<SceneObject> com = SceneObject::create("COM", raiz.get());
    // Low, 0.15 m above the axles, to resist tipping over, and 12% of the way to the hitch, so
    // that some weight rests on it and the nose does not lift. With the hitch 3 m ahead that is
    // 0.36 m.
    const Vec3 centroDeMassa{0, ya + 0.15f, za + (h.z - za) * 0.12f};
    com->transform()->setLocalPosition(centroDeMassa);
    m_Corpo->setCenterOfMass(centroDeMassa);

    const Ref<SceneObject> ponto = SceneObject::create("Ponto do engate", raiz.get());
    ponto->transform()->setLocalPosition(h);

    const Ref<Joint> junta = raiz->add<Joint>();
    // Both anchors name the same point, the hitch, so the locked joint does not pull the trailer
    // when it is created. Engatar sets them again for the car.
    junta->setAnchor(h);
    // Given, not worked out; with no car it is a point of the world, where the hitch stands now.
    junta->setConnectedAnchor(m_Hookup->position());
    junta->setAxes(Vec3::right());
    for (const JointAxis eixo : {JointAxis::X, JointAxis::Y, JointAxis::Z}) junta->setMotion(eixo, JointMotion::Locked);
    // Pitch and roll are limited while the turn about the vertical stays free, as a towed trailer
    // needs in bends. The absolute values keep the range the right way round for a negative
    // setting.
    junta->setLimits(JointAxis::AboutX, -math::abs(m_Inclinacao), math::abs(m_Inclinacao));
    junta->setMotion(JointAxis::AboutY, JointMotion::Free);
    junta->setLimits(JointAxis::AboutZ, -math::abs(m_Rolagem), math::abs(m_Rolagem));

    m_Reboque = raiz->add<Vekt_TrailerController>();
    // The controller gets the same colliders as m_Rodas, which goes on moving the meshes.
    for (const Roda& roda : m_Rodas) m_Reboque->trailerWheels.push_back({.wheelCollider = roda.Colisor});
    m_Reboque->COM = com->transform();
    m_Reboque->legs = apoio;
    m_Reboque->SetTrailerConnectionPoint(ponto->transform());
    // The controller blocks hitching for its first second once it starts; until then, too.
    m_Reboque->timer = 1;
    m_Reboque->manualSetCameraDistanceAndHeight = true;
    m_Reboque->TPSDistance = k_DistanciaDaCamera;
    m_Reboque->TPSHeight = k_AlturaDaCamera;

    // Set last, so that an exception in any step above leaves the trailer marked as not ready.
    m_Pronta = true;
    Log::info("[Reboque] carretinha '{}' pronta: {} rodas, {:.0f} kg, engate a {:.2f} m do eixo{}", raiz->name(),
              m_Rodas.size(), m_Corpo->mass(), h.z - za,
              apoio ? ", com apoio." : ", sem apoio (engate rente ao chao).");
}

// Needs m_Raiz, so it can run only once Montar has made the root. A modular wheel's own radius
// wins if it is above 0.05; a wheel without a mesh gets 0.35.
float CarretinhaAvulsa::RaioDaRoda(const Transform& malha) const {
    if (const Ref<KelsaRodas::RodaModular> modular = malha.get<KelsaRodas::RodaModular>();
        modular && modular->m_Raio > 0.05f)
        return math::clamp(modular->m_Raio, 0.1f, 1.5f);
    const Ref<MeshRenderer> renderer = MalhaDe(malha);
    if (!renderer) return 0.35f;
    const Bounds local = renderer->mesh()->bounds();
    const Vec3 cima = m_Raiz->up(), frente = m_Raiz->forward();
    float baixo = std::numeric_limits<float>::infinity(), alto = -baixo;
    float tras = baixo, diante = -baixo;
    // The corners are projected on the root's up and forward, leaving out the wheel's width. The
    // larger span is halved: 0.62 high and 0.60 long gives 0.31.
    for (int i = 0; i < 8; ++i) {
        const Vec3 canto = malha.transformPoint(local.corner(i));
        baixo = std::min(baixo, dot(canto, cima));
        alto = std::max(alto, dot(canto, cima));
        tras = std::min(tras, dot(canto, frente));
        diante = std::max(diante, dot(canto, frente));
    }
    return math::clamp(std::max(alto - baixo, diante - tras) * 0.5f, 0.1f, 1.5f);
}

// Measures the visible meshes, wheels left out, in the root's frame. Nothing to measure gives
// nullopt, and Montar then adds no body box.
std::optional<Bounds> CarretinhaAvulsa::LimitesDoCorpo(const Transform& modelo,
                                                       const std::function<bool(const Transform&)>& ehRoda) const {
    std::optional<Bounds> caixa;
    for (const Ref<MeshRenderer>& renderer : modelo.getAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!renderer->mesh() || !renderer->enabled() || !renderer->object()->activeInHierarchy()) continue;
        const Ref<Transform> onde = renderer->transform();
        if (ehRoda(*onde)) continue;
        const Bounds local = renderer->mesh()->bounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 canto = m_Raiz->inverseTransformPoint(onde->transformPoint(local.corner(i)));
            // The first corner starts the box; an empty box at the origin would stretch it to the
            // root's own position.
            if (!caixa)
                caixa = Bounds(canto, Vec3());
            else
                caixa->encapsulate(canto);
        }
    }
    return caixa;
}

// Puts the trailer's hitch at `engateMundo` and joins it to the car. On false, `motivo` holds the
// reason; exceptions are caught here and become a reason too. The checks that can be made
// beforehand come before anything is moved.
bool CarretinhaAvulsa::Engatar(Ref<Vekt_CarController> carro, Vec3 engateMundo, std::optional<std::string>& motivo) {
    motivo.reset();
    try {
        if (!m_Pronta) {
            motivo = std::string(k_NaoMontada);
            return false;
        }
        if (Engatada()) {
            motivo = std::string(k_JaEngatada);
            return false;
        }
        if (!carro || !carro->Rigid()) {
            motivo = std::string(carro ? k_SemCorpo : k_SemCarro);
            return false;
        }
        // Asked first, so that a refused hitch leaves the trailer where it stood.
        if (!m_Reboque || m_Reboque->attached || m_Reboque->timer > 0) {
            motivo = std::string(k_Espera);
            return false;
        }

        // The root carries the body: placing one places both.
        m_Corpo->setPosition(m_Raiz->position() + engateMundo - m_Hookup->position());
        // The trailer takes the car's speed and loses its spin, so that the joint does not have to
        // jerk it along when hitched on the move.
        m_Corpo->setVelocity(carro->Rigid()->velocity());
        m_Corpo->setAngularVelocity(Vec3());

        // A failure here costs only the car's record of the trailer, so it is logged and the
        // hitching goes on.
        try {
            GarantirEngateNoCarro(*carro);
        } catch (...) {
            Log::warning("[Reboque] nao consegui registrar a carretinha no Vkt de {} (a camera do Vkt nao vai "
                         "enxerga-la, o reboque funciona igual): {}",
                         carro->name(), Log::exceptionMessage());
        }

        m_Reboque->AttachTrailer(carro);
        const Ref<Joint> junta = Junta();
        // AttachTrailer's result is judged by the joint: without a connected body it did not take
        // the car.
        if (!junta || !junta->connectedBody()) {
            motivo = std::string(k_Espera);
            return false;
        }
        // The hitch and `engateMundo` are now the same place, written once in the trailer's frame
        // and once in the car's. This comes after AttachTrailer so that these anchors are the ones
        // that stay.
        junta->setAnchor(m_Raiz->inverseTransformPoint(m_Hookup->position()));
        junta->setConnectedAnchor(carro->transform()->inverseTransformPoint(engateMundo));
        IgnorarColisoes(*carro);
        // Remembered so that onPhysicsStep can notice a hitch that ended without Soltar.
        m_CarroDoEngate = carro;
        KelsaSom::Som::TocarEm("engate.engatar", m_Hookup->position(), 1, 25, KelsaSom::CategoriaDeSom::Efeitos);
        if (m_Logar) Log::info("[Reboque] engatada em {}", carro->name());
        return true;
    } catch (...) {
        Log::exception("[Reboque] Engatar");
        // A reason already given is kept, being clearer than the exception's text.
        if (!motivo) motivo = Log::exceptionMessage();
        return false;
    }
}

// Looks for the addons on the car, then among its children, inactive ones too, and makes them only
// if neither has them. An attacher already there is kept, so hitching again adds no second one.
void CarretinhaAvulsa::GarantirEngateNoCarro(Vekt_CarController& carro) const {
    Ref<Vekt_OtherAddons> addons = carro.OtherAddonsManager();
    if (!addons) addons = carro.getInChildren<Vekt_OtherAddons>(Inactive::Include);
    if (!addons) {
        const Ref<SceneObject> pasta = SceneObject::create("Vekt_OtherAddons", &carro);
        pasta->transform()->setLocalPose(Vec3(), Quat::identity());
        addons = pasta->add<Vekt_OtherAddons>();
    }
    carro.SetOtherAddonsManager(addons);
    if (addons->TrailAttacher()) return;
    const Ref<SceneObject> engate = SceneObject::create("Vekt_TrailerAttacher", addons.get());
    engate->transform()->setLocalPose(Vec3(), Quat::identity());
    addons->SetTrailAttacher(engate->add<Vekt_TrailerAttacher>());
}

// Car and trailer overlap around the hitch and would push each other apart. The old pairs are
// restored first, so m_Ignorados holds just those of this car; 3 colliders against 10 make 30
// pairs.
void CarretinhaAvulsa::IgnorarColisoes(const Vekt_CarController& carro) {
    RestaurarColisoes();
    std::vector<Ref<Collider>> meus, deles;
    Valido(*m_Raiz, meus);
    Valido(*carro.transform(), deles);
    for (const Ref<Collider>& meu : meus)
        for (const Ref<Collider>& dele : deles) {
            Physics::setIgnored(meu.get(), dele.get(), true);
            m_Ignorados.emplace_back(meu, dele);
        }
}

// Pairs with a collider that is gone, disabled or inactive are skipped, but the list is emptied
// all the same, so they are not tried again.
void CarretinhaAvulsa::RestaurarColisoes() {
    for (const auto& [meu, dele] : m_Ignorados)
        if (meu && dele && meu->enabled() && meu->object()->activeInHierarchy() && dele->enabled() &&
            dele->object()->activeInHierarchy())
            Physics::setIgnored(meu.get(), dele.get(), false);
    m_Ignorados.clear();
}

// Also works with no car hitched: it then plays no sound and calls no detach, but still restores
// the collisions and forgets the car.
void CarretinhaAvulsa::Soltar() {
    if (!m_Reboque) return;
    try {
        if (Engatada()) {
            m_Reboque->DetachTrailer();
            if (m_Hookup)
                KelsaSom::Som::TocarEm("engate.soltar", m_Hookup->position(), 1, 25, KelsaSom::CategoriaDeSom::Efeitos);
        }
        RestaurarColisoes();
        m_CarroDoEngate = nullptr;
        if (m_Logar) Log::info("[Reboque] solta");
    } catch (...) {
        Log::exception("[Reboque] Soltar");
    }
}

void CarretinhaAvulsa::onPhysicsStep() {
    if (!m_Pronta || Engatada()) return;
    // Broken from outside, by the car package's own detach or its car's end.
    if (m_CarroDoEngate) {
        RestaurarColisoes();
        m_CarroDoEngate = nullptr;
    }
    // The brake is set at each physics step while the trailer is loose, so that it does not roll
    // away. A hitched one has already left above.
    for (const Roda& roda : m_Rodas)
        if (roda.Colisor) roda.Colisor->setBrakeTorque(m_FreioSolta);
}

void CarretinhaAvulsa::onLateUpdate() {
    if (!m_Pronta || !m_Raiz) return;
    const Quat giro = m_Raiz->rotation();
    for (const Roda& roda : m_Rodas) {
        if (!roda.Colisor || !roda.Malha) continue;
        const Pose cubo = roda.Colisor->worldPose();
        // `d` is how far the wheel has turned from the root's own rotation. Turning the stored
        // offset by it carries an off-centre pivot round the hub; with no turn the mesh keeps the
        // offset and rotation it had in the model.
        const Quat d = cubo.rotation * giro.inverse();
        roda.Malha->setPose(cubo.position + d * (giro * roda.Deslocamento), d * (giro * roda.Rotacao));
    }
}

} // namespace KelsaReboque
