/*
 * Shows the desktop's own file list whenever FilePicker opens a request. Instalar hooks AoAbrir to
 * that event; AoAbrir puts an overlay on screen and Montar fills it with the files the request
 * accepts. A choice or a cancel just settles the request with FilePicker, and onUpdate removes the
 * list once no request is open. Closing therefore works the same wherever the answer came from.
 */
#include "game/workshop/share/EscolhaNoComputador.h"

#include "engine/core/DateTime.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "game/workshop/share/ArquivosDoAparelho.h"

namespace KelsaVadarez {

namespace {

constexpr Color k_Veu{0, 0, 0, 0.62f};
constexpr Color k_Cartao = Color::hex(0x1E1B18);
constexpr Color k_Linha = Color::hex(0x2C2824);
constexpr Color k_Laranja = Color::hex(0xF28C28);
constexpr Color k_Cinza = Color::hex(0xA89F94);
constexpr float k_AlturaDaLinha = 100;
constexpr float k_Largura = 1240;

Static<Ref<EscolhaNoComputador>> s_Aberta;

std::string_view Titulo(FilePicker::Kind tipo) {
    switch (tipo) {
    case FilePicker::Kind::Picture: return "ESCOLHER IMAGEM";
    case FilePicker::Kind::Song: return "ESCOLHER MÚSICA";
    default: return "ESCOLHER ARQUIVO";
    }
}

std::string Quando(const std::string& caminho) {
    // File times are in UTC, so the local offset is added before the date is shown. An unreadable
    // time leaves the column blank.
    const Result<std::int64_t> ticks = Files::modifiedTicks(caminho);
    return ticks ? DateTime::fromTicks(*ticks + Time::localOffsetTicks()).format("dd/MM/yyyy HH:mm") : std::string();
}

} // namespace

void EscolhaNoComputador::Instalar() {
    FilePicker::opened.add(&EscolhaNoComputador::AoAbrir);
}

std::vector<std::string> EscolhaNoComputador::Pastas() {
    const std::string documentos = Files::documentsFolder();
    // Pictures, Music and Downloads are taken as neighbours of the documents folder:
    // "/casa/Documents" leads to "/casa/Pictures".
    const std::string casa = Files::folderOf(documentos);
    // Where a desktop keeps pictures and songs, as well as the game's own folder and what was downloaded.
    return {ArquivosDoAparelho::PastaNoComputador(), documentos, Files::join(casa, "Pictures"),
            Files::join(casa, "Music"), Files::join(casa, "Downloads")};
}

std::vector<std::string> EscolhaNoComputador::Arquivos() {
    const std::optional<FilePicker::Request> pedido = FilePicker::open();
    if (!pedido) return {};
    std::vector<std::pair<std::int64_t, std::string>> achados;
    // A path reached through more than one folder is listed once, at its first finding.
    std::set<std::string> vistos;
    for (const std::string& pasta : Pastas())
        for (const std::string& caminho : Files::list(pasta))
            if (FilePicker::accepts(*pedido, caminho) && vistos.insert(caminho).second)
                achados.emplace_back(Files::modifiedTicks(caminho).valueOr(0), caminho);
    // Newest first; equal times keep the order of the folders. Files with no readable time were
    // given 0 and sink to the end, so the cut below, which must follow the sort, takes them first.
    std::ranges::stable_sort(achados, [](const auto& a, const auto& b) { return a.first > b.first; });
    if (achados.size() > k_MaisArquivos) achados.resize(k_MaisArquivos);
    std::vector<std::string> arquivos;
    for (auto& [quando, caminho] : achados) arquivos.push_back(std::move(caminho));
    return arquivos;
}

void EscolhaNoComputador::AoAbrir() {
    // A phone shows its own screens.
    if (Device::current().isMobile()) return;
    // One list at a time: an earlier one goes at once, before its place in s_Aberta is taken.
    if (*s_Aberta) destroyNow(s_Aberta->object());
    const Ref<Canvas> tela = ui::overlay("Escolha no computador", 990);
    // A request can outlast a change of scene, and its list must stay to answer it.
    tela->object()->keepAcrossScenes();
    s_Aberta = tela->object()->add<EscolhaNoComputador>();
    (*s_Aberta)->Montar();
}

void EscolhaNoComputador::Montar() {
    // Remembered so that onUpdate does not take an Escape pressed in the opening frame for a
    // cancel.
    m_QuadroDeAbrir = Time::frameCount();
    const FilePicker::Kind tipo = FilePicker::open() ? FilePicker::open()->kind : FilePicker::Kind::File;
    // Covers the screen and takes touches, so that what lies behind cannot be pressed while the
    // list is up.
    ui::panel(this, "Veu", Placement::fill(), k_Veu)->setTouchable(true);
    const Ref<Picture> cartao = ui::panel(this, "Cartao", Placement::centered({}, {k_Largura, 900}), k_Cartao, 24);
    ui::label(cartao, "Titulo", Placement::topLeft(48, 32, k_Largura - 96, 80), Titulo(tipo), 56, Color::white(),
              TextAlign::Left);

    const std::vector<std::string> arquivos = Arquivos();
    if (arquivos.empty()) {
        const Ref<Label> vazio =
            ui::label(cartao, "Vazio", Placement::topLeft(48, 150, k_Largura - 96, 560),
                      fmt::format("Nenhum arquivo por aqui. Coloque-o na pasta {0} e tente de novo.",
                                  ArquivosDoAparelho::PastaNoComputador()),
                      34, k_Cinza, TextAlign::TopLeft);
        vazio->setWrap(true);
    }
    const Ref<ScrollView> lista = ui::scrollView(cartao, "Lista", Placement::topLeft(48, 140, k_Largura - 96, 600));
    lista->edges = ScrollView::Edges::Clamped;
    lista->wheelStep = 42;
    const Ref<UiRect> linhas = lista->content();
    float y = 0;
    for (const std::string& caminho : arquivos) {
        const Ref<Picture> linha = ui::panel(linhas, "Arquivo " + Files::nameOf(caminho),
                                             Placement::topLeft(0, y, k_Largura - 96, 92), k_Linha, 12);
        // Holds its own copy of the path, since the list of files ends with this method.
        ui::makeButton(linha, {this, [this, caminho] { Escolher(caminho); }});
        // Labels let touches through to the row's button. The name runs from 24 to 804 and the
        // date from 820 to 1120 in a row 1144 wide, so a long name does not reach the date.
        ui::label(linha, "Nome", Placement::topLeft(24, 6, k_Largura - 460, 50), Files::nameOf(caminho), 34,
                  Color::white(), TextAlign::Left)
            ->setTouchable(false);
        // Where it lies, so that two files of one name can be told apart.
        ui::label(linha, "Pasta", Placement::topLeft(24, 54, k_Largura - 460, 32), Files::folderOf(caminho), 22,
                  k_Cinza, TextAlign::Left)
            ->setTouchable(false);
        ui::label(linha, "Data", Placement::topLeft(k_Largura - 420, 14, 300, 64), Quando(caminho), 28, k_Cinza,
                  TextAlign::Right)
            ->setTouchable(false);
        y += k_AlturaDaLinha;
    }
    // Each row takes 100, 92 of it panel and 8 gap. Five files make 500, which fits the view's
    // 600; seven make 700 and need scrolling.
    linhas->setHeight(y);
    // Starts at 1240 - 48 - 360 = 832, so its right edge, 1192, lines up with the list's.
    ui::button(cartao, "Cancelar", Placement::topLeft(k_Largura - 48 - 360, 770, 360, 90), "CANCELAR", k_Laranja,
               {this, [] {
                    Pointers::select(nullptr);
                    FilePicker::cancel();
                }});
}

void EscolhaNoComputador::Escolher(const std::string& caminho) {
    // The selection is let go first, as the button that holds it disappears with the list. Nothing
    // is destroyed here: onUpdate does that when it finds the request answered.
    Pointers::select(nullptr);
    FilePicker::answer(caminho);
}

void EscolhaNoComputador::onUpdate() {
    // Answered here or elsewhere, the request is gone and so is the list.
    if (!FilePicker::open()) {
        destroy(object());
        return;
    }
    if (Keyboard::pressed(Key::Escape) && Time::frameCount() != m_QuadroDeAbrir) FilePicker::cancel();
}

} // namespace KelsaVadarez
