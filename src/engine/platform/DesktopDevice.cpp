/*
 * Answers questions about a Linux desktop from the kernel's text files, the C library and SDL. The
 * constructor fills in the facts once, and the display and graphics ones stay empty or 0 unless a
 * window is open by then. The other methods ask the system afresh at each call, and most turn a
 * failed question into an empty, zero or `None` answer.
 */
#include "engine/platform/DesktopDevice.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr int kKilohertzPerMegahertz = 1000;
constexpr float kFullBatteryPercent = 100;

int readProcessorMhz() {
    const std::string kilohertz = Files::readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq").valueOr("");
    // The kernel gives kilohertz, so 4200000 becomes 4200. A file that is absent or does not parse
    // ends as 0, which stands for not reported.
    return text::parseInt(kilohertz).value_or(0) / kKilohertzPerMegahertz;
}

float readDpi() {
    float dpi = 0;
    if (!Window::isOpen()) return dpi;
    return SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Window::handle()), &dpi, nullptr, nullptr) == 0 ? dpi : 0;
}

std::string readGraphicsName() {
    constexpr unsigned kRendererName = 0x1F01; // GL_RENDERER; this library does not link GL
    using GetString = const char* (*)(unsigned);
    if (!Window::isOpen()) return {};
    // Both the function and its answer may be null, the latter when no GL context is current, and
    // a string must not be made from null.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? getString(kRendererName) : nullptr;
    return name ? name : "";
}

bool isConnected(const ifaddrs& link) {
    // An interface without an address has a null `ifa_addr`, so that is tested before the family.
    const bool hasAddress =
        link.ifa_addr && (link.ifa_addr->sa_family == AF_INET || link.ifa_addr->sa_family == AF_INET6);
    // Loopback runs even on a machine with no network, so it must not count.
    return hasAddress && (link.ifa_flags & IFF_RUNNING) && !(link.ifa_flags & IFF_LOOPBACK);
}

} // namespace

DesktopDevice::DesktopDevice() {
    utsname names{};
    if (::uname(&names) == 0) {
        facts.model = names.machine;
        facts.system = text::format("{0} {1}", names.sysname, names.release);
    }
    facts.memoryMb = SDL_GetSystemRAM();
    facts.processorCount = SDL_GetCPUCount();
    facts.processorMhz = readProcessorMhz();
    facts.graphicsName = readGraphicsName();
    facts.dpi = readDpi();
}

MemoryUse DesktopDevice::memoryUse() {
    // Places in the line, counted from 0 and measured in pages: 2500 resident pages of 4096 bytes
    // make 10240000 bytes. A missing column counts as 0.
    enum Column : std::size_t { kResident = 1, kDataAndStack = 5 };
    const std::vector<std::string> pages = text::split(Files::readText("/proc/self/statm").valueOr(""), " ");
    const auto bytes = [&](Column column) {
        return column < pages.size() ? text::parseInt64(pages[column]).value_or(0) * ::sysconf(_SC_PAGESIZE) : 0;
    };
    return {.allocated = bytes(kResident), .reserved = bytes(kDataAndStack)};
}

std::optional<float> DesktopDevice::batteryLevel() {
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    // SDL gives -1 when it cannot tell the charge or there is no battery.
    if (percent < 0) return std::nullopt;
    return static_cast<float>(percent) / kFullBatteryPercent;
}

Reachability DesktopDevice::reachability() {
    ifaddrs* links = nullptr;
    if (::getifaddrs(&links) != 0) return Reachability::None;
    bool connected = false;
    for (const ifaddrs* link = links; link; link = link->ifa_next) connected = connected || isConnected(*link);
    ::freeifaddrs(links);
    return connected ? Reachability::LocalNetwork : Reachability::None;
}

Result<std::vector<std::string>> DesktopDevice::lookUpName(const std::string& host) {
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM; // or each address comes once for every kind of socket
    addrinfo* answers = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), nullptr, &wanted, &answers))
        return Failure{host + ": " + ::gai_strerror(error)};

    std::vector<std::string> addresses;
    for (const addrinfo* answer = answers; answer; answer = answer->ai_next) {
        char address[NI_MAXHOST];
        // `NI_NUMERICHOST` writes the address in digits instead of looking up a name for it. An
        // address that cannot be written is left out.
        if (::getnameinfo(answer->ai_addr, answer->ai_addrlen, address, sizeof address, nullptr, 0, NI_NUMERICHOST) ==
            0)
            addresses.emplace_back(address);
    }
    ::freeaddrinfo(answers);
    return addresses;
}

Status DesktopDevice::openUrl(const std::string& url) {
    const auto hasScheme = [&](std::string_view scheme) { return text::startsWithIgnoreCase(url, scheme); };
    if (!hasScheme("https://") && !hasScheme("http://") && !hasScheme("mailto:"))
        return Failure{url + ": not a web or mail address"};
    return SDL_OpenURL(url.c_str()) == 0 ? Status() : Failure{SDL_GetError()};
}

std::string DesktopDevice::clipboard() {
    // SDL hands over memory that the caller must release with `SDL_free`; the text is copied into
    // the result before that happens.
    const std::unique_ptr<char, decltype(&SDL_free)> contents(SDL_GetClipboardText(), SDL_free);
    return contents ? contents.get() : "";
}

void DesktopDevice::setClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

} // namespace engine
