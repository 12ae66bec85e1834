/*
 * Reports on texture streaming and sets its budget. The "textures" command prints one line of
 * JSON, while the two fields give a script single values to poll, such as waiting for the pending
 * count to reach 0 before taking a picture.
 */
#include "Commands.h"
#include "Driver.h"

#include "engine/render/TextureMemory.h"
#include "engine/render/TextureStreaming.h"

namespace drive {
namespace {

// Rounded to a tenth of 1,048,576 bytes: 1,572,864 bytes give 1.5, and 1,000,000 give 1.0.
double megabytes(int64_t bytes) {
    return std::round(double(bytes) / (1 << 20) * 10) / 10;
}

/// What the streamed textures hold and want, in MB.
void printStreaming() {
    // Read once, so that the figures on the line come from the same snapshot.
    const StreamingCounts counts = TextureStreaming::counts();
    Json line = Json::object();
    line.add("streaming", TextureStreaming::active());
    line.add("budget_mb", TextureStreaming::budgetMb());
    line.add("textures", counts.textures);
    line.add("chip_mb", megabytes(textureMemory()));
    line.add("current_mb", megabytes(counts.current));
    line.add("desired_mb", megabytes(counts.desired));
    line.add("target_mb", megabytes(counts.target));
    line.add("fixed_mb", megabytes(counts.fixed));
    line.add("off_chip_mb", megabytes(counts.offChip));
    line.add("pending", counts.pending);
    line.add("loading", counts.loading);
    Driver::print(line.write());
}

} // namespace

void addTextureCommands(Driver& driver) {
    driver.addCommand("textures", [](const Step&) { printStreaming(); });
    driver.addCommand("budget MB", [](const Step& step) { TextureStreaming::setBudgetMb(step.number(0)); });
    driver.addField("texture_budget", [] { return Json(TextureStreaming::budgetMb()); });
    // Adds the textures being loaded to those still waiting; either count alone could read 0 with
    // work left.
    driver.addField("textures_pending", [] {
        const StreamingCounts counts = TextureStreaming::counts();
        return Json(counts.pending + counts.loading);
    });
}

} // namespace drive
