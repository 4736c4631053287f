// Text files: line ends read, the 255-byte path, and every failure raised with its reason.
#include "runtime/dirs.h"
#include "runtime/textfile.h"
#include "test_support.h"

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

// Expected messages end with the system's text for the error number, as std::generic_category
// words it.
std::string reason(int err) { return std::generic_category().message(err); }

class TextFileTest : public TempDirTest {
protected:
    // Every line of the file, read the way the program does: while not Eof, ReadLn.
    static Lines readAll(const std::string& path) {
        // Each call opens its own TextFile, so the same path can be read for several cases in a
        // row.
        TextFile f;
        f.Assign(path);
        f.Reset();
        Lines lines;
        while (!f.Eof()) lines.push_back(f.ReadLn());
        EXPECT_EQ(f.ReadLn(), "");  // past the end: empty text, no error
        EXPECT_TRUE(f.Eof());
        f.Close();
        // After Close the file is no longer open; this is checked after every read.
        EXPECT_FALSE(f.IsOpen());
        return lines;
    }
};

// Short name for the buffer size, so the cases below can place line ends at the edge of one buffer
// fill.
constexpr size_t B = TextFile::BufferBytes;

TEST_F(TextFileTest, LineEnds) {
    const std::string full(B - 1, 'x');  // its line end starts on the last byte of the first buffer fill
    // 3B+5 bytes need four buffer fills, so each line must be gathered over several refills.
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
        // writeBytes truncates, so each case replaces the previous content of f.txt.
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
    // A second Reset while open rewinds to the first line instead of raising or reading on.
    f.Reset();
    EXPECT_EQ(f.ReadLn(), "one");
    EXPECT_EQ(f.ReadLn(), "two");
    EXPECT_TRUE(f.Eof());
}

TEST_F(TextFileTest, AssignKeepsTheFirst255Bytes) {
    // "./" plus 298 letters. Its first 255 bytes are "./" and 253 letters, the name written on the
    // next line.
    const std::string path = "./" + std::string(298, 'a');  // 300 bytes
    writeBytes(std::string(253, 'a'), "x\n");
    TextFile f;
    f.Assign(path);
    ASSERT_EQ(f.Path(), path.substr(0, 255));
    f.Reset();  // opens what the first 255 bytes name
    EXPECT_EQ(f.ReadLn(), "x");
    f.Close();

    std::string e;
    // 128 two-byte sequences make 256 bytes, and keeping 255 cuts the last one after its first
    // byte.
    for (int i = 0; i < 128; ++i) e += "\xc3\xa9";
    f.Assign(e);
    EXPECT_EQ(f.Path(), e.substr(0, 255));  // bytes, even in the middle of a character
}

TEST_F(TextFileTest, ReadingADirectoryRaises) {
    ASSERT_TRUE(ForceDirectories("./Eleves/VOSKG1/Sub"));
    TextFile f;
    f.Assign("./Eleves/VOSKG1/Sub");
    // Both steps sit in the lambda because opening a directory may succeed, with the error coming
    // only from the read.
    const auto e = expectError<EInOutError>([&] {
        f.Reset();
        f.ReadLn();
    });
    EXPECT_EQ(e.message(), "cannot read ./Eleves/VOSKG1/Sub: " + reason(EISDIR));
    EXPECT_EQ(e.errorCode(), EISDIR);
    // Close on a file that is not open raises, so it is called only when Reset left the file open.
    if (f.IsOpen()) f.Close();
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(TextFileTest, OpenFailuresNameTheFileAndTheReason) {
    writeBytes("file", "data");
    // "file/x" goes through a regular file, which gives ENOTDIR rather than ENOENT.
    const struct {
        const char* path;
        int err;
    } cases[] = {
        {"missing", ENOENT},
        {"file/x", ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TextFile f;
        f.Assign(c.path);
        const auto e = expectError<EInOutError>([&] { f.Reset(); });
        EXPECT_EQ(e.message(), std::string("cannot open ") + c.path + " for reading: " + reason(c.err));
        EXPECT_EQ(e.errorCode(), c.err);
        // A failed open leaves nothing open.
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST_F(TextFileTest, OperationsOnAFileNotOpenRaise) {
    writeBytes("f.txt", "x\n");
    TextFile f;
    f.Assign("f.txt");
    // Before any Reset, each of ReadLn, Eof and Close raises with a message naming the path.
    for (const auto& op :
         std::vector<std::function<void()>>{[&] { f.ReadLn(); }, [&] { f.Eof(); }, [&] { f.Close(); }}) {
        EXPECT_EQ(expectError<EInOutError>(op).message(), "f.txt is not open");
    }
    f.Reset();
    f.Close();
    // Once closed, the file counts as not open again, so reading raises the same way.
    EXPECT_EQ(expectError<EInOutError>([&] { f.ReadLn(); }).message(), "f.txt is not open");
}

}  // namespace
