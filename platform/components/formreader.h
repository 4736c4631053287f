// Reads a form description and builds the form's components from it.
//
// The description is text, one object a block:
//   object Form1: TForm1
//     Caption = 'Tivolane.'
//     Font.Style = [fsBold]
//     OnCreate = FormCreate
//     object Image4: TImage
//       Picture.Data = { 17545... }   (picture class name, 32-bit size, file bytes, in hexadecimal)
//     end
//   end
// Texts are in single quotes ('' for a quote, #13 for a character by its code, joined with +).
// One statement a line, though a text joined with +, a set or picture data may go on over the next lines;
// names are ASCII letters, digits and '_', not beginning with a digit; numbers are whole, decimal or
// $hexadecimal.
// No component name comes twice in a form, no property twice in a block.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class TForm;
class TComponent;

// Sets the form's own properties and creates every nested component, in order, binding events by method
// name. Raises EFormError naming the line and the unknown class, property, method or value.
// Returns the created components in creation order.
std::vector<TComponent*> ReadForm(TForm& form, std::string_view description);
