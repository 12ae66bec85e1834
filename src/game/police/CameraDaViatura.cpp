/*
 * Keeps one camera that rides a chasing police car and aims at the player's vehicle. Entering
 * finds the ridden bike or driven car, picks a police car near it, silences the main camera and
 * snaps the view into place. Each late update then tests whether the view may go on, moves to
 * another car or leaves, and finally places the lens. The view must be entered through
 * TentarEntrar, because picking a car needs the target found just before it, and every exit runs
 * through SairAgora, which gives back what was borrowed.
 */
#include "game/police/CameraDaViatura.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/photo/SelfieDoCelular.h"
#include "game/police/Captura.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/workshop/Vadarez.h"

namespace ZavivuvAzuv {
namespace {

using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaCarIntegration::VektDriveSource;
using KelsaPersonagem::PrimeiraPessoa;

// Every layer but 2; the sight rays and the lens sweep share this mask.
constexpr LayerMask k_Mascara = Layers::kAll & ~Layers::bit(2);

Static<Ref<CameraDaViatura>> s_Instancia;

/// Flat angle between two directions; 0 when either is too short.
float AnguloPlano(Vec3 a, Vec3 b) {
    a.y = b.y = 0;
    // The 0 passes every angle limit, so a car right on top of the player counts as facing him.
    if (a.length() < 0.01f || b.length() < 0.01f) return 0;
    return angle(a, b);
}

// Share of the remaining gap to close this frame, independent of frame rate: rate 6 at dt 1/60
// gives 1 - e^-0.1, about 0.095. A dt of 0 gives 0, no movement.
float Suave(float taxa, float dt) {
    return math::clamp01(1 - std::exp(-taxa * dt));
}

// Degrees from +z towards +x: (1, 0, 0) gives 90.
float Yaw(Vec3 v) {
    return math::atan2Deg(v.x, v.z);
}

} // namespace

void CameraDaViatura::Reiniciar() {
    s_Instancia = nullptr;
}

void CameraDaViatura::NoBoot() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Camera da viatura (sistema)", NoBoot);
}

Ref<CameraDaViatura> CameraDaViatura::Instancia() {
    return s_Instancia;
}

bool CameraDaViatura::Ativa() {
    return s_Instancia && s_Instancia->m_Ativa;
}

Ref<Camera> CameraDaViatura::CameraNaTela() {
    return Ativa() ? s_Instancia->m_Camera : nullptr;
}

Ref<Camera> CameraDaViatura::DaTela() {
    const Ref<Camera> naTela = CameraNaTela();
    return naTela ? naTela : Camera::main();
}

bool CameraDaViatura::GuardaAPrimeiraPessoa() {
    return Ativa() && s_Instancia->m_DesligouPrimeiraPessoa;
}

// The first match wins. The arrest comes first because onLateUpdate treats "prisao" differently
// from the other reasons.
std::string_view CameraDaViatura::Bloqueio() {
    if (Captura::Prendendo()) return "prisao";
    if (KelsaCelular::CameraDrone::Aberta()) return "drone";
    if (KelsaCelular::SelfieDoCelular::Ativa()) return "selfie";
    if (KelsaVadarez::Vadarez::Aberta()) return "vadarez";
    return {};
}

bool CameraDaViatura::EntrarSegurando() {
    if (!s_Instancia || s_Instancia->m_Ativa) return false;
    if (s_Instancia->TentarEntrar()) return true;
    // Held in a chase with no car near enough: say why nothing happened, rather than leave the key dead.
    static_assert(k_DistanciaParaEntrar == 40, "the notice names the distance");
    // Silent without a wanted level, while blocked and while paused.
    if (NivelDeProcura::Estrelas() >= 1 && Bloqueio().empty() && !KelsaControles::Pausa::Pausado())
        KelsaTrabalhos::AvisoDeAcao::Segurar("NENHUMA VIATURA A ATÉ 40 M PARA A VISTA DA POLÍCIA", 2.5f);
    return false;
}

