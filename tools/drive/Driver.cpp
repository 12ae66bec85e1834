/*
 * Turns script lines into commands and moves the game on in frames whose length does not depend on
 * the machine's speed. A command may call execute, run or runUntil in turn; these pass game time
 * through frame, which gathers timings, allocations and slow frames. slowFrames reads its list
 * without clearing it, while takeStats resets what was gathered, so a script has to ask for slow
 * frames first.
 */
#include "Driver.h"

#include "allocations/AllocationCounter.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace drive {
namespace {

/// The main thread's own time, which other programs on the machine do not disturb.
double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double residentMegabytes() {
    double totalPages = 0, residentPages = 0;
    // The file counts in pages, hence the page size below; if it cannot be opened, both stay 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// What the heap's live blocks hold, small and large: resident memory also counts the pages that it keeps free.
double heapMegabytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
#else
    return 0;
#endif
}

// A lower limit given to slowFrames finds nothing more, since frame does not keep what falls below
// this.
constexpr double kSlowFloorMilliseconds = 10;

double rounded(double value) {
    return std::round(value * 1000) / 1000;
}

} // namespace

void Driver::addCommand(std::string usage, Command command) {
    // Without a space the whole usage is the name. A later command of the same name replaces the
    // earlier one.
    const std::string name = usage.substr(0, usage.find(' '));
    m_commands[name] = {std::move(usage), std::move(command)};
}

void Driver::addSubcommand(std::string usage, Command command) {
    const size_t second = usage.find(' ');
    // For "helmet sticker IMAGE" the second space is at 14, which leaves "helmet sticker" as the
    // key.
    const std::string name = usage.substr(0, usage.find(' ', second + 1));
    m_commands[name] = {std::move(usage), std::move(command)};
}

void Driver::addCounter(std::string name, std::function<double()> total) {
    m_counters.push_back({std::move(name), std::move(total)});
}

void Driver::execute(std::string_view line) {
    const Step step(line, Files::dataFolder());
    if (step.isBlank()) return;
    // The two-word key goes first, or the first word's command would take its lines. The step is
    // passed on whole, so the second word is still argument 0.
    auto entry = step.count() > 0 ? m_commands.find(step.command() + ' ' + step.text(0)) : m_commands.end();
    if (entry == m_commands.end()) entry = m_commands.find(step.command());
    if (entry == m_commands.end()) throw BadUsage(fmt::format("unknown command \"{}\"", step.command()));
    try {
        entry->second.command(step);
    } catch (const BadUsage& fault) {
        throw BadUsage(fmt::format("{} (usage: {})", fault.what(), entry->second.usage));
    }
}

void Driver::frame() {
    if (hasQuit()) return;
    const double seconds = frameSeconds();
    // A paused frame moves just the virtual clock: it raises no beforeFrame, is not counted and
    // enters no figures.
    if (Loop::isPaused()) return Time::skipVirtual(seconds);

    // Otherwise the frame on which a load ends would depend on the machine.
    const double waitStart = wallSeconds();
    Jobs::waitForAll();
    const double waited = (wallSeconds() - waitStart) * 1e3;
    Window::pumpEvents();
    // With 3, frames 0, 3 and 6 are drawn. With 0, each frame is presented and the loop's own
    // drawing switch is left alone.
    const bool drawn = m_drawEvery <= 0 || m_frameNumber % m_drawEvery == 0;
    if (m_drawEvery > 0) Loop::setDrawing(drawn);
    beforeFrame.raiseUnguarded();
    // Read after beforeFrame, so that what its handlers allocate or spend is not charged to the
    // game's frame.
    const uint64_t allocationsBefore = allocationCount();
    const double start = threadMilliseconds();
    const double wallStart = wallSeconds();
    Loop::frame(seconds);
    const double spent = threadMilliseconds() - start;
    const double wall = (wallSeconds() - wallStart) * 1e3;
    // A frame left undrawn would show whatever the back buffer held.
    if (drawn) Window::present();
    m_allocations += allocationCount() - allocationsBefore;
    m_frameMilliseconds.push_back(float(spent));
    ++m_frameNumber;
    // Kept only past a floor, so that long rides cost nothing here.
    if (spent + waited >= kSlowFloorMilliseconds || wall + waited >= kSlowFloorMilliseconds)
        m_slowFrames.push_back({m_frameNumber, Time::real(), float(spent), float(waited), float(wall),
                                std::string(Scenes::active().name())});
}

