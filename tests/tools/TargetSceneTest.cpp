// pixhound-target's command line and the record its scene writes: both
// windows (Qt, Win32) rely on these, and the record's reader must take every
// line the scene writes.
#include "tools/pixhound-target/TargetScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "os/Utf8Path.h"
#include "tests/fakes/TempFolder.h"
#include "tools/pixhound-target/DisabledLook.h"
#include "tools/pixhound-target/HoverLook.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace {

using pxtarget::ReadTargetRecord;
using pxtarget::TargetRecord;

// Follows the target from its command line to its record. The option tests check parsing alone;
// the scene tests parse real arguments, build a TargetScene with the pictures' sizes and an open
// ClickRecord, drive it with clicks and pointer moves, and compare its return values, its state
// and, in two of them, the record read back. A true return means the window has to repaint. The
// last two tests cover the pixel functions behind the greyed and the hovered look.
std::optional<TargetOptions> Parse(std::vector<std::string> arguments, std::string& error) {
    return ParseTargetOptions(arguments, error);
}

TEST(TargetOptionsTest, ReadsEveryOptionAndPictureWithOrWithoutPlace) {
    std::string error;
    // Covers both ways of giving a value, after a blank and after '='. The bare "--" ends the
    // options, so "--plain.bmp" after it is a picture although it starts with dashes.
    const auto options = Parse({"--size", "400x300", "--position=-5,7", "--record", "rec ord.txt",
                                "--seed", "42", "--move-on-click", "--hover", "--grey-once-clicked",
                                "2", "图 1.bmp@10,-20", "a@b.png", "--", "--plain.bmp"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->widthPx, 400);
    EXPECT_EQ(options->heightPx, 300);
    ASSERT_TRUE(options->windowPosition);
    EXPECT_EQ(options->windowPosition->x, -5);
    EXPECT_EQ(options->windowPosition->y, 7);
    EXPECT_EQ(options->recordFile, "rec ord.txt");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_TRUE(options->moveOnClick);
    EXPECT_TRUE(options->hover);
    // An index counted from 0: with three pictures, 2 is the last one that can be named.
    EXPECT_EQ(options->greyOnceClicked, 2u);
    EXPECT_FALSE(options->help);
    ASSERT_EQ(options->pictures.size(), 3u);
    EXPECT_EQ(options->pictures[0].file, "图 1.bmp");
    ASSERT_TRUE(options->pictures[0].position);
    EXPECT_EQ(options->pictures[0].position->x, 10);
    EXPECT_EQ(options->pictures[0].position->y, -20);
    // An '@' not followed by a place belongs to the name.
    EXPECT_EQ(options->pictures[1].file, "a@b.png");
    EXPECT_FALSE(options->pictures[1].position);
    EXPECT_EQ(options->pictures[2].file, "--plain.bmp");
}

TEST(TargetOptionsTest, DefaultsAndHelp) {
    std::string error;
    const auto defaults = Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->widthPx, 640);
    EXPECT_EQ(defaults->heightPx, 480);
    EXPECT_FALSE(defaults->windowPosition);
    EXPECT_TRUE(defaults->recordFile.empty());
    EXPECT_FALSE(defaults->moveOnClick);
    EXPECT_FALSE(defaults->hover);
    // Unset rather than 0, since 0 would name the first picture.
    EXPECT_EQ(defaults->greyOnceClicked, std::nullopt);
    for (const char* help : {"-h", "--help"}) {
        const auto asked = Parse({help}, error);
        ASSERT_TRUE(asked) << help;
        EXPECT_TRUE(asked->help) << help;
    }
}

// A number for --grey-once-clicked can be well formed and still be refused: with one picture the
// only index is 0, so 1 names none, and with no picture even 0 does. The seed 99999999999 is
// refused for its size, as it does not fit 32 bits.
TEST(TargetOptionsTest, RejectsBadInputNamingTheProblem) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--size", "0x10"}, "--size wants WxH, got 0x10"},
        {{"--size=10"}, "--size wants WxH, got 10"},
        {{"--position", "1;2"}, "--position wants X,Y, got 1;2"},
        {{"--seed", "-3"}, "--seed wants a number, got -3"},
        {{"--seed", "99999999999"}, "--seed wants a number, got 99999999999"},
        {{"--record"}, "Missing value after '--record'."},
        {{"--move-on-click=1"}, "Unexpected value after '--move-on-click'."},
        {{"--hover=yes"}, "Unexpected value after '--hover'."},
        {{"--grey-once-clicked", "first", "a.bmp"},
         "--grey-once-clicked wants a number, got first"},
        {{"--grey-once-clicked", "1", "a.bmp"}, "--grey-once-clicked 1 names no picture"},
        {{"--grey-once-clicked=0"}, "--grey-once-clicked 0 names no picture"},
        {{"--colour", "red"}, "Unknown option 'colour'."},
        {{"-x"}, "Unknown option 'x'."},
    };
    for (const auto& entry : cases) {
        std::string error;
        // Only the first argument labels a failure; it is there in every row, since none of the
        // lists is empty.
        EXPECT_FALSE(Parse(entry.arguments, error)) << entry.arguments[0];
        EXPECT_EQ(error, entry.error) << entry.arguments[0];
    }
}