bool CameraDaViatura::Trocar() {
    if (!Ativa()) return false;
    s_Instancia->SairAgora(true);
    return true;
}

void CameraDaViatura::Sair(std::string_view motivo, bool devolverPrimeiraPessoa) {
    if (s_Instancia) s_Instancia->SairAgora(devolverPrimeiraPessoa);
}

// AcharVeiculoDoJogador fills m_Alvo, which Escolher reads, so it must run first. Nothing visible
// changes until Entrar, so a refusal needs no undoing.
bool CameraDaViatura::TentarEntrar() {
    if (KelsaControles::Pausa::Pausado() || !Bloqueio().empty() || !AcharVeiculoDoJogador()) return false;
    const Ref<Camera> principal = Camera::main();
    if (!principal) return false;
    Ref<PoliceChaseForKqoVehicleAI> viatura;
    try {
        viatura = Escolher(nullptr);
    } catch (const std::exception&) {
        // A failure while choosing counts as no car found.
        viatura = nullptr;
    }
    if (!viatura) return false;
    Entrar(viatura, principal);
    return true;
}

// Builds the camera object on the first entry and reuses it afterwards. Needs m_Moto and m_Alvo
// already set by AcharVeiculoDoJogador.
void CameraDaViatura::Entrar(Ref<PoliceChaseForKqoVehicleAI> viatura, Ref<Camera> principal) {
    if (!m_Camera) {
        const Ref<SceneObject> objeto = SceneObject::create("Camera da viatura", object().get());
        m_Camera = objeto->add<Camera>();
    }
    // As it drew before any view silenced it.
    m_Camera->settings() = KelsaCelular::CameraEmprestada::Original(principal);
    if (m_Camera->background != Background::Sky && m_Camera->background != Background::Color)
        m_Camera->background = Background::Sky;
    m_Camera->object()->setTag("Untagged");
    // Copied settings would leave it level with the main camera and possibly drawing to that
    // camera's target, so depth and target are set again after the copy.
    m_Camera->depth = principal->depth + 5;
    m_Camera->setTarget(nullptr);
    m_Camera->fieldOfView = k_Campo;
    m_Camera->nearPlane = 0.2f;

    m_DesligouPrimeiraPessoa = false;
    if (m_Moto && PrimeiraPessoa::Ligada()) {
        PrimeiraPessoa::Alternar();
        // Remembers the switch only if it took effect, so leaving never turns on a first person
        // that was not turned off here.
        m_DesligouPrimeiraPessoa = !PrimeiraPessoa::Ligada();
    }
    Calar(principal);
    Pegar(std::move(viatura));
    m_Camera->object()->setActive(true);
    m_Camera->setEnabled(true);
    m_Ativa = true;
    // Pegar has asked for a cut, so this places the view without smoothing and its first picture
    // is already right.
    Posicionar(0);
}

// On success exactly one of m_Moto and m_Carro is set, with m_Alvo following it. Bikes are asked
// first, and a mounted bike that is down refuses at once without looking at cars.
bool CameraDaViatura::AcharVeiculoDoJogador() {
    m_Alvo = nullptr;
    m_Moto = nullptr;
    m_Carro = nullptr;
    for (const Ref<LqmBikeDriveSource>& moto : LqmBikeDriveSource::Ativas()) {
        if (!moto || !moto->Montado()) continue;
        if (moto->Caida()) return false;
        m_Moto = moto;
        m_Alvo = moto->transform();
        return true;
    }
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        const Ref<VektDriveSource> fonte = carro ? carro->get<VektDriveSource>() : nullptr;
        if (!fonte || !fonte->Dirigindo()) continue;
        m_Carro = fonte;
        m_Alvo = carro->transform();
        return true;
    }
    return false;
}

