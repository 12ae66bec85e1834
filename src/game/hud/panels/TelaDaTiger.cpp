/*
 * Draws a motorcycle panel from two textures: a full-face picture and a sheet cut into digits,
 * lamps and rev tapes. Criar loads both and the constructor builds the widgets, after which
 * Desenhar updates them from the reading and from one ignition cycle. That cycle is a static of
 * this file, fed through Acompanhar, so the rev sweep, lamp test and opening screen follow the
 * bike passed there and not the moto argument of Desenhar.
 */
#include "game/hud/panels/TelaDaTiger.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Sprite.h"
#include "game/hud/panels/ArteDaTiger.h"
#include "game/hud/panels/PainelDaMoto.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaPainel {

using namespace ArteDaTiger;

namespace {

constexpr float k_FimDaEscala = 11000;
constexpr float k_TampaDeNoite = 0.35f;
constexpr Color k_Vermelho{1, 0.27, 0.21};

Static<CicloDeIgnicao> s_Ciclo;

} // namespace

std::shared_ptr<TelaDaTiger> TelaDaTiger::Criar(const Lugar& lugar) {
    const Asset<Texture> tela = Resources::load<Texture>(k_Tela), folha = Resources::load<Texture>(k_Folha);
    if (tela && folha) return std::make_shared<TelaDaTiger>(lugar, tela, folha);
    Log::warning("[Painel] sem Resources/PainelTiger/Tela e Luzes: a Tiger fica com o TFT desenhado.");
    return nullptr;
}

void TelaDaTiger::Acompanhar(Ref<Moto> tigerMontada) {
    s_Ciclo.Acompanhar(tigerMontada);
}

TelaDaTiger::TelaDaTiger(const Lugar& lugar, const Asset<Texture>& tela, const Asset<Texture>& folha)
    : Mostrador("Painel da Tiger (primeira pessoa)", lugar) {
    const auto peca = [&](std::string nome, Rect area, Vec2 centro, Vec2 tamanho, Color cor = Color::white()) {
        return Imagem(std::move(nome), m_Raiz, centro, tamanho, cor, Recortar(folha, area, k_TamanhoDaFolha));
    };
    // Sprites are stored in k_Letras order. Desenhar indexes them directly with a decimal digit,
    // so the characters 0 to 9 must come first there.
    for (size_t i = 0; i < k_Letras.size(); ++i) m_Letras.push_back(Recortar(folha, RDigito(int(i)), k_TamanhoDaFolha));

    Grafico<RawPicture>("Telas (arte da moto)", m_Raiz, {}, m_Face, Color::white())->setTexture(tela);
    m_Fita = peca("Giro", k_RFita, k_CentroDaFita, k_CaixaDaFita);
    m_FitaVermelha = peca("Giro (faixa vermelha)", k_RFitaVermelha, k_CentroDaFita, k_CaixaDaFita, k_Vermelho);
    for (const Ref<Picture>& fita : {m_Fita, m_FitaVermelha}) fita->setFill(Fill::radial(Fill::Origin::Left));
    for (int i = 0; i < 3; ++i)
        m_Digitos[i] = peca(fmt::format("Velocidade {}", i), RDigito(0),
                            k_UltimoDigito - Vec2{(2 - i) * k_TamanhoDoDigito.x, 0}, k_TamanhoDoDigito);
    m_Marcha = peca("Marcha", RDigito(0), k_Marcha, k_TamanhoDaMarcha);
    for (const Luz& luz : k_Luzes) {
        m_Tampas.push_back(peca(fmt::format("Tampa {}", luz.nome), k_RApagada, luz.centro, k_TamanhoDaLuz));
        // m_Luzes.size() is read before the push, so the first lamp takes cell 0 of the sheet and
        // the cells follow the order of k_Luzes.
        m_Luzes.push_back(peca(fmt::format("Luz {}", luz.nome), RLuz(int(m_Luzes.size())), luz.centro, k_TamanhoDaLuz));
    }
    m_FundoTft = peca("Abertura (fundo)", k_RFundoTft, k_Tft, k_TamanhoDoTft, Color::black());
    m_Logo = peca("Abertura (logo)", k_RLogo, k_Tft, k_TamanhoDoLogo);
}

void TelaDaTiger::Desenhar(Ref<Moto> moto, const Leitura& leitura) {
    const CicloDeIgnicao& ciclo = s_Ciclo;
    PainelDaMoto::Hodometro::Somar(leitura.kmh, Time::delta());

    m_Suave = ciclo.Giro(m_Suave, k_FimDaEscala);
    const int acesos = math::clamp(math::roundToInt(m_Suave * k_Segmentos), 0, k_Segmentos);
    for (const Ref<Picture>& fita : {m_Fita, m_FitaVermelha}) {
        // Turns whole lit segments into degrees, shifts them by the angle of the zero mark and by
        // the half turn between that reference and the left fill origin, then divides by 360
        // because the fill amount is a fraction of a circle.
        fita->setFillAmount((acesos * k_GrausPorMil / k_SegmentosPorMil - k_AnguloDoZero + 180) / 360);
        fita->setAlpha(ciclo.Troca() ? 0.2f : 1);
    }

    const int velocidade = leitura.Velocidade(299);
    for (int i = 0, peso = 100; i < 3; ++i, peso /= 10) {
        // Leading zeros are hidden but the units digit stays: 7 shows one digit, while 105 shows
        // all three because 105 >= 10 keeps the middle zero.
        m_Digitos[i]->setEnabled(peso == 1 || velocidade >= peso);
        m_Digitos[i]->setSprite(m_Letras[velocidade / peso % 10]);
    }
    // A character absent from k_Letras makes find return npos, which min turns into the last
    // glyph.
    m_Marcha->setSprite(m_Letras[std::min(k_Letras.find(leitura.marcha[0]), k_Letras.size() - 1)]);

    // Lamps are matched by index, so this order must follow k_Luzes and needs an entry for each
    // lamp there.
    const bool acesas[] = {leitura.setaEsquerda,
                           leitura.alto,
                           ciclo.AbsAceso(),
                           !ciclo.Rodando,
                           leitura.setaDireita,
                           leitura.neutro,
                           !ciclo.Rodando || leitura.injecao,
                           leitura.farol};
    for (size_t i = 0; i < m_Luzes.size(); ++i) m_Luzes[i]->setEnabled(ciclo.Teste() || acesas[i]);

    const float brilho = math::lerp(1, k_TampaDeNoite, KelsaClima::SistemaClimatico::FatorDeNoite());
    // Recolours the lids after a visible change. The initial -1 is far from the 0.35 to 1 range,
    // so the first frame sets the colour.
    if (math::abs(brilho - m_BrilhoDasTampas) > 0.02f) {
        m_BrilhoDasTampas = brilho;
        for (const Ref<Picture>& tampa : m_Tampas) tampa->setColor(Color::grey(brilho));
    }
    ciclo.MostrarAbertura(*m_FundoTft, *m_Logo);
}

} // namespace KelsaPainel
