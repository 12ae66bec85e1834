/*
 * Puts a mission list into the phone of each scene that has an active one and keeps its cards in
 * step with the mission registry. Instalar creates the app, builds its screen, registers it and
 * then dresses its icon, in that order. While it is in use, Atualizar first matches the cards to
 * the missions that are not hidden, then refills those whose state changed. A card's button leads
 * to Tocar, which starts the mission or opens the map. The ids already seen are shared by all
 * instances through s_Vistas and the settings, and decide the dot on the icon.
 */
#include "game/missions/AppMissoes.h"

#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/phone/Celular.h"
#include "game/phone/apps/AppMapa.h"
#include "game/phone/apps/cnh/AppCnhDigital.h"
#include "game/phone/shell/PecasDoMolejo.h"

#include <cmath>

namespace KelsaMissoes {
namespace {

using namespace KelsaCelular::PecasDoMolejo;
using KelsaCelular::AppMapa;
using KelsaCelular::Celular;
using enum TextAlign;

// Empty means not read from the settings yet, which differs from read and holding no ids.
Static<std::optional<std::set<std::string>>> s_Vistas;
Static<Asset<Sprite>> s_Icone;

void Mostrar(const Ref<Picture>& fundo, bool sim) {
    if (fundo) Ligar(fundo.get(), sim);
}

// The clamp lets callers pass a ramp that runs past its ends: a t of 1.3 gives plain b and not a
// colour beyond it.
Color Mistura(Color a, Color b, float t) {
    return lerp(a, b, math::clamp01(t));
}

} // namespace

/// An orange rounded square with a white flag on a pole and its shadow.
Image AppMissoes::Desenho() {
    constexpr int k_Lado = 120;
    Image imagem(k_Lado, k_Lado);
    for (int y = 0; y < k_Lado; ++y)
        for (int x = 0; x < k_Lado; ++x) {
            // Sampled at the pixel's centre, so that the shapes come out symmetrical.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float forma = AppMissoes::Caixa(px, py, 60, 60, 60, 60, 26);
            // Turns distance into coverage over one pixel: 1 from half a pixel inside, 0.5 on the
            // edge, 0 from half a pixel outside. The pole and the flag use the same step.
            const float alfa = math::clamp01(0.5f - forma);
            if (alfa <= 0) continue;
            Color cor = Mistura(Color::hex(0xB8420A), Color::hex(0xFF9F1C), py / k_Lado);
            cor = Mistura(cor, Color::white(), math::clamp01((py - 70) / 50) * 0.1f);
            // Darkens the rim. The ramp goes from none at 2.5 pixels inside the edge to its full
            // 55% at 1.5 pixels; at 2 pixels it gives 27.5%.
            cor = Mistura(cor, Color::hex(0x6E2606), math::clamp01(forma + 2.5f) * 0.55f);
            // Distance scaled by the radii 20 and 5, so the shadow's outline lies at 1. The next
            // line fades it from full at 0.9 to nothing at 1.1.
            const float elipse = std::hypot((px - 46) / 20, (py - 24) / 5);
            cor = Mistura(cor, Color::black(), math::clamp01((elipse - 1) * -5 + 0.5f) * 0.3f);
            const float mastro = math::clamp01(0.5f - AppMissoes::Caixa(px, py, 46, 60, 3, 37, 2));
            cor = Mistura(cor, Color::hex(0xF4EEE6), mastro);
            // Waves the flag by shifting the row that is sampled, up to 3 pixels over a length of
            // 40. The shift is zero at x = 49, the pole's right edge (46 + 3) and the flag's left
            // one (70 - 21), so the two meet.
            const float onda = py + 3 * std::sin(2 * std::numbers::pi_v<float> * (px - 49) / -40);
            const float bandeira = math::clamp01(0.5f - AppMissoes::Caixa(px, onda, 70, 80, 21, 15, 3));
            cor = Mistura(cor, Mistura(Color::white(), Color::hex(0xFFE3B8), (px - 49) / 42), bandeira);
            // Set after the mixing, so that the edge coverage is not blended with the colours.
            cor.a = alfa;
            imagem.at(x, y) = Color32(cor);
        }
    return imagem;
}

// ---- Installation ----

void AppMissoes::AoCarregar() {
    // Removed first so that a second call does not leave the handler registered twice.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppMissoes::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

// Drops the set in memory, so the next Vistas reads the settings again.
void AppMissoes::Reiniciar() {
    Scenes::loaded.remove(AoCarregarCena);
    s_Vistas.reset();
}

void AppMissoes::Instalar() {
    // Also true when there is no enabled phone or it has no app area: in both cases there is
    // nothing to install.
    const auto jaTem = [] {
        const Ref<Celular> celular = Celular::Instancia();
        const Ref<Transform> area = celular && celular->enabled() ? celular->AreaDosApps() : nullptr;
        return !area || area->getInChildren<AppMissoes>(Inactive::Include);
    };
    if (jaTem()) {
        // Logged so that a run that ends with no app tells whether the scene had no phone to take it.
        if (const Ref<Celular> celular = Celular::Instancia(); !celular || !celular->enabled())
            Log::info("[Missoes] cena '{}' sem celular ativo: o app MISSOES espera a proxima.",
                      Scenes::active().name());
        return;
    }
    // The licence app, and the ones before it, first: the code-built icons keep one order.
    KelsaCnh::AppCnhDigital::Instalar();
    // Asked again because another app's installation ran in between. Past this point the phone and
    // its area exist, so the dereference below holds.
    if (jaTem()) return;
    const Ref<Celular> celular = Celular::Instancia();
    const Ref<AppMissoes> app = NovoApp<AppMissoes>(*celular, "App Missoes", k_Titulo, k_Fundo);
    app->Montar(celular);
    const int indice = celular->RegistrarApp(app, Color::white(), nullptr);
    // The icon is found by its name under the app area, so this must follow RegistrarApp. A
    // negative index is taken as no icon to dress.
    if (indice >= 0) VestirOIcone(celular->AreaDosApps(), app->Titulo());
    celular->ArrumarAGrade();
    Log::info("[Missoes] app MISSOES instalado no celular (icone {}, {} missao(oes)).", indice,
              MissoesDoJogo::Todas().size());
}

void AppMissoes::AbrirNoCelular() {
    const Ref<Celular> celular = Celular::Instancia();
    if (!celular) return;
    // Covers a phone that has not received the app yet. The app can still be null afterwards, when
    // the phone is disabled, hence the test below.
    Instalar();
    const Ref<AppMissoes> app = celular->getInChildren<AppMissoes>(Inactive::Include);
    celular->Abrir();
    if (app && celular->Ligado()) celular->AbrirApp(Ref<AppDoCelular>(app));
}

// ---- The icon ----

float AppMissoes::Caixa(float px, float py, float cx, float cy, float meiaL, float meiaA, float raio) {
    // A radius beyond the shorter half side would turn the box inside out: 5 on a half width of 3
    // becomes 3.
    raio = std::min(raio, std::min(meiaL, meiaA));
    const float dx = std::abs(px - cx) - meiaL + raio;
    const float dy = std::abs(py - cy) - meiaA + raio;
    // dx and dy are measured from the inner box on whose corners the arcs are centred. The first
    // term serves points inside it, the second those outside. For the icon's square, the centre
    // gives -34 + 0 - 26 = -60, and the corner (0, 0) gives 0 + 36.8 - 26 = 10.8, outside.
    return std::min(std::max(dx, dy), 0.f) + std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) - raio;
}

// Tries the cached sprite, then the art in the resources, then the drawing. Whichever is found is
// cached, so the drawing loop is not repeated on later scenes.
Asset<Sprite> AppMissoes::Icone() {
    if (*s_Icone) return *s_Icone;
    if (Asset<Sprite> arte = Resources::load<Sprite>("CelularNq2/app_missoes")) return *s_Icone = std::move(arte);
    const Asset<Texture> textura = Texture::create(
        Desenho(),
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName("Missoes icone");
    Asset<Sprite> sprite = Sprite::create(textura);
    sprite->setName("app_missoes");
    return *s_Icone = std::move(sprite);
}

// With repeated names the first match wins. The const_cast lifts the const of the child pointers,
// since the caller changes the node it gets.
Ref<Transform> AppMissoes::Achar(Ref<Transform> raiz, std::string_view nome) {
    if (!raiz) return nullptr;
    if (raiz->name() == nome) return raiz;
    for (const Transform* filho : raiz->children())
        if (const Ref<Transform> achado = Achar(Ref<Transform>(const_cast<Transform*>(filho)), nome)) return achado;
    return nullptr;
}

void AppMissoes::VestirOIcone(Ref<Transform> area, const std::string& titulo) {
    // Relies on the phone naming the icon's node "Icone " plus the app's title; with another name
    // the icon silently keeps its first look.
    const Ref<Transform> icone = Achar(area, "Icone " + titulo);
    if (!icone) return;
    if (const Ref<Picture> imagem = icone->get<Picture>()) {
        imagem->setSprite(Icone());
        imagem->setMode(Picture::Mode::Simple);
        imagem->setColor(Color::white());
        imagem->setKeepsAspect(false);
    }
    // The picture carries its own drawing, so the glyph over it is switched off.
    Ligar(icone->find("Glifo").get(), false);
    Cor(KelsaCelular::Filho<Label>(icone.get(), "Nome"), Color(1, 1, 1, 0.75f));
}

// ---- Seen missions ----

const std::set<std::string>& AppMissoes::Vistas() {
    std::optional<std::set<std::string>>& vistas = *s_Vistas;
    if (!vistas) {
        vistas.emplace();
        const std::string guardado = Settings::getString(k_ChaveDasVistas);
        // Splits on '|', skipping empty pieces. For "a|b", the first pass takes "a" and moves to
        // 2; the second finds no bar, stops at the length 3, takes "b" and moves to 4, which ends
        // the loop. An empty string inserts nothing.
        for (size_t de = 0; de <= guardado.size();) {
            const size_t ate = std::min(guardado.find('|', de), guardado.size());
            if (ate > de) vistas->insert(guardado.substr(de, ate - de));
            de = ate + 1;
        }
    }
    return *vistas;
}

bool AppMissoes::Vista(const std::string& id) {
    return Vistas().contains(id);
}

void AppMissoes::MarcarVistas() {
    // Called for its effect: it fills the optional that the next line dereferences.
    Vistas();
    std::set<std::string>& vistas = **s_Vistas;
    bool novas = false;
    // Hidden missions are left out, so one that appears later still raises the dot.
    for (const auto& missao : MissoesDoJogo::Todas())
        if (missao->Estado() != EstadoDaMissao::Escondida) novas |= vistas.insert(missao->Id()).second;
    if (!novas) return;
    std::string guardado;
    // An id must not contain '|', or it would be read back as two.
    for (const std::string& id : vistas) guardado += (guardado.empty() ? "" : "|") + id;
    Settings::setString(k_ChaveDasVistas, guardado);
    Settings::save();
}

// ---- The phone's questions ----

bool AppMissoes::TemAviso() {
    // The phone asks for the dots on every tick but lays out its grid only when apps come or go: a mission that
    // shows or hides, as its flag switches, would otherwise leave the icon as it was.
    if (m_Celular && m_NaGrade && *m_NaGrade != MissoesDoJogo::AlgumaVisivel()) m_Celular->ArrumarAGrade();
    // A mission already under way raises no dot, even if it was never seen in the list.
    return std::ranges::any_of(MissoesDoJogo::Todas(), [](const auto& missao) {
        return missao->Estado() == EstadoDaMissao::Disponivel && !Vista(missao->Id());
    });
}

// Remembers the answer given to the phone, so that TemAviso can notice when it no longer holds and
// have the grid laid out again.
bool AppMissoes::Disponivel() {
    m_NaGrade = MissoesDoJogo::AlgumaVisivel();
    return *m_NaGrade;
}

// Opening is what marks missions as seen. Atualizar does not, so one that appears while the app is
// open keeps its dot until the next opening.
void AppMissoes::AoAbrir() {
    RefazerALista();
    MarcarVistas();
    Atualizar();
}

// ---- The screen ----

void AppMissoes::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 12, 360, 48, "<color=#FF9F1C>MISSÕES</color>", 44, k_Texto, Left);
    Texto(m_Fonte, "Subtitulo", this, k_Margem, 57, 440, 32, "Serviços especiais pela cidade", 22, k_Fraco, Left);

