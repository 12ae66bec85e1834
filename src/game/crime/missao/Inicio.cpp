/*
 * Brings the mission up in the city and holds two of its helpers, the automatic mounting and the
 * seller's pose. onStart waits for the player, obtains the places, checks the scene setup and then
 * settles what was left from before: stolen bikes are lost, a partly done strip is cancelled and a
 * complete one is restored. Only then does it spawn the bike to steal and resume a getaway whose
 * money is still pending. The order matters, since later steps use the player, Locais and the
 * scene parts without checking them again.
 */
#include "game/crime/MissaoDaXJ6.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/ClipMixer.h"
#include "engine/core/Text.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/desmanche/MaquinaDoMacarico.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/jobs/services/Avisos.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace KelsaXJ6 {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr int k_Tentativas = 3;
constexpr float k_EsperaPorTentativa = 6;
constexpr float k_AntesDeMontar = 0.35f;

// Stolen bikes never outlast a new entry into the city, unless they lie on the bench.
void PerderAsRoubadas() {
    const Asset<KelsaVeiculos::CatalogoDeVeiculos> catalogo = KelsaVeiculos::CatalogoDeVeiculos::Carregar();
    if (!catalogo) return;
    // Both conditions are needed: an owned vehicle without the stolen mark is kept, and a marked
    // one he no longer has is passed over.
    for (const KelsaVeiculos::CatalogoDeVeiculos::Veiculo& v : catalogo->Veiculos())
        if (RegistroDaXJ6::Furtada(v.Id) && RegistroDaXJ6::Tem(v.Id)) RegistroDaXJ6::Perder(v.Id);
}

} // namespace

Routine MissaoDaXJ6::onStart() {
    m_Pontos.reset();
    m_Planejada = false;
    m_PedidoDoModelo.reset();
    m_SomPreparado = false;
    m_MotoGuardada = nullptr;
    m_ModeloGuardado.clear();
    m_EntrouEm = Time::unscaledNow();
    while (!JogadorAtivo::Objeto()) co_await nextFrame();

    // Places already set are kept. Otherwise the mission takes its own copy, so changes to Locais
    // do not reach the loaded asset.
    if (!Locais)
        if (const Asset<LugaresDaXJ6> lugares = Resources::load<LugaresDaXJ6>(LugaresDaXJ6::Caminho))
            Locais = std::make_shared<LugaresDaXJ6>(*lugares);
    if (!Locais) {
        setEnabled(false);
        co_return;
    }
    // The lines below use m_Pose without a null check and rely on this test having passed.
    if (!PreparadaNaCena()) {
        Log::error("[XJ6] Configure a missao na cena antes de iniciar.");
        setEnabled(false);
        co_return;
    }
    m_Pose->Preparar(JogadorAtivo::Objeto());
    CriarVendedor();
    if (!m_Maquina) m_Maquina = MaquinaDoMacarico::Criar(Locais->Desmanche, Locais->RumoDoDesmanche);
    if (m_Maquina) m_Maquina->NaMao = m_Pose->Macarico();

    PerderAsRoubadas();
    // With 5 of 8 pieces off, the strip is cancelled and the player is told. With all 8 off it
    // survives, because the pieces can still be sold at the bench.
    if (RegistroDaXJ6::Desmontando() && RegistroDaXJ6::Pecas() <= 7) {
        Log::info("[XJ6] desmanche pela metade de {} ({}/8 pecas) na volta para a cidade: a moto some.",
                  RegistroDaXJ6::Desmanchada(), RegistroDaXJ6::Pecas());
        RegistroDaXJ6::CancelarDesmanche();
        KelsaTrabalhos::Avisos::Publicar("A moto que estava no desmanche sumiu. Roube outra.");
    }
    if (RegistroDaXJ6::Desmontando()) {
        RestaurarDesmanche();
        // Asked again because the log line is true only if the strip is still open after being
        // restored.
        if (RegistroDaXJ6::Desmontando())
            Log::info("[XJ6] desmanche em andamento ({}, {}/8 pecas): a moto de roubar aparece mesmo assim.",
                      RegistroDaXJ6::Desmanchada(), RegistroDaXJ6::Pecas());
    }
    NascerMoto();
    // A game killed in a getaway comes back to it: the robbery money is still the police's to take.
    if (DinheiroSujo::RestaurarPendente() > 0 && PoliciaPronta()) AcionarPolicia(true);
}

