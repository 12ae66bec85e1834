#pragma once

#include "engine/ui/Placement.h"
#include "game/phone/shell/AppDoCelular.h"

namespace engine {
class Font;
class UiRect;
} // namespace engine

namespace minimap {
struct HmkMapProfile;
} // namespace minimap

namespace KelsaMapa {
class GpsDoMapa;
} // namespace KelsaMapa

namespace KelsaTrabalhos {
class MapaInterativo;
} // namespace KelsaTrabalhos

namespace KelsaCelular {

/// The city map, on which the player chooses where the GPS takes him.
class AppMapa : public AppDoCelular {
public:
    Asset<minimap::HmkMapProfile> m_Perfil; ///< The minimap's when empty.
    Ref<Picture> m_Cidade;                  ///< Becomes the background that takes the map's touches.
    Ref<UiRect> m_AreaDoMapa;
    // Only their sprites are used.
    Ref<Picture> m_PontoDoJogador;
    Ref<Picture> m_PontoDoAlvo;
    Ref<SceneObject> m_SemMapa;

    void AoAbrir() override;
    void Atualizar() override;
    void EscolheuDestino(Vec3 mundo);
    void Cancelou();
    void Recentralizou();
    static std::string Distancia(float metros);

private:
    void Montar();
    void MontarCartoes(const UiRect& pai);
    Ref<Picture> Caixa(std::string nome, const SceneEntity* pai, const Placement& lugar, Color cor) const;
    void AtualizarCartoes(const KelsaMapa::GpsDoMapa& gps);

    Ref<KelsaTrabalhos::MapaInterativo> m_Mapa;
    Asset<Font> m_Fonte;
    Asset<Sprite> m_Canto;
    Asset<Sprite> m_Circulo;
    Ref<Label> m_TextoDoTopo;
    Ref<Picture> m_Cartao;
    Ref<Label> m_Tempo;
    Ref<Label> m_Detalhe;
    Ref<Button> m_BotaoCancelar;
    Ref<Button> m_BotaoCentralizar;
};

} // namespace KelsaCelular