    const Ref<Picture> janela =
        Imagem("Janela das missoes", this, 0, k_TopoDaLista, 520, k_AlturaDaLista, Color::clear());
    // The window is transparent but must take touches, so that a drag begun between two cards
    // scrolls too.
    janela->setTouchable(true);
    janela->add<RectClip>();
    const Ref<ScrollView> rolagem = janela->add<ScrollView>();
    rolagem->horizontal = false;
    rolagem->vertical = true;
    rolagem->edges = ScrollView::Edges::Elastic;
    rolagem->inertia = true;
    rolagem->wheelStep = 30;
    // Anchored to the top edge, so that a new height makes the list grow downwards and the cards
    // stay where they are.
    m_Conteudo = ui::node(janela, "Lista das missoes",
                          {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, 0}, {0, k_AlturaDaLista}});
    rolagem->setContent(m_Conteudo);

    m_Vazio = Texto(m_Fonte, "Sem missoes", m_Conteudo, k_Margem, 40, k_Dentro, 60, "Nenhuma missão por enquanto.", 24,
                    k_Fraco, Center);
}

// Compares the visible missions with the cards, by identity and in order, and rebuilds them all on
// a difference. Unchanged cards keep their objects, as this runs on each Atualizar.
void AppMissoes::RefazerALista() {
    if (!m_Conteudo) return;
    const auto& todas = MissoesDoJogo::Todas();
    const auto visivel = [](const auto& missao) { return missao->Estado() != EstadoDaMissao::Escondida; };
    size_t cartao = 0;
    bool iguais = true;
    for (const auto& missao : todas) {
        if (!visivel(missao)) continue;
        if (cartao >= m_Cartoes.size() || m_Cartoes[cartao].Missao != missao) iguais = false;
        ++cartao;
    }
    // The count catches cards left over at the end: with cards A, B, C and only A and B visible,
    // the loop finds no difference, but 2 is not 3.
    if (!iguais || cartao != m_Cartoes.size()) {
        for (const Cartao& c : m_Cartoes)
            if (c.Raiz) {
                // Hidden first, so that an old card is not drawn beside its replacement should the
                // destruction take effect later.
                c.Raiz->setActive(false);
                destroy(c.Raiz.get());
            }
        m_Cartoes.clear();
        for (const auto& missao : todas)
            if (visivel(missao)) MontarCartao(missao, int(m_Cartoes.size()));
    }
    // At least the window's height. One card needs 354 + 14 = 368 and gets 712, so there is
    // nothing to scroll; two need 722 and scroll by 10.
    const float altura = std::max(k_AlturaDaLista, float(m_Cartoes.size()) * k_PassoDoCartao + 14);
    if (m_Conteudo->height() != altura) m_Conteudo->setHeight(altura);
    Ligar(m_Vazio.get(), m_Cartoes.empty());
}

