// Text files: line ends read and written, the 255-byte path, and every failure raised with its reason.
#include "runtime/dirs.h"
#include "runtime/textfile.h"
#include "test_support.h"

#include <cerrno>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

class TextFileTest : public TempDirTest {
protected:
    // Every line of the file, read the way the program does: while not Eof, ReadLn.
    static Lines readAll(const std::string& path) {
        TextFile f;
        f.Assign(path);
        f.Reset();
        Lines lines;
        while (!f.Eof()) lines.push_back(f.ReadLn());
        EXPECT_EQ(f.ReadLn(), "");  // past the end: empty text, no error
        EXPECT_TRUE(f.Eof());
        f.Close();
        EXPECT_FALSE(f.IsOpen());
        return lines;
    }
};

constexpr size_t B = TextFile::BufferBytes;

TEST_F(TextFileTest, LineEnds) {
    const std::string full(B - 1, 'x');  // its line end starts on the last byte of the first buffer fill
    const std::string longLine(3 * B + 5, 'z');
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"mixed", "a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
        {"no final line end", "a\nb", {"a", "b"}},
        {"final line end adds no line", "a\n", {"a"}},
        {"only a line end", "\n", {""}},
        {"empty lines", "\n\n\r\n\r", {"", "", "", ""}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        {"CR LF split across buffer fills", full + "\r\nnext\r\n", {full, "next"}},
        {"CR at buffer end, then text", full + "\rnext", {full, "next"}},
        {"CR at buffer end and file end", full + "\r", {full}},
        {"LF at buffer end", full + "\nnext", {full, "next"}},
        {"lines longer than the buffer", longLine + "\r\n" + longLine, {longLine, longLine}},
        {"bytes kept as they are", "\xc3\xa9l\xc3\xa8ve\t \0x\n"s, {"\xc3\xa9l\xc3\xa8ve\t \0x"s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("f.txt", c.bytes);
        EXPECT_EQ(readAll("f.txt"), c.lines);
    }
}

TEST_F(TextFileTest, ResetOnAnOpenFileStartsAgain) {
    writeBytes("f.txt", "one\ntwo\n");
    TextFile f;
    f.Assign("f.txt");
    f.Reset();
    EXPECT_EQ(f.ReadLn(), "one");
    f.Reset();
    EXPECT_EQ(f.ReadLn(), "one");
    EXPECT_EQ(f.ReadLn(), "two");
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, AssignKeepsTheFirst255Bytes) {
    const std::string path = "./" + std::string(298, 'a');  // 300 bytes
    TextFile f;
    f.Assign(path);
    ASSERT_EQ(f.Path(), path.substr(0, 255));
    f.Rewrite();
    f.WriteLn("x");
    f.Close();
    EXPECT_TRUE(PathExists("./" + std::string(253, 'a')));
    EXPECT_EQ(readBytes(std::string(253, 'a')), "x\n");

    std::string e;
    for (int i = 0; i < 128; ++i) e += "\xc3\xa9";
    f.Assign(e);
    EXPECT_EQ(f.Path(), e.substr(0, 255));  // bytes, even in the middle of a character
}

TEST_F(TextFileTest, WritesExactBytes) {
    const std::string big(B * 2 + 7, 'q');  // crosses buffer flushes
    TextFile f;
    f.Assign("out.txt");
    f.Rewrite();
    f.Write("ab");
    f.WriteLn("cd");
    f.WriteLn();
    f.Write("\xc3\xa9");
    f.WriteLn(big);
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(readBytes("out.txt"), "abcd\n\n\xc3\xa9" + big + "\n");

    f.Rewrite();  // empties the existing file
    f.Write("z");
    f.Close();
    EXPECT_EQ(readBytes("out.txt"), "z");
}

TEST_F(TextFileTest, CreatedFileIsReadWriteForAllLessUmask) {
    const mode_t old = umask(027);
    TextFile f;
    f.Assign("new.txt");
    f.Rewrite();
    f.Close();
    umask(old);
    struct stat st;
    ASSERT_EQ(stat("new.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(TextFileTest, DestructorClosesAndWritesOutSilently) {
    {
        TextFile f;
        f.Assign("left.txt");
        f.Rewrite();
        f.WriteLn("kept");
    }
    EXPECT_EQ(readBytes("left.txt"), "kept\n");
}

TEST_F(TextFileTest, ReadingADirectoryRaises) {
    ASSERT_TRUE(ForceDirectories("./Eleves/VOSKG1/Sub"));
    TextFile f;
    f.Assign("./Eleves/VOSKG1/Sub");
    const auto e = expectError<EInOutError>([&] {
        f.Reset();
        f.ReadLn();
    });
    EXPECT_EQ(e.message(), "cannot read ./Eleves/VOSKG1/Sub: " + reason(EISDIR));
    EXPECT_EQ(e.errorCode(), EISDIR);
    if (f.IsOpen()) f.Close();
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(TextFileTest, OpenFailuresNameTheFileAndTheReason) {
    writeBytes("file", "data");
    const struct {
        const char* path;
        bool forWriting;
        std::string message;
    } cases[] = {
        {"missing", false, "cannot open missing for reading: " + reason(ENOENT)},
        {"file/x", false, "cannot open file/x for reading: " + reason(ENOTDIR)},
        {"file/x", true, "cannot open file/x for writing: " + reason(ENOTDIR)},
        {"nodir/x", true, "cannot open nodir/x for writing: " + reason(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TextFile f;
        f.Assign(c.path);
        const auto e = expectError<EInOutError>([&] { c.forWriting ? f.Rewrite() : f.Reset(); });
        EXPECT_EQ(e.message(), c.message);
        EXPECT_NE(e.errorCode(), 0);
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, WritingToAFullDeviceRaises) {
    if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string expected = "cannot write /dev/full: " + reason(ENOSPC);
    {  // a little text: raised at Close, and the file is closed anyway
        TextFile f;
        f.Assign("/dev/full");
        f.Rewrite();
        f.WriteLn("Paul");
        const auto e = expectError<EInOutError>([&] { f.Close(); });
        EXPECT_EQ(e.message(), expected);
        EXPECT_EQ(e.errorCode(), ENOSPC);
        EXPECT_FALSE(f.IsOpen());
    }
    {  // more than a buffer: raised at the Write, Close still releases the descriptor
        TextFile f;
        f.Assign("/dev/full");
        f.Rewrite();
        const auto e = expectError<EInOutError>([&] { f.Write(std::string(B * 2, 'p')); });
        EXPECT_EQ(e.message(), expected);
        try {
            f.Close();
        } catch (const EInOutError& again) {
            EXPECT_NE(again.message().find(reason(ENOSPC)), std::string::npos);
        }
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, OperationsOnAFileNotOpenRaise) {
    writeBytes("f.txt", "x\n");
    TextFile f;
    f.Assign("f.txt");
    for (const auto& op :
         std::vector<std::function<void()>>{[&] { f.ReadLn(); }, [&] { f.Eof(); }, [&] { f.Write("a"); },
                                            [&] { f.WriteLn("a"); }, [&] { f.Close(); }}) {
        EXPECT_EQ(expectError<EInOutError>(op).message(), "f.txt is not open");
    }
    f.Reset();
    EXPECT_EQ(expectError<EInOutError>([&] { f.WriteLn("a"); }).message(), "f.txt is not open for writing");
    f.Close();
    f.Rewrite();
    EXPECT_EQ(expectError<EInOutError>([&] { f.ReadLn(); }).message(), "f.txt is not open for reading");
    f.Close();
}

TEST_F(TextFileTest, ReplaceAndDelete) {
    writeBytes("Paul.tmp", "new\n");
    writeBytes("Paul", "old\n");
    ReplaceFile("Paul.tmp", "Paul");
    EXPECT_EQ(readBytes("Paul"), "new\n");
    EXPECT_FALSE(PathExists("Paul.tmp"));

    const auto e = expectError<EInOutError>([] { ReplaceFile("Paul.tmp", "Paul"); });
    EXPECT_EQ(e.message(), "cannot replace Paul with Paul.tmp: " + reason(ENOENT));
    EXPECT_EQ(e.errorCode(), ENOENT);

    EXPECT_TRUE(DeleteFile("Paul"));
    EXPECT_FALSE(PathExists("Paul"));
    EXPECT_FALSE(DeleteFile("Paul"));
}

}  // namespace