bool CameraDaViatura::AindaNoVeiculo() const {
    if (m_Moto) return m_Moto->Montado() && !m_Moto->Caida();
    return m_Carro && m_Carro->Dirigindo();
}

Vec3 CameraDaViatura::PontoDoAlvo() const {
    return m_Alvo ? m_Alvo->position() + Vec3::up() * k_AlturaDoAlvo : Vec3();
}

bool CameraDaViatura::Rodando(const PoliceChaseForKqoVehicleAI* viatura) {
    if (!viatura || !viatura->isActiveAndEnabled()) return false;
    const Ref<MotoristaDaViatura> motorista = viatura->Motorista();
    // An up.y above 0.5 means a tilt under 60 degrees, so a car on its side or roof is not used.
    return motorista && motorista->enabled() && viatura->transform()->up().y > 0.5f;
}

// Only hits without a rigid body block the view; vehicles and other bodies are looked through.
// m_Acertos is shared with the sweep in Posicionar, so its content lasts only until the next
// query.
bool CameraDaViatura::Livre(Vec3 de, Vec3 para) {
    const Vec3 caminho = para - de;
    const float comprimento = caminho.length();
    // Also keeps the division below from a zero length.
    if (comprimento < 0.01f) return true;
    const int n = Physics::raycastAll(de, caminho / comprimento, m_Acertos, comprimento, k_Mascara, Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (!m_Acertos[size_t(i)].body) return false;
    return true;
}

// Takes the eight corners of each solid box or mesh collider into the car's own space, so its
// slope or heading does not change the result. The outputs are roof height, rear z (negative) and
// front z (positive).
void CameraDaViatura::Medir(const PoliceChaseForKqoVehicleAI& viatura, float& teto, float& traseira,
                            float& dianteira) const {
    const Transform& raiz = *viatura.transform();
    bool algum = false;
    float alto = -math::kMaxFloat, atras = math::kMaxFloat, frente = -math::kMaxFloat;
    const auto somar = [&](const Transform& t, const Bounds& caixa) {
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = raiz.inverseTransformPoint(t.transformPoint(caixa.corner(i)));
            alto = math::max(alto, p.y);
            atras = math::min(atras, p.z);
            frente = math::max(frente, p.z);
        }
        algum = true;
    };
    for (const Ref<Collider>& c : viatura.object()->getAllInChildren<Collider>()) {
        if (!c->enabled() || c->isTrigger()) continue;
        if (const auto caixa = dynamic_cast<const BoxCollider*>(c.get()))
            somar(*c->transform(), Bounds(caixa->center(), caixa->size()));
        else if (const auto malha = dynamic_cast<const MeshCollider*>(c.get()); malha && malha->mesh())
            somar(*c->transform(), malha->mesh()->bounds());
    }
    if (!algum) {
        // Typical car sizes when no usable collider exists.
        teto = 1.6f, traseira = -2.6f, dianteira = 2.6f;
        return;
    }
    // Limits keep an odd collider from throwing the camera far off: a part reaching 5 m up counts
    // as 3.5.
    teto = math::clamp(alto, 0.8f, 3.5f);
    traseira = math::clamp(atras, -4.5f, -1.0f);
    dianteira = math::clamp(frente, 1.0f, 4.5f);
}

