// Nothing in this file is translated: its texts are the names of jobs and waypoints.

#include "game/jobs/map/ObjetivoDoMapa.h"

#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/services/Navegador.h"

namespace KelsaMapa {
namespace {

using KelsaTrabalhos::Navegador;
using enum CategoriaDoMapa;

struct Alvo {
    std::string_view Dono;
    std::string_view Nome; ///< Empty for any.
    CategoriaDoMapa Categoria;
};

/// The first match wins.
constexpr Alvo k_Alvos[] = {
    {"Lenhador", "Waypoint - Ponto de lenha", DepositoDeLenha},
    {"Lenhador", "Waypoint - Devolver a carretinha", VoltarABase},
    {"Carreto", "Waypoint - Destino", Entrega},
    {"Carreto", "Waypoint - Mudança", Coleta},
    {"Carreto", "Waypoint - Transportadora", VoltarABase},
    {"Carreto", "Waypoint - Caminhão", VeiculoDoTrabalho},
    {"EntregaJa", "Waypoint - Cliente", Entrega},
    {"EntregaJa", "Waypoint - Restaurante", Coleta},
    {"BancoRuv", "VIDIZ UVO", Banco},
    {"BancoRuv", "GARAGEM", Garagem},
    {"BancoRuv", "AUTOESCOLA", Autoescola},
    {"BancoRuv", "", DestinoMarcado},
    {"Frutas", "Waypoint - Entrega de Fruta", Entrega},
    {"Frutas", "Waypoint - Ponto de Fruta", VoltarABase},
    {"MissaoMotoca", "Vozozu Rovo", MercadoNegro},
    {"MissaoMotoca", "Moto do Motoca", MinhaMoto},
    {"MissaoMotoca", "Desmanche", Desmanche},
    {"MissaoMotoca", "Caminhonete do Motoca", VeiculoDoTrabalho},
    {"MissaoMotoca", "", DestinoMarcado},
    {"Encomendas", "Waypoint - Parada", Entrega},
    {"UberMoto", "Waypoint - Passageiro", Coleta},
    {"UberMoto", "Waypoint - Destino", Entrega},
    {"Eletricista", "Waypoint - Poste", Poste},
    {"Eletricista", "Waypoint - Carro", VeiculoDoTrabalho},
    {"Eletricista", "Waypoint - Escada", VeiculoDoTrabalho},
    {"Eletricista", "Waypoint - Companhia", VoltarABase},
};

// The lowest value, so that the first call of CategoriaDoTrabalho finds a difference and resolves
// the category.
Static<int> s_VersaoLida{std::numeric_limits<int>::min()};
Static<CategoriaDoMapa> s_Categoria{Entrega};
// The owner and name pairs already warned about.
Static<std::set<std::string>> s_Avisados;

bool DevolvendoAVan() {
    const auto encomendas = KelsaEncomendas::EncomendasManager::Instancia();
    return encomendas && encomendas->Estado() == KelsaEncomendas::EstadoDaEncomenda::ReturningVan;
}

bool GpsVaiPara(GpsDoMapa::Fonte fonte) {
    // Only looks for a GPS that exists; with none, the answer is false for either source.
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    return gps && gps->FonteDoDestino() == fonte;
}

} // namespace

// Tries the special cases, then the table, then the lesson prefix, and falls back to a delivery.
// Owner and name are compared exactly, accents and capitals included. Two empty texts mean that
// nothing is named, so they give a delivery with no warning.
CategoriaDoMapa ObjetivoDoMapa::Resolver(std::string_view dono, std::string_view nome) {
    if (dono.empty() && nome.empty()) return Entrega;
    // One waypoint name serves two stages of this job, so the job's state decides: going back with
    // the van, or collecting. A fixed row in the table could not tell them apart.
    if (dono == "Encomendas" && nome == "Waypoint - Galpão") return DevolvendoAVan() ? VoltarABase : Coleta;
    // A row with an empty name takes whatever is left of its owner, so it must stay below that
    // owner's named rows. "BancoRuv" with "GARAGEM" gives Garagem, and with an unlisted name
    // DestinoMarcado.
    for (const Alvo& alvo : k_Alvos)
        if (alvo.Dono == dono && (alvo.Nome.empty() || alvo.Nome == nome)) return alvo.Categoria;
    // Only the start is compared, whoever the owner is, so the rest of the name may vary from
    // point to point.
    if (nome.starts_with("Autoescola: point")) return PontoDaAula;

    const std::string chave = std::string(dono) + "/" + std::string(nome);
    // The insertion succeeds only the first time, which keeps a repeated lookup from filling the
    // log.
    if (s_Avisados.insert(chave).second)
        Log::warning(
            "[Icones] alvo sem categoria: {} (mostrando o icone de Entrega). Acrescente o nome em KelsaMapa.ObjetivoDoMapa.Resolver.",
            chave);
    return Entrega;
}

CategoriaDoMapa ObjetivoDoMapa::CategoriaDoTrabalho() {
    // Resolves again only when the navigator's version has moved; otherwise the stored category is
    // returned. The exchange records the new version in the same step.
    if (std::exchange(*s_VersaoLida, Navegador::Versao()) != Navegador::Versao())
        s_Categoria = TemTrabalho() ? Resolver(Navegador::Dono(), Navegador::Nome()) : Entrega;
    return s_Categoria;
}

bool ObjetivoDoMapa::TemTrabalho() {
    return Navegador::Apontando();
}

Vec3 ObjetivoDoMapa::Trabalho() {
    return Navegador::Alvo();
}

bool ObjetivoDoMapa::TemMarcado() {
    return GpsVaiPara(GpsDoMapa::Fonte::Jogador);
}

Vec3 ObjetivoDoMapa::Marcado() {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    // Without a GPS this is the zero vector, which is also a valid place, so ask TemMarcado first.
    return gps ? gps->Destino() : Vec3();
}

bool ObjetivoDoMapa::AgulhaNoTrabalho() {
    return GpsVaiPara(GpsDoMapa::Fonte::Trabalho);
}

CategoriaDoMapa ObjetivoDoMapa::CategoriaDaAgulha() {
    // The player's own mark goes before the job's waypoint.
    return TemMarcado() ? DestinoMarcado : CategoriaDoTrabalho();
}

} // namespace KelsaMapa
