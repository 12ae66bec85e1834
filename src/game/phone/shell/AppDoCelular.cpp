/*
 * Common ground for the phone's apps. An installer finds the phone through CelularDaCena and
 * AreaLivre, NovaTela builds the screen that receives the app component, and Hospedar ties the app
 * to its phone. From then on the protected helpers pass notices and the closing of the phone on to
 * that stored reference.
 */
#include "game/phone/shell/AppDoCelular.h"

#include "engine/ui/UiGroup.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/Animador.h"
#include "game/phone/shell/CelularNq2.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace PecasDoMolejo;

void AppDoCelular::Hospedar(Ref<Celular> celular) {
    // Set before the hook runs, so that an override of AoHospedar can already use the helpers that
    // need the phone.
    m_Celular = celular;
    AoHospedar();
}

Ref<Celular> AppDoCelular::CelularDaCena() {
    return Celular::Instancia();
}

Ref<Transform> AppDoCelular::AreaLivre() {
    const Ref<Celular> celular = Celular::Instancia();
    return celular && celular->enabled() ? celular->AreaDosApps() : nullptr;
}

Ref<SceneObject> AppDoCelular::NovaTela(const Celular& celular, std::string nome, Color fundo) {
    const Ref<Picture> tela = ui::panel(celular.AreaDosApps(), std::move(nome), Placement::fill(), fundo);
    Ligar(tela, false);
    tela->setTouchable(true);
    tela->add<UiGroup>();
    return tela->object();
}

void AppDoCelular::VestirOIcone(Ref<Transform> area, const std::string& titulo, Asset<Sprite> arte) {
    if (const Ref<UiRect> icone = CelularNq2::Achar(area, "Icone " + titulo))
        CelularNq2::VestirIcone(*icone, std::move(arte));
}

void AppDoCelular::AvisarQueFalta(std::string_view menu, Ref<Label> situacao, Ref<Picture> bolinha, Ref<Button> botao,
                                  Ref<Picture> fundo, Ref<Label> rotuloDoBotao) {
    // The flag silences only repeated warnings; the look below is applied again on every call.
    if (!std::exchange(m_Reclamou, true))
        Log::warning(
            "[Celular] o aplicativo \"{}\" nao achou o sistema dele na cena, entao ficar online nao faz nada. Rode {} e salve a cena.",
            Titulo(), menu);
    Escrever(situacao, "SEM SISTEMA");
    Cor(bolinha, k_Vermelho);
    Cor(fundo, k_Vermelho);
    Escrever(rotuloDoBotao, "SISTEMA NÃO INSTALADO");
    Interativo(botao, false);
}

void AppDoCelular::Pulsar(const SceneEntity* alvo, float quanto, float duracao) {
    // A target without a UiRect gives Pulo a null rect, which ends its loop at once.
    if (alvo && isActiveAndEnabled()) startRoutine(Animador::Pulo(alvo->get<UiRect>(), quanto, duracao));
}

void AppDoCelular::AvisarNoCelular(const std::string& frase) const {
    if (m_Celular) m_Celular->Avisar(frase);
}

void AppDoCelular::FecharOCelular() const {
    if (m_Celular) m_Celular->Fechar();
}

} // namespace KelsaCelular
