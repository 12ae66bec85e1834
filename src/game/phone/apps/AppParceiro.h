#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace engine {
class Font;
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// Calls a partner to the player's side, and dismisses him.
class AppParceiro : public AppDoCelular {
public:
    static constexpr const char* NomeDoApp = "Parceiro";

    static void Instalar();
    static Asset<Sprite> Icone();

    void AoAbrir() override;
    void AoFechar() override;
    void Atualizar() override { Redesenhar(false); }

private:
    void Montar(Ref<Celular> celular);
    void AoMudar();
    void Redesenhar(bool lista);
    void MontarALista(const std::string& atual);
    Ref<SceneObject> NovaLinha(const std::string& id, float y, bool comVoce);
    void Chamar(const std::string& id);
    void Dispensar();

    Asset<Font> m_Fonte;
    Ref<Label> m_Nome;
    Ref<Label> m_Situacao;
    Ref<Picture> m_FundoDispensar;
    Ref<Button> m_Dispensar;
    Ref<UiRect> m_Conteudo;
    std::vector<Ref<SceneObject>> m_Linhas;
    std::string m_Mostrado; ///< The partner that the list was built for.
    bool m_Assinado = false;
};

} // namespace KelsaCelular
