#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// "1ª Pessoa": opens the strip that tunes each bike's first-person view.
class AppCameraDaMoto : public AppDoCelular {
public:
    static constexpr const char* NomeDoApp = "1ª Pessoa";

    static void Instalar();
    static void AoCarregar();
    static void Reiniciar();
    static Asset<Sprite> ArteDoIcone();

    bool Disponivel() override { return true; }
    void AoAbrir() override;

private:
    static void AoCarregarCena(Scene, LoadMode);
};

} // namespace KelsaCelular
