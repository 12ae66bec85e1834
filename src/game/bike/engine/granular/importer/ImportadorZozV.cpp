// Nothing in this file is translated: only the author of a sound pack reads these messages.

#include "game/bike/engine/granular/importer/ImportadorZozV.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "game/bike/engine/granular/importer/Montagem.h"
#include "game/bike/engine/granular/importer/Rpf.h"

#include <algorithm>
#include <filesystem>

namespace KelsaBikeIntegration::ImportadorZozV {
namespace {

using engine::text::endsWithIgnoreCase;

constexpr std::array k_NomesDosCanais{"engine_accel",  "exhaust_accel", "engine_decel",
                                      "exhaust_decel", "engine_idle",   "exhaust_idle"};
// Streams of the reference pack.
constexpr std::array<uint32_t, 4> k_IdsDosPipocos{0x08D3F9BA, 0x1706D620, 0x0E83C51B, 0x1CAC216C};
constexpr uint32_t k_IdArranque = 0x16881BCD, k_IdEstalo = 0x00DF2A2D;

enum TipoDeRegistro { k_Veiculo = 3, k_Motor = 4, k_MotorGranular = 88 };

// Positions in a vehicle's record, an engine's, and a granular engine's.
constexpr int k_MotorDoVeiculo = 8, k_GranularDoVeiculo = 12, k_TamanhoDoVeiculo = 16;
constexpr int k_Ignicao = 116, k_Desligamento = 120, k_TamanhoDoMotor = 124;
constexpr int k_SomDaAceleracao = 12, k_SomDoPipoco = 152;

struct Motores {
    const RefObjeto* granular = nullptr;
    const RefObjeto* comum = nullptr;
};

std::string SemExtensao(std::string_view caminho) {
    return std::filesystem::path(caminho.substr(caminho.find_last_of("/\\") + 1)).stem();
}

const StreamAwc* PrimeiroComId(std::span<const StreamAwc> awcs, uint32_t id) {
    const auto stream = std::ranges::find(awcs, id & k_MascaraDoId, &StreamAwc::Id);
    return stream == awcs.end() ? nullptr : &*stream;
}

/// Those that a vehicle names, else the first listed.
Motores EscolherMotores(const IndiceDeObjetos& dados, std::string& log) {
    const auto doTipo = [&](uint32_t hash, int tipo) {
        const RefObjeto* objeto = dados.Achar(hash);
        return objeto && objeto->TipoDe() == tipo ? objeto : nullptr;
    };
    Motores motores;
    std::vector<uint32_t> granulares, comuns;
    for (const RefObjeto& objeto : dados.Todos()) {
        if (objeto.TipoDe() == k_MotorGranular) granulares.push_back(objeto.Hash);
        if (objeto.TipoDe() == k_Motor) comuns.push_back(objeto.Hash);
        if (objeto.TipoDe() != k_Veiculo || objeto.Tamanho < k_TamanhoDoVeiculo || motores.granular) continue;
        motores.granular = doTipo(objeto.Campo(k_GranularDoVeiculo), k_MotorGranular);
        if (motores.granular) motores.comum = doTipo(objeto.Campo(k_MotorDoVeiculo), k_Motor);
    }
    if (!motores.granular && !granulares.empty()) motores.granular = dados.Achar(granulares.front());
    if (!motores.granular || motores.granular->Hash == 0)
        Falhar("O pacote nao tem GranularEngineAudioSettings (este carro/moto nao usa o motor granular do ZOZ).");
    if (!motores.comum && !comuns.empty()) motores.comum = dados.Achar(comuns.front());

    if (granulares.size() >= 2) {
        std::string ignorados;
        for (const uint32_t hash : granulares)
            if (hash != motores.granular->Hash) ignorados += " " + Hex(hash);
        Anotar(log, "Aviso: {} GranularEngine no pacote; usado {}, ignorados:{}", granulares.size(),
               Hex(motores.granular->Hash), ignorados);
    }
    return motores;
}

void LerSomGranular(const RefObjeto& som, PlanoDoBanco& plano, std::string& log) {
    constexpr int k_Streams = 4, k_Ajustes = 52, k_Aleatoriedade = 100, k_Volumes = 108, k_Relogios = 124;
    SomSimples totais;
    const int64_t q = LerCabecalho54(som, totais);
    const Bytes b = Fatia(som.Bloco, q, std::ssize(som.Bloco) - q);
    for (int j = 0; j < k_Canais; ++j) {
        const Bytes stream = Fatia(b, k_Streams + 8 * j, 8), ajustes = Fatia(b, k_Ajustes + 8 * j, 8);
        plano.canais[j] = {.container = U32(stream, 0),
                           .arquivo = U32(stream, 4),
                           .saida = ajustes[0],
                           .relogio = ajustes[1],
                           .esticaMin = ajustes[2] != 0,
                           .esticaMax = ajustes[3] != 0,
                           .proporcao = F32(ajustes, 4),
                           .volume = S16(b, k_Volumes + 2 * j)};
    }
    ConfiguracaoZoz& zoz = plano.zoz;
    zoz.LoopRandomisationChangeRate = F32(b, k_Aleatoriedade);
    zoz.LoopRandomisationPitchFraction = F32(b, k_Aleatoriedade + 4);

    std::string relogios;
    for (int relogio = 0; relogio < U8(b, k_Relogios); ++relogio) {
        const float minimo = F32(b, k_Relogios + 1 + 8 * relogio), maximo = F32(b, k_Relogios + 5 + 8 * relogio);
        if (relogio == 0) std::tie(zoz.Relogio0Min, zoz.Relogio0Max) = std::pair(minimo, maximo);
        if (relogio == 1) std::tie(zoz.Relogio1Min, zoz.Relogio1Max) = std::pair(minimo, maximo);
        relogios += fmt::format(" ({}, {})", F(minimo), F(maximo));
    }
    Anotar(log, "GranularSound {}: relogios{}, LoopRandomisation {} / {}", Hex(zoz.HashDoSomGranular), relogios,
           F(zoz.LoopRandomisationChangeRate), F(zoz.LoopRandomisationPitchFraction));
}

PlanoDoBanco Planejar(const IndiceDeObjetos& dados, const IndiceDeObjetos& sons, std::string& log) {
    const Motores motores = EscolherMotores(dados, log);
    PlanoDoBanco plano{LerMotorGranular(*motores.granular, log)};
    plano.zoz.HashDoMotorGranular = motores.granular->Hash;
    plano.zoz.HashDoSomGranular = motores.granular->Campo(k_SomDaAceleracao);

    PasseioDosSons passeio(sons, log);
    const RefObjeto* som = passeio.AcharGranular(plano.zoz.HashDoSomGranular);
    if (!som)
        Falhar("O GranularSound {} (EngineAccel) nao esta nos *.dat54.rel do pacote.",
               Hex(plano.zoz.HashDoSomGranular));
    LerSomGranular(*som, plano, log);

    if (const RefObjeto* motor = motores.comum) {
        const uint32_t ignicao = motor->Tamanho >= k_TamanhoDoMotor ? motor->Campo(k_Ignicao) : 0;
        const uint32_t desligamento = motor->Campo(k_Desligamento);
        Anotar(log, "VehicleEngine {}: Ignition {}, EngineShutdown {}", Hex(motor->Hash), Hex(ignicao),
               Hex(desligamento));
        passeio.ColetarIgnicao(ignicao, plano.arranque, plano.estalo);
        passeio.ColetarSimples(desligamento, plano.desligamento);
    } else {
        Anotar(log, "Aviso: sem VehicleEngineAudioSettings (sem partida e sem desligamento).");
    }
    passeio.ColetarSimples(motores.granular->Campo(k_SomDoPipoco), plano.pipocos);
    return plano;
}

BancoGranular ImportarDentro(Bytes rpf, std::string& log, bool pipocosDoModeloKc) {
    Anotar(log, "ImportadorZozV: {} bytes", rpf.size());
    const std::vector<Arquivo> arquivos = LerRpf(rpf, log);
    IndiceDeObjetos dados, sons;
    std::vector<StreamAwc> awcs;
    for (const Arquivo& arquivo : arquivos) {
        if (endsWithIgnoreCase(arquivo.Caminho, ".dat151.rel")) dados.LerRel(arquivo, log);
        if (endsWithIgnoreCase(arquivo.Caminho, ".dat54.rel")) sons.LerRel(arquivo, log);
        if (endsWithIgnoreCase(arquivo.Caminho, ".awc")) LerAwc(arquivo.Caminho, arquivo.Dados, awcs, log);
    }
    if (!dados.TemArquivos()) Falhar("O pacote nao tem nenhum *.dat151.rel (configuracao do motor do ZOZ).");
    if (!sons.TemArquivos()) Falhar("O pacote nao tem nenhum *.dat54.rel (sons do ZOZ).");
    if (awcs.empty()) Falhar("O pacote nao tem nenhum stream de audio (*.awc).");

    PlanoDoBanco plano = Planejar(dados, sons, log);
    if (plano.pipocos.empty() && pipocosDoModeloKc) {
        for (const uint32_t id : k_IdsDosPipocos)
            if (const StreamAwc* stream = PrimeiroComId(awcs, id)) plano.pipocos.push_back({stream->Container, id});
        Anotar(log, "Pipocos: o som do pacote aponta para fora; {} do modelo kc achados no .awc.",
               plano.pipocos.size());
    }
    return MontarBanco(plano, awcs, log);
}

/// A container on its own is taken to be laid out like the reference pack's.
BancoGranular ImportarAwcDentro(Bytes dados, std::string_view caminho, std::string& log) {
    constexpr std::array k_Volumes{-400, -400, -2000, 0, -1000, 0};
    Anotar(log, "ImportadorZozV: .awc solto {}, {} bytes", caminho, dados.size());
    std::vector<StreamAwc> awcs;
    LerAwc(caminho, dados, awcs, log);
    if (awcs.empty()) Falhar("O .awc nao tem streams.");
    Anotar(log, "Sem .rel: configuracao do modelo kc (GranularEngine/GranularSound do pacote R1200GS Akrapovic).");

    const uint32_t container = awcs.front().Container;
    PlanoDoBanco plano{ConfiguracaoZoz::ModeloKc()};
    for (int papel = 0; papel < k_Canais; ++papel)
        plano.canais[papel] = {.container = container,
                               .arquivo = Joaat(k_NomesDosCanais[papel]),
                               .saida = BancoGranular::BarramentoDe(papel),
                               .relogio = papel >= MotorLenta ? 1 : 0,
                               .proporcao = papel <= EscapeAcel ? 0.5f : 1,
                               .volume = k_Volumes[papel]};
    const auto seHouver = [&](std::vector<SomSimples>& lista, uint32_t id, int volumeMb, int tomCents) {
        if (PrimeiroComId(awcs, id)) lista.push_back({container, id, volumeMb, tomCents});
    };
    seHouver(plano.arranque, k_IdArranque, -1000, 0);
    seHouver(plano.estalo, k_IdEstalo, -1000, 0);
    seHouver(plano.desligamento, Joaat("shut_down"), 0, -300);
    for (const uint32_t id : k_IdsDosPipocos) seHouver(plano.pipocos, id, 0, 0);

    BancoGranular banco = MontarBanco(plano, awcs, log);
    banco.Nome = SemExtensao(caminho);
    return banco;
}

} // namespace

BancoGranular Importar(Bytes rpf, std::string_view nomeDoArquivo, bool pipocosDoModeloKc, std::string& log) {
    log.clear();
    try {
        const bool solto = rpf.size() >= 4 && U32(rpf, 0) == k_Awc;
        BancoGranular banco = solto ? ImportarAwcDentro(rpf, nomeDoArquivo.empty() ? "pacote.awc" : nomeDoArquivo, log)
                                    : ImportarDentro(rpf, log, pipocosDoModeloKc);
        banco.Relatorio = log;
        return banco;
    } catch (const std::exception& erro) {
        Anotar(log, "ERRO: {}", erro.what());
        if (dynamic_cast<const DadosInvalidos*>(&erro)) throw;
        std::throw_with_nested(DadosInvalidos(fmt::format("Falha ao importar o .rpf: {}", erro.what())));
    }
}

BancoGranular Importar(Bytes rpf, std::string_view nomeDoArquivo, std::string& log) {
    return Importar(rpf, nomeDoArquivo, false, log);
}

BancoGranular Importar(Bytes rpf, std::string& log) {
    return Importar(rpf, "", log);
}

BancoGranular Importar(const std::string& caminho, std::string& log) {
    if (caminho.empty()) throw std::invalid_argument("Caminho do .rpf vazio.");
    const auto bytes = engine::Files::readBytes(caminho);
    if (!bytes) throw std::runtime_error(bytes.error());
    BancoGranular banco = Importar(*bytes, caminho, log);
    if (banco.Nome.empty()) banco.Nome = SemExtensao(caminho);
    return banco;
}

} // namespace KelsaBikeIntegration::ImportadorZozV
