/*
 * Lets the bike roll forward slowly while its rear wheel keeps spinning in a burnout. Each frame
 * reads the request from a key, a touch stick or other code, eases the rider's standing weight,
 * and applies the yaw sway, skid width and smoke. Each physics step decides whether the burnout
 * holds and writes the roll speed and rear slip to the bike controller. The two sides meet in
 * m_NoBorrachao, m_Rolando and m_PesoDePe, and disabling the component undoes what it changed on
 * the bike.
 */
#include "game/bike/stunts/BorrachaoEmMovimento.h"

#include "engine/input/Keyboard.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/TextField.h"
#include "game/bike/engine/CambioDaMoto.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/SkidmarkController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/stunts/ComandosBloqueados.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/controls/AlavancaDeToque.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_FolgaDoBorrachao = 0.2f;
// The stick values come in pairs, a stricter one to engage and a looser one to stay engaged, so a
// thumb resting near the limit does not flicker.
constexpr float k_ZonaMorta = 0.2f;
constexpr float k_ZonaMortaParaSoltar = 0.12f;
constexpr float k_Dominio = 0.6f;
constexpr float k_DominioArmado = 0.45f;
constexpr float k_TaxaMaximaDoAbano = 40;
constexpr float k_RespostaDoAbano = 5;
constexpr float k_ParadoNoFim = 0.1f;
constexpr float k_FimDaCauda = 0.5f;

// Shared by all bikes. The entries belong to a scene, so the list is dropped on each scene load
// and searched again at the next need.
Static<std::vector<Ref<KelsaControles::AlavancaDeToque>>> s_Alavancas;
Static<bool> s_ProcurouAlavancas;

void EsquecerAlavancas(Scene, LoadMode) {
    s_Alavancas.clear();
    *s_ProcurouAlavancas = false;
}

bool Digitando() {
    const Ref<SceneObject> escolhido = Pointers::selected();
    return escolhido && escolhido->get<TextField>();
}

} // namespace

void BorrachaoEmMovimento::NoBoot() {
    EsquecerAlavancas({}, {});
    // Removing before adding keeps a repeated boot call from subscribing twice.
    Scenes::loaded.remove(EsquecerAlavancas);
    Scenes::loaded.add(EsquecerAlavancas);
}

// Reuses the component already on the bike, since two would fight over the same controller fields.
Ref<BorrachaoEmMovimento> BorrachaoEmMovimento::Garantir(Ref<Brivo_Pro::BrivoBikeController> moto) {
    if (!moto) return nullptr;
    if (const Ref<BorrachaoEmMovimento> ja = moto->get<BorrachaoEmMovimento>()) return ja;
    return moto->object()->add<BorrachaoEmMovimento>();
}

void BorrachaoEmMovimento::onCreate() {
    m_Moto = get<Brivo_Pro::BrivoBikeController>();
    m_Entrada = get<Brivo_Pro::BikeInputProvider>();
    m_Ponte = get<LqmBikeDriveSource>();
    // Offsets the noise per bike, so bikes side by side do not sway in step.
    m_Semente = Random::range(0.0f, 100.0f);
    if (!m_Moto) {
        Log::warning("[Borrachao] {}: precisa da Lqm (BrivoBikeController) no mesmo objeto. Desligado.",
                     object()->name());
        setEnabled(false);
    }
}

bool BorrachaoEmMovimento::ComandosDoBorrachao() const {
    const Brivo_Pro::BikeInput& in = m_Moto->bikeInput;
    return in.Accelerate > 0 && !in.AcelerandoPeloGrau && in.Reverse > 0 && !m_Moto->driveCut &&
           !CambioDaMoto::DesengatadoEm(m_Moto);
}