void AppMissoes::MontarCartao(std::shared_ptr<MissaoDoCelular> missao, int indice) {
    Cartao c;
    c.Missao = missao;
    // Cards start at 8, 362, 716 and so on: a step of 354 for a height of 340 leaves a gap of 14.
    const Ref<Picture> raiz = Imagem("Missao " + missao->Id(), m_Conteudo, k_Margem,
                                     float(indice) * k_PassoDoCartao + 8, k_Dentro, k_AlturaDoCartao, k_Cartao, 16);
    c.Raiz = raiz->object();
    c.Nome = Encolher(Texto(m_Fonte, "Nome", raiz, 18, 14, 286, 40, missao->Nome(), 29, k_Texto, Left), 20);
    c.FundoDoSelo = Imagem("Estado", raiz, 302, 16, 152, 36, k_Verde, 18);
    c.Selo = Encolher(Texto(m_Fonte, "Texto", c.FundoDoSelo, 4, 0, 144, 36, "", 18, Color::white(), Center), 12);
    c.Descricao = Encolher(
        Quebrar(Texto(m_Fonte, "Descricao", raiz, 18, 62, 432, 98, missao->Descricao(), 21, k_Fraco, TopLeft)), 15);
    Texto(m_Fonte, "Rotulo da recompensa", raiz, 18, 166, 300, 24, "RECOMPENSA", 17, k_Fraco, Left);
    c.Recompensa =
        Encolher(Quebrar(Texto(m_Fonte, "Recompensa", raiz, 18, 190, 432, 50, "", 21, k_Laranja, TopLeft)), 15);
    c.Agora = Encolher(Texto(m_Fonte, "Agora", raiz, 18, 244, 432, 28, "", 19, k_Texto, Left), 13);
    c.FundoDoBotao = Imagem("Botao", raiz, 18, 276, 432, 52, k_Verde, 14);
    // The index this card is about to get, so it must be read before push_back. The button keeps
    // an index and not a pointer because the vector moves its cards as it grows; it stays right
    // because cards are only dropped all together.
    const size_t lugar = m_Cartoes.size();
    c.Botao = Botao(c.FundoDoBotao, Callback<>(this, [this, lugar] { Tocar(lugar); }));
    c.Rotulo = Encolher(Texto(m_Fonte, "Texto", c.FundoDoBotao, 8, 0, 416, 52, "", 24, Color::white(), Center), 14);
    m_Cartoes.push_back(std::move(c));
}

