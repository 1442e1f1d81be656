/*
 * Tests how the program judges its data folder, how it reports a bad folder, how it names its
 * single instance per folder, and how the folder lock refuses a second holder. The folder checks
 * are pure table tests on readings and states. The lock tests run on a real temporary folder that
 * the fixture creates before each test and removes after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/data_folder.hpp"
#include "app/single_instance.hpp"
#include "framework/folder_lock.hpp"

using namespace morquil;

TEST(DataFolder, StateOfTheReading) {
    struct Row {
        const char* name;
        app::FolderReading reading;
        app::FolderState state;
    };
    constexpr std::uint64_t room = app::kStorageRoomBytes;
    // The boundary rows pin the rule: free space equal to kStorageRoomBytes is usable, and one
    // byte less is no_room. A read-only folder is not_writable whatever its room, so writability
    // is judged before space.
    const Row rows[] = {
        {"writable, room to spare", {true, 50ull * 1024 * 1024 * 1024}, app::FolderState::usable},
        {"writable, exactly the room", {true, room}, app::FolderState::usable},
        {"writable, a byte short", {true, room - 1}, app::FolderState::no_room},
        {"writable, full", {true, 0}, app::FolderState::no_room},
        {"read-only with room", {false, 50ull * 1024 * 1024 * 1024}, app::FolderState::not_writable},
        {"read-only and full", {false, 0}, app::FolderState::not_writable},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(app::folder_state(r.reading), r.state);
    }
}

TEST(DataFolder, TheBoxSaysWhatIsWrongAndWhereInSpanish) {
    const std::string folder = "/home/ana/.local/share/com.brelwyn.morquil";
    struct Row {
        app::FolderState state;
        const char* says;
    };
    const Row rows[] = {
        {app::FolderState::cannot_create, "no se ha podido crear la carpeta de datos"},
        {app::FolderState::not_writable, "no se puede escribir"},
        {app::FolderState::no_room, "quedan 3,5 MB libres y Morquil necesita 25,2 MB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.says);
        // The no_room row expects 3'500'000 free bytes to be shown as "3,5 MB", with a comma as
        // the decimal mark. Every state must also name the folder inside « » quotes and give an
        // error box with a single OK button.
        const auto box = app::folder_problem_box(r.state, folder, 3'500'000);
        EXPECT_NE(box.message.find(r.says), std::string::npos) << box.message;
        EXPECT_NE(box.message.find("«" + folder + "»"), std::string::npos);
        EXPECT_EQ(box.kind, framework::MessageKind::error);
        EXPECT_EQ(box.buttons, framework::MessageButtons::ok);
        const auto line = app::folder_problem_line(r.state, folder, "the cause");
        EXPECT_NE(line.find("data folder " + folder), std::string::npos) << line;
        EXPECT_NE(line.find("the cause"), std::string::npos) << line;
    }
}

TEST(DataFolder, ThePageFlagIsPlainScript) {
    // The flag is set to true when storage_room_script gets false, so the argument means there is
    // room and the page variable means there is none.
    EXPECT_EQ(app::storage_room_script(false), "window.__MORQUIL_DISCO_SIN_SITIO__ = true;");
    EXPECT_EQ(app::storage_room_script(true), "window.__MORQUIL_DISCO_SIN_SITIO__ = false;");
}

namespace {

// The rules of GApplication ids: dot-separated elements of [A-Za-z0-9_-], none empty or starting
// with a digit, at least two, at most 255 characters.
bool valid_application_id(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    int elements = 0;
    std::size_t start = 0;
    for (;;) {
        const auto end = id.find('.', start);
        // When no dot remains, the last element runs to the end of the id; otherwise it stops just
        // before the dot. For example, "a.b" yields "a" then "b", two elements, while "a..b"
        // yields an empty element and is refused.
        const std::string element = id.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (element.empty() || std::isdigit(static_cast<unsigned char>(element[0]))) return false;
        for (const char c : element) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
        }
        ++elements;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A single element such as "abc" passes every character check but still fails here.
    return elements >= 2;
}

}  // namespace

TEST(SingleInstance, OneNamePerDataFolder) {
    const std::string id = "com.brelwyn.morquil";
    const std::string usual = "/home/ana/.local/share/com.brelwyn.morquil";
    // The id comes back unchanged only for the usual folder. Every other folder, including the
    // usual one written with a trailing slash, must get the id plus a dot and a suffix.
    EXPECT_EQ(app::instance_id(id, usual, usual), id);
    std::set<std::string> names;
    for (const char* folder : {"/tmp/a/com.brelwyn.morquil", "/tmp/b/com.brelwyn.morquil", "/tmp/ñ é/com.brelwyn.morquil",
                               "/home/ana/.local/share/com.brelwyn.morquil/"}) {
        SCOPED_TRACE(folder);
        const auto name = app::instance_id(id, folder, usual);
        EXPECT_TRUE(name.starts_with(id + ".")) << name;
        EXPECT_TRUE(valid_application_id(name)) << name;
        EXPECT_EQ(app::instance_id(id, folder, usual), name) << "the same folder, the same name";
        names.insert(name);
    }
    // Four distinct names for four folders: the trailing-slash form of the usual folder counts as
    // a different folder, and the folder with non-ASCII characters must still give a valid id.
    EXPECT_EQ(names.size(), 4u);
}

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/morquil-lock-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so name holds the real folder afterwards. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        path_ = folder_ + "/morquil.lock";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_, path_;
};

TEST_F(FolderLockTest, ASecondTakerIsRefusedUntilTheFirstGoes) {
    using Outcome = framework::FolderLock::Outcome;
    {
        auto first = framework::FolderLock::take(path_);
        ASSERT_EQ(first.outcome(), Outcome::taken) << first.cause();
        // While first is alive, a second take on the same path is refused with held_elsewhere
        // rather than waiting.
        EXPECT_EQ(framework::FolderLock::take(path_).outcome(), Outcome::held_elsewhere);
        // Moved, it is still held once; the emptied owner lets go of nothing.
        framework::FolderLock moved = std::move(first);
        // first has already been moved from, so empty receives nothing held. The check below shows
        // the lock is still held, once, by moved.
        framework::FolderLock empty = std::move(first);
        EXPECT_EQ(framework::FolderLock::take(path_).outcome(), Outcome::held_elsewhere);
    }
    // Leaving the block destroys moved and empty, so the lock is released and can be taken again.
    EXPECT_EQ(framework::FolderLock::take(path_).outcome(), Outcome::taken);
}

TEST_F(FolderLockTest, AFolderThatIsNotThereCannotBeLocked) {
    // The parent folder does not exist, so the lock cannot be taken; the outcome is unavailable,
    // with a non-empty cause.
    const auto lock = framework::FolderLock::take(folder_ + "/missing/morquil.lock");
    EXPECT_EQ(lock.outcome(), framework::FolderLock::Outcome::unavailable);
    EXPECT_FALSE(lock.cause().empty());
}