// Waits 0.35 seconds, then makes up to three tries of six seconds each, so it gives up after about
// 18.35 seconds of game time. The waits count Time::delta, not real time.
Routine MissaoDaXJ6::MontarSozinho() {
    co_await seconds(k_AntesDeMontar);
    // Checked again after each wait, because the phase can change and Falhar can drop m_Ponte
    // while the coroutine is suspended.
    const auto acabou = [this] { return Estado != Fase::Montar || !m_Ponte || m_Ponte->Montado(); };
    for (int tentativa = 0; tentativa < k_Tentativas; ++tentativa) {
        if (acabou()) co_return;
        // Looked up on each try, so a player object that was swapped during the last wait is
        // picked up.
        const Ref<SceneObject> jogador = JogadorAtivo::Objeto();
        const Ref<onfoot::CharacterMotor> locomocao = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr;
        const Ref<KelsaBikeIntegration::BikeDrive> drive =
            jogador ? jogador->getInChildren<KelsaBikeIntegration::BikeDrive>() : nullptr;
        if (!locomocao || !drive) co_return;
        // A drive that is already active is not started a second time; the try then only waits for
        // the mounting to finish.
        if (!drive->isActive()) {
            drive->UsarFonte(m_Ponte.get(), m_Moto);
            drive->tryStart({.skipCheck = true});
        }
        for (float esperou = 0; esperou < k_EsperaPorTentativa; esperou += Time::delta()) {
            co_await nextFrame();
            if (acabou()) co_return;
        }
    }
}

// The seller has no clip of his own here: he borrows an idle one from the player's animator, so
// the player must already exist. Both rigs must be humanoid for the clip to fit. If any part is
// lacking, he is left as he was.
void MissaoDaXJ6::CriarVendedor() {
    const Ref<Animator> doVendedor = m_Vendedor ? m_Vendedor->getInChildren<Animator>(Inactive::Include) : nullptr;
    const Ref<Animator> doJogador = JogadorAtivo::AnimadorHumanoide(JogadorAtivo::Objeto().get());
    if (!doVendedor || !doVendedor->isHumanoid() || !doJogador || !doJogador->graph()) return;
    Asset<AnimationClip> parado;
    // "Idle1" wins and ends the search. Without it, the last clip with "idle" in its name is used,
    // whatever the case: from "idle_a" and "Idle_b" it takes "Idle_b".
    for (const Asset<AnimationClip>& clipe : doJogador->graph()->clips()) {
        if (!clipe) continue;
        if (clipe->name() == "Idle1") {
            parado = clipe;
            break;
        }
        if (text::containsIgnoreCase(clipe->name(), "idle")) parado = clipe;
    }
    if (!parado) return;
    doVendedor->setMovesRoot(false);
    // Nothing reads his bones but the drawing, and his clip runs on while unseen, so he is posed as he comes into view.
    doVendedor->setCulling(AnimatorCulling::Pose);
    // His graph is removed before the mixer is added, leaving the single looping pose as what
    // drives him.
    doVendedor->setGraph(nullptr);
    std::shared_ptr<ClipMixer> grafo = doVendedor->addMixer(1);
    grafo->tracks[0].clip = parado;
    grafo->tracks[0].weight = 1;
    grafo->tracks[0].time = 0.2f;
    m_NpcGraph = std::move(grafo);
    m_AnimadorDoVendedor = doVendedor;
}

} // namespace KelsaXJ6
