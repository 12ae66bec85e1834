/*
 * Builds overlay canvases tied to the phone's scene, tells whether another screen covers them, and
 * reports on the strip now showing. OrdemNaTela and Fundo ask the camera panel first and
 * BarraDoMolejo second; they must keep the same order to describe the same strip. Cursor saves the
 * mouse state on the first Soltar, frees the mouse again through Manter and restores the saved
 * state in Devolver.
 */
#include "game/bike/tuning/FaixaDoTopo.h"

#include "engine/input/Mouse.h"
#include "engine/ui/Ui.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/bike/tuning/PainelDaCameraDaMoto.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/character/emotes/PainelDeEmotes.h"
#include "game/controls/ModoPC.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/police/school/PainelDaAutoEscola.h"
#include "game/workshop/Vadarez.h"

namespace KelsaCelular::FaixaDoTopo {

// The phone must not be null, as it is dereferenced at once; a phone outside any canvas gives the
// reference-size scaling.
Ref<Canvas> NovaTela(const char* nome, int ordem, const Ref<Celular>& celular) {
    const Ref<Canvas> doCelular = celular->getInParent<Canvas>();
    const Ref<Canvas> canvas =
        ui::overlay(nome, ordem, doCelular ? doCelular->root()->scaling() : CanvasScaling::expand(ui::kReferenceSize));
    const Ref<SceneObject> raiz = canvas->object();
    raiz->setLayer(ui::kLayer);
    // It follows the phone: kept across loads with a phone that is, else in the phone's own scene.
    const Scene cena = celular->object()->scene();
    // With an invalid scene the canvas stays where it was created.
    if (cena.isValid()) {
        if (cena == Scenes::kept())
            raiz->keepAcrossScenes();
        else
            raiz->moveToScene(cena);
    }
    return canvas;
}

bool Coberta(const Ref<KelsaUI::TelaConfiguracoes>& configuracoes) {
    const Ref<Celular> celular = Celular::Instancia();
    return (celular && celular->Ligado()) || KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() ||
           ZavivuvAzuv::Captura::Prendendo() || KelsaEmotes::PainelDeEmotes::Aberto() || CameraDrone::Aberta() ||
           KelsaAutoEscola::PainelDaAutoEscola::Aberto() || KelsaHud::AplicadorDoHud::Escondendo() ||
           (configuracoes && configuracoes->EstaAberta());
}

int OrdemNaTela() {
    if (const Ref<PainelDaCameraDaMoto> painel = PainelDaCameraDaMoto::Instancia(); painel && painel->Visivel())
        return PainelDaCameraDaMoto::k_Ordem;
    if (const Ref<BarraDoMolejo> barra = BarraDoMolejo::Instancia(); barra && barra->Visivel())
        return BarraDoMolejo::k_Ordem;
    return -1;
}

float Fundo() {
    if (const Ref<PainelDaCameraDaMoto> painel = PainelDaCameraDaMoto::Instancia(); painel && painel->Visivel())
        return PainelDaCameraDaMoto::k_DoTopo + PainelDaCameraDaMoto::k_Altura;
    if (const Ref<BarraDoMolejo> barra = BarraDoMolejo::Instancia(); barra && barra->Visivel())
        return BarraDoMolejo::k_DoTopo + BarraDoMolejo::k_Altura;
    return 0;
}

void Cursor::Soltar() {
    if (!KelsaControles::ModoPC::Ativo()) return;
    // Only the first call saves the state; a repeat, such as one from Manter, would otherwise
    // overwrite what Devolver has to give back.
    if (!std::exchange(Solto, true)) {
        TravaAntes = Mouse::locked();
        VisivelAntes = Mouse::visible();
    }
    Mouse::setLocked(false);
    Mouse::setVisible(true);
}

void Cursor::Devolver() {
    // Does nothing without an earlier Soltar. The mode is not checked, so the mouse is restored
    // even if keyboard-and-mouse mode has ended meanwhile.
    if (!std::exchange(Solto, false)) return;
    Mouse::setLocked(TravaAntes);
    Mouse::setVisible(VisivelAntes);
}

void Cursor::Manter() {
    if (KelsaControles::ModoPC::Ativo() && (Mouse::locked() || !Mouse::visible())) Soltar();
}

} // namespace KelsaCelular::FaixaDoTopo
