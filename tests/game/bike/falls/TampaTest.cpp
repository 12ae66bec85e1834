#include "support/GameTest.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ParaBarroDanificavel.h"
#include "game/bike/physics/BrivoBikeController.h"

namespace {

using KelsaBikeIntegration::ParaBarroDanificavel;
using Coluna = ParaBarroDanificavel::ColunaDaTampa;

constexpr Vec4 k_Vazia = ParaBarroDanificavel::k_ColunaVazia;

class TampaTest : public GameTest {
protected:
    /// Boxes standing on the road under an axle 0.3 m up with a wheel of 0.3 m: at 0 degrees the cut lies 7 mm above
    /// the road, with u along x and v along z.
    Ref<MeshRenderer> Carenagem(const std::vector<std::pair<Vec3, Vec3>>& caixas) {
        content::MeshBuilder forma;
        for (const auto& [tamanho, centro] : caixas) forma.add(content::box(tamanho).move(centro));
        const Ref<SceneObject> objeto = SceneObject::create("carenagem");
        m_Pivo = SceneObject::create("pivo");
        return MeshRenderer::addTo(*objeto, content::toMesh(forma), {Material::lit("plastico", Color::white())});
    }
    std::vector<Vec4> Tabela(const MeshRenderer& c, float inicio, float fim, int cols, std::vector<float>& espuma,
                             bool justa = false) {
        return ParaBarroDanificavel::TabelaDaTampa(&c, m_Pivo->transform().get(), {0, 0.3f, 0}, 0.3f, inicio, fim, cols,
                                                   espuma, {}, justa, true);
    }

