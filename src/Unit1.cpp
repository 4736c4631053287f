// The main window's module: its start-up registers the linked resources, and the window publishes its
// components and handlers to the form description.
#include "Unit1.h"

TForm1* Form1 = nullptr;

namespace {
// Module start-up: runs before the main block, with the other modules' start-up.
const bool unit1Registered = (RegisterUnit1Resources(), true);

// The form description names each component and handler as the class does: one name, written once.
#define PUBLISH_FIELD(name) field(#name, &TForm1::name)
#define PUBLISH_METHOD(name) method(#name, &TForm1::name)

const PublishedTable<TForm1>& published() {
    static const PublishedTable<TForm1> table = [] {
        PublishedTable<TForm1> t;
        t.PUBLISH_FIELD(Shape1).PUBLISH_FIELD(Image2).PUBLISH_FIELD(gauge).PUBLISH_FIELD(Label1);
        t.PUBLISH_FIELD(Label2).PUBLISH_FIELD(Label3).PUBLISH_FIELD(Image4).PUBLISH_FIELD(Edit1);
        t.PUBLISH_FIELD(BitBtn5).PUBLISH_FIELD(commence).PUBLISH_FIELD(Fini).PUBLISH_FIELD(BitBtn2);
        t.PUBLISH_FIELD(BitBtn3).PUBLISH_FIELD(BitBtn4).PUBLISH_FIELD(Entree).PUBLISH_FIELD(Image1);
        t.PUBLISH_FIELD(Label4).PUBLISH_FIELD(ComboBox1).PUBLISH_FIELD(BitBtn1).PUBLISH_FIELD(Edit2);
        t.PUBLISH_FIELD(Button5).PUBLISH_FIELD(ListBox1).PUBLISH_FIELD(Timer1).PUBLISH_FIELD(Timer2);
        t.PUBLISH_FIELD(MainMenu1).PUBLISH_FIELD(Timer3).PUBLISH_FIELD(MenuItem1).PUBLISH_FIELD(MenuItem2);
        t.PUBLISH_FIELD(MenuItem3).PUBLISH_FIELD(MenuItem4).PUBLISH_FIELD(MenuItem5).PUBLISH_FIELD(MenuItem6);
        t.PUBLISH_FIELD(MenuItem7);

        t.PUBLISH_METHOD(FormCreate).PUBLISH_METHOD(FormResize).PUBLISH_METHOD(FormClose);
        t.PUBLISH_METHOD(FormPaint).PUBLISH_METHOD(MenuItem1Click).PUBLISH_METHOD(MenuItem4Click);
        t.PUBLISH_METHOD(MenuItem5Click).PUBLISH_METHOD(MenuItem6Click).PUBLISH_METHOD(MenuItem7Click);
        t.PUBLISH_METHOD(ListBox1Click).PUBLISH_METHOD(ComboBox1Change).PUBLISH_METHOD(Button5Click);
        t.PUBLISH_METHOD(BitBtn1Click).PUBLISH_METHOD(BitBtn2Click).PUBLISH_METHOD(BitBtn3Click);
        t.PUBLISH_METHOD(BitBtn4Click).PUBLISH_METHOD(BitBtn5Click).PUBLISH_METHOD(Edit1KeyPress);
        t.PUBLISH_METHOD(commenceClick).PUBLISH_METHOD(commenceMouseDown).PUBLISH_METHOD(commenceMouseMove);
        t.PUBLISH_METHOD(commenceMouseUp).PUBLISH_METHOD(Timer1Timer).PUBLISH_METHOD(Timer2Timer);
        t.PUBLISH_METHOD(Timer3Timer);
        return t;
    }();
    return table;
}

#undef PUBLISH_FIELD
#undef PUBLISH_METHOD
}  // namespace

MethodRef TForm1::publishedMethod(const std::string& name) { return published().methodOf(*this, name); }
void TForm1::publishField(const std::string& name, TComponent* component) {
    published().assign(*this, name, component);
}
void TForm1::checkPublishedFields() { published().checkAssigned(*this); }