// Picks the nearest running police car, bikes excluded, that is within 40 m and has the player
// within 75 degrees of its nose and in sight. The ray tests come last since they cost the most.
// `fora` is the car to pass over when switching.
Ref<PoliceChaseForKqoVehicleAI> CameraDaViatura::Escolher(const PoliceChaseForKqoVehicleAI* fora) {
    if (!m_Alvo) return nullptr;
    const Vec3 jogador = m_Alvo->position();
    const Vec3 mira = PontoDoAlvo();
    Ref<PoliceChaseForKqoVehicleAI> melhor;
    float melhorDistancia = k_DistanciaParaEntrar;
    bool achou = false;
    for (const Ref<PoliceChaseForKqoVehicleAI>& viatura : PoliceChaseForKqoVehicleAI::Ativas()) {
        if (!Rodando(viatura.get()) || viatura->EhMoto() || viatura.get() == fora) continue;
        const Transform& t = *viatura->transform();
        const float d = (jogador - t.position()).withY(0).length();
        // The first car may stand at exactly 40 m; a later one must be strictly nearer, so ties
        // keep the earlier.
        if (d > k_DistanciaParaEntrar || (achou && !(d < melhorDistancia))) continue;
        if (AnguloPlano(t.forward(), jogador - t.position()) > k_AnguloParaEntrar) continue;
        float teto, traseira, dianteira;
        Medir(*viatura, teto, traseira, dianteira);
        const Vec3 olho = t.position() + Vec3::up() * (teto + k_AcimaDoTetoNoMaximo);
        // The second try aims 1.2 m higher, so a low wall does not hide him. k_Tolerancia is
        // metres here but seconds in ConferirViatura; changing it moves both.
        if (!Livre(olho, mira) && !Livre(olho, mira + Vec3::up() * k_Tolerancia)) continue;
        melhor = viatura;
        melhorDistancia = d;
        achou = true;
    }
    return melhor;
}

// Resets everything that belongs to the previous car. m_Cortar makes the next Posicionar jump
// instead of gliding between cars, and m_Recuo at -1 means no earlier distance to ease from.
void CameraDaViatura::Pegar(Ref<PoliceChaseForKqoVehicleAI> viatura) {
    m_Viatura = std::move(viatura);
    Medir(*m_Viatura, m_Teto, m_Traseira, m_Dianteira);
    const Transform& t = *m_Viatura->transform();
    m_UltimaPosDaViatura = t.position();
    m_ProblemaDesde = -1;
    m_Visivel = true;
    m_ProximaVista = 0;
    m_Frente = t.forward();
    // Halfway between vertical and the car's own up, so the picture takes only part of its roll.
    m_Cima = slerp(Vec3::up(), t.up(), k_CimaDaViatura);
    m_Recuo = -1;
    m_Cortar = true;
}

void CameraDaViatura::Calar(Ref<Camera> principal) {
    // Gives back the previous camera first, so a change of main camera never leaves the old one
    // silenced.
    Devolver();
    m_Emprestada.Calar(principal, false);
    m_Principal = principal;
    m_PrincipalMuda = true;
}

void CameraDaViatura::Devolver() {
    m_Emprestada.Devolver();
    m_Principal = nullptr;
    m_PrincipalMuda = false;
}

// Harmless when repeated. The flag falls first, so Ativa and CameraNaTela already report the view
// as gone while the rest is undone.
void CameraDaViatura::SairAgora(bool devolverPrimeiraPessoa) {
    if (!m_Ativa) return;
    m_Ativa = false;
    if (m_Camera) m_Camera->object()->setActive(false);
    Devolver();
    if (devolverPrimeiraPessoa && m_DesligouPrimeiraPessoa && !PrimeiraPessoa::Ligada()) PrimeiraPessoa::Alternar();
    m_DesligouPrimeiraPessoa = false;
    m_Viatura = nullptr;
    m_Alvo = nullptr;
    m_Moto = nullptr;
    m_Carro = nullptr;
}

void CameraDaViatura::onLateUpdate() {
    if (!m_Ativa) return;
    // After an arrest first person stays off; the other reasons restore it.
    if (const std::string_view motivo = Bloqueio(); !motivo.empty()) return SairAgora(motivo != "prisao");
    if (!AindaNoVeiculo()) return SairAgora(true);
    const Ref<Camera> principal = Camera::main();
    // The main camera can change while the view shows, and the new one must be silenced too.
    if (principal && principal != m_Principal && principal != m_Camera) Calar(principal);
    const float dt = Time::delta();
    ConferirViatura(dt);
    // ConferirViatura may have left the view and cleared the car.
    if (m_Ativa && m_Viatura) Posicionar(dt);
}

