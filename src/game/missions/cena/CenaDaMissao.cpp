/*
 * Starts a cut-scene, takes over the screen, the controls and the sound for it, and gives them
 * back. Comecar creates the single scene held in s_Atual and Montar does the taking over;
 * onLateUpdate then drives the camera, the bars and the sound. Both ways out, Encerrar and
 * onDestroy, pass through Devolver. Canvases and input each sit behind a flag, so a second
 * give-back changes nothing there.
 */
#include "game/missions/cena/CenaDaMissao.h"

#include "engine/audio/SoundSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/traffic/control/ZonaSemTrafego.h"

namespace KelsaMissaoMotoca {

Ref<CenaDaMissao> CenaDaMissao::Comecar(std::string_view nome) {
    // While a scene runs, the caller gets that one and the new name is not used.
    if (*s_Atual) return *s_Atual;
    const Ref<SceneObject> objeto = SceneObject::create("Cena da missao: " + std::string(nome));
    const Ref<CenaDaMissao> cena = objeto->add<CenaDaMissao>();
    *s_Atual = cena;
    // Offsets the noise behind the camera's tremor, so that scenes do not all sway alike.
    cena->m_Semente = Random::value() * 100;
    cena->Montar();
    return cena;
}

bool CenaDaMissao::Rodando() {
    return bool(*s_Atual);
}

Ref<CenaDaMissao> CenaDaMissao::Atual() {
    return *s_Atual;
}

void CenaDaMissao::NoBoot() {
    *s_Atual = nullptr;
}

void CenaDaMissao::Montar() {
    // A prompt that fails to clear is only logged; the scene must still be set up.
    try {
        KelsaTrabalhos::AvisoDeAcao::Limpar();
    } catch (const std::exception& e) {
        Log::warning("[Missao] a cena nao limpou o aviso de acao: {}", e.what());
    }
    KelsaUI::TelaEmTransicao::Ligar(object().get());
    MontarTela();
    EsconderOsOutrosCanvases(true);
    TravarInput(true);
    for (Ref<SoundSource>* fonte : {&m_Voz, &m_Fala}) {
        *fonte = add<SoundSource>();
        (*fonte)->setSpatialBlend(0);
        (*fonte)->setPlaysOnEnable(false);
    }
    LigarCamera();
}

void CenaDaMissao::Encerrar() {
    Devolver();
    // Cleared here as well as in onDestroy, so that Rodando is already false and Comecar can make
    // a new scene as soon as this returns.
    if (*s_Atual == this) *s_Atual = nullptr;
    destroy(object());
}

void CenaDaMissao::Devolver() {
    KelsaVeiculos::ZonaSemTrafego::Fechar(m_SemTrafego);
    // Set straight to full sound, because Abafar would need further frames to fade there.
    m_Abafamento = 1;
    KelsaUI::ConfiguracoesAudio::DefinirAbafamento(1);
    DesligarCamera();
    TravarInput(false);
    EsconderOsOutrosCanvases(false);
    KelsaUI::TelaEmTransicao::Desligar(object().get());
}

void CenaDaMissao::onDestroy() {
    Devolver();
    // Another scene may have begun by now; its entry must stay.
    if (*s_Atual == this) *s_Atual = nullptr;
}

void CenaDaMissao::onLateUpdate() {
    Posicionar();
    AtualizarFaixas();
    Abafar();
}

void CenaDaMissao::EsconderOsOutrosCanvases(bool esconder) {
    if (esconder) {
        // A second pass would clear the lists and lose the opacities to put back.
        if (m_Escondeu) return;
        m_Escondeu = true;
        m_Escondidos.clear();
        m_AlfaAntes.clear();
        m_Criados.clear();
        // Copied first: a group added below must not disturb the walk.
        const std::vector<Canvas*> canvases(Canvas::enabledCanvases().begin(), Canvas::enabledCanvases().end());
        for (Canvas* canvas : canvases) {
            if (!canvas->isRoot() || canvas->mode() != Canvas::Mode::Overlay || canvas->sortOrder() > 979) continue;
            if (!canvas->object()->activeInHierarchy() || canvas->transform()->isChildOf(transform().get())) continue;
            // A group already at zero is left out, or the end of the scene would show what was
            // hidden before it began.
            Ref<UiGroup> grupo = canvas->get<UiGroup>();
            const bool criado = !grupo;
            if (criado)
                grupo = canvas->object()->add<UiGroup>();
            else if (grupo->opacity() <= 0)
                continue;
            // The three lists share one index: the group, its opacity before, and whether it was
            // added here.
            m_Escondidos.push_back(grupo);
            m_AlfaAntes.push_back(grupo->opacity());
            m_Criados.push_back(criado);
            grupo->setOpacity(0);
            grupo->setTouchable(false);
            grupo->setInteractable(false);
        }
        return;
    }
    if (!m_Escondeu) return;
    m_Escondeu = false;
    for (size_t i = 0; i < m_Escondidos.size(); ++i) {
        const Ref<UiGroup>& grupo = m_Escondidos[i];
        if (!grupo) continue;
        if (m_Criados[i]) {
            // Opacity goes back first, so the canvas shows again whenever the group itself goes.
            grupo->setOpacity(1);
            destroy(grupo);
        } else if (grupo->opacity() <= 0) {
            // One that someone else showed meanwhile is theirs now.
            grupo->setOpacity(m_AlfaAntes[i]);
            grupo->setTouchable(true);
            grupo->setInteractable(true);
        }
    }
    m_Escondidos.clear();
    m_AlfaAntes.clear();
    m_Criados.clear();
}

void CenaDaMissao::TravarInput(bool travar) {
    if (travar == m_TravouInput) return;
    m_TravouInput = travar;
    try {
        if (travar) {
            // The player is looked up on locking only, so that the unlock reaches the same motor
            // even if another character became active meanwhile. Ignorada uses the transform to
            // keep the player from blocking the lens.
            const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
            m_ObjetoDoJogador = jogador ? jogador->transform() : nullptr;
            m_Jogador = jogador ? jogador->get<onfoot::CharacterMotor>() : nullptr;
        }
        if (m_Jogador) m_Jogador->setTakesGameplayInput(!travar);
        // On a desktop the pointer is free while the scene runs, so that a click reaches PULAR and the line, as on
        // a panel; it is locked again as the scene gives the controls back.
        if (travar && KelsaControles::ModoPC::Ativo() && !std::exchange(m_SoltouCursor, true))
            KelsaControles::CursorComF1::Liberar(true);
        else if (!travar && std::exchange(m_SoltouCursor, false))
            KelsaControles::CursorComF1::Liberar(false);
    } catch (const std::exception& e) {
        Log::warning("[Missao] a cena nao trocou os controles do jogador: {}", e.what());
    }
    // Done outside the try, so the player is let go even after a failure.
    if (!travar) {
        m_Jogador = nullptr;
        m_ObjetoDoJogador = nullptr;
    }
}

} // namespace KelsaMissaoMotoca
