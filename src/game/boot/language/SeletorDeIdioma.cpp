/*
 * Puts a row of flag buttons on the settings sheet and keeps the current language's frame
 * highlighted. Garantir finds the sheet, then builds the group or adopts one that is there, and
 * records it in s_Blocos. A tap goes to Escolher, which changes the language through Idioma; the
 * AoMudar event then repaints the recorded groups. Garantir can be called repeatedly for the same
 * sheet, since a recorded group is just painted again.
 */
#include "game/boot/language/SeletorDeIdioma.h"

#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/TemaDaInterface.h"

namespace KelsaIdioma {

namespace {

constexpr Color k_Escolhida = Color::bytes(255, 135, 11);
constexpr Color k_Normal = Color::bytes(206, 208, 210);
constexpr Color k_Apertada = Color::grey(0.82f);
constexpr Color k_SemBandeira = Color::bytes(36, 36, 36);

// Canvas units, from the top-left corner of the sheet.
constexpr const char* k_Nome = "Idioma";
constexpr float k_X = 763;
constexpr float k_Y = 27;
constexpr float k_Largura = 390;
constexpr float k_Altura = 107;
constexpr float k_LarguraDaBandeira = 120;
constexpr float k_AlturaDaBandeira = 80;
// From one flag's left edge to the next. Three flags fill the group exactly: 2 * 135 + 120 = 390,
// which is k_Largura, so a change to one of these numbers affects the others.
constexpr float k_Passo = 135;
constexpr float k_Borda = 5;
constexpr float k_TamanhoDaSigla = 44;

/// One group of flags.
struct Bloco {
    Ref<SceneObject> Raiz;
    // Indexed by the number of the Lingua. An adopted group may lack a frame, which leaves its
    // entry null.
    std::array<Ref<Picture>, k_Linguas.size()> Molduras;
};

Static<std::vector<Bloco>> s_Blocos;
// One subscription serves all the blocks, as PintarTodos goes through the whole list.
Static<bool> s_Assinou;
Static<bool> s_Avisou;

// Reaproveitar finds the frames by this name, so building and adopting must agree on it.
std::string NomeDaMoldura(Lingua lingua) {
    return "Moldura " + Idioma::CodigoDe(lingua);
}

Ref<SceneObject> Criar(std::string nome, const SceneObject& pai, const Placement& lugar) {
    const Ref<SceneObject> objeto = ui::node(&pai, std::move(nome), lugar)->object();
    objeto->setLayer(pai.layer());
    return objeto;
}

void LigarBotao(Ref<Button> botao, Lingua lingua) {
    // An adopted button may already have a handler, and adding a second would run Escolher twice
    // for one tap.
    botao->clicked.clearAll();
    botao->clicked.add([lingua] { SeletorDeIdioma::Escolher(lingua); });
}

void MontarSigla(const SceneObject& bandeira, Lingua lingua) {
    const Ref<Label> sigla = Criar("Sigla", bandeira, Placement::fill())->add<Label>();
    sigla->setText(text::upper(Idioma::CodigoDe(lingua)));
    sigla->setFontSize(k_TamanhoDaSigla);
    sigla->setAlign(TextAlign::Center);
    sigla->setColor(Color::white());
    sigla->setTouchable(false);
}

void MontarBandeira(const SceneObject& moldura, Lingua lingua) {
    const Placement lugar = Placement::topLeft(k_Borda, k_Borda, k_LarguraDaBandeira, k_AlturaDaBandeira);
    const Ref<Picture> bandeira = Criar("Bandeira", moldura, lugar)->add<Picture>();
    bandeira->setKeepsAspect(true);
    bandeira->setTouchable(false);
    bandeira->setSprite(Resources::load<Sprite>("Idioma/bandeira_" + Idioma::CodigoDe(lingua)));
    // Without a flag image the picture becomes a dark box with the language code on it, such as
    // "EN".
    if (bandeira->sprite()) return;
    bandeira->setColor(k_SemBandeira);
    MontarSigla(*bandeira->object(), lingua);
}

Ref<Picture> MontarMoldura(const SceneObject& grupo, Lingua lingua) {
    constexpr float largura = k_LarguraDaBandeira + 2 * k_Borda;
    constexpr float altura = k_AlturaDaBandeira + 2 * k_Borda;
    // The frame starts one border to the left of its flag: x is -5, 130 and 265, and the inset of
    // k_Borda puts the flags at 0, 135 and 270. Its height is 80 + 2 * 5 = 90, so centring it in
    // 107 gives y = 8.5.
    const Placement lugar =
        Placement::topLeft(k_Passo * int(lingua) - k_Borda, (k_Altura - altura) / 2, largura, altura);
    const Ref<Picture> moldura = Criar(NomeDaMoldura(lingua), grupo, lugar)->add<Picture>();
    moldura->setColor(k_Normal);

    const Ref<Button> botao = moldura->add<Button>();
    botao->setTarget(moldura);
    botao->tints.pressed = k_Apertada;
    botao->tints.selected = Color::white();
    LigarBotao(botao, lingua);

    MontarBandeira(*moldura->object(), lingua);
    return moldura;
}

Bloco Montar(const SceneObject& folha) {
    Bloco bloco{Criar(k_Nome, folha, Placement::topLeft(k_X, k_Y, k_Largura, k_Altura))};
    for (const Lingua lingua : k_Linguas) bloco.Molduras[size_t(lingua)] = MontarMoldura(*bloco.Raiz, lingua);
    return bloco;
}

Bloco Reaproveitar(Ref<SceneObject> grupo) {
    Bloco bloco{grupo};
    for (const Lingua lingua : k_Linguas) {
        const Ref<Transform> moldura = grupo->transform()->find(NomeDaMoldura(lingua));
        if (!moldura) continue;
        bloco.Molduras[size_t(lingua)] = moldura->get<Picture>();
        if (const Ref<Button> botao = moldura->get<Button>()) LigarBotao(botao, lingua);
    }
    return bloco;
}

void Pintar(const Bloco& bloco) {
    for (const Lingua lingua : k_Linguas)
        if (const Ref<Picture> moldura = bloco.Molduras[size_t(lingua)])
            moldura->setColor(lingua == Idioma::Atual() ? k_Escolhida : KelsaUI::TemaDaInterface::Cor(k_Normal));
}

Ref<UiRect> AcharFolha(const SceneObject& raiz) {
    constexpr std::string_view nome = "Folha";
    // The root may be the sheet itself, so its own name is tested before the search below it.
    const Ref<Transform> folha = raiz.name() == nome ? raiz.transform() : raiz.transform()->findDeep(nome);
    return folha ? folha->get<UiRect>() : nullptr;
}

void GarantirNaFolha(const SceneObject& folha) {
    const Ref<Transform> grupo = folha.transform()->find(k_Nome);
    if (grupo) {
        // A group that is already in the list must not be added again, or it would be painted once
        // for each entry.
        const auto registrado = std::ranges::find(s_Blocos, grupo->object(), &Bloco::Raiz);
        if (registrado != s_Blocos.end()) return Pintar(*registrado);
    }
    s_Blocos.push_back(grupo ? Reaproveitar(grupo->object()) : Montar(folha));
    Pintar(s_Blocos.back());
    if (!s_Assinou) Idioma::AoMudar.add(SeletorDeIdioma::PintarTodos);
    s_Assinou = true;
}

} // namespace

void SeletorDeIdioma::Garantir(Ref<SceneObject> raiz) {
    if (!raiz) return;
    if (const Ref<UiRect> folha = AcharFolha(*raiz)) {
        guarded("SeletorDeIdioma::Garantir", [&] { GarantirNaFolha(*folha->object()); });
    } else if (!s_Avisou) {
        s_Avisou = true;
        Log::warning("[Idioma] a tela de configuracoes nao tem a 'Folha' do desenho: sem as bandeiras.");
    }
}

void SeletorDeIdioma::Escolher(Lingua lingua) {
    try {
        KelsaSom::Som::Tocar("ui.clique");
    } catch (const std::exception&) {
        // The language must change even when the sound cannot play.
    }
    Idioma::Mudar(lingua);
    // Mudar raises nothing when the language is already the current one, so this call does the
    // repainting in that case.
    PintarTodos();
}

void SeletorDeIdioma::PintarTodos() {
    // Groups whose object is gone are dropped before Pintar touches them.
    std::erase_if(*s_Blocos, [](const Bloco& bloco) { return !bloco.Raiz; });
    for (const Bloco& bloco : s_Blocos) Pintar(bloco);
}

void SeletorDeIdioma::Zerar() {
    s_Blocos.clear();
    // Lets the next Garantir subscribe again. The old handler goes when Idioma::Zerar clears
    // AoMudar, so the two resets belong together.
    s_Assinou = false;
}

} // namespace KelsaIdioma
