#include "Commands.h"
#include "Driver.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundFile.h"

namespace drive {

void addAudioCommands(Driver& driver) {
    if (driver.options().audioFile.empty()) return;
    try {
        const auto file = std::make_shared<WavWriter>(driver.options().audioFile, 2, Audio::kSampleRate);
        Audio::setCapture([file](std::span<const float> stereo) { file->write(stereo); });
    } catch (const SoundFileError& error) {
        throw BadUsage(error.what());
    }
}

} // namespace drive
