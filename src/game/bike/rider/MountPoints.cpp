// The two places beside the seat where a character stands to get on, and where the seat itself is.

#include "framework/onfoot/ApproachPoint.h"
#include "game/bike/rider/Comum.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_ValidadeDaPostura = 0.5f;
constexpr float k_MudancaQueRefazAPostura = 0.01f;

// The walk from the bike's centre line out to the stance.
constexpr float k_PassoDaSonda = 0.1f;
constexpr float k_MaiorDegrau = 0.35f;
constexpr float k_MaiorDescida = 0.6f;
constexpr float k_MaiorRampa = 1.19f; ///< About 50 degrees.
// The ground probes start 1.5 m above the bike and miss a wall that rises past them, so the way is swept too.
constexpr float k_AlturaDoCaminho = 0.9f;
constexpr float k_RaioDoCaminho = 0.2f;

// The trigger reaches this far out from the seat.
constexpr float k_CaixaDesde = 0.35f;
constexpr float k_CaixaAte = 0.85f;
constexpr float k_CaixaAlemDoPonto = 0.25f;
constexpr float k_MeioDaCaixa = 0.75f;
constexpr float k_ComprimentoDaCaixa = 0.8f;

constexpr float k_VelocidadeDeQuemEstaParado = 0.05f;

// Where a player beside the bike is told that his side has no room: alongside it, out to about an arm past the stance.
constexpr float k_AvisoAteAFrente = 1.1f;
constexpr float k_AvisoDesde = 0.2f;
constexpr float k_AvisoAte = 1.6f;
constexpr float k_TempoDoAviso = 3;
constexpr float k_IntervaloDoEspaco = 0.2f;

// Beside a bike, standing or fallen, it is offered wherever he stands along it and off either end, out across as far as
// the trigger reaches, with a step to spare. Nobody stands nearer an end than about 0.45 m, where it keeps him off.
constexpr float k_AoLongoAlemDoPneu = 0.8f;
constexpr float k_AoLongoAlemDaCaixa = 0.4f;

/// How far out from the seat a side's trigger reaches; a fallen bike's stance can lie further out than an upright's.
float AlcanceDaCaixa(bool caida, float doBancoAoPonto) {
    return caida ? math::max(k_CaixaAte, k_CaixaAlemDoPonto + math::abs(doBancoAoPonto)) : k_CaixaAte;
}

} // namespace

Static<Vec3> LqmBikeDriveSource::s_QuadrilDaPostura{MedidasDosClipes::QuadrilFinalDaMontadaNoKelsa};
Static<Ref<Animator>> LqmBikeDriveSource::s_AnimadorDaPostura;

Vec3 LqmBikeDriveSource::PinoDoBanco() const {
    if (!m_Boneco.hips) return SeatWorld();
    const Vec3 quadril = m_Boneco.hips->position();
    if (!m_SeatTarget || !m_Neutro.atual.valido) return quadril;
    const Vec3 neutro = m_ProceduralRider->transform()->transformPoint(m_Neutro.atual.hips);
    return quadril + (m_SeatTarget->position() - neutro) * math::clamp01(m_RiderFitWeight);
}

Vec3 LqmBikeDriveSource::LiftSeatWorld() const {
    return m_Neutro.hipsInRotator ? LevelFrame()->transformPoint(*m_Neutro.hipsInRotator) : SeatWorld();
}

Vec3 LqmBikeDriveSource::BancoDeReferencia() const {
    return m_Queda.downed ? LiftSeatWorld() : SeatWorldUpright();
}

int LqmBikeDriveSource::SideOfCharacter(Ref<SceneObject> personagem) const {
    if (!personagem) return m_MountSide;
    const Transform& quadro = *LevelFrame();
    const float dele = quadro.inverseTransformPoint(personagem->transform()->position()).x;
    return quadro.inverseTransformPoint(BancoDeReferencia()).x <= dele ? 1 : -1;
}

/// Every bike places its points for the last character who asked.
void LqmBikeDriveSource::PosturaPara(Personagem personagem) {
    const Ref<Animator> animador = FindRiderAnimator(personagem);
    if (!animador || animador == *s_AnimadorDaPostura) return;
    s_AnimadorDaPostura = animador;
    s_QuadrilDaPostura = MedidasDosClipes::QuadrilFinalDaMontada(animador);
}

