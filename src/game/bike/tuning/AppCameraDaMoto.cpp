/*
 * Puts an app on the phone whose opening shows PainelDaCameraDaMoto. AoCarregar installs at once
 * and again on each scene load, until Reiniciar drops that subscription. Instalar may run
 * repeatedly: the app is built only when CelularSem yields a phone, while the panel is requested
 * on every run that finds a usable phone.
 */
#include "game/bike/tuning/AppCameraDaMoto.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/bike/tuning/AppMolejo.h"
#include "game/bike/tuning/PainelDaCameraDaMoto.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

using namespace PecasDoMolejo;

void AppCameraDaMoto::Instalar() {
    const Ref<Celular> celular = Celular::Instancia();
    if (!celular || !celular->enabled() || !celular->AreaDosApps()) return;
    if (CelularSem<AppCameraDaMoto>()) {
        AppMolejo::Instalar(); // Its icon comes first.
        const Ref<AppCameraDaMoto> app =
            NovoApp<AppCameraDaMoto>(*celular, "App Camera da Moto", NomeDoApp, CorDoFundo);
        const Ref<Label> aviso = Quebrar(Texto(FonteDoCelular(celular), "Aviso", app, 0, 0, 0, 0,
                                               "AJUSTE NO TOPO\nDA TELA", 40, Laranja, TextAlign::Center));
        // The label is created with a zero-sized rectangle, so it depends on this stretch for its
        // area.
        aviso->uiRect()->stretch();
        if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
            VestirOIcone(celular->AreaDosApps(), NomeDoApp, ArteDoIcone());
    }
    PainelDaCameraDaMoto::Garantir(celular);
}

void AppCameraDaMoto::AoCarregar() {
    // Removing first keeps a single subscription when AoCarregar runs more than once.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppCameraDaMoto::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

void AppCameraDaMoto::Reiniciar() {
    Scenes::loaded.remove(AoCarregarCena);
}

Asset<Sprite> AppCameraDaMoto::ArteDoIcone() {
    // A ready sprite wins; a plain texture is wrapped in a new sprite; with neither, the result is
    // null.
    if (Asset<Sprite> arte = Resources::load<Sprite>("CelularNq2/app_camera")) return arte;
    if (const Asset<Texture> textura = Resources::load<Texture>("CelularNq2/app_camera")) {
        Asset<Sprite> arte = Sprite::create(textura);
        arte->setName("app_camera");
        return arte;
    }
    return nullptr;
}

void AppCameraDaMoto::AoAbrir() {
    if (const Ref<PainelDaCameraDaMoto> painel = PainelDaCameraDaMoto::Garantir(m_Celular)) painel->Mostrar();
}

} // namespace KelsaCelular