// Shares one record.txt between the scene that writes it and the reader. The tests read while the
// ClickRecord is still open, so a line has to be in the file as soon as it is reported, not when
// the record closes.
class TargetSceneTest : public ::testing::Test {
protected:
    TargetRecord Read() const { return ReadTargetRecord(m_folder.Path() / "record.txt"); }

    // The caller keeps the record and hands the scene a reference. Declared before the scene in
    // each test, it is destroyed after it.
    std::unique_ptr<ClickRecord> OpenRecord() const {
        auto record = ClickRecord::Open(os::Utf8FromPath(m_folder.Path() / "record.txt"));
        EXPECT_NE(record, nullptr);
        return record;
    }

    pxtest::TempFolder m_folder;
};

// Pictures a and b have fixed places that overlap, while c gets a random one that must avoid both.
// The same run is then checked from both sides, in the scene's own places and in what the reader
// makes of the record.
TEST_F(TargetSceneTest, PlacesHitsAndMovesAsTheRecordReaderSeesIt) {
    std::string error;
    auto options = Parse({"--size", "200x100", "--seed", "7", "--move-on-click", "a.bmp@10,20",
                          "b.bmp@15,25", "c.bmp"},
                         error);
    ASSERT_TRUE(options) << error;
    const auto record = OpenRecord();
    // Sizes go by the pictures' order: a covers x 10 to 39 and y 20 to 49, b covers x 15 to 44 and
    // y 25 to 54, and c is 50 x 40.
    TargetScene scene(*options, {{30, 30}, {30, 30}, {50, 40}}, *record);
    const TargetScene::Place random = scene.Places()[2];
    // The random place lies in the window and clear of the fixed pictures.
    EXPECT_GE(random.x, 0);
    // The far edges may touch the window's, as a picture at x = 150 fills the columns up to 199.
    EXPECT_LE(random.x + 50, 200);
    EXPECT_GE(random.y, 0);
    EXPECT_LE(random.y + 40, 100);
    EXPECT_FALSE(random.Intersects(scene.Places()[0]) || random.Intersects(scene.Places()[1]));

    // The client area's corner is at (300, 400) on the screen, so the click at (20, 30) in the
    // window is given as (320, 430).
    scene.ReportShown(77, 300, 400);
    scene.ReportShown(78, 0, 0);  // once only
    // Where a and b overlap, b (drawn later) is hit; outside all, none.
    EXPECT_TRUE(scene.Click("left", 1234, 20, 30, 320, 430));
    // The last pixel of the window. Either c or b after its move could lie there; the fixed seed
    // keeps both at the same places in every run, so the outcome does not vary.
    EXPECT_FALSE(scene.Click("right", 1240, 199, 99, 499, 499));

    const TargetRecord read = Read();
    ASSERT_EQ(read.pictures.size(), 3u);
    EXPECT_EQ(read.pictures[0].x, 10);
    EXPECT_EQ(read.pictures[0].y, 20);
    EXPECT_EQ(read.pictures[0].file, "a.bmp");
    EXPECT_EQ(read.pictures[2].widthPx, 50);
    EXPECT_EQ(read.pictures[2].heightPx, 40);
    EXPECT_EQ(read.window, 77u);
    EXPECT_EQ(read.screenX, 300);
    EXPECT_EQ(read.screenY, 400);
    EXPECT_EQ(read.widthPx, 200);
    EXPECT_EQ(read.heightPx, 100);
    ASSERT_EQ(read.clicks.size(), 2u);
    EXPECT_TRUE(read.clicks[0].left);
    EXPECT_EQ(read.clicks[0].serverTime, 1234u);
    EXPECT_EQ(read.clicks[0].screenX, 320);
    // Index 1 is b, the upper of the two pictures under the click.
    EXPECT_EQ(read.clicks[0].picture, 1);
    EXPECT_FALSE(read.clicks[1].left);
    EXPECT_EQ(read.clicks[1].picture, std::nullopt);
    // The hit picture moved, and the reader applies the move.
    ASSERT_EQ(read.moves.size(), 1u);
    EXPECT_EQ(read.moves[0].index, 1u);
    // The reader has applied the move line to b's first place, so it must end where the scene has
    // b now.
    EXPECT_EQ(read.pictures[1].x, scene.Places()[1].x);
    EXPECT_EQ(read.pictures[1].y, scene.Places()[1].y);
}