// A lost, jumped or too distant car is a problem at once; a hidden or badly angled player only
// after 1.2 s. The limits for staying, 60 m and 110 degrees, are wider than those for entering, so
// the view does not flicker at the edge.
void CameraDaViatura::ConferirViatura(float dt) {
    bool problema = !Rodando(m_Viatura.get());
    if (!problema) {
        const Transform& t = *m_Viatura->transform();
        const Vec3 aqui = t.position();
        const Vec3 jogador = m_Alvo->position();
        // At 60 frames a second the allowance is 20 + 80/60, about 21.3 m in one frame; more means
        // the car was moved, not driven.
        if (distance(aqui, m_UltimaPosDaViatura) > k_Teleporte + 80 * dt) {
            problema = true;
        } else if ((jogador - aqui).withY(0).length() > k_DistanciaParaSair) {
            problema = true;
        } else {
            if (Time::unscaledNow() >= m_ProximaVista) {
                // Sight is tested ten times a second in unscaled time, and m_Visivel holds the
                // answer in between.
                m_ProximaVista = Time::unscaledNow() + 0.1f;
                const Vec3 olho = m_Camera->transform()->position();
                const Vec3 mira = PontoDoAlvo();
                m_Visivel = Livre(olho, mira) || Livre(olho, mira + Vec3::up() * k_Tolerancia);
            }
            if (m_Visivel && AnguloPlano(t.forward(), jogador - aqui) <= k_AnguloParaFicar) {
                m_ProblemaDesde = -1;
            } else {
                if (m_ProblemaDesde < 0) m_ProblemaDesde = Time::now();
                problema = Time::now() - m_ProblemaDesde > k_Tolerancia;
            }
        }
        m_UltimaPosDaViatura = aqui;
    }
    if (!problema) return;
    const Ref<PoliceChaseForKqoVehicleAI> outra = Escolher(m_Viatura.get());
    if (outra)
        Pegar(outra);
    else
        SairAgora(true);
}