// Returns 0 while not engaged, otherwise 0.5 to 1: a height of 0.2 gives 0.5, 0.525 gives 0.75,
// and 0.85 or more gives 1.
float BorrachaoEmMovimento::LerOAnalogico() {
    if (!analogicoParaCima || KelsaUI::ConfiguracoesControles::TipoDeDirecao() != 1) {
        m_AnalogicoArmado = false;
        return 0;
    }
    if (!*s_ProcurouAlavancas) {
        *s_Alavancas = Find::all<KelsaControles::AlavancaDeToque>(Inactive::Include);
        *s_ProcurouAlavancas = true;
    }
    // The push must be mostly upward. At (0.5, 0.27) the unarmed test needs 0.3 and fails, while
    // the armed one needs 0.225 and holds.
    const float dominio = m_AnalogicoArmado ? k_DominioArmado : k_Dominio;
    float altura = 0;
    for (const Ref<KelsaControles::AlavancaDeToque>& alavanca : *s_Alavancas) {
        if (!alavanca || !alavanca->isActiveAndEnabled()) continue;
        const Vec2 v = alavanca->Valor();
        if (v.y > 0 && v.y >= dominio * math::abs(v.x)) altura = math::max(altura, v.y);
    }
    m_AnalogicoArmado = altura > (m_AnalogicoArmado ? k_ZonaMortaParaSoltar : k_ZonaMorta);
    return m_AnalogicoArmado ? 0.5f + 0.5f * math::clamp01((altura - 0.2f) / 0.65f) : 0;
}

// The strongest source wins. A request from code also falls to 0 when a bridge exists but its
// rider is not riding; with no bridge, only blocked commands stop it.
void BorrachaoEmMovimento::LerOPedido() {
    const bool montado = m_Ponte && m_Ponte->isActiveAndEnabled() && m_Ponte->Montado() && !m_Ponte->Caida() &&
                         (!m_Entrada || m_Entrada->enabled());
    const bool ativo = montado && !ComandosBloqueados();
    float pedido = 0;
    if (SeguradoPorCodigo)
        pedido = (!ativo && m_Ponte) || ComandosBloqueados() ? 0 : math::clamp01(IntensidadePorCodigo);
    if (ativo) {
        if (tecla != Key::None && !Digitando() && Keyboard::held(tecla)) pedido = math::max(pedido, 1.0f);
        pedido = math::max(pedido, LerOAnalogico());
    } else {
        m_AnalogicoArmado = false;
    }
    m_Pedindo = pedido > 0;
    // Keeps the last non-zero strength; m_Pedindo tells whether it applies now.
    if (pedido > 0) m_Intensidade = pedido;
}

void BorrachaoEmMovimento::onUpdate() {
    if (!m_Moto) return;
    LerOPedido();
    const float dt = Time::delta();
    const float tempo =
        m_Pedindo && m_NoBorrachao ? math::max(tempoParaFicarDePe, 0.01f) : math::max(tempoParaSentar, 0.01f);
    m_PesoDePe = math::moveTowards(m_PesoDePe, m_Pedindo && m_NoBorrachao ? 1.0f : 0.0f, dt / tempo);
    MedirOGiro();
    Abanar(dt);
    AlargarAMarca(m_Rolando && m_NoBorrachao);
    EngrossarAFumaca(m_Rolando && m_NoBorrachao);
}

void BorrachaoEmMovimento::MedirOGiro() {
    const Ref<Transform> corpo = m_Moto->bikeReferences.Rotator;
    if (!corpo) return;
    const float yaw = corpo->eulerAngles().y;
    // The angle difference wraps, so 359 to 2 is 3 degrees, or 150 per second over 0.02 s. The
    // first reading has nothing to compare with and gives 0.
    m_TaxaDeGiro = m_YawAntes && m_DtAntes > 0 ? math::deltaAngle(*m_YawAntes, yaw) / m_DtAntes : 0;
    m_YawAntes = yaw;
    m_DtAntes = Time::delta();
}