// Neither picture has a place in its argument, so both are drawn from the seed. Two scenes built
// alike must agree, which is what lets a run be repeated by giving --seed.
TEST_F(TargetSceneTest, SameSeedSamePlaces) {
    std::string error;
    const auto options = Parse({"--seed", "99", "x.bmp", "y.bmp"}, error);
    ASSERT_TRUE(options);
    const auto record = OpenRecord();
    const TargetScene first(*options, {{40, 40}, {60, 20}}, *record);
    const TargetScene second(*options, {{40, 40}, {60, 20}}, *record);
    for (std::size_t index = 0; index < 2; ++index) {
        EXPECT_EQ(first.Places()[index].x, second.Places()[index].x);
        EXPECT_EQ(first.Places()[index].y, second.Places()[index].y);
    }
}

// Which picture shows its hover look after each step, with and without
// --hover: a window repaints exactly when the scene says the look changed.
TEST_F(TargetSceneTest, HoverFollowsThePointerOntoThePictureOnTopAndOff) {
    // The same steps run twice. Without --hover no step may change a look or ask for a repaint.
    for (const bool hover : {true, false}) {
        std::string error;
        std::vector<std::string> arguments = {"--size", "200x100", "a.bmp@10,20", "b.bmp@15,25",
                                              "c.bmp@100,50"};
        if (hover) arguments.push_back("--hover");
        const auto options = Parse(arguments, error);
        ASSERT_TRUE(options) << error;
        const auto record = OpenRecord();
        TargetScene scene(*options, {{30, 30}, {30, 30}, {20, 20}}, *record);
        // Gives the index of the hovered picture or -1, and fails if there are two, so a step that
        // sets a new look without clearing the old one is caught.
        const auto hovered = [&] {
            int shown = -1;
            for (std::size_t index = 0; index < scene.Places().size(); ++index) {
                if (scene.Hovered(index)) {
                    EXPECT_EQ(shown, -1) << "two pictures in their hover look";
                    shown = static_cast<int>(index);
                }
            }
            return shown;
        };
        const int none = -1;
        const struct {
            const char* step;
            // A function, so that moves, leaving the window and a press can stand in one table.
            // The steps share one scene and build on each other, so their order matters.
            std::function<bool()> act;
            // What is expected with --hover on. Leaving the window from a spot beside every
            // picture gives false, as no look was shown that could end.
            bool repaint;
            int hovered;
        } steps[] = {
            {"onto a", [&] { return scene.PointerAt(11, 21); }, true, 0},
            {"within a", [&] { return scene.PointerAt(12, 22); }, false, 0},
            {"where b lies over a", [&] { return scene.PointerAt(20, 30); }, true, 1},
            {"off every picture", [&] { return scene.PointerAt(90, 10); }, true, none},
            {"out of the window", [&] { return scene.PointerLeft(); }, false, none},
            {"a press on c with no move first",
             [&] { return scene.Click("left", 1, 105, 55, 0, 0); }, true, 2},
            {"out of the window from c", [&] { return scene.PointerLeft(); }, true, none},
        };
        for (const auto& step : steps) {
            // The step has to run before hovered() is asked, which reads the state it leaves.
            const bool repaint = step.act();
            EXPECT_EQ(repaint, hover && step.repaint) << step.step << ", hover " << hover;
            EXPECT_EQ(hovered(), hover ? step.hovered : none) << step.step << ", hover " << hover;
        }
    }
}

// Only the named picture greys out, at its own first click, and the window
// repaints then alone; the record says so once, after the click that did it.
TEST_F(TargetSceneTest, TheNamedPictureGreysOutAtItsFirstClickAndStaysGrey) {
    std::string error;
    // The index 1 names b. The three pictures lie side by side without overlap, so each click
    // below hits one picture or none.
    const auto options = Parse({"--size", "200x100", "--grey-once-clicked", "1", "a.bmp@10,20",
                                "b.bmp@60,20", "c.bmp@110,20"},
                               error);
    ASSERT_TRUE(options) << error;
    const auto record = OpenRecord();
    TargetScene scene(*options, {{40, 16}, {40, 16}, {40, 16}}, *record);
    // Collects every greyed picture rather than asking about b alone, so one greyed by mistake
    // fails the step as well.
    const auto greyed = [&] {
        std::vector<std::size_t> shown;
        for (std::size_t index = 0; index < scene.Places().size(); ++index) {
            if (scene.Greyed(index)) shown.push_back(index);
        }
        return shown;
    };
    const std::vector<std::size_t> none;
    const std::vector<std::size_t> second{1};
    // One scene runs through all the steps, so each row's list is what has built up by then: b
    // stays in it after the click on c.
    const struct {
        const char* step;
        int x;
        int y;
        // Without --move-on-click and --hover, greying is the only change of look, so only b's
        // first click asks for a repaint.
        bool repaint;
        std::vector<std::size_t> greyed;
    } steps[] = {
        {"a click on a", 15, 25, false, none},
        {"a click beside every picture", 5, 90, false, none},
        {"a click on b", 65, 25, true, second},
        {"b again", 66, 26, false, second},
        {"a click on c", 115, 25, false, second},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(scene.Click("left", 1, step.x, step.y, 0, 0), step.repaint) << step.step;
        EXPECT_EQ(greyed(), step.greyed) << step.step;
    }
    const TargetRecord read = Read();
    EXPECT_EQ(read.clicks.size(), 5u);
    ASSERT_TRUE(read.greyed);
    EXPECT_EQ(read.greyed->index, 1u);
    // The clicks on a, beside the pictures and on b. The one that greys b is counted, because its
    // line stands before the greyed line in the record.
    EXPECT_EQ(read.greyed->clicksBefore, 3u);
}

