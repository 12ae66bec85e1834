#pragma once

#include "game/phone/shell/AppDoCelular.h"

#include <array>

namespace engine {
class Font;
}

namespace KelsaDrone {

/// Flies the drone and follows its key hunt, from the phone: whether he has one, the five keys as pins, and VOAR.
class AppDoDrone : public KelsaCelular::AppDoCelular {
public:
    static constexpr const char* NomeDoApp = "Drone";
    static constexpr float k_Largura = 520, k_Margem = 24, k_Dentro = 472;
    static constexpr std::string_view Icone = "Drone/app_drone";

    /// Defines the icon and the hooks below.
    static void Registrar();
    static void Reiniciar();
    static void AoCarregar();
    /// After the partner app, so that the icons after it keep their places.
    static void Instalar();

    bool TemAviso() override;
    void AoAbrir() override;
    void Atualizar() override { Redesenhar(); }

    void Redesenhar();
    void Voar();

private:
    static void AoCarregarCena(Scene cena, LoadMode modo);
    void Montar(Ref<KelsaCelular::Celular> celular);

    Asset<Font> m_Fonte;
    Ref<Label> m_Situacao, m_Detalhe, m_Contagem, m_Aviso, m_RotuloVoar;
    Ref<Picture> m_FundoVoar;
    Ref<Button> m_Voar;
    std::array<Ref<Picture>, 5> m_Pinos;
};

} // namespace KelsaDrone
