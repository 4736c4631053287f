// Draws every picture of the program and writes them into the folder given as argument
// (the project's resources/), then names the faces the text was set in.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "ico_writer.h"
#include "logo.h"
#include "marker.h"
#include "placeholder.h"
#include "png_writer.h"
#include "scale.h"
#include "start_button.h"

namespace {

// A failed open, write or close each leave the stream failed. All three end in the one exception
// naming the path.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

// The logo's Image is encoded twice, so logo.bmp and MAINICON.ico carry the same pixels. The ICO
// writer sets every alpha to 255.
void writeAll(const std::filesystem::path& folder) {
    PngFormat scaleFormat;
    // Only the scale pictures keep their alpha channel and carry gamma and significant-bit chunks.
    scaleFormat.withAlpha = true;
    scaleFormat.withGammaAndSignificantBits = true;
    for (int first : scaleStarts())
        writeFile(folder / (scaleImageName(first) + ".png"), encodePng(drawScaleImage(first), scaleFormat));

    const StartButtonPictures button = drawStartButton();
    writeFile(folder / "commencer.bmp", encodeBmp(button.normal));
    writeFile(folder / "commencer2.bmp", encodeBmp(button.pressed));

    const Image logo = drawLogo();
    writeFile(folder / "logo.bmp", encodeBmp(logo));
    writeFile(folder / "MAINICON.ico", encodeIco(logo));

    // The marker is written as plain RGB, with no optional chunks.
    writeFile(folder / "marker.png", encodePng(drawMarker(), PngFormat{}));
    PngFormat placeholderFormat;
    // The placeholder's background is drawn in kPlaceholderTransparent, so a tRNS chunk marks it
    // see-through. withAlpha must stay false, or encodePng throws.
    placeholderFormat.transparentColor = kPlaceholderTransparent;
    writeFile(folder / "placeholder.png", encodePng(drawPlaceholder(), placeholderFormat));
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for any exception while writing, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        writeAll(argv[1]);
        // The face names are printed only after every picture has been written.
        std::cout << "scale labels: " << scaleLabelFace() << "\nstart button: " << startButtonFace() << '\n';
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
