// The storage roads off the main one, through the storage probe under strace: a creation where the
// file system has no hard links (FAT), and an in-place rewrite that runs out of room and puts the old
// content back.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "probe_dir.h"
#include "traced_probe.h"

namespace fs = std::filesystem;

namespace {
const std::string registered = "Ton niveau\n1\nTes résultats :\n";

struct CreateCase {
    const char* label;
    std::vector<std::string> rules;  // what the file system cannot do
    bool taken;                      // Paul's file is there already
    const char* placedBy;            // the call that puts the file in place
};
void PrintTo(const CreateCase& c, std::ostream* out) { *out << c.label; }

class CreateWithoutHardLinksTest : public ProbeDirTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateWithoutHardLinksTest, PutsTheWholeFileInPlaceAndNeverReplacesOne) {
    const CreateCase& c = GetParam();
    std::string why;
    if (!traced::straceWorks(work, why)) GTEST_SKIP() << "strace cannot trace a program here: " << why;
    if (c.taken) {
        std::ofstream(playersDir + "Paul", std::ios::binary) << "her results";
        giveToProbe(playersDir + "Paul");
    }

    const traced::Outcome run = traced::runProbe(work, {"register", playersDir, "Paul", registered}, c.rules);

    ASSERT_TRUE(run.traced) << run.errors;
    EXPECT_EQ(run.exitStatus, c.taken ? 1 : 0) << run.errors;
    EXPECT_EQ(contentOf(playersDir + "Paul"), c.taken ? "her results" : registered);
    const auto step = run.calls.begin() + long(traced::firstStepCall(run));
    EXPECT_NE(std::find(step, run.calls.end(), c.placedBy), run.calls.end())
        << c.placedBy << " was not called";
    EXPECT_EQ(playersFolderFiles(), std::vector<std::string>{"Paul"});
    EXPECT_FALSE(fs::exists(playersDir + ".tivolane")) << "the scratch folder is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreateWithoutHardLinksTest,
    ::testing::Values(
        CreateCase{"RenamedIntoPlace", {"inject=linkat:error=EPERM"}, false, "renameat2"},
        CreateCase{"NameTakenMeanwhile", {"inject=linkat:error=EPERM"}, true, "renameat2"},
        // Neither hard links nor a rename that refuses to replace: created exclusively, the last resort.
        CreateCase{"CreatedInPlace",
                   {"inject=linkat:error=EPERM", "inject=renameat2:error=EINVAL"},
                   false,
                   "openat"},
        CreateCase{"CreatedInPlaceNameTaken",
                   {"inject=linkat:error=EPERM", "inject=renameat2:error=EINVAL"},
                   true,
                   "openat"}),
    [](const auto& info) { return std::string(info.param.label); });

// A hard-linked file is rewritten in place. On a full file system where room cannot be reserved first
// (fallocate unsupported, as on some file systems), the write of the new content stops short; what
// was there before is written back, and the failure is reported.
TEST_F(ProbeDirTest, AnInPlaceRewriteThatRunsOutOfRoomPutsTheOldContentBack) {
    std::string why;
    if (!traced::straceWorks(work, why)) GTEST_SKIP() << "strace cannot trace a program here: " << why;
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mount a tmpfs";
    if (mount("tmpfs", playersDir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
    struct Unmount {
        std::string dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{playersDir};
    giveToProbe(playersDir);
    std::ofstream(playersDir + "Paul", std::ios::binary) << registered;
    giveToProbe(playersDir + "Paul");
    ASSERT_EQ(link((playersDir + "Paul").c_str(), (playersDir + "Paul-link").c_str()), 0);
    // Every free byte taken: the old content's one page is all the file can use.
    {
        std::ofstream filler(playersDir + ".filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const std::string longer = registered + std::string(3 * 4096, 'r');

    const traced::Outcome run =
        traced::runProbe(work, {"save", playersDir, "Paul", longer}, {"inject=fallocate:error=EOPNOTSUPP"});

    ASSERT_TRUE(run.traced) << run.errors;
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(
        run.errors.find("cannot write " + playersDir + "Paul: " + std::generic_category().message(ENOSPC)),
        std::string::npos)
        << run.errors;
    EXPECT_EQ(contentOf(playersDir + "Paul"), registered);
    EXPECT_EQ(contentOf(playersDir + "Paul-link"), registered);
    const auto step = run.calls.begin() + long(traced::firstStepCall(run));
    EXPECT_GE(std::count(step, run.calls.end(), "pwrite64"), 2) << "the old content was not written back";
}
}  // namespace
