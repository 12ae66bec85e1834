/*
 * Checks how the base character's clothes are chosen, cut and worn. A choice of top, bottom and
 * footwear picks pieces from tables; each piece is a skinned mesh of its own, and its polygons,
 * read from a cut file in texture space, take the covered triangles out of a copy of the body.
 * MateriaisDoPersonagem splits the body by whole steps of u, one material a step. VestirAsPecas
 * joins these on a frame, and CorpoLeve brings in a lighter body by quality level. Cached bodies
 * and the log outlast a single call, so tests drain the log before they count.
 */
#include "support/GameTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/CorpoLeve.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"
#include "game/character/outfit/MateriaisDoPersonagem.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"
#include "game/character/outfit/VestirOBase.h"

#include <cstring>
#include <set>
#include <tuple>

namespace {

using namespace KelsaPersonagem;
using Roupa = PecasDoBase::Roupa;

/// Triangles side by side along v, each with its mean u at the given value.
Asset<Mesh> Faixa(std::vector<float> mediasU, std::string nome = "faixa") {
    MeshData dados;
    for (size_t i = 0; i < mediasU.size(); ++i) {
        const float v = (i + 0.5f) / mediasU.size();
        // The x offsets add up to zero, so the mean u is the value asked for, while single corners
        // lie up to 0.02 away. The points in space form no real triangles; the splitting and
        // cutting tests work on the texture coordinates.
        for (const Vec2 canto : {Vec2(-0.01f, 0), Vec2(0.02f, 0), Vec2(-0.01f, 0.001f)}) {
            dados.positions.push_back({float(i), canto.y, 0});
            dados.uvs.push_back({mediasU[i] + canto.x, v + canto.y});
        }
        dados.triangles().insert(dados.triangles().end(), {uint32_t(3 * i), uint32_t(3 * i + 1), uint32_t(3 * i + 2)});
    }
    return Mesh::create(std::move(nome), std::move(dados));
}

// Writes a cut file: "JQT", the version as a character, a four-byte polygon count, then for each
// polygon one byte for its number of points and two floats a point. The single byte limits a
// polygon to 255 points. A file with one rectangle takes 8 + 1 + 32 = 41 bytes.
std::vector<uint8_t> Corte(char versao, std::vector<std::vector<Vec2>> poligonos) {
    std::vector<uint8_t> bytes{'J', 'Q', 'T', uint8_t(versao)};
    const auto escrever = [&](auto valor) {
        uint8_t cru[sizeof(valor)];
        std::memcpy(cru, &valor, sizeof(valor));
        bytes.insert(bytes.end(), cru, cru + sizeof(valor));
    };
    escrever(int32_t(poligonos.size()));
    for (const auto& poligono : poligonos) {
        bytes.push_back(uint8_t(poligono.size()));
        for (const Vec2 p : poligono) {
            escrever(p.x);
            escrever(p.y);
        }
    }
    return bytes;
}

void DefinirCorte(const std::string& nome, std::vector<uint8_t> bytes) {
    Resources::define<ByteFile>(nome, [bytes] {
        auto arquivo = makeAsset<ByteFile>();
        arquivo->bytes = bytes;
        return arquivo;
    });
}

// Covers the full height of the texture, so the tests decide by u alone whether a triangle is cut.
std::vector<Vec2> Retangulo(float x0, float x1) {
    return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
}

// Shared helpers for the tests below. Base() drops the warnings raised while the city starts, so a
// later count of zero speaks of the clothes; Escolher sets the three choices as a try-on, so
// Settings stays as it was.
class PecasDoBaseTest : public GameTest {
protected:
    Ref<SceneObject> Base() {
        startInEmptyCity();
        const Ref<SceneObject> base = clone(Resources::loadTemplate("Personagens/base").get());
        base->setName("base");
        takeLog(LogLevel::Warning); // what the empty city says of itself
        return base;
    }
    static void Escolher(PecaDeCima cima, PecaDeBaixo baixo, PecaDoPe pe) {
        PecasDeCima::Escolher(cima, false);
        PecasDeBaixo::Escolher(baixo, false);
        PecasDoPe::Escolher(pe, false);
    }
    static std::vector<std::string> Nomes(const std::vector<Asset<Material>>& materiais) {
        std::vector<std::string> nomes;
        for (const auto& m : materiais) nomes.push_back(m ? m->name() : "-");
        return nomes;
    }
};

TEST_F(PecasDoBaseTest, ChoicesReadTheStoreOnceAndKeepToTheirRange) {
    EXPECT_EQ(PecasDeCima::Escolhida(), PecaDeCima::Camiseta);
    EXPECT_EQ(PecasDeBaixo::Escolhida(), PecaDeBaixo::Calca);
    EXPECT_EQ(PecasDoPe::Escolhida(), PecaDoPe::Tenis);

    // Each row holds the raw numbers to store and the choices expected back. In the first row each
    // number lies just past its last choice, and in the second below the first, so both fall to
    // the defaults; 2, 1 and 1 are the last valid values.
    const struct {
        int cima, baixo, pe;
        PecaDeCima lidaEmCima;
        PecaDeBaixo lidaEmBaixo;
        PecaDoPe lidaNoPe;
    } casos[] = {{3, 2, 2, PecaDeCima::Camiseta, PecaDeBaixo::Calca, PecaDoPe::Tenis},
                 {-1, -1, -5, PecaDeCima::Camiseta, PecaDeBaixo::Calca, PecaDoPe::Tenis},
                 {2, 1, 1, PecaDeCima::SemCamiseta, PecaDeBaixo::Bermuda, PecaDoPe::Chinelo}};
    for (const auto& caso : casos) {
        Settings::setInt(PecasDeCima::k_Chave, caso.cima);
        Settings::setInt(PecasDeBaixo::k_Chave, caso.baixo);
        Settings::setInt(PecasDoPe::k_Chave, caso.pe);
        // Reiniciar forgets the choice held in memory; without it Escolhida would go on answering
        // with the value read before and the new number would go unseen.
        PecasDeCima::Reiniciar();
        PecasDeBaixo::Reiniciar();
        PecasDoPe::Reiniciar();
        EXPECT_EQ(PecasDeCima::Escolhida(), caso.lidaEmCima) << caso.cima;
        EXPECT_EQ(PecasDeBaixo::Escolhida(), caso.lidaEmBaixo) << caso.baixo;
        EXPECT_EQ(PecasDoPe::Escolhida(), caso.lidaNoPe) << caso.pe;
    }

    int avisos = 0;
    const ListenerToken ouvinte = PecasDoBase::Mudou.add([&] { ++avisos; });
    PecasDeCima::Escolher(PecaDeCima::SemCamiseta, true);
    EXPECT_EQ(avisos, 0) << "the same choice again is no change";
    // With the stored key gone, the next Escolher can restore it only if storing does not hang on
    // the choice having changed; -7 would show that it was skipped.
    Settings::remove(PecasDeCima::k_Chave);
    PecasDeCima::Escolher(PecaDeCima::SemCamiseta, true);
    EXPECT_EQ(Settings::getInt(PecasDeCima::k_Chave, -7), 2) << "but it is stored when asked";
    PecasDeCima::Escolher(PecaDeCima::Jaqueta, false);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(Settings::getInt(PecasDeCima::k_Chave), 2) << "a try-on is not stored";
    // The listener refers to the local counter, so it must go before the test returns.
    PecasDoBase::Mudou.remove(ouvinte);
}

TEST_F(PecasDoBaseTest, TheTablesGiveThePieceOfEachChoice) {
    // No entry means the piece is already painted on the body, so there is nothing to add or cut.
    EXPECT_EQ(PecasDoBase::De(PecaDeCima::Camiseta), nullptr);
    EXPECT_EQ(PecasDoBase::De(PecaDeBaixo::Calca, PecaDoPe::Tenis), nullptr);
    EXPECT_EQ(PecasDoBase::De(PecaDeCima(3)), nullptr);
    EXPECT_EQ(PecasDoBase::De(PecaDeCima::Jaqueta)->Recurso, "Jaqueta");
    EXPECT_EQ(PecasDoBase::De(PecaDeCima::SemCamiseta)->Recurso, "TroncoNu");
    EXPECT_EQ(PecasDoBase::De(PecaDeBaixo::Calca, PecaDoPe::Chinelo)->Recurso, "Chinelo");
    // Shorts with slippers are one resource of their own, not two pieces worn together, which is
    // why the bottom and the footwear are looked up as a pair.
    EXPECT_EQ(PecasDoBase::De(PecaDeBaixo::Bermuda, PecaDoPe::Chinelo)->Recurso, "BermudaChinelo");
    EXPECT_EQ(PecasDoBase::De(PecaDeBaixo::Bermuda, PecaDoPe::Tenis)->Recurso, "Bermuda");

    for (const auto& [nome, peca] :
         std::vector<std::pair<std::string_view, bool>>{{"Acessorio Nq2 Bone", true},
                                                        {"Tronco nu (vestido)", true},
                                                        {"Bermuda com chinelo (vestida)", true},
                                                        {"model", false},
                                                        {"acessorio nq2 Bone", false},
                                                        {"", false}})
        EXPECT_EQ(PecasDoBase::EhPeca(nome), peca) << nome;
}

TEST_F(PecasDoBaseTest, SplittingGivesEachUsedTileItsSubMeshAndMaterial) {
    const Asset<Mesh> simples = Faixa({0.3f, 0.6f});
    EXPECT_EQ(MateriaisDoPersonagem::Separada(simples), simples) << "a one-material mesh stays itself";
    EXPECT_FALSE(MateriaisDoPersonagem::Vestir(SceneObject::create("r")->add<SkinnedMeshRenderer>(), simples, false));

    Asset<Mesh> esticada = Faixa({0.3f, 0.6f});
    // With the next line the corners lie at 1.5, -1.2 and 0.29, whose mean is about 0.2. Corners
    // outside 0 to 1 are enough for a new mesh to be made, but the triangle is sorted by its mean
    // and so stays with the skin.
    esticada->edit().uvs[0].x = 1.5f;
    esticada->edit().uvs[1].x = -1.2f; // the mean stays in tile 0
    const Asset<Mesh> soPele = MateriaisDoPersonagem::Separada(esticada);
    ASSERT_NE(soPele, esticada);
    EXPECT_EQ(*MateriaisDoPersonagem::Indices(soPele), std::vector<int>{0});

    // The tile is the whole part of the mean u, held between 0 and 6: 7.2 goes to 6, while -0.3
    // and NAN go to 0. No triangle falls in 4 or 5, so these get no sub-mesh and the list skips
    // them.
    const Asset<Mesh> tiles = Faixa({7.2f, 3.5f, -0.3f, 1.5f, 2.5f, NAN});
    const Asset<Mesh> separada = MateriaisDoPersonagem::Separada(tiles);
    EXPECT_EQ(separada->name(), "faixa (separada)");
    EXPECT_EQ(*MateriaisDoPersonagem::Indices(separada), (std::vector<int>{0, 1, 2, 3, 6}));
    EXPECT_EQ(separada->triangles(0).size(), 6u) << "below 0 and not a number both count as skin";
    EXPECT_EQ(MateriaisDoPersonagem::Separada(tiles), separada);
    EXPECT_EQ(MateriaisDoPersonagem::Separada(separada), separada);

    const Ref<SkinnedMeshRenderer> r = SceneObject::create("r")->add<SkinnedMeshRenderer>();
    // One triangle in each of the tiles 0 to 3. The last argument of Vestir says that shorts are
    // worn, which gives tile 2 the material Bermuda in place of Calca.
    const Asset<Mesh> quatro = MateriaisDoPersonagem::Separada(Faixa({0.5f, 1.5f, 2.5f, 3.5f}));
    ASSERT_TRUE(MateriaisDoPersonagem::Vestir(r, quatro, true));
    EXPECT_EQ(Nomes(r->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Bermuda", "Tenis"}));
    EXPECT_EQ(MateriaisDoPersonagem::IndiceDoMaterial(r->material(2)), MateriaisDoPersonagem::Bermuda);
    EXPECT_EQ(MateriaisDoPersonagem::IndiceDoMaterial(Material::lit("Pele", Color::white())), -1)
        << "only the shared materials count, whatever their names";
}

TEST_F(PecasDoBaseTest, TheCutterRefusesBadDataOnceAndRemovesWhatItsPolygonsCover) {
    DefinirCorte("Teste/Curto", {'J', 'Q', 'T', '1', 0, 0, 0});
    DefinirCorte("Teste/Versao3", Corte('3', {}));
    std::vector<uint8_t> partido = Corte('1', {Retangulo(0, 1)});
    // Takes 3 of the 41 bytes, so the last float is cut through while the header is still right.
    partido.resize(partido.size() - 3);
    DefinirCorte("Teste/Partido", partido);
    for (const std::string corte : {"Teste/Curto", "Teste/Versao3", "Teste/Partido", "Teste/Nenhum"}) {
        Roupa r("Teste", "TesteMaterial", corte, "Teste (vestido)", 0);
        EXPECT_FALSE(PecasDoBase::CarregarCorte(r)) << corte;
        EXPECT_TRUE(r.SemCorte);
        EXPECT_FALSE(PecasDoBase::CarregarCorte(r)) << "never tried again in the run";
    }
    EXPECT_EQ(takeLog(LogLevel::Warning, "cabecalho errado"), 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "sem Resources/Teste/Nenhum"), 1);
    takeLog(LogLevel::Warning);

    // A version 2 file is drawn eight tiles wide: the tile from 4 to 5 lies at 0.5 to 0.625.
    DefinirCorte("Teste/Largo", Corte('2', {Retangulo(0.5f, 0.625f), {{0.9f, 0.5f}, {1.5f, 0.5f}, {1.5f, 2}}}));
    Roupa larga("Teste", "", "Teste/Largo", "", 0);
    ASSERT_TRUE(PecasDoBase::CarregarCorte(larga));
    EXPECT_FLOAT_EQ(larga.EscalaU, 0.125f);
    // 4.2 * 0.125 = 0.525 lies within 0.5 to 0.625, and 3.9 * 0.125 = 0.4875 lies just left of it.
    // A point's u must be scaled by EscalaU before Some sees it.
    EXPECT_TRUE(PecasDoBase::Some(larga, {4.2f * larga.EscalaU, 0.5f}));
    EXPECT_FALSE(PecasDoBase::Some(larga, {3.9f * larga.EscalaU, 0.5f}));
    // The grid has 64 by 64 cells, and index 63 * 64 + 63 is the last. At u = 1 the triangle rises
    // only to v = 0.75, so a cell may list a polygon that does not cover it: the list names
    // candidates.
    EXPECT_EQ((*larga.Grade)[63 * 64 + 63], std::vector<int32_t>{1}) << "a polygon past 1 reaches the last cell";
    // Not a number and negative values go to the first cell, so they cannot index outside the
    // grid; 0.999 * 64 = 63.9 gives 63, the last cell.
    EXPECT_EQ(PecasDoBase::Celula(NAN), 0);
    EXPECT_EQ(PecasDoBase::Celula(-3), 0);
    EXPECT_EQ(PecasDoBase::Celula(0.999f), 63);

    // Of 1200 triangles in tile 1 the top takes what its polygon covers; the bottom gets only what is left.
    std::vector<float> medias(1200, 1.5f);
    medias.resize(1300, 2.5f);
    const Asset<Mesh> corpo = Faixa(medias, "corpo");
    DefinirCorte("Teste/CimaTira", Corte('2', {Retangulo(0.125f, 0.25f)}));
    DefinirCorte("Teste/BaixoTira", Corte('2', {Retangulo(0.125f, 0.375f)}));
    // In the file's scale the means of tile 1 lie at 1.5 * 0.125 = 0.1875 and those of tile 2 at
    // 0.3125. The top covers the first group and the bottom covers both, so the bottom is left
    // with 100 of the 1300. The last argument is the number of triangles a piece expects: 1200 of
    // 1201 is enough.
    Roupa cima("Cima", "", "Teste/CimaTira", "", 1201), baixo("Baixo", "", "Teste/BaixoTira", "", 100);
    const Asset<Mesh> copia = PecasDoBase::CorpoSem(&cima, &baixo, corpo);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->name(), "corpo (sem Cima Baixo)");
    EXPECT_EQ(copia->triangleCount(), 0);
    EXPECT_EQ(takeLog(LogLevel::Info, "1300 de 1300 triangulos tirados (cima 1200, baixo 100)"), 1);
    EXPECT_TRUE(PecasDoBase::EhCopia(copia));
    EXPECT_EQ(PecasDoBase::CorpoSem(&cima, &baixo, corpo), copia) << "cached, not cut again";
    EXPECT_EQ(takeLog(LogLevel::Info, "triangulos tirados"), 0);
    EXPECT_NE(PecasDoBase::CorpoSem(&baixo, &cima, corpo), copia) << "swapped pieces are another key";
    takeLog(LogLevel::Warning);

    // 85 % of 1201 is 1020: one triangle fewer refuses the piece, with nothing cached.
    for (const auto& [achados, passa] : std::vector<std::pair<int, bool>>{{1019, false}, {1020, true}}) {
        // 85 % of 1201 is 1020.85, and 1020 still passes, so the limit is rounded down.
        const Asset<Mesh> outro = Faixa(std::vector<float>(size_t(achados), 1.5f), "outro");
        const Asset<Mesh> feita = PecasDoBase::CorpoSem(&cima, nullptr, outro);
        EXPECT_EQ(bool(feita), passa) << achados;
        EXPECT_EQ(takeLog(LogLevel::Warning, "poucos triangulos achados em 'outro' (cima 1019/1201, baixo 0/0)"),
                  passa ? 0 : 1);
    }
    takeLog(LogLevel::Info);
}

TEST_F(PecasDoBaseTest, EveryPieceCutsEnoughOfTheRealBaseBody) {
    const Asset<Mesh> corpo = MateriaisDoPersonagem::Separada(TexturaDoPersonagem::RendererDoBase(Base())->mesh());
    for (Roupa* r : PecasDoBase::Todas()) {
        const bool deCima = r->Recurso == "Jaqueta" || r->Recurso == "TroncoNu";
        EXPECT_TRUE(PecasDoBase::CorpoSem(deCima ? r : nullptr, deCima ? nullptr : r, corpo)) << r->Recurso;
    }
    EXPECT_EQ(takeLog(LogLevel::Warning), 0) << "each cut finds at least 85 % of the triangles it expects";
    takeLog(LogLevel::Info);
}

TEST_F(PecasDoBaseTest, DressingSwapsPiecesAndTheCutBodyForEveryCombination) {
    const Ref<SceneObject> base = Base();
    const Ref<VestirAsPecas> vestir = base->add<VestirAsPecas>();
    const Ref<SkinnedMeshRenderer> corpo = vestir->Corpo();
    ASSERT_TRUE(corpo);
    EXPECT_FALSE(vestir->PeleDeCima() || vestir->PeleDeBaixo()) << "the default pieces are painted on the body";
    EXPECT_EQ(Nomes(corpo->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Calca", "Tenis"}));
    EXPECT_FALSE(PecasDoBase::EhCopia(corpo->mesh()));

    const PecaDeCima cimas[] = {PecaDeCima::Camiseta, PecaDeCima::Jaqueta, PecaDeCima::SemCamiseta};
    for (const PecaDeCima cima : cimas) {
        for (const PecaDeBaixo baixo : {PecaDeBaixo::Calca, PecaDeBaixo::Bermuda}) {
            for (const PecaDoPe pe : {PecaDoPe::Tenis, PecaDoPe::Chinelo}) {
                Escolher(cima, baixo, pe);
                // VestirAsPecas acts on the new choice during the frame, so what is worn can be
                // checked only after it has run.
                frame();
                const std::string caso = fmt::format("{} {} {}", int(cima), int(baixo), int(pe));
                EXPECT_EQ(vestir->VestidaEmCima(), cima) << caso;
                EXPECT_EQ(vestir->VestidaEmBaixo(), baixo) << caso;
                EXPECT_EQ(vestir->VestidaNoPe(), pe) << caso;
                const bool algo = cima != PecaDeCima::Camiseta || baixo != PecaDeBaixo::Calca || pe != PecaDoPe::Tenis;
                EXPECT_EQ(PecasDoBase::EhCopia(corpo->mesh()), algo) << caso;
                int pecas = 0;
                // Counts by name the pieces hanging on the model. The top adds at most one, and
                // the bottom and footwear together add at most one, since a pair has a single
                // piece; a leftover from the previous combination would make the sum too high.
                for (Transform* filho : base->transform()->children()) pecas += PecasDoBase::EhPeca(filho->name());
                EXPECT_EQ(pecas,
                          (cima != PecaDeCima::Camiseta) + (baixo != PecaDeBaixo::Calca || pe != PecaDoPe::Tenis))
                    << caso << ": the pieces of the last dressing are gone";
            }
        }
    }
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);

    Escolher(PecaDeCima::Camiseta, PecaDeBaixo::Calca, PecaDoPe::Chinelo);
    frame();
    ASSERT_TRUE(vestir->PeleDeBaixo());
    EXPECT_EQ(vestir->PeleDeBaixo()->name(), "Chinelo (vestido)");
    EXPECT_EQ(vestir->RecursoDeBaixo(), "Chinelo");
    EXPECT_EQ(vestir->RecursoDeCima(), "");
    EXPECT_EQ(vestir->PeleDeBaixo()->bones().size(), corpo->bones().size());
    EXPECT_EQ(vestir->PeleDeBaixo()->bones()[3], corpo->bones()[3]) << "bound to the model's own bones";

    Escolher(PecaDeCima::Jaqueta, PecaDeBaixo::Bermuda, PecaDoPe::Tenis);
    frame();
    EXPECT_EQ(Nomes(vestir->PeleDeBaixo()->materials()), (std::vector<std::string>{"Pele", "Bermuda"}));
    EXPECT_EQ(Nomes(vestir->PeleDeCima()->materials()), (std::vector<std::string>{"Pele", "Jaqueta"}));
    EXPECT_EQ(Nomes(corpo->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Bermuda", "Tenis"}))
        << "with shorts the body's trousers region takes the shorts' material";

    // The same choices again touch nothing; a mesh of another system's stays on the body.
    const Ref<SkinnedMeshRenderer> jaqueta = vestir->PeleDeCima();
    vestir->Aplicar();
    EXPECT_EQ(vestir->PeleDeCima(), jaqueta);
    const Asset<Mesh> alheia = Faixa({0.5f});
    corpo->setMesh(alheia);
    Escolher(PecaDeCima::SemCamiseta, PecaDeBaixo::Calca, PecaDoPe::Tenis);
    frame();
    // The handle turns empty because the old jacket's renderer was destroyed; the new top is a
    // different object.
    EXPECT_FALSE(jaqueta);
    EXPECT_EQ(vestir->PeleDeCima()->name(), "Tronco nu (vestido)");
    EXPECT_EQ(corpo->mesh(), alheia);
    takeLog(LogLevel::Info);
}

TEST_F(PecasDoBaseTest, AtBaixoThePlayersBodyIsLighterUnderItsPiecesAndAtMedioTheLightOneCastsItsShadow) {
    const Ref<SceneObject> base = Base();
    Quality::select(0);
    const Ref<VestirAsPecas> vestir = base->add<VestirAsPecas>();
    const Ref<SkinnedMeshRenderer> corpo = vestir->Corpo();
    const Asset<Mesh> inteiro = corpo->mesh();
    EXPECT_FALSE(vestir->LeveNoBaixo()) << "a showcase keeps the full body close up";
    // Adding CorpoLeve is what permits the lighter body: at the same quality level the model kept
    // its full mesh without it.
    base->add<CorpoLeve>();
    frame();
    // Collects where the used corners lie and not their indices, because two meshes can number the
    // same points differently.
    const auto usadas = [](const Mesh& malha) {
        std::set<std::tuple<float, float, float>> lugares;
        for (const uint32_t v : malha.allTriangles()) {
            const Vec3 p = malha.data().positions[v];
            lugares.insert({p.x, p.y, p.z});
        }
        return lugares;
    };
    ASSERT_TRUE(vestir->LeveNoBaixo());
    EXPECT_TRUE(PecasDoBase::EhCopia(corpo->mesh()));
    EXPECT_LT(corpo->mesh()->triangleCount(), inteiro->triangleCount() * 6 / 10);
    EXPECT_EQ(corpo->mesh()->subMeshCount(), inteiro->subMeshCount());
    EXPECT_EQ(Nomes(corpo->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Calca", "Tenis"}));

    // Dressed, the light body is made from the cut one: it covers nothing that the cut took away.
    Escolher(PecaDeCima::Jaqueta, PecaDeBaixo::Bermuda, PecaDoPe::Tenis);
    frame();
    const Asset<Mesh> leve = corpo->mesh();
    Quality::select(1);
    frame();
    const Asset<Mesh> cortado = corpo->mesh();
    // At level 1 the cut body is drawn in full, and the light one, the same mesh that was drawn at
    // level 0, casts the shadow in its place.
    EXPECT_EQ(corpo->castingMesh(), leve.get());
    EXPECT_TRUE(PecasDoBase::EhCopia(cortado));
    EXPECT_LT(cortado->triangleCount(), inteiro->triangleCount());
    EXPECT_LT(leve->triangleCount(), cortado->triangleCount() * 6 / 10);
    const auto doCortado = usadas(*cortado);
    for (const auto& lugar : usadas(*leve)) ASSERT_TRUE(doCortado.contains(lugar));
    EXPECT_EQ(Nomes(corpo->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Bermuda", "Tenis"}));
    Quality::select(0);
    frame();
    EXPECT_EQ(corpo->mesh(), leve) << "made once a run";
    EXPECT_EQ(corpo->castingMesh(), nullptr);
    EXPECT_EQ(Nomes(corpo->materials()), (std::vector<std::string>{"Pele", "Camiseta", "Bermuda", "Tenis"}));

    // A skin that wears no pieces swaps its own mesh, and leaves another system's alone.
    const Ref<SceneObject> kelsa = clone(Resources::loadTemplate("Personagens/kelsa").get());
    // With no VestirAsPecas on it, this model has its mesh swapped by CorpoLeve directly, so its
    // own mesh must come back when the level rises.
    const Ref<SkinnedMeshRenderer> dele = TexturaDoPersonagem::RendererDoBase(kelsa);
    const Asset<Mesh> proprio = dele->mesh();
    kelsa->add<CorpoLeve>();
    frame();
    EXPECT_LT(dele->mesh()->triangleCount(), proprio->triangleCount() * 6 / 10);
    EXPECT_EQ(dele->materials().size(), size_t(dele->mesh()->subMeshCount()));
    Quality::select(2);
    frame();
    EXPECT_EQ(dele->mesh(), proprio);
    EXPECT_EQ(dele->castingMesh(), nullptr) << "Alto casts the full body";
    Quality::select(1);
    frame();
    EXPECT_EQ(dele->mesh(), proprio);
    EXPECT_EQ(dele->castingMesh(), PecasDoBase::CorpoLeve(proprio).get());
    const Asset<Mesh> alheia = Faixa({0.5f});
    dele->setMesh(alheia);
    // Setting a mesh drops the casting mesh at once, before a frame runs, so the new body does not
    // cast the old one's shadow.
    EXPECT_EQ(dele->castingMesh(), nullptr);
    Quality::select(0);
    frame();
    EXPECT_EQ(dele->mesh(), alheia);
    Quality::select(1);
    takeLog(LogLevel::Info);
}

// The chosen skin's light copy is made on a worker as its template is made: the copy taken is the one made in place.
TEST_F(PecasDoBaseTest, ALightBodyMadeAheadIsTheOneMadeInPlace) {
    const Asset<Mesh> corpo = TexturaDoPersonagem::RendererDoBase(Resources::loadTemplate("Personagens/drake"))->mesh();
    const Asset<Mesh> noLugar = PecasDoBase::CorpoLeve(corpo);
    // Empties the cache; otherwise CorpoLeve would hand back noLugar and the copy made ahead would
    // go untested.
    PecasDoBase::Reiniciar();
    PecasDoBase::PrepararCorpoLeve(corpo);
    PecasDoBase::PrepararCorpoLeve(corpo);
    const Asset<Mesh> adiantado = PecasDoBase::CorpoLeve(corpo);
    ASSERT_NE(adiantado, noLugar);
    EXPECT_TRUE(PecasDoBase::EhCopia(adiantado));
    EXPECT_EQ(adiantado->data().positions, noLugar->data().positions);
    EXPECT_EQ(adiantado->data().subMeshes, noLugar->data().subMeshes);
    EXPECT_EQ(PecasDoBase::CorpoLeve(corpo), adiantado) << "kept for the run";
    takeLog(LogLevel::Info);
}

TEST_F(PecasDoBaseTest, TheBaseWearsTheSavedPicturesOnItsBodyAndPiecesAndLetsThemGoWhenOriginal) {
    using Roupa = CustomizacaoDoPersonagem;
    const Ref<SceneObject> base = Base();
    base->add<VestirOBase>();
    const Ref<VestirAsPecas> vestir = base->add<VestirAsPecas>();
    Escolher(PecaDeCima::Jaqueta, PecaDeBaixo::Calca, PecaDoPe::Tenis);
    frame();

    std::string erro;
    // In this test Roupa is the saved outfit, not the cut piece that the outer alias names.
    const std::string imagem = *Roupa::GuardarTextura(*Image(64, 64, Color32(0, 200, 0, 255)).encodePng(), erro);
    Roupa c;
    c.DefinirTextura("jaqueta", imagem);
    c.DefinirTextura("calca", imagem);
    ASSERT_TRUE(Roupa::Gravar(&c, erro));
    // Composites of an earlier outfit lie beside it; going back to the original deletes them.
    for (const char* nome : {"textura.gpu", "peca_Jaqueta.gpu"})
        ASSERT_TRUE(Files::writeBytes(Files::join(Roupa::Pasta(), nome), std::vector<uint8_t>(30)));
    // Announces that the saved outfit changed. The checks that follow run with no frame in
    // between, so the pictures must be applied within this call.
    TexturaDoPersonagem::AvisarQueMudou();

    const Asset<Texture> verde = TexturaDoPersonagem::Importada(imagem);
    const Ref<SkinnedMeshRenderer> jaqueta = vestir->PeleDeCima();
    // Slot 0 of the jacket is skin and slot 1 its cloth, so the picture goes to slot 1 alone; on
    // the body, slot 2 is the trousers.
    EXPECT_EQ(jaqueta->overrides(1).texture("_BaseMap"), verde) << "the jacket's own surface";
    EXPECT_TRUE(jaqueta->overrides(0).empty()) << "its collar, on the skin's tile, keeps the skin";
    EXPECT_EQ(vestir->Corpo()->overrides(2).texture("_BaseMap"), verde) << "the body's trousers";
    EXPECT_TRUE(vestir->Corpo()->overrides(1).empty());

    // Re-dressed pieces take the pictures at once.
    Escolher(PecaDeCima::Jaqueta, PecaDeBaixo::Bermuda, PecaDoPe::Chinelo);
    frame();
    // Changing the bottom builds the top anew too, so the pictures set on the old renderer do not
    // carry over and must be applied to the new one.
    EXPECT_NE(vestir->PeleDeCima(), jaqueta);
    EXPECT_EQ(vestir->PeleDeCima()->overrides(1).texture("_BaseMap"), verde);

    // Saving null means going back to the original: the overrides, the composites and the imported
    // picture go, again without a frame.
    ASSERT_TRUE(Roupa::Gravar(nullptr, erro));
    TexturaDoPersonagem::AvisarQueMudou();
    EXPECT_TRUE(vestir->PeleDeCima()->overrides(1).empty());
    EXPECT_TRUE(vestir->Corpo()->overrides(2).empty());
    EXPECT_FALSE(Files::exists(Files::join(Roupa::Pasta(), "textura.gpu")));
    EXPECT_FALSE(Files::exists(Files::join(Roupa::Pasta(), "peca_Jaqueta.gpu")));
    EXPECT_FALSE(TexturaDoPersonagem::Importada(imagem)) << "the picture's file went with the outfit";
    takeLog(LogLevel::Info);
}

} // namespace