void LqmBikeDriveSource::UpdateMountPointPoses() {
    const Vec3 banco = BancoDeReferencia();
    for (const int lado : k_Lados) {
        const Ref<Transform> ponto = MountPoint(lado);
        if (!ponto) continue;
        const std::optional<Vec3> chao = ChaoDaPostura(lado, banco);
        if (ponto->object()->activeSelf() != chao.has_value()) ponto->object()->setActive(chao.has_value());
        if (chao) PosicionarPontoDeMontar(*ponto, lado, *chao, banco);
    }
}

/// Where he must stand for the clip to end with his hips on the seat; nothing when he could not walk there.
std::optional<Vec3> LqmBikeDriveSource::ChaoDaPostura(int lado, Vec3 banco) {
    Vec3 recuo = -NoLado(s_QuadrilDaPostura, lado);
    if (m_Queda.downed) {
        const auto postura =
            MedidasDosClipes::PosturaDoLevantamento(s_AnimadorDaPostura, lado == DownedFlank(), lado < 0);
        recuo = postura.inicio - postura.final;
    }
    const Transform& quadro = *LevelFrame();
    const auto [frente, direita] = EixosNoPlano();
    const Vec3 noEixo = (banco + frente * recuo.z).withY(quadro.position().y);
    const Vec3 postura = noEixo + direita * recuo.x;

    estado::StanceCache& ultima = m_StanceCache[IndiceDoLado(lado)];
    const Vec3 local = quadro.inverseTransformPoint(postura);
    const float mudanca = std::max({distance(local, ultima.local), distance(quadro.position(), ultima.bike),
                                    distance(quadro.forward(), ultima.heading)});
    if (mudanca > k_MudancaQueRefazAPostura || Time::now() - ultima.time > k_ValidadeDaPostura)
        ultima = {local, quadro.position(), quadro.forward(), TryWalkableStanceGround(noEixo, postura), Time::now()};
    return ultima.ground;
}

void LqmBikeDriveSource::PosicionarPontoDeMontar(Transform& ponto, int lado, Vec3 chao, Vec3 banco) {
    const Transform& quadro = *LevelFrame();
    if (distance(ponto.position(), chao) > 0.0001f) ponto.setPosition(chao);
    const Vec3 frente = quadro.forward().flat();
    const Quat giro = frente.length() > 0.01f ? Quat::look(frente) : quadro.rotation();
    if (angle(ponto.rotation(), giro) > 0.1f) ponto.setRotation(giro);

    const Ref<BoxCollider> caixa = ponto.get<BoxCollider>();
    if (!caixa) return;
    const Vec3 ateOBanco = giro.inverse() * (banco - chao);
    const float ate = AlcanceDaCaixa(m_Queda.downed, ateOBanco.x);
    const Vec3 escalaDoQuadro = quadro.worldScale();
    const Vec3 escala(EscalaUtil(escalaDoQuadro.x), EscalaUtil(escalaDoQuadro.y), EscalaUtil(escalaDoQuadro.z));
    const Vec3 tamanho = Vec3(ate - k_CaixaDesde, 1, k_ComprimentoDaCaixa) / escala;
    const Vec3 centro = Vec3(ateOBanco.x + lado * (k_CaixaDesde + ate) / 2, k_MeioDaCaixa, ateOBanco.z) / escala;
    if (math::max(distance(tamanho, caixa->size()), distance(centro, caixa->center())) <= 0.001f) return;
    caixa->setSize(tamanho);
    caixa->setCenter(centro);
}

