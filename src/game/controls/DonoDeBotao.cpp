/*
 * Helpers for the owners of touch buttons: a timer that spaces out their attempts, and the
 * building of a picture or of a whole vehicle button.
 */
#include "game/controls/DonoDeBotao.h"

#include "engine/ui/Ui.h"
#include "game/controls/AcharNaUI.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"

namespace KelsaControles {
namespace {

constexpr float k_EntreTentativas = 2;

} // namespace

bool DonoDeBotao::HoraDeTentar() {
    if (Time::unscaledNow() < m_ProximaTentativa) return false;
    // Unscaled time keeps the attempts going while game time is stopped. The field starts at 0, so
    // the first attempt does not wait.
    m_ProximaTentativa = Time::unscaledNow() + k_EntreTentativas;
    return true;
}

Ref<Picture> DonoDeBotao::NovaImagem(const Transform& grupo, const char* nome, const Placement& lugar,
                                     const char* arte) {
    const Ref<Picture> imagem = ui::picture(&grupo, nome, lugar, KelsaHud::HudNq2::Sprite(arte));
    imagem->setTouchable(true);
    return imagem;
}

Ref<BotaoDeToque> DonoDeBotao::BotaoDoVeiculo(const char* nome, const Placement& lugar, const char* arte) {
    const Ref<Transform> grupo = ControlesDeToque::Grupo(ControlesDeToque::k_GrupoDoVeiculo);
    // Asked before the search by name, so without the group the answer is null even if the button
    // exists elsewhere.
    if (!grupo) return nullptr;
    if (const Ref<BotaoDeToque> pronto = AcharNaUI::ComComponente<BotaoDeToque>(nome)) return pronto;

    const Ref<Picture> imagem = NovaImagem(*grupo, nome, lugar, arte);
    const Ref<BotaoDeToque> botao = imagem->add<BotaoDeToque>();
    botao->Preencher(0, 0, imagem);
    KelsaHud::HudNq2::VestirAgora(botao->transform());
    return botao;
}

} // namespace KelsaControles