    Ref<SceneObject> m_Pivo;
};

Coluna UmaColuna(float u, std::vector<Vec2> trechos, float e = math::kNaN) {
    Coluna c;
    c.u = u;
    c.e = e;
    for (const Vec2 t : trechos) ParaBarroDanificavel::Juntar(c, t, t, 0);
    return c;
}

TEST_F(TampaTest, CadaMotoTrazATabelaQueUmaMedidaNovaAcha) {
    for (const char* id : {"Vevir", "XRE", "ZJ6", "MT07", "Tiger", "R1250", "AfricaTwin", "s1000rr"}) {
        const Ref<SceneObject> moto = Resources::loadTemplate(std::string("Veiculos/") + id);
        const Ref<ParaBarroDanificavel> pb = moto->getInChildren<ParaBarroDanificavel>(Inactive::Include);
        ASSERT_TRUE(pb && pb->carenagem) << id;
        const auto& c = *moto->get<Brivo_Pro::BrivoBikeController>();
        EXPECT_TRUE(pb->TemTampa()) << id;
        const int linhas = pb->LinhasDaTampa(), cols = int(pb->tampaDaCarenagem.front().w);
        EXPECT_EQ(cols, 48) << id;
        EXPECT_EQ(linhas, int(std::floor((c.bikeWheelie.crashAngle - 1 - pb->anguloDaCarenagem) / 0.5f + 0.02f)) + 1)
            << id;
        EXPECT_FLOAT_EQ(pb->tampaDaCarenagem.front().x, pb->anguloDaCarenagem) << id;
        ASSERT_EQ(pb->espumaDaTampa.size(), size_t(linhas * cols)) << id;
        EXPECT_TRUE(std::ranges::any_of(pb->espumaDaTampa, [](float f) { return f < 5; })) << id << ": no seat foam";

        std::vector<float> espuma;
        const std::vector<Vec4> denovo = ParaBarroDanificavel::TabelaDaTampa(
            pb->carenagem.get(), c.bikeReferences.WheelieTransform.get(), ParaBarroDanificavel::EixoTraseiro(c, false),
            c.bikeGeometry.RearWheelRadius, pb->anguloDaCarenagem, c.bikeWheelie.crashAngle - 1, 48, espuma, {}, false,
            true);
        EXPECT_EQ(denovo, pb->tampaDaCarenagem) << id;
        EXPECT_EQ(espuma, pb->espumaDaTampa) << id;
    }

    // The superbike's pillion cover wears with the tail and is measured with it.
    const Ref<ParaBarroDanificavel> rr =
        Resources::loadTemplate("Veiculos/s1000rr")->getInChildren<ParaBarroDanificavel>(Inactive::Include);
    ASSERT_EQ(rr->outrasCarenagens.size(), 1U);
    const ParaBarroDanificavel::OutraCarenagem& capa = rr->outrasCarenagens.front();
    EXPECT_EQ(capa.renderer->object()->name(), "capa do banco");
    EXPECT_GT(capa.angulo, rr->anguloDaCarenagem);
    EXPECT_LT(capa.angulo + capa.caiDepoisDe, rr->MaximoDaCarenagem());
    EXPECT_FALSE(capa.contatos.empty());
}

TEST_F(TampaTest, ATabelaSimplesLeOsTrechosDeCadaColuna) {
    std::vector<float> espuma;
    // Three blocks one after another along v: the widest gap stays open, the narrow one is merged.
    const Ref<MeshRenderer> tres = Carenagem(
        {{{0.2f, 0.1f, 0.1f}, {0, 0, -0.15f}}, {{0.2f, 0.1f, 0.08f}, {0, 0, 0}}, {{0.2f, 0.1f, 0.1f}, {0, 0, 0.1f}}});
    std::vector<Vec4> t = Tabela(*tres, 0, 1, 8, espuma);
    ASSERT_EQ(t.size(), 3U * 17) << "rows every half degree up to the last angle, and at least 16 columns";
    EXPECT_FLOAT_EQ(t[17].x, 0.5f);
    const float f = ParaBarroDanificavel::k_FolgaDaTampa;
    EXPECT_NEAR(t[0].y, -0.1f - f, 1e-4f);
    EXPECT_NEAR(t[0].z, 0.1f + f, 1e-4f);
    EXPECT_EQ(t[0].w, 16);
    const Vec4 meio = t[8];
    EXPECT_NEAR(meio.x, -0.2f - f, 2e-3f);
    EXPECT_NEAR(meio.y, -0.1f + f, 2e-3f);
    EXPECT_NEAR(meio.z, -0.04f - f, 2e-3f);
    EXPECT_NEAR(meio.w, 0.15f + f, 2e-3f);
    EXPECT_EQ(espuma.size(), 3U * 16);
    EXPECT_EQ(Tabela(*tres, 0, 0, 300, espuma).size(), 257U);

    // Above the cut it never touches: rows of empty columns, each with its own empty range.
    const Ref<MeshRenderer> alto = Carenagem({{{0.2f, 0.1f, 0.3f}, {0, 0.5f, 0}}});
    t = Tabela(*alto, 0, 1, 16, espuma);
    ASSERT_EQ(t.size(), 3U * 17);
    EXPECT_EQ(t[0], (Vec4{0, 1, -1, 16}));
    EXPECT_TRUE(std::all_of(t.begin() + 1, t.begin() + 17, [](Vec4 c) { return c == k_Vazia; }));
    EXPECT_TRUE(std::ranges::all_of(espuma, [](float e) { return e == 9; }));
    EXPECT_TRUE(Tabela(*alto, 0, 1, 16, espuma, true).empty()) << "the tight table has no rows at all";
    EXPECT_TRUE(espuma.empty());
}

TEST_F(TampaTest, ATabelaJustaTemUmaFaixaSoEAcrescentaCortes) {
    std::vector<float> espuma;
    // A long slab just under the cut: it first crosses at one end, and grows so quickly with the angle that
    // half-degree rows disagree and are bisected.
    const Ref<MeshRenderer> c = Carenagem({{{0.2f, 0.1f, 1}, {0, -0.05f, 0}}});
    const std::vector<Vec4> t = Tabela(*c, 0, 2, 16, espuma, true);
    ASSERT_FALSE(t.empty());
    ASSERT_EQ(t.size() % 17, 0U);
    const size_t linhas = t.size() / 17;
    EXPECT_EQ(espuma.size(), linhas * 16);
    const Vec4 ultima = t[(linhas - 1) * 17];
    EXPECT_EQ(t[0], (Vec4{0, 1, -1, 16})) << "the first cut lies above the slab";
    for (size_t r = 0; r < linhas; ++r) {
        if (t[r * 17].y <= t[r * 17].z) {
            EXPECT_EQ(t[r * 17].y, ultima.y) << "every filled row shares one range";
            EXPECT_EQ(t[r * 17].z, ultima.z) << r;
        }
        if (r > 0) {
            EXPECT_GT(t[r * 17].x, t[(r - 1) * 17].x) << "in increasing angle";
        }
    }
    EXPECT_GT(linhas, 5U) << "cuts added between the five measured rows";
}

TEST_F(TampaTest, OContornoFechaFrestasPequenasEOVidroSoComTamparVidro) {
    // A 20 mm square with a 2 mm gap in one side: closed, and its middle is inside.
    const std::vector<Vec4> quadrado{
        {0, 0, 0.02f, 0}, {0.02f, 0, 0.02f, 0.02f}, {0.02f, 0.02f, 0, 0.02f}, {0, 0.02f, 0, 0.011f}, {0, 0.009f, 0, 0}};
    constexpr int n = 40;
    const auto meio = [](const std::vector<bool>& g) { return bool(g[20 + 20 * n]); };
    EXPECT_TRUE(meio(ParaBarroDanificavel::CheioPeloContorno(quadrado, -0.01f, -0.01f, 0.001f, n, n)));
    // Two walls further apart than a free end reaches leave the inside open; nearer, they are joined.
    const auto entre = [](float distancia) {
        const std::vector<Vec4> dois{{0, 0, 0.02f, 0}, {0, distancia, 0.02f, distancia}};
        const std::vector<bool> g = ParaBarroDanificavel::CheioPeloContorno(dois, -0.01f, -0.01f, 0.001f, 100, 100);
        return bool(g[20 + size_t(std::lround((distancia / 2 + 0.01f) * 1000)) * 100]);
    };
    EXPECT_FALSE(entre(0.06f));
    EXPECT_TRUE(entre(0.03f));

    // A long window closing a shallow box: filled only while the glass counts.
    const std::vector<Vec4> caixa{{0, 0, 0.1f, 0}, {0.1f, 0, 0.1f, 0.01f}, {0.1f, 0.01f, 0, 0.01f}, {0, 0.01f, 0, 0}};
    const std::vector<bool> vidro{false, false, true, false};
    constexpr int nu = 130, nv = 40;
    std::vector<bool> cheio = ParaBarroDanificavel::CheioPeloContorno(caixa, -0.015f, -0.015f, 0.001f, nu, nv);
    const size_t dentro = 65 + 20 * nu;
    EXPECT_TRUE(cheio[dentro]);
    ParaBarroDanificavel::TirarOQueSoOVidroFecha(cheio, caixa, vidro, -0.015f, -0.015f, 0.001f, nu, nv);
    EXPECT_FALSE(cheio[dentro]);
}

TEST_F(TampaTest, FundoDaEspumaDeUmaColuna) {
    std::vector<float> cruzamentos;
    // Three walls across the column at u = 0: the seat top at v = 0.1, and below it at 0.09 or 0.08.
    const auto fundo = [&](float segunda, bool pedeBanco, bool banco, float minima) {
        const std::vector<Vec4> s{{-1, 0.1f, 1, 0.1f}, {-1, segunda, 1, segunda}, {-1, -0.1f, 1, -0.1f}};
        return ParaBarroDanificavel::FundoDoBancoNaColuna(s, {false, false, false}, {banco, false, false}, 0, false,
                                                          pedeBanco, minima, cruzamentos);
    };
    EXPECT_EQ(fundo(0.09f, false, false, 0.015f), 9) << "closer than the least foam depth";
    EXPECT_FLOAT_EQ(fundo(0.08f, false, false, 0.015f), 0.08f);
    EXPECT_EQ(fundo(0.09f, true, false, 0.003f), 9) << "the seat was asked for and the top is not seat";
    EXPECT_FLOAT_EQ(fundo(0.09f, true, true, 0.003f), 0.09f);
    // Glass neither counts as a wall nor as the top.
    const std::vector<Vec4> comVidro{{-1, 0.2f, 1, 0.2f}, {-1, 0.1f, 1, 0.1f}, {-1, 0.05f, 1, 0.05f}};
    EXPECT_EQ(ParaBarroDanificavel::FundoDoBancoNaColuna(comVidro, {true, false, false}, {}, 0, false, false, 0.015f,
                                                         cruzamentos),
              9)
        << "the outer crossing is not the column's top";
}

TEST_F(TampaTest, PecasDaTampa) {
    EXPECT_EQ(ParaBarroDanificavel::QuantosTrechos(k_Vazia), 0);
    EXPECT_EQ(ParaBarroDanificavel::QuantosTrechos({0, 1, 1, -1}), 1);
    EXPECT_EQ(ParaBarroDanificavel::Colapsar({0, 1, 2, 4}), (Vec4{0.5f, 0.5f, 3, 3}));
    EXPECT_EQ(ParaBarroDanificavel::Colapsar({0, 1, 1, -1}), (Vec4{0.5f, 0.5f, 1, -1}));
    EXPECT_EQ(ParaBarroDanificavel::Uniao({2, 4, 0, 1}), (Vec4{0, 4, 1, -1}));
    EXPECT_EQ(ParaBarroDanificavel::Uniao({0, 1, 1, -1}), (Vec4{0, 1, 1, -1}));

    // Blending two rows: both spans, one of them only, or none.
    Coluna c;
    ParaBarroDanificavel::Juntar(c, {0, 1}, {1, 3}, 0.5f);
    ParaBarroDanificavel::Juntar(c, {1, -1}, {4, 5}, 0.5f);
    ParaBarroDanificavel::Juntar(c, {1, -1}, {1, -1}, 0.5f);
    EXPECT_EQ(c.trechos, 2);
    EXPECT_EQ(c.a, (Vec2{0.5f, 2}));
    EXPECT_EQ(c.b, (Vec2{4, 5}));
    EXPECT_TRUE(ParaBarroDanificavel::MaisPerto({3.8f, 4.2f}, c));
    EXPECT_FALSE(ParaBarroDanificavel::MaisPerto({0, 1}, c));
    EXPECT_FALSE(ParaBarroDanificavel::MaisPerto({4, 5}, UmaColuna(0, {{4, 5}})));

    const Ref<SceneObject> objeto = SceneObject::create("para-barro");
    MeshRenderer::addTo(*objeto, content::toMesh(content::box({0.1f, 0.02f, 0.3f})),
                        {Material::lit("plastico", Color::white())});
    ParaBarroDanificavel& pb = *objeto->add<ParaBarroDanificavel>();
    // The foam line splits the top span; clamped into it, and nothing without one.
    EXPECT_FLOAT_EQ(pb.FundoDoBanco(UmaColuna(0, {{0, 1}, {2, 3}}, 2.5f), 1, {2, 3}), 2.5f);
    EXPECT_FLOAT_EQ(pb.FundoDoBanco(UmaColuna(0, {{0, 1}, {2, 3}}, 1.5f), 1, {2, 3}), 2);
    EXPECT_FLOAT_EQ(pb.FundoDoBanco(UmaColuna(0, {{0, 1}, {2, 3}}, 9), 1, {2, 3}), 3);
    EXPECT_FLOAT_EQ(pb.FundoDoBanco(UmaColuna(0, {{0, 1}, {2, 3}}, 2.5f), 0, {0, 1}), 1) << "not the top span";
    EXPECT_FLOAT_EQ(pb.FundoDoBanco(UmaColuna(0, {{0, 1}}), 0, {0, 1}), 1);

    const Vec3 o, U = Vec3::right(), V = Vec3::forward(), N = Vec3::down();
    pb.Faixa(o, U, V, N, 1, 0, 0, 0.000001f, 1, 0, 0.000005f, 0);
    EXPECT_TRUE(pb.VerticesDaTampa().empty()) << "two widths under 0.01 mm";
    // A span with foam gives a foam quad and a core quad; one without gives only core.
    pb.Ligar(o, U, V, N, 1, UmaColuna(0, {{0, 1}}, 0.5f), 0, UmaColuna(1, {{0, 1}}, 0.5f), 0);
    ASSERT_EQ(pb.VerticesDaTampa().size(), 8U);
    EXPECT_EQ(pb.UVsDaTampa()[0].x, 0);
    EXPECT_EQ(pb.UVsDaTampa()[4].x, 1);
    EXPECT_TRUE(isNear(pb.VerticesDaTampa()[6], {1, 0, 1}));
    EXPECT_TRUE(isNear(
        cross(pb.VerticesDaTampa()[1] - pb.VerticesDaTampa()[0], pb.VerticesDaTampa()[2] - pb.VerticesDaTampa()[0])
            .normalized(),
        N))
        << "it faces the road";
    int feitas = 0;
    pb.LigarUmaVez(feitas, o, U, V, N, 1, UmaColuna(0, {{0, 1}}), 0, UmaColuna(1, {{0, 1}}), 0);
    pb.LigarUmaVez(feitas, o, U, V, N, 1, UmaColuna(0, {{0, 1}}), 0, UmaColuna(1, {{0, 1}}), 0);
    EXPECT_EQ(pb.VerticesDaTampa().size(), 12U) << "a pair is joined once";
    pb.Toco(o, U, V, N, 1, UmaColuna(0, {{0, 1}}), 0, 1);
    EXPECT_TRUE(isNear(pb.VerticesDaTampa()[13], {0.5f, 0, 0})) << "a stub ends half-way";

    // A seat base parallel to the column never crosses it.
    ParaBarroDanificavel::ZonaDaEspumaNaCarenagem zona{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
    float naBase = 1;
    EXPECT_FALSE(ParaBarroDanificavel::FundoNaBaseDoBanco(zona, {0, 0.5f, 0}, Vec3::forward(), 0, 1, naBase));
    EXPECT_TRUE(ParaBarroDanificavel::FundoNaBaseDoBanco(zona, {0, 0.5f, 0}, Vec3::down(), 0, 1, naBase));
    EXPECT_FLOAT_EQ(naBase, 0.5f);
}

TEST_F(TampaTest, ACarenagemGastaFechaOCorteEAcapaCai) {
    const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/s1000rr").get(), {0, 1, 0}, Quat::identity());
    const Ref<ParaBarroDanificavel> pb = moto->getInChildren<ParaBarroDanificavel>();
    frame(2);
    const std::vector<Asset<Material>> originais = pb->carenagem->materials();
    const Ref<MeshRenderer> capa = pb->outrasCarenagens.front().renderer;
    EXPECT_FLOAT_EQ(pb->LarguraDoRastro(), pb->larguraDoRastroDoParaBarro) << "the fender still carries it";
    pb->Arrancar();

    pb->GastarCarenagem(0.25f);
    const Ref<SceneObject> tampa = pb->Tampa();
    ASSERT_TRUE(tampa) << "the first wear step swaps, cuts and caps at once";
    EXPECT_EQ(tampa->name(), "Tampa do corte");
    const Ref<MeshRenderer> desenho = tampa->get<MeshRenderer>();
    const Asset<Mesh> malha = desenho->mesh();
    EXPECT_GT(malha->triangleCount(), 40);
    EXPECT_EQ(desenho->materials().front()->floatValue(PropertyId("_ETampa")), 1);
    const float largura = pb->LarguraDoRastro();
    EXPECT_GE(largura, 0.04f);
    EXPECT_LE(largura, 0.4f);

    // A move under 0.2 degrees keeps the cap; the plain table rebuilds past it.
    const uint32_t versao = malha->version();
    while (pb->AnguloDaCarenagemAgora() < pb->tampaDaCarenagem.front().x + 0.15f) pb->GastarCarenagem(0.05f);
    EXPECT_EQ(malha->version(), versao);
    while (pb->AnguloDaCarenagemAgora() < pb->tampaDaCarenagem.front().x + 0.25f) pb->GastarCarenagem(0.05f);
    EXPECT_GT(malha->version(), versao);

    // The cover falls 3 degrees past its own contact; this tail is cut behind the seat, so no foam shows.
    while (pb->GastoDaCarenagem() < 1) pb->GastarCarenagem(2);
    EXPECT_FALSE(std::ranges::any_of(pb->UVsDaTampa(), [](Vec2 uv) { return uv.x == 1; }));
    EXPECT_TRUE(pb->AlgumaOutraCaiu());
    EXPECT_TRUE(pb->OutraCaida(0));
    EXPECT_FALSE(pb->OutraCaida(1));
    EXPECT_FALSE(pb->OutraCaida(-1));
    EXPECT_TRUE(pb->PrecisaDeConserto());
    EXPECT_FALSE(capa->enabled());
    EXPECT_TRUE(Find::byName("capa do banco (caiu)"));
    EXPECT_FALSE(pb->TampaCurta());
    EXPECT_EQ(takeLog(LogLevel::Warning, "passou da ultima secao"), 0);

    pb->Reparar();
    EXPECT_FALSE(pb->Tampa());
    EXPECT_EQ(pb->carenagem->materials(), originais);
    EXPECT_TRUE(capa->enabled());
    EXPECT_FALSE(pb->AlgumaOutraCaiu());
}

TEST_F(TampaTest, OCorteSobOBancoMostraEspumaEUmaTabelaCurtaAvisaUmaVez) {
    const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get(), {0, 1, 0}, Quat::identity());
    const Ref<ParaBarroDanificavel> pb = moto->getInChildren<ParaBarroDanificavel>();
    frame(2);
    pb->Arrancar();
    // Worn as far as it goes, the cut runs under the cushion: foam at the top of the cap, core below it.
    while (pb->GastoDaCarenagem() < 1) pb->GastarCarenagem(2);
    const std::vector<Vec2>& uvs = pb->UVsDaTampa();
    EXPECT_TRUE(std::ranges::any_of(uvs, [](Vec2 uv) { return uv.x == 1; }));
    EXPECT_TRUE(std::ranges::any_of(uvs, [](Vec2 uv) { return uv.x == 0; }));
    EXPECT_TRUE(pb->EspumaEmBaixo()) << "past upright the seat lies toward the low end of v";
    pb->Reparar();

    pb->tampaDaCarenagem.resize(3 * 49);
    pb->espumaDaTampa.resize(3 * 48);
    pb->Arrancar();
    while (pb->GastoDaCarenagem() < 0.5f) pb->GastarCarenagem(1);
    EXPECT_TRUE(pb->TampaCurta());
    EXPECT_EQ(takeLog(LogLevel::Warning, "a carenagem passou da ultima secao medida"), 1);
    EXPECT_EQ(pb->carenagem->materials().front()->floatValue(PropertyId("_CullDaFrente")), 0);
    EXPECT_TRUE(pb->Tampa()) << "the cap keeps the last row's shape";

    // A table whose length is no whole number of rows builds no cap, and the fairing still wears.
    pb->Reparar();
    pb->tampaDaCarenagem.pop_back();
    pb->Arrancar();
    pb->GastarCarenagem(5);
    EXPECT_GT(pb->GastoDaCarenagem(), 0);
    EXPECT_FALSE(pb->Tampa());
}

} // namespace
