// Swings the doors when the entry and exit clips say so.

#include "game/boot/sound/Som.h"
#include "game/vehicles/car_bridge/Comum.h"

namespace KelsaCarIntegration {
namespace {

constexpr float k_AlcanceDoSom = 35;
constexpr float k_MaoChegou = 0.9f;

} // namespace

// The event does not say whether to open or close, so each one toggles the door.
void VektDriveSource::AoEventoDoClipe(const std::string& evento) {
    if (evento == onfoot::moment::kDoor) AbrirFecharPorta();
}

void VektDriveSource::AbrirFecharPorta() {
    // An open door is closed by the pivot that was opened, not by a fresh choice, which could by
    // now fall on the other side.
    const Ref<Transform> pivo = m_Portas.aberta ? m_Portas.pivoAberto : EscolherPorta();
    // With an animated door held by `segurar`, or no animator and no pivot, nothing moves. Only
    // the sound alternates, by its own flag.
    if (PortaAnimada() ? m_Portas.segurar : !pivo) return SomDaPorta(!m_Portas.somDeAberta, OndeFicaAPorta());
    if (!PortaAnimada()) return MoverPorta(pivo, !m_Portas.aberta, true);
    m_AnimatorDaPorta->fire(m_GatilhoDaPorta);
    m_Portas.aberta = !m_Portas.aberta;
    SomDaPorta(m_Portas.aberta, m_AnimatorDaPorta->transform()->position());
}

// True means that the door can be worked, even when it already stood as asked and nothing was
// started.
bool VektDriveSource::MexerNaPortaDoMotorista(bool abrir) {
    if (!m_PivoDaPorta || !isActiveAndEnabled()) return false;
    if (abrir != m_Portas.aberta) MoverPorta(m_PivoDaPorta, abrir, false);
    return true;
}

void VektDriveSource::MoverPorta(Ref<Transform> pivo, bool abrir, bool esperarAMao) {
    const estado::Folha& folha = m_Portas.folhas[pivo == m_PivoDaPortaDoPassageiro ? 1 : 0];
    const Quat alvo = abrir ? folha.abertaLocal : folha.fechadaLocal;
    m_Portas.aberta = abrir;
    m_Portas.pivoAberto = abrir ? pivo : nullptr;
    // Only one swing runs at a time. The new one starts from the pivot's current rotation, so a
    // half-open door turns back without a jump.
    m_Portas.giro.stop();
    // Routines do not run on an inactive object, so the door is put straight into its final pose.
    if (!object()->activeInHierarchy())
        pivo->setLocalRotation(alvo);
    else if (abrir && esperarAMao && AMaoAindaNaoChegou(pivo))
        m_Portas.giro = startRoutine(AbrirQuandoAMaoChegar(pivo, alvo));
    else
        m_Portas.giro = startRoutine(GirarPorta(pivo, alvo));
    SomDaPorta(abrir, pivo->position());
}

bool VektDriveSource::AMaoAindaNaoChegou(Ref<Transform> pivo) const {
    return m_Pegada && m_PortaEsperaAMao > 0 && m_Pegada->peso < k_MaoChegou && Pivo(m_Pegada->porta) == pivo;
}

Routine VektDriveSource::GirarPorta(Ref<Transform> pivo, Quat alvo) {
    if (!pivo) co_return;
    const Quat inicio = pivo->localRotation();
    const float duracao = math::max(m_TempoDaPorta, 0.01f);
    // The pivot is tested again after every wait, because the door may be destroyed in mid-swing.
    for (float t = 0; t < duracao && pivo; t += Time::delta()) {
        pivo->setLocalRotation(slerp(inicio, alvo, math::smooth01(t / duracao)));
        co_await nextFrame();
    }
    // The loop ends before it has set the full turn, so the exact pose is written here.
    if (pivo) pivo->setLocalRotation(alvo);
}

Routine VektDriveSource::AbrirQuandoAMaoChegar(Ref<Transform> pivo, Quat alvo) {
    // A hand that never gets there delays the door by `m_PortaEsperaAMao` at most, 0.15 s by
    // default.
    const float prazo = Time::now() + m_PortaEsperaAMao;
    while (AMaoAindaNaoChegou(pivo) && Time::now() < prazo) co_await nextFrame();
    Routine giro = GirarPorta(pivo, alvo);
    // Waiting for the swing keeps `m_Portas.giro` running until the door has stopped, which
    // `SoltarColisoesQuandoAPortaFechar` relies on.
    co_await giro;
}

// A door that was open only by sound gets its closing sound. Collisions with the driver come back
// at once, unless a door is still swinging shut and could hit him.
void VektDriveSource::FecharDepoisDaSaida() {
    const bool estavaAberta = m_Portas.aberta;
    if (estavaAberta)
        AbrirFecharPorta();
    else if (m_Portas.somDeAberta)
        SomDaPorta(false, OndeFicaAPorta());
    if (estavaAberta && m_Portas.giro.isRunning() && isActiveAndEnabled())
        startRoutine(SoltarColisoesQuandoAPortaFechar());
    else
        IgnorarColisoesComOPiloto(false);
}

Routine VektDriveSource::SoltarColisoesQuandoAPortaFechar() {
    // The limit, 0.85 s with the default door time, brings the collisions back even if the swing
    // is still running then.
    const float prazo = Time::now() + m_TempoDaPorta + 0.5f;
    while (m_Portas.giro.isRunning() && Time::now() < prazo) co_await nextFrame();
    IgnorarColisoesComOPiloto(false);
}

Vec3 VektDriveSource::OndeFicaAPorta() const {
    return (m_PortaDoMotorista ? m_PortaDoMotorista : transform())->position() + Vec3::up() * 0.9f;
}

void VektDriveSource::SomDaPorta(bool abrir, Vec3 onde) {
    m_Portas.somDeAberta = abrir;
    KelsaSom::Som::TocarEm(abrir ? "porta.carro.abrir" : "porta.carro.fechar", onde, 1, k_AlcanceDoSom);
}

} // namespace KelsaCarIntegration