void AppMissoes::Atualizar() {
    // A mission that hides while the app is open, as with its flag switched off, takes its card away.
    RefazerALista();
    for (Cartao& cartao : m_Cartoes) {
        const MissaoDoCelular& missao = *cartao.Missao;
        const EstadoDaMissao estado = missao.Estado();
        const std::optional<std::string> motivo =
            estado == EstadoDaMissao::Disponivel ? missao.PorQueNaoInicia() : std::nullopt;
        const std::optional<std::string> agora = estado == EstadoDaMissao::EmAndamento ? missao.Agora() : std::nullopt;
        const int vezes = missao.VezesConcluida();
        // A new card has Estado -1, which matches no stored state, so it is filled on the first
        // pass. The name and description are written in MontarCartao alone.
        if (cartao.Estado == int(estado) && cartao.AgoraEscrito == agora && cartao.Motivo == motivo &&
            cartao.Vezes == vezes)
            continue;
        cartao.Estado = int(estado);
        cartao.AgoraEscrito = agora;
        cartao.Motivo = motivo;
        cartao.Vezes = vezes;
        Preencher(cartao);
    }
}

// Reads the state, reason and count from the card and not from the mission, so Atualizar must
// store them before calling it.
void AppMissoes::Preencher(Cartao& c) {
    Escrever(c.Recompensa, c.Missao->Recompensa());
    switch (EstadoDaMissao(c.Estado)) {
    case EstadoDaMissao::EmAndamento: {
        Escrever(c.Selo, "EM ANDAMENTO");
        Cor(c.FundoDoSelo, k_Ambar);
        Escrever(c.Agora, c.AgoraEscrito && !c.AgoraEscrito->empty() ? "Agora: " + *c.AgoraEscrito : "");
        // Without a map app on the phone, the button would lead nowhere, so it is hidden and
        // disabled.
        const bool temMapa = Mapa() != nullptr;
        Mostrar(c.FundoDoBotao, temMapa);
        Escrever(c.Rotulo, "VER NO MAPA");
        Cor(c.FundoDoBotao, k_Azul);
        Interativo(c.Botao, temMapa);
        break;
    }
    case EstadoDaMissao::Disponivel:
        Escrever(c.Selo, "DISPONÍVEL");
        Cor(c.FundoDoSelo, k_Verde);
        // Nothing for 0, "Concluída 1 vez" for 1, "Concluída 3 vezes" for 3.
        Escrever(c.Agora, c.Vezes <= 0   ? std::string()
                          : c.Vezes == 1 ? std::string("Concluída 1 vez")
                                         : text::format("Concluída {0} vezes", c.Vezes));
        Mostrar(c.FundoDoBotao, true);
        // A reason not to start takes the place of the button's label, and the button turns grey
        // and cannot be pressed.
        Escrever(c.Rotulo, c.Motivo ? *c.Motivo : "INICIAR");
        Cor(c.FundoDoBotao, c.Motivo ? k_Cinza : k_Verde);
        Interativo(c.Botao, !c.Motivo);
        break;
    // For a mission in neither state above. Hidden ones lose their card in RefazerALista before
    // cards are filled.
    default:
        Escrever(c.Selo, "CONCLUÍDA");
        Cor(c.FundoDoSelo, k_Cinza);
        Escrever(c.Agora, "Missão cumprida.");
        Mostrar(c.FundoDoBotao, false);
        break;
    }
}

