// Entries of the players folder that are no player file: refused with a clear message, at once and in
// bounded memory, and never rewritten from what could not be read.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "faults_support.h"
#include "state.h"

namespace fs = std::filesystem;

namespace {
struct OddEntry {
    const char* label;
    std::function<void(const std::string& path)> make;
    const char* reason;  // what the error box says after the file's name
    int reasonCode = 0;  // or the errno value whose system reason it says
};
void PrintTo(const OddEntry& e, std::ostream* out) { *out << e.label; }

class OddEntryTest : public FaultTest, public ::testing::WithParamInterface<OddEntry> {};

TEST_P(OddEntryTest, IsRefusedWithAClearMessageAndNeverRewritten) {
    writeRegisteredPlayer("Paul", 3);
    GetParam().make(playerFile("Odd"));
    const auto before = fileTree("./Eleves");
    startProgram();
    choosePlayer("Paul");  // "Jouer" enabled by a good file first

    choosePlayer("Odd");

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, driver::BoxKind::Error);
    EXPECT_EQ(
        boxes[0].text.rfind("impossible de charger " + playerFile("Odd") + " : " +
                                (GetParam().reasonCode ? systemReason(GetParam().reasonCode) : GetParam().reason),
                            0),
        0u)
        << boxes[0].text;
    EXPECT_LT(boxes[0].text.size(), 300u);
    EXPECT_TRUE(resultLines().empty());
    EXPECT_EQ(state::currentLevel, 3);

    // A round played under that name is not saved over the entry.
    click(Form1->BitBtn1);
    state::score = 7;
    saveRound();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find("pas enregistré"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(fileTree("./Eleves"), before);
    // The refusal settles the round: "Quitter" ends the program.
    activate(Form1->MenuItem4);
    EXPECT_TRUE(Application->Terminated());
}

void makeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string absolute = fs::absolute(path).string();
    absolute.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// A player file of level 1 made up to 1 MiB with that line.
void megabyteOfLines(const std::string& path, const std::string& line) {
    std::string bytes = "Ton niveau\n1\n";
    while (bytes.size() + line.size() <= (1u << 20)) bytes += line;
    std::ofstream(path, std::ios::binary) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OddEntryTest,
    ::testing::Values(OddEntry{"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
                               "ce n'est pas un fichier ordinaire"},
                      OddEntry{"LinkToDevZero",
                               [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                               "ce n'est pas un fichier ordinaire"},
                      OddEntry{"Socket", makeSocket, nullptr, ENXIO},
                      // A megabyte of lines with nothing in them: one list row each would stall
                      // the window.
                      OddEntry{"MegabyteOfEmptyLines",
                               [](const std::string& p) { megabyteOfLines(p, "\n"); },
                               "le fichier dépasse 32768 lignes"},
                      OddEntry{"MegabyteOfCarriageReturns",
                               [](const std::string& p) { megabyteOfLines(p, "\r"); },
                               "le fichier dépasse 32768 lignes"},
                      OddEntry{"MegabyteOfOneCharacterLines",
                               [](const std::string& p) { megabyteOfLines(p, "a\n"); },
                               "le fichier dépasse 32768 lignes"},
                      OddEntry{"HundredMegabytes",
                               [](const std::string& p) {
                                   std::ofstream(p) << registeredFile(1);
                                   fs::resize_file(p, 100u << 20);
                               },
                               "le fichier dépasse 1048576 octets"},
                      OddEntry{"MillionDigitLevel",
                               [](const std::string& p) {
                                   std::ofstream(p) << "Ton niveau\n" << std::string(1000000, '7') << "\n";
                               },
                               "une ligne dépasse 4096 octets"}),
    [](const auto& info) { return std::string(info.param.label); });

// The guard against rewriting is what the last load of the player did, not a guess from the list; the
// save builds on the file registered meanwhile.
TEST_F(FaultTest, ANameTypedFirstAndRegisteredAfterSavesNormally) {
    writeRegisteredPlayer("Paul", 1);
    startProgram();
    choosePlayer("Paul");
    choosePlayer("Zoe");  // no file yet: the list is emptied, "Jouer" stays enabled
    registerPlayer("Zoe");
    ASSERT_TRUE(exists(playerFile("Zoe")));
    click(Form1->BitBtn1);
    state::score = 7;

    saveRound();

    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(readFile(playerFile("Zoe")),
              "Niveau atteint :\n1\nTes résultats :\nNiveau 1 - nombres 1 à 17 : 7 points.");
}
}  // namespace
