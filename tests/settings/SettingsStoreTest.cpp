/*
 * Writes sections of named texts through the platform's settings store and reads them back from
 * real files. The fixture gives each test its own scratch folder and builds a store per call to
 * Store(), so a text that comes back through a second store must have come from the file and not
 * from memory. Besides the values, the tests check the outcomes, which tell apart a file that was
 * read, one that is absent and one that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "os/Utf8Path.h"
#include "platform/SettingsStoreFactory.h"
#include "tests/fakes/TempFolder.h"

namespace {

using platform::SettingsRead;
using platform::SettingsValues;

// The store of the system the build targets, over a file in a scratch folder
// that does not exist yet.
class SettingsFile : public testing::Test {
protected:
    std::filesystem::path Folder() const {
        // Two levels are absent at the start, so a first write has to create both. The non-ASCII
        // level puts the UTF-8 path conversion to work in every test here.
        return m_folder.Path() / os::PathFromUtf8("设置") / "pixhound";
    }
    std::filesystem::path File() const { return Folder() / "pixhound.ini"; }
    std::unique_ptr<platform::SettingsStore> Store() const {
        return platform::CreateSettingsStore(os::Utf8FromPath(File()));
    }

private:
    pxtest::TempFolder m_folder;
};

TEST_F(SettingsFile, EveryTextComesBackAsItWasWritten) {
    // Each value holds something an ini-like form could change on the way. For example,
    // escapes_as_text has a backslash followed by the letter n, which must not come back as a line
    // end, and long puts a multi-byte character after 4000 digits, where a cut at a fixed length
    // would lose it.
    const SettingsValues values = {
        {"empty", ""},
        {"plain", "1019"},
        {"chinese", "图1.bmp 左上角，间隔五百毫秒"},
        {"blanks", "  both ends  "},
        {"one_blank", " "},
        {"quotes", "\"in quotes\""},
        {"one_quote", "\""},
        {"backslashes", "C:\\x\\\\pictures1\\"},
        {"escapes_as_text", "\\n\\r\\q\\\\"},
        {"line_ends", "one\ntwo\r\nthree"},
        {"ini_marks", "[dialog] a=b ; c # d"},
        {"commas", "1,2, 3"},
        {"at_sign", "@Variant(x)"},
        {"percent", "%41%2F"},
        {"long", std::string(4000, '7') + "尾"},
    };
    ASSERT_EQ(Store()->Write("dialog", values), platform::SettingsWrite::Written);
    // A new store, as the next session has.
    const SettingsRead read = Store()->Read("dialog");
    EXPECT_EQ(read.outcome, SettingsRead::Outcome::Read);
    EXPECT_EQ(read.values, values);
}

TEST_F(SettingsFile, AWriteReplacesItsSectionAndKeepsTheOthers) {
    const auto store = Store();
    ASSERT_EQ(store->Write("keys", {{"stop", "F8"}}), platform::SettingsWrite::Written);
    ASSERT_EQ(store->Write("dialog", {{"a", "1"}, {"b", "2"}}), platform::SettingsWrite::Written);
    // A write replaces the section and does not merge into it: a is not in this write, so it must
    // be gone afterwards, leaving b=3 and c.
    ASSERT_EQ(store->Write("dialog", {{"b", "3"}, {"c", "图"}}), platform::SettingsWrite::Written);
    EXPECT_EQ(store->Read("dialog").values, (SettingsValues{{"b", "3"}, {"c", "图"}}));
    EXPECT_EQ(store->Read("keys").values, (SettingsValues{{"stop", "F8"}}));
    // Missing is about the file, not the section: an unknown section in a file that exists is Read
    // with no values.
    EXPECT_EQ(store->Read("none").outcome, SettingsRead::Outcome::Read);
    EXPECT_EQ(store->Read("none").values, SettingsValues{});
}

TEST_F(SettingsFile, AWriteLeavesTheFileAloneInItsFolder) {
    const auto store = Store();
    ASSERT_EQ(store->Write("dialog", {{"a", "1"}}), platform::SettingsWrite::Written);
    ASSERT_EQ(store->Write("dialog", {{"a", "2"}}), platform::SettingsWrite::Written);
    std::vector<std::string> names;
    // The second write went over an existing file, so a temporary or backup file left by either
    // way of writing would show here as a second name.
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        names.push_back(os::Utf8FromPath(entry.path().filename()));
    }
    EXPECT_EQ(names, std::vector<std::string>{"pixhound.ini"});
}

// A file of bytes that are no settings file is replaced whole by the write,
// which says it wrote.
TEST_F(SettingsFile, AFileNotInItsFormIsReplacedByAWrite) {
    std::filesystem::create_directories(Folder());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the store opens it.
    std::ofstream(File(), std::ios::binary) << "[dialog\ntask=2\n\x01\xfe[";
    ASSERT_EQ(Store()->Write("dialog", {{"task", "3"}}), platform::SettingsWrite::Written);
    const SettingsRead read = Store()->Read("dialog");
    EXPECT_EQ(read.outcome, SettingsRead::Outcome::Read);
    EXPECT_EQ(read.values, (SettingsValues{{"task", "3"}}));
}

TEST_F(SettingsFile, MissingUnreadableAndUnwritable) {
    EXPECT_EQ(Store()->Read("dialog").outcome, SettingsRead::Outcome::Missing);
    EXPECT_EQ(Store()->FileName(), os::Utf8FromPath(File()));

    // A folder at the file's own path exists but cannot be read as a file, hence Unreadable and
    // not Missing.
    std::filesystem::create_directories(File());
    const SettingsRead folder = Store()->Read("dialog");
    EXPECT_EQ(folder.outcome, SettingsRead::Outcome::Unreadable);
    EXPECT_EQ(folder.values, SettingsValues{});
    EXPECT_EQ(Store()->Write("dialog", {{"a", "1"}}), platform::SettingsWrite::Failed)
        << "wrote over a folder";
    // The failed write must not have removed the folder to make room for its file.
    EXPECT_TRUE(std::filesystem::is_directory(File()));

    // A plain file where the file's folder should be.
    std::filesystem::remove_all(Folder());
    // remove_all took only the last level, so the parent is still there for this file to be
    // created in.
    std::ofstream(Folder()) << "x";
    EXPECT_EQ(Store()->Write("dialog", {{"a", "1"}}), platform::SettingsWrite::Failed);
    EXPECT_EQ(Store()->Read("dialog").outcome, SettingsRead::Outcome::Missing);
}

}  // namespace
