/*
 * Wraps each test in a fresh engine: the constructor resets the loop and points the data folder at
 * a temporary one, and the destructor shuts down and removes it. The sink fills m_log meanwhile,
 * takeLog() takes out the lines a test expected, and the errors left over fail it.
 */
#include "support/EngineTest.h"

#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"

EngineTest::EngineTest() : m_profile(*Files::createTemporaryFolder()) {
    Files::setDataFolder(m_profile);
    Log::setSink([this](LogLevel level, std::string_view text) { m_log.push_back({level, std::string(text)}); });
    Loop::reset();
    Time::useVirtualClock();
}

EngineTest::~EngineTest() {
    // The sink is still set here, so an error logged while quitting counts against the test too.
    Loop::shutDown();
    Loop::reset();
    Log::setSink({});
    Files::removeFolder(m_profile);
    for (const Line& line : m_log) {
        if (line.level >= LogLevel::Error)
            ADD_FAILURE() << "logged: " << line.text;
        else if (line.level == LogLevel::Warning && HasFailure())
            Log::print(line.level, line.text);
    }
}

void EngineTest::frame(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Jobs::waitForAll();
        Loop::frame(seconds);
    }
}

void EngineTest::run(double seconds) {
    frame(math::roundToInt(seconds / kFrame));
}

bool EngineTest::runUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame and once after the last: 0.5 s allows 30 frames
    // and 31 tests, and 0 s one test and no frame.
    for (int left = math::roundToInt(seconds / kFrame); !condition(); --left) {
        if (left <= 0) return false;
        frame();
    }
    return true;
}

void EngineTest::restartEngine() {
    Loop::shutDown();
    Loop::reset();
    Time::useVirtualClock();
}

int EngineTest::takeLog(LogLevel level, std::string_view text) {
    return int(std::erase_if(
        m_log, [&](const Line& line) { return line.level == level && line.text.find(text) != std::string::npos; }));
}

testing::AssertionResult isNear(Vec3 actual, Vec3 expected, float tolerance) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not near ({}, {}, {})", actual.x, actual.y,
                                                      actual.z, expected.x, expected.y, expected.z);
}