std::optional<Vec3> LqmBikeDriveSource::TryWalkableStanceGround(Vec3 de, Vec3 ate) const {
    const std::optional<Vec3> inicio = TryGroundUnder(de);
    if (!inicio) return std::nullopt;
    std::optional<Vec3> anterior = inicio;
    const Vec3 caminho = (ate - de).flat();
    const int passos = math::max(1, math::ceilToInt(caminho.length() / k_PassoDaSonda));
    const float maiorSubida = k_MaiorRampa * caminho.length() / float(passos);
    bool vinhaIngreme = false;
    for (int passo = 1; passo <= passos; ++passo) {
        const std::optional<Vec3> chao = TryGroundUnder(de + caminho * (float(passo) / float(passos)));
        if (!chao) return std::nullopt;
        const float subida = chao->y - anterior->y;
        // One steep step is a kerb; two are a bank.
        const bool ingreme = subida > maiorSubida;
        if (subida > k_MaiorDegrau || subida < -k_MaiorDescida || (ingreme && vinhaIngreme)) return std::nullopt;
        vinhaIngreme = ingreme;
        anterior = chao;
    }
    return CaminhoSemParede(*inicio, *anterior) ? anterior : std::nullopt;
}

/// A stance behind a fence has ground all the way to it, but no way through.
bool LqmBikeDriveSource::CaminhoSemParede(Vec3 de, Vec3 ate) const {
    const Vec3 inicio = Acima(de, k_AlturaDoCaminho);
    const Vec3 rumo = Acima(ate, k_AlturaDoCaminho) - inicio;
    if (rumo.length() < 0.01f) return true;
    std::array<RayHit, 16> toques;
    // People and vehicles step aside or are walked through; loose things are pushed.
    const LayerMask paredes = MascaraDoChao() & MascaraDoChaoDaSaida(nullptr);
    const int quantos = Physics::sweepAll(Probe::sphere(inicio, k_RaioDoCaminho), rumo, toques, rumo.length(), paredes,
                                          Triggers::Ignore);
    if (quantos == int(toques.size())) return false;
    return std::ranges::all_of(std::span(toques).first(quantos), [&](const RayHit& toque) {
        return EDaMoto(*toque.collider) || (toque.body && !toque.body->isKinematic());
    });
}

bool LqmBikeDriveSource::PodeMontarOuDescer() const {
    if (m_BikeController) {
        const Ref<RigidBody> corpo = m_BikeController->bikeReferences.BikeRb;
        if (corpo && corpo->velocity().lengthSquared() > math::square(m_MaxMountDismountSpeed)) return false;
        if (Grau() > m_MaxDismountWheelieAngle || angle(LevelFrame()->up(), Vec3::up()) > m_MaxTiltAngle) return false;
    }
    if (m_Npc.pilotando) return false;
    return m_State == RideState::OnFoot ? m_Pose.weight <= k_PesoNulo : Montado() && m_Pose.weight >= k_PesoCheio;
}

void LqmBikeDriveSource::UpdateMountPointAvailability() {
    if (!m_MountPointsRoot) return;
    SceneObject& pontos = *m_MountPointsRoot->object();
    if (const bool oferecer = PodeMontarOuDescer(); pontos.activeSelf() != oferecer) pontos.setActive(oferecer);
}

