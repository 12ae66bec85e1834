// Chooses the side to leave by, and carries the exit clip down to the real ground and clear of the door frame.

#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/car_bridge/MedidasDoCarro.h"
#include "game/vehicles/car_bridge/Sondas.h"

namespace KelsaCarIntegration {
namespace {

// Tries the sides in turn until one has ground, room and a clear way, and stores that side, its
// pivot and its target in m_Saida. ArmarSaida takes the push worked out for that side, so the
// choice must come first. While the clip plays, ServoDaSaida returns the extra movement that
// brings him to the pivot's height and past the door frame. Pousar sets him down and measures how
// far the clip carried him, which PivoDeSaidaPara uses for later exits.
constexpr AnimationId k_EstadosDeSair[] = {"Car Exit", "Car Exit Mirror", "Full Body Layer.Drive.Car Exit",
                                           "Full Body Layer.Drive.Car Exit Mirror"};

constexpr float k_TempoDoAviso = 2.5f;
/// The highest step that he gets out onto.
constexpr float k_MaiorDegrau = 0.35f;
constexpr float k_PertoDoPivo = 0.6f;
/// The hip samples during which he is in the doorway.
constexpr int k_EntraNoVao = 10, k_SaiDoVao = 24;

// Clip times.
constexpr float k_ComecaADescer = 0.28f;
constexpr Vec2 k_FimDaDescida{0.46f, 0.55f};
constexpr float k_DescidaPorMetro = 1.5f / 5.72925f;
constexpr Vec2 k_Avanca{0.24f, 0.4f}, k_Recua{0.46f, 0.62f};

Static<bool> s_AvisouSemSaidaEspelhada;

} // namespace

Ref<ApproachPoint> VektDriveSource::EscolherLadoDeSaida(Personagem personagem) {
    const Ref<ApproachPoint> motorista = LocalDeSaidaDoMotorista();
    const Ref<ApproachPoint> passageiro = m_AssentoDoPassageiro && m_CursorDoAssento ? LocalDoPassageiro() : nullptr;
    // Once across, he leaves by the passenger's side or not at all, and a refusal there raises no
    // notice.
    const bool jaAtravessou = passageiro && NoAssentoDeSaida(personagem);
    if (!jaAtravessou && TentarOLado(motorista, false, personagem)) return motorista;
    if (TentarOLado(passageiro, true, personagem)) {
        passageiro->object()->setActive(true);
        return passageiro;
    }
    if (!jaAtravessou) {
        KelsaTrabalhos::AvisoDeAcao::Segurar("Saída bloqueada dos dois lados. Afaste o carro e tente de novo.",
                                             k_TempoDoAviso);
        m_Saida.gritouBloqueado = true;
    }
    return nullptr;
}

bool VektDriveSource::TentarOLado(Ref<ApproachPoint> local, bool passageiro, Personagem personagem) {
    const Ref<Transform> assento = passageiro ? m_AssentoDoPassageiro : m_DriverLocation;
    if (!local || !assento) return false;
    const bool direita = LadoDireito(*assento, !passageiro);
    if (direita && !TemSaidaEspelhada(personagem)) return false;
    const std::optional<Vec3> pivo = PivoDeSaidaPara(*assento, direita, personagem);
    if (!pivo) return false;
    // The choice is written after the tests have passed, so a refused side leaves the previous one
    // whole. The pivot is kept in the car's space, to move with it.
    m_Saida.peloPassageiro = passageiro;
    m_Saida.paraADireita = direita;
    m_Saida.pivoLocal = NoCarro(*pivo);
    m_Saida.alvo = local->transform();
    return true;
}

bool VektDriveSource::LadoDireito(const Transform& assento, bool doMotorista) const {
    const float x = NoCarro(assento.position()).x;
    // A seat on the middle line has no side of its own, so the wheel decides: with the wheel on
    // the left the driver leaves left and the passenger right.
    return math::abs(x) < k_LinhaDoMeio ? doMotorista != m_VolanteAEsquerda : x >= 0;
}

bool VektDriveSource::TemSaidaEspelhada(Personagem personagem) {
    if (!personagem) return false;
    // The answer is kept until another character asks, a negative one too, so the animator is not
    // searched on each attempt.
    if (std::exchange(m_Saida.pilotoConferido, personagem) == personagem) return m_Saida.temEspelhada;
    const Ref<Animator> animador = personagem->getInChildren<Animator>();
    bool tem = false;
    for (int camada = 0; animador && animador->isActiveAndEnabled() && camada < animador->layerCount(); ++camada)
        tem |= animador->hasState(camada, "Car Exit Mirror") ||
               animador->hasState(camada, "Full Body Layer.Drive.Car Exit Mirror");
    if (!tem && !std::exchange(*s_AvisouSemSaidaEspelhada, true))
        Log::warning(
            "[KelsaCar] o animator do personagem nao tem o estado \"Car Exit Mirror\", entao a saida pelo lado do passageiro fica desligada. Rode Tools/Personagem/Criar descida espelhada do carro (animator) uma vez.");
    return m_Saida.temEspelhada = tem;
}

/// Where the clip would leave him, if there is ground, room and a way there.
std::optional<Vec3> VektDriveSource::PivoDeSaidaPara(const Transform& assento, bool direita, Personagem personagem) {
    const float escala = JogadorAtivo::EscalaHumana(personagem);
    const float proporcao = JogadorAtivo::AnimadorHumanoide(personagem) ? escala / MedidasDosClipes::EscalaDoKelsa : 1;
    // A learned measure is per unit of human scale: 1.5 m at scale 0.8 becomes 1.2 m. Until there
    // is one the configured offset serves, resized for humanoids.
    const Vec3 doClipe = m_Saida.medidaXZ ? *m_Saida.medidaXZ * escala : m_DeslocamentoDaSaida.flat() * proporcao;
    const Vec3 banco = assento.position();
    // Kept for ArmarSaida. The origin below includes the push that remains at the end, or he would
    // land ahead of the spot that was probed.
    const estado::Avanco avanco = m_Saida.avancoDoLado[direita] = AvancoDaSaida(NoCarro(banco), direita, escala);
    const Vec3 origem =
        transform()->transformPoint(NoCarro(banco) + Espelhado(doClipe, direita) + Vec3::forward() * avanco.noFim);

    const auto recusar = [&](std::string motivo) {
        m_Saida.motivoDaRecusa = std::move(motivo);
        return std::nullopt;
    };
    Sondas sondas(*transform(), personagem);
    const std::optional<Vec3> sobOBanco = sondas.ChaoReal(banco);
    if (!sobOBanco) return recusar("sem chao sob o banco");
    // With the ground under the seat at 10.0 the ceiling is 10.35, so the top of a tall wall
    // beside the car is no landing place.
    const float teto = sobOBanco->y + k_MaiorDegrau;
    const std::optional<Vec3> pivo = sondas.ChaoReal(origem, teto);
    if (!pivo)
        return recusar(fmt::format("sem chao no pivo ({:.1f}, {:.1f}, {:.1f}) ate o teto {:.2f}", origem.x, origem.y,
                                   origem.z, teto));
    if (!sondas.VagaLivre(*pivo)) return recusar("vaga do pivo ocupada por " + sondas.NomeDoBloqueio());
    if (!sondas.CaminhoLivreEntre(banco, *pivo, sobOBanco->y, pivo->y))
        return recusar("corredor banco->pivo cortado por " + sondas.NomeDoBloqueio());
    m_Saida.motivoDaRecusa.clear();
    return pivo;
}

/// The clip backs out further than a short door allows.
estado::Avanco VektDriveSource::AvancoDaSaida(Vec3 assento, bool direita, float escala) const {
    constexpr float k_MeioCorpo = 0.25f, k_FolgaDoBatente = 0.15f, k_AtrasDoBatenteNoFim = 0.14f;
    const std::optional<estado::FolhaFechada>& folha = m_Portas.fechadas[direita];
    // There is no push without a measured door, nor for one hinged behind its middle.
    if (!m_CorrigirSaida || !folha || folha->dobradicaZ < folha->caixa.center.z) return {};
    escala = math::clamp(escala, 0.3f, 3);
    const float batente = folha->caixa.min().z;

    float durante = 0;
    for (int i = k_EntraNoVao; i <= k_SaiDoVao; ++i) {
        const Vec3 quadril = assento + Espelhado({k_QuadrilDaSaidaX[i], 0, k_QuadrilDaSaidaZ[i]}, direita) * escala;
        // Samples count while the hips are near the leaf in x. With the frame at z -0.30 and the
        // hips at -0.25, 0.10 of push is needed to keep 0.15 clear; the largest need wins.
        if (math::abs(quadril.x - folha->caixa.center.x) < folha->caixa.extents.x + k_MeioCorpo)
            durante = math::max(durante, batente + k_FolgaDoBatente - quadril.z);
    }
    durante = math::min(durante, math::max(m_AvancoMaximoNaSaida, 0));
    const float fimZ = assento.z + escala * MedidasDosClipes::Curva(k_QuadrilDaSaidaZ, k_EventoDeSair);
    // The hips may end 0.14 behind the frame: ending at -0.50 with the frame at -0.30 leaves 0.06.
    // Capping it at durante keeps the servo's retreat from going negative.
    return {durante, math::clamp(batente - k_AtrasDoBatenteNoFim - fimZ, 0, durante)};
}

/// The exit may be asked for in the middle of a slide.
void VektDriveSource::PorNoAssentoDaSaida() {
    const Ref<CharacterMotor> locomocao = Locomocao();
    // The slide is settled before a side is chosen, since the choice depends on the seat he is in.
    if (locomocao && m_DriverLocation && Deslizando())
        locomocao->place(m_DriverLocation->position(), EmPe(locomocao->rotation()), k_SemCortar);
    if (!m_Saida.alvo) EscolherLadoDeSaida(m_Piloto);
    const Ref<Transform> assento = m_Saida.peloPassageiro ? m_AssentoDoPassageiro : m_DriverLocation;
    if (m_Saida.alvo && assento && locomocao &&
        (locomocao->position() - assento->position()).flat().length() > k_NoAssento)
        locomocao->place(assento->position(), EmPe(assento->rotation()), k_SemCortar);
}

void VektDriveSource::ArmarSaida() {
    // Cleared before the test, so an uncorrected exit carries no push or clock over from the last
    // one.
    m_Saida.avancoAplicado = 0;
    m_Saida.avanco = {};
    m_Saida.relogio = {};
    m_Saida.corrigida = m_CorrigirSaida && m_Saida.armada && m_Piloto;
    if (!m_Saida.corrigida) return;
    m_Saida.avanco = m_Saida.avancoDoLado[m_Saida.paraADireita];
    m_Saida.relogio = RelogioDe(m_Piloto);
    m_Saida.pes = {};
}

float VektDriveSource::ProgressoDaSaida() const {
    // An exit with no start counts as finished, and the floor on the duration avoids dividing by
    // zero.
    return m_Saida.inicio < 0 ? 1 : math::clamp01((Time::now() - m_Saida.inicio) / math::max(m_Saida.duracao, 0.05f));
}

float VektDriveSource::TempoDaSaida() {
    return Avancar(m_Saida.relogio, k_EstadosDeSair, m_Saida.inicio < 0 ? 1 : ProgressoDaSaida() * k_EventoDeSair);
}

std::optional<Vec3> VektDriveSource::ServoDaSaida(Vec3 raiz) {
    if (!m_Saida.armada) return std::nullopt;
    const float de = InicioDaSaida().y, ate = PivoDeSaida().y;
    if (!m_Saida.corrigida) return Vec3::up() * (math::smoothLerp(de, ate, ProgressoDaSaida()) - raiz.y);

    const float t = TempoDaSaida();
    // A deeper drop takes longer. One of 0.8 m ends at 0.28 + 0.21 = 0.49; one of 0.5 m would end
    // at 0.41 and is held to 0.46.
    const float fim = math::clamp(k_ComecaADescer + (de - ate) * k_DescidaPorMetro, k_FimDaDescida.x, k_FimDaDescida.y);
    const float descida = math::lerp(de, ate, Janela(t, k_ComecaADescer, fim)) - raiz.y;
    const auto [durante, noFim] = m_Saida.avanco;
    // With 0.20 during and 0.06 at the end, the push is full from 0.4 to 0.46 and settles at 0.06
    // by 0.62.
    const float avanco = durante * Janela(t, k_Avanca) - (durante - noFim) * Janela(t, k_Recua);
    const Vec3 frente = transform()->forward().flat().normalized();
    // The height is an error against where he is now, so it corrects itself. The push is the
    // change since the last call, so each result must be applied exactly once.
    return Vec3::up() * descida + frente * (avanco - std::exchange(m_Saida.avancoAplicado, avanco));
}

/// Stands him on the ground, and learns where the clip really ends.
void VektDriveSource::Pousar(bool terminou) {
    if (!terminou || !m_Saida.armada) return LevarAoChao();
    CharacterMotor& locomocao = *Locomocao();
    // Read before he is placed, because the measure below needs where the clip ended, not where he
    // was put.
    const Vec3 onde = locomocao.position();
    if (const float erro = (onde - PivoDeSaida()).flat().length(); erro <= k_PertoDoPivo) {
        locomocao.place(PivoDeSaida(), EmPe(locomocao.rotation()), k_SemCortar);
    } else {
        LevarAoChao();
        Avisar(fmt::format(
            "o clipe de sair terminou a {:.2f} m do pivo previsto -- o deslocamento do clipe configurado nao bate com este rig/carro. Aterrado onde parou.",
            erro));
    }
    // The push is taken out, so that the clip's own travel is learned.
    const Vec3 andou = (NoCarro(onde) - m_Saida.inicioLocal).flat() - Vec3::forward() * m_Saida.avancoAplicado;
    // Travel outside 0.3 to 3 m is not taken as a measure. Exits to the right are mirrored, so
    // both sides share one value.
    if (andou.length() > 0.3f && andou.length() < 3)
        m_Saida.medidaXZ = Espelhado(andou, m_Saida.paraADireita) / JogadorAtivo::EscalaHumana(m_Piloto);
}

void VektDriveSource::LevarAoChao() {
    CharacterMotor& locomocao = *Locomocao();
    const std::optional<Vec3> chao = Sondas(*transform(), m_Piloto).AcharChaoSob(*locomocao.transform());
    // He is only ever lowered: a gap of 2 cm or less, or ground above him, leaves him where he is.
    if (chao && locomocao.position().y - chao->y > 0.02f)
        locomocao.place(locomocao.position().withY(chao->y), EmPe(locomocao.rotation()), k_SemCortar);
}

void VektDriveSource::CimaDoMundoNoPiloto() {
    const Ref<CharacterMotor> locomocao = Locomocao();
    if (!locomocao || angle(locomocao->up(), Vec3::up()) < 0.1f) return;
    // Gravity is turned along with the up axis, so the two stay opposed.
    locomocao->setUp(Vec3::up());
    locomocao->setGravityDirection(Vec3::down());
}

} // namespace KelsaCarIntegration
