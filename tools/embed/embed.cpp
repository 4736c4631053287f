// Build-time tool: turns resource files into C++ source that registers them as named resources.
//
//   embed OUT.cpp FUNCTION [NAME TYPE FILE]...
//
// A FORMDATA file is a form description; every "Prop = file 'picture.ext'" in it is replaced by the
// picture's data ("Prop.Data = { hex }"), so the registered description holds its pictures.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string pictureClass(const std::string& file) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".png")) return "TPortableNetworkGraphic";
    if (ends(".bmp")) return "TBitmap";
    if (ends(".ico")) return "TIcon";
    throw std::runtime_error("no picture class for " + file);
}

// The picture class name as a length-prefixed text, a 32-bit little-endian size, then the file's bytes.
std::string pictureData(const std::string& className, const std::string& bytes) {
    std::string data(1, static_cast<char>(className.size()));
    data += className;
    uint32_t size = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) data += static_cast<char>((size >> (8 * i)) & 0xFF);
    return data + bytes;
}

std::string hexLines(const std::string& data, const std::string& indent) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i % 32 == 0) out += "\n" + indent;
        unsigned char b = static_cast<unsigned char>(data[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string embedPictures(const std::string& form, const std::string& dir) {
    std::istringstream lines(form);
    std::string line, out;
    while (std::getline(lines, line)) {
        size_t marker = line.find("= file '");
        if (marker == std::string::npos) {
            out += line + "\n";
            continue;
        }
        size_t nameStart = line.find_first_not_of(' ');
        std::string prop = line.substr(nameStart, line.find_last_not_of(' ', marker - 1) + 1 - nameStart);
        size_t fileStart = marker + 8;
        std::string file = line.substr(fileStart, line.find('\'', fileStart) - fileStart);
        std::string indent = line.substr(0, nameStart);
        out += indent + prop + ".Data = {" +
               hexLines(pictureData(pictureClass(file), readFile(dir + "/" + file)), indent + "  ") + "}\n";
    }
    return out;
}

std::string quoted(const std::string& piece) {
    std::string out = "\"";
    size_t column = 0;
    for (unsigned char c : piece) {
        if (column > 100) {
            out += "\"\n        \"";
            column = 0;
        }
        if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
            column += 1;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
            column += 4;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 3 != 0) {
        std::cerr << "usage: embed OUT.cpp FUNCTION [NAME TYPE FILE]...\n";
        return 2;
    }
    try {
        constexpr size_t pieceSize = 2048;
        std::string out =
            "// Generated from resources/ by tools/embed: do not edit.\n#include <iterator>\n#include "
            "<string_view>\n"
            "#include <vector>\n\n#include \"components/resources.h\"\n\nnamespace {\n";
        std::string calls;
        for (int i = 3, n = 0; i < argc; i += 3, ++n) {
            std::string name = argv[i], type = argv[i + 1], file = argv[i + 2];
            std::string bytes = readFile(file);
            if (type == "FORMDATA") bytes = embedPictures(bytes, directoryOf(file));
            // The resource's bytes lie in one array, and its pieces are views into it: the list of
            // resources then serves the bytes where they lie, without joining them into a copy.
            std::string data = "bytes" + std::to_string(n), array = "pieces" + std::to_string(n);
            out += "const char " + data + "[] =\n";
            for (size_t at = 0; at < bytes.size() || at == 0; at += pieceSize) {
                out += "    " + quoted(bytes.substr(at, pieceSize)) + "\n";
                if (bytes.empty()) break;
            }
            out += "    ;\n";
            out += "const std::string_view " + array + "[] = {\n";
            for (size_t at = 0; at < bytes.size() || at == 0; at += pieceSize) {
                out += "    std::string_view(" + data + " + " + std::to_string(at) + ", " +
                       std::to_string(std::min(pieceSize, bytes.size() - at)) + "),\n";
                if (bytes.empty()) break;
            }
            out += "};\n";
            calls += "    AddResource(\"" + name + "\", \"" + type +
                     "\", std::vector<std::string_view>(std::begin(" + array + "), std::end(" + array +
                     ")));\n";
        }
        out += "}  // namespace\n\nvoid " + std::string(argv[2]) + "() {\n" + calls + "}\n";
        std::ofstream(argv[1], std::ios::binary) << out;
    } catch (const std::exception& e) {
        std::cerr << "embed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