/// A side with no room shows no button, so the player standing there is told why, and where to go instead.
void LqmBikeDriveSource::AvisarDoLadoSemEspaco() {
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<DriveAbility> dirigir = jogador ? jogador->get<DriveAbility>() : nullptr;
    bool aoLado = false;
    bool noLadoLivre = false;
    if (jogador && PontosDeMontarOferecidos() && !(dirigir && dirigir->isActive())) {
        const int lado = SideOfCharacter(jogador);
        const Ref<Transform> deste = MountPoint(lado);
        const Ref<Transform> doOutro = MountPoint(-lado);
        const Transform& quadro = *LevelFrame();
        const Vec3 dele = quadro.inverseTransformPoint(jogador->transform()->position());
        const Vec3 banco = quadro.inverseTransformPoint(BancoDeReferencia());
        const float aoLadoDoBanco = (dele.x - banco.x) * float(lado);
        // By either wheel too, where no button shows either.
        const bool junto = aoLadoDoBanco >= k_AvisoDesde && aoLadoDoBanco <= k_AvisoAte &&
                           math::abs(dele.y - banco.y) <= k_AvisoAte &&
                           (math::abs(dele.z - banco.z) <= k_AvisoAteAFrente ||
                            OndeEsta(jogador->transform()->position()) == JuntoDaMoto::AoLado);
        // A stance that a wall crowds offers no button either, though the way out to it is clear.
        const auto livre = [&](int cada, const Ref<Transform>& ponto) {
            return ponto->object()->activeSelf() && BloqueioDoLado(cada, jogador) != Bloqueio::Fixo;
        };
        noLadoLivre = deste && deste->object()->activeSelf();
        if (junto && deste && doOutro) {
            estado::EspacoJuntoDoJogador& espaco = m_EspacoJuntoDoJogador;
            if (Time::now() >= espaco.proximaOlhada || espaco.lado != lado) {
                espaco = {Time::now() + k_IntervaloDoEspaco, lado, livre(lado, deste), false};
                espaco.outroLivre = !espaco.desteLivre && livre(-lado, doOutro);
            }
            noLadoLivre = espaco.desteLivre;
            aoLado = espaco.outroLivre;
        }
    }
    constexpr std::string_view k_Levante = "SEM ESPAÇO AQUI: LEVANTE A MOTO PELO OUTRO LADO";
    constexpr std::string_view k_Monte = "SEM ESPAÇO AQUI: MONTE PELO OUTRO LADO";
    using KelsaTrabalhos::AvisoDeAcao;
    const std::string_view agora = AvisoDeAcao::MensagemAtual();
    if (aoLado && !m_AvisouDoLadoSemEspaco) AvisoDeAcao::Segurar(m_Queda.downed ? k_Levante : k_Monte, k_TempoDoAviso);
    // Round on the side with room, the word would still say "no room here" beside the button that shows there.
    else if (noLadoLivre && (agora == k_Levante || agora == k_Monte))
        AvisoDeAcao::Limpar();
    m_AvisouDoLadoSemEspaco = aoLado;
}

LqmBikeDriveSource::JuntoDaMoto LqmBikeDriveSource::OndeEsta(Vec3 pes) const {
    if (!m_BikeController) return JuntoDaMoto::Longe;
    const auto& partes = m_BikeController->bikeReferences;
    if (!partes.FrontWheel || !partes.RearWheel) return JuntoDaMoto::Longe;
    const Transform& quadro = *LevelFrame();
    const Vec3 dele = quadro.inverseTransformPoint(pes);
    const float naFrente =
        quadro.inverseTransformPoint(partes.FrontWheel->position()).z + m_BikeController->bikeGeometry.FrontWheelRadius;
    const float atras =
        quadro.inverseTransformPoint(partes.RearWheel->position()).z - m_BikeController->bikeGeometry.RearWheelRadius;
    if (dele.z > naFrente + k_AoLongoAlemDoPneu || dele.z < atras - k_AoLongoAlemDoPneu ||
        math::abs(dele.y - quadro.inverseTransformPoint(BancoDeReferencia()).y) > k_AvisoAte)
        return JuntoDaMoto::Longe;
    return dele.z > naFrente || dele.z < atras ? JuntoDaMoto::NaPonta : JuntoDaMoto::AoLado;
}

Ref<Collider> LqmBikeDriveSource::GatilhoAoLongoDaMoto(Vec3 pes) const {
    if (!PontosDeMontarOferecidos()) return nullptr;
    const JuntoDaMoto onde = OndeEsta(pes);
    if (onde == JuntoDaMoto::Longe) return nullptr;
    const Transform& quadro = *LevelFrame();
    const float dele = quadro.inverseTransformPoint(pes).x;
    const float banco = quadro.inverseTransformPoint(BancoDeReferencia()).x;
    const int lado = banco <= dele ? 1 : -1;
    const float fora = (dele - banco) * float(lado);
    // Off an end either side is as near, so the other serves where his own has no room.
    for (const int cada : {lado, -lado}) {
        const Ref<Transform> ponto = MountPoint(cada);
        const Ref<BoxCollider> caixa = ponto ? ponto->get<BoxCollider>() : nullptr;
        if (caixa && ponto->object()->activeSelf()) {
            const float ate = AlcanceDaCaixa(m_Queda.downed, quadro.inverseTransformPoint(ponto->position()).x - banco);
            const bool perto = fora <= ate + k_AoLongoAlemDaCaixa;
            return perto && (onde == JuntoDaMoto::NaPonta || fora >= k_AvisoDesde) ? caixa : nullptr;
        }
        if (onde != JuntoDaMoto::NaPonta) break;
    }
    return nullptr;
}

