// Shared by the run-time tests: a fresh temporary directory per test (also the working directory),
// whole-file helpers, and a catcher for the library's errors.
#pragma once
#include "runtime/sysutils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rt-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);  // so tests can use "./Eleves/..." like the program
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;  // absolute path of the temporary directory
    std::filesystem::path previous_;
};

// The system's reason for an error number, in the current locale, as the library words it.
inline std::string reason(int error) { return std::generic_category().message(error); }

// Runs f, which must raise E; gives the error raised (a default-made one after a test failure).
template <class E, class F>
E expectError(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "wrong exception: " << e.what();
        throw;
    }
    ADD_FAILURE() << "no exception raised";
    if constexpr (std::is_same_v<E, EInOutError>) return E("", 0);
    else return E("");
}
