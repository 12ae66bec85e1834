// The car's pages: wheels, tyres, wheel size, ride height, camber, paint and the trunk's sound set. Each edits the
// open car's configuration in place and asks its tuning to show the change; the footer saves.
#include "game/workshop/screen/PainelDaVadarez.h"

#include "engine/core/Text.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiRect.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/workshop/Paletas.h"
#include "game/workshop/TuningDoCarro.h"
#include "game/workshop/Vadarez.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/car/PortaMalas.h"
#include "game/workshop/car/rodas/CatalogoDeRodas.h"
#include "game/workshop/screen/IconesDasPecas.h"
#include "game/workshop/stereo/SomAutomotivo.h"

namespace KelsaVadarez {
namespace {

using Encaixe = MontagemDoSom::Encaixe;

/// Equal within float tolerance: the steps land on exact hundredths, so a preset is found again after them.
bool Igual(float a, float b) {
    // The tolerance is one millionth of the larger operand, so values near 1 match within about
    // 0.000001. Against 0 the allowance shrinks with the other value, so in practice a preset of 0
    // matches just a true zero.
    return std::abs(a - b) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::min());
}

// Alpha is left out. The 0.01 margin per channel is about two and a half steps of 255, enough to
// absorb rounding in a stored colour.
bool MesmaCor(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// Rounds instead of truncating, so a percentage whose float lands just under 98 still reads 98 and
// not 97.
std::string Inteiro(float valor) {
    return std::to_string(math::roundToInt(valor));
}

/// The live stereo of a tuned car, when its sound set has one.
Ref<KelsaSomAutomotivo::SomAutomotivo> Estereo(const Ref<TuningDoCarro>& tuning) {
    // The two calls named Som differ: the tuning's gives the assembled set, and the set's gives
    // its stereo. Either link can be missing, so callers test the result before using it.
    if (!tuning || !tuning->Som()) return nullptr;
    return tuning->Som()->Som();
}

/// "GRAVE" is also the licence's word for a serious infraction; on the meter it is the bass.
class PalavraDoGrave : public TextFilter {
public:
    // Replaces the whole text, whatever it was, with the translation looked up under a key that
    // names the sound sense. With no translation active the label's own text passes through.
    std::string filter(const std::string& texto) const override {
        return KelsaIdioma::Idioma::Traduzindo() ? KelsaIdioma::Idioma::T("GRAVE (do som)") : texto;
    }
};
// The meter's label is handed this object's address, so it has to outlive the call that builds the
// label. A local inside Medidor would be gone while the label was still using it.
const PalavraDoGrave s_PalavraDoGrave;

} // namespace

// Takes metres. The test is made on the rounded centimetres, so 0.004 reads "Original", 0.06 reads
// "+6 cm" and -0.08 reads "-8 cm"; the minus sign comes from the number itself.
std::string PainelDaVadarez::Centimetros(float metros) {
    const int cm = math::roundToInt(metros * 100.0);
    if (cm == 0) return "Original";
    return cm > 0 ? "+" + std::to_string(cm) + " cm" : std::to_string(cm) + " cm";
}

// A tiny negative such as -0.04 formats as "-0.0", which would show a sign on a zero. The
// comparison expects the dot that fmt writes, so it has to come before the text goes through
// Decimal.
std::string PainelDaVadarez::Graus(float graus) {
    std::string texto = fmt::format("{:.1f}", graus);
    if (texto == "-0.0") texto = "0.0";
    return KelsaIdioma::Idioma::Decimal(std::move(texto)) + "°";
}

// Finds the size by name, ignoring case. An entry with rim 17, width 205 and profile 40 reads "Aro
// 17  205/40"; without a catalogue or a match, the stored name is shown as it is.
std::string PainelDaVadarez::RotuloDaMedida(std::string_view medida) const {
    const Asset<KelsaRodas::CatalogoDeRodas> catalogo = KelsaRodas::CatalogoDeRodas::Carregar();
    if (catalogo)
        for (const KelsaRodas::MedidaDePneu& m : catalogo->Medidas)
            if (text::lower(m.Nome) == text::lower(medida))
                return fmt::format("Aro {}  {}/{}", m.Aro, m.Largura, m.Perfil);
    return std::string(medida);
}

// Uses the same colour test as the swatches in Pintura, so the name on the main page and the
// highlighted swatch agree. A colour outside the palette has no name and falls to "Personalizada".
std::string PainelDaVadarez::NomeDaCor(Color cor) {
    for (const Paletas::Cor& c : Paletas::Pintura)
        if (MesmaCor(c.Valor, cor)) return std::string(c.Nome);
    return "Personalizada";
}

// Snaps to the nearest hundredth, dividing in double before going back to float. Without it,
// repeated steps of 0.02 or 0.05 would pile up float error, and the tests against bounds and
// against 1 could miss.
float PainelDaVadarez::Arredondar(float valor) {
    return static_cast<float>(math::roundToInt(valor * 100.0) / 100.0);
}

// Each row sums up the current setting and leads to its page through Ir. The texts are worked out
// while the page is being built, from the configuration as it stands then.
void PainelDaVadarez::Principal() {
    if (!m_Tuning) return;
    ConfiguracaoDoCarro& c = m_Tuning->Config;
    const RodasDaVadarez& r = c.Rodas;
    // Modelo counts from 0 and is shown from 1, matching the numbered buttons in Rodas: index 4 is
    // "Desenho 5".
    Item(
        "RODAS", r.Trocar ? "Desenho " + std::to_string(r.Modelo + 1) : "Original", [this] { Ir(Pagina::Rodas); },
        IconesDasPecas::Carregar("roda", ""));
    Item(
        "PNEUS", r.Trocar ? RotuloDaMedida(r.Medida) : "Original", [this] { Ir(Pagina::Pneus); },
        IconesDasPecas::Carregar("pneu", ""));
    // Diametro is a factor on the car's own wheel, so 1 reads 100% and 1.1 reads 110%.
    Item(
        "TAMANHO DA RODA", Inteiro(r.Diametro * 100) + "%", [this] { Ir(Pagina::Tamanho); },
        IconesDasPecas::Carregar("tamanho", ""));
    Item(
        "SUSPENSÃO", Centimetros(c.Altura), [this] { Ir(Pagina::Suspensao); },
        IconesDasPecas::Carregar("suspensao", ""));
    Item(
        "CAMBAGEM", Graus(c.CambagemFrente) + " / " + Graus(c.CambagemTras), [this] { Ir(Pagina::Cambagem); },
        IconesDasPecas::Carregar("cambagem", ""));
    Item(
        "PINTURA", c.Pintar ? NomeDaCor(c.Cor) : "Original", [this] { Ir(Pagina::Pintura); },
        IconesDasPecas::Carregar("pintura", ""));
    ItemDosAdesivos();

    // The generic word gives way to the box's name when a box is chosen and the catalogue has it.
    // A set without a box has Caixa below 0 and keeps the generic word.
    std::string som = c.Som.TemAlgo() ? "Montado" : "Nenhum";
    if (const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar(); catalogo && c.Som.Caixa >= 0)
        if (const CatalogoDaVadarez::Caixa* caixa = CatalogoDaVadarez::Item(catalogo->Caixas, c.Som.Caixa))
            som = caixa->Nome;
    Item(
        "SOM AUTOMOTIVO", som, [this] { Ir(Pagina::Som); }, IconesDasPecas::Carregar("som", ""));

    if (*KelsaBoot::ProximaAtualizacao::GuardaRoupa) BlocoDoCompartilharCarro();

    Espaco(18);
    // Restoring takes two clicks. The first sets a deadline three seconds ahead on the unscaled
    // clock, and until then the button is red and asks for confirmation.
    const bool confirmando = Time::unscaledNow() < m_ConfirmarAte;
    Botao(
        m_Conteudo.get(), confirmando ? "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?" : "RESTAURAR TUDO", false, !c.Original(),
        [this] {
            // The time is checked again on the click, because the button may have been drawn
            // before the deadline passed. Clicked at 10 s, it accepts a second click before 13 s;
            // one at 13 s or later counts as a first click again.
            if (Time::unscaledNow() >= m_ConfirmarAte) {
                m_ConfirmarAte = Time::unscaledNow() + 3;
                return;
            }
            // Ends the confirmation, so another restore needs two clicks again.
            m_ConfirmarAte = 0;
            m_Tuning->Restaurar();
            if (m_Porta) m_Porta->Abrir(true);
            Avisar("O carro voltou ao original.", k_TextoApagado, 3);
        },
        24, confirmando ? &k_Vermelho : &k_Botao);
}

void PainelDaVadarez::Rodas() {
    if (!m_Tuning) return;
    // The handlers below keep this reference after the page function returns, so it must point
    // into the tuning's own configuration and not at a copy. It stays good for as long as that
    // tuning lives.
    RodasDaVadarez& r = m_Tuning->Config.Rodas;
    // Captured by copy in each handler, since this local is gone by the time a button is clicked.
    const auto aplicar = [this] { m_Tuning->AplicarRodas(); };

    Titulo("Desenho");
    // Clears just the switch. The chosen design, size and colours stay in the configuration, ready
    // for when workshop wheels are picked again.
    Botao(m_Conteudo.get(), "ORIGINAL DO CARRO", !r.Trocar, true, [&r, aplicar] {
        r.Trocar = false;
        aplicar();
    });
    const Asset<KelsaRodas::CatalogoDeRodas> catalogo = KelsaRodas::CatalogoDeRodas::Carregar();
    // Designs belong to a tyre size, so Modelo is an index into the list of the size chosen now.
    // The count is 0 when the catalogue is missing, the size isn't in it or the size has no
    // designs.
    const KelsaRodas::MedidaDePneu* medida = catalogo ? catalogo->Medida(r.Medida) : nullptr;
    const int modelos = medida ? static_cast<int>(medida->Modelos.size()) : 0;
    const Ref<GridLayout> grade = Grade(5, 54, modelos);
    for (int i = 0; i < modelos; i++)
        Botao(grade.get(), std::to_string(i + 1), r.Trocar && r.Modelo == i, true, [&r, i, aplicar] {
            r.Trocar = true;
            r.Modelo = i;
            aplicar();
        });
    if (modelos == 0) Nota("Sem o catálogo de rodas (Resources/CatalogoDeRodas).", k_Aviso);

    // Original wheels can be coloured too when the car has a paintable rim. The swatches leave
    // Trocar alone, so picking a colour doesn't fit workshop wheels.
    if (r.Trocar || m_Tuning->TemAroPintavel) {
        Titulo("Cor da roda");
        const Ref<GridLayout> cores = Grade(4, 54, static_cast<int>(std::size(Paletas::Aro)));
        for (int i = 0; i < static_cast<int>(std::size(Paletas::Aro)); i++)
            Amostra(cores, Paletas::Aro[i].Valor, r.CorDoAro == i, i == 0 ? "ORIG." : "", [&r, i, aplicar] {
                r.CorDoAro = i;
                aplicar();
            });
    }

    // The brake options are offered for workshop wheels alone, so the page ends here for the
    // originals.
    if (!r.Trocar) return;
    Titulo("Freio");
    Botao(m_Conteudo.get(), std::string("Disco e pinça: ") + (r.DiscoEPinca ? "SIM" : "NÃO"), r.DiscoEPinca, true,
          [&r, aplicar] {
              r.DiscoEPinca = !r.DiscoEPinca;
              aplicar();
          });
    // Caliper colours have nothing to show on without the disc and caliper. The stored colour is
    // kept while they are off.
    if (!r.DiscoEPinca) return;
    const Ref<GridLayout> pincas = Grade(6, 50, static_cast<int>(std::size(Paletas::Pinca)));
    for (int i = 0; i < static_cast<int>(std::size(Paletas::Pinca)); i++)
        Amostra(pincas, Paletas::Pinca[i].Valor, r.CorDaPinca == i, "", [&r, i, aplicar] {
            r.CorDaPinca = i;
            aplicar();
        });
}

void PainelDaVadarez::Pneus() {
    if (!m_Tuning) return;
    RodasDaVadarez& r = m_Tuning->Config.Rodas;
    const auto aplicar = [this] { m_Tuning->AplicarRodas(); };
    const Asset<KelsaRodas::CatalogoDeRodas> catalogo = KelsaRodas::CatalogoDeRodas::Carregar();

    Titulo("Aro e perfil");
    if (catalogo)
        for (const KelsaRodas::MedidaDePneu& m : catalogo->Medidas) {
            // Copied for the handler, because m refers into a catalogue this function holds just
            // while it runs.
            const std::string nome = m.Nome;
            const int modelos = static_cast<int>(m.Modelos.size());
            Botao(m_Conteudo.get(), fmt::format("Aro {}     {}/{}", m.Aro, m.Largura, m.Perfil),
                  r.Trocar && text::lower(r.Medida) == text::lower(nome), true, [&r, nome, modelos, aplicar] {
                      r.Medida = nome;
                      r.Trocar = true;
                      // Sizes can have different numbers of designs, so the index is brought back
                      // into the new list: design index 10 moved to a size with 8 designs becomes
                      // 7. An empty list skips this, since std::clamp is undefined when its upper
                      // bound is below its lower one.
                      if (modelos > 0) r.Modelo = std::clamp(r.Modelo, 0, modelos - 1);
                      aplicar();
                  });
        }

    Titulo("Banda do pneu");
    const int bandas = catalogo ? static_cast<int>(catalogo->MateriaisDoPneu.size()) : 0;
    const Ref<GridLayout> grade = Grade(7, 54, bandas);
    // Picking a tread also switches to workshop wheels, as picking a size does, so the choice
    // shows at once.
    for (int i = 0; i < bandas; i++)
        Botao(grade.get(), std::to_string(i + 1), r.Trocar && r.Banda == i, true, [&r, i, aplicar] {
            r.Trocar = true;
            r.Banda = i;
            aplicar();
        });

    Nota("Aro maior = pneu mais baixo. O diâmetro total segue o do tamanho da roda.");
    if (!r.Trocar) Nota("Escolher o pneu monta as rodas da oficina no carro.");
}

// A step button at its bound would do nothing, so it shows disabled there.
void PainelDaVadarez::PaginaDoTamanho() {
    if (!m_Tuning) return;
    RodasDaVadarez& r = m_Tuning->Config.Rodas;
    // Rounds first and clamps after, so the last step lands exactly on the bound: 1.34 + 0.02
    // becomes the same float as 1.36f, and the "+" button then shows disabled. The value is taken
    // by reference, which lets diameter and width share this with their own step and range.
    const auto passo = [this](float& valor, float delta, float minimo, float maximo) {
        valor = std::clamp(Arredondar(valor + delta), minimo, maximo);
        m_Tuning->AplicarRodas();
    };
    // From the original radius in metres to a diameter in centimetres: a radius of 0.32 at factor
    // 1.1 gives 2 * 0.32 * 1.1 * 100 = 70.4, shown as "70 cm  (110%)".
    const float diametro = 2 * m_Tuning->RaioOriginal() * r.Diametro * 100;
    Passo(
        "Diâmetro", Inteiro(diametro) + " cm  (" + Inteiro(r.Diametro * 100) + "%)",
        [&r, passo] { passo(r.Diametro, -0.02f, 0.8f, 1.36f); }, [&r, passo] { passo(r.Diametro, 0.02f, 0.8f, 1.36f); },
        r.Diametro > 0.8f, r.Diametro < 1.36f);
    Passo(
        "Largura", Inteiro(r.Largura * 100) + "%", [&r, passo] { passo(r.Largura, -0.05f, 0.7f, 1.6f); },
        [&r, passo] { passo(r.Largura, 0.05f, 0.7f, 1.6f); }, r.Largura > 0.7f, r.Largura < 1.6f);
    Espaco(8);
    // Selected when both factors are back at 1; a change in width alone is enough to clear the
    // highlight.
    Botao(m_Conteudo.get(), "TAMANHO ORIGINAL", Igual(r.Diametro, 1) && Igual(r.Largura, 1), true, [this, &r] {
        r.Diametro = 1;
        r.Largura = 1;
        m_Tuning->AplicarRodas();
    });
    Nota("Roda maior sobe o carro. Para baixar, use a suspensão.");
}

void PainelDaVadarez::Suspensao() {
    if (!m_Tuning) return;
    ConfiguracaoDoCarro& c = m_Tuning->Config;
    const auto passo = [this, &c](float delta) {
        // Altura is an offset in metres from the original height, held between 10 cm down and 15
        // cm up. The buttons move it by 1 cm.
        c.Altura = std::clamp(Arredondar(c.Altura + delta), -0.1f, 0.15f);
        m_Tuning->AplicarAltura();
    };
    Passo(
        "Altura", Centimetros(c.Altura), [passo] { passo(-0.01f); }, [passo] { passo(0.01f); }, c.Altura > -0.1f,
        c.Altura < 0.15f);
    Titulo("Prontos");
    // Each preset lies inside the range of the step buttons, so stepping can carry on from it in
    // either direction. A new preset should keep to that, because Pronto doesn't clamp.
    const Ref<GridLayout> grade = Grade(2, 54, 4);
    Pronto(grade, "Rebaixado", -0.08f);
    Pronto(grade, "Original", 0);
    Pronto(grade, "Alto", 0.06f);
    Pronto(grade, "Off-road", 0.14f);
    Nota("Muito baixo, o carro raspa nas lombadas.");
}

void PainelDaVadarez::Cambagem() {
    if (!m_Tuning) return;
    ConfiguracaoDoCarro& c = m_Tuning->Config;
    const auto passo = [this](float& valor, float delta) {
        // No rounding is needed here: halves are exact in float, so steps of 0.5 gather no error
        // and reach the whole-degree presets exactly. The range is -3 to 12 degrees, the same
        // figures that disable the buttons below.
        valor = std::clamp(valor + delta, -3.0f, 12.0f);
        m_Tuning->AplicarCambagem();
    };
    Passo(
        "Dianteira", Graus(c.CambagemFrente), [&c, passo] { passo(c.CambagemFrente, -0.5f); },
        [&c, passo] { passo(c.CambagemFrente, 0.5f); }, c.CambagemFrente > -3, c.CambagemFrente < 12);
    Passo(
        "Traseira", Graus(c.CambagemTras), [&c, passo] { passo(c.CambagemTras, -0.5f); },
        [&c, passo] { passo(c.CambagemTras, 0.5f); }, c.CambagemTras > -3, c.CambagemTras < 12);
    Titulo("Prontos");
    // The two numbers are front and rear. They go into the configuration without a clamp, so they
    // have to stay within -3 to 12.
    const Ref<GridLayout> grade = Grade(2, 54, 4);
    ProntaCambagem(grade, "Zero", 0, 0);
    ProntaCambagem(grade, "Leve", 3, 3);
    ProntaCambagem(grade, "Forte", 7, 7);
    ProntaCambagem(grade, "Extrema", 11, 11);
    Nota("Positivo = topo da roda para dentro. Só visual: não muda a aderência.");
}

void PainelDaVadarez::Pintura() {
    if (!m_Tuning) return;
    ConfiguracaoDoCarro& c = m_Tuning->Config;
    const auto aplicar = [this] { m_Tuning->AplicarPintura(); };
    // Switches the paint off but keeps the last colour in the configuration.
    Botao(m_Conteudo.get(), "COR ORIGINAL", !c.Pintar, true, [&c, aplicar] {
        c.Pintar = false;
        aplicar();
    });
    const Ref<GridLayout> cores = Grade(6, 58, static_cast<int>(std::size(Paletas::Pintura)));
    for (const Paletas::Cor& cor : Paletas::Pintura) {
        // A copy for the handler, which runs long after the loop has ended.
        const Color valor = cor.Valor;
        // With the paint off no swatch is highlighted, even though a colour is still stored.
        Amostra(cores, valor, c.Pintar && MesmaCor(c.Cor, valor), "", [&c, valor, aplicar] {
            c.Pintar = true;
            c.Cor = valor;
            aplicar();
        });
    }
    Titulo("Acabamento");
    const Ref<GridLayout> acabamentos = Grade(2, 54, static_cast<int>(std::size(Paletas::Acabamentos)));
    // The finish is stored as an index into this palette, so reordering its entries would change
    // what a saved number means. Choosing one doesn't turn the paint on.
    for (int i = 0; i < static_cast<int>(std::size(Paletas::Acabamentos)); i++)
        Botao(acabamentos.get(), Paletas::Acabamentos[i], c.Acabamento == i, true, [&c, i, aplicar] {
            c.Acabamento = i;
            aplicar();
        });
    if (m_Tuning->PartesPintadas() == 0) Nota("Não achei a lataria deste carro: a cor não vai aparecer.", k_Aviso);
}

void PainelDaVadarez::Som() {
    if (!m_Tuning) return;
    // Everything on this page is measured against the trunk, so a car without one gets a note and
    // no options.
    if (!m_Porta || !m_Porta->Existe()) {
        Nota("Este carro não tem porta-malas que eu saiba abrir.", k_Aviso);
        return;
    }
    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    if (!catalogo) {
        Nota("Sem o catálogo de som (Resources/CatalogoDaVadarez).", k_Aviso);
        return;
    }
    // MudarSom undoes a refused change by assigning into this same object, so the reference held
    // by the handlers stays good through a rollback.
    ConfigDoSom& som = m_Tuning->Config.Som;
    const bool temAlgo = som.TemAlgo();

    const bool tocando = som.Ligado && temAlgo;
    Botao(
        m_Conteudo.get(), tocando ? "PARAR O TESTE" : "TESTAR", false, temAlgo, [this] { Testar(); }, 30,
        tocando ? &k_Vermelho : &k_Verde, 66);
    Medidor();

    // With nothing assembled this counts as empty. The notes below speak of the two fitting cases,
    // closed and open; other results add none.
    const Encaixe situacao = m_Tuning->Som() ? m_Tuning->Som()->Situacao() : Encaixe::Vazio;
    if (!temAlgo)
        Nota("Nada montado ainda: escolha uma caixa.");
    else if (situacao == Encaixe::Fechado)
        Nota("Cabe com o porta-malas fechado.");
    else if (situacao == Encaixe::SoAberto)
        Nota("Não cabe fechado: o porta-malas fica aberto.", k_Aviso);

    const Ref<GridLayout> abas = Grade(3, 50, 5);
    Aba(abas, "CAIXA", AbaDoSom::Caixa);
    Aba(abas, "FALANTE", AbaDoSom::Falante);
    Aba(abas, "CORNETA", AbaDoSom::Corneta);
    Aba(abas, "TWEETER", AbaDoSom::Tweeter);
    Aba(abas, "ACABAMENTO", AbaDoSom::Acabamento);
    Espaco(4);

    // A preview of the choice with one change, rated against the trunk without building anything.
    const auto cabe = [this, &som](const std::function<void(ConfigDoSom&)>& mudar) {
        // The change is tried on a copy, so drawing the page leaves the car's set as it was.
        // Fitting with the lid open counts as fitting; just NaoCabe refuses.
        ConfigDoSom copia = som.Copia();
        mudar(copia);
        return MontagemDoSom::Avaliar(&copia, m_Porta.get()) != Encaixe::NaoCabe;
    };
    // One change serves twice: cabe runs it on a copy to decide whether the button is enabled, and
    // the click runs it on the real set. That is why a change has to work on the ConfigDoSom it
    // receives and not capture som. The selected option skips the test and stays enabled.
    const auto opcao = [this, &som, cabe](std::string_view rotulo, bool selecionada,
                                          std::function<void(ConfigDoSom&)> mudar) {
        OpcaoDoSom(rotulo, selecionada, selecionada || cabe(mudar),
                   [this, &som, mudar] { MudarSom([&som, mudar] { mudar(som); }); });
    };

    switch (m_Aba) {
    case AbaDoSom::Caixa:
        Titulo("Caixa de grave (maior = mais grave)");
        // -1 stands for no box, since 0 is the first box in the catalogue.
        opcao("Nenhuma", som.Caixa < 0, [](ConfigDoSom& s) { s.Caixa = -1; });
        for (int i = 0; i < static_cast<int>(catalogo->Caixas.size()); i++) {
            const CatalogoDaVadarez::Caixa& caixa = catalogo->Caixas[i];
            // Boxes without a model are passed over, but i remains the catalogue index, so the
            // number stored in Caixa still finds the right entry.
            if (!caixa.Modelo) continue;
            opcao(caixa.Nome + "     " + Inteiro(caixa.Litros) + " L", som.Caixa == i,
                  [i](ConfigDoSom& s) { s.Caixa = i; });
        }
        break;
    case AbaDoSom::Falante: {
        Titulo("Modelo do alto-falante");
        const Ref<GridLayout> grade = Grade(3, 54, static_cast<int>(catalogo->AltoFalantes.size()));
        // Speakers aren't rated beforehand as boxes are. The click still goes through MudarSom,
        // which puts the old choice back if the result doesn't fit.
        for (int i = 0; i < static_cast<int>(catalogo->AltoFalantes.size()); i++)
            Botao(grade.get(), catalogo->AltoFalantes[i].Nome, som.Falante == i, true,
                  [this, &som, i] { MudarSom([&som, i] { som.Falante = i; }); });
        Titulo("Textura");
        Texturas(static_cast<int>(catalogo->TexturasDoFalante.size()), som.TexturaDoFalante,
                 [&som](int i) { som.TexturaDoFalante = i; });
        if (som.Caixa < 0) Nota("Os alto-falantes vão na caixa de grave.");
        break;
    }
    case AbaDoSom::Corneta:
        Titulo("Cornetas");
        // Corneta holds 0 for none, 1 for four horns and 2 for the set that brings two tweeters
        // along; the tweeter tab tests for that 2.
        opcao("Nenhuma", som.Corneta == 0, [](ConfigDoSom& s) { s.Corneta = 0; });
        opcao("4 cornetas", som.Corneta == 1, [](ConfigDoSom& s) { s.Corneta = 1; });
        opcao("Conjunto: 4 cornetas + 2 tweeters", som.Corneta == 2, [](ConfigDoSom& s) { s.Corneta = 2; });
        Titulo("Textura");
        Texturas(static_cast<int>(catalogo->TexturasDaCorneta.size()), som.TexturaDaCorneta,
                 [&som](int i) { som.TexturaDaCorneta = i; });
        break;
    case AbaDoSom::Tweeter:
        Titulo("Tweeters");
        opcao("Nenhum", som.Tweeter == 0, [](ConfigDoSom& s) { s.Tweeter = 0; });
        opcao("Tweeters", som.Tweeter == 1, [](ConfigDoSom& s) { s.Tweeter = 1; });
        Titulo("Textura");
        Texturas(static_cast<int>(catalogo->TexturasDoTweeter.size()), som.TexturaDoTweeter,
                 [&som](int i) { som.TexturaDoTweeter = i; });
        if (som.Corneta == 2) Nota("O conjunto de cornetas já traz 2 tweeters.");
        break;
    case AbaDoSom::Acabamento: {
        Titulo("Acabamento da caixa");
        const int quantos = static_cast<int>(std::size(Paletas::AcabamentosDaCaixa));
        const Ref<GridLayout> grade = Grade(2, 54, quantos);
        for (int i = 0; i < quantos; i++)
            Botao(
                grade.get(), Paletas::AcabamentosDaCaixa[i].Nome, som.AcabamentoDaCaixa == i, true,
                [this, &som, i] { MudarSom([&som, i] { som.AcabamentoDaCaixa = i; }); }, 22);
        break;
    }
    }

    if (!temAlgo) return;
    Espaco(12);
    Botao(
        m_Conteudo.get(), "REMOVER O SOM", false, true,
        [this] {
            ConfigDoSom& atual = m_Tuning->Config.Som;
            // Read before the reset below, which replaces the whole set, this switch included.
            const bool estavaLigado = atual.Ligado;
            atual = ConfigDoSom{};
            // The stereo is stopped while the old set is still assembled, before AplicarSom acts
            // on the emptied configuration.
            if (estavaLigado)
                if (const Ref<KelsaSomAutomotivo::SomAutomotivo> estereo = Estereo(m_Tuning)) estereo->Desligar();
            m_Tuning->AplicarSom();
            if (m_Porta) m_Porta->Abrir(true);
        },
        24, &k_Vermelho);
}

void PainelDaVadarez::Passo(std::string_view rotulo, std::string_view valor, Acao menos, Acao mais, bool podeMenos,
                            bool podeMais) {
    // The name takes the left 40% of the row, then come a 60-wide "-" button, the value, and a
    // 58-wide "+" button at the right edge. The value's offsets of 62 and -66 leave a gap of 2
    // beside each button, so a change in button width has to be made there too.
    const Ref<UiRect> linha = Linha(58);
    linha->object()->add<Picture>()->setColor(k_Apagado);
    const Ref<Label> nome = Texto("Rotulo", linha.get(), rotulo, 25, k_Texto, TextAlign::Left);
    Encaixar(nome->uiRect(), {0, 0}, {0.4f, 1}, {14, 0}, {0, 0});
    const Ref<SceneObject> menosBotao = Botao(linha.get(), "-", false, podeMenos, std::move(menos), 34, &k_Botao);
    Encaixar(menosBotao->get<UiRect>(), {0.4f, 0}, {0.4f, 1}, {0, 6}, {60, -6});
    const Ref<Label> numero = Texto("Valor", linha.get(), valor, 25, k_Texto, TextAlign::Center);
    Encaixar(numero->uiRect(), {0.4f, 0}, {1, 1}, {62, 0}, {-66, 0});
    const Ref<SceneObject> maisBotao = Botao(linha.get(), "+", false, podeMais, std::move(mais), 34, &k_Botao);
    Encaixar(maisBotao->get<UiRect>(), {1, 0}, {1, 1}, {-64, 6}, {-6, -6});
}

void PainelDaVadarez::Pronto(const Ref<GridLayout>& grade, std::string_view rotulo, float altura) {
    // Half a centimetre of slack, less than the 1 cm step: -0.078 still highlights the -0.08
    // preset, while one step away at -0.07 does not.
    Botao(grade.get(), rotulo, std::abs(m_Tuning->Config.Altura - altura) <= 0.005f, true, [this, altura] {
        m_Tuning->Config.Altura = altura;
        m_Tuning->AplicarAltura();
    });
}

void PainelDaVadarez::ProntaCambagem(const Ref<GridLayout>& grade, std::string_view rotulo, float frente, float tras) {
    const ConfiguracaoDoCarro& c = m_Tuning->Config;
    // Front and rear must both match; 3 in front and 3.5 behind highlights no preset.
    Botao(grade.get(), rotulo, Igual(c.CambagemFrente, frente) && Igual(c.CambagemTras, tras), true,
          [this, frente, tras] {
              m_Tuning->Config.CambagemFrente = frente;
              m_Tuning->Config.CambagemTras = tras;
              m_Tuning->AplicarCambagem();
          });
}

void PainelDaVadarez::Medidor() {
    const Ref<UiRect> linha = Linha(44);
    const Ref<Label> grave = Texto("Grave", linha.get(), "GRAVE", 22, k_TextoApagado, TextAlign::Left);
    // The filter swaps in the bass sense of the word when the game is translated.
    grave->setFilter(&s_PalavraDoGrave);
    Encaixar(grave->uiRect(), {0, 0}, {0, 1}, {4, 0}, {90, 0});
    const Ref<UiRect> trilho = Retangulo("Trilho", linha.get());
    Encaixar(trilho, {0, 0.5f}, {1, 0.5f}, {92, -9}, {-120, 9});
    trilho->object()->add<Picture>()->setColor({0.14f, 0.14f, 0.17f, 1});
    m_BarraDoGrave = Retangulo("Barra", trilho.get());
    // Both anchors sit on the left edge with no offsets, so the bar starts with zero width. The
    // pivot set next is on that edge too, which makes any width given later extend to the right.
    // It is kept in a member so it can be reached after this function returns.
    Encaixar(m_BarraDoGrave, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    m_BarraDoGrave->setPivot({0, 0.5f});
    m_BarraDoGrave->object()->add<Picture>()->setColor({1, 0.55f, 0.12f, 1});
    // Without an assembled set the gain is 0, and 0.1 dB or less reads "sem sub". A gain of 5.6
    // reads "+6 dB".
    const float db = m_Tuning->Som() ? m_Tuning->Som()->GraveDb() : 0;
    m_TextoDoGrave =
        Texto("Valor", linha.get(), db > 0.1f ? "+" + Inteiro(db) + " dB" : "sem sub", 22, k_Texto, TextAlign::Right);
    Encaixar(m_TextoDoGrave->uiRect(), {1, 0}, {1, 1}, {-116, 0}, {-4, 0});
}

void PainelDaVadarez::Aba(const Ref<GridLayout>& grade, std::string_view rotulo, AbaDoSom aba) {
    // The click just stores the tab. Som reads it in its switch the next time the page is built.
    Botao(
        grade.get(), rotulo, m_Aba == aba, true, [this, aba] { m_Aba = aba; }, 20);
}

// An option that doesn't fit stays in the list, disabled and marked, so the player sees that it
// exists.
void PainelDaVadarez::OpcaoDoSom(std::string_view rotulo, bool selecionada, bool cabe, Acao acao) {
    Botao(m_Conteudo.get(), cabe ? std::string(rotulo) : std::string(rotulo) + "  (não cabe)", selecionada, cabe,
          std::move(acao));
}

void PainelDaVadarez::Texturas(int quantas, int atual, const std::function<void(int)>& escolher) {
    if (quantas <= 0) return;
    const Asset<CatalogoDaVadarez> catalogo = CatalogoDaVadarez::Carregar();
    const std::vector<CatalogoDaVadarez::Textura>* lista = nullptr;
    if (catalogo) {
        // The names come from the open tab's list, while the count comes from the caller, so a
        // caller has to pass the size of the list that belongs to its tab. Tabs other than speaker
        // and horn use the tweeter list.
        if (m_Aba == AbaDoSom::Falante)
            lista = &catalogo->TexturasDoFalante;
        else if (m_Aba == AbaDoSom::Corneta)
            lista = &catalogo->TexturasDaCorneta;
        else
            lista = &catalogo->TexturasDoTweeter;
    }
    const Ref<GridLayout> grade = Grade(2, 54, quantas);
    for (int i = 0; i < quantas; i++) {
        // Without a catalogue, or with an index past the end of the list, the button gets an empty
        // label instead of reading out of bounds.
        const std::string nome = lista && i < static_cast<int>(lista->size()) ? (*lista)[i].Nome : "";
        // The handler copies escolher, because the reference received here may point to a
        // temporary of the caller.
        Botao(
            grade.get(), nome, i == atual, true, [this, escolher, i] { MudarSom([escolher, i] { escolher(i); }); }, 22);
    }
}

// Changes to the set go through here as a transaction: remember, change, apply, and go back if the
// trunk can't hold the result. It is the final check behind the options already rated in Som, and
// the one check for speakers, textures and finishes.
void PainelDaVadarez::MudarSom(const std::function<void()>& mudar) {
    if (!m_Tuning) return;
    // Has to be taken before mudar runs, as this copy is all there is to return to.
    const ConfigDoSom antes = m_Tuning->Config.Som.Copia();
    mudar();
    if (m_Tuning->AplicarSom() == Encaixe::NaoCabe) {
        m_Tuning->Config.Som = antes;
        // Applied a second time so that the assembly follows the restored configuration and not
        // the refused one.
        m_Tuning->AplicarSom();
        Avisar("Não cabe no porta-malas deste carro.", k_Aviso, 3);
        KelsaSom::Som::Tocar("ui.erro", KelsaSom::CategoriaDeSom::Interface, 1);
        return;
    }
    if (m_Porta) m_Porta->Abrir(true);
}

void PainelDaVadarez::Testar() {
    if (!m_Tuning) return;
    ConfigDoSom& som = m_Tuning->Config.Som;
    if (!som.TemAlgo()) {
        Avisar("Monte uma caixa primeiro.", k_Aviso, 3);
        return;
    }
    const Ref<KelsaSomAutomotivo::SomAutomotivo> estereo = Estereo(m_Tuning);
    // The live stereo's own state decides when there is one; the saved switch is used just when
    // there isn't. If the stereo is off while the configuration still says on, the click turns it
    // on.
    const bool ligar = estereo ? !estereo->Ligado() : !som.Ligado;
    som.Ligado = ligar;
    if (estereo) {
        // The start-up flag follows the same choice as the immediate command, so the two don't
        // disagree.
        estereo->SetTocarAoIniciar(ligar);
        if (ligar)
            estereo->Ligar();
        else
            estereo->Desligar();
    }
    // The view moves to the trunk when the test starts and stays where it is when the test stops.
    if (ligar && m_Vadarez) m_Vadarez->Vista(CameraDaVadarez::Vista::PortaMalas);
}

} // namespace KelsaVadarez
