/*
 * Looks for a trunk within reach of a player on foot and ties it to one HUD button. onUpdate moves
 * the lids, then clears or refreshes the pair m_Perto and m_CarroPerto, and last shows or hides
 * the button by that pair. Apertar, the button's callback, acts on the same pair, and
 * CarroAoAlcance hands the car to other code through the static instance.
 */
#include "game/workshop/car/AbrirPortaMalasNaMao.h"

#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/services/VeiculoDeTrabalho.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/vehicles/Frota.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/car/PortaMalas.h"

namespace KelsaVadarez {

Static<Ref<AbrirPortaMalasNaMao>> AbrirPortaMalasNaMao::s_Instancia;

void AbrirPortaMalasNaMao::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Abrir porta-malas na mao", CriarSozinho);
}

void AbrirPortaMalasNaMao::NoBoot() {
    *s_Instancia = nullptr;
}

Ref<Vekt_CarController> AbrirPortaMalasNaMao::CarroAoAlcance() {
    return *s_Instancia ? (*s_Instancia)->m_CarroPerto : nullptr;
}

bool AbrirPortaMalasNaMao::Bloqueado() {
    if (Vadarez::Aberta() || KelsaControles::Pausa::Pausado() || Time::scale() <= 0 ||
        KelsaCelular::CameraDrone::Aberta())
        return true;
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return celular && celular->Ligado();
}

void AbrirPortaMalasNaMao::onUpdate() {
    // Runs before the checks below, so a lid already swinging finishes even when the player drives
    // off or a menu opens.
    PortaMalas::AtualizarTodas(Time::unscaledDelta());

    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> aPe = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr;
    const Ref<onfoot::DriveAbility> dirigir = jogador ? jogador->get<onfoot::DriveAbility>() : nullptr;
    // Clears the trunk at once instead of waiting for the next search, so the button disappears in
    // the same frame.
    if (!jogador || !aPe || Bloqueado() || (dirigir && dirigir->isActive())) {
        m_Perto.reset();
        m_CarroPerto = nullptr;
    } else if (Time::now() >= m_ProximaBusca) {
        m_ProximaBusca = Time::now() + 0.2f;
        Procurar(*jogador->transform());
    }
    // Between searches, 0.2 s apart, the car or its trunk may have gone.
    if (m_Perto && (!m_CarroPerto || !m_Perto->Existe())) {
        m_Perto.reset();
        m_CarroPerto = nullptr;
    }

    const bool mostrar = m_Perto != nullptr;
    if (!m_Botao && mostrar) {
        m_Botao = std::make_unique<KelsaVeiculos::BotaoDeIgnicao>(
            std::string(NomeDoBotao), "", Callback<>(this, &AbrirPortaMalasNaMao::Apertar), Vec2(0, 1), Vec2(240, -420),
            100, Color(1, 1, 1, 0.35f));
        m_Botao->SemCursor = true;
    }
    if (m_Botao) m_Botao->Atualizar(mostrar);
}

// Keeps the nearest trunk that passes each test. The result is written even when none does, which
// is how walking away clears it.
void AbrirPortaMalasNaMao::Procurar(const Transform& jogador) {
    const Vec3 eu = jogador.position();
    std::shared_ptr<PortaMalas> melhor;
    Ref<Vekt_CarController> carroMelhor;
    float menor = std::numeric_limits<float>::infinity();
    for (const Ref<Vekt_CarController>& carro : KelsaVeiculos::Frota::Vekt()) {
        if (!carro || carro->getInParent<KelsaTrabalhos::VeiculoDeTrabalho>(Inactive::Include)) continue;
        const std::shared_ptr<PortaMalas> porta = PortaMalas::De(carro.get());
        const Ref<Transform> pivo = porta && porta->Existe() ? porta->PivoDaFolha(0) : nullptr;
        if (!pivo) continue;
        const Vec3 dobradica = pivo->position();
        const float altura = dobradica.y - eu.y;
        // The hinge may be from 0.5 m below to 2.5 m above the player's origin.
        if (altura < -0.5f || altura > 2.5f) continue;
        const float d = Vec2(dobradica.x - eu.x, dobradica.z - eu.z).length();
        if (d > alcance || d >= menor) continue;
        const Vec3 local = carro->transform()->inverseTransformPoint(eu);
        const Bounds& espaco = porta->Espaco();
        // The rear is toward negative z. With a space ending at -2.2 and folgaAtras at 0.1, the
        // player must be at -2.0 or further back.
        if (local.z > espaco.center.z - espaco.extents.z - folgaAtras + 0.3f) continue;
        // Allows 0.6 m beyond each side, and at least 0.9 m from the centre line.
        if (math::abs(local.x) > std::max(espaco.extents.x + 0.6f, 0.9f)) continue;
        menor = d;
        melhor = porta;
        carroMelhor = carro;
    }
    m_Perto = melhor;
    m_CarroPerto = carroMelhor;
}

void AbrirPortaMalasNaMao::Apertar() {
    // The local copy keeps the trunk alive for the whole call.
    const std::shared_ptr<PortaMalas> porta = m_Perto;
    if (!porta || !porta->Existe()) return;
    const bool abrir = !porta->Aberta();
    porta->Abrir(abrir);
    const std::string qual = m_CarroPerto ? "o porta-malas do " + m_CarroPerto->name() : "o porta-malas";
    Log::info("[PortaMalas] {} {} pelo botao do HUD.", abrir ? "abrindo" : "fechando", qual);
}

void AbrirPortaMalasNaMao::onDisable() {
    m_Perto.reset();
    m_CarroPerto = nullptr;
    // onUpdate does not run while disabled, so the button has to be hidden here.
    if (m_Botao) m_Botao->Atualizar(false);
}

void AbrirPortaMalasNaMao::onDestroy() {
    if (m_Botao) m_Botao->Destruir();
    // Clears the static only if it still points here, as another instance may have taken its
    // place.
    if (*s_Instancia == Ref<AbrirPortaMalasNaMao>(this)) *s_Instancia = nullptr;
}

} // namespace KelsaVadarez
