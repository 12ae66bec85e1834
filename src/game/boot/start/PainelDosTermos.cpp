/*
 * Shows the terms of use and records their acceptance. Montar fills the blanks of a text resource,
 * puts the text in a scrolling view, adds the buttons and lays a hidden refusal box over them.
 * Refusing just shows that box, from which the player can go back or quit. Accepting stores the
 * current version, which Aceitos compares on a later start.
 */
#include "game/boot/start/PainelDosTermos.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"

namespace KelsaInicio {
namespace {

constexpr std::string_view k_Chave = "KelsaInicio.termosAceitos";
constexpr float k_FolgaDoTexto = 24;
constexpr float k_PassoDaRoda = 40;

std::string Ou(const std::string& valor, std::string_view seVazio) {
    return valor.empty() ? std::string(seVazio) : valor;
}

void AbrirPolitica(const std::string& url) {
    if (const Status abriu = Device::current().openUrl(url); !abriu)
        Log::warning("[TelaInicial] nao abriu {}: {}", url, abriu.error());
}

} // namespace

// The strings are the keys in the JSON, so renaming one needs the same change in the data.
void DadosDosTermos::fields(JsonFields& field) {
    field("NomeDoJogo", NomeDoJogo);
    field("Desenvolvedor", Desenvolvedor);
    field("Contato", Contato);
    field("UrlDaPrivacidade", UrlDaPrivacidade);
    field("DataDosTermos", DataDosTermos);
}

bool PainelDosTermos::Aceitos() {
    // With 1 stored, raising VersaoDosTermos to 2 makes this false and the terms are shown again.
    return Settings::getInt(k_Chave) >= VersaoDosTermos;
}

std::string PainelDosTermos::TextoDosTermos(const DadosDosTermos& dados) {
    const Asset<TextFile> arquivo = Resources::load<TextFile>(k_Recurso);
    if (!arquivo) return "Termos de uso indisponíveis.";

    const std::string& url = dados.UrlDaPrivacidade;
    // Must keep the order of k_Lacunas, as values and blanks are paired by index. The device's
    // product name wins over NomeDoJogo.
    const std::array<std::string, k_Lacunas.size()> valores = {
        Ou(Device::current().facts.productName, dados.NomeDoJogo),
        Ou(dados.Desenvolvedor, "o desenvolvedor"),
        Ou(dados.Contato, "Fale com a gente pelos canais oficiais do jogo."),
        url.empty() ? "" : fmt::format(" A política de privacidade completa está em {}.", url),
        dados.DataDosTermos,
    };
    std::string termos = arquivo->text;
    // Blanks are replaced one after another in the growing text, so a value that itself contains a
    // later blank, such as "{DATA}" in the contact, gets that one filled too.
    for (size_t i = 0; i < valores.size(); ++i) termos = text::replace(termos, k_Lacunas[i], valores[i]);
    return text::replace(termos, "\r\n", "\n");
}

Ref<PainelDosTermos> PainelDosTermos::Montar(const SceneEntity* pai, Asset<Font> fonteDaMarca,
                                             const DadosDosTermos& dados) {
    const auto painel = NovoCartao<PainelDosTermos>(pai, "Termos de Uso", {1560, 960}, std::move(fonteDaMarca));
    painel->Cabecalho("TERMOS DE USO", 90, 900, "LEIA ANTES DE JOGAR", 700);
    painel->MontarVista(TextoDosTermos(dados));
    painel->MontarBotoes(dados.UrlDaPrivacidade);
    // Built last, so that the veil comes after the text and the buttons and covers them.
    painel->MontarRecusa();
    return painel;
}

void PainelDosTermos::MontarVista(std::string_view termos) {
    const Ref<Picture> vista = ui::panel(this, "Vista", Placement::topLeft(60, 175, 1440, 595), Color::clear());
    // The panel is transparent but touchable, so a drag that starts between the lines still has
    // something to land on.
    vista->setTouchable(true);
    vista->add<RectClip>();

    // Anchored to both top corners, the text is as wide as the view less the gap: 1440 - 24 =
    // 1416.
    const Placement pendurado{anchor::kTopLeft, anchor::kTopRight, anchor::kTopLeft, {}, {-k_FolgaDoTexto, 0}};
    const Ref<Label> texto = Corpo(vista, pendurado, termos, 8, 14);
    // The height follows the wrapped text, which gives the scroll view the real length of its
    // content.
    texto->add<FitContent>()->height = FitContent::Fit::Preferred;

    const Ref<ScrollView> rolagem = vista->add<ScrollView>();
    rolagem->setContent(texto->uiRect());
    rolagem->edges = ScrollView::Edges::Clamped;
    rolagem->wheelStep = k_PassoDaRoda;
}

void PainelDosTermos::MontarBotoes(const std::string& urlDaPrivacidade) {
    if (urlDaPrivacidade.empty()) {
        ui::label(this, "Dica", Placement::topLeft(60, 810, 560, 110), "Arraste o texto para ler tudo.", 28, k_Cinza,
                  TextAlign::Left);
    } else {
        // The lambda copies the address because the parameter is a reference that may be gone by
        // the time of the press.
        const Ref<Button> politica = Botao(this, "POLÍTICA DE PRIVACIDADE", Placement::topLeft(60, 810, 520, 110),
                                           k_BotaoCinza, 40, [urlDaPrivacidade] { AbrirPolitica(urlDaPrivacidade); });
        politica->object()->setName("Politica");
    }
    Botao(this, "RECUSAR", Placement::topLeft(616, 810, 320, 110), k_BotaoCinza, 50, {this, &PainelDosTermos::Recusar});
    Botao(this, "LI E ACEITO", Placement::topLeft(960, 810, 540, 110), k_Amarelo, 56,
          {this, &PainelDosTermos::Aceitar});
}

void PainelDosTermos::MontarRecusa() {
    const Ref<Picture> veu = ui::panel(this, "Recusa", Placement::fill(), Color::black().withAlpha(0.55f));
    // The veil catches touches, so "LI E ACEITO" cannot be pressed behind the refusal box.
    veu->setTouchable(true);
    const Ref<Picture> caixa = ui::panel(veu, "Caixa", Placement::centered({}, {1000, 460}), k_Cartao);
    caixa->setTouchable(true);

    ui::label(caixa, "Aviso", Placement::topLeft(60, 50, 880, 200), "Para jogar é preciso aceitar os Termos de Uso.",
              40, k_Tinta)
        ->setWrap(true);
    Botao(caixa, "LER DE NOVO", Placement::topLeft(60, 300, 420, 110), k_Amarelo, 48,
          {this, &PainelDosTermos::LerDeNovo});
    Botao(caixa, "SAIR", Placement::topLeft(520, 300, 420, 110), k_BotaoCinza, 48, Loop::requestQuit);

    m_Recusa = veu->object();
    // Hidden by deactivating the object; Recusar and LerDeNovo switch it on and off without
    // building it again.
    m_Recusa->setActive(false);
}

void PainelDosTermos::Aceitar() {
    Confirmar(k_Chave, VersaoDosTermos);
}

} // namespace KelsaInicio
