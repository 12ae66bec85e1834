/*
 * Looks for an advert-blocking resolver in two stages. On Android the phone's DNS settings are
 * compared with known names and addresses, and a match ends the check at once. Otherwise a worker
 * looks up a control host and then the advert hosts, and writes its verdict into a result shared
 * with the caller. Failures are logged and leave that result empty.
 */
#include "game/boot/start/DetectorDeDns.h"

#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/PhoneServices.h"

// Nothing in this file is translated: it only writes the log.

namespace KelsaInicio {
namespace {

using Resultado = DetectorDeDns::Resultado;

enum class Estado { Resolveu, Bloqueado };

struct Enderecos {
    std::string DominioDeControle; ///< Resolves on any working network.
    std::vector<std::string> DominiosDeAnuncio;
    std::vector<std::string> IpsDoAdGuard;

    void fields(JsonFields& field) {
        field("DominioDeControle", DominioDeControle);
        field("DominiosDeAnuncio", DominiosDeAnuncio);
        field("IpsDoAdGuard", IpsDoAdGuard);
    }
};

Enderecos LerEnderecos() {
    const Asset<TextFile> arquivo = Resources::load<TextFile>("KelsaInicio/Dns");
    // A missing or unreadable resource gives empty lists: the lookup stage then concludes nothing,
    // while the match by resolver name still works.
    return arquivo ? json::read<Enderecos>(arquivo->text).valueOr({}) : Enderecos();
}

/// The service's unfiltered resolvers block nothing.
bool NomeEhAdGuard(std::string_view nome) {
    const std::string limpo = text::lower(text::trim(nome));
    return text::contains(limpo, "adguard") && !limpo.starts_with("unfiltered.");
}

// Drops the zone of a link-local address, so "fe80::1%wlan0" becomes "fe80::1" and can equal a
// listed one. Without '%', find gives npos and substr keeps the whole text.
std::string SemZona(const std::string& endereco) {
    const size_t zona = endereco.find('%');
    return zona == 0 ? endereco : endereco.substr(0, zona);
}

/// The evidence, when the phone's own settings name the resolver.
std::optional<std::string> VerificarAndroid(PhoneServices& telefone, const Enderecos& enderecos) {
    const std::string modo = telefone.globalSetting("private_dns_mode");
    const std::string nome = telefone.globalSetting("private_dns_specifier");
    // The name counts only in "hostname" mode; in other modes it is ignored and the network's own
    // data decides.
    if (text::equalsIgnoreCase(modo, "hostname") && NomeEhAdGuard(nome)) return "DNS privado do Android: " + nome;

    const std::optional<NetworkLink> rede = telefone.activeNetwork();
    if (!rede) return std::nullopt;
    if (NomeEhAdGuard(rede->privateDnsServer)) return "DNS privado da rede: " + rede->privateDnsServer;
    for (const std::string& servidor : rede->dnsServers)
        for (const std::string& conhecido : enderecos.IpsDoAdGuard)
            if (text::equalsIgnoreCase(SemZona(servidor), conhecido))
                return "servidor DNS da rede: " + SemZona(servidor);
    return std::nullopt;
}

bool EnderecoDeBloqueio(const std::string& endereco) {
    return endereco == "0.0.0.0" || endereco == "::" || endereco == "::1" || endereco.starts_with("127.");
}

Estado Resolver(Device& aparelho, const std::string& dominio) {
    const std::vector<std::string> respostas = aparelho.lookUpName(dominio).valueOr({});
    return std::ranges::all_of(respostas, EnderecoDeBloqueio) ? Estado::Bloqueado : Estado::Resolveu;
}

/// Blocks for as long as the system's resolver takes.
Resultado VerificarPorResolucao(Device& aparelho, const Enderecos& enderecos) {
    // The control host must resolve first, or a phone with no network would look like one that
    // blocks adverts. An empty advert list must also stop here, since the loop below would find
    // nothing and report a detection.
    if (enderecos.DominiosDeAnuncio.empty() || Resolver(aparelho, enderecos.DominioDeControle) != Estado::Resolveu)
        return {};
    for (const std::string& dominio : enderecos.DominiosDeAnuncio)
        if (Resolver(aparelho, dominio) == Estado::Resolveu) return {.Livre = true};
    // EhAdGuard stays false: blocked hosts do not tell which resolver blocked them.
    return {.Detectado = true,
            .Prova = fmt::format("dominios de anuncio bloqueados com {} resolvendo", enderecos.DominioDeControle)};
}

} // namespace

DetectorDeDns::Verificacao DetectorDeDns::Verificar() {
    Verificacao verificacao;
    Device& aparelho = Device::current();
    const Enderecos enderecos = LerEnderecos();

    try {
        const bool android = aparelho.facts.kind == PlatformKind::Android;
        if (const auto prova = android ? VerificarAndroid(aparelho.phoneServices(), enderecos) : std::nullopt) {
            *verificacao.resultado = {.Detectado = true, .EhAdGuard = true, .Prova = *prova};
            return verificacao;
        }
    } catch (const std::exception& erro) {
        Log::warning("[DetectorDeDns] prova Android falhou: {}", erro.what());
    }

    // The lambda holds its own copy of the addresses and a share of the result, so both outlive
    // this call.
    verificacao.tarefa = Jobs::run([&aparelho, enderecos, resultado = verificacao.resultado] {
        try {
            *resultado = VerificarPorResolucao(aparelho, enderecos);
        } catch (const std::exception& erro) {
            Log::warning("[DetectorDeDns] prova por resolucao falhou: {}", erro.what());
        }
    });
    return verificacao;
}

} // namespace KelsaInicio
