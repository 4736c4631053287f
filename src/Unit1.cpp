// The main window's module: its start-up registers the linked resources, and the window publishes its
// components and handlers to the form description.
#include "Unit1.h"

TForm1* Form1 = nullptr;

namespace {
// Module start-up: runs before the main block, with the other modules' start-up.
const bool unit1Registered = (RegisterUnit1Resources(), true);

const PublishedTable<TForm1>& published() {
    static const PublishedTable<TForm1> table = [] {
        PublishedTable<TForm1> t;
        t.field("Shape1", &TForm1::Shape1).field("Image2", &TForm1::Image2).field("gauge", &TForm1::gauge);
        t.field("Label1", &TForm1::Label1).field("Label2", &TForm1::Label2).field("Label3", &TForm1::Label3);
        t.field("Image4", &TForm1::Image4).field("Edit1", &TForm1::Edit1).field("BitBtn5", &TForm1::BitBtn5);
        t.field("commence", &TForm1::commence).field("Fini", &TForm1::Fini).field("BitBtn2", &TForm1::BitBtn2);
        t.field("BitBtn3", &TForm1::BitBtn3).field("BitBtn4", &TForm1::BitBtn4).field("Entree", &TForm1::Entree);
        t.field("Image1", &TForm1::Image1).field("Label4", &TForm1::Label4).field("ComboBox1", &TForm1::ComboBox1);
        t.field("BitBtn1", &TForm1::BitBtn1).field("Edit2", &TForm1::Edit2).field("Button5", &TForm1::Button5);
        t.field("ListBox1", &TForm1::ListBox1).field("Timer1", &TForm1::Timer1).field("Timer2", &TForm1::Timer2);
        t.field("MainMenu1", &TForm1::MainMenu1).field("Timer3", &TForm1::Timer3);
        t.field("MenuItem1", &TForm1::MenuItem1).field("MenuItem2", &TForm1::MenuItem2);
        t.field("MenuItem3", &TForm1::MenuItem3).field("MenuItem4", &TForm1::MenuItem4);
        t.field("MenuItem5", &TForm1::MenuItem5).field("MenuItem6", &TForm1::MenuItem6);
        t.field("MenuItem7", &TForm1::MenuItem7);

        t.method("FormCreate", &TForm1::FormCreate).method("FormResize", &TForm1::FormResize);
        t.method("FormClose", &TForm1::FormClose).method("FormPaint", &TForm1::FormPaint);
        t.method("MenuItem1Click", &TForm1::MenuItem1Click).method("MenuItem4Click", &TForm1::MenuItem4Click);
        t.method("MenuItem5Click", &TForm1::MenuItem5Click).method("MenuItem6Click", &TForm1::MenuItem6Click);
        t.method("MenuItem7Click", &TForm1::MenuItem7Click).method("ListBox1Click", &TForm1::ListBox1Click);
        t.method("ComboBox1Change", &TForm1::ComboBox1Change).method("Button5Click", &TForm1::Button5Click);
        t.method("BitBtn1Click", &TForm1::BitBtn1Click).method("BitBtn2Click", &TForm1::BitBtn2Click);
        t.method("BitBtn3Click", &TForm1::BitBtn3Click).method("BitBtn4Click", &TForm1::BitBtn4Click);
        t.method("BitBtn5Click", &TForm1::BitBtn5Click).method("Edit1KeyPress", &TForm1::Edit1KeyPress);
        t.method("commenceClick", &TForm1::commenceClick).method("commenceMouseDown", &TForm1::commenceMouseDown);
        t.method("commenceMouseMove", &TForm1::commenceMouseMove).method("commenceMouseUp", &TForm1::commenceMouseUp);
        t.method("Timer1Timer", &TForm1::Timer1Timer).method("Timer2Timer", &TForm1::Timer2Timer);
        t.method("Timer3Timer", &TForm1::Timer3Timer);
        return t;
    }();
    return table;
}
}  // namespace

MethodRef TForm1::publishedMethod(const std::string& name) { return published().methodOf(*this, name); }
void TForm1::publishField(const std::string& name, TComponent* component) { published().assign(*this, name, component); }
void TForm1::checkPublishedFields() { published().checkAssigned(*this); }
