// The main window: its components, the handlers bound to them by the form description, and the
// exercise's steps.
#pragma once
#include <string>

#include "components/buttons.h"
#include "components/extctrls.h"
#include "components/forms.h"
#include "components/menus.h"
#include "components/stdctrls.h"

struct ScratchFolder;
class EInOutError;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner) : TForm(owner) {}
    const char* ClassName() const override { return "TForm1"; }

    // The components, as the form description names them.
    TShape* Shape1 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* gauge = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TImage* Image4 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn5 = nullptr;
    TBitBtn* commence = nullptr;
    TPanel* Fini = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TBitBtn* BitBtn4 = nullptr;
    TPanel* Entree = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button5 = nullptr;
    TListBox* ListBox1 = nullptr;
    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* MenuItem3 = nullptr;
    TMenuItem* MenuItem6 = nullptr;
    TMenuItem* MenuItem7 = nullptr;
    TMenuItem* MenuItem1 = nullptr;
    TMenuItem* MenuItem4 = nullptr;
    TMenuItem* MenuItem2 = nullptr;
    TMenuItem* MenuItem5 = nullptr;
    TTimer* Timer3 = nullptr;

    // Start-up, resizing and the ways to stop (window.cpp).
    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& CloseAction);
    void MenuItem4Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);
    void MenuItem5Click(TObject* Sender);
    void ListBox1Click(TObject* Sender);

    // The player file (playerfile.cpp).
    void chargeinfos();
    void enregistrer(const std::string& name, const std::string& line);
    void ComboBox1Change(TObject* Sender);

    // The players directory and registration (players.cpp).
    void Toutdebut();
    void inscrit(const std::string& name, const std::string& levelText, const std::string& directory);
    void Button5Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);

    // The time gauge and the score (gauge.cpp).
    void gaugeProgress(int32_t percent);
    void lescore(int32_t points);

    // Choosing the scale image and the number, and the delayed reload (question.cpp).
    void choixregleP(int32_t lo, int32_t hi);
    bool dejafait(int32_t n);
    void proposer();
    void Timer1Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void FormPaint(TObject* Sender);

    // The level table and the round set-up (round.cpp).
    void jouer();
    void leniveau();
    void reinitialiser();
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

    // Answers and the start button (answer.cpp).
    void verifier();
    void Edit1KeyPress(TObject* Sender, char& Key);
    void BitBtn5Click(TObject* Sender);
    void commenceClick(TObject* Sender);
    void commenceMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void commenceMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void commenceMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The round clock and the end of a round (clock.cpp).
    void Timer2Timer(TObject* Sender);
    // The end of a round that ran out: the level rule, then the save of the line for the level played.
    void settleEndedRound();

    // The level and player commands (commands.cpp).
    void MenuItem1Click(TObject* Sender);
    void MenuItem6Click(TObject* Sender);
    void MenuItem7Click(TObject* Sender);
    // The level commands' common steps: the level moved, the round left saved, a new round set up.
    void changeLevelBy(int32_t step);

    MethodRef publishedMethod(const std::string& name) override;
    void publishField(const std::string& name, TComponent* component) override;
    void checkPublishedFields() override;
};

extern TForm1* Form1;

// The result line of a round for a level: "Niveau 2 - nombres 1 à 22 : 8 points." (playerfile.cpp).
std::string resultLine(int32_t level);
// True while a round that ran out waits in its last message box: its level rule and save have not run.
bool roundEndPending();
// The window caption naming the player and the level (playerfile.cpp).
std::string playerCaption();
// True for a name that can name a file in the players directory: not empty, no '/', not "." or "..".
bool namesAFile(const std::string& name);
// True for a name that names a file whose path the program can use: at most 239 bytes.
bool isPlainFileName(const std::string& name);
// Why a name that names a file is no name the program can use ("" when it can): longer than 239 bytes.
std::string unusableNameReason(const std::string& name);

// The folder of the players directory where new contents are written before they take their place.
const ScratchFolder& playersScratchFolder();
// Why a file operation failed, in words a teacher can act on (playerfile.cpp).
std::string fileErrorReason(const EInOutError& error);

// The main block's steps, start-up to the end of the event loop; the program's exit status (startup.cpp).
int RunMainBlock();

// Registers the form description, the scale images and the start-button pictures (generated).
void RegisterUnit1Resources();
// Registers the application's icon (generated).
void RegisterMainIcon();
