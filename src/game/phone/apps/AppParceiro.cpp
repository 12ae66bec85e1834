/*
 * Builds the partner screen: a card for the current partner above a scrolling list of characters
 * who can be called. ParceiroDoJogador holds the real state, and the screen reads it again at
 * every redraw. While open, the app listens for partner changes and also redraws the card at each
 * update, but it rebuilds the list only when forced or when the partner differs from the one last
 * shown. Calling and dismissing both go through ParceiroDoJogador and then force a full redraw.
 */
#include "game/phone/apps/AppParceiro.h"

#include "engine/ui/ScrollView.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/ride/AppUberMoto.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaParceiro::ParceiroDoJogador;

constexpr float k_Margem = 24;
constexpr float k_Dentro = 472;
// Distance from one row's top to the next. The rows themselves are 76 high, which leaves a gap of
// 10.
constexpr float k_AlturaDaLinha = 86;
// Room for the empty-list label, which starts at 10 and is 80 high.
constexpr float k_AlturaVazia = 90;

/// A round head over round shoulders.
bool Pessoa(Vec2 p, Vec2 base, float cabeca, float ombros) {
    const Vec2 peito = base + Vec2(0, 22);
    // The head overlaps the shoulders slightly. For the front figure the chest is at y 22 and the
    // head's centre at 22 + 28 + 13.5 = 63.5, so the head reaches down to 48.5 while the shoulders
    // rise to 50.
    const Vec2 rosto = peito + Vec2(0, ombros + 0.9f * cabeca);
    return distance(p, rosto) < cabeca || (p.y >= peito.y && distance(p, peito) < ombros);
}

std::optional<Color> DuasPessoas(Vec2 p) {
    // The white figure is tested first, so it stands in front where the two overlap.
    if (Pessoa(p, {48, 0}, 15, 28)) return Color::white();
    if (Pessoa(p, {76, 8}, 13, 24)) return Laranja;
    return std::nullopt;
}

} // namespace

Asset<Sprite> AppParceiro::Icone() {
    return Pintura::IconeDeApp("app_parceiro (desenhado)", "Parceiro icone", Color::hex(0x2A2118), Color::hex(0x0B0907),
                               DuasPessoas);
}

void AppParceiro::Instalar() {
    const Ref<Celular> celular = CelularSem<AppParceiro>();
    if (!celular) return;
    AppUberMoto::Instalar(); // Its icon comes first.
    const Ref<AppParceiro> app = NovoApp<AppParceiro>(*celular, "App Parceiro", NomeDoApp, CorDoFundo);
    app->Montar(celular);
    // The icon is put on only after a registration that returned an index of zero or more.
    if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
        VestirOIcone(celular->AreaDosApps(), NomeDoApp, Icone());
}

void AppParceiro::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 14, k_Dentro, 50, NomeDoApp, 44, CorDoTexto, Left);
    Texto(m_Fonte, "Sub", this, k_Margem, 64, k_Dentro, 30, "Quem anda com você: a pé, na garupa e no corre.", 20,
          CorFraca, Left);
    const Ref<Picture> cartao = Imagem("Cartao", this, k_Margem, 104, k_Dentro, 116, CorDoCartao, 18);
    m_Nome = Encolher(Texto(m_Fonte, "Nome", cartao, 20, 16, 262, 40, "-", 32, CorDoTexto, Left), 20);
    m_Situacao = Quebrar(Texto(m_Fonte, "Situacao", cartao, 20, 60, 262, 40, "-", 19, Laranja, TopLeft));
    m_FundoDispensar = Imagem("Dispensar", cartao, 292, 30, 162, 56, Vermelho, 14);
    m_Dispensar = Botao(m_FundoDispensar, {this, &AppParceiro::Dispensar});
    Texto(m_Fonte, "Rotulo", m_Dispensar, 0, 0, 162, 56, "DISPENSAR", 22, Color::white(), Center);
    Texto(m_Fonte, "Cabecalho", this, k_Margem, 236, k_Dentro, 30, "PERSONAGENS", 20, CorFraca, Left);
    m_Conteudo = Lista("Lista", this, Placement::fill({k_Margem, k_Margem, k_Margem, 272}))->content();
}

