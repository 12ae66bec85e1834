/*
 * Checks that the picker holds one request at a time and that its reply runs once, whether it is
 * answered, cancelled or displaced by a newer request. The replies append to one list, so the
 * order and number of answers show in a single comparison.
 */
#include "engine/platform/FilePicker.h"

#include "support/EngineTest.h"

namespace engine {
namespace {

class FilePickerTest : public EngineTest {};

TEST_F(FilePickerTest, OneRequestIsOpenAtATimeAndEachIsAnsweredOnce) {
    std::vector<std::string> answers;
    int opened = 0;
    FilePicker::opened.add(this, [&opened] { ++opened; });
    const auto reply = [&answers](std::string tag) {
        // The tag is copied because the returned reply outlives this call. Path and error are
        // joined, so a bare "first:" means that both were empty.
        return [&answers, tag](std::string path, std::string error) { answers.push_back(tag + ":" + path + error); };
    };
    EXPECT_FALSE(FilePicker::answer("a.png")) << "nothing is open";
    FilePicker::pick({FilePicker::Kind::Picture, {".PNG", ".jpg"}}, reply("first"));
    EXPECT_EQ(FilePicker::open()->extensions, (std::vector<std::string>{".png", ".jpg"}));
    EXPECT_TRUE(FilePicker::accepts(*FilePicker::open(), "/x/Foto.JPG"));
    EXPECT_FALSE(FilePicker::accepts(*FilePicker::open(), "/x/foto.gif"));
    EXPECT_TRUE(FilePicker::accepts({FilePicker::Kind::Song, {}}, "/x/any"));

    // A new request answers the one still open as cancelled.
    FilePicker::pick({FilePicker::Kind::File, {".nq2moto"}}, reply("second"));
    EXPECT_TRUE(FilePicker::answer("/x/MT07 customizada.nq2moto"));
    EXPECT_FALSE(FilePicker::open());
    EXPECT_FALSE(FilePicker::cancel());
    EXPECT_EQ(answers, (std::vector<std::string>{"first:", "second:/x/MT07 customizada.nq2moto"}));
    EXPECT_EQ(opened, 2);

    // A reply may open the next request at once.
    FilePicker::pick({}, [&](std::string, std::string) { FilePicker::pick({}, reply("next")); });
    // Cancelling runs a reply that picks again. The old request must be cleared before its reply
    // runs, or the new one would be lost with it.
    EXPECT_TRUE(FilePicker::cancel());
    EXPECT_TRUE(FilePicker::open());
}

} // namespace
} // namespace engine
