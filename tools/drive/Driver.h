#pragma once

#include "Options.h"
#include "Step.h"

#include "engine/core/Json.h"

namespace drive {

/// Runs the assembled game on the virtual clock, one script step at a time.
class Driver {
public:
    using Command = std::function<void(const Step&)>;
    using Reading = std::function<Json()>;

    explicit Driver(Options options) : m_options(std::move(options)) {}
    const Options& options() const { return m_options; }

    /// usage starts with the command's name: "wait S".
    void addCommand(std::string usage, Command command);
    /// usage starts with two words, "helmet sticker IMAGE": lines that start with both go here rather than to the
    /// first word's command, so that areas sharing a first word each keep their own file. Arguments count as ever.
    void addSubcommand(std::string usage, Command command);
    /// A field of `state` and `check`: a number, a text or a flag.
    void addField(std::string name, Reading reading) { m_fields.emplace_back(std::move(name), std::move(reading)); }
    /// A figure of `stats`: the mean, over the frames drawn or not, of how much the counter grew.
    void addCounter(std::string name, std::function<double()> total);

    /// Runs one script line, so that commands can be made of others. Throws StepFailed or BadUsage.
    void execute(std::string_view line);
    void frame();
    /// Draws one frame in so many from now on, 0 for every frame, as `draw on|off` leaves it.
    void drawEvery(int frames) { m_drawEvery = frames; }
    void run(double seconds);
    /// Runs frames until condition holds; false if it still does not after so many seconds.
    bool runUntil(const std::function<bool()>& condition, double seconds);
    /// The length of the next frame: the script's rate, or the game's frame cap when that is lower.
    double frameSeconds() const;

    /// From now on the script goes on when the game asks to quit.
    void ignoreQuit() { m_ignoresQuit = true; }
    bool hasQuit() const { return Loop::quitRequested() && !m_ignoresQuit; }

    Json field(std::string_view name) const;
    Json state() const;
    /// The figures since the last call.
    Json takeStats();
    /// The frames since the last `stats` whose main thread spent over so many milliseconds, working or waiting.
    Json slowFrames(double milliseconds) const;
    /// Writes one line of the script's output.
    static void print(std::string_view line);

    /// After the game is assembled, before its start-up hooks.
    Event<> starting;
    Event<> beforeFrame;
    /// After the last step, while the game still stands.
    Event<> finished;

private:
    struct Entry {
        std::string usage;
        Command command;
    };
    struct Counter {
        std::string name;
        std::function<double()> total;
        double lastTotal = 0;
    };

    static double wallSeconds();

    Options m_options;
    bool m_ignoresQuit = false;
    std::map<std::string, Entry> m_commands;
    std::vector<std::pair<std::string, Reading>> m_fields;
    std::vector<Counter> m_counters;

    struct Frame {
        int number;
        double gameSeconds;
        float cpuMilliseconds;
        float waitMilliseconds; // for loads and worker tasks before the frame
        float wallMilliseconds;
        std::string scene;
    };

    std::vector<float> m_frameMilliseconds;
    std::vector<Frame> m_slowFrames;
    int m_frameNumber = 0;
    int m_drawEvery = 0;
    uint64_t m_allocations = 0;
    double m_statsStart = wallSeconds();
};

} // namespace drive