void AppParceiro::AoAbrir() {
    // The flag keeps a second opening without a closing between them from subscribing twice;
    // AoFechar removes the handler only if it was added.
    if (!std::exchange(m_Assinado, true)) ParceiroDoJogador::Mudou.add(this, &AppParceiro::AoMudar);
    Redesenhar(true);
}

void AppParceiro::AoFechar() {
    if (std::exchange(m_Assinado, false)) ParceiroDoJogador::Mudou.remove(this, &AppParceiro::AoMudar);
}

void AppParceiro::AoMudar() {
    if (isActiveAndEnabled()) Redesenhar(true);
}

// The texts are rewritten at every call. `lista` forces new rows even for the same partner, which
// is needed when the candidates may have changed.
void AppParceiro::Redesenhar(bool lista) {
    const std::string skin = ParceiroDoJogador::Skin();
    // The prompt is used only when there is no partner: it depends on whether the partner system
    // exists, is still to come, or is absent.
    const char* convite = ParceiroDoJogador::Instancia()     ? "Toque em CHAMAR em alguém da lista."
                          : ParceiroDoJogador::AindaPorVir() ? "EM BREVE"
                                                             : "Entre na cidade para chamar alguém.";
    Escrever(m_Nome, skin.empty() ? "Nenhum parceiro" : ParceiroDoJogador::NomeDe(skin));
    Escrever(m_Situacao, skin.empty() ? convite : ParceiroDoJogador::Situacao());
    Ligar(m_Dispensar, !skin.empty());
    if (lista || skin != m_Mostrado) MontarALista(skin);
    m_Mostrado = skin;
}

void AppParceiro::MontarALista(const std::string& atual) {
    for (const Ref<SceneObject>& linha : m_Linhas) destroy(linha.get());
    m_Linhas.clear();
    std::vector<std::string> candidatos = ParceiroDoJogador::Candidatos();
    // A current partner missing from the candidates is put first, so that he still has a row.
    if (!atual.empty() && std::ranges::count(candidatos, atual) == 0) candidatos.insert(candidatos.begin(), atual);
    for (const std::string& id : candidatos)
        m_Linhas.push_back(NovaLinha(id, k_AlturaDaLinha * float(m_Linhas.size()), text::equalsIgnoreCase(id, atual)));
    if (candidatos.empty())
        m_Linhas.push_back(
            Texto(m_Fonte, "Vazio", m_Conteudo, 0, 10, k_Dentro, 80, "Nenhum personagem disponível.", 22, CorFraca, Top)
                ->object());
    // Matches the rows placed above: three candidates give 3 * 86 = 258, with the last row
    // starting at 172.
    m_Conteudo->setHeight(candidatos.empty() ? k_AlturaVazia : k_AlturaDaLinha * float(candidatos.size()));
}

Ref<SceneObject> AppParceiro::NovaLinha(const std::string& id, float y, bool comVoce) {
    const Ref<Picture> linha =
        Imagem("Linha " + id, m_Conteudo, 0, y, k_Dentro, 76, comVoce ? CorDoEscolhido : CorDoLadrilho, 16);
    Encolher(Texto(m_Fonte, "Nome", linha, 18, 0, 262, 76, ParceiroDoJogador::NomeDe(id), 26, CorDoTexto, Left), 16);
    const Ref<Picture> fundo = Imagem("Chamar", linha, 300, 11, 156, 54, comVoce ? CorApagada : Laranja, 14);
    // The id is captured by value because the button outlives the candidate list. The current
    // partner's button cannot be pressed.
    Botao(fundo, {this, [this, id] { Chamar(id); }})->setInteractable(!comVoce);
    Texto(m_Fonte, "Rotulo", fundo, 0, 0, 156, 54, comVoce ? "COM VOCÊ" : "CHAMAR", 21,
          comVoce ? CorFraca : CorNoLaranja, Center);
    return linha->object();
}

void AppParceiro::Chamar(const std::string& id) {
    const std::string recusa = ParceiroDoJogador::Chamar(id);
    // An empty refusal means that the call succeeded, so the phone closes; otherwise the reason is
    // shown and the phone stays open.
    recusa.empty() ? FecharOCelular() : AvisarNoCelular(recusa);
    Redesenhar(true);
}

void AppParceiro::Dispensar() {
    ParceiroDoJogador::Dispensar();
    Redesenhar(true);
    FecharOCelular();
}

} // namespace KelsaCelular