// Each colour channel becomes (channel + 128) / 2, rounded down: 255 gives 191 (0xBF), 0 gives 64
// (0x40), 0x20 gives 0x50 and 0x01 gives 0x40. Alpha is no part of this.
TEST(DisabledLookTest, TakesEveryColourHalfwayToMidGreyAndKeepsAlpha) {
    const struct {
        std::uint32_t colour;
        std::uint32_t greyed;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFBFBFBFu},  // a white body
        {0xFF000000u, 0xFF404040u},  // black ink
        {0xFF808080u, 0xFF808080u},  // mid grey itself
        {0xFFFF2001u, 0xFFBF5040u},  // each channel on its own
        {0x00FFFFFFu, 0x00BFBFBFu},  // a transparent pixel stays so
    };
    pxengine::Image picture;
    // The cases form one row of pixels, case x at column x, so a single call covers them all.
    picture.width = static_cast<int>(std::size(cases));
    picture.height = 1;
    picture.hasAlpha = true;
    for (const auto& entry : cases) picture.pixels.push_back(entry.colour);
    const pxengine::Image greyed = DisabledLook(picture);
    ASSERT_EQ(greyed.width, picture.width);
    ASSERT_EQ(greyed.height, 1);
    EXPECT_TRUE(greyed.hasAlpha);
    for (int x = 0; x < picture.width; ++x) {
        EXPECT_EQ(greyed.At(x, 0), cases[x].greyed) << std::hex << cases[x].colour;
    }
}

// The body is found by count, not by place: of the 80 pixels 32 are border and 2 are label, which
// leaves 46 for the body.
TEST(HoverLookTest, TintsTheMostFrequentColourAndKeepsTheRest) {
    // A button: light body, 1 px dark border, a few label pixels.
    constexpr std::uint32_t kBody = 0xFFE0E0E0u;
    constexpr std::uint32_t kBorder = 0xFF707070u;
    constexpr std::uint32_t kLabel = 0xFF101010u;
    pxengine::Image button;
    button.width = 10;
    button.height = 8;
    button.pixels.assign(80, kBody);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The outermost row or column on each side.
            if (x == 0 || y == 0 || x == 9 || y == 7) button.pixels[y * 10 + x] = kBorder;
        }
    }
    button.pixels[2 * 10 + 3] = kLabel;
    button.pixels[3 * 10 + 4] = kLabel;

    const pxengine::Image hovered = HoverLook(button);
    ASSERT_EQ(hovered.width, 10);
    ASSERT_EQ(hovered.height, 8);
    for (std::size_t index = 0; index < button.pixels.size(); ++index) {
        // Pixels that have the body's colour take the tint and all others stay exactly as they
        // were.
        const std::uint32_t expected =
            button.pixels[index] == kBody ? kHoverTint : button.pixels[index];
        EXPECT_EQ(hovered.pixels[index], expected) << "pixel " << index;
    }

    // A transparent body keeps its alpha; the tint is only its colour.
    pxengine::Image clear = button;
    clear.hasAlpha = true;
    // The body keeps its colour but gets alpha 0, while border and label remain opaque. It is
    // still the most frequent value.
    std::ranges::replace(clear.pixels, kBody, 0x00E0E0E0u);
    const pxengine::Image clearHovered = HoverLook(clear);
    EXPECT_TRUE(clearHovered.hasAlpha);
    // (2, 2) is a body pixel, which takes the tint's colour with its own alpha of 0; (3, 2) is the
    // label pixel set above.
    EXPECT_EQ(clearHovered.At(2, 2), kHoverTint & 0x00FFFFFFu);
    EXPECT_EQ(clearHovered.At(3, 2), kLabel);
}

}  // namespace