void AppMissoes::Tocar(size_t indice) {
    if (indice >= m_Cartoes.size()) return;
    MissaoDoCelular& missao = *m_Cartoes[indice].Missao;
    // Asks the mission itself, as the card shows only what the last update found; the reason not
    // to start is asked again too.
    switch (missao.Estado()) {
    case EstadoDaMissao::Disponivel:
        if (missao.PorQueNaoInicia()) return;
        missao.Iniciar();
        // Shows the new state without waiting for the next tick. It may rebuild the cards, so
        // neither the index nor missao should be used after it.
        Atualizar();
        break;
    case EstadoDaMissao::EmAndamento:
        if (const Ref<AppMapa> mapa = Mapa(); mapa && m_Celular) m_Celular->AbrirApp(Ref<AppDoCelular>(mapa));
        break;
    default: break;
    }
}

void AppMissoes::TocarNaMissao(std::string_view id) {
    for (size_t i = 0; i < m_Cartoes.size(); ++i) {
        const Cartao& c = m_Cartoes[i];
        // Holds a press from code to what a finger could do. The visibility test matters for
        // finished missions, whose button is hidden without being disabled.
        if (c.Missao->Id() != id || !c.Botao || !c.Botao->interactable() || !c.Raiz ||
            !c.FundoDoBotao->object()->activeSelf())
            continue;
        Tocar(i);
        return;
    }
}

// Inactive objects are included so that the map app is found while it is closed.
Ref<AppMapa> AppMissoes::Mapa() const {
    return m_Celular ? m_Celular->getInChildren<AppMapa>(Inactive::Include) : nullptr;
}

} // namespace KelsaMissoes
