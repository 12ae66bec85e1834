// Finds or makes the parts that a car's model does not bring.

#include "engine/core/Text.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/ui/Vekt_Visual_Dashboard.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/car/wheels/Vekt_WheelCollider.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/CorpoDoCarro.h"

namespace KelsaCarIntegration {
namespace {

// The layers that onCreate keeps the car's rigid body from colliding with.
constexpr LayerMask k_CamadasDosPersonagens = Layers::bit(30) | Layers::bit(31);
// Degrees away from no rotation at which MedirPosesDaPorta warns about a hinge.
constexpr float k_PortaTorta = 5;

// Depth first: the first child's whole branch is searched before the second child's name is looked
// at. The parent itself is not tested, and null means nothing matched.
Ref<Transform> AcharDescendente(const Transform& pai, std::string_view nome, bool porPrefixo = false) {
    for (Transform* filho : pai.children()) {
        if (porPrefixo ? text::startsWithIgnoreCase(filho->name(), nome) : text::equalsIgnoreCase(filho->name(), nome))
            return filho;
        if (const Ref<Transform> achado = AcharDescendente(*filho, nome, porPrefixo)) return achado;
    }
    return nullptr;
}

Ref<Transform> CriarNo(std::string nome, const SceneEntity* pai, Vec3 posicao = {}, Quat rotacao = {}) {
    const Ref<Transform> no = SceneObject::create(std::move(nome), pai)->transform();
    no->setLocalPose(posicao, rotacao);
    return no;
}

Vec3 EixoMaisFino(Vec3 medidas) {
    if (medidas.x <= medidas.y && medidas.x <= medidas.z) return Vec3::right();
    return medidas.y <= medidas.z ? Vec3::up() : Vec3::forward();
}

/// The way to turn a door that takes it further from the car's middle.
float SentidoDeAbrir(const Transform& carro, const Transform& pivo, float graus) {
    const Vec3 dobradica = carro.inverseTransformPoint(pivo.position());
    const auto desenhos = pivo.getAllInChildren<Renderer>(Inactive::Include);
    // With no mesh to measure, the side of the hinge decides: one at x = -0.8 gives +1.
    if (desenhos.empty()) return -math::sign(dobradica.x);
    // A renderer that is showing is preferred; if none is, the first hidden one serves.
    const auto visivel = std::ranges::find_if(desenhos, [](const auto& cada) { return cada->isActiveAndEnabled(); });
    const Ref<Renderer> folha = visivel != desenhos.end() ? *visivel : desenhos.front();
    const Vec3 braco = carro.inverseTransformPoint(folha->bounds().center) - dobradica;
    // Tries both ways and compares how far the panel's centre ends from the middle. For a hinge at
    // x = -0.8 with the centre 0.5 behind it, 60 degrees gives 1.23 one way and 0.37 the other. A
    // tie gives +1.
    const auto afastamento = [&](float sentido) { return math::abs((dobradica + Guinada(sentido * graus) * braco).x); };
    return afastamento(-1) > afastamento(1) ? -1 : 1;
}

} // namespace

// The order matters: the parts come first, since measuring the doors needs the hinges and the
// passenger's side is mirrored from the driver's seat and door. SoltarCarro comes last, so the car
// starts out parked.
void VektDriveSource::onCreate() {
    if (!m_Car) m_Car = get<Vekt_CarController>();
    if (!m_Car) {
        Log::error("[KelsaCar] {} nao tem Vekt_CarController no mesmo objeto, entao a ponte nao tem o que dirigir.",
                   name());
        return setEnabled(false);
    }
    CriarPecasQueFaltam();
    m_IdEmUso = m_AnimatorId;
    // Whatever rotation the hinges have at this moment is taken as closed, so nothing may turn the
    // doors before this.
    MedirPosesDaPorta(0);
    MedirPosesDaPorta(1);
    guarded("[KelsaCar]", [&] { PrepararAsMacanetas(); });
    guarded("[KelsaCar]", [&] { MedirAsFolhasFechadas(); });

    if (!m_AnimatorDaPorta) m_AnimatorDaPorta = get<Animator>();
    // Asked once here, so that later frames set a parameter only where the animator's graph has
    // it.
    m_Portas.temGatilho = TemParametro(m_AnimatorDaPorta, m_GatilhoDaPorta, ParameterKind::Trigger);
    m_Portas.temEntradaHorizontal = TemParametro(m_AnimatorDaPorta, "HorizontalInput", ParameterKind::Float);
    m_Cameras.alturaDoCorpo = NoCarro(Vekt_GetBounds::GetBoundsCenter(*transform())).y;
    m_Cameras.extensaoDoCorpo = Vekt_GetBounds::MaxBoundsExtent(*transform());

    if (const Ref<RigidBody> corpo = get<RigidBody>()) {
        // Zero or less leaves the body's own limit alone.
        if (m_VelocidadeMaximaDeDesencaixe > 0) corpo->setMaxSeparationSpeed(m_VelocidadeMaximaDeDesencaixe);
        // Added to the layers already excluded, so settings made on the body are kept.
        corpo->setExcludedLayers(corpo->excludedLayers() | k_CamadasDosPersonagens);
    }
    CriarLadoDoPassageiro();
    CriarBotao();
    ResolverCameraDoCarro();
    SoltarCarro();
}

// An empty name, or an animator without a graph, counts as not having the parameter.
bool VektDriveSource::TemParametro(Ref<Animator> animador, std::string_view nome, ParameterKind tipo) {
    return animador && !nome.empty() && animador->graph() && animador->hasParameter(AnimationId(nome), tipo);
}

void VektDriveSource::CriarPecasQueFaltam() {
    AcharOVolante();
    AcharOsAlvos();
    // The names go by the car's left and right, while the fields go by driver and passenger. With
    // the wheel on the right, the driver's hinge is door_rf_dummy.
    const auto dobradica = [&](bool esquerda) {
        return AcharDescendente(*transform(), esquerda ? "door_lf_dummy" : "door_rf_dummy");
    };
    if (!m_PivoDaPorta) m_PivoDaPorta = dobradica(m_VolanteAEsquerda);
    if (!m_PivoDaPortaDoPassageiro) m_PivoDaPortaDoPassageiro = dobradica(!m_VolanteAEsquerda);
    GarantirCameraDaRoda();
    // Authored parts cover the seat and the mount point; the wheel, targets, hinges and wheel
    // camera above are filled in either way.
    if (m_PecasAutoradas) return;
    GarantirAssento();
    GarantirPontoDeMontar();
}

void VektDriveSource::AcharOVolante() {
    // The axis is worked out only for a rim found here, so one given through UsarVolante keeps its
    // own.
    if (!m_Volante) {
        m_Volante = AcharDescendente(*transform(), "f_steer", true);
        if (const Ref<Renderer> aro = m_Volante ? m_Volante->get<Renderer>() : nullptr; aro && aro->mesh())
            m_EixoDoVolante = EixoMaisFino(aro->mesh()->bounds().extents);
    }
    const auto painel = getInChildren<Vekt_Visual_Dashboard>(Inactive::Include);
    // Takes the rim away from the dashboard, so that it does not share it with GirarOVolante.
    if (m_Volante && painel && painel->steeringWheel == m_Volante) painel->steeringWheel = nullptr;
}

void VektDriveSource::AcharOsAlvos() {
    const auto achar = [&](Ref<Transform>& alvo, std::string_view nome) {
        if (!alvo) alvo = AcharDescendente(*transform(), nome);
    };
    achar(m_AlvoDaMaoEsquerda, "Alvo Mao Esquerda");
    achar(m_AlvoDaMaoDireita, "Alvo Mao Direita");
    achar(m_AlvoDoPeEsquerdo, "Alvo Pe Esquerdo");
    achar(m_AlvoDoPeDireito, "Alvo Pe Direito");
}

// Starts from a guess by the body's size, then puts in each figure the model gives; an offset
// within 1 mm of zero counts as not given. A half width of 0.9 puts a left-hand seat at x =
// -0.405.
Vec3 VektDriveSource::PosicaoDoAssento(const Bounds& corpo) const {
    const auto dado = [](float valor) { return math::abs(valor) > 0.001f; };
    Vec3 assento{(m_VolanteAEsquerda ? -0.45f : 0.45f) * corpo.extents.x, AlturaDoChao(*transform()) + 0.01f,
                 corpo.center.z - 0.25f};
    if (dado(m_BancoDoModelo.x)) assento.x = m_BancoDoModelo.x;
    if (dado(m_BancoDoModelo.z)) assento.z = m_BancoDoModelo.z;
    // The root sits below the cushion by the seated hips height, but not below the guess made from
    // the ground.
    if (m_BancoDoModeloTemAltura) assento.y = math::max(assento.y, m_BancoDoModelo.y - k_QuadrilSentado);
    // Keeps the seat ahead of the back row. A row at -0.6 with a gap of 0.7 allows no z below 0.1.
    if (dado(m_BancoTraseiroZ))
        assento.z = math::max(assento.z, m_BancoTraseiroZ + math::max(m_FolgaEntreBancos, 0.1f));
    return assento;
}

void VektDriveSource::GarantirAssento() {
    constexpr float k_MesmoLugar = 0.01f;
    if (!m_DriverLocation) m_DriverLocation = FilhoChamado(*transform(), "Driver Location");
    // m_AssentoAutomatico remembers where this method last put the seat. A seat 1 cm or more from
    // there was moved since and is left alone; a zero record means it was never placed.
    const bool movidoAMao = m_DriverLocation && !approximately(m_AssentoAutomatico, Vec3()) &&
                            distance(m_DriverLocation->localPosition(), m_AssentoAutomatico) >= k_MesmoLugar;
    if (movidoAMao) return;
    m_AssentoAutomatico = PosicaoDoAssento(LimitesDoCorpo(*transform()));
    if (!m_DriverLocation) m_DriverLocation = CriarNo("Driver Location", this, m_AssentoAutomatico);
    if (distance(m_DriverLocation->localPosition(), m_AssentoAutomatico) > k_MesmoLugar)
        m_DriverLocation->setLocalPosition(m_AssentoAutomatico);
}

void VektDriveSource::GarantirPontoDeMontar() {
    if (!m_MountPointsRoot) {
        // If the model has an approach point, its parent becomes the root for the others.
        const Ref<ApproachPoint> algum = getInChildren<ApproachPoint>(Inactive::Include);
        m_MountPointsRoot = algum ? algum->transform()->parent() : CriarNo("Mount Points", this);
    }
    // A model may come with a bike's two points, where a car is entered by one door.
    Ref<Transform> porta = FilhoChamado(*m_MountPointsRoot, "Driver Door");
    // If there is no "Driver Door", the first of the two found is renamed to it and the other is
    // destroyed. With both present, Left stays and Right goes.
    for (const char* lado : {"Left", "Right"}) {
        const Ref<Transform> antigo = FilhoChamado(*m_MountPointsRoot, lado);
        if (!antigo) continue;
        if (porta) {
            // Destroyed at once, because CriarLadoDoPassageiro searches for approach points later
            // in the same onCreate.
            destroyNow(antigo->object());
        } else {
            porta = antigo;
            porta->object()->setName("Driver Door");
        }
    }
    RepararPontoDeMontar(porta ? *porta : *CriarNo("Driver Door", m_MountPointsRoot));
}

/// Low by the driver's rear wing, looking along the flank.
void VektDriveSource::GarantirCameraDaRoda() {
    const auto rodas = getAllInChildren<Vekt_WheelCollider>(Inactive::Include);
    if (rodas.empty() || getInChildren<Vekt_WheelCamera>(Inactive::Include)) return;
    // The foremost wheel sets how far ahead the camera looks; it aims at the car's centreline
    // there, 0.3 m above the ground.
    float frente = -math::kInfinity;
    for (const auto& roda : rodas) frente = math::max(frente, NoCarro(roda->transform()->position()).z);
    const Bounds corpo = LimitesDoCorpo(*transform());
    const float chao = AlturaDoChao(*transform());
    const Vec3 olho{corpo.center.x + (m_VolanteAEsquerda ? -1 : 1) * (corpo.extents.x + 0.25f), chao + 0.55f,
                    corpo.min().z + 0.1f};
    CriarNo("Vekt_WheelCamera", this, olho, Quat::look(Vec3(0, chao + 0.3f, frente) - olho))->add<Vekt_WheelCamera>();
}

void VektDriveSource::CriarLadoDoPassageiro() {
    const Ref<ApproachPoint> doMotorista = getInChildren<ApproachPoint>(Inactive::Include);
    if (!m_PermitirEntradaPeloPassageiro || !m_DriverLocation || !doMotorista) return;
    m_PortaDoMotorista = doMotorista->transform();
    // A door on the centreline has no other side to mirror to. m_PortaDoPassageiro stays null, and
    // EscolherLadoDaEntrada then keeps to the driver's door.
    if (math::abs(m_PortaDoMotorista->localPosition().x) < k_LinhaDoMeio) return;

    const Ref<Transform> pai = m_PortaDoMotorista->parent();
    const std::string nome = m_PortaDoMotorista->name() + " Passageiro";
    // Looked for by name under both possible parents, so one that exists already is reused where
    // it stands instead of being copied again.
    m_PortaDoPassageiro = FilhoChamado(*pai, nome);
    if (!m_PortaDoPassageiro) m_PortaDoPassageiro = FilhoChamado(*transform(), nome);
    if (!m_PortaDoPassageiro) {
        const Ref<ApproachPoint> copia = clone(doMotorista, pai.get());
        copia->object()->setName(nome);
        // The copy still has the driver's values, so yaw, trigger area and position must each be
        // mirrored: a yaw offset of 90 becomes -90.
        copia->yawOffset = -copia->yawOffset;
        if (const Ref<BoxCollider> area = copia->get<BoxCollider>()) area->setCenter(Espelhado(area->center()));
        m_PortaDoPassageiro = copia->transform();
        m_PortaDoPassageiro->setLocalPosition(Espelhado(m_PortaDoMotorista->localPosition()));
    }
    const Vec3 assento = m_DriverLocation->localPosition();
    const Quat rumo = m_DriverLocation->localRotation();
    if (!m_AssentoDoPassageiro) m_AssentoDoPassageiro = CriarNo("Passenger Location", this, Espelhado(assento), rumo);
    // The cursor is the moving seat that DriverLocation() gives out during slides.
    if (!m_CursorDoAssento) m_CursorDoAssento = CriarNo("Seat Cursor", this, assento, rumo);
}

// Door 0 is the driver's and 1 the passenger's. A door without a hinge keeps the poses it had.
void VektDriveSource::MedirPosesDaPorta(int porta) {
    const Ref<Transform> pivo = Pivo(porta);
    if (!pivo) return;
    estado::Folha& folha = m_Portas.folhas[porta];
    const float graus = SentidoDeAbrir(*transform(), *pivo, m_AnguloDaPorta) * m_AnguloDaPorta;
    folha.fechadaLocal = pivo->localRotation();
    // The turn is applied in the hinge's own frame, so the car's up is brought into it first. A
    // tilted hinge then still swings about the car's vertical.
    folha.abertaLocal = folha.fechadaLocal * Quat::angleAxis(graus, pivo->inverseTransformDirection(transform()->up()));
    if (const float torta = angle(folha.fechadaLocal, Quat()); torta > k_PortaTorta)
        Avisar(fmt::format(
            "o pivo da porta {} nao esta na rotacao de origem ({:.0f} graus). Se a porta abrir torta, e porque a cena foi salva com ela aberta.",
            pivo->name(), torta));
}

void VektDriveSource::UsarPecasExistentes(Ref<Transform> assento, Ref<Animator> porta, int idNormal, int idEspelhado) {
    if (assento) m_DriverLocation = assento;
    if (porta) m_AnimatorDaPorta = porta;
    UsarIds(idNormal, idEspelhado);
    CongelarPecas();
}

void VektDriveSource::UsarIds(int idNormal, int idEspelhado) {
    m_AnimatorId = idNormal;
    m_IdEspelhado = idEspelhado;
    // Lets CriarPecasQueFaltam see to the seat and the mount point again.
    m_PecasAutoradas = false;
}

// The stored poses belong to the old hinge, so they are measured again. The new one must be closed
// when it is handed over.
void VektDriveSource::UsarPortaDePivo(Ref<Transform> pivo) {
    m_PivoDaPorta = pivo;
    MedirPosesDaPorta(0);
}

void VektDriveSource::UsarPortaDoPassageiroDePivo(Ref<Transform> pivo) {
    m_PivoDaPortaDoPassageiro = pivo;
    MedirPosesDaPorta(1);
}

void VektDriveSource::UsarAlvosDoEncaixe(Ref<Transform> maoEsq, Ref<Transform> maoDir, Ref<Transform> peEsq,
                                         Ref<Transform> peDir) {
    m_AlvoDaMaoEsquerda = maoEsq;
    m_AlvoDaMaoDireita = maoDir;
    m_AlvoDoPeEsquerdo = peEsq;
    m_AlvoDoPeDireito = peDir;
}

// The axis has to come with the rim, as AcharOVolante derives one only for a rim it finds itself.
void VektDriveSource::UsarVolante(Ref<Transform> aro, Vec3 eixo) {
    m_Volante = aro;
    m_EixoDoVolante = eixo;
}

} // namespace KelsaCarIntegration