Json Driver::slowFrames(double milliseconds) const {
    Json list = Json::array();
    for (const Frame& frame : m_slowFrames) {
        // Left out only if both sums fall short. At a limit of 16, a frame with 5 of CPU, 4 of
        // waiting and 13 of wall time is listed, since 13 + 4 is 17.
        if (frame.cpuMilliseconds + frame.waitMilliseconds < milliseconds &&
            frame.wallMilliseconds + frame.waitMilliseconds < milliseconds)
            continue;
        Json entry = Json::object();
        entry.set("frame", frame.number);
        entry.set("t", rounded(frame.gameSeconds));
        entry.set("scene", frame.scene);
        entry.set("cpu_ms", rounded(frame.cpuMilliseconds));
        entry.set("wait_ms", rounded(frame.waitMilliseconds));
        entry.set("wall_ms", rounded(frame.wallMilliseconds));
        list.push(std::move(entry));
    }
    Json result = Json::object();
    result.set("slow", std::move(list));
    return result;
}

void Driver::run(double seconds) {
    runUntil([] { return false; }, seconds);
}

bool Driver::runUntil(const std::function<bool()>& condition, double seconds) {
    // Counted in time rather than frames, since a cap the game sets lengthens the frames on the way; a frame runs
    // while at least half of it is left, so that S seconds are round(S x fps) frames and a frame's wait is one.
    const double tolerance = 1e-3 / m_options.framesPerSecond;
    // The condition is tested before the time left, so one that comes true on the last frame still
    // counts, and 0 seconds tests it once without a frame. At 60 frames per second, 0.04 s runs
    // two: the 0.0067 s then left is under half a frame.
    for (double left = seconds; !condition();) {
        const double next = frameSeconds();
        if (left < next / 2 - tolerance) return false;
        // Taken off even when frame returns early for a pause or a quit, so the loop still ends.
        left -= next;
        frame();
    }
    return true;
}

double Driver::frameSeconds() const {
    const int cap = Time::frameCap();
    return cap > 0 && cap < m_options.framesPerSecond ? 1.0 / cap : 1 / m_options.framesPerSecond;
}

Json Driver::field(std::string_view name) const {
    for (const auto& [fieldName, reading] : m_fields)
        if (fieldName == name) return reading();
    // "parts.tanque" reads one member of an object field, "kitai.0.state" a member of a list's first entry.
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        // This part holds no dot, so the call goes one level deep and throws BadUsage if no such
        // field exists.
        Json part = field(name.substr(0, dot));
        // A member whose own name holds a dot is read whole.
        if (part.has(name.substr(dot + 1))) return part[name.substr(dot + 1)];
        for (std::string_view rest = name.substr(dot + 1); !rest.empty();) {
            const size_t next = rest.find('.');
            const std::string_view key = rest.substr(0, next);
            size_t index = 0;
            const bool numbered = part.isArray() &&
                                  std::from_chars(key.data(), key.data() + key.size(), index).ec == std::errc() &&
                                  index < part.size();
            // On a list, a key that gives no index within range is looked up as a member name
            // instead.
            part = numbered ? Json(part[index]) : Json(part[key]);
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
        }
        return part;
    }
    throw BadUsage(fmt::format("unknown field \"{}\"", name));
}

Json Driver::state() const {
    Json state = Json::object();
    for (const auto& [name, reading] : m_fields) state.set(name, reading());
    return state;
}

Json Driver::takeStats() {
    std::vector<float> times = std::exchange(m_frameMilliseconds, {});
    m_slowFrames.clear();
    Json stats = Json::object();
    stats.set("frames", times.size());
    stats.set("wall_s", rounded(wallSeconds() - m_statsStart));
    m_statsStart = wallSeconds();

    // Keeps the percentile, the maximum and the divisions below defined when no frame ran;
    // "frames" has already been set to 0.
    if (times.empty()) times.push_back(0);
    std::ranges::sort(times);
    const double frames = double(times.size());
    stats.set("cpu_ms_mean", rounded(std::accumulate(times.begin(), times.end(), 0.0) / frames));
    // The index stays below the size: 200 frames give 198, the second largest, and a single frame
    // gives 0.
    stats.set("cpu_ms_p99", rounded(times[times.size() * 99 / 100]));
    stats.set("cpu_ms_max", rounded(times.back()));
    for (Counter& counter : m_counters) {
        // The last total starts at 0, so the first call also counts what the counter held before.
        // Growth from 300 to 900 over 200 frames gives 3.
        const double previous = std::exchange(counter.lastTotal, counter.total());
        stats.set(counter.name, rounded((counter.lastTotal - previous) / frames));
    }
    stats.set("allocs_per_frame", rounded(double(std::exchange(m_allocations, 0)) / frames));
    stats.set("rss_mb", rounded(residentMegabytes()));
    stats.set("heap_mb", rounded(heapMegabytes()));
    return stats;
}

void Driver::print(std::string_view line) {
    // The length is passed along because a string_view need not end in a null. Flushing lets a
    // program reading through a pipe see each line at once.
    std::printf("%.*s\n", int(line.size()), line.data());
    std::fflush(stdout);
}

double Driver::wallSeconds() {
    // A steady clock does not jump when the system time is set; its start is arbitrary, so only
    // differences mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace drive