void BorrachaoEmMovimento::onPhysicsStep() {
    if (!m_Moto) return;
    const float v = m_Moto->localBikeVelocity.z;
    const float agora = Time::now();
    if (m_Moto->isDoingBurnout) m_UltimoBorrachao = agora;
    // Entry needs a real burnout within the last 0.2 s. Once in, the state no longer depends on
    // isDoingBurnout and lasts until the commands or the wheelie angle end it.
    if (!ComandosDoBorrachao() || m_Moto->wheelieAngle >= 1)
        m_NoBorrachao = false;
    else if (!m_NoBorrachao)
        m_NoBorrachao = agora - m_UltimoBorrachao <= k_FolgaDoBorrachao;
    if (!m_NoBorrachao) {
        m_Rolando = false;
        m_Alvo = 0;
        m_AlvoZerouEm = -1;
        m_Moto->burnoutRollSpeed = 0;
        m_Moto->externalRearSlip = 0;
        return;
    }
    const float passo = Time::physicsStep();
    // Turns a delay into a weight: releasing after 0.3 s of a 0.6 s rise means waiting for 0.5.
    // Until then the target speed stays 0.
    const bool dePe = m_PesoDePe >= math::clamp01(soltaOFreioDepoisDe / math::max(tempoParaFicarDePe, 0.01f));
    const float c = m_Pedindo && dePe ? m_Intensidade * math::max(velocidade, 0) : 0;
    const float taxa = c > m_Alvo ? aceleracaoAoSoltar : desaceleracaoAoVoltar;
    m_Alvo = math::moveTowards(m_Alvo, c, passo * math::max(taxa, 0.01f));
    if (m_Alvo > 0)
        m_AlvoZerouEm = -1;
    else if (m_AlvoZerouEm < 0)
        m_AlvoZerouEm = agora;

    // After the target reaches 0 the bike may coast for up to half a second while still faster
    // than 0.1, so the effects do not cut off abruptly.
    const bool seguindo = m_Alvo > 0 || (m_Rolando && v > k_ParadoNoFim && agora - m_AlvoZerouEm < k_FimDaCauda);
    if (!seguindo) {
        m_Rolando = false;
    } else {
        // Runs on the first rolling step only, to catch the spin the bike had while standing.
        if (!m_Rolando) HerdarOGiro();
        m_Rolando = true;
    }
    // The tiny positive value keeps the coasting tail distinct from 0, which means not rolling.
    m_Moto->burnoutRollSpeed = m_Alvo > 0 ? m_Alvo : m_Rolando ? 0.0001f : 0;
    // Slip is full from a speed of 0.5 upward; at 0.25 it is half of derrapagem.
    m_Moto->externalRearSlip = m_Rolando ? math::clamp01(2 * math::max(v, m_Alvo)) * derrapagem : 0;
}

// Carries a standing spin into the roll, but only if the rider is steering, the turn exceeds 10
// degrees per second and the bike is nearly still.
void BorrachaoEmMovimento::HerdarOGiro() {
    const Brivo_Pro::BikeInput& in = m_Moto->bikeInput;
    const bool virando = in.SteeringLeft > 0.15f || in.SteeringRight > 0.15f;
    const float rapidez = m_Moto->bikeReferences.BikeRb ? m_Moto->bikeReferences.BikeRb->velocity().length() : 0;
    if (virando && math::abs(m_TaxaDeGiro) > 10 && rapidez < 1) {
        const float teto = m_Moto->bikeSettings.burnoutRotationSpeed;
        m_GiroHerdado = math::clamp(m_TaxaDeGiro, -teto, teto);
    }
}