void CameraDaViatura::Posicionar(float dt) {
    const Transform& t = *m_Viatura->transform();
    const Vec3 origem = t.position();
    const Vec3 cimaAlvo = slerp(Vec3::up(), t.up(), k_CimaDaViatura);
    // On a cut, Pegar has already set both directions exactly.
    if (!m_Cortar) {
        const float f = Suave(k_SeguirAViatura, dt);
        m_Frente = slerp(m_Frente, t.forward(), f);
        m_Cima = slerp(m_Cima, cimaAlvo, f);
    }
    // Blending opposite directions can shrink to almost nothing, which gives no usable rotation.
    if (m_Frente.lengthSquared() < 0.0001f) m_Frente = t.forward();
    if (m_Cima.lengthSquared() < 0.0001f) m_Cima = Vec3::up();
    const Quat F = Quat::look(m_Frente, m_Cima);
    const Vec3 mira = PontoDoAlvo();
    const Vec3 local = F.inverse() * (mira - origem);

    const float zc = m_Traseira - k_AtrasDoParachoque;
    const float zr = m_Traseira + 0.6f * (m_Dianteira - m_Traseira);
    float altura = m_Teto + k_AcimaDoTetoNoMaximo;
    if (local.z > zr + 1) {
        // Raises the lens until its line to a point 0.35 m above the player's base clears the roof
        // by 0.12 m at zr. With roof 1.6, zc -5.6, zr 0.52 and a player 8 m ahead on level ground,
        // f is 0.45 and the height (1.72 - 0.1575) / 0.55, about 2.84. The test above keeps f
        // below 1.
        const float f = (zr - zc) / (local.z - zc);
        const float yp = local.y - k_AlturaDoAlvo + k_AlturaQueApareceSobreOTeto;
        altura = (m_Teto + k_FolgaSobreOTeto - yp * f) / (1 - f);
    }
    altura = math::clamp(altura, m_Teto + k_AcimaDoTeto, m_Teto + k_AcimaDoTetoNoMaximo);
    m_Altura = m_Cortar ? altura : math::lerp(m_Altura, altura, Suave(3, dt));

    // Between -1.5 and 1.5 the last side is kept, so a player weaving straight ahead does not
    // swing the camera.
    if (local.x > 1.5f)
        m_Lado = 1;
    else if (local.x < -1.5f)
        m_Lado = -1;
    const float lateral = m_Lado * k_Lateral;
    m_Lateral = m_Cortar ? lateral : math::lerp(m_Lateral, lateral, Suave(1.5f, dt));

    const Vec3 pivo = origem + F * Vec3(0, m_Altura, 0);
    const Vec3 desejada = origem + F * Vec3(m_Lateral, m_Altura, zc);
    Vec3 direcao = desejada - pivo;
    float distancia = direcao.length();
    direcao = distancia < 0.001f ? -m_Frente : direcao / distancia;
    // Sweeps the lens from above the car to the wanted spot, and static geometry pulls it in to
    // 0.05 m before contact.
    const int n = Physics::sweepAll(Probe::sphere(pivo, k_RaioDaLente), direcao, m_Acertos, distancia, k_Mascara,
                                    Triggers::Ignore);
    for (int i = 0; i < n; ++i)
        if (!m_Acertos[size_t(i)].body)
            distancia = math::min(distancia, math::max(m_Acertos[size_t(i)].distance - 0.05f, 0.0f));
    // Pulls in at once but moves back out gradually; easing inwards would show the inside of a
    // wall.
    if (m_Recuo >= 0 && distancia >= m_Recuo) distancia = math::lerp(m_Recuo, distancia, Suave(3, dt));
    m_Recuo = distancia;
    const Vec3 posicao = pivo + direcao * distancia;

    const Vec3 paraOAlvo = mira - posicao;
    const Vec3 frentePlana = m_Frente.withY(0);
    const float rumo = frentePlana.length() < 0.01f ? Yaw(t.forward()) : Yaw(frentePlana);
    const Vec3 miraPlana = paraOAlvo.withY(0);
    const float yawDaMira = miraPlana.length() < 0.01f ? rumo : Yaw(miraPlana);
    // The gaze turns at most 40 degrees from the car's heading, so a player beside or behind
    // drifts out of frame.
    const float yaw = rumo + math::clamp(math::deltaAngle(rumo, yawDaMira), -k_GiroMaximo, k_GiroMaximo);
    // Positive pitch looks down. A player 1.94 m below and 13.6 m ahead gives 8.1 + 9, about 17
    // degrees.
    const float pitch =
        math::clamp(-math::atan2Deg(paraOAlvo.y, math::max(miraPlana.length(), 0.1f)) + k_BaixarAVisao, -10.0f, 35.0f);
    const Quat olhar = Quat::euler(pitch, yaw, 0);
    m_Olhar = m_Cortar ? olhar : slerp(m_Olhar, olhar, Suave(k_SeguirOJogador, dt));
    // Cleared only here, after height, side offset and gaze have all read it.
    m_Cortar = false;
    m_Camera->transform()->setPose(posicao, m_Olhar);
}

void CameraDaViatura::onDestroy() {
    SairAgora(false);
    // A newer instance keeps its place.
    if (s_Instancia.get() == this) s_Instancia = nullptr;
}

} // namespace ZavivuvAzuv

bool ZavivuvAzuv::CameraDaViatura::NaTela(const Camera* camera, Vec3 ponto, float margem, float alcance) {
    if (!camera) return false;
    const Vec3 v = camera->worldToViewport(ponto);
    return v.z > 0 && v.z < alcance && v.x > -margem && v.x < 1 + margem && v.y > -margem && v.y < 1 + margem;
}
