// What `ModoPC` asks of the phone's system. A query that fails costs only its own signal.
// Nothing in this file is translated: it holds system names and diagnostics.

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/PhoneServices.h"
#include "engine/platform/PlatformError.h"
#include "game/controls/ModoPC.h"

namespace KelsaControles {
namespace {

constexpr int k_SdkDosDispositivosExternos = 29;
constexpr int k_SdkDaCaptura = 26;
constexpr int k_FonteMouse = 0x2002;
constexpr int k_FonteTeclado = 0x101;
constexpr int k_TecladoAlfabetico = 2;

/// Found anywhere in the device's names.
constexpr std::string_view k_NomesLongos[] = {"bluestacks",
                                              "ldplayer",
                                              "genymotion",
                                              "microvirt",
                                              "netease",
                                              "nemuvm",
                                              "goldfish",
                                              "ranchu",
                                              "sdk_gphone",
                                              "google_sdk",
                                              "android sdk built for",
                                              "emulator",
                                              "simulator",
                                              "subsystem for android",
                                              "droid4x",
                                              "tiantian",
                                              "koplayer",
                                              "android_x86",
                                              "android-x86",
                                              "primeos",
                                              "blissos",
                                              "vbox86",
                                              "amiduos",
                                              "windroy"};

/// So short that they count only as whole words.
constexpr std::string_view k_PalavrasCurtas[] = {"nox", "andy", "mumu", "memu", "vbox", "ttvm", "bst", "ldmnq"};
// The hyphen and underscore count too, so "nox-prop" gives the word "nox", whereas "equinox" stays
// whole and matches none of the short names.
constexpr std::string_view k_Separadores = " /:_-.,()";

constexpr std::pair<const char*, std::string_view> k_Arquivos[] = {
    {"/data/.bluestacks.prop", "BlueStacks"},
    {"/boot/bstsetup.env", "BlueStacks"},
    {"/boot/bstmods", "BlueStacks"},
    {"/system/bin/ldinit", "LDPlayer"},
    {"/system/bin/ldmountsf", "LDPlayer"},
    {"/system/lib/libldutils.so", "LDPlayer"},
    {"/system/bin/nox-prop", "Nox"},
    {"/system/bin/nox-vbox-sf", "Nox"},
    {"/system/lib/libnoxspeedup.so", "Nox"},
    {"/system/bin/microvirt-prop", "MEmu"},
    {"/system/bin/microvirtd", "MEmu"},
    {"/system/bin/nemuVM-prop", "MuMu"},
    {"/system/lib/libnemuVMprop.so", "MuMu"},
    {"/dev/socket/genyd", "Genymotion"},
    {"/dev/socket/baseband_genyd", "Genymotion"},
    {"/system/bin/androVM-prop", "androVM"},
    {"/system/lib/vboxsf.ko", "VirtualBox"},
    {"/dev/qemu_pipe", "qemu"},
    {"/dev/socket/qemud", "qemu"},
    {"/system/bin/qemu-props", "qemu"},
    {"/dev/goldfish_pipe", "qemu"},
    {"/system/lib/libhoudini.so", "houdini"},
    {"/system/lib64/libhoudini.so", "houdini"},
    {"/system/lib/libndk_translation.so", "ndk_translation"},
    {"/system/lib64/libndk_translation.so", "ndk_translation"},
};

Static<int> s_Sdk{-1};

PhoneServices& Sistema() {
    return Device::current().phoneServices();
}

/// What the query answers, or an empty value when the system refuses it.
template <class Consulta> auto OuVazio(Consulta consulta) -> decltype(consulta()) {
    // Only PlatformError is absorbed; anything else goes on to the caller. The empty value is
    // false for a bool, 0 for a number and an empty text for a string, and a query that returns
    // nothing works too, as LerSinais needs for its features.
    try {
        return consulta();
    } catch (const PlatformError&) {
        return decltype(consulta())();
    }
}

std::string Campo(const char* nome) {
    return OuVazio([&] { return Sistema().buildField(nome); });
}

// Each path is asked about on its own, so a refusal counts as an absent file and the search goes
// on. A label is added once however many of its paths exist: nox-prop, nox-vbox-sf and qemu_pipe
// together give "Nox,qemu".
std::string ArquivosDeEmulador() {
    std::string achados;
    for (const auto& arquivo : k_Arquivos) {
        if (!OuVazio([&] { return Sistema().pathExists(arquivo.first); })) continue;
        if (text::contains(achados, arquivo.second)) continue;
        if (!achados.empty()) achados += ',';
        achados += arquivo.second;
    }
    return achados;
}

// Looks first for the long names anywhere in the text, then for the short ones among its words.
// The fields are joined by a space, which is also a separator, so words of two fields never fuse.
// The result points into the constant tables, not into the local text, and so stays valid after
// the return.
std::optional<std::string_view> NomeDeEmulador(const ModoPC::Sinais& s) {
    const std::string nomes = text::lower(
        text::join({s.Fingerprint, s.Modelo, s.Fabricante, s.Marca, s.Aparelho, s.Produto, s.Hardware, s.Placa}, " "));
    for (const std::string_view trecho : k_NomesLongos)
        if (text::contains(nomes, trecho)) return trecho;
    for (const std::string& palavra : text::splitAny(nomes, k_Separadores))
        for (const std::string_view curta : k_PalavrasCurtas)
            if (palavra == curta) return curta;
    return std::nullopt;
}

std::string Descrever(const ModoPC::Sinais& s) {
    // The arguments fill the braces by position, so a new signal must take the same place in both.
    return fmt::format(
        " modelo={} {} hardware={} abis={} os.arch={} ponte={} qemu={} arquivos={} playgamespc={} chromeos={} fingerprint={}",
        s.Fabricante, s.Modelo, s.Hardware, s.Abis, s.ArquiteturaJava, s.PonteNativa, text::boolean(s.Qemu), s.Arquivos,
        text::boolean(s.PlayGamesPC), text::boolean(s.ChromeOS), s.Fingerprint);
}

bool TemAFonte(const AttachedInput& dispositivo, int fonte) {
    // All the bits of the mask must be there, and the masks used here have two each: a device that
    // reports 0x2000 alone fails the test for 0x2002.
    return (dispositivo.sources & fonte) == fonte;
}

} // namespace

ModoPC::Sinais ModoPC::LerSinais() {
    Sinais s;
    s.Fingerprint = Campo("FINGERPRINT");
    s.Modelo = Campo("MODEL");
    s.Fabricante = Campo("MANUFACTURER");
    s.Marca = Campo("BRAND");
    s.Aparelho = Campo("DEVICE");
    s.Produto = Campo("PRODUCT");
    s.Hardware = Campo("HARDWARE");
    s.Placa = Campo("BOARD");
    s.Abis = OuVazio([] { return text::join(Sistema().supportedAbis(), ","); });
    s.ArquiteturaJava = OuVazio([] { return Sistema().runtimeProperty("os.arch"); });
    // The bridge and the qemu flag come from one query, so both are assigned once it is answered,
    // or both are left empty if it is refused.
    std::tie(s.PonteNativa, s.Qemu) = OuVazio([] {
        return std::pair{Sistema().systemProperty("ro.dalvik.vm.native.bridge"),
                         Sistema().systemProperty("ro.kernel.qemu") == "1" ||
                             Sistema().systemProperty("ro.boot.qemu") == "1"};
    });
    s.Arquivos = ArquivosDeEmulador();
    // The flags are written straight into the result, so those read before a refusal are kept.
    OuVazio([&] {
        s.PlayGamesPC = Sistema().hasFeature("com.google.android.play.feature.HPE_EXPERIENCE");
        s.ChromeOS =
            Sistema().hasFeature("org.chromium.arc") || Sistema().hasFeature("org.chromium.arc.device_management");
        s.HardwarePC = Sistema().hasFeature("android.hardware.type.pc");
    });
    return s;
}

// One signal is enough, and the first that matches gives the reason, so the order decides only the
// text. No match means an ordinary phone.
std::optional<std::string> ModoPC::Classificar(const Sinais& sinais) {
    if (sinais.PlayGamesPC) return "Google Play Games para PC";
    if (sinais.ChromeOS) return "ChromeOS";
    if (sinais.HardwarePC) return "Android em PC (android.hardware.type.pc)";
    if (!sinais.Arquivos.empty()) return "arquivos de emulador (" + sinais.Arquivos + ")";
    if (sinais.Qemu) return "qemu";
    if (const auto nome = NomeDeEmulador(sinais)) return fmt::format("nome de emulador ({})", *nome);
    if (sinais.Fingerprint.starts_with("generic")) return "fingerprint generic";
    // Only the first of the listed ABIs is judged: "x86_64,arm64-v8a" gives "processador x86_64",
    // while "arm64-v8a,x86" goes on to the next test. With no comma the whole text is taken.
    if (const std::string abis = text::lower(sinais.Abis); abis.starts_with("x86"))
        return "processador " + abis.substr(0, abis.find(','));
    if (const std::string java = text::lower(sinais.ArquiteturaJava); text::containsAny(java, {"x86", "i686", "amd64"}))
        return "Java em " + java;
    // A "0" counts as no bridge, just like an empty text.
    if (const std::string ponte = text::trim(sinais.PonteNativa); !ponte.empty() && ponte != "0")
        return "traducao ARM (" + ponte + ")";
    return std::nullopt;
}

void ModoPC::DetectarNoAndroid() {
    std::string linha = "[ModoPC] aparelho:";
    try {
        const Sinais sinais = LerSinais();
        const std::optional<std::string> motivo = Classificar(sinais);
        linha += Descrever(sinais) + " => " + motivo.value_or("celular comum");
        s_Diagnostico = linha;
        if (motivo) Ligar("emulador/PC: " + *motivo, true);
    } catch (const std::exception& erro) {
        Log::warning("[ModoPC] a deteccao do emulador falhou ({}); fica a deteccao pelo uso do teclado e do mouse.",
                     erro.what());
    }
    // Runs after a failed detection too, since the catch above does not leave the method.
    if (!NoAparelho()) ConferirTecladoEMouse();
    if (!NoAparelho()) Log::info(linha);
}

void ModoPC::ConferirTecladoEMouse() {
    // A refused API level reads as 0 and so ends here as well.
    if (SdkInt() < k_SdkDosDispositivosExternos) return;
    try {
        for (const AttachedInput& dispositivo : Sistema().attachedInputs()) {
            // A phone's own keys and touch screen are input devices too, so built-in and virtual
            // ones are passed over.
            if (dispositivo.isVirtual || !dispositivo.isExternal) continue;
            if (TemAFonte(dispositivo, k_FonteMouse))
                return Ligar("mouse externo ligado (" + dispositivo.name + ")", false);
            // Devices with just a few buttons can also report a keyboard source, so the type must
            // be alphabetic as well.
            if (TemAFonte(dispositivo, k_FonteTeclado) && dispositivo.keyboardType == k_TecladoAlfabetico)
                return Ligar("teclado externo ligado (" + dispositivo.name + ")", false);
        }
    } catch (const PlatformError& erro) {
        Log::warning("[ModoPC] nao deu para listar teclado/mouse: {}", erro.what());
    }
}

// Asks the system once. The initial -1 means not asked yet; a refused query stores 0, which is not
// negative, so it is not repeated and both level checks in this namespace treat the device as too
// old.
int ModoPC::SdkInt() {
    if (s_Sdk < 0) s_Sdk = OuVazio([] { return Sistema().apiLevel(); });
    return s_Sdk;
}

// Has three answers: true or false as the system says, and null when the level is below 26 or the
// query is refused, so that a caller can tell unknown from no.
std::optional<bool> ModoPC::TemCapturaDoPonteiro() {
    if (SdkInt() < k_SdkDaCaptura) return std::nullopt;
    try {
        return Sistema().hasPointerCapture();
    } catch (const PlatformError& erro) {
        Log::warning("[ModoPC] nao deu para perguntar a captura do ponteiro: {}", erro.what());
        return std::nullopt;
    }
}

} // namespace KelsaControles