bool LqmBikeDriveSource::PontosDeMontarOferecidos() const {
    return m_MountPointsRoot && m_MountPointsRoot->object()->activeInHierarchy();
}

Vec3 LqmBikeDriveSource::MountPointGround(int lado) const {
    const Ref<Transform> ponto = MountPoint(lado);
    const Vec3 lugar = (ponto ? ponto : transform())->position();
    return TryGroundUnder(lugar).value_or(lugar);
}

LqmBikeDriveSource::Bloqueio LqmBikeDriveSource::BloqueioDoLado(int lado, Ref<SceneObject> personagem) const {
    std::array<Ref<Collider>, 16> achados;
    const int quantos = Physics::overlap(CorpoEmPe(MountPointGround(lado)), achados, MascaraSolidaDaSaida(personagem),
                                         Triggers::Ignore);
    Bloqueio bloqueio = Bloqueio::Livre;
    for (const Ref<Collider>& colisor : std::span(achados).first(quantos)) {
        if (EDaMotoOuDoPersonagem(*colisor, personagem)) continue;
        const Ref<RigidBody> corpo = colisor->body();
        if (!corpo || corpo->velocity().length() < k_VelocidadeDeQuemEstaParado) return Bloqueio::Fixo;
        bloqueio = Bloqueio::SoPorCorposEmMovimento;
    }
    return bloqueio;
}

bool LqmBikeDriveSource::MountSideClear(int lado, Ref<SceneObject> personagem) const {
    const Ref<Transform> ponto = MountPoint(lado);
    return ponto && ponto->object()->activeSelf() && BloqueioDoLado(lado, personagem) == Bloqueio::Livre;
}

bool LqmBikeDriveSource::PresaNoMapa(Ref<SceneObject> personagem) {
    if (m_State != RideState::OnFoot || !PontosDeMontarOferecidos()) return false;
    UpdateMountPointPoses();
    for (const int lado : k_Lados) {
        const Ref<Transform> ponto = MountPoint(lado);
        if (ponto && ponto->object()->activeSelf() && BloqueioDoLado(lado, personagem) != Bloqueio::Fixo) return false;
    }
    return m_LeftMountPoint || m_RightMountPoint;
}

Ref<ApproachPoint> LqmBikeDriveSource::MountLocationFor(Ref<SceneObject> personagem) const {
    const Ref<Transform> ponto = PontosDeMontarOferecidos() ? MountPoint(SideOfCharacter(personagem)) : nullptr;
    return ponto && ponto->object()->activeInHierarchy() ? ponto->get<ApproachPoint>() : nullptr;
}

Ref<ApproachPoint> LqmBikeDriveSource::LocalLivreDoLado(int lado, Personagem personagem) const {
    return MountSideClear(lado, personagem) ? MountPoint(lado)->get<ApproachPoint>() : nullptr;
}

Ref<ApproachPoint> LqmBikeDriveSource::ClearMountLocationFor(Ref<SceneObject> personagem) {
    if (!PontosDeMontarOferecidos()) return nullptr;
    PosturaPara(personagem);
    UpdateMountPointPoses();
    const int lado = SideOfCharacter(personagem);
    if (const Ref<ApproachPoint> livre = LocalLivreDoLado(lado, personagem)) return livre;
    // Off an end of the bike the other side is as near as his own.
    const bool naPonta = personagem && OndeEsta(personagem->transform()->position()) == JuntoDaMoto::NaPonta;
    return naPonta ? LocalLivreDoLado(-lado, personagem) : nullptr;
}

Ref<ApproachPoint> LqmBikeDriveSource::AnyClearMountLocation(Ref<SceneObject> personagem) {
    if (!PontosDeMontarOferecidos()) return nullptr;
    PosturaPara(personagem);
    UpdateMountPointPoses();
    const Ref<ApproachPoint> esquerdo = LocalLivreDoLado(-1, personagem);
    return esquerdo ? esquerdo : LocalLivreDoLado(1, personagem);
}

int LqmBikeDriveSource::LadoDaDescidaDoPiloto() {
    if (!Montado()) return m_MountSide;
    PosturaPara(Piloto());
    UpdateMountPointPoses();
    return ChooseExitSide(Piloto());
}

} // namespace KelsaBikeIntegration
