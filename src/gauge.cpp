// The time gauge: a lime bar rising in a purple frame as the round passes, with the score over it.
// Both operations draw at once on the gauge label; a repaint of the label shows it plain again.
#include "Unit1.h"
#include "runtime/sysutils.h"
#include "state.h"

void TForm1::gaugeProgress(int32_t percent) {
    TCanvas* canvas = gauge->Canvas();
    // Frame and bar drawn through one context.
    TCanvas::Drawing drawing(*canvas);
    const int32_t w = gauge->Width(), h = gauge->Height();
    canvas->Brush.Style = TBrushStyle::bsSolid;
    canvas->Brush.Color = state::gaugeColor;
    canvas->Pen.Color = clAqua;
    canvas->Pen.Width = 3;
    canvas->Rectangle(0, 0, w, h);
    canvas->Brush.Color = clLime;
    canvas->Pen.Color = clRed;
    canvas->Pen.Width = 1;
    const int32_t top = h + 2 - IntDiv(h * percent, 100);
    canvas->Rectangle(2, top, w - 2, h - 2);
}

void TForm1::lescore(int32_t points) {
    TCanvas* canvas = gauge->Canvas();
    // Frame, bar and score drawn through one context.
    TCanvas::Drawing drawing(*canvas);
    canvas->Font.setSize(48);
    canvas->Font.setName("Times");
    canvas->Font.setStyle(fsBold);
    gaugeProgress(state::elapsedTicks);
    const std::string text = IntToStr(points);
    const int32_t textWidth = canvas->TextWidth(text);
    const int32_t textHeight = canvas->TextHeight(text);
    canvas->Brush.Style = TBrushStyle::bsClear;
    canvas->Font.setColor(clBlack);
    canvas->TextOut(IntDiv(gauge->Width() - textWidth, 2), IntDiv(gauge->Height() - textHeight, 2), text);
}
