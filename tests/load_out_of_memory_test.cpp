// Load when memory runs out: each allocation a Load makes is made to fail in
// turn, and each time the game answers as for a file it cannot read and is
// left exactly as it was. This program replaces the global operator new so
// that it can make one fail; it is a test program of its own for that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>

#include "game/FileSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldDump.h"
#include "world/World.h"

namespace {

// How many allocations succeed before one fails; negative: none fails.
long allocationsBeforeFailure = -1;
bool failed = false;

}  // namespace

// Kept out of line, as the deletes below: inlined, GCC sees the malloc and
// takes the delete of its memory for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* memory) noexcept {
    std::free(memory);
}

__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Output kept in a fixed buffer: printing needs no memory, so that every
// allocation counted is the Load's own.
class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { Clear(); }
    void Clear() { setp(bytes, bytes + sizeof bytes); }
    std::string Text() const { return std::string(pbase(), pptr()); }

private:
    char bytes[1 << 12];
};

TEST(LoadOutOfMemory, IsAWrongFileNameAndChangesNothing) {
    TempFolder folder;
    WorkingDirectory inFolder(folder.path);
    GameSession session;
    ASSERT_TRUE(session.Start(FixturePath("save.xml")));
    ASSERT_EQ(session.Save("s.xml"), " Progress Saved ! \n");
    // Far from the save: items to put down, another weapon and its damage, another room.
    session.Play({"Talk IT Specialist", "Take Neutralizer", "Use Neutralizer", "Take EMP Grenade",
                  "Use EMP Grenade", "Take PainKiller", "Go North", "Go East", "Go West"});
    const std::string before = DumpWorld(World::GetInstance());
    FixedBuffer buffer;
    std::ostream out(&buffer);
    session.console.ForwardOutput(out);
    FileSystem& files = FileSystem::GetInstance();
    long failures = 0;
    for (long allowed = 0;; ++allowed) {
        buffer.Clear();
        failed = false;
        allocationsBeforeFailure = allowed;
        files.LoadGame("s.xml");
        allocationsBeforeFailure = -1;
        if (!failed) {
            break;
        }
        ++failures;
        ASSERT_EQ(buffer.Text(), " Sorry ! Wrong file name s.xml\n") << "allocation " << allowed;
        ASSERT_EQ(DumpWorld(World::GetInstance()), before) << "allocation " << allowed;
    }
    // The Load that had all it needed worked, after failing at each of its allocations.
    EXPECT_GT(failures, 10);
    EXPECT_EQ(buffer.Text(),
              " Dropped Bolts & Nuts in the room. \n Dropped Neutralizer in the room. \n"
              " Dropped PainKiller in the room. \n Successfully Loaded s.xml\n");
    EXPECT_NE(DumpWorld(World::GetInstance()), before);
}

}  // namespace