void BorrachaoEmMovimento::Abanar(float dt) {
    if (dt <= 0) return;
    if (!m_NoBorrachao) return PararDeAbanar();
    const bool noChao = m_Moto->bikeIsGrounded;
    const float v = m_Moto->localBikeVelocity.z;
    const float A = noChao && m_Rolando ? abano * math::clamp01(math::max(v, 0) / 1.5f) : 0;
    m_TempoDoAbano += math::max(ritmoDoAbano, 0.05f) * dt;
    // Perlin noise seldom nears its extremes, so it is stretched by 1.6 and clamped: 0.75 becomes
    // 0.5, then 0.8.
    const float n = math::clamp((2 * math::perlin(m_TempoDoAbano, m_Semente) - 1) * 1.6f, -1, 1);
    m_GiroHerdado = math::moveTowards(m_GiroHerdado, 0, 90 * dt);
    // The sway chases its goal at five times the error, up to 40 degrees per second: 4 degrees off
    // gives 20, 10 off gives 40. When rolling stops the goal is 0, so it settles back.
    const float r = math::clamp((A * n - m_Abano) * k_RespostaDoAbano, -k_TaxaMaximaDoAbano, k_TaxaMaximaDoAbano);
    if (noChao) m_Abano += r * dt;

    const Ref<Transform> frente = m_Moto->bikeReferences.FrontWheel;
    // The front-wheel pivot is held until the leftover sway and spin are small, then released
    // below.
    if (frente && ((noChao && m_Rolando) || math::abs(m_Abano) > 0.05f || math::abs(m_GiroHerdado) > 0.5f)) {
        float d = noChao ? m_GiroHerdado + r : 0;
        if (!m_PivoMeu.Tomar(*m_Moto, frente)) d = 0;
        m_Moto->externalYawRate = d;
        return;
    }
    m_Abano = 0;
    m_Moto->externalYawRate = 0;
    m_PivoMeu.Soltar(*m_Moto);
}

void BorrachaoEmMovimento::PararDeAbanar() {
    m_Abano = 0;
    m_GiroHerdado = 0;
    m_Moto->externalYawRate = 0;
    m_PivoMeu.Soltar(*m_Moto);
}

void BorrachaoEmMovimento::AlargarAMarca(bool mostrando) {
    const Ref<Brivo_Pro::SkidmarkController> marcas = m_Moto->skidmarkController;
    if (mostrando && marcas && larguraDaMarca > 0) {
        // Saved once, before the first widening; a later save would take the widened value for the
        // original. The controller is kept too, so the restore reaches the same one.
        if (!m_LarguraAntes) {
            m_Marcas = marcas;
            m_LarguraAntes = marcas->SkidmarkWidth;
        }
        marcas->SkidmarkWidth = math::max(*m_LarguraAntes, larguraDaMarca);
    } else if (m_LarguraAntes) {
        if (m_Marcas) m_Marcas->SkidmarkWidth = *m_LarguraAntes;
        m_LarguraAntes.reset();
    }
}

void BorrachaoEmMovimento::EngrossarAFumaca(bool mostrando) {
    if (!std::exchange(m_ProcurouFumaca, true))
        if (const Ref<Transform> roda = m_Moto->bikeReferences.RearWheel)
            m_Fumaca = roda->getInChildren<ParticleSystem>(Inactive::Include);
    if (!m_Fumaca) m_Fumaca = m_Moto->tireSmoke_ps;
    if (!m_Fumaca) return;
    if (mostrando && fumaca > 0 && math::abs(fumaca - 1) > 0.001f) {
        if (!m_FumacaAntes) m_FumacaAntes = m_Fumaca->rate;
        // Multiplies the saved rate, since using the current one would grow the smoke every frame.
        m_Fumaca->rate = *m_FumacaAntes * fumaca;
    } else if (m_FumacaAntes) {
        m_Fumaca->rate = *m_FumacaAntes;
        m_FumacaAntes.reset();
    }
}

void BorrachaoEmMovimento::Parar() {
    if (m_Moto) {
        m_Moto->burnoutRollSpeed = 0;
        m_Moto->externalRearSlip = 0;
        m_Moto->externalYawRate = 0;
        m_PivoMeu.Soltar(*m_Moto);
        AlargarAMarca(false);
        EngrossarAFumaca(false);
    }
    m_Abano = m_GiroHerdado = m_PesoDePe = m_Alvo = 0;
    m_Pedindo = m_NoBorrachao = m_Rolando = m_AnalogicoArmado = false;
    m_AlvoZerouEm = -1;
    // Clears the old yaw so that re-enabling does not read the turn made meanwhile as one huge
    // spin.
    m_YawAntes.reset();
}

void BorrachaoEmMovimento::onDisable() {
    Parar();
}

} // namespace KelsaBikeIntegration
