/*
 * Turns the command line into an Options value in one pass, then checks what was gathered. Words
 * that start with two dashes set a field, and the one other word allowed is the script. Problems
 * found here are thrown as BadUsage, and the checks after the loop do not depend on the order of
 * the words.
 */
#include "Options.h"

#include "Step.h"

namespace drive {
namespace {

// Gives the position in kForms, so "arrows" is 0 and "lever" is 2. Reordering the list changes the
// stored number; -1 stays free for "keep the profile's".
int parseSteering(std::string_view name) {
    constexpr std::string_view kForms[] = {"arrows", "stick", "lever"};
    const auto form = std::ranges::find(kForms, name);
    if (form == std::end(kForms)) throw BadUsage("--steering must be arrows, stick or lever");
    return int(form - std::begin(kForms));
}

} // namespace

Options Options::parse(std::span<char*> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        // Steps the loop's own index on, so that the value is not read again as a word. Call it
        // once per option.
        const auto value = [&]() -> std::string_view {
            if (++i == arguments.size()) throw BadUsage(fmt::format("{} needs a value", word));
            return arguments[i];
        };
        if (word == "--data")
            options.dataFolder = value();
        else if (word == "--size")
            options.size = parseSize(value());
        else if (word == "--phone")
            options.phone = true;
        else if (word == "--window")
            options.window = true;
        else if (word == "--memory")
            options.memoryMb = math::toInt(parseNumber(value()));
        else if (word == "--fps")
            options.framesPerSecond = parseNumber(value());
        else if (word == "--seed")
            options.seed = math::toInt64(parseNumber(value()));
        else if (word == "--audio")
            options.audioFile = value();
        else if (word == "--dns")
            options.dns = value();
        else if (word == "--steering")
            options.steering = parseSteering(value());
        else if (word.starts_with("--") || !options.script.empty())
            throw BadUsage(fmt::format("unexpected \"{}\"", word));
        else
            options.script = word;
    }
    // A lone "-" gets here as the script, since it lacks the second dash.
    if (options.script.empty()) throw BadUsage("no script was given");
    if (!options.dns.empty() && options.dns != "adguard" && options.dns != "blocker")
        throw BadUsage("--dns must be adguard or blocker");
    if (options.memoryMb < 0) throw BadUsage("--memory must be positive");
    if (options.framesPerSecond < 1 || options.framesPerSecond > 1000) throw BadUsage("--fps must be 1 to 1000");
    return options;
}

} // namespace drive
