// Text files of the run-time library: bind a path, read lines, close. Files are written whole, by
// wholefile.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A text file bound to a path, read line by line. Every failure raises EInOutError with a message a
// user can read, naming the file and the reason ("cannot open ./Eleves/VOSKG1/Paul for reading:
// Permission denied").
class TextFile {
public:
    static constexpr size_t MaxPathBytes = 255;
    static constexpr size_t BufferBytes = 4096;  // size of one read of the internal buffer

    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();  // closes a file left open

    // Binds the file to a path; only its first 255 bytes are kept.
    void Assign(const std::string& path);
    const std::string& Path() const { return path_; }

    // Opens for reading at the first byte; a file open already is closed first. Opening never waits:
    // a FIFO without a writer, for one, opens at once and reads as empty.
    void Reset();
    // True when the file open for reading is a regular file; its size in bytes.
    bool IsRegularFile() const;
    long long FileSize() const;
    // Bounds what the reading may take: ReadLn and Eof raise EInOutError once more than maxBytes were
    // read since Reset, or a line holds more than maxLineBytes. No bound until this is called.
    void LimitReading(size_t maxBytes, size_t maxLineBytes);

    // Reads the bytes up to the next line end (LF, CR, or CR LF together) and consumes the line end.
    // At the end of the file gives the empty text and no error.
    std::string ReadLn();
    // True only when no byte is left to read.
    bool Eof();

    // Closes the file; a failure of the close is raised once the file is closed.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    [[noreturn]] void fail(const char* action, int err) const;
    void fillBuffer();

    std::string path_;
    int fd_ = -1;
    std::string buffer_;
    size_t bufferPos_ = 0;
    bool atEnd_ = false;
    size_t consumed_ = 0;  // bytes read from the file since Reset
    size_t maxBytes_ = SIZE_MAX, maxLineBytes_ = SIZE_MAX;
};
